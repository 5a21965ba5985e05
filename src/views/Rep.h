// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "DataScreen.h"
#include "app/ChartData.h"

class QBoxLayout;
class QChart;
class QChartView;
class QPieSeries;

namespace tarvola::views {
class ChartLegend;
}

namespace tarvola::views {

/**
 * A player's reputation as the site counts it: a pie of slices named "Общаться " and the site's
 * word. Its legend lists the slices along the bottom in portrait and on the right in landscape;
 * the BlackBerry tablet shows no key at all and names the slices on the pie instead. The data
 * object is the player id.
 */
class Rep : public DataScreen
{
    Q_OBJECT
public:
    static const QString PREFIX;

    explicit Rep(QWidget *parent = nullptr);

    /** The request's address up to the player id. */
    const QString STATS_NICE;

    /** Makes the legend, or none on the BlackBerry tablet; runs once, from the constructor. */
    void init();
    void handleComplete(const QJsonValue &reply) override;
    void handleResize();

    const QList<app::ChartData::Slice> &points() const { return _ac; }
    QPieSeries *series() const { return _series; }
    QChart *chart() const { return _nice; }
    QChartView *chartView() const { return _view; }
    /** The legend, or nullptr on the BlackBerry tablet. */
    ChartLegend *legend() const { return _legend; }

protected:
    QString address() const override { return STATS_NICE; }
    platform::SiteReply::Kind replyKind() const override
    {
        return platform::SiteReply::Kind::Chart;
    }
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<app::ChartData::Slice> _ac;
    QChart *_nice = nullptr;
    QChartView *_view = nullptr;
    QPieSeries *_series = nullptr;
    QBoxLayout *_layout = nullptr;
    ChartLegend *_legend = nullptr;
    bool _portrait = true;
};

} // namespace tarvola::views
