// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Cards.h"

#include "app/ReplyShapes.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/JsonCollection.h"
#include "platform/Navigator.h"
#include "renderers/Result.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace tarvola::views {

using app::Tarvola;

// Fetches a player's deals, lists them and opens the replay of a tapped one. handleComplete()
// gives the collection its filter and then the reply's rows; filterGames() sorts a row with
// kindOf() and reads the box for that kind. The boxes are thus the filter's only state, and a
// toggle merely asks the collection to refresh. Resizing goes through handleResize() to
// updateLabels(), which chooses between long and short captions.
QString Cards::STATS()
{
    return app::Util::MAIN_SITE() + QStringLiteral("/cards-json.php?id=");
}

// Needs an array of exactly three bids; a row that is no object, or has another count, gives None.
// One "Мизер" among the three is enough for Misere, while Pass needs "Пас" three times: two passes
// and another bid are Usual.
Cards::Kind Cards::kindOf(const QJsonValue &row)
{
    const QJsonValue bid = row.toObject().value(QLatin1String("bid"));
    if (!bid.isArray() || bid.toArray().size() != 3)
        return Kind::None;
    const QJsonArray bids = bid.toArray();
    const auto is = [](const QJsonValue &v, const QString &word) {
        return v.isString() && v.toString() == word;
    };
    // These words are data in the reply and are compared letter for letter, so they must not go
    // through the translated texts.
    const QString misere = QStringLiteral("Мизер");
    const QString pass = QStringLiteral("Пас");
    if (is(bids[0], misere) || is(bids[1], misere) || is(bids[2], misere))
        return Kind::Misere;
    if (is(bids[0], pass) && is(bids[1], pass) && is(bids[2], pass))
        return Kind::Pass;
    return Kind::Usual;
}

Cards::Cards(QWidget *parent) : DataScreen(parent)
{
    setTitle(Tarvola::text(QStringLiteral("profile.cards")));
    const int f = int(Tarvola::FONT_SIZE);

    _showLabel = new QLabel(this);
    _showLabel->setFont(Tarvola::font(f, true));
    _pass = new QCheckBox(this);
    _misere = new QCheckBox(this);
    _usual = new QCheckBox(this);
    auto *filters = new QHBoxLayout;
    filters->setContentsMargins(f / 2, f / 4, f / 2, f / 4);
    filters->setSpacing(f);
    filters->addWidget(_showLabel);
    for (QCheckBox *box : {_pass, _misere, _usual}) {
        box->setFont(Tarvola::font(f));
        // Ticked before toggled is connected: updateFilter() uses _ac, which is still null at this
        // point.
        box->setChecked(true);
        box->setMinimumHeight(int(Tarvola::MIN_CONTROL));
        filters->addWidget(box);
        // After the box has changed its state.
        connect(box, &QCheckBox::toggled, this, &Cards::updateFilter);
    }
    filters->addStretch(1);

    _games = new QListView(this);
    _games->setFrameShape(QFrame::NoFrame);
    _games->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _games->setAccessibleName(title());
    _ac = new platform::JsonCollection(this);
    _games->setModel(_ac);
    renderers::Result::attach(_games);
    connect(_games, &QListView::clicked, this, &Cards::handleChange);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(filters);
    layout->addWidget(_games, 1);
    updateLabels();
}

void Cards::handleComplete(const QJsonValue &reply)
{
    // Without a string in dataJson() the reply is dropped, and the list keeps what it had.
    if (!dataJson().isString())
        return;
    showContent();
    // The filter goes in ahead of the rows, so it is in place when they arrive. It reads the boxes
    // at each call and need not be set again after a toggle.
    _ac->setFilter([this](const QJsonValue &row) { return filterGames(row); });
    _ac->setSource(app::ReplyShapes::listRows(reply));
}

bool Cards::filterGames(const QJsonValue &row) const
{
    switch (kindOf(row)) {
    case Kind::Misere:
        return _misere->isChecked();
    case Kind::Pass:
        return _pass->isChecked();
    case Kind::Usual:
        return _usual->isChecked();
    // A row without three bids belongs to no box and stays hidden whatever is ticked.
    case Kind::None:
        break;
    }
    return false;
}

void Cards::updateFilter()
{
    _ac->refresh();
}

void Cards::resizeEvent(QResizeEvent *event)
{
    DataScreen::resizeEvent(event);
    handleResize();
}

void Cards::handleResize()
{
    // A square window counts as landscape and gets the long captions.
    _portrait = height() > width();
    updateLabels();
}

void Cards::updateLabels()
{
    const bool longForms = !_portrait || Tarvola::IS_TABLET;
    _showLabel->setText(longForms ? Tarvola::text(QStringLiteral("cards.show")) : QString());
    _showLabel->setVisible(longForms);
    const auto label = [longForms](QCheckBox *box, const char *key) {
        box->setText(
            Tarvola::text(QString::fromLatin1(key) +
                          (longForms ? QStringLiteral("_long") : QStringLiteral("_short"))));
        box->setAccessibleName(box->text());
    };
    label(_pass, "cards.pass");
    label(_misere, "cards.misere");
    label(_usual, "cards.game");
}

void Cards::handleChange(const QModelIndex &index)
{
    platform::Navigator *nav = navigator();
    if (!nav || !index.isValid())
        return;
    // The view shows _ac itself, so the view's row number is also the collection's. The whole deal
    // object travels to the replay, not just an id.
    nav->pushNamed(QStringLiteral("Replay"), QVariant(_ac->at(index.row()).toObject()));
}

} // namespace tarvola::views
