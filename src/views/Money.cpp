// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Money.h"

#include "ChartStyle.h"
#include "app/Util.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QValueAxis>

#include <algorithm>

namespace tarvola::views {

// Shows leader winnings, own winnings and own losses as bar sets drawn side by side for every
// period in the loaded data. The constructor hands the base the request address, the text keys and
// the colours, all in the order leader, win, loss, and the index in nameSeries and the columns in
// plot follow that same order. The series joins the chart before its axes are attached, because Qt
// refuses to attach an axis to a series outside a chart.
Money::Money(QWidget *parent)
    : HistoryChart(app::Util::MAIN_SITE() + QStringLiteral("/money-json.php?id="),
                   QStringLiteral("profile.money"),
                   {QStringLiteral("money.leader"), QStringLiteral("money.win"),
                    QStringLiteral("money.loss")},
                   {ChartStyle::color(2), ChartStyle::color(0), ChartStyle::color(1)}, parent)
{
    _columns = new QBarSeries(_chart);
    _columns->setBarWidth(0.9);
    const auto set = [&](int index) {
        auto *s = new QBarSet(QString(), _columns);
        s->setColor(colorOf(index));
        s->setBorderColor(colorOf(index));
        _columns->append(s);
        return s;
    };
    _leader = set(0);
    _win = set(1);
    _loss = set(2);
    _chart->addSeries(_columns);
    _columns->attachAxis(_axis);
    _columns->attachAxis(_values);
}

void Money::nameSeries(int index, const QString &name)
{
    (index == 0 ? _leader : index == 1 ? _win : _loss)->setLabel(name);
}

void Money::plot()
{
    std::array<QList<qreal>, 3> columns;
    // Both bounds start at 0, so the bars' baseline stays in range: 4, 9 and 6 give 0 to 9, while
    // 5, 3 and -2 give -2 to 5.
    double low = 0, high = 0;
    for (const app::ChartData::Period &p : std::as_const(_ac)) {
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const double v = p.values[qsizetype(k)];
            columns[k].append(v);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    // The sets are emptied but kept, so a second plot replaces the old bars instead of adding to
    // them.
    for (QBarSet *s : {_leader, _win, _loss})
        s->remove(0, s->count());
    _leader->append(columns[0]);
    _win->append(columns[1]);
    _loss->append(columns[2]);
    fitAxes(low, high);
}

} // namespace tarvola::views
