// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "table/Card.h"

#include "TestHelpers.h"
#include "app/ComfortOptions.h"
#include "protocol/TarvEvent.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTest>

using tarvola::protocol::TarvEvent;
using tarvola::table::Card;

namespace {

/** The game screen's place in the widget tree: takes every action event that bubbles up. */
class Host : public QWidget
{
public:
    QList<QPair<QString, QString>> actions;

protected:
    // The type is checked before the cast, which is valid for this event type only. Accepting the
    // event marks it as handled, and other events take the normal widget path.
    bool event(QEvent *e) override
    {
        if (e->type() == TarvEvent::qtType()) {
            auto *te = static_cast<TarvEvent *>(e);
            actions.append({te->event(), te->arg().value_or(QStringLiteral("<none>"))});
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

// At scale 1 the drop zone is 50 x 262 with its top left at (375, 100); cards are 100 x 150.
const QRectF ZONE(375, 100, 50, 262);
// Clear of the zone even for a held card: at 2.5 times its size it is 250 wide and reaches from 25
// to 275, while the zone starts at 375.
const QPointF AWAY(150, 600);
// At its normal size a card centred here covers x 350 to 450, the full width of the zone.
const QPointF ON_ZONE(400, 230);

} // namespace

Q_DECLARE_METATYPE(QList<QPointF>)

class tst_Card : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pictures_data();
    void pictures();
    void newCardIsHiddenOffTable();
    void sameCodeKeepsPicture();
    void getSpriteFallsBackToBack();
    void putTopTiltsAndRaises();

    void release_data();
    void release();
    void glowOnlyAtDestination();
    void enlargedOnlyOverlapFliesBack();
    void onlyOneCardPerTurn();
    void mouseThroughTheView();
    void grabLostPutsTheCardBack_data();
    void grabLostPutsTheCardBack();
    void tapToPlay_data();
    void tapToPlay();

private:
    /** Presses the card at its centre, drags it by the given steps, releases it. */
    void drag(Card *card, const QList<QPointF> &centres, QList<Card::Look> *looks = nullptr);

    tarvola::testing::TestEnvironment _env;
    Host *_host = nullptr;
    QGraphicsView *_view = nullptr;
    QGraphicsScene *_scene = nullptr;
    // Belongs to the scene. The scene and the view are children of _host, so deleting the host
    // takes the whole set with it.
    QGraphicsRectItem *_zone = nullptr;
};

// Runs before each test and each data row. The turn's state is static in Card, so what one case
// leaves behind has to be reset here before the next begins.
void tst_Card::init()
{
    Card::SCALE = 1;
    Card::DIR = 0;
    Card::MYTURN = false;
    Card::EVENT.reset();
    Card::ALLOWED.reset();
    _host = new Host;
    _host->resize(800, 825);
    _scene = new QGraphicsScene(0, 0, 800, 825, _host);
    _view = new QGraphicsView(_scene, _host);
    _view->resize(800, 825);
    _zone = new QGraphicsRectItem(ZONE);
    // A pen would widen the item's bounding rectangle by half its width on each side, and the zone
    // would no longer match the numbers of ZONE.
    _zone->setPen(Qt::NoPen);
    _scene->addItem(_zone);
    Card::MIDDLE = _zone;
}

void tst_Card::cleanup()
{
    // Card keeps only a plain pointer to the zone, so it is cleared before the scene deletes the
    // item.
    Card::MIDDLE = nullptr;
    delete _host;
    _host = nullptr;
}

void tst_Card::drag(Card *card, const QList<QPointF> &centres, QList<Card::Look> *looks)
{
    // The pointer grabs the card 10 units right of its centre and keeps that offset.
    const QPointF grip(10, 0);
    // The card stays 10 units left of the pointer, so each centre is sent with the same offset. A
    // card that jumped to the pointer would end up 10 units off.
    card->handleDown(card->pos() + grip);
    for (const QPointF &c : centres) {
        card->handleDrag(c + grip);
        if (looks)
            looks->append(card->look());
    }
    card->handleUp();
}

// A code is a rank followed by a one-character suit sign. The rank letters are Cyrillic, and the
// picture names use English suits and Latin letters: "Д♥" becomes hearts_Q.
void tst_Card::pictures_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("suit");

    // A missing code and an empty one both show the card's back, and both leave rank and suit
    // null.
    QTest::newRow("none") << QString() << "unknown" << QString() << QString();
    QTest::newRow("empty") << ""
                           << "unknown" << QString() << QString();
    QTest::newRow("X") << "X"
                       << "unknown" << QString() << QString();
    QTest::newRow("10 of clubs") << "10♣"
                                 << "clubs_10"
                                 << "10"
                                 << "♣";
    QTest::newRow("queen of hearts") << "Д♥"
                                     << "hearts_Q"
                                     << "Д"
                                     << "♥";
    QTest::newRow("ace of diamonds") << "Т♦"
                                     << "diamonds_A"
                                     << "Т"
                                     << "♦";
    QTest::newRow("jack of spades") << "В♠"
                                    << "spades_J"
                                    << "В"
                                    << "♠";
    // The Latin K looks like the Cyrillic letter but matches no picture. Rank and suit are still
    // split off as written, so an unknown picture does not mean empty parts.
    QTest::newRow("Latin K is no rank") << "K♠"
                                        << "unknown"
                                        << "K"
                                        << "♠";
    QTest::newRow("rank 6 is not in the deck") << "6♠"
                                               << "unknown"
                                               << "6"
                                               << "♠";
    QTest::newRow("unknown suit") << "7X"
                                  << "unknown"
                                  << "7"
                                  << "X";
}

void tst_Card::pictures()
{
    QFETCH(QString, code);
    QFETCH(QString, picture);
    QFETCH(QString, rank);
    QFETCH(QString, suit);
    // Starts from a real card, so that each row has an earlier picture to replace.
    Card card(QStringLiteral("7♠"));
    card.setStr(code);
    QCOMPARE(card.picture()->name(), picture);
    QCOMPARE(card.picture()->parentItem(), &card);
    // One child means that the old picture is gone and does not lie hidden under the new one.
    QCOMPARE(card.childItems().size(), 1);
    QCOMPARE(card.rank(), rank);
    // QString treats null and empty as equal, so the comparison above cannot tell them apart. This
    // one can.
    QCOMPARE(card.rank().isNull(), rank.isNull());
    QCOMPARE(card.suit(), suit);
    QCOMPARE(card.toString(), code);
}

void tst_Card::newCardIsHiddenOffTable()
{
    Card::SCALE = 0.75;
    Card card;
    QVERIFY(!card.isVisible());
    // A position is the card's centre, as the bounding rectangle from -50 to 50 shows. At scale
    // 0.75 the card reaches from -137.5 to -62.5 across, wholly left of the table.
    QCOMPARE(card.pos(), QPointF(-100, -150));
    QCOMPARE(card.scale(), 0.75);
    QVERIFY(card.str().isNull());
    QCOMPARE(card.picture()->name(), QStringLiteral("unknown"));
    // The picture takes no mouse buttons, so a press on it reaches the card underneath.
    QCOMPARE(card.picture()->acceptedMouseButtons(), Qt::NoButton);
    QCOMPARE(card.boundingRect(), QRectF(-50, -75, 100, 150));
}

void tst_Card::sameCodeKeepsPicture()
{
    Card card(QStringLiteral("Д♥"));
    // A mark on the picture object tells whether it is still the same one.
    card.picture()->setData(0, QStringLiteral("first"));
    card.setStr(QStringLiteral("Д♥"));
    QCOMPARE(card.picture()->data(0).toString(), QStringLiteral("first"));
    card.setStr(QStringLiteral("К♥"));
    // The mark was on the old picture object. Finding none shows that another rank brought a new
    // object and did not just repaint the old one.
    QVERIFY(card.picture()->data(0).isNull());
    QCOMPARE(card.picture()->name(), QStringLiteral("hearts_K"));
    QCOMPARE(card.childItems().size(), 1);
}

void tst_Card::getSpriteFallsBackToBack()
{
    // The caller owns a sprite that has no card as its parent, hence the unique_ptr.
    std::unique_ptr<tarvola::table::CardPicture> face(Card::getSprite(QStringLiteral("spades_7")));
    std::unique_ptr<tarvola::table::CardPicture> other(Card::getSprite(QStringLiteral("spades_6")));
    QCOMPARE(face->name(), QStringLiteral("spades_7"));
    QCOMPARE(other->name(), QStringLiteral("unknown"));
}

void tst_Card::putTopTiltsAndRaises()
{
    auto *card = new Card(QStringLiteral("7♠"));
    _scene->addItem(card);
    // Any value other than TOP_Z would do. It has to come back after each putDown().
    card->setZValue(12);
    card->place(200, 300, 4);
    QSet<int> tilts;
    // The tilt varies from call to call, so one call proves little. Over 200 rounds each tilt must
    // lie within 6 degrees of the angle given to place().
    for (int i = 0; i < 200; ++i) {
        card->putTop();
        QCOMPARE(card->zValue(), Card::TOP_Z);
        const int tilt = qRound(card->rotation() - 4);
        QVERIFY2(tilt >= -6 && tilt <= 6, qPrintable(QString::number(tilt)));
        tilts.insert(tilt);
        card->putDown();
        QCOMPARE(card->zValue(), 12.0);
        // The angle is set back to 4, so that each tilt is measured from the same base and they do
        // not add up.
        card->setRotation(4);
    }
    // There are 13 whole degrees from -6 to 6. More than five different ones show that the tilt
    // really varies.
    QVERIFY(tilts.size() > 5);
    // Raising and tilting leave the resting place from place() alone. It is the point a card flies
    // back to.
    QCOMPARE(card->oldX(), 200.0);
    QCOMPARE(card->oldY(), 300.0);
}

void tst_Card::release_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("myTurn");
    QTest::addColumn<QStringList>("allowed");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("drop");
    QTest::addColumn<unsigned>("dir");
    QTest::addColumn<bool>("played");

    const QStringList seven{QStringLiteral("7♠")};
    // TO means that the card has to reach the zone to be played, FROM that it has to leave it. The
    // press decides which one applies, by where the card lies at that moment.
    QTest::newRow("pressed away, dropped on the zone: played")
        << "7♠" << true << seven << AWAY << ON_ZONE << Card::TO << true;
    QTest::newRow("pressed away, dropped elsewhere: flies back")
        << "7♠" << true << seven << AWAY << QPointF(600, 600) << Card::TO << false;
    QTest::newRow("pressed on the zone, dragged off: played")
        << "7♠" << true << seven << ON_ZONE << AWAY << Card::FROM << true;
    // The card moves by 10 units each way and still covers the zone. With FROM that counts as not
    // having left, so the move is taken back.
    QTest::newRow("pressed on the zone, dropped on it: flies back")
        << "7♠" << true << seven << ON_ZONE << QPointF(410, 240) << Card::FROM << false;
    // With 0 neither direction applies, and even a drop on the zone plays nothing. The card can
    // still be dragged.
    QTest::newRow("not my turn: never played")
        << "7♠" << false << seven << AWAY << ON_ZONE << 0u << false;
    QTest::newRow("code not allowed: never played")
        << "8♠" << true << seven << AWAY << ON_ZONE << 0u << false;
    // Even a list that holds the null code does not make a closed card playable.
    QTest::newRow("closed card: never played")
        << QString() << true << QStringList{QString()} << AWAY << ON_ZONE << 0u << false;
    // The list of allowed codes decides, not the picture: a card that shows its back for want of a
    // picture can still be played.
    QTest::newRow("rank without picture but allowed: played")
        << "6♠" << true << QStringList{QStringLiteral("6♠")} << AWAY << ON_ZONE << Card::TO << true;
}

void tst_Card::release()
{
    QFETCH(QString, code);
    QFETCH(bool, myTurn);
    QFETCH(QStringList, allowed);
    QFETCH(QPointF, start);
    QFETCH(QPointF, drop);
    QFETCH(unsigned, dir);
    QFETCH(bool, played);

    // The turn has to be set up before the press, because handleDown() already reads it to choose
    // the direction.
    Card::MYTURN = myTurn;
    Card::EVENT = QStringLiteral("PLAY");
    Card::ALLOWED = allowed;
    auto *card = new Card(code);
    _scene->addItem(card);
    card->setZValue(20);
    card->show();
    card->place(start.x(), start.y(), 3);

    card->handleDown(start + QPointF(10, 0));
    // Checked again after the release below: letting go does not clear the direction.
    QCOMPARE(Card::DIR, dir);
    QCOMPARE(card->scale(), 2.5);
    QCOMPARE(card->look(), Card::Look::Shadow);
    card->handleDrag(drop + QPointF(10, 0));
    // The pointer is 10 units right of the drop point, and the card's centre lies exactly on it.
    QCOMPARE(card->pos(), drop);
    card->handleUp();

    QCOMPARE(card->scale(), 1.0);
    QCOMPARE(card->look(), Card::Look::Plain);
    // The plain look has no graphics effect at all, not just an invisible one.
    QCOMPARE(card->graphicsEffect(), nullptr);
    QCOMPARE(card->zValue(), 20.0);
    QCOMPARE(Card::DIR, dir);
    if (played) {
        QCOMPARE(_host->actions.size(), 1);
        QCOMPARE(_host->actions.first().first, QStringLiteral("PLAY"));
        QCOMPARE(_host->actions.first().second, code);
        // Playing empties the list of choices. This is the lock that keeps a second card from
        // being played in the same turn.
        QVERIFY(!Card::ALLOWED);
        // A played card stays where it was dropped and does not fly.
        QCOMPARE(card->pos(), drop);
        QVERIFY(!card->isFlying());
    } else {
        QVERIFY(_host->actions.isEmpty());
        // A refused drop leaves the choices as they were, so the player can try again.
        QCOMPARE(Card::ALLOWED, std::optional<QStringList>(allowed));
        QVERIFY(card->isFlying());
        QCOMPARE(card->flightDuration(), 300);
        QCOMPARE(card->flightTarget(), start);
        // The flight needs the event loop, so the check is repeated until it holds or Qt Test's
        // time limit runs out.
        QTRY_VERIFY(!card->isFlying());
        QCOMPARE(card->pos(), start);
        // The angle from place() returns as well, without the tilt added at the press.
        QCOMPARE(card->rotation(), 3.0);
    }
}

void tst_Card::glowOnlyAtDestination()
{
    Card::MYTURN = true;
    Card::EVENT = QStringLiteral("PLAY");
    Card::ALLOWED = QStringList{QStringLiteral("7♠"), QStringLiteral("8♠")};
    auto *playable = new Card(QStringLiteral("7♠"));
    auto *other = new Card(QStringLiteral("9♠"));
    _scene->addItem(playable);
    _scene->addItem(other);
    playable->place(AWAY.x(), AWAY.y());
    other->place(AWAY.x(), AWAY.y());
    // Away, twice on the zone, and away again. The last point lets the drag end without a play, so
    // both cards can take the same path.
    const QList<QPointF> path{QPointF(150, 500), ON_ZONE, QPointF(400, 300), QPointF(650, 650)};

    QList<Card::Look> looks;
    drag(other, path, &looks);
    // This card is not among the allowed ones, so it keeps its shadow even over the zone.
    QCOMPARE(looks, (QList<Card::Look>{Card::Look::Shadow, Card::Look::Shadow, Card::Look::Shadow,
                                       Card::Look::Shadow}));
    // drag() appends to the list, so the looks of the first card have to go.
    looks.clear();
    drag(playable, path, &looks);
    // The glow comes and goes with the overlap. It is worked out on each move and does not stick
    // once it has been reached.
    QCOMPARE(looks, (QList<Card::Look>{Card::Look::Shadow, Card::Look::Glow, Card::Look::Glow,
                                       Card::Look::Shadow}));
    QVERIFY(_host->actions.isEmpty());
}

void tst_Card::enlargedOnlyOverlapFliesBack()
{
    Card::MYTURN = true;
    Card::EVENT = QStringLiteral("PLAY");
    Card::ALLOWED = QStringList{QStringLiteral("7♠")};
    auto *card = new Card(QStringLiteral("7♠"));
    _scene->addItem(card);
    card->place(AWAY.x(), AWAY.y());
    // 150 right of the zone's right edge: the enlarged card (250 wide, tilted) reaches it, the
    // normal one (100 wide) does not.
    const QPointF near(ZONE.right() + 110, 230);
    QList<Card::Look> looks;
    card->handleDown(card->pos() + QPointF(10, 0));
    card->setRotation(0); // no tilt, so the widths above hold exactly
    card->handleDrag(near + QPointF(10, 0));
    // The glow is judged by the enlarged card and the drop by the normal one. A card can therefore
    // glow and still fly back, if only its enlarged edge touches the zone.
    QCOMPARE(card->look(), Card::Look::Glow);
    card->handleUp();
    QVERIFY(_host->actions.isEmpty());
    QVERIFY(card->isFlying());
    QVERIFY(Card::ALLOWED);
}

void tst_Card::onlyOneCardPerTurn()
{
    Card::MYTURN = true;
    Card::EVENT = QStringLiteral("PLAY");
    Card::ALLOWED = QStringList{QStringLiteral("7♠"), QStringLiteral("8♠")};
    auto *a = new Card(QStringLiteral("7♠"));
    auto *b = new Card(QStringLiteral("8♠"));
    _scene->addItem(a);
    _scene->addItem(b);
    a->place(AWAY.x(), AWAY.y());
    b->place(AWAY.x() + 100, AWAY.y());
    // Both cards are allowed and take the same drop, so only the order decides. The first play
    // empties ALLOWED, the press on the second card then gives direction 0, and that card flies
    // back.
    drag(a, {ON_ZONE});
    drag(b, {ON_ZONE});
    QCOMPARE(_host->actions.size(), 1);
    QCOMPARE(_host->actions.first().second, QStringLiteral("7♠"));
    QCOMPARE(Card::DIR, 0u);
    QVERIFY(b->isFlying());
}

void tst_Card::mouseThroughTheView()
{
    Card::MYTURN = true;
    // An event name other than in the tests above shows that the card sends whatever Card::EVENT
    // holds.
    Card::EVENT = QStringLiteral("DISCARD");
    Card::ALLOWED = QStringList{QStringLiteral("Т♥")};
    auto *card = new Card(QStringLiteral("Т♥"));
    _scene->addItem(card);
    card->show();
    card->place(AWAY.x(), AWAY.y());
    _host->show();
    QVERIFY(QTest::qWaitForWindowExposed(_host));
    // The scene rectangle and the alignment are fixed once the window is shown, so that the points
    // mapped below do not depend on how the view would centre the scene.
    _view->setSceneRect(0, 0, 800, 825);
    _view->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QWidget *vp = _view->viewport();
    // Sends a mouse event straight to the viewport. sendEvent() returns after it has been handled,
    // so the card can be checked on the next line. The buttons are those still held after the
    // event, hence none for the release.
    auto send = [vp](QEvent::Type type, QPointF scene, Qt::MouseButtons buttons) {
        const QPointF local = scene;
        QMouseEvent e(type, local, vp->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    const QPointF at = _view->mapFromScene(AWAY);
    // The press hits the card's exact centre. There is no offset to carry along, and the card ends
    // up exactly under the pointer at ON_ZONE.
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    QCOMPARE(card->scale(), 2.5);
    // Moves far off the card still reach it: the pressed card has the pointer.
    send(QEvent::MouseMove, _view->mapFromScene(QPointF(700, 100)), Qt::LeftButton);
    send(QEvent::MouseMove, _view->mapFromScene(ON_ZONE), Qt::LeftButton);
    QCOMPARE(card->pos(), ON_ZONE);
    send(QEvent::MouseButtonRelease, _view->mapFromScene(ON_ZONE), Qt::NoButton);
    QCOMPARE(_host->actions.size(), 1);
    QCOMPARE(_host->actions.first(), qMakePair(QStringLiteral("DISCARD"), QStringLiteral("Т♥")));
}

void tst_Card::grabLostPutsTheCardBack_data()
{
    // 0 hides the card, 1 takes it off the scene, and 2 lets another item grab the mouse. The
    // second column picks whether the drag stands over the zone when that happens.
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("overZone");
    QTest::newRow("hidden mid-drag") << 0 << false;
    QTest::newRow("hidden mid-drag over the drop zone") << 0 << true;
    QTest::newRow("removed from the table mid-drag") << 1 << false;
    QTest::newRow("another item takes the pointer") << 2 << true;
}

void tst_Card::grabLostPutsTheCardBack()
{
    // A card that loses the pointer without a release returns to rest and is never played.
    QFETCH(int, how);
    QFETCH(bool, overZone);
    Card::MYTURN = true;
    Card::EVENT = QStringLiteral("PLAY");
    Card::ALLOWED = QStringList{QStringLiteral("Т♥")};
    auto *card = new Card(QStringLiteral("Т♥"));
    _scene->addItem(card);
    card->show();
    card->place(AWAY.x(), AWAY.y(), 5);
    // The resting depth is read before the press raises the card.
    const qreal depth = card->zValue();
    _host->show();
    QVERIFY(QTest::qWaitForWindowExposed(_host));
    _view->setSceneRect(0, 0, 800, 825);
    _view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QWidget *vp = _view->viewport();
    auto send = [vp](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, vp->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseButtonPress, _view->mapFromScene(AWAY), Qt::LeftButton);
    send(QEvent::MouseMove, _view->mapFromScene(overZone ? ON_ZONE : QPointF(700, 100)),
         Qt::LeftButton);
    QCOMPARE(card->scale(), 2.5);
    // Makes sure that the card really holds the pointer. Without that, the steps below would pass
    // without testing a loss.
    QCOMPARE(_scene->mouseGrabberItem(), card);

    QGraphicsRectItem other(0, 0, 10, 10);
    if (how == 0) {
        card->hide();
    } else if (how == 1) {
        _scene->removeItem(card);
    } else {
        _scene->addItem(&other);
        other.grabMouse();
    }
    // Size, look and depth are put right at once, in the same call that takes the pointer away.
    // Only the way back may take time.
    QCOMPARE(card->scale(), Card::SCALE);
    QCOMPARE(card->look(), Card::Look::Plain);
    QCOMPARE(card->zValue(), depth);
    // A hidden card rests at once; one still shown flies back.
    if (how == 0)
        QCOMPARE(card->pos(), AWAY);
    QTRY_COMPARE(card->pos(), AWAY);
    QCOMPARE(card->rotation(), 5.0);
    // The release that follows finds nothing held: nothing is played.
    send(QEvent::MouseButtonRelease, _view->mapFromScene(ON_ZONE), Qt::NoButton);
    // In the cases over the zone, a release would have played the card. The loss of the pointer
    // must have ended the drag for good.
    QVERIFY(_host->actions.isEmpty());
    QCOMPARE(Card::ALLOWED, std::optional<QStringList>(QStringList{QStringLiteral("Т♥")}));
    // removeItem() hands the card back to the caller, so the scene no longer deletes it. In the
    // other cases the scene still owns it.
    if (how == 1)
        delete card;
    if (how == 2)
        _scene->removeItem(&other);
}

void tst_Card::tapToPlay_data()
{
    // Steps: "tap X" presses and releases card X where it lies, "drag X" drops it on the
    // middle, "forbid X" takes X out of the turn's choices, "felt" is a press elsewhere on the
    // table, "middle" a tap on the table's middle.
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QString>("lifted"); // the card left up, empty for none
    QTest::newRow("a first tap lifts") << false << QStringList{"tap 7♠"} << QStringList() << "7♠";
    QTest::newRow("a second tap plays")
        << false << QStringList{"tap 7♠", "tap 7♠"} << QStringList{"7♠"} << "";
    // One card at most is up. Lifting the second lowers the first, and this counts as the first
    // tap on the new card.
    QTest::newRow("a tap on another card lifts that one")
        << false << QStringList{"tap 7♠", "tap 8♠"} << QStringList() << "8♠";
    QTest::newRow("then a tap on it plays it")
        << false << QStringList{"tap 7♠", "tap 8♠", "tap 8♠"} << QStringList{"8♠"} << "";
    QTest::newRow("a forbidden card is not lifted")
        << false << QStringList{"tap 9♥"} << QStringList() << "";
    QTest::newRow("a forbidden card lowers the lifted one")
        << false << QStringList{"tap 7♠", "tap 9♥"} << QStringList() << "";
    // The press on the felt forgets the lifted card, so the last tap lifts it again and does not
    // play it.
    QTest::newRow("a tap elsewhere lowers")
        << false << QStringList{"tap 7♠", "felt", "tap 7♠"} << QStringList() << "7♠";
    // The card is lowered when it drops out of the choices, and the tap that follows can no longer
    // lift it.
    QTest::newRow("a lifted card turned illegal is lowered")
        << false << QStringList{"tap 7♠", "forbid 7♠", "tap 7♠"} << QStringList() << "";
    // A drag plays its own card and leaves the lifted one up, so the two ways of playing do not
    // disturb each other.
    QTest::newRow("dragging keeps working")
        << false << QStringList{"tap 8♠", "drag 7♠"} << QStringList{"7♠"} << "8♠";
    QTest::newRow("dragging the lifted card plays it")
        << false << QStringList{"tap 7♠", "drag 7♠"} << QStringList{"7♠"} << "";
    // With confirmation on, the second tap neither plays the card nor lowers it. Only the middle
    // plays it, as the next row shows.
    QTest::newRow("confirm: a second tap waits")
        << true << QStringList{"tap 7♠", "tap 7♠"} << QStringList() << "7♠";
    QTest::newRow("confirm: the middle plays it")
        << true << QStringList{"tap 7♠", "tap 7♠", "middle"} << QStringList{"7♠"} << "";
    QTest::newRow("confirm: the middle without a lifted card does nothing")
        << true << QStringList{"middle"} << QStringList() << "";
    QTest::newRow("no confirm: the middle only lowers")
        << false << QStringList{"tap 7♠", "middle"} << QStringList() << "";
}

void tst_Card::tapToPlay()
{
    QFETCH(bool, confirm);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, played);
    QFETCH(QString, lifted);
    using tarvola::app::ComfortOptions;
    // The options are application-wide. They are set on each row and switched off at the end,
    // because the drag tests expect them off.
    ComfortOptions::set(ComfortOptions::TAP_TO_PLAY, true);
    ComfortOptions::set(ComfortOptions::CONFIRM_PLAY, confirm);
    Card::MYTURN = true;
    Card::EVENT = QStringLiteral("PLAY");
    // The third card, 9♥, is left out and serves as the forbidden one.
    Card::ALLOWED = QStringList{QStringLiteral("7♠"), QStringLiteral("8♠")};
    QHash<QString, Card *> cards;
    // The resting places are stored apart from the cards, so the checks at the end do not rely on
    // what a card says about itself.
    QHash<QString, QPointF> rest;
    int column = 0;
    for (const char *code : {"7♠", "8♠", "9♥"}) {
        auto *card = new Card(QString::fromUtf8(code));
        _scene->addItem(card);
        card->show();
        // Cards are 100 wide and stand 110 apart, at 150, 260 and 370, so they do not overlap.
        card->place(AWAY.x() + 110 * column++, AWAY.y());
        cards.insert(card->str(), card);
        rest.insert(card->str(), card->pos());
    }
    for (const QString &step : steps) {
        // Everything after the first space. It is empty for "felt" and "middle", which name no
        // card.
        const QString code = step.section(QLatin1Char(' '), 1);
        if (step.startsWith(QLatin1String("tap"))) {
            Card *card = cards.value(code);
            card->handleDown(card->pos() + QPointF(5, 5));
            card->handleDrag(card->pos() + QPointF(8, 3)); // a finger's jitter is still a tap
            card->handleUp();
        } else if (step.startsWith(QLatin1String("drag"))) {
            drag(cards.value(code), {QPointF(300, 400), ON_ZONE});
        } else if (step.startsWith(QLatin1String("forbid"))) {
            Card::ALLOWED->removeAll(code);
            // Changing the list moves no card by itself. The lifted one comes down only when this
            // check is called after the change.
            Card::lowerIfNotPlayable();
        } else if (step == QLatin1String("felt")) {
            Card::lowerLifted();
        } else if (step == QLatin1String("middle")) {
            // The return value tells whether the tap was used to play a card. If not, the middle
            // acts like any other place on the table and lowers the lifted card.
            if (!Card::confirmLifted())
                Card::lowerLifted();
        }
    }
    QStringList sent;
    for (const auto &[event, arg] : std::as_const(_host->actions)) {
        QCOMPARE(event, QStringLiteral("PLAY"));
        sent << arg;
    }
    // Comparing whole lists checks the order and catches a card that was sent twice.
    QCOMPARE(sent, played);
    QCOMPARE(Card::LIFTED ? Card::LIFTED->str() : QString(), lifted);
    for (Card *card : std::as_const(cards)) {
        // A played card is left out, because it does not return to its place.
        if (played.contains(card->str()))
            continue;
        // Lowered cards are at their rest, or on their way back to it.
        const QPointF at = card->isFlying() ? card->flightTarget() : card->pos();
        // The lifted card lies LIFT times the card's height above its rest, and upwards means a
        // smaller y. The others must be exactly at rest.
        const QPointF up(0, card->str() == lifted ? Card::LIFT * Card::H : 0);
        QCOMPARE(at, rest.value(card->str()) - up);
        // Lifting leaves the stored resting place alone. If it moved along, lowering the card
        // would leave it too high.
        QCOMPARE(QPointF(card->oldX(), card->oldY()), rest.value(card->str()));
    }
    ComfortOptions::set(ComfortOptions::TAP_TO_PLAY, false);
    ComfortOptions::set(ComfortOptions::CONFIRM_PLAY, false);
    // The cards are deleted with the scene in cleanup(), and init() does not reset this pointer.
    // Left alone, it would point at a deleted card in the next row.
    Card::LIFTED = nullptr;
}

QTEST_MAIN(tst_Card)
#include "tst_Card.moc"
