// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include <QProcess>
#include <QtTest>

#include <csignal>

/** The program as scripts/run starts it: its listening lines, its exit on a signal. */
class tst_DevServerProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listensAndStopsOnSignal_data();
    void listensAndStopsOnSignal();
    void refusesBadOptions_data();
    void refusesBadOptions();
};

void tst_DevServerProcess::listensAndStopsOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// Runs the real program in a process of its own, waits until it has announced its ports, then
// sends the signal and looks at how it ended.
void tst_DevServerProcess::listensAndStopsOnSignal()
{
    QFETCH(int, signal);
    QProcess server;
    // Two game ports and one site port make the three listening lines expected below. As 0 they
    // are chosen by the system, so the numbers are not compared.
    server.start(QStringLiteral(TARVOLA_DEVSERVER_BIN),
                 {QStringLiteral("--config"), qEnvironmentVariable("TARVOLA_CONFIG"),
                  QStringLiteral("--game-ports"), QStringLiteral("0,0"),
                  QStringLiteral("--site-port"), QStringLiteral("0"), QStringLiteral("--seed"),
                  QStringLiteral("3"), QStringLiteral("--bot-delay-ms"), QStringLiteral("0")});
    QVERIFY(server.waitForStarted());
    QByteArray out;
    // Output can arrive in pieces, and each read returns just the new bytes. The condition is
    // evaluated again and again, so it must add to what came before.
    QTRY_VERIFY_WITH_TIMEOUT((out += server.readAllStandardOutput()).count("listening") == 3,
                             20000);
    // Without trimming, the last line break would yield a fourth, empty entry.
    const QList<QByteArray> lines = out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].contains("game server listening on 127.0.0.1:"));
    QVERIFY(lines[1].contains("game server listening on 127.0.0.1:"));
    QVERIFY(lines[2].contains("site listening on http://127.0.0.1:"));
    ::kill(pid_t(server.processId()), signal);
    QVERIFY(server.waitForFinished(20000));
    // A process killed by the signal's default action would be reported as CrashExit. NormalExit
    // with code 0 shows that the program caught the signal and ended by itself.
    QCOMPARE(server.exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.exitCode(), 0);
}

void tst_DevServerProcess::refusesBadOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The working configuration is used in the rows, so that the option under test is the one
    // thing wrong.
    const QString config = qEnvironmentVariable("TARVOLA_CONFIG");
    QTest::newRow("ports that are not numbers")
        << QStringList{"--config", config, "--game-ports", "a,b"};
    QTest::newRow("a bot delay below 0") << QStringList{"--config", config, "--bot-delay-ms", "-1"};
    QTest::newRow("a stall time-out of 0 seconds")
        << QStringList{"--config", config, "--stall-seconds", "0"};
    // One second above 3600; together with the row for 0 it tries both ends of the range from just
    // outside.
    QTest::newRow("a stall time-out past an hour")
        << QStringList{"--config", config, "--stall-seconds", "3601"};
    QTest::newRow("a configuration file that does not exist")
        << QStringList{"--config", config + ".missing"};
    QTest::newRow("an address that is none") << QStringList{"--config", config, "--listen", "here"};
}

void tst_DevServerProcess::refusesBadOptions()
{
    QFETCH(QStringList, arguments);
    QProcess server;
    server.start(QStringLiteral(TARVOLA_DEVSERVER_BIN), arguments);
    // Also fails when the program accepts the options and keeps serving, since it then does not
    // end within 20 seconds.
    QVERIFY(server.waitForFinished(20000));
    // Code 2 sets refused options apart from the 0 of an orderly stop.
    QCOMPARE(server.exitCode(), 2);
    QVERIFY(!server.readAllStandardError().isEmpty());
}

// No widgets here, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_DevServerProcess)
#include "tst_DevServerProcess.moc"
