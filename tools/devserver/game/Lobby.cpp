// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Lobby.h"

#include "Bot.h"
#include "Connection.h"
#include "History.h"
#include "Players.h"
#include "TableHost.h"
#include "protocol/ChatText.h"

#include <QDate>
#include <QJsonDocument>

namespace tarvola::devserver {

namespace {

// Uncompressed text per lobby message; compressed it stays far below a frame's 32,767 bytes.
constexpr qsizetype MAX_LIST_TEXT = 24000;
// With 900 members, listMessages sends one "lobby" message of 400 ids, then two "lobby+" messages
// of 400 and 100.
constexpr qsizetype IDS_PER_MESSAGE = 400;

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

} // namespace

// Keeps references to players and archive, so both must outlive the lobby.
Lobby::Lobby(Players &players, DealArchive &archive, Options options, QObject *parent)
    : QObject(parent), _players(players), _archive(archive), _options(options)
{
}

Lobby::~Lobby() = default;

// The seed game comes first, then the full bot tables; keepTablesOpen adds the waiting ones last,
// since it counts what is already open.
void Lobby::start()
{
    if (_options.seedGame)
        playSeedGame();
    for (int i = 0; i < _options.botTables; ++i)
        openTable(true);
    keepTablesOpen();
}

// Follows _order because the hash has no stable order. The result is a copy, so a caller may open
// or close tables while going through it. _order and _tables must change together, as openTable
// and closeTable do.
QList<TableHost *> Lobby::tables() const
{
    QList<TableHost *> out;
    for (const QString &id : _order)
        out << _tables.value(id);
    return out;
}

QStringList Lobby::members() const
{
    QStringList ids;
    // Skips connections that were destroyed meanwhile, and names a player with several connections
    // once.
    for (const QPointer<Connection> &c : _members) {
        if (c && !ids.contains(c->playerId()))
            ids << c->playerId();
    }
    return ids;
}

QJsonObject Lobby::entry(const TableHost *table) const
{
    return QJsonObject{{table->id(), QJsonArray::fromStringList(table->playerIds())}};
}

QList<QJsonObject> Lobby::listMessages() const
{
    QList<QJsonObject> out;
    const QStringList ids = members();
    // Sent even when the list is empty, so the client still gets a list to start from.
    out << QJsonObject{
        {QStringLiteral("lobby"), QJsonArray::fromStringList(ids.mid(0, IDS_PER_MESSAGE))}};
    for (qsizetype i = IDS_PER_MESSAGE; i < ids.size(); i += IDS_PER_MESSAGE)
        out << QJsonObject{
            {QStringLiteral("lobby+"), QJsonArray::fromStringList(ids.mid(i, IDS_PER_MESSAGE))}};

    // A list too long for one message goes on as single additions.
    QJsonObject games;
    qsizetype size = 0;
    bool full = false;
    for (const QString &id : _order) {
        const QJsonObject e = entry(_tables.value(id));
        // Measures the entry as its own compact JSON object. Its two braces count too, though in
        // the joined object a comma takes their place, so the sum errs on the high side.
        const qsizetype n = QJsonDocument(e).toJson(QJsonDocument::Compact).size();
        if (!full && size + n <= MAX_LIST_TEXT) {
            games.insert(id, e.value(id));
            size += n;
            continue;
        }
        // The first entry that does not fit sends the collected list and sets full. From then on
        // each table goes out singly, even one small enough to have fitted, so "games" is sent
        // exactly once and before any "games+".
        if (!full) {
            out << QJsonObject{{QStringLiteral("games"), games}};
            full = true;
        }
        out << QJsonObject{{QStringLiteral("games+"), e}};
    }
    if (!full)
        out << QJsonObject{{QStringLiteral("games"), games}};
    return out;
}

void Lobby::broadcast(const QJsonObject &message)
{
    // Drops pointers that became null when their connection was destroyed; the loop below uses
    // them without a check.
    _members.removeAll(QPointer<Connection>());
    for (const QPointer<Connection> &c : _members)
        c->send(message);
}

void Lobby::enterLobby(Connection *connection)
{
    const bool known = _members.contains(QPointer<Connection>(connection));
    // Asks by player id, not by connection: a second connection of a listed player must not
    // announce him again.
    const bool listed = members().contains(connection->playerId());
    if (!known) {
        if (!listed)
            broadcast(QJsonObject{{QStringLiteral("lobby+"), connection->playerId()}});
        // Added only after the broadcast, so the newcomer does not get his own "lobby+" and learns
        // of himself from the full lists below. A connection that was already a member just gets
        // the lists again.
        _members << connection;
    }
    for (const QJsonObject &message : listMessages())
        connection->send(message);
}

void Lobby::leaveLobby(Connection *connection)
{
    if (!_members.removeAll(QPointer<Connection>(connection)))
        return;
    // Checked after the removal: the player is announced as gone only when no other connection of
    // his is left in the lobby.
    if (!members().contains(connection->playerId()))
        broadcast(QJsonObject{{QStringLiteral("lobby-"), connection->playerId()}});
}

void Lobby::handleLogin(Connection *connection)
{
    // A player whose seat waits for him goes straight back to his table.
    for (TableHost *table : tables()) {
        if (table->hasDarkSeat(connection->playerId()) && table->reconnect(connection)) {
            _at.insert(connection, table);
            return;
        }
    }
    if (_options.seatOnLogin) {
        for (TableHost *table : tables()) {
            if (!table->running()) {
                handleJoin(connection, table->id());
                return;
            }
        }
    }
    enterLobby(connection);
}

// A connection is either in the lobby or at a table, and each step does nothing when it is not
// there. _at is keyed by the raw pointer, so the entry has to go before the connection is
// destroyed.
void Lobby::handleDisconnect(Connection *connection)
{
    leaveLobby(connection);
    if (TableHost *table = _at.take(connection))
        table->disconnect(connection);
}

void Lobby::handleJoin(Connection *connection, const QString &tableId)
{
    TableHost *target = table(tableId);
    TableHost *current = _at.value(connection);
    if (!target) {
        // The table is gone; the player stays where he is and sees the lists again.
        if (!current)
            enterLobby(connection);
        return;
    }
    // Joining the table he is already at must not run through leave below; he only watches it.
    if (current == target) {
        target->watch(connection);
        return;
    }
    // The old table and the lobby are left before the new place is entered, so that _at holds one
    // table per connection and chat and actions reach the right one.
    if (current) {
        current->leave(connection);
        _at.remove(connection);
    }
    leaveLobby(connection);
    _at.insert(connection, target);
    // A running table is not asked for a seat. If the table is running or refuses the seat, the
    // player watches instead. A taken seat may leave one waiting table fewer, so the stock is
    // refilled at once.
    if (!target->running() && target->seatPlayer(connection))
        keepTablesOpen();
    else
        target->watch(connection);
}

void Lobby::handleLeave(Connection *connection)
{
    if (TableHost *table = _at.take(connection))
        table->leave(connection);
    enterLobby(connection);
}

// At a table the text goes to that table alone. In the lobby it needs a member as sender, must not
// be blank and must fit; otherwise it is dropped silently. The sender is a member too and gets his
// own line back.
void Lobby::handleChat(Connection *connection, const QString &text)
{
    if (TableHost *table = _at.value(connection)) {
        table->chat(connection, text);
        return;
    }
    if (!_members.contains(QPointer<Connection>(connection)) || text.trimmed().isEmpty() ||
        !protocol::ChatText::fits(text))
        return;
    broadcast(
        QJsonObject{{QStringLiteral("chat"),
                     QJsonObject{{QStringLiteral("str"), text},
                                 {QStringLiteral("type"), QStringLiteral("chat")},
                                 {QStringLiteral("pos"), -1},
                                 {QStringLiteral("name"), _players.name(connection->playerId())},
                                 {QStringLiteral("id"), connection->playerId()}}}});
}

void Lobby::handleAction(Connection *connection, const QString &event,
                         const std::optional<QString> &arg)
{
    if (TableHost *table = _at.value(connection))
        table->action(connection, event, arg);
}

TableHost *Lobby::openTable(bool playing)
{
    TableHost::Options options;
    options.botDelayMs = _options.botDelayMs;
    options.moveSeconds = _options.moveSeconds;
    options.seed = _options.seed;
    // The counter belongs to the lobby, so game numbers run on across its tables, starting at 1.
    options.nextGameNumber = [this] { return ++_games; };
    options.rules = _options.rules;
    options.takeBack = _options.takeBack;
    options.takeBackLabel = _options.takeBackLabel;
    options.takeBackGraceMs = _options.takeBackGraceMs;
    options.oneMoreLabel = _options.oneMoreLabel;
    auto *table = new TableHost(QString::number(_nextTable++), _players, options, this);
    connect(table, &TableHost::listingChanged, this, &Lobby::handleListingChanged);
    connect(table, &TableHost::handFinished, this, &Lobby::handleHandFinished);
    connect(table, &TableHost::gameFinished, this, &Lobby::handleGameFinished);
    _tables.insert(table->id(), table);
    _order << table->id();
    // Three bots fill the table and play at once; two leave one seat for a player.
    if (playing) {
        table->addBots(3);
        table->startGame();
    } else {
        table->addBots(2);
    }
    broadcast(QJsonObject{{QStringLiteral("games+"), entry(table)}});
    return table;
}

// The table leaves _tables and _order before its watchers enter the lobby, or the lists they get
// there would still name it. Their _at entries go first as well, so that their chat reaches the
// lobby.
void Lobby::closeTable(TableHost *table)
{
    const QList<QPointer<Connection>> watchers = table->takeWatchers();
    _tables.remove(table->id());
    _order.removeAll(table->id());
    broadcast(QJsonObject{{QStringLiteral("games-"), table->id()}});
    for (const QPointer<Connection> &w : watchers) {
        if (!w)
            continue;
        _at.remove(w.data());
        enterLobby(w);
    }
    // Deleted later because this runs inside a slot for the table's own gameFinished signal;
    // deleting it here would destroy the sender in the middle of its call.
    table->deleteLater();
}

void Lobby::keepTablesOpen()
{
    int waiting = 0;
    for (const TableHost *t : std::as_const(_tables))
        waiting += t->running() ? 0 : 1;
    // With vacantTables 3 and one table waiting, two are opened, unless maxTables is reached
    // first. Running tables count towards maxTables as well.
    while (waiting < _options.vacantTables && _tables.size() < _options.maxTables) {
        openTable(false);
        ++waiting;
    }
}

void Lobby::handleListingChanged(TableHost *table)
{
    // A closed table lives on until the event loop deletes it; its late changes must not reach
    // clients who were told it is gone.
    if (_tables.contains(table->id()))
        broadcast(QJsonObject{{QStringLiteral("games*"), entry(table)}});
}

void Lobby::handleHandFinished(TableHost *table, const engine::HandRecord &record,
                               const DealArchive::Seats &seats)
{
    _archive.add(record, seats, today());
    // The history is optional and stays null until setHistory. Whether the game is over is read
    // from the table's engine now, so the table has to report the hand before it starts another
    // game.
    if (_history)
        _history->addHand(table->id(), record, seats.ids,
                          table->engine() && table->engine()->gameOver(), QDate::currentDate());
}

void Lobby::handleGameFinished(TableHost *table)
{
    int botsOnly = 0;
    for (const TableHost *t : std::as_const(_tables))
        botsOnly += t->running() && !t->hasHumans() ? 1 : 0;
    // With botTables 2, a count of 3 closes the finished table and a count of 2 starts a new game
    // on it. A table with a human always plays on.
    if (!table->hasHumans() && botsOnly > _options.botTables)
        closeTable(table);
    else
        table->startGame();
}

void Lobby::playSeedGame()
{
    DealArchive::Seats seats;
    for (int s = 0; s < 3; ++s) {
        const auto i = std::size_t(s);
        seats.ids[i] = _players.takeBot();
        seats.names[i] = _players.name(seats.ids[i]);
        seats.avatars[i] = _players.avatar(seats.ids[i]);
    }
    // Names and avatars are already copied, so the bots can go back before the game is played.
    // Returning them only after all three were taken keeps the seats distinct.
    for (const QString &id : seats.ids)
        _players.returnBot(id);
    // Table and bots get different seeds: with seed 0 they are 0x5EED, 1, 2 and 3.
    engine::Table table(_options.seed ^ 0x5EEDull);
    std::array<engine::Bot, 3> bots{engine::Bot(_options.seed + 1), engine::Bot(_options.seed + 2),
                                    engine::Bot(_options.seed + 3)};
    // Ends when the game is over or SEED_HANDS hands are on record, whichever comes first. A
    // finished hand needs nextHand rather than a choice.
    while (!table.gameOver() && int(table.records().size()) < SEED_HANDS) {
        const engine::Decision &d = table.current();
        if (d.kind == engine::DecisionKind::HandOver) {
            table.nextHand();
            continue;
        }
        const engine::Choice choice = bots[std::size_t(d.seat)].choose(table.view(d.seat), d);
        // If the table refuses the bot's choice, the first one offered is played, so that the loop
        // moves on.
        if (!table.apply(d.seat, choice))
            table.apply(d.seat, d.choices.front());
    }
    // Read once, so that the hands share one day even if midnight passes meanwhile.
    const QString day = today();
    for (const engine::HandRecord &record : table.records())
        _archive.add(record, seats, day);
}

} // namespace tarvola::devserver
