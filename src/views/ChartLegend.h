// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tarvola::views {

/**
 * The legend of a statistics chart: one entry per series or slice, a swatch of its colour
 * before its name, in as many columns as the width holds so that no name is cut on a narrow
 * phone; a name wider than the whole legend is elided at its end. Made once per screen; the
 * entries change as the chart gets its names and points. Draws itself, so a long list of
 * slices costs no widgets.
 */
class ChartLegend : public QWidget
{
    Q_OBJECT
public:
    explicit ChartLegend(QWidget *parent = nullptr);

    void setEntries(const QList<QPair<QColor, QString>> &entries);
    /** Under a chart it takes the height it needs; beside one, its full width and all height. */
    void setBeside(bool beside);
    QStringList names() const;
    int columnsFor(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int entryWidth() const;
    int rowHeight() const;
    int swatch() const;
    int gap() const;

    QList<QPair<QColor, QString>> _entries;
};

} // namespace tarvola::views
