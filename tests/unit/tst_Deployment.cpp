// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "app/Deployment.h"
#include "app/Util.h"

#include <QTemporaryDir>
#include <QTest>

using tarvola::app::Deployment;
using tarvola::app::Util;

// Checks how a configuration file becomes the addresses the program uses. Each test writes or
// names a file, loads it into the one Deployment instance and reads the result back through Util's
// functions and missing(). The instance is shared by both tests, so badFiles() also shows that
// what addresses() loaded does not survive a later load.
class tst_Deployment : public QObject
{
    Q_OBJECT

    QString write(const QTemporaryDir &dir, const QByteArray &text)
    {
        const QString path = dir.path() + QStringLiteral("/t.conf");
        // The file is closed when f goes out of scope, so the text is on disk before load() opens
        // the returned path.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }

private Q_SLOTS:
    void addresses()
    {
        QTemporaryDir dir;
        Deployment &d = Deployment::instance();
        QCOMPARE(d.load(write(dir, "[site]\nroot=https://www.example.org/\ndomain=example.org\n"
                                   "[game]\nhost=g.example.org\nports=80,443,8080\n")),
                 QString());
        // The root was written with a slash at its end and comes back without one, so the paths
        // below join with a single slash.
        QCOMPARE(Util::MAIN_SITE(), QStringLiteral("https://www.example.org"));
        QCOMPARE(Util::DE_AVATAR(),
                 QStringLiteral("https://www.example.org/sites/default/files/pictures/"));
        QCOMPARE(Util::DE_USER(), QStringLiteral("https://www.example.org/user.php?id="));
        QCOMPARE(Util::USER_JSON(), QStringLiteral("https://www.example.org/user-json.php"));
        // One host and three ports give three host:port entries in the order of the ports; the
        // first of them is also the XML socket address.
        QCOMPARE(Util::SERVERS(), (QStringList{QStringLiteral("g.example.org:80"),
                                               QStringLiteral("g.example.org:443"),
                                               QStringLiteral("g.example.org:8080")}));
        QCOMPARE(Util::XML_SOCKET(), QStringLiteral("g.example.org:80"));
        // Every missing key is named once, with what it turns off.
        const QStringList missing = d.missing();
        // With nothing set six keys are missing, as badFiles() shows; this file sets four, and 6 -
        // 4 = 2.
        QCOMPARE(missing.size(), 2);
        QVERIFY(missing.at(0).contains(QLatin1String("avatar/cookie_id")));
    }

    void badFiles()
    {
        QTemporaryDir dir;
        Deployment &d = Deployment::instance();
        QVERIFY(!d.load(dir.path() + QStringLiteral("/absent.conf")).isEmpty());
        // A malformed file may be refused with a message or read as one that sets nothing; both
        // outcomes are accepted.
        QVERIFY(!d.load(write(dir, "[site\nroot=\"unterminated\n\x01\x02")).isEmpty() ||
                d.missing().size() == 6);
        QVERIFY(Util::SERVERS().isEmpty());
        QCOMPARE(d.missing().size(), 6);
    }
};

QTEST_MAIN(tst_Deployment)
#include "tst_Deployment.moc"
