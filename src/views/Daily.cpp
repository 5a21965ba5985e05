// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Daily.h"

#include "app/Tarvola.h"
#include "platform/JsonCollection.h"
#include "platform/Navigator.h"
#include "renderers/Result.h"

#include <QJsonObject>
#include <QListView>
#include <QVBoxLayout>

namespace tarvola::views {

using app::Tarvola;

// Lists the day's deals from the data object and opens the tapped one for replay. The constructor
// joins the list, its model and the row renderer; activate() fills the model, and a tap reads the
// row back from it.
Daily::Daily(QWidget *parent) : Screen(parent)
{
    setTitle(Tarvola::text(QStringLiteral("menu.daily")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _games = new QListView(this);
    _games->setFrameShape(QFrame::NoFrame);
    _games->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _games->setAccessibleName(title());
    _ac = new platform::JsonCollection(this);
    _games->setModel(_ac);
    renderers::Result::attach(_games);
    layout->addWidget(_games);
    connect(_games, &QListView::clicked, this, &Daily::handleChange);
}

void Daily::activate()
{
    // Runs at each activation, so the rows come from the data object, not from an earlier fill.
    _ac->setSource(QJsonValue::fromVariant(data()));
}

void Daily::handleChange(const QModelIndex &index)
{
    platform::Navigator *nav = navigator();
    if (!nav || !index.isValid())
        return;
    // The whole row object travels as the next screen's data object.
    nav->pushNamed(QStringLiteral("Replay"), QVariant(_ac->at(index.row()).toObject()));
}

} // namespace tarvola::views
