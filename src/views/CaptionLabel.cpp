// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "CaptionLabel.h"

#include "platform/Theme.h"

#include <QPainter>

namespace tarvola::views {

// Paints a muted caption and its value next to each other, or the value below when the width
// cannot hold both. setCaption() keeps the two parts for measuring and drawing and gives QLabel
// the joined text, so text() still reads as one line although paintEvent() draws the parts itself.
// stacked() alone decides between one line and two, and both heightForWidth() and paintEvent() ask
// it. Nothing measured is kept: each call reads the fonts again.
CaptionLabel::CaptionLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // It breaks into two lines of its own when narrow: it wraps, by its own rule.
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void CaptionLabel::setCaption(const QString &caption, const QString &value)
{
    _caption = caption;
    _value = value;
    const QString text = value.isNull() ? caption : caption + QLatin1Char(' ') + value;
    setText(text);
    setAccessibleName(text);
    // The same joined text can come from another split ("a b" with "c", or "a" with "b c"), so
    // layout and repaint are requested here and not left to setText().
    updateGeometry();
    update();
}

QFont CaptionLabel::captionFont() const
{
    QFont f = font();
    f.setBold(false);
    return f;
}

bool CaptionLabel::stacked(int width) const
{
    // A lone caption has nothing to put below it; when too wide it is elided.
    if (_value.isEmpty())
        return false;
    const int gap = QFontMetrics(captionFont()).horizontalAdvance(QLatin1Char(' '));
    // Measured in parts and as the one line of text the label holds: kerning across the
    // space can make the whole line a pixel or two wider than its parts.
    return QFontMetrics(captionFont()).horizontalAdvance(_caption) + gap +
                   QFontMetrics(font()).horizontalAdvance(_value) >
               width ||
           QFontMetrics(font()).horizontalAdvance(text()) > width;
}

QSize CaptionLabel::sizeHint() const
{
    const QFontMetrics cm(captionFont());
    const QFontMetrics vm(font());
    const int gap = cm.horizontalAdvance(QLatin1Char(' '));
    const int w = cm.horizontalAdvance(_caption) +
                  (_value.isEmpty() ? 0 : gap + vm.horizontalAdvance(_value));
    return {w + 2, qMax(cm.height(), vm.height()) + 2};
}

// Lets the label shrink to its caption, or to an ellipsis if that is wider, but never asks for
// more than sizeHint(). The height is that of one line; the second comes from heightForWidth().
QSize CaptionLabel::minimumSizeHint() const
{
    const QFontMetrics cm(captionFont());
    const QFontMetrics vm(font());
    return {qMin(sizeHint().width(),
                 qMax(cm.horizontalAdvance(_caption), vm.horizontalAdvance(QStringLiteral("…")))),
            qMax(cm.height(), vm.height()) + 2};
}

int CaptionLabel::heightForWidth(int width) const
{
    // Both lines get the taller font's height: with 20 pixels, 22 for one line and 42 for two.
    const int line = qMax(QFontMetrics(captionFont()).height(), QFontMetrics(font()).height());
    return (stacked(width) ? 2 * line : line) + 2;
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = contentsRect();
    const QFontMetrics cm(captionFont());
    const QFontMetrics vm(font());
    const bool twoLines = stacked(r.width());
    const int line = qMax(cm.height(), vm.height());
    const int total = twoLines ? 2 * line : line;
    // Centred on the label's height as a one-line label would be; aligned as the label is.
    int y = r.top() + qMax(0, (r.height() - total) / 2);
    // Takes the width of what is drawn on a line and returns its left edge, so caption, gap and
    // value move as one block.
    const auto x = [&](int width) {
        if (alignment() & Qt::AlignHCenter)
            return r.left() + (r.width() - width) / 2;
        if (alignment() & Qt::AlignRight)
            return r.right() - width;
        return r.left();
    };
    const QString caption = cm.elidedText(_caption, Qt::ElideRight, r.width());
    p.setFont(captionFont());
    p.setPen(platform::Theme::MUTED);
    if (!twoLines) {
        const int gap = _value.isEmpty() ? 0 : cm.horizontalAdvance(QLatin1Char(' '));
        const int cw = cm.horizontalAdvance(caption);
        // The caption has first claim on the width. With a value present stacked() has already
        // found room for both: 100 wide, caption 60 and gap 4 leave 36.
        const QString value = vm.elidedText(_value, Qt::ElideRight, qMax(0, r.width() - cw - gap));
        const int start = x(cw + gap + vm.horizontalAdvance(value));
        p.drawText(QRect(start, y, cw, line), Qt::AlignLeft | Qt::AlignVCenter, caption);
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        p.drawText(QRect(start + cw + gap, y, r.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   value);
        return;
    }
    p.drawText(QRect(x(cm.horizontalAdvance(caption)), y, r.width(), line),
               Qt::AlignLeft | Qt::AlignVCenter, caption);
    y += line;
    const QString value = vm.elidedText(_value, Qt::ElideRight, r.width());
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(QRect(x(vm.horizontalAdvance(value)), y, r.width(), line),
               Qt::AlignLeft | Qt::AlignVCenter, value);
}

} // namespace tarvola::views
