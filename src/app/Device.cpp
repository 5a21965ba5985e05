// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Device.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QRegularExpression>

namespace tarvola::app {

namespace {
// Without options the desktop plays a ten-inch tablet in landscape: a window of a size a
// player would use, whatever the monitor.
constexpr QSize DESKTOP_SCREEN{1280, 800};
} // namespace

// The one instance is built on the first call, and its constructor fills in the desktop facts, so
// a caller never meets a half-set device. Later calls return the same object, with whatever
// configure() or the setters have changed.
Device &Device::instance()
{
    static Device device;
    return device;
}

Device::Device()
{
    reset();
}

// Also drops a replaced opener, so openUrl() goes to the system again, and sets the vibration
// count back to 0.
void Device::reset()
{
    _code = QStringLiteral("LNX");
    _maker = QStringLiteral("Desktop");
    // 160 per inch is the base density: logicalSize() then divides by 1, and the desktop's logical
    // size equals its 1280x800 screen.
    _density = 160;
    _screen = DESKTOP_SCREEN;
    _vibrate = false;
    _emulated = false;
    _vibrations = 0;
    _opener = nullptr;
}

void Device::addOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {QStringLiteral("platform"),
         QStringLiteral("Emulates a device of the platform: AND (Android), IOS or QNX "
                        "(BlackBerry tablet). Qt's own platform plug-in is chosen with one dash: "
                        "-platform NAME."),
         QStringLiteral("AND|IOS|QNX")},
        {QStringLiteral("maker"), QStringLiteral("The device maker, for example Samsung."),
         QStringLiteral("NAME")},
        {QStringLiteral("density"), QStringLiteral("The density class in dots per inch."),
         QStringLiteral("160|240|320|480|640")},
        {QStringLiteral("screen"),
         QStringLiteral("The screen in device pixels; the window gets the logical size."),
         QStringLiteral("WxH")},
        {QStringLiteral("vibrate"), QStringLiteral("The device can vibrate.")},
    });
}

// Checks and applies the options one after another and stops at the first wrong value. Options
// handled before that one have already taken effect when the error text comes back. An option that
// was not given leaves its fact as it was.
QString Device::configure(const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("platform"))) {
        // Upper case first, so "ios" is accepted and stored as "IOS", the form that isIos() and
        // its siblings compare with.
        const QString code = parser.value(QStringLiteral("platform")).toUpper();
        if (code != QLatin1String("AND") && code != QLatin1String("IOS") &&
            code != QLatin1String("QNX"))
            return QStringLiteral("--platform takes AND, IOS or QNX");
        _code = code;
        _emulated = true;
        // Phones and tablets vibrate, BlackBerry tablets do not.
        _vibrate = code != QLatin1String("QNX");
    }
    if (parser.isSet(QStringLiteral("maker"))) {
        _maker = parser.value(QStringLiteral("maker"));
        if (_maker.isEmpty())
            return QStringLiteral("--maker takes a name");
    }
    if (parser.isSet(QStringLiteral("density"))) {
        bool ok = false;
        const int d = parser.value(QStringLiteral("density")).toInt(&ok);
        // Both tests are needed: "high" is not a number, while 200 is one but not a density class.
        if (!ok || !DENSITIES.contains(d))
            return QStringLiteral("--density takes 160, 240, 320, 480 or 640");
        _density = d;
        _emulated = true;
    }
    if (parser.isSet(QStringLiteral("screen"))) {
        // Two to five digits on each side, so the captured numbers fit an int and toInt() cannot
        // overflow. "800x1280" gives a portrait screen; "800*1280" is refused.
        static const QRegularExpression re(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
        const auto m = re.match(parser.value(QStringLiteral("screen")));
        if (!m.hasMatch())
            return QStringLiteral("--screen takes WIDTHxHEIGHT in device pixels");
        _screen = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        _emulated = true;
    }
    // Comes after the platform, whose choice sets the same flag: QNX together with --vibrate ends
    // up able to vibrate.
    if (parser.isSet(QStringLiteral("vibrate")))
        _vibrate = true;
    // An empty text means that every given option was accepted.
    return {};
}

QString Device::configure(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    // The parser takes the first entry for the program's name and skips it, so one is put in
    // front; without it the first real option would be lost. parse() reports an error to the
    // caller, where process() would end the program.
    if (!parser.parse(QStringList{QStringLiteral("tarvola")} + arguments))
        return parser.errorText();
    return configure(parser);
}

QString Device::platform() const
{
    return _code + QLatin1Char(' ') + QString::fromLatin1(qVersion());
}

QSize Device::logicalSize() const
{
    // For example, 1280x800 at density 240 has scale 1.5 and gives 853x533 after rounding.
    const double scale = _density / 160.0;
    return QSize(qRound(_screen.width() / scale), qRound(_screen.height() / scale));
}

void Device::vibrate()
{
    if (!_vibrate)
        return;
    // The vibration is only counted and announced here; whoever listens to vibrated() acts on it.
    // A device that cannot vibrate does neither.
    ++_vibrations;
    Q_EMIT vibrated();
}

void Device::setIdleMode(bool keepAwake)
{
    _keepAwake = keepAwake;
}

void Device::openUrl(const QUrl &url)
{
    // Sent before the address is handed over, and on both paths, so listeners hear of it whether
    // or not the opener was replaced.
    Q_EMIT urlOpened(url);
    if (_opener)
        _opener(url);
    else
        QDesktopServices::openUrl(url);
}

bool Device::quit()
{
    // Without an application object there is no event loop to leave. Otherwise true means that
    // quitting was requested; the caller still runs on until control returns to the loop.
    if (!QCoreApplication::instance())
        return false;
    QCoreApplication::quit();
    return true;
}

} // namespace tarvola::app
