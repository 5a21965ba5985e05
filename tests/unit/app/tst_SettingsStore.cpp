// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTest>

using tarvola::app::SettingsStore;
using tarvola::app::Tarvola;

class tst_SettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void survivesARestart()
    {
        tarvola::testing::TestEnvironment env;
        SettingsStore &so = Tarvola::SO();
        QCOMPARE(so.number(QStringLiteral("NGAMES")), 0);
        QVERIFY(!so.flag(QStringLiteral("TALON_HIGHER")));
        QVERIFY(so.text(QStringLiteral("LOCALE")).isEmpty());
        so.setValue(QStringLiteral("LOCALE"), QStringLiteral("de_DE"));
        so.setValue(QStringLiteral("NGAMES"), 1);
        so.setValue(QStringLiteral("MUTE_VIBRATION"), true);
        so.setValue(QStringLiteral("DE"),
                    QJsonObject{{QStringLiteral("ID"), QStringLiteral("DE42")}});
        so.setValue(QStringLiteral("VK"),
                    QJsonObject{{QStringLiteral("ID"), QStringLiteral("VK7")}});
        QVERIFY(so.flush());
        const QString path = so.path();
        // Tokens are never readable by other users of the device.
        const auto perms = QFile::permissions(path);
        QVERIFY(perms.testFlag(QFileDevice::ReadOwner) && perms.testFlag(QFileDevice::WriteOwner));
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(!(perms & others));

        env.restart();
        SettingsStore &again = Tarvola::SO();
        QCOMPARE(again.text(QStringLiteral("LOCALE")), QStringLiteral("de_DE"));
        QCOMPARE(again.number(QStringLiteral("NGAMES")), 1);
        QVERIFY(again.flag(QStringLiteral("MUTE_VIBRATION")));

        // Deleting one provider's record leaves the others and the settings in place.
        again.remove(QStringLiteral("DE"));
        again.flush();
        env.restart();
        QVERIFY(!Tarvola::SO().contains(QStringLiteral("DE")));
        QCOMPARE(Tarvola::SO().record(QStringLiteral("VK")).value(QStringLiteral("ID")).toString(),
                 QStringLiteral("VK7"));
        QCOMPARE(Tarvola::SO().text(QStringLiteral("LOCALE")), QStringLiteral("de_DE"));
    }

    void corruptedFileIsMovedAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated JSON") << QByteArray("{\"LOCALE\":\"de_");
        QTest::newRow("a list, not a record") << QByteArray("[1,2,3]");
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe garbage", 12);
    }

    void corruptedFileIsMovedAside()
    {
        QFETCH(QByteArray, content);
        tarvola::testing::TestEnvironment env;
        const QString path = Tarvola::storePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();

        SettingsStore &so = Tarvola::SO();
        QVERIFY(!so.contains(QStringLiteral("LOCALE")));
        QVERIFY(!so.movedAside().isEmpty());
        QFile aside(so.movedAside());
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
        so.setValue(QStringLiteral("NGAMES"), 3);
        QVERIFY(so.flush());
        env.restart();
        QCOMPARE(Tarvola::SO().number(QStringLiteral("NGAMES")), 3);
    }

    void wrongTypesReadAsAbsent()
    {
        tarvola::testing::TestEnvironment env;
        SettingsStore &so = Tarvola::SO();
        so.setValue(QStringLiteral("NGAMES"), QStringLiteral("many"));
        so.setValue(QStringLiteral("LOCALE"), 5);
        QCOMPARE(so.number(QStringLiteral("NGAMES")), 0);
        QVERIFY(so.text(QStringLiteral("LOCALE")).isEmpty());
    }
};

QTEST_MAIN(tst_SettingsStore)
#include "tst_SettingsStore.moc"
