// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QCategoryAxis;
class QChart;
class QChartView;
class QLabel;
class QWidget;

namespace tarvola::views {

/**
 * The look of the statistics charts: the table's colours (the felt's greens, the red of the
 * red suits, the coins' gold), text at the screen's font size so that a 480 × 800 phone reads
 * it, no animation (a chart is drawn once per reply), and the labels of a key row.
 */
class ChartStyle
{
public:
    /** Slice and series colours, in order; repeated past the end. */
    static const QList<QColor> PALETTE;
    static QColor color(int index);

    /** A chart of the program's look in a view that the caller lays out. */
    static QChartView *view(QChart *chart, QWidget *parent);
    static QFont font();
    static QFont smallFont();
    /**
     * The horizontal axis of a history chart: period i sits at x = i, and every step-th period
     * is labelled so that the labels fit the width without overlapping (a year of weeks on a
     * phone would otherwise be a black smear). A period whose name is empty or came before is
     * not labelled.
     */
    static void fillPeriods(QCategoryAxis *axis, const QStringList &periods, int width);
    /** How many periods one label stands for at this width. */
    static int labelStep(int count, int width, int labelWidth);
    /** A label of the key row, put into the row after a swatch of its colour. */
    static QLabel *keyLabel(const QColor &color, QWidget *parent, QBoxLayout *row);
};

} // namespace tarvola::views
