// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/CommentList.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using tarvola::app::CommentList;
using Kind = CommentList::Kind;

// Checks how rows of player comments are sorted into kinds, cleaned, given a face, filtered and
// counted. The static functions of CommentList are called directly with JSON values, mostly from
// data tables. The kind is the thread through the tests: it follows from "nice", and the face, the
// filter and the counts depend on it. Null and missing are neutral, whereas a value that fits
// neither true nor false has no kind, and the two must not be mixed up.
Q_DECLARE_METATYPE(CommentList::Kind)

class tst_CommentList : public QObject
{
    Q_OBJECT

    tarvola::testing::TestEnvironment env;

private Q_SLOTS:
    void kinds_data();
    void kinds();
    void cleaning_data();
    void cleaning();
    void faces_data();
    void faces();
    void itemKeepsTheRow();
    void countsAndFilter_data();
    void countsAndFilter();
    void labels_data();
    void labels();
};

// Loose comparison with true and with false; null and missing are neutral; the rest no kind.
void tst_CommentList::kinds_data()
{
    QTest::addColumn<QJsonValue>("nice");
    // Test data travels through QVariant, which can carry Kind because of the Q_DECLARE_METATYPE
    // above.
    QTest::addColumn<Kind>("kind");
    QTest::newRow("true") << QJsonValue(true) << Kind::Positive;
    QTest::newRow("the number 1") << QJsonValue(1) << Kind::Positive;
    QTest::newRow("the text 1") << QJsonValue("1") << Kind::Positive;
    // Texts are compared as numbers, so "1.0" equals 1 and counts as true.
    QTest::newRow("the text 1.0") << QJsonValue("1.0") << Kind::Positive;
    QTest::newRow("false") << QJsonValue(false) << Kind::Negative;
    QTest::newRow("the number 0") << QJsonValue(0) << Kind::Negative;
    QTest::newRow("the text 0") << QJsonValue("0") << Kind::Negative;
    QTest::newRow("the empty text") << QJsonValue("") << Kind::Negative;
    // Blanks alone count as zero, and so as false, just like the empty text.
    QTest::newRow("a blank text") << QJsonValue("  ") << Kind::Negative;
    QTest::newRow("null") << QJsonValue() << Kind::Neutral;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << Kind::Neutral;
    // Being non-zero is not enough to be positive; the value must equal 1.
    QTest::newRow("the number 2") << QJsonValue(2) << Kind::None;
    QTest::newRow("the number 0.5") << QJsonValue(0.5) << Kind::None;
    // A text that is no number has no kind, even when it spells a boolean.
    QTest::newRow("the text true") << QJsonValue("true") << Kind::None;
    QTest::newRow("the text yes") << QJsonValue("yes") << Kind::None;
    QTest::newRow("a list") << QJsonValue(QJsonArray{1}) << Kind::None;
    QTest::newRow("an object") << QJsonValue(QJsonObject{}) << Kind::None;
}

void tst_CommentList::kinds()
{
    QFETCH(QJsonValue, nice);
    QFETCH(Kind, kind);
    QCOMPARE(CommentList::kindOf(nice), kind);
}

void tst_CommentList::cleaning_data()
{
    QTest::addColumn<QJsonValue>("about");
    QTest::addColumn<QString>("text");
    // Only &lt;, &gt; and &quot; are turned into characters. &amp; is left alone, so text that was
    // escaped twice does not turn into markup characters.
    QTest::newRow("the three entities, and &amp; kept")
        << QJsonValue("&lt;b&gt; &quot;x&quot; &amp; y") << "<b> \"x\" &amp; y";
    QTest::newRow("other entities kept")
        << QJsonValue("&#60; &apos; &nbsp;") << "&#60; &apos; &nbsp;";
    // A replacement must not create a new entity to replace. "&amp;lt;" stays as it is, and
    // "&lt;gt;" becomes "<gt;", where the remaining "gt;" has no ampersand.
    QTest::newRow("each entity once, in order")
        << QJsonValue("&amp;lt; &lt;gt;") << "&amp;lt; <gt;";
    QTest::newRow("plain text unchanged") << QJsonValue("Спасибо за игру") << "Спасибо за игру";
    QTest::newRow("null") << QJsonValue() << "";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
    // A value that is not text is written out as text, not dropped.
    QTest::newRow("a number") << QJsonValue(12) << "12";
}

void tst_CommentList::cleaning()
{
    QFETCH(QJsonValue, about);
    QFETCH(QString, text);
    QCOMPARE(CommentList::clean(about), text);
}

void tst_CommentList::faces_data()
{
    QTest::addColumn<QJsonValue>("nice");
    QTest::addColumn<QJsonValue>("female");
    QTest::addColumn<QString>("face");
    // The face combines two choices, happy or sad from "nice" and the sex from "female".
    QTest::newRow("positive woman")
        << QJsonValue(true) << QJsonValue(true) << CommentList::FEMALE_HAPPY;
    QTest::newRow("negative man") << QJsonValue(false) << QJsonValue(false)
                                  << CommentList::MALE_SAD;
    // A neutral comment gets the happy face; only the negative ones and those of no kind get the
    // sad one.
    QTest::newRow("neutral man") << QJsonValue(QJsonValue::Undefined) << QJsonValue(false)
                                 << CommentList::MALE_HAPPY;
    QTest::newRow("neutral woman") << QJsonValue() << QJsonValue(true) << CommentList::FEMALE_HAPPY;
    // The kind is used here and not the raw value: the text "0" is negative, so the face is sad.
    QTest::newRow("negative woman")
        << QJsonValue("0") << QJsonValue(true) << CommentList::FEMALE_SAD;
    QTest::newRow("no kind: sad") << QJsonValue(7) << QJsonValue(false) << CommentList::MALE_SAD;
    QTest::newRow("female missing: male")
        << QJsonValue(1) << QJsonValue(QJsonValue::Undefined) << CommentList::MALE_HAPPY;
    // "female" is read more strictly than "nice": only the JSON value true counts, so the text
    // "true" gives a male face.
    QTest::newRow("female as a text: male")
        << QJsonValue(1) << QJsonValue("true") << CommentList::MALE_HAPPY;
}

void tst_CommentList::faces()
{
    QFETCH(QJsonValue, nice);
    QFETCH(QJsonValue, female);
    QFETCH(QString, face);
    QJsonObject row{{"day", "01.02.2026"}};
    // An undefined value stands for a key that is absent from the row, so it is left out. Null is
    // different and is inserted.
    if (!nice.isUndefined())
        row.insert("nice", nice);
    if (!female.isUndefined())
        row.insert("female", female);
    QCOMPARE(CommentList::item(row).value("avatar").toString(), face);
    // The constant is a path, so it must also lead to a file that is really there.
    QVERIFY(QFile::exists(face));
}

void tst_CommentList::itemKeepsTheRow()
{
    const QVariantMap item = CommentList::item(QJsonObject{{"day", "03.04.2026"},
                                                           {"about", "a &lt;b&gt;"},
                                                           {"nice", true},
                                                           {"author", "DE1000102"},
                                                           {"female", false}});
    // The day and the author pass through unchanged, while "about" is cleaned on the way.
    QCOMPARE(item.value("day").toString(), QStringLiteral("03.04.2026"));
    QCOMPARE(item.value("about").toString(), QStringLiteral("a <b>"));
    QCOMPARE(item.value("author").toString(), QStringLiteral("DE1000102"));
    // "nice" is kept as the JSON value itself, so the kind can still be worked out from the item
    // later.
    QCOMPARE(item.value("nice").value<QJsonValue>(), QJsonValue(true));
    // Without an author the item has none, so that a tap on it does nothing.
    QVERIFY(!CommentList::item(QJsonObject{{"day", "x"}}).contains("author"));
    // A row that is no object is an item of no text, neutral.
    const QVector<QVariant> items = CommentList::items(QJsonArray{7, QJsonValue()});
    // Unusable rows are not skipped, so items and rows keep the same positions.
    QCOMPARE(items.size(), 2);
    QCOMPARE(CommentList::kindOfItem(items[0]), Kind::Neutral);
}

void tst_CommentList::countsAndFilter_data()
{
    QTest::addColumn<bool>("good");
    QTest::addColumn<bool>("bad");
    QTest::addColumn<bool>("without");
    QTest::addColumn<QList<int>>("listed");
    // Even with all three boxes ticked, rows 6 and 7 are left out: 5 and "abc" are of no kind, and
    // no box stands for that.
    QTest::newRow("all three") << true << true << true << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("none") << false << false << false << QList<int>{};
    QTest::newRow("positive only") << true << false << false << QList<int>{0, 3};
    QTest::newRow("negative only") << false << true << false << QList<int>{1, 5};
    QTest::newRow("neutral only") << false << false << true << QList<int>{2, 4};
    // The numbers are positions in the rows of the test. True and "1" are positive at 0 and 3,
    // false and the empty text negative at 1 and 5, null and missing neutral at 2 and 4.
    QTest::newRow("all but neutral") << true << true << false << QList<int>{0, 1, 3, 5};
}

void tst_CommentList::countsAndFilter()
{
    QFETCH(bool, good);
    QFETCH(bool, bad);
    QFETCH(bool, without);
    QFETCH(QList<int>, listed);
    const QJsonArray rows = QJsonDocument::fromJson(R"([
        {"nice": true}, {"nice": false}, {"nice": null}, {"nice": "1"}, {},
        {"nice": ""}, {"nice": 5}, {"nice": "abc"}])")
                                .array();
    const QVector<QVariant> items = CommentList::items(rows);
    // Positions are collected, not items, so a failure shows which row was wrongly listed or left
    // out.
    QList<int> shown;
    for (int i = 0; i < items.size(); ++i) {
        if (CommentList::listed(items[i], good, bad, without))
            shown << i;
    }
    QCOMPARE(shown, listed);
    // Counts are over all items, whatever the boxes; comments of no kind count nowhere.
    QCOMPARE(CommentList::count(items), (CommentList::Counts{2, 2, 2}));
}

void tst_CommentList::labels_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("shortTexts");
    // The labels come in the order positive, negative, neutral, matching the three counts passed
    // below.
    QTest::addColumn<QStringList>("labels");
    // A count of zero is still shown: 0 gives "Bad 0", not a bare "Bad".
    QTest::newRow("short, English")
        << "en_US" << true << QStringList{"Good 3", "Bad 0", "Neutral 12"};
    QTest::newRow("long, English")
        << "en_US" << false << QStringList{"Positive 3", "Negative 0", "Without rating 12"};
    QTest::newRow("short, Russian")
        << "ru_RU" << true << QStringList{"Плюс 3", "Минус 0", "Нейтр. 12"};
    QTest::newRow("long, German") << "de_DE" << false
                                  << QStringList{"Positiv 3", "Negativ 0", "Ohne Wertung 12"};
}

void tst_CommentList::labels()
{
    QFETCH(QString, locale);
    QFETCH(bool, shortTexts);
    QFETCH(QStringList, labels);
    // The chain holds a single locale here, with no second language to supply a text that is
    // absent from it.
    tarvola::app::Tarvola::texts().setLocaleChain({locale});
    QCOMPARE(CommentList::labels({3, 0, 12}, shortTexts), labels);
}

QTEST_MAIN(tst_CommentList)
#include "tst_CommentList.moc"
