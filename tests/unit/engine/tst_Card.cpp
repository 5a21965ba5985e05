// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

#include "EngineTestSupport.h"

#include <QTest>

using namespace tarvola::engine;
using namespace enginetest;

// These tests pin down the mapping between a card's index, its suit and rank and its text code,
// and then the sets built on it. The helpers card, cards and text convert between Qt strings and
// engine values, so expectations can be written as readable codes.
class tst_Card : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCardRoundTrips();
    void codes_data();
    void codes();
    void invalidCodes_data();
    void invalidCodes();
    void setsIterateBySuitThenRank();
    void setsRefuseRepeatedCodes();
    void suitQueries();
};

void tst_Card::everyCardRoundTrips()
{
    CardSet seen;
    // Each index goes to a card, to its code and back. Collecting the cards also shows that the
    // indexes give the whole deck without repeats.
    for (int i = 0; i < CARD_COUNT; ++i) {
        const Card c = Card::fromIndex(i);
        QVERIFY(c.isValid());
        const std::optional<Card> back = Card::fromCode(c.code());
        QVERIFY(back.has_value());
        QCOMPARE(*back, c);
        seen.insert(c);
    }
    QCOMPARE(seen, CardSet::all());
    // 32 is the first index past the deck. It and a default card must both be invalid, and the
    // latter has an empty code.
    QVERIFY(!Card::fromIndex(32).isValid());
    QVERIFY(!Card().isValid());
    QCOMPARE(Card().code(), std::string());
}

void tst_Card::codes_data()
{
    // Suits count from 0 for spades through clubs and diamonds to 3 for hearts. Ranks count from 0
    // for the seven to 7 for the ace, so the ten is 3.
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("suit");
    QTest::addColumn<int>("rank");
    QTest::newRow("seven of spades") << QStringLiteral("7♠") << 0 << 0;
    QTest::newRow("ten of hearts has a two-character rank") << QStringLiteral("10♥") << 3 << 3;
    QTest::newRow("jack is Cyrillic Ve") << QStringLiteral("В♦") << 2 << 4;
    QTest::newRow("queen is Cyrillic De") << QStringLiteral("Д♣") << 1 << 5;
    QTest::newRow("king is Cyrillic Ka") << QStringLiteral("К♥") << 3 << 6;
    QTest::newRow("ace is Cyrillic Te") << QStringLiteral("Т♠") << 0 << 7;
}

void tst_Card::codes()
{
    QFETCH(QString, code);
    QFETCH(int, suit);
    QFETCH(int, rank);
    const Card c = card(code);
    QCOMPARE(static_cast<int>(c.suit()), suit);
    QCOMPARE(static_cast<int>(c.rank()), rank);
    QCOMPARE(text(c.code()), code);
}

void tst_Card::invalidCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("empty") << QString();
    QTest::newRow("closed card X") << QStringLiteral("X");
    QTest::newRow("rank six does not exist") << QStringLiteral("6♠");
    // The Latin letter looks the same as the Cyrillic ace but is a different character, so it must
    // be refused.
    QTest::newRow("Latin T is not the ace") << QStringLiteral("T♠");
    QTest::newRow("rank without suit") << QStringLiteral("10");
    QTest::newRow("suit without rank") << QStringLiteral("♠");
    QTest::newRow("two suit signs") << QStringLiteral("Т♠♠");
    QTest::newRow("bid text") << QStringLiteral("6БК");
}

void tst_Card::invalidCodes()
{
    QFETCH(QString, code);
    QVERIFY(!Card::fromCode(code.toStdString()).has_value());
}

void tst_Card::setsIterateBySuitThenRank()
{
    // The cards are given out of order on purpose. Suit outranks rank, so the ace of hearts is
    // highest and the seven of spades lowest.
    const CardSet set = cards(QStringLiteral("Т♥ 7♠ К♣ 10♠ 9♦"));
    QCOMPARE(text(set), QStringLiteral("7♠ 10♠ К♣ 9♦ Т♥"));
    QCOMPARE(set.size(), 5);
    QCOMPARE(set.lowest(), card(QStringLiteral("7♠")));
    QCOMPARE(set.highest(), card(QStringLiteral("Т♥")));
}

void tst_Card::setsRefuseRepeatedCodes()
{
    QVERIFY(CardSet::fromCodes({"7♠", "Т♥"}).has_value());
    // One repeated or unreadable code refuses the whole list instead of giving a smaller set.
    QVERIFY(!CardSet::fromCodes({"7♠", "7♠"}).has_value());
    QVERIFY(!CardSet::fromCodes({"7♠", "X"}).has_value());
}

void tst_Card::suitQueries()
{
    const CardSet set = cards(QStringLiteral("7♠ Д♠ Т♠ 8♥"));
    QCOMPARE(set.count(Suit::Spades), 3);
    QVERIFY(!set.hasSuit(Suit::Clubs));
    QCOMPARE(set.inSuit(Suit::Hearts), cards(QStringLiteral("8♥")));
    // Bit n stands for rank n: the seven sets bit 0, the queen bit 5 and the ace bit 7. The eight
    // of hearts must not show up here.
    QCOMPARE(set.rankMask(Suit::Spades), 0b10100001u);
    QCOMPARE(set.inSuit(Suit::Spades).highest(), card(QStringLiteral("Т♠")));
}

QTEST_APPLESS_MAIN(tst_Card)
#include "tst_Card.moc"
