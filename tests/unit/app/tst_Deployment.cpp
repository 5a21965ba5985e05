// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "app/Deployment.h"
#include "app/Util.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using tarvola::app::Deployment;
using tarvola::app::Util;

// Checks how deployment settings are found, loaded and turned into addresses and a timeout. Files
// are written to a temporary folder, loaded, and the results read back. The timeout and locate
// tests need no shared state, but the addresses come from Util, which reads the single Deployment
// instance, so those tests load into that instance. Its settings last from one test to the next,
// and badFiles() relies on a failed load clearing them.
class tst_Deployment : public QObject
{
    Q_OBJECT

    QString write(const QTemporaryDir &dir, const QByteArray &text)
    {
        return write(dir, QStringLiteral("t.conf"), text);
    }

    // Returns the full path for the caller to load. The QFile is closed when the function returns,
    // so the text is on disk before anyone reads it. The name may include a subfolder, which must
    // already exist.
    QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }

private Q_SLOTS:
    void backgroundTimeout_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("ms");
        // A null string stands for a key that was not set and gives the default of 30 seconds.
        QTest::newRow("absent") << QString() << 30000;
        QTest::newRow("5 seconds") << QStringLiteral("5") << 5000;
        QTest::newRow("spaces around") << QStringLiteral(" 7 ") << 7000;
        QTest::newRow("0 is no setting") << QStringLiteral("0") << 30000;
        QTest::newRow("negative is no setting") << QStringLiteral("-3") << 30000;
        // The upper limit is included: 86400 seconds times 1000 is 86400000 ms, which still fits
        // an int. One second more falls back to the default and is not cut down to the limit.
        QTest::newRow("a day") << QStringLiteral("86400") << 86400000;
        QTest::newRow("more than a day is no setting") << QStringLiteral("86401") << 30000;
        QTest::newRow("a word is no setting") << QStringLiteral("soon") << 30000;
    }

    void backgroundTimeout()
    {
        QFETCH(QString, value);
        // A local object keeps the value out of the shared instance.
        Deployment d;
        d.set(QStringLiteral("site/background_timeout"), value);
        QTEST(d.backgroundTimeoutMs(), "ms");
    }

    void addresses()
    {
        QTemporaryDir dir;
        Deployment &d = Deployment::instance();
        // load() returns an error text, so an empty string means success.
        QCOMPARE(d.load(write(dir, "[site]\nroot=https://www.example.org/\ndomain=example.org\n"
                                   "[game]\nhost=g.example.org\nports=80,443,8080\n")),
                 QString());
        // The slash at the end of the root is removed, so that paths can be appended without
        // doubling it.
        QCOMPARE(Util::MAIN_SITE(), QStringLiteral("https://www.example.org"));
        QCOMPARE(Util::DE_AVATAR(),
                 QStringLiteral("https://www.example.org/sites/default/files/pictures/"));
        QCOMPARE(Util::DE_USER(), QStringLiteral("https://www.example.org/user.php?id="));
        QCOMPARE(Util::USER_JSON(), QStringLiteral("https://www.example.org/user-json.php"));
        // The one host is paired with each port, in the order of the file: three ports give three
        // servers.
        QCOMPARE(Util::SERVERS(), (QStringList{QStringLiteral("g.example.org:80"),
                                               QStringLiteral("g.example.org:443"),
                                               QStringLiteral("g.example.org:8080")}));
        // The socket address is the first server of that list.
        QCOMPARE(Util::XML_SOCKET(), QStringLiteral("g.example.org:80"));
        // Every missing key is named once, with what it turns off.
        const QStringList missing = d.missing();
        QCOMPARE(missing.size(), 2);
        QVERIFY(missing.at(0).contains(QLatin1String("avatar/cookie_id")));
    }

    void locate_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<bool>("userFile");
        QTest::addColumn<QStringList>("examples");
        QTest::addColumn<int>("kind");
        // Relative to the temporary folder, except for a given file, whose path is expected back
        // exactly as passed.
        QTest::addColumn<QString>("path");
        using S = Deployment::Source;
        const QStringList both{QStringLiteral("near"), QStringLiteral("far")};
        // Every source is present in this row; each of the next ones takes the winner away, so the
        // whole order of preference is covered.
        QTest::newRow("option first") << "o.conf"
                                      << "e.conf" << true << both << int(S::Given) << "o.conf";
        QTest::newRow("then the environment")
            << QString() << "e.conf" << true << both << int(S::Given) << "e.conf";
        QTest::newRow("then the user's file")
            << QString() << QString() << true << both << int(S::User) << "user.conf";
        QTest::newRow("then the nearest example")
            << QString() << QString() << false << both << int(S::Example) << "near/example.conf";
        // The folder "empty" exists but holds no example.conf, so the search goes on to "far".
        QTest::newRow("a folder without one is passed over")
            << QString() << QString() << false << QStringList{QStringLiteral("empty"), "far"}
            << int(S::Example) << "far/example.conf";
        // With nothing found, the kind is None but the path still names the user's file, although
        // it does not exist.
        QTest::newRow("nothing") << QString() << QString() << false
                                 << QStringList{QStringLiteral("empty")} << int(S::None)
                                 << "user.conf";
    }

    void locate()
    {
        QFETCH(QString, option);
        QFETCH(QString, environment);
        QFETCH(bool, userFile);
        QFETCH(QStringList, examples);
        QFETCH(int, kind);
        QFETCH(QString, path);
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        // The subfolders must be there before write() puts files into two of them.
        for (const char *sub : {"near", "far", "empty"})
            QVERIFY(QDir(root).mkdir(QString::fromLatin1(sub)));
        for (const char *file : {"near/example.conf", "far/example.conf"})
            write(dir, QString::fromLatin1(file), "[game]\n");
        if (userFile)
            write(dir, QStringLiteral("user.conf"), "[game]\n");
        QStringList exampleDirs;
        for (const QString &e : examples)
            exampleDirs << root + e;
        const Deployment::Source s = Deployment::locate(
            option, environment, root + QStringLiteral("user.conf"), exampleDirs);
        // The kind is compared as an int because the data table stores it as one.
        QCOMPARE(int(s.kind), kind);
        QCOMPARE(s.path, kind == int(Deployment::Source::Given) ? path : root + path);
    }

    void badFiles()
    {
        QTemporaryDir dir;
        Deployment &d = Deployment::instance();
        // A file that cannot be found is reported through the returned text.
        QVERIFY(!d.load(dir.path() + QStringLiteral("/absent.conf")).isEmpty());
        // The section header and the quote are left open and control bytes follow, so the file
        // exists but cannot be parsed.
        QVERIFY(!d.load(write(dir, "[site\nroot=\"unterminated\n\x01\x02")).isEmpty());
        // The servers loaded by addresses(), which runs earlier, must be gone after the failed
        // loads.
        QVERIFY(Util::SERVERS().isEmpty());
        QCOMPARE(d.missing().size(), 6);
    }
};

QTEST_MAIN(tst_Deployment)
#include "tst_Deployment.moc"
