// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "History.h"

#include "Bot.h"
#include "Players.h"
#include "Table.h"

#include <algorithm>

namespace tarvola::devserver {

namespace {

// Keeps players' hand statistics, weekly results and comments, fed one hand at a time. addHand()
// collects money per table in _running; when a game completes, is cut short or loses a player,
// endGame() books that money into the week's totals in _records and raises _leaders, and bots may
// leave comments. seed() fills past weeks by letting bots play games through the same addHand(),
// so seeded and live games are counted alike. Hands of one table must arrive in order, since a
// first hand closes the game before it.
const char *const LEVEL_NAMES[] = {"Шестерная", "Семерная", "Восьмерная", "Девятерная",
                                   "Десятерная"};
const char *const MISERE_NAMES[] = {"Чистый", "Одна взятка", "Две взятки", "Три и больше"};

// What bots say after a game; some hold the characters the site writes as entities.
const char *const GOOD_WORDS[] = {
    "Спасибо за игру!", "Вистует \"по делу\", приятно сидеть рядом", "Мизер сыграл чисто <3",
    "Быстро & чётко",   "Хороший партнёр, без лишних слов",
};
const char *const BAD_WORDS[] = {
    "Долго думает над каждым ходом",
    "Вистует без карт >:(",
    "Ловит мизеры, а сам <не ловится>",
};
const char *const PLAIN_WORDS[] = {
    "Обычная партия",
    "Посмотрим в следующий раз",
};
const char *const QUIT_WORDS = "Ушёл посреди партии";

template <std::size_t N> QString pick(const char *const (&texts)[N], std::uint64_t r)
{
    return QString::fromUtf8(texts[r % N]);
}

} // namespace

QString History::weekOf(const QDate &day)
{
    int year = 0;
    // The ISO week can belong to another year than the date: 2024-12-30 gives "2025-01".
    const int week = day.weekNumber(&year);
    return QStringLiteral("%1-%2").arg(year).arg(week, 2, 10, QLatin1Char('0'));
}

const History::Record *History::find(const QString &id) const
{
    auto it = _records.constFind(id);
    return it == _records.constEnd() ? nullptr : &*it;
}

qint64 History::leaderWon(const QString &week) const
{
    return _leaders.value(week);
}

// The state moves on with each call, so the same starting state and call order give the same
// choices; an extra draw changes what follows.
std::uint64_t History::nextRandom()
{
    // SplitMix64: enough for the choice of words, and the same on every platform.
    std::uint64_t z = (_random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void History::addHand(const QString &tableId, const engine::HandRecord &record,
                      const std::array<QString, 3> &ids, bool gameOver, const QDate &day)
{
    // Hand 1 means a new game, so a game still open at this table is booked as interrupted first.
    if (record.number <= 1)
        closeTable(tableId, day);
    auto it = _running.find(tableId);
    if (it == _running.end())
        it = _running.insert(tableId, Running{ids, {}, day});
    Running &game = *it;
    for (std::size_t s = 0; s < 3; ++s) {
        if (game.ids[s] == ids[s])
            continue;
        // Someone else plays the seat now: its player left the game.
        if (!game.ids[s].isEmpty())
            endGame(game, int(s), Outcome::Quit, day);
        // The leaver's money was booked without this hand; the newcomer starts from 0.
        game.ids[s] = ids[s];
        game.money[s] = 0;
    }
    countHand(record, ids);
    for (std::size_t s = 0; s < 3; ++s)
        game.money[s] += record.money[s];
    if (!gameOver)
        return;
    // The money of all three seats must be complete here, because endGame() compares a seat with
    // the best one.
    for (int s = 0; s < 3; ++s)
        endGame(game, s, Outcome::Completed, day);
    writeComments(game, day);
    _running.erase(it);
}

void History::closeTable(const QString &tableId, const QDate &day)
{
    auto it = _running.find(tableId);
    if (it == _running.end())
        return;
    for (int s = 0; s < 3; ++s)
        endGame(*it, s, Outcome::Interrupted, day);
    _running.erase(it);
}

void History::countHand(const engine::HandRecord &record, const std::array<QString, 3> &ids)
{
    const int d = record.declarer;
    const int declarerTricks = d >= 0 && d < 3 ? record.tricks[std::size_t(d)] : 0;
    for (int s = 0; s < 3; ++s) {
        if (ids[std::size_t(s)].isEmpty())
            continue;
        Record &r = _records[ids[std::size_t(s)]];
        switch (record.kind) {
        case engine::HandKind::Contract: {
            if (s == d && record.contract) {
                const int level = record.contract->level();
                // A contract that was not played out counts as made. Played at level 7 with 6
                // tricks taken, it counts as "Недобор".
                const bool made = !record.played || declarerTricks >= level;
                const int i = std::clamp(level - engine::Contract::MIN_LEVEL, 0, 4);
                ++r.game[made ? QString::fromUtf8(LEVEL_NAMES[i]) : QStringLiteral("Недобор")];
            } else if (s != d) {
                const QString answer = QString::fromStdString(record.bids[std::size_t(s)]);
                if (!answer.isEmpty())
                    ++r.pass[answer];
            }
            break;
        }
        case engine::HandKind::AllPass:
            ++r.pass[QStringLiteral("Распасы")];
            break;
        case engine::HandKind::Misere:
            // With 0 tricks the declarer counts under "Чистый" and the others under "Не поймали";
            // with 5, under "Три и больше" and "Поймали".
            if (s == d)
                ++r.misere[QString::fromUtf8(MISERE_NAMES[std::min(declarerTricks, 3)])];
            else
                ++r.caught[declarerTricks > 0 ? QStringLiteral("Поймали")
                                              : QStringLiteral("Не поймали")];
            break;
        case engine::HandKind::None:
            break;
        }
    }
}

void History::endGame(const Running &game, int seat, Outcome outcome, const QDate &day)
{
    const QString &id = game.ids[std::size_t(seat)];
    if (id.isEmpty())
        return;
    const QString week = weekOf(day);
    Week &w = _records[id].weeks[week];
    const qint64 money = game.money[std::size_t(seat)];
    switch (outcome) {
    case Outcome::Completed: {
        ++w.completed;
        // A shared best counts as a win for both: 10, 10, -20 gives two wins, while 0, 0, 0 gives
        // none.
        const qint64 best = *std::max_element(game.money.begin(), game.money.end());
        if (money > 0 && money == best)
            ++w.win;
        break;
    }
    case Outcome::Interrupted:
        ++w.interrupted;
        break;
    case Outcome::Quit: {
        ++w.quit;
        // One of the bots who stayed says so.
        for (std::size_t s = 0; s < 3; ++s) {
            const Profile *author = _players.find(game.ids[s]);
            if (int(s) != seat && author && author->bot) {
                // The lookup for w already made this player's record, so addComment() adds no key
                // that could move w.
                addComment(id,
                           {day, QString::fromUtf8(QUIT_WORDS), false, author->id, author->female});
                break;
            }
        }
        break;
    }
    }
    if (money > 0)
        w.won += money;
    else
        w.lost -= money;
    qint64 &leader = _leaders[week];
    // This is the highest won of a single player in the week, not a sum: with 50 and 80 it is 80.
    leader = std::max(leader, w.won);
}

void History::writeComments(const Running &game, const QDate &day)
{
    for (std::size_t a = 0; a < 3; ++a) {
        const Profile *author = _players.find(game.ids[a]);
        if (!author || !author->bot)
            continue;
        for (std::size_t b = 0; b < 3; ++b) {
            const std::uint64_t r = nextRandom();
            // Remainders 0 and 1 of 5 stay silent, so about three in five pairs get a comment.
            if (a == b || game.ids[b].isEmpty() || r % 5 < 2)
                continue;
            Comment c{day, {}, {}, author->id, author->female};
            // Higher bits set the tone apart from the test above: 5 in 8 good, 1 plain, 2 bad.
            switch ((r >> 8) % 8) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                c.about = pick(GOOD_WORDS, r >> 16);
                c.nice = true;
                break;
            case 5:
                c.about = pick(PLAIN_WORDS, r >> 16);
                break;
            default:
                c.about = pick(BAD_WORDS, r >> 16);
                c.nice = false;
                break;
            }
            addComment(game.ids[b], std::move(c));
        }
    }
}

void History::addComment(const QString &about, Comment comment)
{
    QList<Comment> &list = _records[about].comments;
    // The order is that of the calls, not of the dates, so comments must be added in time order.
    list.prepend(std::move(comment));
    while (list.size() > MAX_COMMENTS)
        list.removeLast();
}

void History::seed(std::uint64_t seed, const QStringList &humans, const QDate &today)
{
    _random ^= seed;
    QStringList bots;
    for (const Profile *p : _players.ranked()) {
        if (p->bot)
            bots << p->id;
    }
    // A human's game needs two bots, the bots' own table three, and the search for a replacement
    // below needs a third bot to end.
    if (bots.size() < 3)
        return;
    engine::Settings settings;
    // Short games, so that a year of them costs little at start.
    settings.maxPool = 4;
    std::uint64_t game = 0;
    const auto play = [&](const QString &tableId, std::array<QString, 3> ids, const QDate &day) {
        const std::uint64_t r = nextRandom();
        engine::Table table(seed ^ (0xC0FFEEull + game++), settings, int(r % 3));
        std::array<engine::Bot, 3> players{engine::Bot(r), engine::Bot(r >> 1),
                                           engine::Bot(r >> 2)};
        // Now and then a player walks away or the game is stopped part way.
        const int stopAt = r % 13 == 0 ? 2 + int((r >> 8) % 4) : 0;
        // 0 means it does not happen; otherwise the seat changes after hand 2 to 5.
        const int quitAt = r % 11 == 0 ? 2 + int((r >> 12) % 4) : 0;
        std::size_t filed = 0;
        while (!table.gameOver()) {
            const engine::Decision &d = table.current();
            if (d.kind == engine::DecisionKind::HandOver) {
                table.nextHand();
                continue;
            }
            const engine::Choice choice =
                players[std::size_t(d.seat)].choose(table.view(d.seat), d);
            // A refused choice is replaced by the first one listed, so that the game can move on.
            if (!table.apply(d.seat, choice))
                table.apply(d.seat, d.choices.front());
            // No new record means the hand is still going. Just the last record is filed, so one
            // apply() must not add two.
            if (table.records().size() == filed)
                continue;
            filed = table.records().size();
            addHand(tableId, table.records().back(), ids, table.gameOver(), day);
            // An unfinished game stays in _running until hand 1 of the table's next game, or the
            // loop at the end of seed(), closes it as interrupted.
            if (stopAt && int(filed) == stopAt)
                break;
            // Changing ids is enough: addHand() sees the new id at the next hand and books the
            // quit.
            if (quitAt && int(filed) == quitAt) {
                // A bot who is not at the table takes the seat from the next hand.
                for (qsizetype k = qsizetype((r >> 20) % std::uint64_t(bots.size()));; ++k) {
                    const QString &bot = bots[k % bots.size()];
                    if (bot != ids[1] && bot != ids[2]) {
                        ids[0] = bot;
                        break;
                    }
                }
            }
        }
    };
    struct Job
    {
        QDate day;
        QString tableId;
        std::array<QString, 3> ids;
    };
    const auto n = std::uint64_t(bots.size());
    for (int week = SEED_WEEKS; week >= 1; --week) {
        // Monday is day 1. On a Wednesday (3), week 1 gives -7 - 3 + 1 = -9 days, last week's
        // Monday, so seeded games end before the current week.
        const QDate monday = today.addDays(-7 * week - today.dayOfWeek() + 1);
        QList<Job> jobs;
        for (const QString &human : humans) {
            const std::uint64_t r = nextRandom();
            const int games = r % 8 == 0 ? 0 : 2 + int((r >> 8) % 5); // a week off now and then
            for (int g = 0; g < games; ++g) {
                const std::uint64_t pick = nextRandom();
                const QString &a = bots[qsizetype(pick % n)];
                // The step from a is 1 to n - 1, so b is a different bot: with n = 5, index 3 and
                // step 4 give 7 % 5 = 2.
                const QString &b = bots[qsizetype((pick % n + 1 + (pick >> 16) % (n - 1)) % n)];
                jobs.append({monday.addDays(int((pick >> 32) % 7)),
                             QStringLiteral("seed-") + human,
                             {human, a, b}});
            }
        }
        const std::uint64_t pick = nextRandom();
        const auto first = qsizetype(pick % n);
        // Three neighbours in the list, wrapping round: with n = 5 and first = 4 the seats get
        // bots 4, 0 and 1.
        jobs.append(
            {monday.addDays(int((pick >> 32) % 7)),
             QStringLiteral("seed-bots"),
             {bots[first], bots[(first + 1) % qsizetype(n)], bots[(first + 2) % qsizetype(n)]}});
        // The days of a player's games and comments follow each other in time.
        std::stable_sort(jobs.begin(), jobs.end(),
                         [](const Job &x, const Job &y) { return x.day < y.day; });
        for (const Job &job : jobs)
            play(job.tableId, job.ids, job.day);
    }
    // The keys are copied because closeTable() erases from _running; tables without the seed
    // prefix stay open.
    const QList<QString> tables = _running.keys();
    for (const QString &tableId : tables) {
        if (tableId.startsWith(QLatin1String("seed-")))
            closeTable(tableId, today.addDays(-1));
    }
}

} // namespace tarvola::devserver
