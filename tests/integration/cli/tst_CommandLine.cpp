// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

/** The program as a user starts it: options, answers and exit statuses. */
class tst_CommandLine : public QObject
{
    Q_OBJECT

    struct Run
    {
        // Exit code of the program, or -1 when it crashed or had to be killed, so such a run
        // matches neither of the expected statuses 0 and 2.
        int status = -1;
        QString out;
        QString err;
    };

    // Shared by the runs of this test object and deleted with it, so a test that writes a file
    // here has to remove it before the next run.
    QTemporaryDir _home;

    // Starts the program in a prepared environment, waits for it to end and returns its status
    // with both output streams. The development configuration is the default; userFile() passes an
    // empty name instead to reach the user's own file.
    Run run(const QStringList &arguments, const QString &config = QStringLiteral(TARVOLA_DEV_CONF))
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display: what answers without starting must answer without one.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // An inherited value would choose the platform plugin for the program and could hide a
        // need for a display.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("TARVOLA_CONFIG"), config);
        // Home, configuration and data paths lie below the temporary directory, so the files of
        // whoever runs the tests neither affect the result nor get changed. XDG_DATA_DIRS points
        // to a directory that is not created here, which keeps system-wide files out of the
        // search.
        env.insert(QStringLiteral("HOME"), _home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), _home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), _home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), _home.path() + QStringLiteral("/none"));
        env.insert(QStringLiteral("TARVOLA_DATA_DIR"), _home.path() + QStringLiteral("/store"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TARVOLA_EXE), arguments);
        // A program that hangs is killed after 60 seconds. The second wait lets QProcess take note
        // of the end before the status and output are read.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardOutput()),
                QString::fromLocal8Bit(p.readAllStandardError())};
    }

    // Adds what a run up to the first frame needs: a Qt platform that works without a display, and
    // the option that makes the program quit by itself before run() times out. The one-dash
    // -platform carries Qt's plugin name here, while --platform in the rows below takes AND, IOS
    // or QNX.
    static QStringList started(QStringList arguments)
    {
        return arguments << QStringLiteral("-platform") << QStringLiteral("offscreen")
                         << QStringLiteral("--quit-after-first-frame");
    }

private Q_SLOTS:
    // Each row holds the arguments, the exit status, the expected start of standard output and a
    // piece of standard error. Status 0 belongs to requests for information; status 2 covers wrong
    // arguments and a configuration file that cannot be found.
    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The line break is part of the expected text, so an expected "1.2" would not accept a
        // program that prints "1.20".
        const QString version = QStringLiteral("tarvola " TARVOLA_VERSION "\n");
        const QString usage = QStringLiteral("Usage: tarvola [options]");
        const QString retry = QStringLiteral("Try 'tarvola --help'");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
        // --version answers, it does not start the program.
        QTest::newRow("--version with device options")
            << QStringList{"--platform", "AND", "--density=320", "--version"} << 0 << version
            << QString();
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << 2 << QString() << QStringLiteral("Unknown option 'bogus'");
        // Good options in front must not hide the bad one, and the message names the option
        // without its value: "--bogus=1" is reported as 'bogus'.
        QTest::newRow("unknown option after good ones")
            << QStringList{"--density", "320", "--bogus=1"} << 2 << QString()
            << QStringLiteral("Unknown option 'bogus'");
        QTest::newRow("Qt's --help-all is not ours")
            << QStringList{"--help-all"} << 2 << QString() << retry;
        QTest::newRow("stray argument") << QStringList{"table"} << 2 << QString()
                                        << QStringLiteral("unexpected argument 'table'");
        // "320x" begins with an accepted number, so reading just the leading digits would let it
        // through. The next row uses 200, a proper number that is not among the accepted
        // densities.
        QTest::newRow("--density=wrong") << QStringList{"--density=320x"} << 2 << QString()
                                         << QStringLiteral("--density takes 160");
        QTest::newRow("--density wrong") << QStringList{"--density", "200"} << 2 << QString()
                                         << QStringLiteral("--density takes 160");
        QTest::newRow("--density without value")
            << QStringList{"--density"} << 2 << QString() << QStringLiteral("Missing value");
        QTest::newRow("--platform=wrong") << QStringList{"--platform=WIN"} << 2 << QString()
                                          << QStringLiteral("--platform takes AND, IOS or QNX");
        QTest::newRow("--platform wrong") << QStringList{"--platform", "WIN"} << 2 << QString()
                                          << QStringLiteral("--platform takes AND, IOS or QNX");
        QTest::newRow("--screen wrong")
            << QStringList{"--screen", "big"} << 2 << QString() << QStringLiteral("--screen takes");
        QTest::newRow("--maker=") << QStringList{"--maker="} << 2 << QString()
                                  << QStringLiteral("--maker takes a name");
        // The same missing file is named with "=" and with a space, since both spellings must
        // reach the same check and the message must show the path.
        QTest::newRow("--config=missing") << QStringList{"--config=/nonexistent/t.conf"} << 2
                                          << QString() << QStringLiteral("/nonexistent/t.conf");
        QTest::newRow("--config missing") << QStringList{"--config", "/nonexistent/t.conf"} << 2
                                          << QString() << QStringLiteral("/nonexistent/t.conf");
        // An empty value and an absent one are told apart: "--config=" gets the program's own
        // message, a bare "--config" the one about a missing value.
        QTest::newRow("--config=") << QStringList{"--config="} << 2 << QString()
                                   << QStringLiteral("--config takes a file");
        QTest::newRow("--config without value")
            << QStringList{"--config"} << 2 << QString() << QStringLiteral("Missing value");
    }

    // Runs the arguments as they stand, without started(), so an answer that first needed a window
    // would fail for lack of a display.
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run r = run(arguments);
        QCOMPARE(r.status, status);
        // Scripts may read standard output, so a failed run must leave it empty and put its
        // message on standard error.
        if (status == 0)
            QVERIFY2(r.out.startsWith(out), qPrintable(r.out));
        else
            QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
    }

    // Looks for each option together with its value placeholder, so the test also fails when the
    // list of accepted values in the help text changes.
    void helpNamesEveryOption()
    {
        const Run r = run({QStringLiteral("--help")});
        for (const char *option : {"--config <FILE>", "--platform <AND|IOS|QNX>", "--maker <NAME>",
                                   "--density <160|240|320|480|640>", "--screen <WxH>", "--vibrate",
                                   "--version", "--help"})
            QVERIFY2(r.out.contains(QLatin1String(option)), option);
        // The installation check and Qt's options stay out of the user's help.
        QVERIFY(!r.out.contains(QLatin1String("first-frame")));
        QVERIFY(!r.out.contains(QLatin1String("--stylesheet")));
    }

    // Argument sets with which the program must get as far as its first frame; starts() passes
    // each through started().
    void starts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no options") << QStringList{};
        QTest::newRow("device options with =") << QStringList{
            "--platform=AND", "--maker=Samsung", "--density=240", "--screen=480x800", "--vibrate"};
        QTest::newRow("device options with spaces")
            << QStringList{"--platform", "IOS", "--density", "320", "--screen", "640x1136"};
        // started() appends -platform once more, so this row also has the option given twice.
        QTest::newRow("one-dash device options")
            << QStringList{"-platform", "offscreen", "-density", "480"};
        QTest::newRow("Qt's own options") << QStringList{"-reverse", "-style", "Fusion"};
        QTest::newRow("--config given") << QStringList{"--config", TARVOLA_DEV_CONF};
    }

    // Both the status and the printed line are checked, because a program that quits early with
    // status 0 would not have shown a frame.
    void starts()
    {
        QFETCH(QStringList, arguments);
        const Run r = run(started(arguments));
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QLatin1String("first frame")), qPrintable(r.out));
    }

    // The key reported as missing shows which file was read. With no file the complaint is about
    // game/host; the second row supplies that key, so the complaint moves on to site/root. Missing
    // keys still leave status 0, but a file that cannot be parsed ends with 2 and is named.
    void userFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("none") << QByteArray() << 0 << QStringLiteral("game/host is missing");
        QTest::newRow("read") << QByteArray("[game]\nhost=127.0.0.1\nports=18081\n") << 0
                              << QStringLiteral("site/root is missing");
        // The section header lacks its closing bracket and the value its closing quote.
        QTest::newRow("malformed")
            << QByteArray("[game\nhost=\"x\n") << 2 << QStringLiteral("tarvola.conf");
    }

    void userFile()
    {
        // Without --config and $TARVOLA_CONFIG the user's own file is read when present; without
        // it (and no installed example) the program starts with none and names the missing keys.
        QFETCH(QByteArray, file);
        QFETCH(int, status);
        QFETCH(QString, err);
        const QString path = _home.path() + QStringLiteral("/config/tarvola/tarvola.conf");
        QFile::remove(path);
        if (!file.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file object ends with this block, which flushes and closes it before run()
            // starts the program.
            f.write(file);
        }
        const Run r = run(started({}), QString());
        // Removed ahead of the checks, because a failing QCOMPARE returns at once and would leave
        // the file for later runs.
        QFile::remove(path);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        // Only the row without a file may complain about game/host; in the others it would mean
        // that the user's file was passed over.
        QVERIFY(!r.err.contains(QLatin1String("game/host is missing")) || file.isEmpty());
        QVERIFY(!r.err.contains(QLatin1String("installed example")));
    }
};

// The test process itself needs no GUI application, as windows are opened only by the programs it
// starts.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
