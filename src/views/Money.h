// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "HistoryChart.h"

class QBarSeries;
class QBarSet;

namespace tarvola::views {

/**
 * A player's money history (not the coin stack of the table, which shares the name): per
 * period, the leader's winnings, the player's winnings and the player's losses as three columns
 * side by side. The data object is the player id.
 */
class Money : public HistoryChart
{
    Q_OBJECT
public:
    explicit Money(QWidget *parent = nullptr);

    QBarSeries *columns() const { return _columns; }
    QBarSet *leader() const { return _leader; }
    QBarSet *win() const { return _win; }
    QBarSet *loss() const { return _loss; }

protected:
    void plot() override;
    void nameSeries(int index, const QString &name) override;

private:
    QBarSeries *_columns = nullptr;
    QBarSet *_leader = nullptr;
    QBarSet *_win = nullptr;
    QBarSet *_loss = nullptr;
};

} // namespace tarvola::views
