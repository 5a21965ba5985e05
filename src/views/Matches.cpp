// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Matches.h"

#include "ChartStyle.h"
#include "app/Tarvola.h"
#include "app/Util.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>

namespace tarvola::views {

using app::Tarvola;

Matches::Matches(QWidget *parent)
    : HistoryChart(
          app::Util::MAIN_SITE() + QStringLiteral("/matches-json.php?id="),
          QStringLiteral("profile.matches"),
          {QStringLiteral("matches.completed"), QStringLiteral("matches.interrupted"),
           QStringLiteral("matches.quit"), QStringLiteral("matches.win")},
          {ChartStyle::color(0), ChartStyle::color(2), ChartStyle::color(1), ChartStyle::color(3)},
          parent)
{
    _completed = area(0);
    _interrupted = area(1);
    _quit = area(2);
    _win = new QLineSeries(_chart);
    QPen pen(colorOf(3));
    pen.setWidthF(qMax(2.0, 2 * Tarvola::SCALE));
    _win->setPen(pen);
    _chart->addSeries(_win);
    _win->attachAxis(_axis);
    _win->attachAxis(_values);
    // Antialiased areas over a year of jagged weekly counts take a third of a second to fill;
    // plain edges take a few milliseconds and look the same at this size.
    chartView()->setRenderHint(QPainter::Antialiasing, false);
}

QAreaSeries *Matches::area(int index)
{
    // Stacked: each area lies on the one before, so none hides another.
    QLineSeries *lower = index > 0 ? _areas.last()->upperSeries() : nullptr;
    auto *series = new QAreaSeries(new QLineSeries(_chart), lower);
    series->setParent(_chart);
    QColor fill = colorOf(index);
    fill.setAlpha(200);
    series->setBrush(fill);
    series->setPen(Qt::NoPen);
    _chart->addSeries(series);
    series->attachAxis(_axis);
    series->attachAxis(_values);
    _areas.append(series);
    return series;
}

void Matches::nameSeries(int index, const QString &name)
{
    switch (index) {
    case 0:
        _completed->setName(name);
        break;
    case 1:
        _interrupted->setName(name);
        break;
    case 2:
        _quit->setName(name);
        break;
    default:
        _win->setName(name);
        break;
    }
}

void Matches::plot()
{
    // The areas' tops are running sums; the line of won games stands on its own.
    std::array<QList<QPointF>, 4> lines;
    double high = 0;
    for (int i = 0; i < _ac.size(); ++i) {
        double sum = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            sum += std::max(0.0, _ac[i].values[qsizetype(k)]);
            lines[k].append(QPointF(i, sum));
        }
        const double won = std::max(0.0, _ac[i].values[3]);
        lines[3].append(QPointF(i, won));
        high = std::max({high, sum, won});
    }
    _completed->upperSeries()->replace(lines[0]);
    _interrupted->upperSeries()->replace(lines[1]);
    _quit->upperSeries()->replace(lines[2]);
    _win->replace(lines[3]);
    fitAxes(0, high);
}

} // namespace tarvola::views
