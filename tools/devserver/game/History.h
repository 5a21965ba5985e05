// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "HandRecord.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace tarvola::devserver {

class Players;

/**
 * What the site's statistics pages count, per player: the hands and games played on this
 * server, week by week, and what the bots at the table said about each player when a game was
 * over. The lobby files every finished hand; at start a year of short games among the demo
 * accounts and the bots is played with the engine, so that the charts have something to show
 * on a fresh server. Counts only, except the newest comments; nothing is stored on disk.
 * Owned by the DevServer.
 */
class History
{
public:
    /** The newest comments kept per player. */
    static constexpr int MAX_COMMENTS = 600;
    /** Weeks of games played at start. */
    static constexpr int SEED_WEEKS = 52;

    /** How a game ended for one of its players. */
    enum class Outcome { Completed, Interrupted, Quit };

    /** The games of one player in one week. */
    struct Week
    {
        int completed = 0;
        int interrupted = 0;
        int quit = 0;
        int win = 0;
        /** Money won in the week's games that the player ended with a gain. */
        qint64 won = 0;
        /** Money lost in the others, as a positive amount. */
        qint64 lost = 0;
    };

    struct Comment
    {
        QDate day;
        /** As the author wrote it, without any entities. */
        QString about;
        /** true positive, false negative, nothing neutral. */
        std::optional<bool> nice;
        QString author;
        bool female = false;
    };

    /** The counts of one player; the category maps go from the site's slice name to a count. */
    struct Record
    {
        QMap<QString, int> game;
        QMap<QString, int> pass;
        QMap<QString, int> misere;
        QMap<QString, int> caught;
        /** By "year-week" of the ISO week, which sorts by time. */
        QMap<QString, Week> weeks;
        /** Newest first. */
        QList<Comment> comments;
    };

    explicit History(const Players &players) : _players(players) {}

    /**
     * Files a finished hand of a table with the players of its seats. A hand numbered 1 starts
     * a new game (a game of the table that had not ended is counted as interrupted); a player
     * whose seat someone else took since the table's last hand quit that game; a hand after
     * which the game is over completes it for the three seats, and the bots write their
     * comments.
     */
    void addHand(const QString &tableId, const engine::HandRecord &record,
                 const std::array<QString, 3> &ids, bool gameOver, const QDate &day);

    /** Plays SEED_WEEKS weeks of short games before today; the same seed plays the same games. */
    void seed(std::uint64_t seed, const QStringList &humans, const QDate &today);

    const Record *find(const QString &id) const;
    /** The best week's winnings of any player: the week's leader. */
    qint64 leaderWon(const QString &week) const;

    /** "2026-07": the year and the ISO week of a day. */
    static QString weekOf(const QDate &day);

private:
    struct Running
    {
        std::array<QString, 3> ids;
        std::array<qint64, 3> money{};
        QDate started;
    };

    void countHand(const engine::HandRecord &record, const std::array<QString, 3> &ids);
    void endGame(const Running &game, int seat, Outcome outcome, const QDate &day);
    void writeComments(const Running &game, const QDate &day);
    void closeTable(const QString &tableId, const QDate &day);
    void addComment(const QString &about, Comment comment);
    std::uint64_t nextRandom();

    const Players &_players;
    QHash<QString, Record> _records;
    QHash<QString, Running> _running;
    QHash<QString, qint64> _leaders;
    std::uint64_t _random = 0x9E3779B97F4A7C15ull;
};

} // namespace tarvola::devserver
