// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Bubble.h"

#include "Shadow.h"

#include "app/SuitColors.h"
#include "app/Tarvola.h"
#include "app/Util.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextDocument>
#include <QTimer>

#include <cmath>

namespace tarvola::table {

using app::Tarvola;
using app::Util;

const QString Bubble::RED_COLOR = QStringLiteral("#FF0000");

namespace {

const QColor FILL(0xCCFFFF);
const QColor BORDER(0x4D8080);
constexpr qreal RADIUS = 6;
constexpr qreal PAD_X = 8;
constexpr qreal PAD_Y = 4;

} // namespace

Bubble::Bubble(QGraphicsItem *parent) : QGraphicsObject(parent)
{
    _doc = new QTextDocument(this);
    _doc->setDocumentMargin(0);
    _doc->setUndoRedoEnabled(false);
    _timer = new QTimer(this);
    _timer->setInterval(TICK_MS);
    connect(_timer, &QTimer::timeout, this, &Bubble::handleTick);
    setAcceptedMouseButtons(Qt::LeftButton);
    // The text is laid out once per line; the cached pixels serve every frame of the table.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setAcceptHoverEvents(false);
    setFlag(ItemSendsGeometryChanges);
    hide();
    layoutText();
}

Bubble::~Bubble() = default;

QString Bubble::markUp(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    // The escapes hold no digits or suit signs, so the red pattern finds the same card as in
    // the raw text.
    const app::SuitColors::Palette palette = app::SuitColors::palette();
    const auto [start, length] = app::SuitColors::markedSpan(escaped, palette);
    if (length > 0) {
        const QString colour = palette == app::SuitColors::Palette::Two
                                   ? RED_COLOR
                                   : app::SuitColors::markOf(escaped, palette)->name();
        escaped.replace(
            start, length,
            QStringLiteral("<font color=\"%1\">%2</font>").arg(colour, escaped.mid(start, length)));
    }
    return escaped;
}

void Bubble::setText(const QString &text)
{
    // The same line again only restarts the delay; laying out rich text is the costly part.
    if (text != _text || _html.isEmpty()) {
        _text = text;
        _html = markUp(text);
        layoutText();
    }
    show();
    _ticksLeft = TICKS;
    _timer->start();
}

void Bubble::setBounds(const QRectF &area)
{
    if (area == _bounds)
        return;
    const bool widthChanged = area.width() != _bounds.width();
    _bounds = area;
    if (widthChanged)
        layoutText();
    else
        placeBox();
}

void Bubble::layoutText()
{
    _doc->setDefaultFont(Tarvola::font(int(Tarvola::FONT_SIZE)));
    // "pre-wrap" keeps the player's spacing and breaks lines at the text's own line breaks, and
    // only where a line is wider than the table, anywhere in a word if need be.
    QTextOption option = _doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    _doc->setDefaultTextOption(option);
    _doc->setHtml(QStringLiteral("<div style=\"white-space:pre-wrap\">") + _html +
                  QStringLiteral("</div>"));
    const qreal limit = _bounds.isEmpty() ? -1 : qMax<qreal>(1, _bounds.width() - 2 * PAD_X);
    _doc->setTextWidth(limit);
    const qreal lineHeight = QFontMetricsF(_doc->defaultFont()).height();
    _textSize = QSizeF(std::ceil(limit < 0 ? _doc->size().width() : _doc->idealWidth()),
                       std::ceil(qMax(_doc->size().height(), lineHeight)));
    placeBox();
}

void Bubble::placeBox()
{
    prepareGeometryChange();
    qreal width = _text.isEmpty() ? START_WIDTH : _textSize.width() + 2 * PAD_X;
    qreal height = _textSize.height() + 2 * PAD_Y;
    qreal left = CENTER_X - width / 2;
    qreal top = 0;
    if (!_bounds.isEmpty()) {
        // The box leaves its centre, then its top, rather than the table.
        width = qMin(width, _bounds.width());
        height = qMin(height, _bounds.height());
        const QRectF area = _bounds.translated(-pos());
        left = qBound(area.left(), left, area.right() - width);
        top = qBound(area.top(), top, area.bottom() - height);
    }
    _box = QRectF(left, top, width, height);
    update();
}

QVariant Bubble::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged && !_bounds.isEmpty())
        placeBox();
    return QGraphicsObject::itemChange(change, value);
}

QRectF Bubble::boundingRect() const
{
    const qreal s = Shadow::spread();
    const QPointF o = Util::SHADOW.offset;
    return _box.adjusted(qMin<qreal>(0, o.x()) - s, qMin<qreal>(0, o.y()) - s,
                         qMax<qreal>(0, o.x()) + s, qMax<qreal>(0, o.y()) + s);
}

QPainterPath Bubble::shape() const
{
    QPainterPath path;
    path.addRoundedRect(_box, RADIUS, RADIUS);
    return path;
}

void Bubble::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    const QTransform &t = p->worldTransform();
    const qreal scale = qMax<qreal>(0.01, std::hypot(t.m11(), t.m12()) * dpr);
    Shadow::draw(p, _box, RADIUS, scale);

    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(BORDER, 1));
    p->setBrush(FILL);
    p->drawRoundedRect(_box.adjusted(0.5, 0.5, -0.5, -0.5), RADIUS, RADIUS);

    p->save();
    p->translate(_box.left() + PAD_X, _box.top() + PAD_Y);
    // Text below a box cut to the table's height stays unseen.
    p->setClipRect(QRectF(-PAD_X, -PAD_Y, _box.width(), _box.height()), Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, 0, _box.width() - 2 * PAD_X, _box.height() - 2 * PAD_Y);
    ctx.palette.setColor(QPalette::Text, Qt::black);
    _doc->documentLayout()->draw(p, ctx);
    p->restore();
}

void Bubble::hideBubble()
{
    _timer->stop();
    _ticksLeft = 0;
    if (isVisible()) {
        hide();
        Q_EMIT bubbleHidden();
    }
}

void Bubble::handleTick()
{
    if (--_ticksLeft <= 0)
        hideBubble();
}

void Bubble::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting the press is what delivers the release, the end of the tap.
    event->accept();
}

void Bubble::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (_box.contains(event->pos()))
        hideBubble();
}

} // namespace tarvola::table
