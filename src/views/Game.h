// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "DataScreen.h"
#include "app/ChartData.h"

class QChart;
class QChartView;
class QPieSeries;

namespace tarvola::views {
class ChartLegend;
}

namespace tarvola::views {

/**
 * The statistics of one player for one category of deals, as a pie whose slices the site names
 * and counts. One class serves the four screens Game, Pass, Misere and Catch: they differ only
 * in the category they ask for. The data object is the player id.
 */
class Game : public DataScreen
{
    Q_OBJECT
public:
    enum class Category { Game, Pass, Misere, Catch };

    explicit Game(Category category = Category::Game, QWidget *parent = nullptr);

    /** The request's address up to the player id. */
    const QString STATS;

    Category category() const { return _category; }
    /** The site's path and query of a category, without the site root and the id. */
    static QString path(Category category);
    /** The screen's registry name and the key of its title. */
    static QString name(Category category);
    static QString titleKey(Category category);

    void handleComplete(const QJsonValue &reply) override;

    const QList<app::ChartData::Slice> &points() const { return _ac; }
    QPieSeries *series() const { return _series; }
    QChartView *chartView() const { return _view; }
    /** The slices' names and counts under the pie. */
    ChartLegend *key() const { return _key; }

protected:
    QString address() const override { return STATS; }
    platform::SiteReply::Kind replyKind() const override
    {
        return platform::SiteReply::Kind::Chart;
    }

private:
    Category _category;
    QList<app::ChartData::Slice> _ac;
    QChart *_chart = nullptr;
    QChartView *_view = nullptr;
    QPieSeries *_series = nullptr;
    ChartLegend *_key = nullptr;
};

} // namespace tarvola::views
