// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

// Shared helpers of the engine tests: readable failure output and card sets written as text.

#include "CardSet.h"
#include "Choice.h"
#include "Deal.h"
#include "Settings.h"
#include "Table.h"

#include <QString>
#include <QStringList>
#include <QTest>

namespace tarvola::engine {

inline char *toString(const Card &card)
{
    return qstrdup(card.isValid() ? card.code().c_str() : "(no card)");
}

inline char *toString(const CardSet &set)
{
    std::string text;
    for (Card card : set)
        text += (text.empty() ? "" : " ") + card.code();
    return qstrdup(("{" + text + "}").c_str());
}

inline char *toString(const Choice &choice)
{
    return qstrdup(choice.text().c_str());
}

} // namespace tarvola::engine

namespace enginetest {

using namespace tarvola::engine;

inline Card card(const QString &code)
{
    const std::optional<Card> parsed = Card::fromCode(code.toStdString());
    if (!parsed)
        qFatal("not a card code: %s", qPrintable(code));
    return *parsed;
}

/// Cards written as codes separated by spaces, "Т♠ К♠ 7♥".
inline CardSet cards(const QString &codes)
{
    CardSet set;
    for (const QString &code : codes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        set.insert(card(code));
    return set;
}

inline QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

inline QString text(const CardSet &set)
{
    QStringList codes;
    for (Card c : set)
        codes << QString::fromStdString(c.code());
    return codes.join(QLatin1Char(' '));
}

/// A deal of three hands written as codes; the talon is whatever is left, lowest card first
/// unless given.
inline Deal makeDeal(const QString &hand0, const QString &hand1, const QString &hand2,
                     const QString &talon = QString())
{
    Deal deal;
    deal.hands = {cards(hand0), cards(hand1), cards(hand2)};
    CardSet rest = CardSet::all() - deal.hands[0] - deal.hands[1] - deal.hands[2];
    if (!talon.isEmpty()) {
        const QStringList codes = talon.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        deal.talon = {card(codes.value(0)), card(codes.value(1))};
    } else {
        deal.talon[0] = rest.lowest();
        rest.erase(deal.talon[0]);
        deal.talon[1] = rest.lowest();
    }
    if (!deal.isValid())
        qFatal("test deal is not a valid deal");
    return deal;
}

/** A table dealt as given, first hand seat 0 (the dealer is seat 2). */
inline Table tableWith(const Deal &deal, Settings settings = {})
{
    Table table(1, settings, 2);
    const Result r = table.setDeal(deal);
    if (!r)
        qFatal("setDeal: %s", r.error().c_str());
    return table;
}

// Seat 0 holds every spade: whatever the defence does, it takes ten tricks with spades trumps.
inline const QString STRONG = QStringLiteral("7♠ 8♠ 9♠ 10♠ В♠ Д♠ К♠ Т♠ К♥ Т♥");
inline const QString HEARTS_CLUBS = QStringLiteral("7♥ 8♥ 9♥ 10♥ В♥ Д♥ 7♣ 8♣ 9♣ 10♣");
inline const QString CLUBS_DIAMONDS = QStringLiteral("В♣ Д♣ К♣ Т♣ 7♦ 8♦ 9♦ 10♦ В♦ Д♦");
// All-pass position: only seat 2 can follow either talon card.
inline const QString LOW = QStringLiteral("7♥ 8♥ 7♠ 8♠ 9♠ 10♠ 7♦ 8♦ 9♦ 10♦");
inline const QString MIDDLE = QStringLiteral("9♥ 10♥ В♠ Д♠ К♠ Т♠ В♦ Д♦ К♦ Т♦");
inline const QString HIGH = QStringLiteral("В♥ Д♥ К♥ 7♣ 8♣ 9♣ 10♣ В♣ Д♣ К♣");

} // namespace enginetest
