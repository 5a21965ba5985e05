// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QGraphicsView>
#include <QJsonObject>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;

namespace tarvola::platform {
class Navigator;
}

namespace tarvola::table {

class Card;
class Felt;
class HandFocus;
class TableSpeech;
class User;

/** One table state as the table component needs it, read from a server message or a replay. */
struct TableState
{
    struct Hand
    {
        /** Closed cards; 0 or less means the hand is given open. */
        int ncards = 0;
        std::optional<QStringList> hand;
        /** The card this player has in the current trick. */
        std::optional<QString> card;
    };

    std::array<Hand, 3> seats;
    int ntable = 0;
    std::optional<QStringList> table;
    /** The seat that newly shown closed table cards fly from, or -1. */
    int from = -1;

    /**
     * The state of a table message: seat records of "users" by their "pos" (below 3), the
     * message's "ntable" and "table", and as source the first seat whose "prev" holds exactly
     * two entries.
     */
    static TableState fromMessage(const QJsonObject &message);
};

/**
 * The table component of the game screen and of the replay viewer: a view over its own scene
 * with the felt, the 41 cards (made once, never replaced), the three seats, the drop zone and
 * the game number. It lays itself out from its size and turns every table state into shown,
 * hidden, moved and flying cards; it holds no game rules. Cards' action events bubble from
 * this view to its parent.
 */
class Deck : public QGraphicsView
{
    Q_OBJECT
public:
    enum Seat { YOU = 0, LEFT = 1, RIGHT = 2, TABLE = 3 };
    static const QHash<QString, int> OFFSET;
    static constexpr int HAND_SLOTS = 12;
    static constexpr int TABLE_SLOTS = 2;
    static constexpr int FLIGHT_MS = 400;
    static constexpr int FLIGHT_STEP_MS = 300;
    static constexpr int DEAL_MS = 500;
    /** With large cards the player's own hand is drawn this much larger, or as much as fits. */
    static constexpr qreal LARGE = 1.3;
    static constexpr qreal LARGE_STEP = 0.05;

    explicit Deck(QWidget *parent = nullptr);
    ~Deck() override;

    /** Applies one table state: trick cards first, then the hands, then the table. */
    void updateCards(const TableState &state);
    void updateCards(int ncards0, const std::optional<QStringList> &hand0,
                     const std::optional<QString> &card0, int ncards1,
                     const std::optional<QStringList> &hand1, const std::optional<QString> &card1,
                     int ncards2, const std::optional<QStringList> &hand2,
                     const std::optional<QString> &card2, int ntable,
                     const std::optional<QStringList> &table, int from = -1);
    /** The next updateCards puts everything in place without flights. */
    void skipAnimation() { _animate = false; }
    bool animates() const { return _animate; }
    /** Hides every card of the four hands; trick cards stay. */
    void hideAll();
    /** Stops every flight, lays out the four hands and puts the trick cards in place. */
    void placeAll();
    /** Shows "#" and the text in the middle of the table, or nothing for an empty text. */
    void setGameNumber(const QString &text);
    QString gameNumber() const;

    /** The bottom hand drawn larger, where it is the player's own (off until set). */
    void setLargeCards(bool on);
    bool largeCards() const { return _largeCards; }
    /** The scale of the player's own cards: Card::SCALE, or more with large cards. */
    qreal ownScale() const { return _ownScale; }

    /** The layout pass: everything is placed from this size, in the table's units. */
    void setSize(const QSizeF &size);
    QSizeF size() const { return _size; }

    /** The three seats, by seat number (YOU, LEFT, RIGHT). */
    User *user(int seat) const { return _user[seat]; }
    std::array<User *, 3> _user{};

    /**
     * Takes a speech bubble for a seat into the table: stacked above the seats and placed by
     * the avatar size at every layout pass. A seat's earlier bubble goes.
     */
    void setBubble(int seat, std::unique_ptr<QGraphicsItem> bubble);
    QGraphicsItem *bubble(int seat) const { return _bubble[seat].get(); }
    // Owned here, so they die with the table and before the scene they sit in.
    std::array<std::unique_ptr<QGraphicsItem>, 3> _bubble;

    /** Where a profile is opened; the program's navigator when not set. */
    platform::Navigator *navigator = nullptr;

    /** Opens the profile of the player in a seat; an empty seat does nothing. */
    void toggleInfo(int seat);
    /** Whether a tap on a seat opens the player's profile (not in a game without a site). */
    void setProfilesShown(bool shown) { _profilesShown = shown; }

    /**
     * The bottom hand played from the keyboard, where it is the player's own (off until set);
     * the table takes the keys once it has the focus, a click or Tab gives it.
     */
    void setKeyboardPlay(bool on);
    bool keyboardPlay() const { return _keyboardPlay; }
    /** The keyboard's focus over the player's own hand. */
    HandFocus *handFocus() const { return _focus.get(); }

    // Read by tests and the benchmark.
    const QList<Card *> &hand(int seat) const { return _hand[seat]; }
    Card *trickCard(int seat) const { return _card[seat]; }
    QGraphicsRectItem *middle() const { return _middle; }
    QGraphicsScene *tableScene() const { return _scene; }
    int countVisibleCards(const QList<Card *> &cards) const;
    QPointF endPosition(int seat) const { return {_endX[seat], _endY[seat]}; }
    QPointF startPosition(int seat) const { return {_startX[seat], _startY[seat]}; }
    qreal endRotation(int seat) const { return _endRot[seat]; }
    /** The player's own seat's height; it lies along the bottom edge. */
    qreal ownSeatHeight() const { return _ownSeatHeight; }
    /** The distance between two slots of the player's hand. */
    qreal ownStep() const { return _ownStep; }
    /** Every card the table made, in stacking order; the list never changes. */
    QList<Card *> allCards() const;
    /** What the table says to a screen reader. */
    TableSpeech *speech() const { return _speech; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    /** A press that no card takes lowers a lifted card, or plays it on the middle. */
    void mousePressEvent(QMouseEvent *event) override;
    /** Keyboard play: the arrows and Enter over the own hand; other keys go on to the screen. */
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void updateCard(const std::optional<QString> &code, int seat);
    /** The origin of a flight to this card: a matching or closed card of the seat's hand. */
    QPointF findCard(const Card *card, int seat, qreal *rotation) const;
    void mergeClosed(int n, int seat, int from = -1);
    void mergeOpened(const std::optional<QStringList> &list, int seat);
    void resetHand(const QStringList &list, int seat);
    void placeHand(int seat);
    void placeCard(Card *card, int i, int seat);
    void layoutBubbles();
    /**
     * Lays out the own hand with its cards k times the others: its parabola, step and seat.
     * Whether it fits at that size: clear of the trick, with room for the side hands above.
     */
    bool layOwnHand(qreal k);

    QGraphicsScene *_scene = nullptr;
    Felt *_felt = nullptr;
    QGraphicsSimpleTextItem *_tf = nullptr;
    QGraphicsRectItem *_middle = nullptr;
    std::array<QList<Card *>, 4> _hand;
    std::array<Card *, 3> _card{};
    // Its ring sits on a card, so it goes before the scene and its cards do.
    std::unique_ptr<HandFocus> _focus;

    bool _animate = false;
    bool _talonHigher = false;
    bool _largeCards = false;
    bool _keyboardPlay = false;
    qreal _ownScale = 1;
    qreal _ownTop = 0;
    bool _profilesShown = true;
    QSizeF _size;
    qreal _a = 0, _b = 0, _p = 0, _q = 0, _r = 0;
    // The player's own seat is a band low enough that his whole hand shows above it, and the
    // side hands' rows fit between the top seats and that hand.
    qreal _ownSeatHeight = 0;
    qreal _ownStep = 0;
    qreal _sideTop = 0;
    qreal _rowStep = 0;
    qreal _numberTop = 0, _numberBottom = 0;
    std::array<qreal, 4> _startX{}, _startY{}, _startRot{}, _endX{}, _endY{}, _endRot{};
    std::array<int, 4> _leftOffset{}, _rightOffset{};
    TableSpeech *_speech = nullptr;
};

} // namespace tarvola::table
