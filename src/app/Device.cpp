// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Device.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QRegularExpression>

namespace tarvola::app {

namespace {
// Without options the desktop plays a ten-inch tablet in landscape: a window of a size a
// player would use, whatever the monitor.
constexpr QSize DESKTOP_SCREEN{1280, 800};
} // namespace

Device &Device::instance()
{
    static Device device;
    return device;
}

Device::Device()
{
    reset();
}

void Device::reset()
{
    _code = QStringLiteral("LNX");
    _maker = QStringLiteral("Desktop");
    _density = 160;
    _screen = DESKTOP_SCREEN;
    _vibrate = false;
    _emulated = false;
    _vibrations = 0;
    _opener = nullptr;
}

QString Device::configure(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        auto next = [&]() -> QString {
            return i + 1 < arguments.size() ? arguments.at(++i) : QString();
        };
        if (arg == QLatin1String("--platform")) {
            const QString code = next().toUpper();
            if (code != QLatin1String("AND") && code != QLatin1String("IOS") &&
                code != QLatin1String("QNX"))
                return QStringLiteral("--platform takes AND, IOS or QNX");
            _code = code;
            _emulated = true;
            // Phones and tablets vibrate, BlackBerry tablets do not.
            _vibrate = code != QLatin1String("QNX");
        } else if (arg == QLatin1String("--maker")) {
            _maker = next();
            if (_maker.isEmpty())
                return QStringLiteral("--maker takes a name");
        } else if (arg == QLatin1String("--density")) {
            bool ok = false;
            const int d = next().toInt(&ok);
            if (!ok || !DENSITIES.contains(d))
                return QStringLiteral("--density takes 160, 240, 320, 480 or 640");
            _density = d;
            _emulated = true;
        } else if (arg == QLatin1String("--screen")) {
            static const QRegularExpression re(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
            const auto m = re.match(next());
            if (!m.hasMatch())
                return QStringLiteral("--screen takes WIDTHxHEIGHT in device pixels");
            _screen = QSize(m.captured(1).toInt(), m.captured(2).toInt());
            _emulated = true;
        } else if (arg == QLatin1String("--vibrate")) {
            _vibrate = true;
        }
    }
    return {};
}

QString Device::platform() const
{
    return _code + QLatin1Char(' ') + QString::fromLatin1(qVersion());
}

QSize Device::logicalSize() const
{
    const double scale = _density / 160.0;
    return QSize(qRound(_screen.width() / scale), qRound(_screen.height() / scale));
}

void Device::vibrate()
{
    if (!_vibrate)
        return;
    ++_vibrations;
    Q_EMIT vibrated();
}

void Device::setIdleMode(bool keepAwake)
{
    _keepAwake = keepAwake;
}

void Device::openUrl(const QUrl &url)
{
    Q_EMIT urlOpened(url);
    if (_opener)
        _opener(url);
    else
        QDesktopServices::openUrl(url);
}

bool Device::quit()
{
    if (!QCoreApplication::instance())
        return false;
    QCoreApplication::quit();
    return true;
}

} // namespace tarvola::app
