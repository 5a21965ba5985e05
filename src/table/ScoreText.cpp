// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ScoreText.h"

#include "app/Tarvola.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tarvola::table {

using app::Tarvola;

// Turns plain and bold runs into measured pieces, breaks these into lines and paints them.
// setRuns() cuts the pieces, changed() measures them and drops the stored layout, and lines()
// rebuilds that layout when next asked for a width. Painting, shownLines() and heightForWidth()
// all go through lines(), so they agree on the breaks. New runs or fonts must therefore pass
// through changed(), while a new colour needs only a repaint.
ScoreText::ScoreText(QWidget *parent, bool wrap) : QWidget(parent), _wrap(wrap)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFont(Tarvola::font(10), Tarvola::font(10, true));
}

void ScoreText::setRuns(const Runs &runs)
{
    // Unchanged runs stop here, before any cutting, measuring or repainting.
    if (runs == _runs)
        return;
    _runs = runs;
    _pieces.clear();
    for (const Run &run : _runs) {
        // A column may break after any of its dots, and nowhere else.
        qsizetype from = 0;
        while (from < run.text.size()) {
            // With -1 a text that does not wrap keeps its run as one piece. With wrapping,
            // "0.4.10" has dots at 1 and 3, so the pieces end at 2, 4 and 6: "0.", "4." and "10".
            qsizetype dot = _wrap ? run.text.indexOf(QLatin1Char('.'), from) : -1;
            const qsizetype to = dot < 0 ? run.text.size() : dot + 1;
            // The width 0 only holds the place until changed() measures the piece.
            _pieces.append(Piece{run.text.mid(from, to - from), run.bold, 0});
            from = to;
        }
    }
    setAccessibleName(plainText());
    changed();
}

QString ScoreText::plainText() const
{
    QString text;
    for (const Run &run : _runs)
        text += run.text;
    return text;
}

QStringList ScoreText::boldParts() const
{
    QStringList parts;
    for (const Run &run : _runs) {
        if (run.bold)
            parts << run.text;
    }
    return parts;
}

// Joins the pieces of the same layout that paintEvent() draws, so the breaks reported are those on
// screen.
QStringList ScoreText::shownLines() const
{
    QStringList shown;
    for (const Line &line : lines(width())) {
        QString text;
        for (const Piece &piece : line)
            text += piece.text;
        shown << text;
    }
    return shown;
}

void ScoreText::setColor(const QColor &color)
{
    if (color == _color)
        return;
    _color = color;
    // Colour affects no width, so the stored layout stays valid.
    QWidget::update();
}

void ScoreText::setTextFont(const QFont &plain, const QFont &bold)
{
    if (plain == _plain && bold == _bold)
        return;
    _plain = plain;
    _bold = bold;
    changed();
}

void ScoreText::changed()
{
    // The same short pieces ("10.", "0.") come back in every update; shaping them is the cost.
    static QHash<QString, qreal> widths;
    // The table is shared by all texts and is emptied whole once it has passed 4096 entries. The
    // test runs before the loop, so one call may go somewhat beyond the limit.
    if (widths.size() > 4096)
        widths.clear();
    const QFontMetricsF plain(_plain);
    const QFontMetricsF bold(_bold);
    const QString plainKey = _plain.key();
    const QString boldKey = _bold.key();
    for (Piece &piece : _pieces) {
        // The font's key is part of the entry because the same digits differ in width between
        // faces and sizes.
        const QString key = (piece.bold ? boldKey : plainKey) + QLatin1Char('|') + piece.text;
        auto it = widths.constFind(key);
        if (it == widths.constEnd())
            it = widths.insert(key, (piece.bold ? bold : plain).horizontalAdvance(piece.text));
        piece.width = *it;
    }
    // No real width rounds to -1, so the next lines() call must lay out again. The stored lines
    // hold copies of the pieces with their old widths.
    _laidOutWidth = -1;
    QWidget::update();
}

qreal ScoreText::lineHeight() const
{
    return qMax(QFontMetricsF(_plain).height(), QFontMetricsF(_bold).height());
}

qreal ScoreText::lineWidth(const Line &line) const
{
    qreal width = 0;
    for (const Piece &piece : line)
        width += piece.width;
    return width;
}

// Fills each line greedily and in order. Three pieces of width 10 in a width of 25 give two on the
// first line and one on the second, since 30 would exceed 25. A piece wider than the limit gets a
// line of its own: the isEmpty() test prevents an empty line before it.
QList<ScoreText::Line> ScoreText::wrap(qreal width) const
{
    QList<Line> result;
    Line line;
    qreal used = 0;
    for (const Piece &piece : _pieces) {
        if (_wrap && !line.isEmpty() && used + piece.width > width) {
            result.append(line);
            line.clear();
            used = 0;
        }
        line.append(piece);
        used += piece.width;
    }
    if (!line.isEmpty())
        result.append(line);
    return result;
}

qreal ScoreText::margin() const
{
    // A font of 20 pixels gives 5 on each side; one of 6 gives the minimum of 2 rather than 1.5.
    return _wrap ? qMax(2.0, _plain.pixelSize() / 4.0) : 0;
}

QList<ScoreText::Line> ScoreText::lines(qreal width) const
{
    // Only the last width is remembered, rounded to a whole number; asking for another width
    // replaces the layout.
    const int key = qRound(width);
    if (key == _laidOutWidth)
        return _lines;
    const qreal room = qMax(1.0, width - 2 * margin());
    _lines = wrap(room);
    if (_lines.size() > 1) {
        // As narrow as the same number of lines allows, so that the lines come out even
        // ("0.4.10." over "12.14.16", not "0.4.10.12.14." over "16").
        qreal narrow = 0;
        // The search starts from the widest piece, since nothing narrower could hold it.
        for (const Piece &piece : _pieces)
            narrow = qMax(narrow, piece.width);
        qreal wide = room;
        // Halves the range while wide keeps meeting the line count. From 40 to 200 the gap of 160
        // falls below 0.5 after nine steps. If a piece is wider than the room, the loop does not
        // run and wide stays at the room.
        for (int step = 0; step < 12 && wide - narrow > 0.5; ++step) {
            const qreal mid = (narrow + wide) / 2;
            if (wrap(mid).size() <= _lines.size())
                wide = mid;
            else
                narrow = mid;
        }
        _lines = wrap(wide);
    }
    _laidOutWidth = key;
    return _lines;
}

int ScoreText::heightForWidth(int width) const
{
    // An empty text still claims the height of one line.
    const qsizetype count = qMax<qsizetype>(1, lines(width).size());
    return int(std::ceil(count * lineHeight()));
}

// Asks for everything on one line, without the margin.
QSize ScoreText::sizeHint() const
{
    qreal widest = 0;
    for (const Piece &piece : _pieces)
        widest += piece.width;
    return {int(std::ceil(widest)), int(std::ceil(lineHeight()))};
}

void ScoreText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Nothing needs resetting here: lines() sees the new width during the repaint.
    QWidget::update();
}

void ScoreText::paintEvent(QPaintEvent *)
{
    const QList<Line> shown = lines(width());
    if (shown.isEmpty())
        return;
    const qreal step = lineHeight();
    // Both faces share one baseline, taken from the taller ascent.
    const qreal ascent = qMax(QFontMetricsF(_plain).ascent(), QFontMetricsF(_bold).ascent());
    // Wrapping text starts at the top; a single line is centred in the height.
    qreal y = _wrap ? 0 : (height() - step * shown.size()) / 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    qreal boxWidth = width();
    const qreal room = boxWidth - _plain.pixelSize();
    if (!_wrap && lineWidth(shown.first()) > room && room > 0) {
        // A single line longer than its box (a very long run of all-passes) is drawn smaller
        // rather than cut at both ends.
        const qreal k = room / lineWidth(shown.first());
        // Box width and y are divided by k because the painter now scales everything. In a box 100
        // wide with a 20 pixel font, a line of 160 has room 80, so k is 0.5; the box counts as 200
        // and x becomes 20, which is 10 on screen.
        painter.scale(k, k);
        boxWidth /= k;
        y = (height() - step * k) / (2 * k);
    }
    QPainterPath outline;
    for (const Line &line : shown) {
        qreal x = (boxWidth - lineWidth(line)) / 2;
        for (const Piece &piece : line) {
            const QFont &font = piece.bold ? _bold : _plain;
            // Letters with a halo are first gathered in one path. Stroked piece by piece, a rim
            // would cover the edge of the letter before it.
            if (_halo) {
                outline.addText(QPointF(x, y + ascent), font, piece.text);
            } else {
                painter.setFont(font);
                painter.setPen(_color);
                painter.drawText(QPointF(x, y + ascent), piece.text);
            }
            x += piece.width;
        }
        y += step;
    }
    if (_halo) {
        const qreal rim = qMax(2.0, _plain.pixelSize() / 5.0);
        painter.strokePath(outline, QPen(QColor(0xFF, 0xFF, 0xFF, 0xE0), rim, Qt::SolidLine,
                                         Qt::RoundCap, Qt::RoundJoin));
        // The fill comes after the stroke and covers the inner half of the rim, so only the outer
        // half shows around the letters.
        painter.fillPath(outline, _color);
    }
}

} // namespace tarvola::table
