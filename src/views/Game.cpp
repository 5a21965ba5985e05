// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Game.h"

#include "ChartLegend.h"
#include "ChartStyle.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "renderers/RowData.h"

#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

namespace tarvola::views {

using app::Tarvola;

// Draws one category of a player's statistics as a pie with a legend below it. The category picks
// the endpoint, the title and the name through the three static lookups, which the constructor
// uses before any data arrives. When the base class delivers the reply, handleComplete() turns it
// into slices and fills the pie and the legend from the same list.
QString Game::path(Category category)
{
    switch (category) {
    case Category::Game:
        return QStringLiteral("/stats-json.php?title=game&id=");
    case Category::Pass:
        return QStringLiteral("/stats-json.php?title=pass&id=");
    case Category::Misere:
        return QStringLiteral("/stats-json.php?title=misere&id=");
    case Category::Catch:
        return QStringLiteral("/stats-json.php?title=catch&id=");
    }
    return {};
}

QString Game::name(Category category)
{
    switch (category) {
    case Category::Game:
        return QStringLiteral("Game");
    case Category::Pass:
        return QStringLiteral("Pass");
    case Category::Misere:
        return QStringLiteral("Misere");
    case Category::Catch:
        return QStringLiteral("Catch");
    }
    return {};
}

// Builds the translation key from name(), so renaming a category there also changes the key looked
// up: Misere gives "profile.misere".
QString Game::titleKey(Category category)
{
    return QStringLiteral("profile.") + name(category).toLower();
}

Game::Game(Category category, QWidget *parent)
    : DataScreen(parent), STATS(app::Util::MAIN_SITE() + path(category)), _category(category)
{
    setTitle(Tarvola::text(titleKey(category)));
    _chart = new QChart;
    _series = new QPieSeries(_chart);
    // The size is a share of the largest pie that fits, so 0.85 leaves a margin around it.
    _series->setPieSize(0.85);
    _chart->addSeries(_series);
    _view = ChartStyle::view(_chart, this);
    _view->setAccessibleName(title());
    // Names beside the slices overlap and get cut on a phone: they are listed under the pie,
    // each with its count.
    _key = new ChartLegend(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_view, 1);
    layout->addWidget(_key);
}

void Game::handleComplete(const QJsonValue &reply)
{
    std::optional<QList<app::ChartData::Slice>> slices = app::ChartData::slices(reply);
    if (!slices) {
        handleError();
        return;
    }
    // Stored before the loop, which takes references into this list; it must not change while they
    // are in use.
    _ac = std::move(*slices);
    // Also deletes the slices of an earlier reply, which the series owns. An empty list therefore
    // leaves an empty pie and legend, and the screen still counts as loaded.
    _series->clear();
    QList<QPair<QColor, QString>> entries;
    for (int i = 0; i < _ac.size(); ++i) {
        const app::ChartData::Slice &s = _ac[i];
        auto *slice = new QPieSlice(s.label, s.data);
        // The slice and its legend entry take their colour from the same index, which is what
        // links the two.
        slice->setColor(ChartStyle::color(i));
        slice->setBorderColor(Qt::white);
        _series->append(slice);
        entries.append({ChartStyle::color(i),
                        s.label + QStringLiteral(" — ") + renderers::RowData::numberText(s.data)});
    }
    _key->setEntries(entries);
    showContent();
}

} // namespace tarvola::views
