// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ChartStyle.h"

#include "app/Tarvola.h"
#include "platform/Theme.h"

#include <QBoxLayout>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QLabel>
#include <QLegend>
#include <QPixmap>
#include <QSet>

namespace tarvola::views {

using app::Tarvola;

// Gives the statistics charts one set of colours, fonts and backgrounds, and keeps the period
// labels on their axis apart. fillPeriods() measures a label in smallFont(), asks labelStep() how
// many periods each label must cover, and writes the axis. Both fonts follow the program's font
// size but stop at MIN_TEXT. Everything is static, and no state is kept between calls.
const QList<QColor> ChartStyle::PALETTE{
    QColor(0x1E6B45), // felt green
    QColor(0xC62828), // red suits
    QColor(0xC9A227), // coin gold
    QColor(0x2F5D8A), // blue of the score sheet's lines
    QColor(0x7BB88F), // light felt
    QColor(0x6D4C41), // table wood
    QColor(0x8E6BB0), QColor(0x37474F),
};

// Wraps round the eight colours, so index 9 gives the same as index 1. The index must not be
// negative.
QColor ChartStyle::color(int index)
{
    return PALETTE[index % PALETTE.size()];
}

QFont ChartStyle::font()
{
    return Tarvola::font(qMax(int(Tarvola::MIN_TEXT), int(Tarvola::FONT_SIZE * 4 / 5)));
}

QFont ChartStyle::smallFont()
{
    return Tarvola::font(qMax(int(Tarvola::MIN_TEXT), int(Tarvola::FONT_SIZE * 2 / 3)));
}

QChartView *ChartStyle::view(QChart *chart, QWidget *parent)
{
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(platform::Theme::BACKGROUND);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The screens show their own legend (ChartLegend), which wraps where the chart's would cut.
    chart->legend()->hide();
    // The view takes ownership of the chart, and the parent owns the view.
    auto *view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(platform::Theme::BACKGROUND);
    return view;
}

int ChartStyle::labelStep(int count, int width, int labelWidth)
{
    if (count <= 0)
        return 1;
    const int fit = qMax(1, width / qMax(1, labelWidth));
    // Rounds up, so that no more labels result than fit: 52 periods at width 400 with labels of 80
    // give fit 5 and step 11, labelling 0, 11, 22, 33 and 44. Never below 1, or the loop in
    // fillPeriods() would not advance.
    return qMax(1, (count + fit - 1) / fit);
}

void ChartStyle::fillPeriods(QCategoryAxis *axis, const QStringList &periods, int width)
{
    // Old labels are removed first, so the same axis can be filled again for new periods or
    // another width.
    const QStringList old = axis->categoriesLabels();
    for (const QString &label : old)
        axis->remove(label);
    axis->setLabelsFont(smallFont());
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(-0.5);
    // Half a unit is left at either end, so 12 periods span -0.5 to 11.5. The lower bound of 0.5
    // keeps the range from collapsing when there are none.
    axis->setRange(-0.5, qMax(0.5, periods.size() - 0.5));
    QString widest = QStringLiteral("0000-00");
    for (const QString &p : periods.mid(0, 8)) {
        if (p.size() > widest.size())
            widest = p;
    }
    // Half a label's width is added as air between neighbours.
    const int labelWidth = QFontMetrics(smallFont()).horizontalAdvance(widest) * 3 / 2;
    const int step = labelStep(int(periods.size()), width, labelWidth);
    QSet<QString> used;
    for (int i = 0; i < periods.size(); i += step) {
        const QString &label = periods[i];
        if (label.isEmpty() || used.contains(label))
            continue;
        used.insert(label);
        axis->append(label, i);
    }
}

// The returned label is still empty; the caller sets its text. The parent owns both labels, and
// the row only places them.
QLabel *ChartStyle::keyLabel(const QColor &color, QWidget *parent, QBoxLayout *row)
{
    const int side = qMax(10, QFontMetrics(font()).ascent());
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    auto *swatch = new QLabel(parent);
    swatch->setPixmap(pixmap);
    auto *label = new QLabel(parent);
    label->setFont(font());
    label->setTextFormat(Qt::PlainText);
    row->addWidget(swatch);
    row->addWidget(label);
    row->addSpacing(int(Tarvola::FONT_SIZE));
    return label;
}

} // namespace tarvola::views
