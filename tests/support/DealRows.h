// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

// Deal rows as the site's daily games and card history send them, for the tests of the
// screens that list and replay them.

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace tarvola::testing {

inline const QStringList DEAL_IDS{QStringLiteral("DE1"), QStringLiteral("VK2"),
                                  QStringLiteral("MR3")};

/** Seat s's ten cards: one suit's eight and two of the next, all different across seats. */
inline QStringList dealtHand(int s)
{
    static const QStringList ranks{"7", "8", "9", "10", "В", "Д", "К", "Т"};
    static const QStringList suits{"♠", "♦", "♣", "♥"};
    QStringList hand;
    for (int i = 0; i < 10; ++i) {
        const int n = s * 10 + i;
        hand << ranks[n % 8] + suits[n / 8];
    }
    return hand;
}

/**
 * A deal of ten tricks: trick k holds each seat's k-th card, won by seat k % 3; the talon is the
 * two cards nobody holds. An all-pass deal's first two tricks also hold the talon card turned
 * up for them.
 */
inline QJsonObject dealRow(const QStringList &bids, int rid = 7)
{
    const QStringList talon{QStringLiteral("К♥"), QStringLiteral("Т♥")};
    const bool allPass = bids.count(QStringLiteral("Пас")) == 3;
    QJsonObject cards{{"TALON", QJsonArray::fromStringList(talon)},
                      {"DISCARD", QJsonArray{"7♠", "8♠"}}};
    QJsonArray trix, winner;
    for (int k = 0; k < 10; ++k) {
        QJsonArray trick;
        if (allPass && k < 2)
            trick.append(talon[k]);
        for (int s = 0; s < 3; ++s)
            trick.append(dealtHand(s)[k]);
        trix.append(trick);
        winner.append(DEAL_IDS[k % 3]);
    }
    cards.insert("TRIX", trix);
    cards.insert("WINNER", winner);
    for (int s = 0; s < 3; ++s)
        cards.insert(DEAL_IDS[s], QJsonArray::fromStringList(dealtHand(s)));
    return QJsonObject{
        {"rid", rid},
        {"day", "2026-12-23"},
        {"id", QJsonArray::fromStringList(DEAL_IDS)},
        {"name", QJsonArray{"Анна", "Борис", "Вера"}},
        {"bid", QJsonArray::fromStringList(bids)},
        {"trix", QJsonArray{4, 3, 3}},
        {"money", QJsonArray{12, -5, -7}},
        {"pos", QJsonArray{0, 1, 2}},
        {"avatar", QJsonArray{"", "photo_2.jpg", ""}},
        {"cards", cards},
    };
}

inline QJsonObject contractRow(int rid = 7)
{
    return dealRow({QStringLiteral("6♠"), QStringLiteral("Вист"), QStringLiteral("Пас")}, rid);
}

inline QJsonObject allPassRow(int rid = 8)
{
    return dealRow({QStringLiteral("Пас"), QStringLiteral("Пас"), QStringLiteral("Пас")}, rid);
}

inline QJsonObject misereRow(int rid = 9)
{
    return dealRow({QStringLiteral("Пас"), QStringLiteral("Мизер"), QStringLiteral("Пас")}, rid);
}

} // namespace tarvola::testing
