// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "User.h"

#include "Shadow.h"

#include "app/SuitColors.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/SiteReply.h"
#include "platform/Sound.h"
#include "protocol/JsonInt.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace tarvola::table {

using app::Tarvola;
using app::Util;

// Shows one player's seat: avatar, bid, tricks, earlier bids and a countdown bar. setData() takes
// a record and hands its fields to the setters, which compare them with what they hold to avoid
// needless work; paint() draws from the stored values alone. Two things arrive later on their own:
// the avatar, through the image cache's signal, and the bar's growth, through a one-second timer.
// A record without a valid id hides the seat. The names below are the sound clips that setTrix()
// plays.
const QString User::WAGGON = QStringLiteral("waggon");
const QString User::PERRON = QStringLiteral("perron");
const QString User::POSTOJ = QStringLiteral("postoj");
const QString User::TUNDRA = QStringLiteral("tundra");
const QString User::TRAIN = QStringLiteral("train");

namespace {

// QColor ignores the alpha of a plain number, so these colours are opaque.
const QColor BAR_COLOR(0xFFCCCC);
const QColor DARK_COLOR(0xCCCCFF);
const QColor LABEL_COLOR(0xFFFFCC);
const QColor RED(0xFF0000);

// Keeps "no list" apart from "an empty list": anything but an array gives nullopt, while an empty
// array gives an empty list.
std::optional<QStringList> listOf(const QJsonValue &v)
{
    if (!v.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue &e : v.toArray())
        out << DirectoryRecord::textOf(e);
    return out;
}

} // namespace

User::User(QGraphicsItem *parent) : QGraphicsObject(parent)
{
    _actTimer = new QTimer(this);
    _actTimer->setInterval(1000);
    connect(_actTimer, &QTimer::timeout, this, &User::handleActTick);
    for (QColor &c : _prevColors)
        c = Qt::black;
    // Presses of other buttons pass to whatever lies beneath the seat.
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
    // The seat repaints once a second during a countdown; its pixels are cheap to keep.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

User::~User() = default;

// Covers the seat together with its shifted shadow; painting outside it would be cut off or leave
// traces. For a seat of 100 by 50, a spread of 8 and an offset of (2, 3), it runs from (-8, -8) to
// (110, 61).
QRectF User::boundingRect() const
{
    const qreal m = Shadow::spread();
    const QPointF o = Util::SHADOW.offset;
    return QRectF(QPointF(0, 0), _size)
        .adjusted(qMin<qreal>(0, o.x()) - m, qMin<qreal>(0, o.y()) - m, qMax<qreal>(0, o.x()) + m,
                  qMax<qreal>(0, o.y()) + m);
}

void User::setSize(const QSizeF &size)
{
    if (size == _size)
        return;
    // Must come before _size changes, because boundingRect() is computed from it and the scene
    // still needs the old area.
    prepareGeometryChange();
    _size = size;
    // A fifth of the height, rounded down: 18 pixels for a height of 90, unless MIN_TEXT is
    // larger.
    _fontPx = qMax(int(Tarvola::MIN_TEXT), int(std::floor(size.height() / 5)));
    // The bar of a running countdown is left for the next tick, which computes it from the new
    // height.
    if (!actRunning())
        _barHeight = 0;
    update();
}

void User::setData(const std::optional<QJsonObject> &record)
{
    // Kept even when the seat turns out empty, so data() reflects the last record given.
    _data = record;
    const QString id =
        record ? DirectoryRecord::textOf(record->value(QLatin1String("id"))) : QString();
    if (!record || !Util::isValid(id)) {
        ncards = 0;
        hand.reset();
        hide();
        return;
    }
    const QJsonObject &r = *record;
    setUserid(id);
    // Negative counts become 0 before the conversion; as unsigned, -1 would turn into a huge
    // number of cards.
    ncards = unsigned(qMax(0, protocol::JsonInt::toInt(r.value(QLatin1String("ncards")))));
    hand = listOf(r.value(QLatin1String("hand")));
    const QString agree = DirectoryRecord::textOf(r.value(QLatin1String("agree")));
    // A non-empty "agree" takes the place of the bid. This call must precede setTrix(), which
    // looks at the bid to decide on a sound.
    setBid(agree.isEmpty() ? DirectoryRecord::textOf(r.value(QLatin1String("bid"))) : agree);
    setTrix(DirectoryRecord::textOf(r.value(QLatin1String("trix"))));
    setAct(protocol::JsonInt::toInt(r.value(QLatin1String("act"))));
    setPrev(listOf(r.value(QLatin1String("prev"))));
    const QJsonValue c = r.value(QLatin1String("card"));
    card = c.isString() ? std::optional<QString>(c.toString()) : std::nullopt;
    setDark(protocol::JsonInt::toInt(r.value(QLatin1String("dark"))) == 1);
    show();
}

void User::setUserid(const QString &id)
{
    _userid = id;
    if (!Util::isValid(id)) {
        ncards = 0;
        hand.reset();
        hide();
        return;
    }
    Nice nice = Nice::None;
    // The opinion of the player starts as None and changes only for "t" or "f", so a former
    // occupant's mark does not stay on the seat.
    if (const DirectoryRecord *record = cachedUser(id)) {
        setAvatar(Tarvola::avatarRequest(record->avatar, record->female));
        if (record->nice == QLatin1String("t"))
            nice = Nice::Good;
        else if (record->nice == QLatin1String("f"))
            nice = Nice::Bad;
    } else {
        // Until the directory knows the player, never an empty seat.
        setAvatar(Tarvola::unknownAvatar(id));
        queueUnknown(id);
    }
    if (nice != _nice) {
        _nice = nice;
        update();
    }
    show();
}

void User::setBid(const QString &text)
{
    if (text == _bid)
        return;
    _bid = text;
    // The colour is left alone for a text that is not valid.
    if (Util::isValid(text))
        _bidColor = app::SuitColors::textColor(text);
    update();
}

void User::setTrix(const QString &text)
{
    if (text == _trix)
        return;
    _trix = text;
    if (!Util::isValid(text)) {
        if (_trixVisible) {
            _trixVisible = false;
            update();
        }
        return;
    }
    _trixVisible = true;
    update();
    // Reached only when the text has changed, so repeating the same record does not play the clip
    // again.
    if (_bid != QStringLiteral("Мизер") || !text.startsWith(QLatin1Char('[')))
        return;
    // The five clips repeat after five tricks: "[2]" and "[7]" share one.
    static const QHash<QString, QString> clips{
        {QStringLiteral("[1]"), WAGGON}, {QStringLiteral("[6]"), WAGGON},
        {QStringLiteral("[2]"), PERRON}, {QStringLiteral("[7]"), PERRON},
        {QStringLiteral("[3]"), POSTOJ}, {QStringLiteral("[8]"), POSTOJ},
        {QStringLiteral("[4]"), TUNDRA}, {QStringLiteral("[9]"), TUNDRA},
        {QStringLiteral("[5]"), TRAIN},  {QStringLiteral("[10]"), TRAIN},
    };
    // Silences earlier sounds even when no clip follows: "[0]" is not in the table, so value()
    // gives an empty name and nothing plays.
    platform::Sound::stopAll();
    const QString clip = clips.value(text);
    if (!clip.isEmpty())
        platform::Sound::play(clip);
}

void User::setAvatar(const std::optional<app::AvatarSource> &source)
{
    const QString oldKey = _avatar ? _avatar->key() : QString();
    const QString newKey = source ? source->key() : QString();
    _avatar = source;
    // The same key ends here only if its image is present or there is none to load. While the
    // image is missing, each call asks the cache again.
    if (oldKey == newKey && (!_avatarImage.isNull() || newKey.isEmpty()))
        return;
    _avatarImage = QImage();
    if (source && !newKey.isEmpty()) {
        app::ImageCache &cache = Tarvola::AVATAR_CACHE();
        _avatarImage = cache.image(*source);
        // The signal is needed only while the image is missing. UniqueConnection matters because
        // this line may run many times, and each extra connection would call the handler once more
        // per image.
        if (_avatarImage.isNull())
            connect(&cache, &app::ImageCache::imageLoaded, this, &User::handleImageLoaded,
                    Qt::UniqueConnection);
    }
    update();
}

void User::handleImageLoaded(const QString &key)
{
    // The cache reports images for all seats. This also drops a late image whose player has since
    // left the seat.
    if (!_avatar || _avatar->key() != key)
        return;
    _avatarImage = Tarvola::AVATAR_CACHE().image(*_avatar);
    update();
}

void User::setDark(bool dark)
{
    if (dark == _dark)
        return;
    _dark = dark;
    update();
}

bool User::actRunning() const
{
    return _actTimer->isActive();
}

void User::setAct(int seconds)
{
    // Updates may repeat the same value during a countdown; restarting each time would hold the
    // bar back.
    if (actRunning() && _actLength == seconds)
        return;
    _actTimer->stop();
    _actTicks = 0;
    // A value outside 1 to MAX_TIMER means no countdown: the timer is already stopped and the bar
    // goes.
    if (seconds < 1 || seconds > MAX_TIMER) {
        if (_barHeight != 0) {
            _barHeight = 0;
            update();
        }
        return;
    }
    _actLength = seconds;
    _actTimer->start();
}

void User::handleActTick()
{
    ++_actTicks;
    const int remaining = _actLength - _actTicks;
    // Once the time is up the bar vanishes instead of staying at full height.
    if (remaining <= 0) {
        _actTimer->stop();
        _barHeight = 0;
    } else {
        // Measured against MAX_TIMER and not against this countdown's own length. With a quarter
        // of MAX_TIMER left the bar fills three quarters of the height, and a countdown of half
        // that length starts about halfway down.
        _barHeight = _size.height() * (1.0 - qreal(remaining) / MAX_TIMER);
    }
    update();
}

void User::setPrev(const std::optional<QStringList> &list)
{
    if (list == _oldPrev)
        return;
    _oldPrev = list;
    // All four are cleared first, so a shorter list leaves nothing of the previous one behind.
    for (int i = 0; i < 4; ++i) {
        _prev[i].clear();
        _prevColors[i] = Qt::black;
    }
    // A list of more than four is not shortened: its cells all stay blank.
    if (list && !list->isEmpty() && list->size() <= 4) {
        for (int i = 0; i < list->size(); ++i) {
            _prev[i] = list->at(i);
            _prevColors[i] = app::SuitColors::textColor(_prev[i]);
        }
    }
    update();
}

QStringList User::prev() const
{
    return {_prev[0], _prev[1], _prev[2], _prev[3]};
}

void User::drawText(QPainter *p, const QRectF &r, const QString &text, const QColor &color,
                    const QFont &font) const
{
    if (text.isEmpty())
        return;
    QFont f = font;
    // Long texts ("Мизер" in a narrow seat) shrink to fit instead of being clipped, down to
    // the smallest readable size; what still does not fit ends in an ellipsis.
    const qreal width = QFontMetricsF(f).horizontalAdvance(text);
    // Shrinks in proportion, leaving 6% of the width free. A 20 pixel text 100 wide in a box of 80
    // gets int(20 * 80 * 0.94 / 100) = 15 pixels, unless MIN_TEXT is larger.
    if (width > r.width() * 0.94 && width > 0)
        f.setPixelSize(qMax(int(Tarvola::MIN_TEXT),
                            qMin(f.pixelSize(), int(f.pixelSize() * r.width() * 0.94 / width))));
    p->setFont(f);
    p->setPen(color);
    const QString shown =
        QFontMetricsF(f).elidedText(text, Qt::ElideRight, r.width(), Qt::TextSingleLine);
    p->drawText(r, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

void User::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal w = _size.width();
    const qreal h = _size.height();
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    const QTransform &t = p->worldTransform();
    // The length of the transformed axis gives the scale even under rotation. A view scaled by 1.5
    // on a screen of ratio 2 gives 3, and the shadow is rendered at that sharpness.
    const qreal sx = std::hypot(t.m11(), t.m12()) * dpr;
    const qreal sy = std::hypot(t.m21(), t.m22()) * dpr;
    const QRectF whole(0, 0, w, h);
    // The seat is a plain rectangle: the table's one shadow with square corners.
    Shadow::draw(p, whole, 0, qMax<qreal>(0.01, qMax(sx, sy)));

    // Painted over the shadow, which also darkens the area under the seat.
    p->fillRect(whole, _dark ? DARK_COLOR : QColor(Qt::white));
    // The bar grows downwards in the right sixth of the seat and lies under the bid and tricks
    // drawn later.
    if (_barHeight > 0)
        p->fillRect(QRectF(5 * w / 6, 0, w / 6, _barHeight), BAR_COLOR);

    const QRectF avatarArea(0, 0, w / 2, h);
    if (!_avatarImage.isNull()) {
        // Fits the picture into the left half without distorting it; what remains free is shared
        // equally on both sides.
        QSizeF s = QSizeF(_avatarImage.size()).scaled(avatarArea.size(), Qt::KeepAspectRatio);
        const QRectF target(avatarArea.center() - QPointF(s.width() / 2, s.height() / 2), s);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawImage(target, _avatarImage);
    }
    if (_nice == Nice::Good) {
        p->setOpacity(0.6);
        p->setPen(QPen(QColor(0x00FF00), 2));
        p->setBrush(Qt::NoBrush);
        p->drawRect(avatarArea.adjusted(1, 1, -1, -1));
        // The opacity must return to 1 here, or the texts and cells drawn later would be pale as
        // well.
        p->setOpacity(1);
    } else if (_nice == Nice::Bad) {
        p->setOpacity(0.6);
        p->setPen(QPen(RED, 4));
        p->drawLine(QPointF(0, 0), QPointF(w / 2, h));
        p->drawLine(QPointF(w / 2, 0), QPointF(0, h));
        p->setOpacity(1);
    }

    p->setRenderHint(QPainter::TextAntialiasing);
    drawText(p, QRectF(w / 2, 0, w / 2, h / 2), _bid, _bidColor, Tarvola::embFont(_fontPx));
    if (_trixVisible)
        drawText(p, QRectF(w / 2, h / 2, w / 2, h / 2), _trix, QColor(0x333333),
                 Tarvola::embFont(_fontPx));

    // The cells lie over the avatar and fill column by column. In a seat of 120 by 60 the third
    // starts at (30, 0) and measures 30 by 30.
    const QPointF cells[4] = {{0, 0}, {0, h / 2}, {w / 4, 0}, {w / 4, h / 2}};
    for (int i = 0; i < 4; ++i) {
        if (_prev[i].isEmpty())
            continue;
        const QRectF r(cells[i], QSizeF(w / 4, h / 2));
        p->fillRect(r, LABEL_COLOR);
        p->setPen(QPen(QColor(0xE0E0B0), 1));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        drawText(p, r, _prev[i], _prevColors[i], Tarvola::embFont(_fontPx));
    }
}

void User::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // An accepted press makes the seat the mouse grabber; without it the release would not arrive.
    event->accept();
}

void User::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Tested against the seat's own rectangle, since boundingRect() also takes in the shadow.
    // Dragging off the seat before releasing cancels the tap.
    if (QRectF(QPointF(0, 0), _size).contains(event->pos()))
        Q_EMIT tapped();
}

} // namespace tarvola::table
