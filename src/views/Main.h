// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/PlayerInfo.h"
#include "platform/Screen.h"
#include "protocol/FrameReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QStringList>

#include <optional>

class QBoxLayout;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTcpSocket;
class QTimer;
class QToolButton;

namespace tarvola::platform {
class BusyIndicator;
class Confirm;
class DropDownButton;
class FilteredCollection;
} // namespace tarvola::platform

namespace tarvola::table {
class Bubble;
class Deck;
class Score;
} // namespace tarvola::table

namespace tarvola::views {

class LobbyTables;

/**
 * The game screen. Pushed by a sign-in screen with the player's identity record, it owns the one
 * connection to the game server: it connects through the server list, logs in, keeps the link
 * alive, reconnects after every failure, and routes each server message to the lobby, the table
 * and the chat. It is always in one of three states, which decide what it shows.
 */
class Main : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr unsigned RECONNECT = 10;
    static constexpr unsigned REFRESH = 90;
    /** The chat keeps this many newest lines while it is closed; older ones give way. */
    static constexpr int MAX_CHAT = 500;
    static const QString STATE_CONNECTING;
    static const QString STATE_IN_LOBBY;
    static const QString STATE_IN_GAME;
    /** The lobby row the player joined last; outlives any one game screen. */
    static int INDEX;

    explicit Main(QWidget *parent = nullptr);
    ~Main() override;

    void setData(const QVariant &data) override;
    QVariant data() const override;
    void activate() override;
    void deactivate() override;
    QWidget *navigationContent() override;
    QList<QWidget *> actionContent() override;
    bool handleBackKey() override;
    bool handleMenuKey() override;

    /** Drops the connection; with restart a new attempt follows one second later. */
    void disconnect(bool restart = false);
    /** Sends one request; dropped silently when it cannot be written. */
    void fetch(const QString &event, const std::optional<QString> &arg = std::nullopt);
    /** Routes one decoded server message. */
    void update(const QJsonObject &message);

    /** Where a message goes: the lobby key that decides it, the table, and the chat. */
    struct Route
    {
        QString lobbyKey; ///< empty when no lobby key is set
        bool table = false;
        bool chat = false;
    };
    static Route route(const QJsonObject &message);

    QString state() const { return _state; }
    /** The timer's tick handler, public so that tests can drive the clock. */
    void handleTimer();
    unsigned ticks() const { return _ticks; }
    QTimer *timer() const { return _timer; }
    QTcpSocket *socket() const { return _socket; }
    int serverIndex() const { return _serverIndex; }
    int goodServerIndex() const { return _goodServerIndex; }

    void handleLeave();
    /** Leaves the table: "LEAVE" online, the game screen itself in practice. */
    void leaveTable();

    // The table's panels and the chat.
    void toggleScore();
    void showScore();
    void hideScore();
    void toggleBids();
    void showBids();
    void hideBids();
    void toggleChat();
    void showChat();
    void hideChat();
    void clearChat();
    void handleEnter();
    void handleKuku();
    /** The chat lines waiting in the list, oldest first. */
    QStringList chatLines() const;
    /** The choices now offered: event, label and, for choices of a turn, arg. */
    const QVariantList &choices() const { return _args; }
    int act() const { return _act; }
    bool watching() const { return _kib; }
    table::Deck *deck() const { return _deck; }
    QString leftLabel(int suit) const;

    // The lobby.
    void resetLobby(const QJsonValue &ids);
    void addLobby(const QJsonValue &value);
    void removeLobby(const QJsonValue &id);
    void resetGames(const QJsonValue &tables);
    void addGames(const QJsonValue &table);
    void removeGames(const QJsonValue &id);
    void replaceGames(const QJsonValue &table);
    static bool vacantGame(const QVariant &entry);
    static bool fullGame(const QVariant &entry);
    void updateLabels();
    void restoreIndex();
    const QStringList &lobbyUsers() const { return _users; }
    platform::FilteredCollection *games() const { return _games; }

Q_SIGNALS:
    /** A message was routed; tests and benchmarks follow the screen with it. */
    void messageHandled();
    /** A connection attempt started to this position of the server list. */
    void connectionAttempted(int index);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    /** Digits choose in the list of choices (the table's own keys are the table's). */
    void keyPressEvent(QKeyEvent *event) override;

private:
    void init();
    // One builder per panel; init() calls them in this order.
    void buildBar();
    void buildLogo();
    void buildLobby();
    void buildTable();
    void buildChat();
    void nameComponents();
    void buildLayout();
    void setState(const QString &state);
    void handleTcpConnect();
    void handleTcpData();
    void handleTcpError();
    void handleResize();
    void handleRadio();
    void handleAction(const QString &event, const std::optional<QString> &arg, QObject *source);
    void handleChat(const QJsonObject &chat);
    void updateTable(const QJsonObject &message);
    void resetTimer();
    void initDirectory(const QString &id, const QString &auth);
    void countdownStep();
    /** Ends the player's turn: the countdown, the vibration mark and the cards' turn state. */
    void endTurn();
    void hideTableCards();
    void setChatInLobby(bool inLobby);
    bool mayLeaveAtOnce() const;
    void updateTitle(const QJsonObject &message);
    // The score sheet and the speech bubbles, as their components give them.
    void updateScore(const QJsonArray &users, int pass);
    bool gameFinished() const;
    void shakeScore();
    void showBubble(int seat, const QString &text);
    void updateLeft(const QJsonObject &message);
    void showPanel(QWidget *panel);
    void hidePanel(QWidget *panel);
    void openConfirm(const QString &name, const QString &question, const QString &yes,
                     const QString &event, const QString &no = QString());
    /** In practice: the settlement and "play again" once a game is over. */
    void updateSettlement(const QJsonObject &message);
    void scrollChat();
    /** Keeps the open chat at its newest line when lines come or rows re-wrap. */
    void followChat();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideBtns();
    void hideComps();
    void showComps();
    void closeConfirms();
    void relayout();

    QString _state;
    app::PlayerInfo _info;
    bool _hasInfo = false;
    QJsonObject _login;
    QTcpSocket *_socket = nullptr;
    QTimer *_timer = nullptr;
    unsigned _ticks = 0;
    int _serverIndex = -1;
    int _goodServerIndex = -1;
    int _connectingIndex = -1;
    protocol::FrameReader _reader;
    bool _muteVibration = false;
    bool _active = false;
    bool _kib = false;
    bool _vibratedOnce = false;
    bool _settled = false;
    int _act = -1;
    QVariantList _args;

    QStringList _users;
    LobbyTables *_tables = nullptr;
    platform::FilteredCollection *_games = nullptr; // the tables' list model

    QToolButton *_backBtn = nullptr;
    platform::BusyIndicator *_busy = nullptr;
    platform::DropDownButton *_leftBtn = nullptr;
    QToolButton *_bidsBtn = nullptr;
    QToolButton *_chatBtn = nullptr;
    QToolButton *_scoreBtn = nullptr;
    QLabel *_logo = nullptr;
    QWidget *_lobbyGroup = nullptr;
    QLabel *_radioLabel = nullptr;
    QButtonGroup *_filter = nullptr;
    QPushButton *_allBtn = nullptr;
    QPushButton *_vacBtn = nullptr;
    QPushButton *_fullBtn = nullptr;
    QListView *_lobbyList = nullptr;
    table::Deck *_deck = nullptr;
    table::Bubble *_bubble[3] = {};
    table::Score *_score = nullptr;
    QWidget *_deckComp = nullptr;
    QListView *_bidsList = nullptr;
    platform::FilteredCollection *_bids = nullptr;
    platform::FilteredCollection *_buffer = nullptr;
    QLabel *_left[4] = {};
    QWidget *_scoreComp = nullptr;
    QWidget *_chatGroup = nullptr;
    QListView *_chatList = nullptr;
    QLineEdit *_chatInput = nullptr;
    QPushButton *_kukuBtn = nullptr;
    QBoxLayout *_layout = nullptr;
    QList<QPointer<platform::Confirm>> _confirms;
};

} // namespace tarvola::views
