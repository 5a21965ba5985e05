// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace tarvola::app {

/**
 * Cards and bids in words of the player's language, for what a screen reader speaks: the
 * server's codes and game words ("10♠", "7БК", "Мизер") are signs and Russian literals that a
 * speech engine of another language reads badly or not at all.
 */
class CardWords
{
public:
    /** "ten of spades" for "10♠"; a code that is no card of the deck stays as it is. */
    static QString card(const QString &code);
    /**
     * A bid or contract in words: "7 spades" for "7♠", "6 no trumps" for "6БК", "pass",
     * "misère", "whist"; any other text stays as it is.
     */
    static QString bid(const QString &text);
    /** The cards of one suit by their ranks: "spades: ten, ace", or "spades: none". */
    static QString suitCards(QChar sign, const QStringList &ranks);
};

} // namespace tarvola::app
