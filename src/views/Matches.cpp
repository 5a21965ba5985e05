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
    auto *series = new QAreaSeries(new QLineSeries(_chart), nullptr);
    series->setParent(_chart);
    QColor fill = colorOf(index);
    fill.setAlpha(150);
    series->setBrush(fill);
    series->setPen(QPen(colorOf(index), 1));
    _chart->addSeries(series);
    series->attachAxis(_axis);
    series->attachAxis(_values);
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
    std::array<QList<QPointF>, 4> lines;
    double high = 0;
    for (int i = 0; i < _ac.size(); ++i) {
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const double v = _ac[i].values[qsizetype(k)];
            lines[k].append(QPointF(i, v));
            high = std::max(high, v);
        }
    }
    double low = 0;
    for (const auto &line : lines) {
        for (const QPointF &p : line)
            low = std::min(low, p.y());
    }
    _completed->upperSeries()->replace(lines[0]);
    _interrupted->upperSeries()->replace(lines[1]);
    _quit->upperSeries()->replace(lines[2]);
    _win->replace(lines[3]);
    fitAxes(low, high);
}

} // namespace tarvola::views
