// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TableMessage.h"

namespace tarvola::devserver {

using engine::Card;
using engine::CardSet;
using engine::Choice;
using engine::DecisionKind;
using engine::Suit;

// Turns an engine table into the JSON object that one viewer receives. build() goes through the
// seats first, then the middle of the table, the viewer's own decision and the fields of the whole
// table, while the smaller functions supply card codes, event names and the title. Nothing is kept
// between calls, so viewers can be served in any order from the same table. Keys such as "turn",
// "aux" and "bid" are left out when there is nothing to say, so a missing key carries meaning too.
const QString TableMessage::ALL_PASS_TITLE = QStringLiteral("Распасы");
const QString TableMessage::MISERE_LABEL = QStringLiteral("Мизер");
const QString TableMessage::ONEMORE_LABEL = QStringLiteral("Ещё партию");

namespace {

QJsonArray numbers(const std::vector<int> &column)
{
    QJsonArray out;
    for (int n : column)
        out.append(n);
    return out;
}

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

// The decisions during which "prev" may carry the declarer's discard. For other phases the key is
// used only for the last trick.
bool discardShown(DecisionKind phase)
{
    return phase == DecisionKind::Declare || phase == DecisionKind::Whist ||
           phase == DecisionKind::Mode;
}

} // namespace

QString TableMessage::code(Card card)
{
    return text(card.code());
}

QJsonArray TableMessage::codes(CardSet cards)
{
    QJsonArray out;
    // The fixed suit order and the ranks counted down make the output independent of how the set
    // stores its cards. The suits must stay in this order for the colours to alternate.
    for (Suit suit : {Suit::Spades, Suit::Diamonds, Suit::Clubs, Suit::Hearts}) {
        const CardSet inSuit = cards.inSuit(suit);
        for (int r = engine::RANK_COUNT - 1; r >= 0; --r) {
            const Card card(suit, engine::Rank(r));
            if (inSuit.contains(card))
                out.append(code(card));
        }
    }
    return out;
}

QString TableMessage::eventName(DecisionKind kind)
{
    switch (kind) {
    case DecisionKind::Bid:
        return QStringLiteral("BID");
    case DecisionKind::Take:
        return QStringLiteral("TAKE");
    case DecisionKind::Discard:
        return QStringLiteral("DISCARD");
    case DecisionKind::Declare:
        return QStringLiteral("DECLARE");
    case DecisionKind::Whist:
        return QStringLiteral("DEFEND");
    case DecisionKind::Mode:
        return QStringLiteral("OPEN");
    case DecisionKind::Play:
        return QStringLiteral("PLAY");
    // These two states ask nobody to choose, so they give an empty name. Without a default label
    // the compiler can warn when a new kind is added but not handled here.
    case DecisionKind::HandOver:
    case DecisionKind::GameOver:
        break;
    }
    return {};
}

QString TableMessage::title(const engine::Table &table)
{
    // The order decides: an all-pass hand is named before a contract is looked for, and the
    // highest call counts only until there is a contract. An empty result makes build() leave out
    // the table's "bid".
    if (table.kind() == engine::HandKind::AllPass)
        return ALL_PASS_TITLE;
    if (const auto contract = table.contract())
        return text(contract->text());
    if (const auto highest = table.auction().highest())
        return text(highest->text());
    return {};
}

QJsonObject TableMessage::build(const Input &input, int viewer, bool offerTurn, bool offerOneMore)
{
    // The table pointer is dereferenced unchecked, so the caller must have set it, although its
    // default is null.
    const engine::Table &table = *input.table;
    const engine::ScoreSheet &sheet = table.sheet();
    const DecisionKind phase = table.current().kind;
    const auto money = table.money();
    const bool watcher = viewer < 0;
    const int base = watcher ? 0 : viewer;
    // While the finished trick is being shown, its cards come from lastTrick(), because trick() is
    // already the next one.
    const engine::Trick &trick = input.showLastTrick ? table.lastTrick() : table.trick();
    // The count of finished tricks keeps "trix" in the message after the play phase has ended.
    const bool showTricks = phase == DecisionKind::Play || table.tricksDone() > 0;

    QJsonArray users;
    for (int pos = 0; pos < 3; ++pos) {
        // Turns the seats so that the viewer comes first: for viewer 2, positions 0, 1 and 2 hold
        // seats 2, 0 and 1. A watcher gets them unturned.
        const int s = (base + pos) % 3;
        const SeatState &seat = input.seats[std::size_t(s)];
        QJsonObject u{{QStringLiteral("pos"), pos}, {QStringLiteral("id"), seat.id}};
        const CardSet hand = table.hand(s);
        // A hidden hand is sent only as a number of cards. A visible but empty hand also takes
        // that branch and gives "ncards" 0.
        if (table.handVisibleTo(s, watcher ? -1 : viewer) && !hand.empty())
            u.insert(QStringLiteral("hand"), codes(hand));
        else
            u.insert(QStringLiteral("ncards"), hand.size());
        if (const Card card = trick.cardOf(s); card.isValid())
            u.insert(QStringLiteral("card"), code(card));
        // The last trick goes to its winner's seat, but not while its cards still lie in the
        // middle, or they would appear twice. The discard uses the same key only when this case
        // does not apply. A watcher's negative number matches no seat, so he gets the two empty
        // entries.
        if (!input.showLastTrick && table.lastTrickWinner() == s && !table.lastTrick().empty()) {
            QJsonArray prev;
            for (const engine::PlayedCard &played : table.lastTrick())
                prev.append(code(played.card));
            u.insert(QStringLiteral("prev"), prev);
        } else if (discardShown(phase) && s == table.declarer()) {
            // Two entries name the seat the face-down discard flies from; only the declarer
            // knows the cards.
            u.insert(QStringLiteral("prev"),
                     viewer == s ? codes(table.discard()) : QJsonArray{QString(), QString()});
        }
        if (const std::string bid = table.bidText(s); !bid.empty())
            u.insert(QStringLiteral("bid"), text(bid));
        // Sent beside "bid", not in its place; both keys can be present for one seat.
        if (!seat.agree.isEmpty())
            u.insert(QStringLiteral("agree"), seat.agree);
        if (showTricks)
            u.insert(QStringLiteral("trix"), QStringLiteral("[%1]").arg(table.tricks(s)));
        if (seat.act > 0)
            u.insert(QStringLiteral("act"), seat.act);
        if (seat.dark)
            u.insert(QStringLiteral("dark"), 1);
        u.insert(QStringLiteral("money"), qint64(money[std::size_t(s)]));
        u.insert(QStringLiteral("changed"), int(sheet.changed(s)));
        u.insert(QStringLiteral("mount"), numbers(sheet.mountColumn(s)));
        u.insert(QStringLiteral("pool"), numbers(sheet.poolColumn(s)));
        u.insert(QStringLiteral("whist1"), numbers(sheet.whist1Column(s)));
        u.insert(QStringLiteral("whist2"), numbers(sheet.whist2Column(s)));
        users.append(u);
    }

    QJsonObject m{{QStringLiteral("users"), users}};
    // At most one of "table" and "ntable" is sent: face-up cards win over the count of face-down
    // ones.
    if (input.showLastTrick) {
        if (const Card talon = table.lastTrick().talonCard(); talon.isValid())
            m.insert(QStringLiteral("table"), QJsonArray{code(talon)});
    } else if (phase != DecisionKind::Discard) {
        // The talon goes to the declarer's hand at once; the discard shows when both are down.
        if (const CardSet up = table.middleFaceUp(); !up.empty())
            m.insert(QStringLiteral("table"), codes(up));
        else if (const int down = table.middleFaceDown(); down > 0)
            m.insert(QStringLiteral("ntable"), down);
    }
    m.insert(QStringLiteral("pass"), table.allPassCount());

    const engine::Decision &d = table.current();
    QJsonArray aux;
    // The decision goes only to the seat that has to make it, and not before the finished trick
    // has left the middle.
    if (offerTurn && !watcher && d.seat == viewer && !input.showLastTrick) {
        QJsonArray args;
        for (const Choice &choice : d.choices) {
            // In the bidding, misère becomes an entry of "aux" instead of an argument of "turn":
            // of three choices with misère among them, two stay in "args". In other phases it
            // would stay there.
            if (choice.kind() == Choice::Kind::Call && choice.contract().isMisere() &&
                phase == DecisionKind::Bid) {
                aux.append(QJsonObject{{QStringLiteral("event"), QStringLiteral("MISERE")},
                                       {QStringLiteral("label"), MISERE_LABEL}});
                continue;
            }
            args.append(text(choice.text()));
        }
        if (!args.isEmpty())
            m.insert(QStringLiteral("turn"),
                     QJsonObject{{QStringLiteral("event"), eventName(phase)},
                                 {QStringLiteral("args"), args}});
    }
    // Misère needs the bidding phase and this entry the end of the game, so the two never share
    // one "aux".
    if (offerOneMore && !watcher && phase == DecisionKind::GameOver)
        aux.append(QJsonObject{{QStringLiteral("event"), QStringLiteral("ONEMORE")},
                               {QStringLiteral("label"), ONEMORE_LABEL}});
    if (!aux.isEmpty())
        m.insert(QStringLiteral("aux"), aux);
    if (watcher)
        m.insert(QStringLiteral("kib"), 1);
    if (const QString t = title(table); !t.isEmpty())
        m.insert(QStringLiteral("bid"), t);
    if (phase == DecisionKind::Play) {
        engine::CardSet left = table.view(watcher ? -1 : viewer).unseen();
        // While the finished trick still lies in the middle, the next talon card is not up yet:
        // it stays among the cards left until the message that shows it.
        if (input.showLastTrick)
            if (const Card next = table.trick().talonCard(); next.isValid())
                left.insert(next);
        m.insert(QStringLiteral("left"), codes(left));
    }
    if (!input.gameNumber.isEmpty())
        m.insert(QStringLiteral("red5"), input.gameNumber);
    return m;
}

} // namespace tarvola::devserver
