// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tarvola::views {

/**
 * One finished deal as the replay viewer steps through it: read once from a deal row of the
 * site's lists, then asked for the table of any step. A step is computed from the row alone
 * (the hands as dealt, less the cards of the tricks played so far); nothing is carried from
 * one step to the next but whether the step went forward. Owned by the Replay screen.
 */
class ReplayDeal
{
public:
    /** What one seat shows at a step. */
    struct Seat
    {
        QString id;
        QString bid;
        QString avatar;
        QStringList hand;
        /** The seat's card in the middle; only on forward steps. */
        std::optional<QString> card;
        /** "(1)" at step 0, else the tricks taken so far, "[3]". */
        QString trix;
        /** The cards of the step's trick when this seat took it; else empty. */
        QStringList prev;
    };

    struct Step
    {
        /** By seat number (0 the bottom seat, 1 left, 2 right); empty seats have none. */
        std::array<std::optional<Seat>, 3> seats;
        /** The open card in the middle: an all-pass deal's talon card of tricks 1 and 2. */
        QStringList table;
        int number = 0;
    };

    ReplayDeal() = default;
    explicit ReplayDeal(const QJsonObject &row);

    /** Whether the row has its cards and its four lists of three entries. */
    bool isValid() const { return _valid; }
    QString rid() const { return _rid; }
    QString day() const { return _day; }
    /** All three bids are exactly "Пас". */
    bool allPassed() const { return _allPassed; }
    /** The two talon or discard codes, when the row gives exactly two. */
    std::optional<QStringList> talon() const { return _talon; }
    std::optional<QStringList> discard() const { return _discard; }
    /** The number of tricks the slider runs over; 0 when the tricks cannot be stepped. */
    int tricks() const { return _steps; }

    /** The seats set up from the row: what each shows before any step. */
    std::array<std::optional<Seat>, 3> seats() const;
    /** The table at step s (0 to tricks()); forward when s is past the step shown before. */
    Step step(int s, bool forward) const;

    /** A talon label: the code with its suit sign spelled as a word, then a space. */
    static QString cardLabel(const QString &code);

private:
    bool _valid = false;
    bool _allPassed = false;
    QString _rid;
    QString _day;
    QJsonArray _bid, _pos, _id, _avatar;
    QJsonObject _cards;
    QList<QStringList> _trix;
    QStringList _winner;
    std::optional<QStringList> _talon, _discard;
    int _steps = 0;
};

} // namespace tarvola::views
