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

void Bubble::layoutText()
{
    prepareGeometryChange();
    _doc->setDefaultFont(Tarvola::font(int(Tarvola::FONT_SIZE)));
    // "pre" keeps the player's spacing and breaks lines only at the text's own line breaks.
    _doc->setHtml(QStringLiteral("<div style=\"white-space:pre\">") + _html +
                  QStringLiteral("</div>"));
    _doc->setTextWidth(-1);
    const QSizeF text = _doc->size();
    qreal width = _text.isEmpty() ? START_WIDTH : std::ceil(text.width()) + 2 * PAD_X;
    qreal height =
        std::ceil(qMax(text.height(), QFontMetricsF(_doc->defaultFont()).height())) + 2 * PAD_Y;
    _box = QRectF(CENTER_X - width / 2, 0, width, height);
    update();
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
    const qreal scale = std::hypot(t.m11(), t.m12()) * dpr;
    const QPixmap shadow = boxShadow(_box.size(), qMax<qreal>(0.01, scale));
    const qreal s = spread();
    p->drawPixmap(QRectF(_box.topLeft() + Util::SHADOW.offset - QPointF(s, s),
                         _box.size() + QSizeF(2 * s, 2 * s)),
                  shadow, QRectF(shadow.rect()));

    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(BORDER, 1));
    p->setBrush(FILL);
    p->drawRoundedRect(_box.adjusted(0.5, 0.5, -0.5, -0.5), RADIUS, RADIUS);

    p->save();
    p->translate(_box.left() + PAD_X, _box.top() + PAD_Y);
    QAbstractTextDocumentLayout::PaintContext ctx;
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
