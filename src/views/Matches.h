// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "HistoryChart.h"

class QAreaSeries;
class QLineSeries;

namespace tarvola::views {

/**
 * A player's matches, period by period: the completed, interrupted and quit games as three
 * overlaid areas and the won games as a line. The data object is the player id.
 */
class Matches : public HistoryChart
{
    Q_OBJECT
public:
    explicit Matches(QWidget *parent = nullptr);

    /** The areas are stacked: each one's top is the sum of its count and those below. */
    QAreaSeries *completed() const { return _completed; }
    QAreaSeries *interrupted() const { return _interrupted; }
    QAreaSeries *quit() const { return _quit; }
    QLineSeries *win() const { return _win; }

protected:
    void plot() override;
    void nameSeries(int index, const QString &name) override;

private:
    QAreaSeries *area(int index);

    QAreaSeries *_completed = nullptr;
    QAreaSeries *_interrupted = nullptr;
    QAreaSeries *_quit = nullptr;
    QLineSeries *_win = nullptr;
    QList<QAreaSeries *> _areas;
};

} // namespace tarvola::views
