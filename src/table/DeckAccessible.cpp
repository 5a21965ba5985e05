// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DeckAccessible.h"

#include "Card.h"
#include "Deck.h"
#include "TableSpeech.h"
#include "User.h"
#include "app/Tarvola.h"
#include "app/Util.h"

#include <QAccessibleObject>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

namespace tarvola::table {

namespace {

/** The table that shows a scene item, found through the scene it made. */
Deck *deckOf(const QGraphicsItem *item)
{
    // A null item, an item in no scene or a scene whose parent is no Deck gives null, and callers
    // take that as not being on a table.
    return item && item->scene() ? qobject_cast<Deck *>(item->scene()->parent()) : nullptr;
}

/** A scene rectangle on the screen, as a reader's rect() wants it. */
QRect screenRect(const Deck *deck, const QRectF &sceneRect)
{
    if (!deck)
        return {};
    // Mapping from the scene gives a polygon in viewport pixels, and its bounding box makes it
    // upright again if the view turns or shears. Only the corner then moves to screen coordinates,
    // as the size stays the same.
    const QRect r = deck->mapFromScene(sceneRect).boundingRect();
    return QRect(deck->viewport()->mapToGlobal(r.topLeft()), r.size());
}

// Qt answers from its cache of interfaces first and asks the installed factories only on a miss.
// The cache owns the result, so callers must not delete it.
QAccessibleInterface *interfaceOf(QObject *object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// Children are matched by the object behind them, not by the interface pointer. Null or an object
// outside the list gives -1.
int indexIn(const QList<QObject *> &list, const QAccessibleInterface *child)
{
    return child ? int(list.indexOf(child->object())) : -1;
}

QList<QObject *> asObjects(const QList<Card *> &cards)
{
    return QList<QObject *>(cards.begin(), cards.end());
}

/** An opponent's closed cards are counted in his seat's words, not listed one by one. */
bool isOpenSideCard(const Card *card)
{
    // SeatAccessible::cards() and CardAccessible::state() both ask here, so a card left out of its
    // seat's list is also the one reported invisible. Keep the two on the same test.
    return app::Util::isValid(card->str());
}

/** One card: its words, whether it can be played, and playing it as the press action. */
class CardAccessible : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    explicit CardAccessible(Card *card) : QAccessibleObject(card) {}

    // The cast relies on factory(), which makes this interface only under the class name of Card.
    Card *card() const { return static_cast<Card *>(object()); }
    // Looked up on each call and not stored, because a card can leave the scene while its
    // interface lives on. Callers must handle null.
    TableSpeech *speech() const
    {
        const Deck *deck = deckOf(card());
        return deck ? deck->speech() : nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The class has two bases, so the pointer must be cast to the action base before it turns
        // into void*. Returning plain this would hand Qt the wrong address.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QAccessibleInterface *parent() const override
    {
        const TableSpeech *s = speech();
        if (!s)
            return nullptr;
        int seat = -1;
        // The parent has to agree with the lists that NodeAccessible::cards() and
        // SeatAccessible::cards() build, or a reader going up from a card and down again would
        // land elsewhere. Your own cards belong to the hand node, an opponent's to his seat, and
        // trick and table cards to the middle.
        switch (s->placeOf(card(), &seat)) {
        case TableSpeech::Place::Hand:
            return seat == Deck::YOU ? interfaceOf(s->node(TableNode::Kind::Hand))
                                     : interfaceOf(s->deck()->user(seat));
        case TableSpeech::Place::Trick:
        case TableSpeech::Place::Table:
            return interfaceOf(s->node(TableNode::Kind::Middle));
        case TableSpeech::Place::None:
            break;
        }
        return nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const TableSpeech *s = speech();
        // Only the name is answered; a description, value or help text comes back empty.
        return t == QAccessible::Name && s ? s->cardText(card()) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.invisible = !card()->isVisible();
        const TableSpeech *s = speech();
        int seat = -1;
        // Without a speech object the place is None, so the branches for Hand below can use s
        // without checking it again.
        const TableSpeech::Place place = s ? s->placeOf(card(), &seat) : TableSpeech::Place::None;
        // An opponent's closed card is drawn on the table, yet is reported invisible so that
        // readers pass over it.
        if (place == TableSpeech::Place::Hand && seat != Deck::YOU && !isOpenSideCard(card()))
            st.invisible = true;
        if (place == TableSpeech::Place::Hand) {
            st.disabled = !card()->mayBePlayed();
            st.selected = card()->isLifted();
            // Only your own cards can take focus, and only during keyboard play. The focused card
            // comes from the same source as DeckAccessible::focusChild(), which keeps the two
            // answers in step.
            if (seat == Deck::YOU && s->deck()->keyboardPlay()) {
                st.focusable = true;
                st.focused = s->focusedCard() == card();
            }
        } else {
            st.readOnly = true;
        }
        return st;
    }
    QRect rect() const override { return screenRect(deckOf(card()), card()->sceneBoundingRect()); }

    QStringList actionNames() const override
    {
        // A card that may not be played offers no action at all. doAction() tests again, since the
        // turn can change between a reader's listing and its press.
        return card()->mayBePlayed() ? QStringList{pressAction()} : QStringList();
    }
    QString localizedActionName(const QString &name) const override
    {
        return name == pressAction() ? app::Tarvola::text(QStringLiteral("a11y.play"))
                                     : QAccessibleActionInterface::localizedActionName(name);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &name) override
    {
        Card *c = card();
        // Card::MIDDLE is dereferenced just below, so a press without it is dropped here.
        if (name != pressAction() || !c->mayBePlayed() || !Card::MIDDLE)
            return;
        // Played as a drag is: picked up where it lies, let go where the turn wants it.
        const QRectF middle = Card::MIDDLE->sceneBoundingRect();
        c->handleDown(c->pos());
        // For Card::FROM the drop point lies three scaled card sizes left of and above the
        // middle's corner, well outside it. With a card of 100 x 140 at scale 1 and a corner at
        // (500, 300), that is (200, -120). Any other direction drops on the centre of the middle.
        const QPointF to = Card::DIR == Card::FROM
                               ? middle.topLeft() - QPointF(Card::W, Card::H) * Card::SCALE * 3
                               : middle.center();
        c->handleDrag(to);
        c->handleUp();
    }
};

/** One seat: the player, bid, tricks and turn in words; its open cards; the profile on press. */
class SeatAccessible : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    explicit SeatAccessible(User *user) : QAccessibleObject(user) {}

    User *user() const { return static_cast<User *>(object()); }
    Deck *deck() const { return deckOf(user()); }
    // Finds the seat by comparing the user with the deck's own at each number from YOU up to
    // RIGHT, so those numbers must stay consecutive. Without a deck the loop does not start, and
    // the result is -1, as for a user who sits nowhere.
    int seat() const
    {
        const Deck *d = deck();
        for (int s = Deck::YOU; d && s <= Deck::RIGHT; ++s)
            if (d->user(s) == user())
                return s;
        return -1;
    }
    // Your own seat has no children because your cards are listed by the hand node. The list is
    // built anew on each call, so an index holds only until the hand changes.
    QList<QObject *> cards() const
    {
        const Deck *d = deck();
        const int s = seat();
        if (!d || !d->speech() || s == Deck::YOU || s < 0)
            return {};
        QList<QObject *> open;
        for (Card *card : d->speech()->handCards(s))
            if (isOpenSideCard(card))
                open << card;
        return open;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QAccessibleInterface *parent() const override { return interfaceOf(deck()); }
    int childCount() const override { return int(cards().size()); }
    QAccessibleInterface *child(int index) const override
    {
        // value() gives null for an index out of range, and interfaceOf() passes that null on.
        return interfaceOf(cards().value(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The index counts open cards only: if just the second and fourth cards of a hand are
        // open, the fourth has index 1.
        return indexIn(cards(), child);
    }

    QString text(QAccessible::Text t) const override
    {
        const Deck *d = deck();
        return t == QAccessible::Name && d && d->speech() ? d->speech()->seatText(seat())
                                                          : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.invisible = !user()->isVisible();
        const Deck *d = deck();
        st.active = d && d->speech() && d->speech()->turnSeat() == seat();
        return st;
    }
    QRect rect() const override { return screenRect(deck(), user()->sceneBoundingRect()); }

    QStringList actionNames() const override
    {
        return user()->isVisible() ? QStringList{pressAction()} : QStringList();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    void doAction(const QString &name) override
    {
        Deck *d = deck();
        // A user who is not seated at this deck has seat -1, which must not reach toggleInfo().
        if (name == pressAction() && d && seat() >= 0)
            d->toggleInfo(seat());
    }
};

/** The hand list, the middle, the game number or the turn notice. */
class NodeAccessible : public QAccessibleObject
{
public:
    explicit NodeAccessible(TableNode *node) : QAccessibleObject(node) {}

    TableNode *node() const { return static_cast<TableNode *>(object()); }
    // The words and cards come from the node's QObject parent; if that is no TableSpeech, the
    // methods below fall back to empty answers.
    TableSpeech *speech() const { return qobject_cast<TableSpeech *>(node()->parent()); }
    QList<QObject *> cards() const
    {
        const TableSpeech *s = speech();
        if (!s)
            return {};
        switch (node()->kind()) {
        case TableNode::Kind::Hand:
            return asObjects(s->handCards(Deck::YOU));
        case TableNode::Kind::Middle:
            return asObjects(s->middleCards());
        // The number and the turn notice are words alone and have no children.
        case TableNode::Kind::Number:
        case TableNode::Kind::Turn:
            break;
        }
        return {};
    }

    QAccessibleInterface *parent() const override
    {
        const TableSpeech *s = speech();
        // The parent reported is the deck, not the TableSpeech that is the node's QObject parent,
        // because the speech object has no place in the tree a reader walks.
        return s ? interfaceOf(s->deck()) : nullptr;
    }
    int childCount() const override { return int(cards().size()); }
    QAccessibleInterface *child(int index) const override
    {
        return interfaceOf(cards().value(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return indexIn(cards(), child);
    }

    QString text(QAccessible::Text t) const override
    {
        const TableSpeech *s = speech();
        if (t != QAccessible::Name || !s)
            return QString();
        switch (node()->kind()) {
        case TableNode::Kind::Hand:
            return s->handText();
        case TableNode::Kind::Middle:
            return s->middleText();
        case TableNode::Kind::Number:
            return s->numberText();
        case TableNode::Kind::Turn:
            return s->turnText();
        }
        return QString();
    }
    QAccessible::Role role() const override
    {
        switch (node()->kind()) {
        case TableNode::Kind::Hand:
        case TableNode::Kind::Middle:
            return QAccessible::List;
        case TableNode::Kind::Number:
            return QAccessible::StaticText;
        case TableNode::Kind::Turn:
            return QAccessible::Notification;
        }
        return QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.readOnly = true;
        const TableSpeech *s = speech();
        if (!s)
            return st;
        switch (node()->kind()) {
        case TableNode::Kind::Hand:
        case TableNode::Kind::Middle:
            break;
        case TableNode::Kind::Number:
            // A node without words stays among the table's children and is only marked invisible,
            // so the positions of the other children do not shift when the text comes or goes.
            st.invisible = s->numberText().isEmpty();
            break;
        case TableNode::Kind::Turn:
            st.invisible = s->turnText().isEmpty();
            break;
        }
        return st;
    }
    QRect rect() const override
    {
        const TableSpeech *s = speech();
        if (!s)
            return {};
        const Deck *d = s->deck();
        switch (node()->kind()) {
        case TableNode::Kind::Hand: {
            // Uniting with a null rectangle gives the other one, so the first card sets the area
            // and the rest widen it: cards spanning x 0 to 100 and 60 to 160 give 0 to 160. An
            // empty hand leaves it null.
            QRectF r;
            for (const Card *c : s->handCards(Deck::YOU))
                r |= c->sceneBoundingRect();
            return screenRect(d, r);
        }
        case TableNode::Kind::Middle:
            return screenRect(d, d->middle()->sceneBoundingRect());
        case TableNode::Kind::Number:
        case TableNode::Kind::Turn:
            break;
        }
        // Words without a place of their own on the table.
        return {};
    }
};

} // namespace

DeckAccessible::DeckAccessible(Deck *deck) : QAccessibleWidget(deck, QAccessible::Pane) {}

void DeckAccessible::install()
{
    // A local static is initialised once, so calling install() again does not register the factory
    // a second time.
    static const bool installed = [] {
        QAccessible::installFactory(&DeckAccessible::factory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Qt calls this with the object's own class name first and then with those of its base classes, so
// a subclass of Deck, Card or User is matched too. Null means that this factory has no interface
// under that name.
QAccessibleInterface *DeckAccessible::factory(const QString &className, QObject *object)
{
    if (!object)
        return nullptr;
    if (className == QLatin1String(Deck::staticMetaObject.className()))
        return new DeckAccessible(static_cast<Deck *>(object));
    // A card outside a table gets no interface, since its parent, words and rectangle are all
    // found through the deck. Seats below follow the same rule.
    if (className == QLatin1String(Card::staticMetaObject.className()))
        return deckOf(static_cast<Card *>(object)) ? new CardAccessible(static_cast<Card *>(object))
                                                   : nullptr;
    if (className == QLatin1String(User::staticMetaObject.className()))
        return deckOf(static_cast<User *>(object)) ? new SeatAccessible(static_cast<User *>(object))
                                                   : nullptr;
    if (className == QLatin1String(TableNode::staticMetaObject.className()))
        return new NodeAccessible(static_cast<TableNode *>(object));
    return nullptr;
}

Deck *DeckAccessible::deck() const
{
    return static_cast<Deck *>(widget());
}

QList<QObject *> DeckAccessible::children() const
{
    const Deck *d = deck();
    const TableSpeech *s = d->speech();
    if (!s)
        return {};
    // The order matters twice: readers walk it forwards, and childAt() walks it backwards as the
    // drawing order, testing the hand before your seat and the middle before the side seats.
    // Hidden seats and wordless nodes stay in the list.
    return {d->user(Deck::LEFT),
            d->user(Deck::RIGHT),
            s->node(TableNode::Kind::Middle),
            s->node(TableNode::Kind::Number),
            d->user(Deck::YOU),
            s->node(TableNode::Kind::Hand),
            s->node(TableNode::Kind::Turn)};
}

QString DeckAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return app::Tarvola::text(QStringLiteral("a11y.table"));
    return QAccessibleWidget::text(t);
}

int DeckAccessible::childCount() const
{
    // The base class would count child widgets such as the viewport. childCount(), child() and
    // indexOfChild() must all work from children() so that their indexes agree.
    return int(children().size());
}

QAccessibleInterface *DeckAccessible::child(int index) const
{
    return interfaceOf(children().value(index));
}

int DeckAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return indexIn(children(), child);
}

QAccessibleInterface *DeckAccessible::focusChild() const
{
    const Deck *d = deck();
    // The focused card counts only while the view itself has keyboard focus; otherwise the base
    // class answers.
    Card *card = d->hasFocus() && d->speech() ? d->speech()->focusedCard() : nullptr;
    return card ? interfaceOf(card) : QAccessibleWidget::focusChild();
}

QAccessibleInterface *DeckAccessible::childAt(int x, int y) const
{
    // Cards lie over the seats and the middle: the child whose cards or own area hold the
    // point answers, the later (drawn higher) first.
    const QList<QObject *> all = children();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        QAccessibleInterface *iface = interfaceOf(*it);
        if (!iface || iface->state().invisible)
            continue;
        // Cards are tested apart from the child's own area because they can lie outside it: with a
        // seat at x 0 to 100 and its open card at 150 to 200, a point at x 170 still finds the
        // seat. The direct child is returned, not the card, so a reader asks that child in turn
        // for the card.
        for (int i = iface->childCount() - 1; i >= 0; --i) {
            const QAccessibleInterface *c = iface->child(i);
            if (c && c->rect().contains(x, y))
                return iface;
        }
        if (iface->rect().contains(x, y))
            return iface;
    }
    return nullptr;
}

} // namespace tarvola::table
