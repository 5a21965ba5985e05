// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "DataScreen.h"
#include "app/ChartData.h"

class QCategoryAxis;
class QChart;
class QChartView;
class QLabel;
class QVBoxLayout;
class QValueAxis;

namespace tarvola::views {
class ChartLegend;
}

namespace tarvola::views {

/**
 * What the two history screens (Matches, Money) share: a chart over a category axis of
 * periods, laid out from top to bottom with the legend along the bottom or, on the BlackBerry
 * tablet, the key row of one label per series instead. The legend (or key row) is made once
 * per build; the names of the series and of the key labels are set at every activation. Each
 * row of the reply is one period: cell 0 names it and the next cells hold its amounts.
 */
class HistoryChart : public DataScreen
{
    Q_OBJECT
public:
    /** The series' legend keys and colours, in the order of the amounts. */
    HistoryChart(const QString &stats, const QString &titleKey, QStringList keys,
                 QList<QColor> colors, QWidget *parent = nullptr);

    /** The request's address up to the player id. */
    const QString STATS;

    /** Makes the legend or shows the key row; runs once, from the constructor. */
    void init();
    /** Names the series and the key labels after the texts in force. */
    void localize();
    void startLoading() override;
    void handleComplete(const QJsonValue &reply) override;

    const QList<app::ChartData::Period> &points() const { return _ac; }
    QChart *chart() const { return _chart; }
    QChartView *chartView() const { return _view; }
    QCategoryAxis *axis() const { return _axis; }
    QWidget *keyRow() const { return _group; }
    QList<QLabel *> keyLabels() const { return _labels; }
    /** The legend, or nullptr on the BlackBerry tablet (which shows the key row). */
    ChartLegend *legend() const { return _legend; }

protected:
    QString address() const override { return STATS; }
    platform::SiteReply::Kind replyKind() const override
    {
        return platform::SiteReply::Kind::Chart;
    }
    void resizeEvent(QResizeEvent *event) override;

    /** Puts the amounts of the points on the series. */
    virtual void plot() = 0;
    /** Gives the series of amount i its name. */
    virtual void nameSeries(int index, const QString &name) = 0;
    /** The colour of the series of amount i. */
    QColor colorOf(int index) const { return _colors.value(index); }
    /** Both axes over the points, with the largest amount on top. */
    void fitAxes(double low, double high);

    QList<app::ChartData::Period> _ac;
    QChart *_chart = nullptr;
    QCategoryAxis *_axis = nullptr;
    QValueAxis *_values = nullptr;

private:
    void labelPeriods();

    QStringList _keys;
    QList<QColor> _colors;
    QChartView *_view = nullptr;
    QWidget *_group = nullptr;
    QList<QLabel *> _labels;
    ChartLegend *_legend = nullptr;
    QVBoxLayout *_layout = nullptr;
    int _labelledWidth = -1;
};

} // namespace tarvola::views
