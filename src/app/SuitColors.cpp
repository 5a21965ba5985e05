// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "SuitColors.h"

#include "ComfortOptions.h"
#include "Util.h"

#include <QRegularExpression>

namespace tarvola::app {

namespace {

// A card or bid of any suit, as Util's red and black patterns find them.
const QRegularExpression CARD(QStringLiteral("1?[67890ВДКТ][♠♣♦♥]"));

// One colour for each ground: `light` is the ink used on a light ground and `dark` the ink used on
// a dark one, not a lighter and a darker shade.
struct Tints
{
    QColor light;
    QColor dark;
};

// Indexed by Suit. Red and black keep the values the screens always used; blue and green are
// dark enough to read on white and light enough to read on the title bar.
const Tints RED{QColor(0xFF0000), QColor(0xFF9999)};
// On a dark ground the black suits turn white, as plain text does.
const Tints BLACK{QColor(0, 0, 0), QColor(0xFFFFFF)};
const Tints BLUE{QColor(0x0047C8), QColor(0x9DC3FF)};
const Tints GREEN{QColor(0x007A1E), QColor(0x9BE3A6)};

// The palette matters only for diamonds and clubs: with Four they become blue and green, with Two
// they share the colours of hearts and spades. The result refers to the constants above, so it
// stays valid after the call.
const Tints &tints(SuitColors::Suit suit, SuitColors::Palette palette)
{
    using S = SuitColors::Suit;
    switch (suit) {
    case S::Hearts:
        return RED;
    case S::Diamonds:
        return palette == SuitColors::Palette::Four ? BLUE : RED;
    case S::Clubs:
        return palette == SuitColors::Palette::Four ? GREEN : BLACK;
    case S::Spades:
        break;
    }
    return BLACK;
}

} // namespace

// Asks the option on each call, so a changed choice shows at the next paint.
SuitColors::Palette SuitColors::palette()
{
    return ComfortOptions::fourColour() ? Palette::Four : Palette::Two;
}

QColor SuitColors::color(Suit suit, Palette palette, Ground ground)
{
    const Tints &t = tints(suit, palette);
    return ground == Ground::Dark ? t.dark : t.light;
}

// The colour of unmarked text, equal to that of spades in both palettes.
QColor SuitColors::plain(Ground ground)
{
    return ground == Ground::Dark ? BLACK.dark : BLACK.light;
}

std::optional<SuitColors::Suit> SuitColors::suitOfSign(QChar sign)
{
    switch (sign.unicode()) {
    case 0x2660:
        return Suit::Spades;
    case 0x2663:
        return Suit::Clubs;
    case 0x2666:
        return Suit::Diamonds;
    case 0x2665:
        return Suit::Hearts;
    default:
        return std::nullopt;
    }
}

// The inverse of suitOfSign(); the two must name the same code points.
QChar SuitColors::sign(Suit suit)
{
    switch (suit) {
    case Suit::Clubs:
        return QChar(0x2663);
    case Suit::Diamonds:
        return QChar(0x2666);
    case Suit::Hearts:
        return QChar(0x2665);
    case Suit::Spades:
        break;
    }
    return QChar(0x2660);
}

// Finds the first card or bid to be coloured, as start and length; a length of 0 means nothing to
// mark. With Four, "x 10♥" gives start 2 and length 3.
std::pair<qsizetype, qsizetype> SuitColors::markedSpan(const QString &text, Palette palette)
{
    if (!Util::isValid(text))
        return {0, 0};
    // Two colours need only the red pattern, since black suits look like plain text. Four colours
    // must also find clubs, so any suit is matched.
    const QRegularExpressionMatch m = (palette == Palette::Two ? Util::RED : CARD).match(text);
    if (!m.hasMatch())
        return {0, 0};
    // The suit sign is the last character of a match. Spades keep the plain colour even with four
    // colours, so they get no mark.
    if (palette == Palette::Four && suitOfSign(text.at(m.capturedEnd() - 1)) == Suit::Spades)
        return {0, 0};
    return {m.capturedStart(), m.capturedLength()};
}

// Builds on markedSpan(), so the colour belongs to the same stretch of text. If its last character
// is no suit sign, the colour falls back to that of spades.
std::optional<QColor> SuitColors::markOf(const QString &text, Palette palette, Ground ground)
{
    const auto [start, length] = markedSpan(text, palette);
    if (length == 0)
        return std::nullopt;
    const std::optional<Suit> suit = suitOfSign(text.at(start + length - 1));
    return color(suit.value_or(Suit::Spades), palette, ground);
}

// Takes no palette: diamonds stay red and clubs black here even when the text uses four colours.
QString SuitColors::artInk(Suit suit)
{
    return suit == Suit::Hearts || suit == Suit::Diamonds ? QStringLiteral("#D01010")
                                                          : QStringLiteral("#111111");
}

} // namespace tarvola::app
