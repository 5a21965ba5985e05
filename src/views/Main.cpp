// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Main.h"

#include "LobbyTables.h"
#include "PracticeSettlement.h"
#include "app/CardWords.h"
#include "app/ComfortOptions.h"
#include "app/Device.h"
#include "app/SettingsStore.h"
#include "app/SuitColors.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/BusyIndicator.h"
#include "platform/Confirm.h"
#include "platform/DropDownButton.h"
#include "platform/FilteredCollection.h"
#include "platform/Navigator.h"
#include "platform/Sound.h"
#include "platform/Theme.h"
#include "protocol/ChatText.h"
#include "protocol/ClientFrame.h"
#include "protocol/JsonInt.h"
#include "protocol/TarvEvent.h"
#include "renderers/Game.h"
#include "renderers/MultiLine.h"
#include "renderers/RedBlack.h"
#include "table/Bubble.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/Score.h"
#include "table/TableSpeech.h"
#include "table/User.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollBar>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tarvola::views {

using app::Tarvola;
using platform::Theme;
using protocol::TarvEvent;

// Runs the online game screen: it keeps a TCP connection to a game server, turns each incoming
// JSON message into lobby or table contents, and sends the player's choices back as frames. A
// one-second timer drives connecting, keep-alive and the turn countdown. Messages go from
// handleTcpData through update, which picks the state with setState and passes the data to the
// lobby, table or chat methods. Choices return as action events to handleAction and leave through
// fetch. The widgets are built once in init and afterwards only shown, hidden or refilled, so a
// change of state must clear what the previous state left behind.
const QString Main::STATE_CONNECTING = QStringLiteral("CONNECTING");
const QString Main::STATE_IN_LOBBY = QStringLiteral("IN_LOBBY");
const QString Main::STATE_IN_GAME = QStringLiteral("IN_GAME");
// The list row from which the player last joined a table, or -1 for none. It is static, so it
// outlives one screen object and a later lobby can scroll back to that row.
int Main::INDEX = -1;

namespace {
// The lobby keys, in the order in which they are looked for.
const QString LOBBY_KEYS[] = {QStringLiteral("lobby"),  QStringLiteral("lobby+"),
                              QStringLiteral("lobby-"), QStringLiteral("games"),
                              QStringLiteral("games+"), QStringLiteral("games-"),
                              QStringLiteral("games*")};

/** Whether a lobby key's value counts as given: a list or object of any size, a non-empty text,
 *  a number other than 0, or true. */
bool isSet(const QJsonValue &v)
{
    // Empty lists and objects count on purpose: {"lobby": []} is a real message about an empty
    // lobby and must still switch the state. A null or absent key ends in the default branch and
    // counts as not given.
    switch (v.type()) {
    case QJsonValue::Array:
    case QJsonValue::Object:
        return true;
    case QJsonValue::String:
        return !v.toString().isEmpty();
    case QJsonValue::Double:
        return v.toDouble() != 0;
    case QJsonValue::Bool:
        return v.toBool();
    default:
        return false;
    }
}

} // namespace

// All setup happens in init; no connection is opened until activate starts the timer.
Main::Main(QWidget *parent) : Screen(parent)
{
    init();
}

Main::~Main()
{
    // The socket is a child and is destroyed only after this destructor's body has run. Closing it
    // then could emit disconnected, and the handler would work on a half-destroyed screen.
    if (_socket)
        _socket->blockSignals(true);
}

// The order of the build calls matters. buildTable and buildChat connect to buttons made by
// buildBar, buildTable puts an event filter on the list made by buildLobby, and the naming, layout
// and hiding steps need every widget to exist.
void Main::init()
{
    setAccessibleName(Tarvola::text(QStringLiteral("main.game")));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Theme::GAME_GROUND);
    setPalette(pal);

    _socket = new QTcpSocket(this);
    connect(_socket, &QTcpSocket::connected, this, &Main::handleTcpConnect);
    connect(_socket, &QTcpSocket::readyRead, this, &Main::handleTcpData);
    // Errors and plain disconnects share one handler. A single loss may report both, which does no
    // harm: the second call finds the state already at connecting and merely resets the socket and
    // the ticks again.
    connect(_socket, &QTcpSocket::errorOccurred, this, &Main::handleTcpError);
    connect(_socket, &QTcpSocket::disconnected, this, &Main::handleTcpError);

    _timer = new QTimer(this);
    // One tick is one second; _ticks, REFRESH, RECONNECT and the turn countdown are all counted in
    // these ticks.
    _timer->setInterval(1000);
    connect(_timer, &QTimer::timeout, this, &Main::handleTimer);

    buildBar();
    buildLogo();
    buildLobby();
    buildTable();
    buildChat();
    nameComponents();
    buildLayout();
    hideBtns();
    hideComps();
}

void Main::buildBar()
{
    // The bar height follows the font but never drops below the minimum control size. With a
    // FONT_SIZE of 20 the product is 46, which is used unless MIN_CONTROL is larger.
    const int bar = qMax(int(Tarvola::MIN_CONTROL), int(Tarvola::FONT_SIZE * 2.3));
    _backBtn = Theme::barButton(QStringLiteral(":/icons/back.svg"),
                                Tarvola::text(QStringLiteral("navbar.back")), bar, this);
    connect(_backBtn, &QToolButton::clicked, this, &Main::handleLeave);
    _busy = new platform::BusyIndicator(this);
    _busy->setFixedSize(bar - 10, bar - 10);
    _leftBtn = new platform::DropDownButton(this);
    _leftBtn->setIcon(
        Theme::svgIcon(QStringLiteral(":/icons/left.svg"), int(bar * 0.6), Theme::BAR_TEXT));
    _leftBtn->setIconSize(QSize(int(bar * 0.6), int(bar * 0.6)));
    _leftBtn->setAccessibleName(Tarvola::text(QStringLiteral("main.cards_left")));
    _leftBtn->setMinimumSize(bar, bar);
    _bidsBtn = Theme::barButton(QStringLiteral(":/icons/bids.svg"),
                                Tarvola::text(QStringLiteral("main.bids")), bar, this);
    _bidsBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    _chatBtn = Theme::barButton(QStringLiteral(":/icons/chat.svg"),
                                Tarvola::text(QStringLiteral("main.chat")), bar, this);
    _chatBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    _scoreBtn = Theme::barButton(QStringLiteral(":/icons/score.svg"),
                                 Tarvola::text(QStringLiteral("main.score")), bar, this);
    for (QToolButton *b :
         {static_cast<QToolButton *>(_leftBtn), _bidsBtn, _chatBtn, _scoreBtn, _backBtn})
        b->setStyleSheet(Theme::barTextStyle());
}

void Main::buildLogo()
{
    // What the screen shows while it connects.
    _logo = new QLabel(this);
    _logo->setAlignment(Qt::AlignCenter);
    _logo->setAccessibleName(QStringLiteral("Tarvola"));
    const QIcon logo =
        Theme::svgIcon(QStringLiteral(":/splash/logo.svg"), int(Tarvola::FONT_SIZE * 8));
    // Without a usable image the label stays blank, and only its accessible name remains.
    if (!logo.isNull())
        _logo->setPixmap(logo.pixmap(int(Tarvola::FONT_SIZE * 8)));
}

void Main::buildLobby()
{
    // The lobby: filter buttons over the list of tables.
    _lobbyGroup = new QWidget(this);
    _lobbyGroup->setAccessibleName(Tarvola::text(QStringLiteral("main.lobby")));
    auto *lobby = new QVBoxLayout(_lobbyGroup);
    lobby->setContentsMargins(0, 0, 0, 0);
    lobby->setSpacing(0);
    auto *filterBar = new QWidget(_lobbyGroup);
    filterBar->setObjectName(QStringLiteral("filterBar"));
    filterBar->setStyleSheet(
        Theme::filterBarStyle(QStringLiteral("filterBar"), int(Tarvola::MIN_CONTROL) - 8));
    auto *filters = new QHBoxLayout(filterBar);
    const int pad = int(Tarvola::PADDING) * 2;
    filters->setContentsMargins(pad, pad, pad, pad);
    filters->setSpacing(pad);
    _radioLabel = new QLabel(filterBar);
    _radioLabel->setFont(Tarvola::font(int(Tarvola::FONT_SIZE * 0.8), true));
    _filter = new QButtonGroup(this);
    _filter->setExclusive(true);
    filters->addWidget(_radioLabel);
    // The loop goes over the addresses of the member pointers, so each pass creates a button and
    // stores it in its field.
    for (QPushButton **b : {&_allBtn, &_vacBtn, &_fullBtn}) {
        *b = new QPushButton(filterBar);
        (*b)->setCheckable(true);
        (*b)->setFont(Tarvola::font(int(Tarvola::FONT_SIZE * 0.8)));
        _filter->addButton(*b);
        filters->addWidget(*b);
    }
    filters->addStretch(1);
    // Checked before the toggle signal is connected: handleRadio uses _games, which is assigned
    // only further down.
    _allBtn->setChecked(true);
    // A change of button toggles two of them, one off and one on. Reacting to the one switched on
    // sets the filter once per change.
    connect(_filter, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool on) {
        if (on)
            handleRadio();
    });
    _tables = new LobbyTables(this);
    // _games is the collection inside _tables, not a copy. The list shows it, handleRadio filters
    // it, and the table changes are made through _tables.
    _games = _tables->collection();
    _lobbyList = new QListView(_lobbyGroup);
    _lobbyList->setAccessibleName(Tarvola::text(QStringLiteral("navbar.tables")));
    _lobbyList->setModel(_games);
    _lobbyList->setUniformItemSizes(true);
    _lobbyList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows follow the list's width; a sideways scroll would only ever show a sliver.
    _lobbyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row renderer dispatches "JOIN" on the list when a table is tapped.
    renderers::Game::attach(_lobbyList);
    lobby->addWidget(filterBar);
    lobby->addWidget(_lobbyList, 1);
}

void Main::buildTable()
{
    const int pad = int(Tarvola::PADDING) * 2;
    _deck = new table::Deck(this);
    // The bottom hand is the player's own here: his comfort options and his keys.
    _deck->setLargeCards(app::ComfortOptions::largeCards());
    _deck->setKeyboardPlay(true);
    _deckComp = _deck;
    _deckComp->setAccessibleName(Tarvola::text(QStringLiteral("main.game")));
    // This filter, like those on _bidsList and _lobbyList below, lets eventFilter see action
    // events together with the widget they passed through.
    _deck->installEventFilter(this);
    for (int seat = 0; seat < 3; ++seat) {
        // The deck takes ownership of the bubble through the move, so the bare pointer kept for
        // showBubble has to be taken before it.
        auto bubble = std::make_unique<table::Bubble>();
        _bubble[seat] = bubble.get();
        _deck->setBubble(seat, std::move(bubble));
    }

    // The cards-left panel of _leftBtn: one label per suit.
    auto *leftPanel = new QWidget;
    auto *leftLayout = new QVBoxLayout(leftPanel);
    leftLayout->setContentsMargins(pad * 2, pad, pad * 2, pad);
    // The index i is the suit's place in SUIT_SIGNS and LEFT_BASE, so updateLeft can fill _left[i]
    // directly.
    for (int i = 0; i < 4; ++i) {
        _left[i] = new QLabel(leftPanel);
        _left[i]->setObjectName(QStringLiteral("_left%1").arg(i));
        _left[i]->setFont(Tarvola::embFont(int(Tarvola::FONT_SIZE)));
        _left[i]->setTextFormat(Qt::PlainText);
        leftLayout->addWidget(_left[i]);
    }
    _leftBtn->setContent(leftPanel);

    _bids = new platform::FilteredCollection(this);
    // Each choice is a map built in updateTable with "event" and "label", plus "arg" for those
    // that come from the turn.
    _bids->setLabel([](const QVariant &c) -> QString {
        return c.toMap().value(QStringLiteral("label")).toString();
    });
    // The server's bids and cards are signs and Russian words: a screen reader says words.
    _bids->setSpokenLabel([](const QVariant &c) -> QString {
        const QVariantMap choice = c.toMap();
        const QString event = choice.value(QStringLiteral("event")).toString();
        const QString label = choice.value(QStringLiteral("label")).toString();
        // The event tells which vocabulary fits: for TAKE, DISCARD and PLAY the label is a card,
        // for everything else it is read as a bid.
        const bool card =
            event == TarvEvent::TAKE || event == TarvEvent::DISCARD || event == TarvEvent::PLAY;
        return card ? app::CardWords::card(label) : app::CardWords::bid(label);
    });
    _bidsList = new QListView(this);
    _bidsList->setAccessibleName(Tarvola::text(QStringLiteral("main.bids")));
    _bidsList->setModel(_bids);
    _bidsList->setFont(Tarvola::embFont(int(Tarvola::FONT_SIZE)));
    _bidsList->installEventFilter(this);
    renderers::RedBlack::attach(_bidsList);
    connect(_bidsBtn, &QToolButton::clicked, this, &Main::toggleBids);
    _lobbyList->installEventFilter(this);

    _score = new table::Score(this);
    _scoreComp = _score;
    _scoreComp->setAccessibleName(Tarvola::text(QStringLiteral("main.score")));
    connect(_score, &table::Score::tapped, this, &Main::hideScore);
    connect(_scoreBtn, &QToolButton::clicked, this, &Main::toggleScore);
}

void Main::buildChat()
{
    const int pad = int(Tarvola::PADDING) * 2;
    _chatGroup = new QWidget(this);
    _chatGroup->setAccessibleName(Tarvola::text(QStringLiteral("main.chat")));
    auto *chat = new QVBoxLayout(_chatGroup);
    chat->setContentsMargins(0, 0, 0, 0);
    _buffer = new platform::FilteredCollection(this);
    _buffer->setLabel([](const QVariant &l) -> QString {
        return l.toMap().value(QStringLiteral("label")).toString();
    });
    _chatList = new QListView(_chatGroup);
    _chatList->setAccessibleName(Tarvola::text(QStringLiteral("main.chat")));
    _chatList->setModel(_buffer);
    renderers::MultiLine::attach(_chatList);
    _chatList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The newest line is followed while the chat is open; the list's own layout pass, once per
    // batch of lines, moves the range, and no scroll forces a layout of its own.
    connect(_chatList->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Main::followChat);
    connect(_buffer, &QAbstractItemModel::rowsInserted, this, &Main::followChat);
    connect(_chatList, &QListView::clicked, this, &Main::hideChat);
    connect(_chatBtn, &QToolButton::clicked, this, &Main::toggleChat);
    auto *input = new QHBoxLayout;
    input->setContentsMargins(pad, pad, pad, pad);
    _chatInput = new QLineEdit(_chatGroup);
    _chatInput->setPlaceholderText(Tarvola::text(QStringLiteral("main.chat_hint")));
    _chatInput->setAccessibleName(Tarvola::text(QStringLiteral("main.chat_hint")));
    connect(_chatInput, &QLineEdit::returnPressed, this, &Main::handleEnter);
    _kukuBtn = new QPushButton(QStringLiteral("Ку-ку!"), _chatGroup);
    // The call itself is the game's word; what the button does is said in the player's.
    _kukuBtn->setAccessibleName(Tarvola::text(QStringLiteral("a11y.kuku")));
    connect(_kukuBtn, &QPushButton::clicked, this, &Main::handleKuku);
    input->addWidget(_chatInput, 1);
    input->addWidget(_kukuBtn);
    chat->addWidget(_chatList, 1);
    chat->addLayout(input);
}

void Main::nameComponents()
{
    // Components are named after their fields, so tests and tools can find them.
    const std::pair<QWidget *, const char *> named[] = {
        {_backBtn, "_backBtn"},     {_busy, "_busy"},
        {_leftBtn, "_leftBtn"},     {_bidsBtn, "_bidsBtn"},
        {_chatBtn, "_chatBtn"},     {_scoreBtn, "_scoreBtn"},
        {_logo, "_logo"},           {_lobbyGroup, "_lobbyGroup"},
        {_lobbyList, "_lobbyList"}, {_deckComp, "_deckComp"},
        {_bidsList, "_bidsList"},   {_scoreComp, "_scoreComp"},
        {_chatGroup, "_chatGroup"}, {_chatList, "_chatList"},
        {_chatInput, "_chatInput"}, {_kukuBtn, "_kukuBtn"},
        {_allBtn, "_allBtn"},       {_vacBtn, "_vacBtn"},
        {_fullBtn, "_fullBtn"},     {_radioLabel, "_radioLabel"}};
    for (const auto &[w, name] : named)
        w->setObjectName(QString::fromLatin1(name));
}

// All main views and panels sit in one box layout, and hidden widgets take no room in it. Showing
// and hiding is therefore enough to switch views; relayout only turns the direction and sets panel
// sizes.
void Main::buildLayout()
{
    _layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    // The logo, the lobby and the table stretch, while the panels do not. That leaves the main
    // view the remaining space when a panel of fixed size stands beside it.
    _layout->addWidget(_logo, 1);
    _layout->addWidget(_lobbyGroup, 1);
    _layout->addWidget(_deckComp, 1);
    _layout->addWidget(_bidsList);
    _layout->addWidget(_scoreComp);
    _layout->addWidget(_chatGroup);
}

// Anything that is not a PlayerInfo leaves an empty _info and _hasInfo false, which makes activate
// stop before it connects.
void Main::setData(const QVariant &data)
{
    Screen::setData(data);
    _hasInfo = data.canConvert<app::PlayerInfo>();
    _info = _hasInfo ? data.value<app::PlayerInfo>() : app::PlayerInfo{};
}

// Returns the current _info rather than the value first given, so it includes what activate
// changed in the record.
QVariant Main::data() const
{
    return _hasInfo ? QVariant::fromValue(_info) : Screen::data();
}

QWidget *Main::navigationContent()
{
    return _backBtn;
}

QList<QWidget *> Main::actionContent()
{
    return {_busy, _leftBtn, _bidsBtn, _chatBtn, _scoreBtn};
}

// Prepares the player's record, shows the connecting state and starts the timer. The connection
// itself is opened by the first tick in handleTimer, not here.
void Main::activate()
{
    if (!_hasInfo || !Tarvola::CHECK_INFO(_info.record)) {
        // No usable record: stay empty, the back key leaves.
        _backBtn->show();
        return;
    }
    _active = true;
    // The zoom is dropped both as a field and from the record, and MOBILE is added, before the
    // record is copied to _login. The copy is what the server gets at login, so a later change to
    // _info.record would not reach it.
    _info.zoom.reset();
    _info.record.remove(QStringLiteral("zoom"));
    _info.record.insert(QStringLiteral("MOBILE"), app::Device::instance().platform());
    _login = _info.record;
    // A practice game's directory is local: its bots are known and no site is asked.
    if (!_info.practice)
        initDirectory(_info.id(), _info.auth());
    _deck->setProfilesShown(!_info.practice);
    // A practice player is signed in nowhere: the table knows him by the record's id.
    _deck->speech()->setOwnId(_info.id());
    setState(STATE_CONNECTING);
    _timer->start();
    _muteVibration = Tarvola::SO().flag(QStringLiteral("MUTE_VIBRATION"));
}

// Stops the connection and the timer without a restart. Once _active is false, neither resetTimer
// nor disconnect starts the timer again.
void Main::deactivate()
{
    disconnect(false);
    _active = false;
    app::Device::instance().setIdleMode(false);
}

// The heartbeat of the screen: once a second it keeps a live connection awake or tries to open a
// new one, then moves the turn countdown on.
void Main::handleTimer()
{
    ++_ticks;
    const bool connected = _socket->state() == QAbstractSocket::ConnectedState;
    // update sets _ticks back to 0 on every message, so ALIVE goes out only after REFRESH seconds
    // without one, not at a fixed rate during play.
    if (connected && _ticks % REFRESH == 0) {
        fetch(TarvEvent::ALIVE);
    } else if (!connected && _ticks % RECONNECT == 1) {
        // Servers in the player's info take precedence over the general list.
        const QStringList servers = _info.servers.isEmpty() ? app::Util::SERVERS() : _info.servers;
        if (!servers.isEmpty()) {
            int index;
            // Once a server has sent data, every later attempt returns to it. Until then the list
            // is walked in turn: with three servers, a _serverIndex of 4 gives index 1.
            if (_goodServerIndex >= 0) {
                index = _goodServerIndex;
            } else {
                ++_serverIndex;
                index = _serverIndex % int(servers.size());
            }
            _connectingIndex = index;
            const QString entry = servers.at(index);
            // The port follows the last colon, so a host that contains colons itself stays whole.
            const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
            const QString host = entry.left(colon);
            const quint16 port = quint16(entry.mid(colon + 1).toUInt());
            // An attempt still pending is given up for the new one.
            _socket->blockSignals(true);
            _socket->abort();
            _socket->blockSignals(false);
            // Bytes of an unfinished frame belong to the old connection and would corrupt the
            // first frame of the new one.
            _reader.reset();
            _socket->connectToHost(host, port);
            Q_EMIT connectionAttempted(index);
        }
    }
    countdownStep();
}

// Called for every message. Starting the timer again also begins a fresh second, so a countdown
// that arrives with the message loses its first step a full second later.
void Main::resetTimer()
{
    _ticks = 0;
    if (_active)
        _timer->start();
}

// The login is the first frame on every new connection, so a reconnect signs in again with the
// record saved by activate.
void Main::handleTcpConnect()
{
    fetch(TarvEvent::LOGIN,
          QString::fromUtf8(QJsonDocument(_login).toJson(QJsonDocument::Compact)));
}

void Main::handleTcpData()
{
    // The server counts as good only when data arrives; one that accepts the connection but stays
    // silent is passed over at the next attempt.
    if (_connectingIndex >= 0)
        _goodServerIndex = _connectingIndex;
    // One read may hold several messages. Handling one of them can close the connection, for
    // example when the screen is left, and the state check then drops the rest.
    const auto status = _reader.readAll(*_socket, [this](const QJsonObject &m) {
        if (_socket->state() == QAbstractSocket::ConnectedState)
            update(m);
    });
    // A stream that cannot be split into frames has no point at which to resume, so the connection
    // is dropped and opened anew.
    if (status == protocol::FrameReader::Status::Error)
        disconnect(true);
}

void Main::handleTcpError()
{
    disconnect(true);
}

// Returns the screen to connecting and resets socket, reader and ticks. With restart true and the
// screen active, the next tick tries to connect again; otherwise the timer stays stopped.
void Main::disconnect(bool restart)
{
    // A screen that was never activated successfully has an empty state and keeps it, so its back
    // button is not touched.
    if (_active || !_state.isEmpty())
        setState(STATE_CONNECTING);
    _socket->blockSignals(true);
    _socket->abort();
    _socket->blockSignals(false);
    _reader.reset();
    _timer->stop();
    _ticks = 0;
    if (restart && _active)
        _timer->start();
}

// Sends one event with the player's id and auth. Nothing is queued: without a connection, or when
// no frame can be encoded, the event is dropped silently.
void Main::fetch(const QString &event, const std::optional<QString> &arg)
{
    if (_socket->state() != QAbstractSocket::ConnectedState)
        return;
    const QByteArray frame = protocol::ClientFrame::encode({_info.id(), _info.auth(), event, arg});
    if (frame.isEmpty())
        return;
    _socket->write(frame);
    // Pushes the frame out now instead of waiting for the event loop to write it.
    _socket->flush();
}

// Decides what a message is about without acting on it. A lobby key excludes everything else,
// while table and chat may come together in one message.
Main::Route Main::route(const QJsonObject &message)
{
    Route r;
    for (const QString &key : LOBBY_KEYS) {
        if (isSet(message.value(key))) {
            // Only one lobby key is acted on; nothing else of the message is looked at.
            r.lobbyKey = key;
            return r;
        }
    }
    r.table = message.value(QStringLiteral("users")).isArray();
    r.chat = message.value(QStringLiteral("chat")).isObject();
    return r;
}

void Main::update(const QJsonObject &message)
{
    // Any message proves that the connection lives, so it postpones the next ALIVE whatever it
    // contains.
    resetTimer();
    const Route r = route(message);
    if (!r.lobbyKey.isEmpty()) {
        const QJsonValue v = message.value(r.lobbyKey);
        // The state is set before the data is handled, because entering a state clears the users,
        // tables and choices; the other way round the new data would be wiped.
        setState(STATE_IN_LOBBY);
        // The indices below are places in LOBBY_KEYS, so a reordering of that array must be
        // repeated here.
        if (r.lobbyKey == LOBBY_KEYS[0])
            resetLobby(v);
        else if (r.lobbyKey == LOBBY_KEYS[1])
            addLobby(v);
        else if (r.lobbyKey == LOBBY_KEYS[2])
            removeLobby(v);
        else if (r.lobbyKey == LOBBY_KEYS[3])
            resetGames(v);
        else if (r.lobbyKey == LOBBY_KEYS[4])
            addGames(v);
        else if (r.lobbyKey == LOBBY_KEYS[5])
            removeGames(v);
        else
            replaceGames(v);
        Q_EMIT messageHandled();
        return;
    }
    if (r.table) {
        setState(STATE_IN_GAME);
        updateTable(message);
    }
    if (r.chat)
        handleChat(message.value(QStringLiteral("chat")).toObject());
    Q_EMIT messageHandled();
}

// Switches between connecting, lobby and table. Repeating the current state does nothing, which
// lets update call this for each message without losing contents. The first call always runs,
// since _state starts out different from all three names.
void Main::setState(const QString &state)
{
    if (state == _state)
        return;
    _state = state;
    _users.clear();
    _tables->clear();
    _args.clear();
    _bids->clear();
    // Whatever the player was to do at the table is over: no countdown, no beeps, no drags.
    endTurn();
    hideTableCards();
    closeConfirms();
    // Everything is hidden first and then only what the new state needs is shown, so no panel of
    // the old state stays open.
    hideBtns();
    hideComps();
    const bool connecting = state == STATE_CONNECTING;
    const bool lobby = state == STATE_IN_LOBBY;
    const bool game = state == STATE_IN_GAME;
    setTitle(Tarvola::text(connecting ? QStringLiteral("main.connecting")
                           : lobby    ? QStringLiteral("main.lobby")
                                      : QStringLiteral("main.game")),
             Theme::BAR_TEXT);
    setChatInLobby(lobby);
    if (!connecting)
        Tarvola::VIEWING_PROFILE = false;
    // While a profile is being viewed the back button stays hidden during a reconnect. Reaching
    // the lobby or a table ends that mode just above.
    _backBtn->setVisible(!(connecting && Tarvola::VIEWING_PROFILE));
    _chatBtn->setVisible(!connecting);
    _scoreBtn->setVisible(game);
    if (connecting) {
        _busy->start();
        _logo->show();
    }
    _lobbyGroup->setVisible(lobby);
    _deckComp->setVisible(game);
    if (lobby) {
        _kukuBtn->setEnabled(true);
        _chatInput->setEnabled(true);
    }
    // Focus comes last, because a widget that is still hidden cannot take it.
    relayout();
    // A keyboard plays at once; a pointer never notices.
    if (game)
        _deck->setFocus();
}

void Main::hideBtns()
{
    for (QWidget *w : {static_cast<QWidget *>(_backBtn), static_cast<QWidget *>(_bidsBtn),
                       static_cast<QWidget *>(_chatBtn), static_cast<QWidget *>(_leftBtn),
                       static_cast<QWidget *>(_scoreBtn)})
        w->hide();
}

// Hides the main views as well as the panels; callers that want one of them must show it again
// afterwards.
void Main::hideComps()
{
    _busy->stop();
    for (QWidget *w : {static_cast<QWidget *>(_logo), _lobbyGroup, _deckComp,
                       static_cast<QWidget *>(_bidsList), _scoreComp, _chatGroup})
        w->hide();
}

// Brings back the main view of the current state. While connecting there is none to bring back.
void Main::showComps()
{
    if (_state == STATE_IN_LOBBY)
        _lobbyGroup->show();
    else if (_state == STATE_IN_GAME)
        _deckComp->show();
}

void Main::closeConfirms()
{
    // openConfirm only ever adds to the list, so it can hold dialogs that have been closed and
    // destroyed since; hence the null check.
    for (const auto &c : std::as_const(_confirms))
        if (c)
            c->cancel();
    _confirms.clear();
}

// The key is always taken, even when handleLeave merely closes a panel.
bool Main::handleBackKey()
{
    handleLeave();
    return true;
}

bool Main::handleMenuKey()
{
    if (_state == STATE_IN_GAME)
        toggleScore();
    return true;
}

// Goes back one step per call: first the cards-left panel, then chat, score or bids, and only with
// all of them closed the table or the screen itself.
void Main::handleLeave()
{
    if (_leftBtn->isOpen()) {
        _leftBtn->closePanel();
        return;
    }
    if (_chatGroup->isVisible()) {
        hideChat();
        return;
    }
    if (_scoreComp->isVisible()) {
        hideScore();
        return;
    }
    if (_bidsList->isVisible()) {
        hideBids();
        return;
    }
    if (_state == STATE_IN_GAME) {
        if (mayLeaveAtOnce())
            leaveTable();
        else
            openConfirm(QStringLiteral("ConfirmLeave"),
                        Tarvola::text(QStringLiteral("confirm.leave")),
                        Tarvola::text(QStringLiteral("confirm.leave_yes")), TarvEvent::LEAVE);
        return;
    }
    // While a profile is viewed during a reconnect, going back restores the title and keeps this
    // screen in place.
    if (_state == STATE_CONNECTING && Tarvola::VIEWING_PROFILE) {
        setTitle(Tarvola::text(QStringLiteral("main.connecting")), Theme::BAR_TEXT);
        return;
    }
    if (auto *nav = navigator())
        nav->pop();
}

// At a server table only the request is sent. The screen stays as it is until the server answers
// with a message that changes the state.
void Main::leaveTable()
{
    // A practice table is the whole game: leaving it leaves the game screen and its server.
    if (!_info.practice) {
        fetch(TarvEvent::LEAVE);
        return;
    }
    if (auto *nav = navigator())
        nav->pop();
}

// Takes action events from children other than the two lists and the deck, which eventFilter has
// already served. There is no source, so no list is closed and no animation skipped.
bool Main::event(QEvent *event)
{
    // The Qt type is checked first, because the cast to TarvEvent is valid only for events of that
    // type.
    if (event->type() == TarvEvent::qtType()) {
        auto *action = static_cast<TarvEvent *>(event);
        if (action->type() == TarvEvent::ACTION) {
            action->accept();
            handleAction(action->event(), action->arg(), nullptr);
            return true;
        }
    }
    return Screen::event(event);
}

void Main::keyPressEvent(QKeyEvent *event)
{
    // A digit that no list took chooses in the list of choices, counted from 1; with the list
    // closed it opens it first, so no choice is made unseen.
    const int row = renderers::RedBlack::digitRow(event->key());
    // Digits work only at a table, with choices present and without the "kib" flag, the same
    // conditions under which updateTable shows the bids button.
    if (row >= 0 && _state == STATE_IN_GAME && !_kib && !_args.isEmpty()) {
        if (_bidsList->isVisible())
            renderers::RedBlack::choose(_bidsList, row);
        else
            showBids();
        event->accept();
        return;
    }
    Screen::keyPressEvent(event);
}

bool Main::eventFilter(QObject *watched, QEvent *event)
{
    // Action events pass through the lists and the table on their way up: that is where we
    // learn which of the three the choice came from.
    if (event->type() == TarvEvent::qtType() &&
        (watched == _lobbyList || watched == _bidsList || watched == _deck)) {
        auto *action = static_cast<TarvEvent *>(event);
        if (action->type() == TarvEvent::ACTION) {
            action->accept();
            handleAction(action->event(), action->arg(), watched);
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

// Sends a choice to the server, or asks first for the two misere events, and then tidies the
// widget it came from. For those two the fetch happens later, in the dialog's closed handler.
void Main::handleAction(const QString &event, const std::optional<QString> &arg, QObject *source)
{
    if (event == TarvEvent::MISERE) {
        _bidsList->clearSelection();
        openConfirm(QStringLiteral("ConfirmMisere"),
                    Tarvola::text(QStringLiteral("confirm.misere")),
                    Tarvola::text(QStringLiteral("confirm.misere_yes")), TarvEvent::MISERE);
    } else if (event == TarvEvent::MISERE2) {
        _bidsList->clearSelection();
        openConfirm(QStringLiteral("ConfirmMisere2"),
                    Tarvola::text(QStringLiteral("confirm.misere2")),
                    Tarvola::text(QStringLiteral("confirm.misere_yes")), TarvEvent::MISERE2);
    } else {
        fetch(event, arg);
    }
    if (source == _bidsList)
        hideBids();
    else if (source == _deck)
        _deck->skipAnimation();
    else if (source == _lobbyList)
        INDEX = _lobbyList->currentIndex().row();
}

// Opens a question and sends the event if the answer is yes. An empty "no" text means the common
// cancel label.
void Main::openConfirm(const QString &name, const QString &question, const QString &yes,
                       const QString &event, const QString &no)
{
    // With a panel open on a phone the deck is hidden, and a dialog placed on it would not be
    // seen; the whole screen serves instead.
    auto *c = platform::Confirm::open(
        _deck->isVisible() ? static_cast<QWidget *>(_deck) : this, question, yes,
        no.isEmpty() ? Tarvola::text(QStringLiteral("common.cancel")) : no);
    c->setObjectName(name);
    connect(c, &platform::Confirm::closed, this, [this, event](bool confirmed) {
        // Leaving goes through leaveTable, because a practice table is left by closing the screen
        // and not by a message.
        if (confirmed && event == TarvEvent::LEAVE)
            leaveTable();
        else if (confirmed)
            fetch(event);
    });
    _confirms << c;
}

void Main::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    handleResize();
}

// Lobby labels have short and long forms that depend on the orientation. At a table, turning a
// phone to portrait removes the title "Мизер", the same result updateTitle gives there when cards
// left are listed.
void Main::handleResize()
{
    relayout();
    if (_state == STATE_IN_LOBBY)
        updateLabels();
    else if (!Tarvola::IS_TABLET && isPortrait() && title() == QStringLiteral("Мизер") && !_kib)
        setTitle(QString(), Theme::BAR_TEXT);
}

void Main::relayout()
{
    const bool portrait = isPortrait();
    _layout->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // On a tablet a panel shares the screen with the table: a third beside it in landscape, a
    // third under it in portrait. On a phone it takes the whole screen.
    for (QWidget *panel : {static_cast<QWidget *>(_bidsList), _scoreComp, _chatGroup}) {
        // A fixed height or width sets both minimum and maximum. Without this reset, a panel sized
        // in portrait would keep its fixed height after a turn to landscape.
        panel->setMinimumSize(0, 0);
        panel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // On a tablet of 1200 by 800 in landscape the score gets 480 and the other panels 400 in
        // width; in portrait, with a height of 1200, each gets 400 in height. The lower bounds are
        // 200 high and 240 wide.
        if (Tarvola::IS_TABLET && portrait)
            panel->setFixedHeight(qMax(200, height() / 3));
        else if (Tarvola::IS_TABLET)
            panel->setFixedWidth(qMax(240, panel == _scoreComp ? width() * 2 / 5 : width() / 3));
    }
}

// ---- The table and its panels -------------------------------------------------------------

namespace {
// Keeps "no list given" apart from an empty list. Entries that are not text become empty strings,
// so the others keep their places.
std::optional<QStringList> codes(const QJsonValue &v)
{
    if (!v.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue &c : v.toArray())
        out << (c.isString() ? c.toString() : QString());
    return out;
}

int integer(const QJsonValue &v)
{
    return protocol::JsonInt::toInt(v);
}

// SUIT_SIGNS, LEFT_BASE and the _left labels share one order and are read with the same index;
// change them together.
const QString SUIT_SIGNS[4] = {QStringLiteral("♠"), QStringLiteral("♦"), QStringLiteral("♣"),
                               QStringLiteral("♥")};
const QString LEFT_BASE[4] = {QStringLiteral("Пика: "), QStringLiteral("Буба: "),
                              QStringLiteral("Трефа: "), QStringLiteral("Черва: ")};
} // namespace

void Main::initDirectory(const QString &id, const QString &auth)
{
    table::User::INIT(id, auth);
}

void Main::hideTableCards()
{
    _deck->hideAll();
}

// The flag is static in MultiLine and thus not tied to this list, so the visible rows must be
// repainted for it to show.
void Main::setChatInLobby(bool inLobby)
{
    renderers::MultiLine::IN_LOBBY = inLobby;
    _chatList->viewport()->update();
}

// Leaving needs no question when "kib" is set, when the game is finished, or when either of the
// two other seats is missing, hidden or dark.
bool Main::mayLeaveAtOnce() const
{
    const auto gone = [this](int seat) {
        const table::User *u = _deck->user(seat);
        return !u || !u->isVisible() || u->dark();
    };
    return _kib || gameFinished() || gone(1) || gone(2);
}

// Brings the whole table in line with one message: seats, cards, score, choices, buttons and
// title. Each message is taken as complete, so whatever it leaves out is cleared or hidden.
void Main::updateTable(const QJsonObject &message)
{
    // Seats: every record below position 3 goes to its seat; the rest stay empty.
    std::array<QJsonObject, 3> seats;
    for (int i = 0; i < 3; ++i)
        _deck->user(i)->hide();
    for (const QJsonValue &v : message.value(QStringLiteral("users")).toArray()) {
        const QJsonObject r = v.toObject();
        // Read as the table reads it, so a seat's record and its cards never part.
        const int p = integer(r.value(QStringLiteral("pos")));
        // Records with other positions have no seat here but still reach the score, which gets the
        // full list. If two records share a position, the later one wins.
        if (p < 0 || p >= 3)
            continue;
        seats[size_t(p)] = r;
    }
    // Seats without a record get an empty object, which replaces the data of a player who has
    // gone. This must come before the time of seat 0 is read below.
    for (int i = 0; i < 3; ++i)
        _deck->user(i)->setData(seats[size_t(i)]);
    const table::TableState state = table::TableState::fromMessage(message);
    _deck->updateCards(state);
    updateScore(message.value(QStringLiteral("users")).toArray(),
                integer(message.value(QStringLiteral("pass"))));

    QVariantList args;
    const QJsonValue turn = message.value(QStringLiteral("turn"));
    if (turn.isObject()) {
        const QJsonObject t = turn.toObject();
        const QString event = t.value(QStringLiteral("event")).toString();
        const std::optional<QStringList> choices = codes(t.value(QStringLiteral("args")));
        for (const QString &c : choices.value_or(QStringList()))
            args << QVariantMap{{QStringLiteral("event"), event},
                                {QStringLiteral("label"), c},
                                {QStringLiteral("arg"), c}};
        const bool drag =
            event == TarvEvent::TAKE || event == TarvEvent::DISCARD || event == TarvEvent::PLAY;
        // These static fields apply to all cards at once. Only the three card events let cards be
        // moved; a bid leaves both empty.
        table::Card::EVENT = drag ? std::optional<QString>(event) : std::nullopt;
        table::Card::ALLOWED = drag ? choices : std::nullopt;
        // The seconds left come from the player's own seat. Each message with a turn sets them
        // anew, which corrects any drift of the local countdown.
        _act = _deck->user(0)->act();
        _bidsBtn->setText(QString::number(_act));
        table::Card::MYTURN = true;
        app::Device &device = app::Device::instance();
        // Vibrates once per turn: repeated messages with a turn find the flag set, and endTurn
        // clears it at the first message without one.
        if (!_muteVibration && !_vibratedOnce && device.canVibrate()) {
            device.vibrate();
            _vibratedOnce = true;
        }
    } else {
        endTurn();
    }
    // A card lifted by a tap stays up only while the turn allows it.
    table::Card::lowerIfNotPlayable();
    // Additional choices that exist beside the turn, or without one. They have no "arg", so they
    // are sent as a bare event.
    for (const QJsonValue &v : message.value(QStringLiteral("aux")).toArray()) {
        if (!v.isObject())
            continue;
        const QJsonObject a = v.toObject();
        args << QVariantMap{{QStringLiteral("event"), a.value(QStringLiteral("event")).toString()},
                            {QStringLiteral("label"), a.value(QStringLiteral("label")).toString()}};
    }
    // An unchanged list stays as it is, so an open list survives a repeated turn.
    if (args != _args) {
        _args = args;
        _bids->resetSource(QVector<QVariant>(_args.begin(), _args.end()));
        // The open list belonged to the old choices, and a tap meant for one of them could hit
        // another.
        if (_bidsList->isVisible())
            hideBids();
    }
    // Only the presence of the key counts, not its value. It is stored before updateTitle and
    // mayLeaveAtOnce make use of it.
    _kib = message.contains(QStringLiteral("kib"));
    _kukuBtn->setEnabled(!_kib);
    _chatInput->setEnabled(!_kib);
    _bidsBtn->setVisible(!_kib && !_args.isEmpty());
    if (_info.practice)
        updateSettlement(message);
    updateTitle(message);
    updateLeft(message);
    const QJsonValue red5 = message.value(QStringLiteral("red5"));
    if (isSet(red5))
        _deck->setGameNumber(red5.isString() ? red5.toString() : QString::number(red5.toDouble()));
}

void Main::updateSettlement(const QJsonObject &message)
{
    // A finished practice game is settled once, when another game is first offered.
    const bool over = std::any_of(_args.cbegin(), _args.cend(), [](const QVariant &a) {
        // Reads _args, so updateTable must have refreshed the choices before this is called.
        return a.toMap().value(QStringLiteral("event")).toString() == TarvEvent::ONEMORE;
    });
    if (!over) {
        // As soon as the offer is gone a new game is under way, and its end may be settled again.
        _settled = false;
        return;
    }
    if (_settled)
        return;
    // Set before the dialog opens, so repeated messages with the same offer do not open a second
    // one.
    _settled = true;
    // On a phone this hides the deck, and openConfirm then places the dialog on the screen itself.
    showScore();
    openConfirm(QStringLiteral("PracticeSettlement"),
                Tarvola::text(QStringLiteral("practice.settlement")) + QStringLiteral("\n\n") +
                    PracticeSettlement::text(message.value(QStringLiteral("users")).toArray()),
                Tarvola::text(QStringLiteral("practice.play_again")), TarvEvent::ONEMORE,
                Tarvola::text(QStringLiteral("practice.close")));
}

// Shows the current bid as the title, with suit signs turned into words: "7♦" becomes "7 буб". A
// message without a bid clears the title.
void Main::updateTitle(const QJsonObject &message)
{
    if (message.contains(QStringLiteral("left")) && isPortrait() && !_kib && !Tarvola::IS_TABLET) {
        setTitle(QString(), Theme::BAR_TEXT);
        return;
    }
    const QString bid = message.value(QStringLiteral("bid")).toString();
    // Spares the work for bids without a suit sign, whose title equals the bid. A bid with a sign
    // differs from its title and is set again each time.
    if (title() == bid)
        return;
    QString t = bid;
    // Colour and spoken text are taken from the original bid, since the signs are no longer in t
    // once the loop has run.
    const QColor colour = app::SuitColors::textColor(bid, app::SuitColors::Ground::Dark);
    const std::pair<QString, QString> words[] = {{QStringLiteral("♠"), QStringLiteral(" пик")},
                                                 {QStringLiteral("♣"), QStringLiteral(" треф")},
                                                 {QStringLiteral("♦"), QStringLiteral(" буб")},
                                                 {QStringLiteral("♥"), QStringLiteral(" черв")}};
    for (const auto &[sign, word] : words) {
        const qsizetype at = t.indexOf(sign);
        if (at >= 0)
            t.replace(at, sign.size(), word);
    }
    setTitle(t, colour, app::CardWords::bid(bid));
}

// Fills the four suit rows from the "left" cards. A missing key hides button and panel, while an
// empty list keeps the button and shows rows without ranks.
void Main::updateLeft(const QJsonObject &message)
{
    QString labels[4];
    for (int i = 0; i < 4; ++i)
        labels[i] = LEFT_BASE[i];
    const QJsonValue left = message.value(QStringLiteral("left"));
    if (left.isUndefined()) {
        for (int i = 0; i < 4; ++i)
            _left[i]->setText(labels[i]);
        _leftBtn->closePanel();
        _leftBtn->hide();
        return;
    }
    QStringList ranks[4];
    for (const QJsonValue &v : left.toArray()) {
        const QString c = v.toString();
        for (int i = 0; i < 4 && !c.isEmpty(); ++i) {
            // The sign is at the end and the rest is the rank: "10♥" matches index 3 and adds "10"
            // to the last row. Entries that are not text or have no known sign are skipped.
            if (c.endsWith(SUIT_SIGNS[i])) {
                ranks[i] << c.left(c.size() - SUIT_SIGNS[i].size());
                labels[i] += QLatin1Char(' ') + ranks[i].last();
                break;
            }
        }
    }
    // With four colours each suit's row takes its suit's colour; two keep the plain text.
    const bool four = app::SuitColors::palette() == app::SuitColors::Palette::Four;
    for (int i = 0; i < 4; ++i) {
        _left[i]->setText(labels[i]);
        // Shown in the game's words, said in the player's.
        _left[i]->setAccessibleName(app::CardWords::suitCards(SUIT_SIGNS[i].at(0), ranks[i]));
        const auto suit = app::SuitColors::suitOfSign(SUIT_SIGNS[i].at(0));
        _left[i]->setStyleSheet(
            four && suit ? QStringLiteral("color: %1;").arg(app::SuitColors::color(*suit).name())
                         : QString());
    }
    _leftBtn->show();
}

// Gives the text of one row, or an empty string for an index outside 0 to 3.
QString Main::leftLabel(int suit) const
{
    return suit >= 0 && suit < 4 ? _left[suit]->text() : QString();
}

// Undoes what a turn set up. It runs on each message without a turn and on each change of state,
// so it has to be harmless when no turn was active.
void Main::endTurn()
{
    _act = -1;
    _bidsBtn->setText(QString());
    // The static card fields are cleared before the lifted card is checked, because that check
    // depends on whether a turn still allows it.
    table::Card::MYTURN = false;
    table::Card::EVENT.reset();
    table::Card::ALLOWED.reset();
    table::Card::lowerIfNotPlayable();
    _vibratedOnce = false;
}

// Counts the turn down locally between messages. At zero it only clears the number; nothing is
// sent to the server.
void Main::countdownStep()
{
    if (_socket->state() != QAbstractSocket::ConnectedState || _act <= 0)
        return;
    --_act;
    if (_act > 0) {
        _bidsBtn->setText(QString::number(_act));
        // Beeps at 10, 8, 6, 4 and 2. A turn that starts at exactly 10 first beeps at 8, since the
        // value is lowered before the test.
        if (_act <= 10 && _act % 2 == 0)
            platform::Sound::play(QStringLiteral("beep"));
    } else {
        _bidsBtn->setText(QString());
    }
}

// hideComps closes every other panel first, so at most one of bids, score and chat is open at a
// time.
void Main::showPanel(QWidget *panel)
{
    hideComps();
    // A tablet keeps the lobby or the table beside the panel.
    if (Tarvola::IS_TABLET)
        showComps();
    panel->show();
}

void Main::hidePanel(QWidget *panel)
{
    // On a phone the main view was hidden for the panel and must return; on a tablet it is already
    // visible and this changes nothing.
    showComps();
    panel->hide();
}

void Main::toggleScore()
{
    _scoreComp->isVisible() ? hideScore() : showScore();
}

void Main::showScore()
{
    showPanel(_scoreComp);
    shakeScore();
}

void Main::hideScore()
{
    hidePanel(_scoreComp);
}

void Main::toggleBids()
{
    _bidsList->isVisible() ? hideBids() : showBids();
}

void Main::showBids()
{
    showPanel(_bidsList);
    // Opened from the keyboard too: its digits, arrows and Enter go to the list at once.
    _bidsList->setFocus();
}

void Main::hideBids()
{
    // Asked before hiding, since a hidden widget loses the focus. The deck gets it back only if
    // the list had it, so a field in use elsewhere is not disturbed.
    const bool keys = _bidsList->hasFocus();
    hidePanel(_bidsList);
    if (keys && _deck->isVisible())
        _deck->setFocus();
}

void Main::toggleChat()
{
    _chatGroup->isVisible() ? hideChat() : showChat();
}

void Main::showChat()
{
    showPanel(_chatGroup);
    scrollChat();
}

// Closing the chat discards its lines, so the number on the button counts lines since the chat was
// last closed.
void Main::hideChat()
{
    hidePanel(_chatGroup);
    clearChat();
}

void Main::clearChat()
{
    _buffer->clear();
    _chatBtn->setText(QString());
}

void Main::scrollChat()
{
    if (_chatList->isVisible())
        app::Util::scrollToBottom(_chatList);
}

// Does nothing while the chat is closed; showChat scrolls to the end when it opens.
void Main::followChat()
{
    if (!_chatList->isVisible())
        return;
    QScrollBar *bar = _chatList->verticalScrollBar();
    bar->setValue(bar->maximum());
}

QStringList Main::chatLines() const
{
    QStringList lines;
    for (const QVariant &l : _buffer->source())
        lines << l.toMap().value(QStringLiteral("label")).toString();
    return lines;
}

// Shows a line as a bubble at its seat and adds it to the chat list. Empty texts and lines of type
// "card" are ignored altogether.
void Main::handleChat(const QJsonObject &chat)
{
    const QString text = chat.value(QStringLiteral("str")).toString();
    if (text.isEmpty() || chat.value(QStringLiteral("type")).toString() == QLatin1String("card"))
        return;
    if (text.contains(QStringLiteral("Ку-ку!")))
        platform::Sound::play(QStringLiteral("kuku"));
    const QJsonValue pos = chat.value(QStringLiteral("pos"));
    // A line without "pos" belongs to seat 0. One with a position outside 0 to 2 gets no bubble
    // but is still listed.
    const int p = pos.isUndefined() ? 0 : protocol::JsonInt::toInt(pos, -1);
    if (p >= 0 && p <= 2)
        showBubble(p, text);
    const QString name = chat.value(QStringLiteral("name")).toString();
    const QString prefix =
        name.isEmpty() ? QString() : QLatin1Char('<') + name + QStringLiteral("> ");
    _buffer->appendSource(
        QVariantMap{{QStringLiteral("id"), chat.value(QStringLiteral("id")).toString()},
                    {QStringLiteral("label"), prefix + text}});
    // A server that talks without end must not fill the memory while the chat stays closed.
    if (_buffer->sourceCount() > MAX_CHAT)
        _buffer->removeSource(0);
    _chatBtn->setText(QString::number(_buffer->sourceCount()));
}

void Main::handleEnter()
{
    const QString text = _chatInput->text();
    // A text that does not fit stays in the field, so the player can shorten it.
    if (!protocol::ChatText::fits(text))
        return;
    fetch(TarvEvent::CHAT, text);
    _chatInput->clear();
}

void Main::handleKuku()
{
    fetch(TarvEvent::CHAT, QStringLiteral("Ку-ку!"));
    // On a phone the chat covers the table, so it is closed to let the player see what follows.
    if (!Tarvola::IS_TABLET)
        hideChat();
}

void Main::updateScore(const QJsonArray &users, int pass)
{
    _score->update(users, pass);
}

bool Main::gameFinished() const
{
    return _score->finished();
}

// Refreshes the sheet before the shake, so the movement shows the current score.
void Main::shakeScore()
{
    _score->refresh();
    _score->shake();
}

void Main::showBubble(int seat, const QString &text)
{
    _bubble[seat]->setText(text);
}

// ---- The lobby -------------------------------------------------------------------------------

void Main::resetLobby(const QJsonValue &ids)
{
    // Cleared before the check, so a value that is not a list leaves the lobby empty.
    _users.clear();
    if (!ids.isArray())
        return;
    for (const QJsonValue &id : ids.toArray())
        if (id.isString())
            _users << id.toString();
}

// Accepts a single id or a list of them and skips ids already present, so a repeated message does
// not raise the count.
void Main::addLobby(const QJsonValue &value)
{
    QJsonArray ids;
    if (value.isArray())
        ids = value.toArray();
    else if (value.isString())
        ids.append(value);
    else
        return;
    for (const QJsonValue &id : std::as_const(ids))
        if (id.isString() && !_users.contains(id.toString()))
            _users << id.toString();
}

void Main::removeLobby(const QJsonValue &id)
{
    if (!id.isString())
        return;
    // Takes out one occurrence; an unknown id changes nothing.
    const qsizetype at = _users.lastIndexOf(id.toString());
    if (at >= 0)
        _users.removeAt(at);
}

void Main::resetGames(const QJsonValue &tables)
{
    _tables->reset(tables);
    updateLabels();
    // The rows must be laid out before the list can scroll to one of them.
    QTimer::singleShot(0, this, &Main::restoreIndex);
}

// The labels are counted again only when the table model reports a change, as with removal and
// replacement below.
void Main::addGames(const QJsonValue &table)
{
    if (_tables->add(table))
        updateLabels();
}

void Main::removeGames(const QJsonValue &id)
{
    if (_tables->remove(id))
        updateLabels();
}

void Main::replaceGames(const QJsonValue &table)
{
    if (_tables->replace(table))
        updateLabels();
}

bool Main::vacantGame(const QVariant &entry)
{
    return LobbyTables::vacantGame(entry);
}

bool Main::fullGame(const QVariant &entry)
{
    return LobbyTables::fullGame(entry);
}

void Main::handleRadio()
{
    // Passing no filter shows all tables. The two static functions serve as plain predicates and
    // need no screen object.
    if (_vacBtn->isChecked())
        _games->setFilter(&Main::vacantGame);
    else if (_fullBtn->isChecked())
        _games->setFilter(&Main::fullGame);
    else
        _games->setFilter(nullptr);
}

// Refreshes the counts on the filter buttons and in the title after tables change and on a resize.
// The number of players is whatever _users holds at that moment.
void Main::updateLabels()
{
    const int total = _tables->total();
    const int vacant = _tables->vacant();
    const int full = _tables->full();
    // A phone in portrait has no room for long words, so the heading is dropped and short forms
    // are used.
    const bool shortLabels = !Tarvola::IS_TABLET && isPortrait();
    _radioLabel->setText(shortLabels ? QString() : Tarvola::text(QStringLiteral("navbar.tables")));
    _radioLabel->setVisible(!shortLabels);
    setTitle(Tarvola::text(QStringLiteral("main.lobby")) + QStringLiteral(": ") +
                 QString::number(_users.size()),
             Theme::BAR_TEXT);
    _allBtn->setText(Tarvola::text(QStringLiteral("navbar.all")) + QLatin1Char(' ') +
                     QString::number(total));
    _vacBtn->setText(Tarvola::text(shortLabels ? QStringLiteral("navbar.vacant_short")
                                               : QStringLiteral("navbar.vacant_long")) +
                     QLatin1Char(' ') + QString::number(vacant));
    _fullBtn->setText(Tarvola::text(shortLabels ? QStringLiteral("navbar.full_short")
                                                : QStringLiteral("navbar.full_long")) +
                      QLatin1Char(' ') + QString::number(full));
    for (QPushButton *b : {_allBtn, _vacBtn, _fullBtn})
        b->setAccessibleName(b->text());
}

void Main::restoreIndex()
{
    // Row 0 needs no scrolling. A row beyond the present list keeps INDEX, so a later full list
    // can still use it; a successful scroll clears it and happens only once.
    if (INDEX > 0 && INDEX < _games->count()) {
        const QModelIndex row = _games->index(INDEX);
        _lobbyList->scrollTo(row, QAbstractItemView::PositionAtCenter);
        INDEX = -1;
    }
}

} // namespace tarvola::views
