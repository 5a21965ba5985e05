// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace tarvola::app {

/**
 * The one rule for the colour of a suit, wherever a suit sign, a card or a bid is drawn: the
 * cards' ink, the title, the choices, the cards-left panel, the bubbles, the seats, the deal
 * rows and the replay. Two colours (red and black) unless the player chose four.
 */
class SuitColors
{
public:
    enum class Suit { Spades, Clubs, Diamonds, Hearts };
    enum class Palette { Two, Four };
    /** Most texts sit on white; the title sits on the dark bar and takes lighter tints. */
    enum class Ground { Light, Dark };

    /** The player's palette, from the store. */
    static Palette palette();

    static QColor color(Suit suit, Palette palette, Ground ground = Ground::Light);
    static QColor color(Suit suit, Ground ground = Ground::Light)
    {
        return color(suit, palette(), ground);
    }
    /** The colour of plain text that holds no coloured card. */
    static QColor plain(Ground ground = Ground::Light);

    /** The suit of a sign "♠", "♣", "♦" or "♥"; none for anything else. */
    static std::optional<Suit> suitOfSign(QChar sign);
    static QChar sign(Suit suit);

    /**
     * The colour a text holding a card or bid is marked with, none when it stays plain. With two
     * colours any red card marks it red; with four the first card decides, and spades stay plain.
     */
    static std::optional<QColor> markOf(const QString &text, Palette palette,
                                        Ground ground = Ground::Light);
    static std::optional<QColor> markOf(const QString &text, Ground ground = Ground::Light)
    {
        return markOf(text, palette(), ground);
    }
    /** markOf, or the plain colour. */
    static QColor textColor(const QString &text, Ground ground = Ground::Light)
    {
        return markOf(text, ground).value_or(plain(ground));
    }
    /** Where markOf finds its card in the text: start and length; length 0 when none. */
    static std::pair<qsizetype, qsizetype> markedSpan(const QString &text, Palette palette);

    /** The ink of a suit in the card pictures as drawn; the four-colour pictures swap it. */
    static QString artInk(Suit suit);
};

} // namespace tarvola::app
