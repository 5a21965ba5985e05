// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

namespace tarvola::table {

/**
 * One read-only text of the sheet, centred in its box. It lays out and paints its runs
 * itself: a column breaks only after its dots, and the sheet refreshes many texts per table
 * update, which a rich-text label would make a hundred times dearer. The sheet owns its texts.
 */
class ScoreText : public QWidget
{
public:
    /** A piece of a shown text, plain or bold. */
    struct Run
    {
        QString text;
        bool bold = false;

        bool operator==(const Run &other) const = default;
    };
    using Runs = QList<Run>;

    explicit ScoreText(QWidget *parent, bool wrap);

    void setRuns(const Runs &runs);
    const Runs &runs() const { return _runs; }
    /** The text as the player reads it, without the bold. */
    QString plainText() const;
    QStringList boldParts() const;
    /** The lines as painted at the text's present width. */
    QStringList shownLines() const;
    void setColor(const QColor &color);
    QColor color() const { return _color; }
    /** Sets the plain face; bold runs take the bold face of the same size. */
    void setTextFont(const QFont &plain, const QFont &bold);
    const QFont &plainFont() const { return _plain; }
    /** A pale outline under the letters, for a text that may lie over coins. */
    void setHalo(bool halo) { _halo = halo; }
    bool wraps() const { return _wrap; }

    bool hasHeightForWidth() const override { return _wrap; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Piece
    {
        QString text;
        bool bold = false;
        qreal width = 0;
    };
    using Line = QList<Piece>;

    QList<Line> wrap(qreal width) const;
    QList<Line> lines(qreal width) const;
    /** Room kept free on either side of a wrapping text, so it never touches a line. */
    qreal margin() const;
    qreal lineWidth(const Line &line) const;
    qreal lineHeight() const;
    void changed();

    Runs _runs;
    QList<Piece> _pieces;
    QFont _plain;
    QFont _bold;
    QColor _color = Qt::black;
    bool _wrap = true;
    bool _halo = false;
    mutable int _laidOutWidth = -1;
    mutable QList<Line> _lines;
};

} // namespace tarvola::table
