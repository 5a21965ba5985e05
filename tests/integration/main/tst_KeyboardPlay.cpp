// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// Keyboard play at the game screen: the arrows and Enter over the player's hand, digits in the
// list of choices. What reaches the server must be what a drag or a tap would have sent.
// The game screen's table alone plays the player's own hand so.
#include "MainFixture.h"
#include "app/ComfortOptions.h"
#include "platform/Confirm.h"
#include "table/Card.h"
#include "table/Deck.h"
#include "table/HandFocus.h"
#include "views/Replay.h"

#include <QGraphicsRectItem>
#include <QJsonDocument>
#include <QListView>
#include <QTest>

using namespace tarvola;
using namespace tarvola::testing;
using app::ComfortOptions;
using table::Card;
using table::Deck;

using Keys = QList<int>;

namespace {
QJsonObject msg(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// K♦ is played from five cards, so the hand keeps a gap in its third slot; 9♠ is not allowed.
const char *BEFORE =
    R"({"users":[{"pos":0,"id":"DE42","hand":["7♠","8♠","К♦","9♠","10♣"]},{"pos":1,"id":"VK7","ncards":10},{"pos":2,"id":"OK9","ncards":10}]})";
const char *TURN =
    R"({"users":[{"pos":0,"id":"DE42","hand":["7♠","8♠","9♠","10♣"]},{"pos":1,"id":"VK7","ncards":9,"card":"К♣"},{"pos":2,"id":"OK9","ncards":10}],"turn":{"event":"PLAY","args":["7♠","8♠","10♣"]}})";
const char *BIDDING =
    R"({"users":[{"pos":0,"id":"DE42","hand":["7♠","8♠"]}],"turn":{"event":"BID","args":["6♠","6♣","Пас"]},"aux":[{"event":"MISERE","label":"Мизер"}]})";

/** The game screen seated at a table of the fake server, its log of requests empty. */
struct Seated
{
    FakeGameServer server;
    std::unique_ptr<MainFixture> f;
    views::Main *m = nullptr;

    Seated()
    {
        server.listen();
        f = std::make_unique<MainFixture>(QList<quint16>{server.port()});
        m = f->main;
        server.waitForRequests(1);
        server.clearRequests();
    }
    Deck *deck() const { return m->deck(); }
    Card *card(const QString &code) const
    {
        for (Card *c : deck()->hand(Deck::YOU))
            if (c->isVisible() && c->str() == code)
                return c;
        return nullptr;
    }
    /** Nothing was sent before this: a marker request is the first one the server reads. */
    bool nothingSent()
    {
        m->fetch(QStringLiteral("MARK"));
        return server.waitForRequests(1) && server.requests().at(0).event == QLatin1String("MARK");
    }
    /** The card dropped on the middle of the table, as the pointer does it. */
    void drag(Card *card)
    {
        card->handleDown(card->pos());
        card->handleDrag(deck()->middle()->sceneBoundingRect().center());
        card->handleUp();
    }
};

QString codeOf(const Card *card)
{
    return card ? card->str() : QString();
}
} // namespace

class tst_KeyboardPlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        ComfortOptions::set(ComfortOptions::CONFIRM_PLAY, false);
        Card::LIFTED = nullptr;
    }

    void handKeys_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<bool>("confirm"); // a move waits for its confirmation
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("lifted");
        QTest::addColumn<QString>("sent"); // the card played, empty when nothing is sent
        const int L = Qt::Key_Left, R = Qt::Key_Right, U = Qt::Key_Up, D = Qt::Key_Down,
                  E = Qt::Key_Return;
        QTest::newRow("Right focuses the first card, Enter plays it") << Keys{R, E} << false << "7♠"
                                                                      << ""
                                                                      << "7♠";
        QTest::newRow("one step right, the second card") << Keys{R, R, E} << false << "8♠"
                                                         << ""
                                                         << "8♠";
        QTest::newRow("a gap is stepped over") << Keys{R, R, R} << false << "9♠"
                                               << ""
                                               << "";
        QTest::newRow("Enter on a card the turn forbids sends nothing")
            << Keys{R, R, R, E} << false << "9♠"
            << ""
            << "";
        QTest::newRow("Left from nowhere focuses the last card, keypad Enter plays it")
            << Keys{L, Qt::Key_Enter} << false << "10♣"
            << ""
            << "10♣";
        QTest::newRow("the focus stops at the end") << Keys{L, R, R, E} << false << "10♣"
                                                    << ""
                                                    << "10♣";
        QTest::newRow("back left over the gap") << Keys{L, L, L, E} << false << "8♠"
                                                << ""
                                                << "8♠";
        QTest::newRow("Up lifts") << Keys{R, U} << false << "7♠"
                                  << "7♠"
                                  << "";
        QTest::newRow("Up then Enter plays the lifted card") << Keys{R, U, E} << false << "7♠"
                                                             << ""
                                                             << "7♠";
        QTest::newRow("Down lowers") << Keys{R, U, D} << false << "7♠"
                                     << ""
                                     << "";
        QTest::newRow("Up lifts no forbidden card") << Keys{R, R, R, U} << false << "9♠"
                                                    << ""
                                                    << "";
        QTest::newRow("moving on lowers the lifted card") << Keys{R, U, R} << false << "8♠"
                                                          << ""
                                                          << "";
        QTest::newRow("keys before a focus do nothing") << Keys{U, D, E} << false << ""
                                                        << ""
                                                        << "";
        QTest::newRow("to confirm, Enter lifts first") << Keys{R, E} << true << "7♠"
                                                       << "7♠"
                                                       << "";
        QTest::newRow("to confirm, a second Enter plays") << Keys{R, E, E} << true << "7♠"
                                                          << ""
                                                          << "7♠";
    }
    void handKeys()
    {
        QFETCH(Keys, keys);
        QFETCH(bool, confirm);
        QFETCH(QString, focused);
        QFETCH(QString, lifted);
        QFETCH(QString, sent);
        Seated s;
        ComfortOptions::set(ComfortOptions::CONFIRM_PLAY, confirm);
        s.m->update(msg(BEFORE));
        s.m->update(msg(TURN));
        QCOMPARE(s.deck()->countVisibleCards(s.deck()->hand(Deck::YOU)), 4);
        for (int key : keys)
            QTest::keyClick(s.deck(), Qt::Key(key));

        table::HandFocus *focus = s.deck()->handFocus();
        QCOMPARE(codeOf(focus->card()), focused);
        // The ring is on the focused card and nowhere else.
        QCOMPARE(focus->ring()->isVisible(), !focused.isEmpty());
        if (!focused.isEmpty())
            QCOMPARE(focus->ring()->parentItem(), focus->card());
        QCOMPARE(codeOf(Card::LIFTED), lifted);
        if (sent.isEmpty()) {
            QVERIFY(s.nothingSent());
            return;
        }
        QVERIFY(s.server.waitForRequests(1));
        QCOMPARE(s.server.requests().at(0).event, QStringLiteral("PLAY"));
        QCOMPARE(s.server.requests().at(0).arg, std::optional<QString>(sent));
        QVERIFY(!s.deck()->animates()); // the own move is not flown again
        // The same card dragged onto the middle at the same turn: the very same frame.
        s.m->update(msg(TURN));
        s.drag(s.card(sent));
        QVERIFY(s.server.waitForRequests(2));
        QCOMPARE(s.server.rawFrames().at(1), s.server.rawFrames().at(0));
    }

    // A played card leaves the hand: the focus goes to its right neighbour, else to its left.
    void focusFollowsTheHand()
    {
        Seated s;
        s.m->update(msg(BEFORE));
        s.m->update(msg(TURN));
        QTest::keyClick(s.deck(), Qt::Key_Left);
        QTest::keyClick(s.deck(), Qt::Key_Left);
        QTest::keyClick(s.deck(), Qt::Key_Left);
        QCOMPARE(codeOf(s.deck()->handFocus()->card()), QStringLiteral("8♠"));
        s.m->update(
            msg(R"({"users":[{"pos":0,"id":"DE42","hand":["7♠","9♠","10♣"],"card":"8♠"}]})"));
        QCOMPARE(codeOf(s.deck()->handFocus()->card()), QStringLiteral("9♠"));
        s.m->update(msg(R"({"users":[{"pos":0,"id":"DE42","hand":["7♠"]}]})"));
        QCOMPARE(codeOf(s.deck()->handFocus()->card()), QStringLiteral("7♠"));
        QCOMPARE(s.deck()->handFocus()->ring()->parentItem(), s.card(QStringLiteral("7♠")));
        s.m->update(msg(R"({"users":[{"pos":0,"id":"DE42","hand":[]}]})"));
        QVERIFY(!s.deck()->handFocus()->card());
        QVERIFY(!s.deck()->handFocus()->ring()->isVisible());
    }

    // The focused card lies above its neighbours; a press of the pointer takes the ring away.
    void ringShowsAboveTheHandUntilThePointer()
    {
        Seated s;
        s.m->update(msg(TURN));
        QTest::keyClick(s.deck(), Qt::Key_Right);
        const Card *first = s.card(QStringLiteral("7♠"));
        for (const Card *c : s.deck()->hand(Deck::YOU))
            if (c != first)
                QVERIFY(first->zValue() > c->zValue());
        QVERIFY(first->zValue() < s.deck()->hand(Deck::LEFT).first()->zValue());
        const qreal rest = s.card(QStringLiteral("8♠"))->zValue();
        QTest::keyClick(s.deck(), Qt::Key_Right);
        QVERIFY(first->zValue() < rest); // back in its place
        QTest::mouseClick(s.deck()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!s.deck()->handFocus()->card());
        QVERIFY(!s.deck()->handFocus()->ring()->isVisible());
    }

    void digits_data()
    {
        QTest::addColumn<bool>("open");      // the list of choices is shown before the key
        QTest::addColumn<bool>("fromTable"); // the key reaches the screen through the table
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");    // the row chosen, -1 for none
        QTest::addColumn<bool>("shown"); // the list is shown after the key
        QTest::newRow("2 in the open list bids its second choice")
            << true << false << int(Qt::Key_2) << 1 << false;
        QTest::newRow("1 from the table beside the open list")
            << true << true << int(Qt::Key_1) << 0 << false;
        QTest::newRow("3 with the list closed opens it and bids nothing")
            << false << true << int(Qt::Key_3) << -1 << true;
        QTest::newRow("9 beyond the list's four rows does nothing")
            << true << false << int(Qt::Key_9) << -1 << true;
        QTest::newRow("0 is no row") << true << false << int(Qt::Key_0) << -1 << true;
        QTest::newRow("Enter chooses the list's current row")
            << true << false << int(Qt::Key_Return) << 2 << false;
    }
    void digits()
    {
        QFETCH(bool, open);
        QFETCH(bool, fromTable);
        QFETCH(int, key);
        QFETCH(int, row);
        QFETCH(bool, shown);
        Seated s;
        s.m->update(msg(BIDDING));
        auto *list = static_cast<QListView *>(s.f->comp("_bidsList"));
        if (open) {
            s.m->showBids();
            QVERIFY(list->hasFocus() || !list->window()->isActiveWindow());
            list->setCurrentIndex(list->model()->index(2, 0));
        }
        QTest::keyClick(fromTable ? static_cast<QWidget *>(s.deck()) : list, Qt::Key(key));
        QCOMPARE(list->isVisible(), shown);
        if (row < 0) {
            QVERIFY(s.nothingSent());
            return;
        }
        QVERIFY(s.server.waitForRequests(1));
        QCOMPARE(s.server.requests().at(0).event, QStringLiteral("BID"));
        // A tap on the same row sends the very same frame.
        list->clicked(list->model()->index(row, 0));
        QVERIFY(s.server.waitForRequests(2));
        QCOMPARE(s.server.rawFrames().at(1), s.server.rawFrames().at(0));
    }

    // The game screen's bottom hand is the player's: it takes his keys and his large cards.
    void gameScreenTableIsThePlayers_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("large cards chosen") << true;
        QTest::newRow("large cards not chosen") << false;
    }
    void gameScreenTableIsThePlayers()
    {
        QFETCH(bool, large);
        TestEnvironment env;
        ComfortOptions::set(ComfortOptions::LARGE_CARDS, large);
        views::Main main;
        QCOMPARE(main.deck()->largeCards(), large);
        QVERIFY(main.deck()->keyboardPlay());
        // In the replay the bottom hand is nobody's in particular.
        views::Replay replay;
        Deck *other = replay.deck();
        QVERIFY(!other->largeCards() && !other->keyboardPlay());
        other->updateCards(0, QStringList{"7♠", "8♠"}, std::nullopt, 0, std::nullopt, std::nullopt,
                           0, std::nullopt, std::nullopt, 0, std::nullopt);
        QTest::keyClick(other, Qt::Key_Right);
        QVERIFY(!other->handFocus()->card());
    }

    // The misère row asks first, by key as by tap.
    void digitForMisereAsks()
    {
        Seated s;
        s.m->update(msg(BIDDING));
        s.m->showBids();
        QTest::keyClick(s.f->comp("_bidsList"), Qt::Key_4);
        platform::Confirm *c = platform::Confirm::current();
        QVERIFY(c);
        QCOMPARE(c->objectName(), QStringLiteral("ConfirmMisere"));
        c->cancel();
        QVERIFY(s.nothingSent());
    }
};

QTEST_MAIN(tst_KeyboardPlay)
#include "tst_KeyboardPlay.moc"
