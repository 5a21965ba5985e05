// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "CardWords.h"

#include "Tarvola.h"

#include <QHash>

namespace tarvola::app {

namespace {

// Turns card codes, suit groups and bids into spoken phrases by mapping their signs and Russian
// words to text keys, which Tarvola::text resolves to the wording. The rank, suit and word lookups
// give an empty string on a miss, and the public methods test for that to fall back on the raw
// input. Cards and suit groups share the rank and suit lookups; bids use the suit lookup again for
// the trump.
const QHash<QString, QString> &rankKeys()
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("7"), QStringLiteral("a11y.rank.7")},
        {QStringLiteral("8"), QStringLiteral("a11y.rank.8")},
        {QStringLiteral("9"), QStringLiteral("a11y.rank.9")},
        {QStringLiteral("10"), QStringLiteral("a11y.rank.10")},
        {QStringLiteral("В"), QStringLiteral("a11y.rank.J")},
        {QStringLiteral("Д"), QStringLiteral("a11y.rank.Q")},
        {QStringLiteral("К"), QStringLiteral("a11y.rank.K")},
        {QStringLiteral("Т"), QStringLiteral("a11y.rank.A")},
    };
    return keys;
}

QString suitKey(QChar sign)
{
    switch (sign.unicode()) {
    case 0x2660:
        return QStringLiteral("a11y.suit.spades");
    case 0x2663:
        return QStringLiteral("a11y.suit.clubs");
    case 0x2666:
        return QStringLiteral("a11y.suit.diamonds");
    case 0x2665:
        return QStringLiteral("a11y.suit.hearts");
    default:
        return QString();
    }
}

const QHash<QString, QString> &wordKeys()
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("Пас"), QStringLiteral("a11y.bid.pass")},
        {QStringLiteral("Мизер"), QStringLiteral("a11y.bid.misere")},
        {QStringLiteral("Вист"), QStringLiteral("a11y.bid.whist")},
        {QStringLiteral("Полвиста"), QStringLiteral("a11y.bid.half")},
    };
    return keys;
}

} // namespace

QString CardWords::card(const QString &code)
{
    if (code.size() < 2)
        return code;
    // The suit is the last character and the rank all that precedes it, so "10♠" splits into "10"
    // and "♠". The size check above ensures that both parts exist.
    const QString rank = rankKeys().value(code.left(code.size() - 1));
    const QString suit = suitKey(code.back());
    if (rank.isEmpty() || suit.isEmpty())
        return code;
    return Tarvola::text(QStringLiteral("a11y.card")).arg(Tarvola::text(rank), Tarvola::text(suit));
}

QString CardWords::suitCards(QChar sign, const QStringList &ranks)
{
    const QString suit = suitKey(sign);
    // An unknown sign is kept as the name, so the phrase is still built.
    const QString name = suit.isEmpty() ? QString(sign) : Tarvola::text(suit);
    if (ranks.isEmpty())
        return Tarvola::text(QStringLiteral("a11y.suit_none")).arg(name);
    QStringList words;
    for (const QString &r : ranks) {
        const QString key = rankKeys().value(r);
        // An unknown rank stays in the list as it came, so no card drops out of the phrase.
        words << (key.isEmpty() ? r : Tarvola::text(key));
    }
    return Tarvola::text(QStringLiteral("a11y.suit_cards"))
        .arg(name, words.join(QStringLiteral(", ")));
}

QString CardWords::bid(const QString &text)
{
    const QString t = text.trimmed();
    // Only the lookup uses the trimmed text; when nothing matches, the caller gets its original
    // text back, spaces included.
    const QString word = wordKeys().value(t);
    if (!word.isEmpty())
        return Tarvola::text(word);
    // A contract: a level of tricks and a trump, a suit sign or "БК" for none.
    qsizetype digits = 0;
    while (digits < t.size() && t.at(digits).isDigit())
        ++digits;
    // A contract needs digits with something after them: "abc" stops with digits at 0, and "10"
    // with digits equal to the size.
    if (digits == 0 || digits == t.size())
        return text;
    const QString level = t.left(digits);
    const QString trump = t.mid(digits).trimmed();
    QString key;
    // "7 БК" gives level "7" and trump "БК" once the space is trimmed; "6♠" goes through the
    // one-character branch to the spades key.
    if (trump == QStringLiteral("БК"))
        key = QStringLiteral("a11y.no_trump");
    else if (trump.size() == 1)
        key = suitKey(trump.front());
    if (key.isEmpty())
        return text;
    return Tarvola::text(QStringLiteral("a11y.contract")).arg(level, Tarvola::text(key));
}

} // namespace tarvola::app
