// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QCommandLineParser;

namespace tarvola::app {

/**
 * Facts about the device and the few actions the program asks of it. On the desktop the facts
 * come from the screen unless command-line options emulate a phone or tablet, so every
 * platform branch can be run here. One instance for the program.
 */
class Device : public QObject
{
    Q_OBJECT
public:
    static Device &instance();

    /** Declares --platform, --maker, --density, --screen and --vibrate on the program's parser. */
    static void addOptions(QCommandLineParser &parser);
    /** Takes the device options from a parser that has read the command line; returns an error
     * text naming the option whose value is wrong. */
    QString configure(const QCommandLineParser &parser);
    /** The same from bare arguments without the program name, as tools and tests pass them. */
    QString configure(const QStringList &arguments);
    /** Back to the desktop's own facts (for tests). */
    void reset();

    /** Three-letter code and runtime version, for example "AND 6.4.2". */
    QString platform() const;
    QString platformCode() const { return _code; }
    bool isAndroid() const { return _code == QLatin1String("AND"); }
    bool isIos() const { return _code == QLatin1String("IOS"); }
    bool isQnx() const { return _code == QLatin1String("QNX"); }
    QString maker() const { return _maker; }
    bool isSamsung() const
    {
        return _maker.contains(QLatin1String("samsung"), Qt::CaseInsensitive);
    }
    int density() const { return _density; }
    /** Screen size in device pixels. */
    QSize screenSize() const { return _screen; }
    /** Screen size in logical pixels at 160 per inch. */
    QSize logicalSize() const;
    bool emulated() const { return _emulated; }

    bool canVibrate() const { return _vibrate; }
    void vibrate();
    int vibrations() const { return _vibrations; }

    void setIdleMode(bool keepAwake);
    bool idleMode() const { return _keepAwake; }

    /** Hands an address to the system: the browser or the application for its scheme. */
    void openUrl(const QUrl &url);
    /** Quits the program; returns false when the platform refuses. */
    bool quit();

    /** Replaces the system's opener, so tests can see what would be opened. */
    void setUrlOpener(std::function<void(const QUrl &)> opener) { _opener = std::move(opener); }

    void setPlatformCode(const QString &code) { _code = code; }
    void setMaker(const QString &maker) { _maker = maker; }
    void setDensity(int density) { _density = density; }
    void setScreenSize(QSize size) { _screen = size; }
    void setCanVibrate(bool can) { _vibrate = can; }

    static inline const QList<int> DENSITIES{160, 240, 320, 480, 640};

Q_SIGNALS:
    void vibrated();
    void urlOpened(const QUrl &url);

private:
    Device();

    QString _code;
    QString _maker;
    int _density = 160;
    QSize _screen;
    bool _vibrate = false;
    bool _emulated = false;
    bool _keepAwake = false;
    int _vibrations = 0;
    std::function<void(const QUrl &)> _opener;
};

} // namespace tarvola::app
