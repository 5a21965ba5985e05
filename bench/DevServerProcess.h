// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

// The development server as a child process on free ports of 127.0.0.1, for the benchmarks that
// measure the real client against it. Needs TARVOLA_DEVSERVER_BIN from the benchmark's target.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace tarvola::bench {

class DevServerProcess
{
public:
    DevServerProcess() = default;
    DevServerProcess(const DevServerProcess &) = delete;
    DevServerProcess &operator=(const DevServerProcess &) = delete;
    ~DevServerProcess()
    {
        if (_process.state() == QProcess::NotRunning)
            return;
        _process.terminate();
        if (!_process.waitForFinished(5000))
            _process.kill();
        _process.waitForFinished(2000);
    }

    /**
     * Starts the server with its settings file and further arguments, and waits up to 30 s for
     * it to name its ports; false when it did not (output() then holds what it printed).
     */
    bool start(const QString &config, const QStringList &arguments)
    {
        _process.setProcessChannelMode(QProcess::SeparateChannels);
        _process.start(QStringLiteral(TARVOLA_DEVSERVER_BIN),
                       QStringList{QStringLiteral("--config"), config,
                                   QStringLiteral("--game-ports"), QStringLiteral("0"),
                                   QStringLiteral("--site-port"), QStringLiteral("0")} +
                           arguments);
        static const QRegularExpression game(QStringLiteral("game server listening on .*:(\\d+)"));
        static const QRegularExpression site(QStringLiteral("site listening on http://.*:(\\d+)"));
        QElapsedTimer clock;
        clock.start();
        while ((!gamePort || !sitePort) && clock.elapsed() < 30000) {
            _process.waitForReadyRead(1000);
            _seen += _process.readAllStandardOutput();
            const QString s = QString::fromUtf8(_seen);
            if (const auto m = game.match(s); m.hasMatch())
                gamePort = m.captured(1).toUShort();
            if (const auto m = site.match(s); m.hasMatch())
                sitePort = m.captured(1).toUShort();
        }
        return gamePort && sitePort;
    }

    /** What the server printed so far, standard output then standard error. */
    QByteArray output() { return _seen + _process.readAllStandardError(); }

    quint16 gamePort = 0;
    quint16 sitePort = 0;

private:
    QProcess _process;
    QByteArray _seen;
};

} // namespace tarvola::bench
