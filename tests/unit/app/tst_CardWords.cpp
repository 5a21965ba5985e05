// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "app/CardWords.h"

#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"

#include <QTest>

using tarvola::app::CardWords;
using tarvola::app::Tarvola;

// Checks how card codes, bids and suit holdings are put into words in English, Russian and German.
// Each test function is paired by Qt Test with the function of the same name ending in _data,
// which fills a table; the test then runs once per row. A row names a locale, the test installs it
// in the application's shared text table, and the result is compared with the expected words.
// Input that is not recognised is expected back unchanged.
class tst_CardWords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void card_data();
    void card();
    void bid_data();
    void bid();
    void suitCards_data();
    void suitCards();

private:
    // Built with the test object, before the first row runs, so the text table is used only after
    // the services have been reset.
    tarvola::testing::TestEnvironment _env;
};

void tst_CardWords::card_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("words");

    // The rank may take two characters, so the suit is the last character and not the second:
    // "10♠" splits into "10" and "♠".
    QTest::newRow("en ten of spades") << "en_US"
                                      << "10♠"
                                      << "ten of spades";
    // Ranks of court cards are Cyrillic letters whatever the locale: Д is the queen, В the jack, Т
    // the ace and К the king.
    QTest::newRow("en queen of hearts") << "en_US"
                                        << "Д♥"
                                        << "queen of hearts";
    QTest::newRow("en jack of clubs") << "en_US"
                                      << "В♣"
                                      << "jack of clubs";
    QTest::newRow("en seven of diamonds") << "en_US"
                                          << "7♦"
                                          << "seven of diamonds";
    QTest::newRow("ru ace of diamonds") << "ru_RU"
                                        << "Т♦"
                                        << "туз бубен";
    QTest::newRow("ru king of clubs") << "ru_RU"
                                      << "К♣"
                                      << "король треф";
    // Word order belongs to the language: German puts the suit first, "Herz König", where English
    // has "king of hearts".
    QTest::newRow("de king of hearts") << "de_DE"
                                       << "К♥"
                                       << "Herz König";
    QTest::newRow("de eight of spades") << "de_DE"
                                        << "8♠"
                                        << "Pik Acht";
    // Codes that are no card of the deck are read as they stand.
    QTest::newRow("rank six is none") << "en_US"
                                      << "6♠"
                                      << "6♠";
    // This K is the Latin letter, which looks like the Cyrillic К of the king rows but is a
    // different character. The code must therefore come back as it is.
    QTest::newRow("Latin K is none") << "en_US"
                                     << "K♠"
                                     << "K♠";
    // A valid rank is not enough: "10" is known, but x is no suit.
    QTest::newRow("no suit sign") << "en_US"
                                  << "10x"
                                  << "10x";
    QTest::newRow("closed card X") << "en_US"
                                   << "X"
                                   << "X";
    QTest::newRow("empty") << "en_US"
                           << ""
                           << "";
}

void tst_CardWords::card()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QFETCH(QString, words);
    // The text table outlives a row, so the locale has to be set each time. Russian is second in
    // the chain as the language to fall back on.
    Tarvola::texts().setLocaleChain({locale, QStringLiteral("ru_RU")});
    QCOMPARE(CardWords::card(code), words);
}

void tst_CardWords::bid_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");

    // A contract keeps its level as a digit and names the suit in the plural, so "7♠" gives "7
    // spades" and not "seven of spades".
    QTest::newRow("en contract in a suit") << "en_US"
                                           << "7♠"
                                           << "7 spades";
    QTest::newRow("en ten-level contract") << "en_US"
                                           << "10♥"
                                           << "10 hearts";
    // БК after the level stands in the place of a suit sign and is read as no trumps.
    QTest::newRow("en no trumps") << "en_US"
                                  << "6БК"
                                  << "6 no trumps";
    QTest::newRow("en pass") << "en_US"
                             << "Пас"
                             << "pass";
    QTest::newRow("en misère") << "en_US"
                               << "Мизер"
                               << "misère";
    QTest::newRow("en whist") << "en_US"
                              << "Вист"
                              << "whist";
    QTest::newRow("en half-whist") << "en_US"
                                   << "Полвиста"
                                   << "half-whist";
    QTest::newRow("ru contract") << "ru_RU"
                                 << "8♦"
                                 << "8 бубен";
    // Even in Russian the bid is not simply passed through: "Пас" is expected in lower case.
    QTest::newRow("ru pass") << "ru_RU"
                             << "Пас"
                             << "пас";
    QTest::newRow("de contract") << "de_DE"
                                 << "9♣"
                                 << "9 Kreuz";
    QTest::newRow("de no trumps") << "de_DE"
                                  << "7БК"
                                  << "7 ohne Trumpf";
    // Anything else stays as the server wrote it.
    QTest::newRow("level only") << "en_US"
                                << "6"
                                << "6";
    // A readable level does not lead to a half-translated bid: with the trump unknown, "6ZZ" stays
    // whole.
    QTest::newRow("unknown trump") << "en_US"
                                   << "6ZZ"
                                   << "6ZZ";
    QTest::newRow("a choice of another kind") << "en_US"
                                              << "Ост.-мои"
                                              << "Ост.-мои";
    QTest::newRow("empty") << "en_US"
                           << ""
                           << "";
}

void tst_CardWords::bid()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, words);
    Tarvola::texts().setLocaleChain({locale, QStringLiteral("ru_RU")});
    QCOMPARE(CardWords::bid(text), words);
}

void tst_CardWords::suitCards_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QStringList>("ranks");
    QTest::addColumn<QString>("words");

    // The ranks arrive without suit signs, because the sign is a column of its own.
    QTest::newRow("en two spades") << "en_US"
                                   << "♠" << QStringList{"10", "Т"} << "spades: ten, ace";
    // An empty list still gives a sentence, with a word for none after the suit.
    QTest::newRow("en no hearts") << "en_US"
                                  << "♥" << QStringList{} << "hearts: none";
    // Ranks are read in the order given, not sorted: "В", "7" gives the jack before the seven.
    QTest::newRow("ru diamonds") << "ru_RU"
                                 << "♦" << QStringList{"В", "7"} << "бубен: валет, семёрка";
    QTest::newRow("de no clubs") << "de_DE"
                                 << "♣" << QStringList{} << "Kreuz: keine";
    // An unknown rank is kept in its place instead of being dropped: "6" gives "clubs: 6".
    QTest::newRow("an unknown rank stays") << "en_US"
                                           << "♣" << QStringList{"6"} << "clubs: 6";
}

void tst_CardWords::suitCards()
{
    QFETCH(QString, locale);
    QFETCH(QString, sign);
    QFETCH(QStringList, ranks);
    QFETCH(QString, words);
    Tarvola::texts().setLocaleChain({locale, QStringLiteral("ru_RU")});
    // The column holds a string while suitCards() is given one character. front() needs a
    // non-empty string, so each row must supply a sign.
    QCOMPARE(CardWords::suitCards(sign.front(), ranks), words);
}

QTEST_MAIN(tst_CardWords)
#include "tst_CardWords.moc"
