// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Bubble.h"

#include "app/Tarvola.h"
#include "app/Util.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QTextDocument>
#include <QTimer>

#include <array>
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

/** How far the pre-rendered shadow reaches beyond the box: half the blur on each side. */
qreal spread()
{
    return Util::SHADOW.blur / 2;
}

/** One horizontal and one vertical box-blur pass over the alpha of a premultiplied image. */
void boxBlur(QImage &img, int radius)
{
    const int w = img.width();
    const int h = img.height();
    if (radius < 1 || w == 0 || h == 0)
        return;
    QVector<int> line(qMax(w, h));
    const int div = 2 * radius + 1;
    auto pass = [&](int count, int length, auto at) {
        for (int c = 0; c < count; ++c) {
            for (int i = 0; i < length; ++i)
                line[i] = qAlpha(*at(c, i));
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += line[qBound(0, i, length - 1)];
            for (int i = 0; i < length; ++i) {
                const int a = sum / div;
                *at(c, i) = qRgba(0, 0, 0, a);
                sum += line[qMin(i + radius + 1, length - 1)] - line[qMax(i - radius, 0)];
            }
        }
    };
    pass(h, w, [&](int y, int x) { return reinterpret_cast<QRgb *>(img.scanLine(y)) + x; });
    pass(w, h, [&](int x, int y) { return reinterpret_cast<QRgb *>(img.scanLine(y)) + x; });
}

/**
 * The shadow of a rounded box of the given size, blurred once and kept in the pixmap cache:
 * every bubble of that size and pixel ratio shares it.
 */
QPixmap boxShadow(QSizeF box, qreal dpr)
{
    const QSize device((box * dpr).toSize());
    const QString key = QStringLiteral("tarvola-bubble-shadow-%1x%2@%3")
                            .arg(device.width())
                            .arg(device.height())
                            .arg(dpr);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    const int margin = int(std::ceil(spread() * dpr));
    QImage img(device + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(QPointF(margin, margin), QSizeF(device)), RADIUS * dpr,
                          RADIUS * dpr);
    }
    // Two box passes of a quarter of the blur come close to a Gaussian of the same reach.
    const int radius = qMax(1, int(std::lround(Util::SHADOW.blur * dpr / 4)));
    boxBlur(img, radius);
    boxBlur(img, radius);
    {
        QPainter p(&img);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(img.rect(), Util::SHADOW.color);
    }
    pm = QPixmap::fromImage(img);
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pm);
    return pm;
}

/**
 * Draws the shadow of a box. Along an axis on which the box is long, only a short stretch of
 * it is blurred and its flat middle is stretched, so a shadow as wide as the table costs what
 * one of a few words does.
 */
void drawShadow(QPainter *p, const QRectF &box, qreal scale)
{
    const qreal s = spread();
    // Beyond this distance from its edges the box's shadow is flat.
    const qreal reach = RADIUS + Util::SHADOW.blur;
    const QSizeF core(box.width() > 2 * reach + 1 ? 2 * reach + 1 : box.width(),
                      box.height() > 2 * reach + 1 ? 2 * reach + 1 : box.height());
    const QPixmap shadow = boxShadow(core, scale);
    const QRectF target(box.topLeft() + Util::SHADOW.offset - QPointF(s, s),
                        box.size() + QSizeF(2 * s, 2 * s));
    if (core == box.size()) {
        p->drawPixmap(target, shadow, QRectF(shadow.rect()));
        return;
    }
    // Cut points along each axis, in item units and in the pixmap's pixels.
    const auto cuts = [&](qreal from, qreal length, qreal coreLength, qreal pixels) {
        if (coreLength == length)
            return std::array<std::pair<qreal, qreal>, 4>{
                {{from, 0}, {from, 0}, {from + length + 2 * s, pixels}, {0, 0}}};
        const qreal edge = s + reach;
        const qreal edgePixels = pixels * edge / (coreLength + 2 * s);
        return std::array<std::pair<qreal, qreal>, 4>{
            {{from, 0},
             {from + edge, edgePixels},
             {from + length + 2 * s - edge, pixels - edgePixels},
             {from + length + 2 * s, pixels}}};
    };
    const auto xs = cuts(target.left(), box.width(), core.width(), shadow.width());
    const auto ys = cuts(target.top(), box.height(), core.height(), shadow.height());
    const int nx = core.width() == box.width() ? 1 : 3;
    const int ny = core.height() == box.height() ? 1 : 3;
    for (int i = 0; i < nx; ++i) {
        const auto x0 = nx == 1 ? xs[0] : xs[size_t(i)];
        const auto x1 = nx == 1 ? xs[2] : xs[size_t(i) + 1];
        for (int j = 0; j < ny; ++j) {
            const auto y0 = ny == 1 ? ys[0] : ys[size_t(j)];
            const auto y1 = ny == 1 ? ys[2] : ys[size_t(j) + 1];
            p->drawPixmap(
                QRectF(x0.first, y0.first, x1.first - x0.first, y1.first - y0.first), shadow,
                QRectF(x0.second, y0.second, x1.second - x0.second, y1.second - y0.second));
        }
    }
}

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
    const QRegularExpressionMatch m = Util::RED.match(escaped);
    if (m.hasMatch()) {
        escaped.replace(
            m.capturedStart(), m.capturedLength(),
            QStringLiteral("<font color=\"%1\">%2</font>").arg(RED_COLOR, m.captured()));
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
    const qreal s = spread();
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
    drawShadow(p, _box, scale);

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
