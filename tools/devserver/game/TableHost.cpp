// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TableHost.h"

#include "Connection.h"
#include "Players.h"
#include "protocol/ChatText.h"

#include <algorithm>

namespace tarvola::devserver {

using engine::Choice;
using engine::DecisionKind;

namespace {

// Runs one table of three seats: it takes players' events, lets bots play, paces the game with a
// timer and sends each viewer his own picture of the table. The rules live in the engine table; a
// move from a player, a bot or an expired clock goes through apply(), which then calls schedule()
// to arm the next pause and broadcast() to send the result. Chat and notices queue up until the
// next broadcast. A seat whose connection drops stays reserved as dark while the game lasts, and a
// bot takes it over when the game ends.
std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t a, std::uint64_t b)
{
    std::uint64_t x = seed ^ (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

TableHost::TableHost(QString id, Players &players, Options options, QObject *parent)
    : QObject(parent), _id(std::move(id)), _players(players), _options(std::move(options))
{
    // One single-shot timer serves the trick pause, the hand pause, the move clock and the bots'
    // thinking time, so only one of them can be pending; schedule() picks which.
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &TableHost::handleTimer);
}

TableHost::~TableHost()
{
    // Bots are borrowed from the shared players, so those still seated go back. Human seats hold a
    // player's own id and must not be returned as bots.
    for (const Seat &seat : _seats) {
        if (!seat.human && !seat.id.isEmpty())
            _players.returnBot(seat.id);
    }
}

QStringList TableHost::playerIds() const
{
    QStringList ids;
    for (const Seat &seat : _seats) {
        if (!seat.id.isEmpty())
            ids << seat.id;
    }
    return ids;
}

bool TableHost::hasHumans() const
{
    return std::any_of(_seats.begin(), _seats.end(), [](const Seat &s) { return s.human; });
}

bool TableHost::hasConnectedHumans() const
{
    return std::any_of(_seats.begin(), _seats.end(),
                       [](const Seat &s) { return s.human && s.connection; });
}

int TableHost::seatOf(const Connection *connection) const
{
    for (int s = 0; s < 3; ++s) {
        // The null test matters: dark seats and bots have no connection, so a null argument would
        // otherwise match the first of them.
        if (connection && _seats[std::size_t(s)].connection == connection)
            return s;
    }
    return -1;
}

bool TableHost::isWatching(const Connection *connection) const
{
    return std::any_of(_watchers.begin(), _watchers.end(),
                       [connection](const QPointer<Connection> &w) { return w == connection; });
}

bool TableHost::hasDarkSeat(const QString &playerId) const
{
    // The same condition that reconnect() looks for, so a true answer means that player can have
    // his seat back.
    return std::any_of(_seats.begin(), _seats.end(),
                       [&](const Seat &s) { return s.human && s.dark && s.id == playerId; });
}

void TableHost::addBots(int count)
{
    // Fills empty seats in order and stops quietly when none is left, so fewer than count bots may
    // be added.
    for (Seat &seat : _seats) {
        if (count <= 0)
            break;
        if (seat.id.isEmpty()) {
            seat.id = _players.takeBot();
            --count;
        }
    }
}

bool TableHost::seatPlayer(Connection *connection)
{
    // A player joins only between games, and his arrival starts one at once: he takes the first
    // empty seat, bots fill the rest. False leaves the table unchanged.
    if (running())
        return false;
    auto free =
        std::find_if(_seats.begin(), _seats.end(), [](const Seat &s) { return s.id.isEmpty(); });
    if (free == _seats.end())
        return false;
    free->id = connection->playerId();
    free->human = true;
    free->connection = connection;
    for (Seat &seat : _seats) {
        if (seat.id.isEmpty())
            seat.id = _players.takeBot();
    }
    Q_EMIT listingChanged(this);
    // Only queued here, because no message goes out before a table exists; the broadcast at the
    // end of startGame() delivers it.
    say(QStringLiteral("%1 садится за стол").arg(_players.name(free->id)));
    startGame();
    return true;
}

void TableHost::watch(Connection *connection)
{
    // A repeated request adds no second entry, which would send every message twice, but the
    // current state is sent again.
    if (!isWatching(connection))
        _watchers << connection;
    sendState(connection);
}

// Matches by player id, since the new connection is a different object from the lost one. The game
// went on meanwhile, so the broadcast gives him the present state and shows the others that the
// seat is no longer dark.
bool TableHost::reconnect(Connection *connection)
{
    for (Seat &seat : _seats) {
        if (seat.human && seat.dark && seat.id == connection->playerId()) {
            seat.connection = connection;
            seat.dark = false;
            say(QStringLiteral("%1 вернулся за стол").arg(_players.name(seat.id)));
            broadcast();
            return true;
        }
    }
    return false;
}

void TableHost::leave(Connection *connection)
{
    _watchers.removeAll(QPointer<Connection>(connection));
    const int s = seatOf(connection);
    if (s < 0)
        return;
    // The name is read before the seat is overwritten; afterwards the same index names the bot.
    const QString name = _players.name(_seats[std::size_t(s)].id);
    replaceBySeatBot(s);
    say(QStringLiteral("%1 выходит, за него играет %2")
            .arg(name, _players.name(_seats[std::size_t(s)].id)));
    // Only the seat's own move changes hands; another player's time keeps running.
    if (_table && (_table->current().seat == s || _table->gameOver()))
        schedule();
    broadcast();
}

void TableHost::disconnect(Connection *connection)
{
    _watchers.removeAll(QPointer<Connection>(connection));
    // Connections that were destroyed without a farewell leave null pointers among the watchers;
    // they are swept out here.
    _watchers.removeAll(QPointer<Connection>());
    const int s = seatOf(connection);
    if (s < 0)
        return;
    Seat &seat = _seats[std::size_t(s)];
    // Only the connection goes. The id and the human mark stay, and they are what reconnect()
    // needs to find the seat.
    seat.connection = nullptr;
    seat.dark = true;
    say(QStringLiteral("%1 потерял связь").arg(_players.name(seat.id)));
    // The move's time keeps running; when it is over a bot moves for the seat. After the game
    // nobody waits for him.
    if (_table && _table->gameOver()) {
        replaceBySeatBot(s);
        schedule();
    }
    broadcast();
}

void TableHost::replaceBySeatBot(int s)
{
    Seat &seat = _seats[std::size_t(s)];
    // Resetting the whole seat also drops the connection, the dark mark and any wish for another
    // game. The seat's playing engine in _bots is kept, so the new bot goes on with the state that
    // seat already had.
    seat = Seat{};
    seat.id = _players.takeBot();
    Q_EMIT listingChanged(this);
}

void TableHost::chat(Connection *connection, const QString &message)
{
    if (message.trimmed().isEmpty() || !protocol::ChatText::fits(message))
        return;
    ChatLine line;
    line.text = message;
    line.type = QStringLiteral("chat");
    line.seat = seatOf(connection);
    line.id = connection->playerId();
    line.name = _players.name(line.id);
    // The text goes out as typed, untrimmed; trimming only serves the test for blank lines. A
    // watcher's line has seat -1.
    _pendingChat << line;
    broadcast();
}

void TableHost::action(Connection *connection, const QString &event,
                       const std::optional<QString> &arg)
{
    const int s = seatOf(connection);
    if (s < 0 || !_table)
        return;
    Seat &seat = _seats[std::size_t(s)];
    const engine::Decision &d = _table->current();
    if (event == QLatin1String("ONEMORE")) {
        // A second click is ignored, so a seat counts once.
        if (d.kind != DecisionKind::GameOver || seat.wantsMore)
            return;
        seat.wantsMore = true;
        // Bots and seats without a connection cannot hold up the next game. With two connected
        // players and a bot, the first ONEMORE only shows his agreement and the second starts the
        // game.
        const bool all = std::all_of(_seats.begin(), _seats.end(), [](const Seat &x) {
            return !x.human || !x.connection || x.wantsMore;
        });
        if (all)
            startGame();
        else
            broadcast();
        return;
    }
    if (event == QLatin1String("TAKEBACK")) {
        if (mayTakeBack(s))
            takeBack(s);
        else
            sendState(connection);
        return;
    }
    std::optional<Choice> choice;
    // Moves sent out of turn or while a finished trick is still shown leave the choice empty, and
    // the sender just gets the state again.
    if (!_showingTrick && d.seat == s) {
        // Misere has an event of its own and carries no argument, so it is tested before the
        // general case, which needs one.
        if (event == QLatin1String("MISERE") && d.kind == DecisionKind::Bid) {
            if (d.allows(Choice::call(engine::Contract::misere())))
                choice = Choice::call(engine::Contract::misere());
        } else if (event == TableMessage::eventName(d.kind) && arg) {
            // The client's text is looked up among the choices now open, so an unknown or illegal
            // one yields nothing.
            choice = d.find(arg->toStdString());
        }
    }
    // The table before a player's card is kept while that card's trick is open; set before the
    // move, so that the message the move sends offers to take it back.
    std::optional<Undo> previous;
    const bool keep = choice && _options.takeBack && d.kind == DecisionKind::Play;
    // The copy holds the bots as well as the table, so that taking back also undoes what they did
    // since. The older copy is set aside because a refused move must not cost the player the
    // chance to take back his previous card.
    if (keep)
        previous = std::exchange(_undo, Undo{s, *_table, _bots});
    // A refused move changes nothing; the player gets the table as it stands again.
    if (!choice || !apply(s, *choice)) {
        if (keep)
            _undo = std::move(previous);
        sendState(connection);
    }
}

bool TableHost::mayTakeBackAfter(const Undo &undo) const
{
    // Open means: no trick ended since the card, so the card still lies in the current trick.
    return _table && !_showingTrick && _table->tricksDone() == undo.table.tricksDone() &&
           _table->handNumber() == undo.table.handNumber() &&
           _table->trick().cardOf(undo.seat).isValid();
}

bool TableHost::mayTakeBack(int viewer) const
{
    return _options.takeBack && viewer >= 0 && _undo && _undo->seat == viewer &&
           mayTakeBackAfter(*_undo);
}

void TableHost::takeBack(int seat)
{
    // Moved out before the reset, because the copy lives inside the optional that is being
    // emptied. With _undo empty the same card cannot be taken back twice.
    Undo undo = std::move(*_undo);
    _undo.reset();
    _table = std::move(undo.table);
    _bots = undo.bots;
    _showingTrick = false;
    say(QStringLiteral("%1 берёт ход назад").arg(_players.name(_seats[std::size_t(seat)].id)));
    // The turn is the player's again, with a full new move time; bot cards laid after his are gone
    // with the old table.
    schedule();
    broadcast();
}

void TableHost::startGame()
{
    ++_gamesHere;
    // The game count goes into the seed, so successive games at one table get different deals, and
    // the table's id separates tables that share the lobby's seed.
    const std::uint64_t seed = mixSeed(_options.seed, qHash(_id), std::uint64_t(_gamesHere));
    // The last argument is a seat from 0 to 2 derived from the seed: a seed of 10 gives 1.
    _table.emplace(seed, _options.rules, int(seed % 3));
    _undo.reset();
    // Every seat gets a bot engine, human ones too, because botMove() plays for a player whose
    // time has run out. The seat number in the mix gives each its own random sequence.
    for (int s = 0; s < 3; ++s)
        _bots[std::size_t(s)] = engine::Bot(mixSeed(seed, 7, std::uint64_t(s)));
    for (Seat &seat : _seats)
        seat.wantsMore = false;
    _showingTrick = false;
    _gameNumber = _options.nextGameNumber ? _options.nextGameNumber() : _gamesHere;
    say(QStringLiteral("Партия №%1").arg(_gameNumber));
    schedule();
    broadcast();
}

QList<QPointer<Connection>> TableHost::takeWatchers()
{
    // Swapping leaves this table without watchers, so they get nothing more from it unless they
    // are added again.
    QList<QPointer<Connection>> out;
    std::swap(out, _watchers);
    return out;
}

// The single way for a choice to reach the engine. False means it was refused, and then nothing
// was said, scheduled or sent; on success the caller need not send anything.
bool TableHost::apply(int seat, Choice choice)
{
    // Taken before the move, since afterwards the table already stands at the next decision. The
    // counts show by comparison whether the move ended a trick or a hand.
    const DecisionKind kind = _table->current().kind;
    const int tricksBefore = _table->tricksDone();
    const std::size_t recordsBefore = _table->records().size();
    const engine::Result result = _table->apply(seat, choice);
    if (!result)
        return false;

    // Calls and answers are spoken at the table; a discard stays secret.
    ChatLine line;
    line.seat = seat;
    line.id = _seats[std::size_t(seat)].id;
    line.name = _players.name(line.id);
    line.text = text(choice.text());
    switch (kind) {
    case DecisionKind::Bid:
    case DecisionKind::Declare:
    case DecisionKind::Whist:
    case DecisionKind::Mode:
        line.type = QStringLiteral("bid");
        _pendingChat << line;
        break;
    case DecisionKind::Play:
        line.type = QStringLiteral("card");
        _pendingChat << line;
        break;
    default:
        break;
    }

    if (_table->tricksDone() > tricksBefore)
        _showingTrick = true;
    // Comes before schedule() and broadcast(): it may put bots in dark seats and queue the hand's
    // summary, and both must be in place when the next pause is chosen and the messages go out.
    if (_table->records().size() > recordsBefore)
        handOver(_table->records().back());
    schedule();
    broadcast();
    return true;
}

void TableHost::handOver(const engine::HandRecord &record)
{
    // Ids, names and avatars are copied now, because settleGame() below may give a seat to a bot,
    // while the finished hand belongs to those who played it.
    DealArchive::Seats seats;
    for (int s = 0; s < 3; ++s) {
        const auto i = std::size_t(s);
        seats.ids[i] = _seats[i].id;
        seats.names[i] = _players.name(_seats[i].id);
        seats.avatars[i] = _players.avatar(_seats[i].id);
        _players.addMoney(_seats[i].id, record.money[i]);
    }
    const auto name = [&](int s) { return seats.names[std::size_t(s)]; };
    QString summary;
    switch (record.kind) {
    case engine::HandKind::AllPass:
        summary = QStringLiteral("Распасы: %1 %2, %3 %4, %5 %6")
                      .arg(name(0))
                      .arg(record.tricks[0])
                      .arg(name(1))
                      .arg(record.tricks[1])
                      .arg(name(2))
                      .arg(record.tricks[2]);
        break;
    case engine::HandKind::Misere:
    case engine::HandKind::Contract: {
        const int d = record.declarer;
        const QString contract = record.contract ? text(record.contract->text()) : QString();
        summary = record.played ? QStringLiteral("%1: %2, взяток %3")
                                      .arg(name(d), contract)
                                      .arg(record.tricks[std::size_t(d)])
                                : QStringLiteral("%1: %2 без игры").arg(name(d), contract);
        break;
    }
    case engine::HandKind::None:
        break;
    }
    if (!summary.isEmpty())
        say(summary);
    Q_EMIT handFinished(this, record, seats);
    if (_table->gameOver())
        settleGame();
}

void TableHost::settleGame()
{
    const auto money = _table->money();
    // On equal sums the first seat wins, as max_element returns the first maximum. With sums of
    // -10, 40 and -30 the medal goes to seat 1; with no sum above zero there is none.
    const auto best = std::max_element(money.begin(), money.end());
    if (*best > 0)
        _players.addMedal(_seats[std::size_t(best - money.begin())].id);
    QStringList parts;
    for (int s = 0; s < 3; ++s)
        parts << QStringLiteral("%1 %2")
                     .arg(_players.name(_seats[std::size_t(s)].id))
                     .arg(money[std::size_t(s)]);
    say(QStringLiteral("Партия окончена: ") + parts.join(QStringLiteral(", ")));
    // Nobody waits for a player who is gone: bots take the dark seats.
    for (int s = 0; s < 3; ++s) {
        // Done after the medal and the result line, so a player who lost his connection still gets
        // both under his own name.
        if (_seats[std::size_t(s)].human && !_seats[std::size_t(s)].connection)
            replaceBySeatBot(s);
    }
}

void TableHost::botMove()
{
    const engine::Decision &d = _table->current();
    const int s = d.seat;
    if (s < 0)
        return;
    // The engine hands over only the view of this seat, and the bot chooses from that and the open
    // decision.
    const Choice choice = _bots[std::size_t(s)].choose(_table->view(s), d);
    if (!apply(s, choice)) {
        // A bot always picks a legal choice; should it not, the first one keeps the game going.
        apply(s, d.choices.front());
    }
}

void TableHost::handleTimer()
{
    if (!_table)
        return;
    // Checked before the decision kind: a move that ends a trick may also end the hand or the
    // game, and the cards should be seen first. The second schedule() then arms the pause or move
    // that was waiting.
    if (_showingTrick) {
        _showingTrick = false;
        schedule();
        broadcast();
        return;
    }
    switch (_table->current().kind) {
    case DecisionKind::HandOver:
        _table->nextHand();
        schedule();
        broadcast();
        return;
    case DecisionKind::GameOver:
        // Reached only when no human was connected as the pause was armed, since schedule() sets
        // no timer otherwise.
        Q_EMIT gameFinished(this);
        return;
    default: {
        const int s = _table->current().seat;
        if (s >= 0 && _seats[std::size_t(s)].human)
            say(QStringLiteral("%1: время хода вышло, ходит бот")
                    .arg(_players.name(_seats[std::size_t(s)].id)));
        // Serves both cases: a bot whose thinking time is over and a player whose clock has run
        // out.
        botMove();
        return;
    }
    }
}

// Chooses the one next thing to wait for from the present state. Every call starts that wait
// afresh, so calling it without a change of turn would give the player on move his full time
// again.
void TableHost::schedule()
{
    _timer.stop();
    if (!_table)
        return;
    if (_showingTrick) {
        _timer.start(trickPauseMs());
        return;
    }
    const engine::Decision &d = _table->current();
    switch (d.kind) {
    case DecisionKind::HandOver:
        _timer.start(handPauseMs());
        return;
    case DecisionKind::GameOver:
        // Connected players may take as long as they like over ONEMORE. Once the last of them is
        // gone, leave() or disconnect() calls here again and the table winds up.
        if (!hasConnectedHumans())
            _timer.start(handPauseMs());
        return;
    default:
        break;
    }
    if (d.seat < 0)
        return;
    if (_seats[std::size_t(d.seat)].human) {
        // The deadline runs beside the timer so that actSeconds() can tell how much time is left
        // when the state is sent in the middle of a move.
        _moveDeadline.setRemainingTime(qint64(_options.moveSeconds) * 1000);
        _timer.start(_options.moveSeconds * 1000);
    } else {
        int delay = botDelayMs();
        // While a card can still be taken back, the bot waits at least the grace time: a delay of
        // 700 with a grace of 2500 gives 2500. A delay of 0 is left alone, so bots set to move at
        // once still do.
        if (delay > 0 && _undo && mayTakeBack(_undo->seat))
            delay = std::max(delay, _options.takeBackGraceMs);
        _timer.start(delay);
    }
}

int TableHost::botDelayMs() const
{
    const bool seen = hasConnectedHumans() ||
                      std::any_of(_watchers.begin(), _watchers.end(),
                                  [](const QPointer<Connection> &w) { return !w.isNull(); });
    // Nobody would see a game of bots race through its hands; it would only burn the processor.
    return seen ? _options.botDelayMs : std::max(_options.botDelayMs, UNSEEN_BOT_DELAY_MS);
}

int TableHost::actSeconds(int seat) const
{
    if (!_table || _showingTrick)
        return 0;
    const engine::Decision &d = _table->current();
    if (d.seat != seat || d.kind == DecisionKind::HandOver || d.kind == DecisionKind::GameOver)
        return 0;
    if (!_seats[std::size_t(seat)].human)
        return botDelayMs() > 0 ? 1 : 0;
    const qint64 ms = _moveDeadline.remainingTime();
    // Rounded up, so the clock does not show less than is left: 29001 ms gives 30. The lower bound
    // keeps a seat on move at 1 even when the time has just run out, as 0 means not on move.
    return int(std::clamp<qint64>((ms + 999) / 1000, 1, 120));
}

QJsonObject TableHost::messageFor(int viewer) const
{
    TableMessage::Input input;
    // Needs a table; broadcast() and sendState() both return early without one.
    input.table = &*_table;
    input.gameNumber = QString::number(_gameNumber);
    input.showLastTrick = _showingTrick;
    for (int s = 0; s < 3; ++s) {
        const Seat &seat = _seats[std::size_t(s)];
        SeatState &out = input.seats[std::size_t(s)];
        out.id = seat.id;
        out.dark = seat.human && seat.dark;
        out.act = actSeconds(s);
        if (seat.wantsMore)
            out.agree = QStringLiteral("Ещё");
    }
    // A watcher comes with viewer -1 and gets the table without a seat of his own and without
    // buttons for another game.
    const bool seated = viewer >= 0 && _seats[std::size_t(viewer)].human;
    const bool oneMore = seated && !_seats[std::size_t(viewer)].wantsMore;
    QJsonObject message = TableMessage::build(input, seated ? viewer : -1, seated, oneMore);
    if (!seated || (_options.oneMoreLabel.isEmpty() && !mayTakeBack(viewer)))
        return message;
    QJsonArray aux = message.value(QStringLiteral("aux")).toArray();
    for (qsizetype i = 0; i < aux.size(); ++i) {
        QJsonObject entry = aux.at(i).toObject();
        if (entry.value(QStringLiteral("event")).toString() == QLatin1String("ONEMORE") &&
            !_options.oneMoreLabel.isEmpty()) {
            // Qt's JSON values are copies, so the changed entry has to be put back into the array,
            // and the array into the message below.
            entry.insert(QStringLiteral("label"), _options.oneMoreLabel);
            aux.replace(i, entry);
        }
    }
    if (mayTakeBack(viewer))
        aux.append(QJsonObject{{QStringLiteral("event"), QStringLiteral("TAKEBACK")},
                               {QStringLiteral("label"), _options.takeBackLabel}});
    message.insert(QStringLiteral("aux"), aux);
    return message;
}

QJsonObject TableHost::chatRecord(const ChatLine &line, int viewer) const
{
    // Lines without a seat (notices, watchers' words) get a position that shows no bubble.
    const int pos = line.seat >= 0 ? TableMessage::positionOf(line.seat, viewer) : -1;
    QJsonObject r{{QStringLiteral("str"), line.text},
                  {QStringLiteral("type"), line.type},
                  {QStringLiteral("pos"), pos}};
    if (!line.name.isEmpty())
        r.insert(QStringLiteral("name"), line.name);
    if (!line.id.isEmpty())
        r.insert(QStringLiteral("id"), line.id);
    return r;
}

void TableHost::say(const QString &message)
{
    ChatLine line;
    line.text = message;
    line.type = QStringLiteral("server");
    _pendingChat << line;
}

void TableHost::broadcast()
{
    // The queue is emptied even when there is no table yet, so lines said before the first game
    // are lost if something broadcasts then.
    const QList<ChatLine> lines = std::exchange(_pendingChat, {});
    if (!_table)
        return;
    QList<QPair<Connection *, int>> viewers;
    for (int s = 0; s < 3; ++s) {
        // Players are listed with their seat and watchers with -1, because messageFor() builds a
        // separate picture for each seat.
        if (_seats[std::size_t(s)].connection)
            viewers << qMakePair(_seats[std::size_t(s)].connection.data(), s);
    }
    for (const QPointer<Connection> &w : _watchers) {
        if (w)
            viewers << qMakePair(w.data(), -1);
    }
    for (const auto &[connection, viewer] : viewers) {
        QJsonObject message = messageFor(viewer);
        // The first line travels inside the table message and each further one in a message of its
        // own: three queued lines make three messages, of which only the first carries the table.
        if (!lines.isEmpty())
            message.insert(QStringLiteral("chat"), chatRecord(lines.first(), viewer));
        connection->send(message);
        for (qsizetype i = 1; i < lines.size(); ++i)
            connection->send(QJsonObject{{QStringLiteral("chat"), chatRecord(lines[i], viewer)}});
    }
}

// Answers one connection without touching the chat queue; lines still waiting there go out with
// the next broadcast.
void TableHost::sendState(Connection *connection)
{
    if (!_table || !connection)
        return;
    const int s = seatOf(connection);
    connection->send(messageFor(s));
}

} // namespace tarvola::devserver
