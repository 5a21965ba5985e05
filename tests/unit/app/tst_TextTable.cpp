// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"

#include <QTemporaryDir>
#include <QTest>

using tarvola::app::TextTable;

// Exercises TextTable in two independent steps. One builds it without a folder and compares the
// three locales with each other; the other gives it three tiny JSON files in a temporary folder
// and follows lookups down the locale chain. The two share no state, so their order does not
// matter.
class tst_TextTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKeyInEveryLocale()
    {
        TextTable t;
        const QStringList ru = t.keys(QStringLiteral("ru_RU"));
        // The comparisons below would also hold between empty lists, so a minimum size comes
        // first.
        QVERIFY(ru.size() > 50);
        QCOMPARE(t.keys(QStringLiteral("en_US")), ru);
        QCOMPARE(t.keys(QStringLiteral("de_DE")), ru);
        for (const char *key :
             {"main.connecting",  "main.lobby",          "main.game",          "navbar.all",
              "navbar.tables",    "navbar.vacant_short", "navbar.vacant_long", "navbar.full_short",
              "navbar.full_long", "menu.title",          "menu.play",          "menu.weekly",
              "menu.daily",       "menu.settings",       "login.desc",         "login.first",
              "login.gender",     "login.male",          "login.female",       "login.city",
              "login.play",       "login.username",      "login.password",     "login.enter",
              "login.register"})
            QVERIFY2(ru.contains(QString::fromLatin1(key)), key);
        for (const QString &locale : TextTable::LOCALES) {
            // A chain of one locale keeps another language from supplying the help page.
            t.setLocaleChain({locale});
            QVERIFY(t.text(QStringLiteral("help.html")).contains(QLatin1String("<html")));
        }
    }

    void localeChain()
    {
        QTemporaryDir dir;
        // The file closes when the lambda returns, so its JSON is written out before the table is
        // built.
        auto write = [&](const QString &name, const QByteArray &json) {
            QFile f(dir.path() + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(json);
        };
        write(QStringLiteral("ru_RU.json"), R"({"a":"А","b":"Б"})");
        write(QStringLiteral("en_US.json"), R"({"a":"A","c":"C"})");
        write(QStringLiteral("de_DE.json"), R"({"d":"D"})");
        TextTable t(dir.path());
        QCOMPARE(t.text(QStringLiteral("a")), QStringLiteral("А"));
        // The repeated German entry must not upset the fallback: "a" is still found in ru_RU,
        // ahead of en_US, which has it too.
        t.setLocaleChain({QStringLiteral("de_DE"), QStringLiteral("ru_RU"), QStringLiteral("en_US"),
                          QStringLiteral("de_DE")});
        QCOMPARE(t.text(QStringLiteral("d")), QStringLiteral("D"));
        QCOMPARE(t.text(QStringLiteral("a")),
                 QStringLiteral("А")); // missing in German: next locale
        QCOMPARE(t.text(QStringLiteral("c")), QStringLiteral("C"));
        QCOMPARE(t.text(QStringLiteral("zz.none")),
                 QStringLiteral("zz.none")); // missing everywhere
    }
};

QTEST_MAIN(tst_TextTable)
#include "tst_TextTable.moc"
