// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "HistoryChart.h"

#include "ChartLegend.h"
#include "ChartStyle.h"
#include "app/Device.h"
#include "app/Tarvola.h"
#include "platform/Theme.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace tarvola::views {

using app::Tarvola;

// Builds a period chart once, then fills it from each reply. The constructor makes the axes, the
// view and the key labels and ends with init(), which needs the finished layout. Each load renames
// the series and labels before it passes to DataScreen::startLoading(); a usable reply is stored
// in _ac, drawn by the subclass's plot(), labelled and shown. Naming stays out of the constructor
// because nameSeries() is pure virtual and the subclass is not yet constructed there.
HistoryChart::HistoryChart(const QString &stats, const QString &titleKey, QStringList keys,
                           QList<QColor> colors, QWidget *parent)
    : DataScreen(parent), STATS(stats), _keys(std::move(keys)), _colors(std::move(colors))
{
    setTitle(Tarvola::text(titleKey));
    _chart = new QChart;
    _axis = new QCategoryAxis(_chart);
    _values = new QValueAxis(_chart);
    _axis->setGridLineVisible(false);
    _values->setLabelsFont(ChartStyle::smallFont());
    _values->setLabelFormat(QStringLiteral("%d"));
    _values->setGridLineColor(platform::Theme::ROW_LINE);
    _chart->addAxis(_axis, Qt::AlignBottom);
    _chart->addAxis(_values, Qt::AlignLeft);
    _view = ChartStyle::view(_chart, this);
    _view->setAccessibleName(title());

    _group = new QWidget(this);
    auto *keyLayout = new QHBoxLayout(_group);
    const int gap = int(Tarvola::FONT_SIZE) / 2;
    keyLayout->setContentsMargins(gap, gap, gap, gap);
    keyLayout->setSpacing(gap / 2);
    for (int i = 0; i < _keys.size(); ++i) {
        // Label i belongs to key i and colour i; localize() relies on this shared index.
        _labels << ChartStyle::keyLabel(colorOf(i), _group, keyLayout);
    }
    keyLayout->addStretch();
    _group->hide();

    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _layout->addWidget(_view, 1);
    _layout->addWidget(_group);
    init();
}

void HistoryChart::init()
{
    // The key row already sits hidden in the layout, so it only has to be shown. _legend then
    // stays null, which localize() checks.
    if (app::Device::instance().platform().contains(QLatin1String("QNX"))) {
        _group->show();
        return;
    }
    _legend = new ChartLegend(this);
    _layout->addWidget(_legend);
}

void HistoryChart::localize()
{
    QList<QPair<QColor, QString>> entries;
    for (int i = 0; i < _keys.size(); ++i) {
        const QString name = Tarvola::text(_keys[i]);
        nameSeries(i, name);
        _labels[i]->setText(name);
        _labels[i]->setAccessibleName(name);
        entries.append({colorOf(i), name});
    }
    if (_legend)
        _legend->setEntries(entries);
}

void HistoryChart::startLoading()
{
    localize();
    DataScreen::startLoading();
}

void HistoryChart::handleComplete(const QJsonValue &reply)
{
    std::optional<QList<app::ChartData::Period>> periods =
        app::ChartData::periods(reply, int(_keys.size()));
    // When no periods come back, _ac keeps the points it had.
    if (!periods) {
        handleError();
        return;
    }
    _ac = std::move(*periods);
    // Plotting and labelling both work from _ac, so the new points must be stored first.
    plot();
    labelPeriods();
    showContent();
}

void HistoryChart::fitAxes(double low, double high)
{
    // Equal ends would give an axis without height: 0 and 0 become 0 to 1, -3 and -3 become -3 to
    // -2.
    if (!(high > low)) {
        low = std::min(low, 0.0);
        high = low + 1;
    }
    _values->setRange(low, high);
    _values->applyNiceNumbers();
}

void HistoryChart::labelPeriods()
{
    QStringList names;
    names.reserve(_ac.size());
    for (const app::ChartData::Period &p : std::as_const(_ac))
        names << p.yw;
    // The plot takes the width less the value axis' labels.
    const int w = qMax(1, _view->width() - 8 * int(Tarvola::FONT_SIZE) / 2);
    ChartStyle::fillPeriods(_axis, names, w);
    // Remembers the width the labels were made for. While it is still -1 resizeEvent() does not
    // label; afterwards it does so only when the view's width has changed.
    _labelledWidth = _view->width();
}

void HistoryChart::resizeEvent(QResizeEvent *event)
{
    DataScreen::resizeEvent(event);
    if (_labelledWidth >= 0 && _view->width() != _labelledWidth)
        labelPeriods();
}

} // namespace tarvola::views
