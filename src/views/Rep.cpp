// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Rep.h"

#include "ChartStyle.h"
#include "app/Device.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "renderers/RowData.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QResizeEvent>

namespace tarvola::views {

using app::Tarvola;

const QString Rep::PREFIX = QStringLiteral("Общаться ");

Rep::Rep(QWidget *parent)
    : DataScreen(parent),
      STATS_NICE(app::Util::MAIN_SITE() + QStringLiteral("/rep-json.php?title=nice&id="))
{
    setTitle(Tarvola::text(QStringLiteral("profile.rep")));
    _nice = new QChart;
    _series = new QPieSeries(_nice);
    _series->setPieSize(0.7);
    _nice->addSeries(_series);
    _view = ChartStyle::view(_nice, this);
    _view->setAccessibleName(title());
    _layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->addWidget(_view);
    init();
}

void Rep::init()
{
    _legend = !app::Device::instance().platform().contains(QLatin1String("QNX"));
    if (_legend)
        ChartStyle::placeLegend(_nice->legend(), !_portrait);
    else
        _nice->legend()->hide();
}

void Rep::resizeEvent(QResizeEvent *event)
{
    DataScreen::resizeEvent(event);
    handleResize();
}

void Rep::handleResize()
{
    const bool portrait = height() > width();
    if (portrait == _portrait)
        return;
    _portrait = portrait;
    _layout->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (_legend)
        ChartStyle::placeLegend(_nice->legend(), !portrait);
}

void Rep::handleComplete(const QJsonValue &reply)
{
    std::optional<QList<app::ChartData::Slice>> slices = app::ChartData::slices(reply, PREFIX);
    if (!slices) {
        handleError();
        return;
    }
    _ac = std::move(*slices);
    _series->clear();
    const QFont font = ChartStyle::font();
    for (int i = 0; i < _ac.size(); ++i) {
        const app::ChartData::Slice &s = _ac[i];
        auto *slice = new QPieSlice(s.label, s.data);
        slice->setColor(ChartStyle::color(i));
        slice->setBorderColor(Qt::white);
        slice->setLabelFont(font);
        // Without a legend the pie names its slices itself.
        slice->setLabelVisible(!_legend);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        _series->append(slice);
    }
    if (_legend) {
        // The legend's entries also tell each slice's count.
        const QList<QLegendMarker *> markers = _nice->legend()->markers(_series);
        for (int i = 0; i < markers.size() && i < _ac.size(); ++i)
            markers[i]->setLabel(_ac[i].label + QStringLiteral(" — ") +
                                 renderers::RowData::numberText(_ac[i].data));
    }
    showContent();
}

} // namespace tarvola::views
