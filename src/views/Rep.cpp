// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Rep.h"

#include "ChartLegend.h"
#include "ChartStyle.h"
#include "app/Device.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "renderers/RowData.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QResizeEvent>

namespace tarvola::views {

using app::Tarvola;

// Turns a reputation reply into a pie chart with a matching legend. The constructor builds chart,
// view and layout and then lets init add the legend; handleComplete later refills the series and
// the legend from the same slices, and handleResize moves the legend as the screen turns. Whether
// a legend exists is decided once, and the later steps test the pointer for it.
const QString Rep::PREFIX = QStringLiteral("Общаться ");

Rep::Rep(QWidget *parent)
    : DataScreen(parent),
      STATS_NICE(app::Util::MAIN_SITE() + QStringLiteral("/rep-json.php?title=nice&id="))
{
    setTitle(Tarvola::text(QStringLiteral("profile.rep")));
    _nice = new QChart;
    _series = new QPieSeries(_nice);
    _series->setPieSize(0.85);
    _nice->addSeries(_series);
    _view = ChartStyle::view(_nice, this);
    _view->setAccessibleName(title());
    _layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->addWidget(_view, 1);
    // Has to come after the layout is made, since init adds the legend to it, below the stretching
    // chart.
    init();
}

void Rep::init()
{
    if (app::Device::instance().platform().contains(QLatin1String("QNX")))
        return;
    _legend = new ChartLegend(this);
    _layout->addWidget(_legend);
}

void Rep::resizeEvent(QResizeEvent *event)
{
    DataScreen::resizeEvent(event);
    handleResize();
}

void Rep::handleResize()
{
    const bool portrait = isPortrait();
    // Only a change of orientation touches the layout. The field starts as true to agree with the
    // top-to-bottom layout of the constructor, so a first portrait size needs no work.
    if (portrait == _portrait)
        return;
    _portrait = portrait;
    _layout->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (_legend)
        _legend->setBeside(!portrait);
}

void Rep::handleComplete(const QJsonValue &reply)
{
    std::optional<QList<app::ChartData::Slice>> slices = app::ChartData::slices(reply, PREFIX);
    // Checked before anything is changed, so an unreadable reply leaves the earlier slices and
    // legend as they were.
    if (!slices) {
        handleError();
        return;
    }
    _ac = std::move(*slices);
    // Deletes the slices of the previous reply; the series owns whatever is appended to it.
    _series->clear();
    const QFont font = ChartStyle::font();
    QList<QPair<QColor, QString>> entries;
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
        // Uses the same index for the colour as the slice above, which is what ties a legend line
        // to its piece of the pie.
        entries.append({ChartStyle::color(i),
                        s.label + QStringLiteral(" — ") + renderers::RowData::numberText(s.data)});
    }
    if (_legend)
        _legend->setEntries(entries);
    showContent();
}

} // namespace tarvola::views
