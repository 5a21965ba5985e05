// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Money.h"

#include "app/ComfortOptions.h"
#include "app/Util.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QVariantAnimation>

#include <cmath>
#include <memory>

namespace tarvola::table {

// Shows an amount as a heap of coin pictures thrown into a small area. A new amount is split into
// coin counts, the heap is rebuilt bottom coin first, and a throw gives each coin a random target.
// One shared animation then moves all coins from where they lie to their targets, and each step
// asks for a repaint. Coin places and sizes stay in unscaled units of the W x H area; the scale
// comes in only when painting, so a resize leaves the coins as they are.
const QStringList Money::COIN_NAMES{QStringLiteral("dollar1"), QStringLiteral("dollar10"),
                                    QStringLiteral("dollar100"), QStringLiteral("dollar1000"),
                                    QStringLiteral("dollar10000")};

namespace {

QSvgRenderer &renderer(const QString &name)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    // A new name gets a null pointer here, which the test below fills, so each SVG is parsed once.
    std::shared_ptr<QSvgRenderer> &r = renderers[name];
    if (!r)
        r = std::make_shared<QSvgRenderer>(QStringLiteral(":/coins/%1.svg").arg(name));
    return *r;
}

/** A coin drawn once per pixel size: the heap is repainted on every animation frame. */
QPixmap coinPixmap(const QString &name, QSize pixels)
{
    // The pixel size is part of the key, so a new scale or screen density draws a fresh picture.
    // The prefix keeps the key apart from others in the application-wide cache.
    const QString key =
        QStringLiteral("tarvola-coin-%1-%2x%3").arg(name).arg(pixels.width()).arg(pixels.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer(name).render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

Money::Money(QWidget *parent) : QWidget(parent), _animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    _animation->setDuration(SHAKE_MS);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    connect(_animation, &QVariantAnimation::valueChanged, this, &Money::handleStep);
    // update(0) on a new heap returns early because _old is already 0, so the name for zero is set
    // here.
    setAccessibleName(QStringLiteral("0$"));
    setScale(1);
}

Money::~Money() = default;

QSizeF Money::coinSize(const QString &name)
{
    static QHash<QString, QSizeF> sizes;
    auto it = sizes.find(name);
    if (it == sizes.end())
        it = sizes.insert(name, QSizeF(renderer(name).defaultSize()));
    return *it;
}

// Splits the amount into decimal digits: 12345 gives {5, 4, 3, 2, 1}. For 2000000 the top count
// would be 200 and is cut to 100.
QList<int> Money::coinCounts(qint64 amount)
{
    if (amount <= 0)
        return {0, 0, 0, 0, 0};
    // Limited while still 64 bits wide, so a huge amount cannot overflow the int below.
    const qint64 top = qMin<qint64>(amount / 10000, MAX_TOP_COINS);
    return {int(amount % 10), int(amount % 100 / 10), int(amount % 1000 / 100),
            int(amount % 10000 / 1000), int(top)};
}

void Money::setScale(qreal k)
{
    _scale = k > 0 ? k : 1;
    setFixedSize(qMax(1, qRound(W * _scale)), qMax(1, qRound(H * _scale)));
    QWidget::update();
}

void Money::update(qint64 amount)
{
    if (amount == _old)
        return;
    _old = amount;
    // An amount of zero or less never reaches shake(), so a running throw has to be stopped here.
    _animation->stop();
    _coins.clear();
    setAccessibleName(QStringLiteral("%1$").arg(amount));
    QWidget::update();
    if (amount <= 0)
        return;
    const QList<int> counts = coinCounts(amount);
    // Largest values first, so the small change lies on top.
    for (int value = int(COIN_NAMES.size()) - 1; value >= 0; --value) {
        const QString &name = COIN_NAMES.at(value);
        for (int i = 0; i < counts.at(value); ++i)
            _coins.append(Coin{name, coinSize(name), {}, 0, {}, 0, {}, 0});
    }
    shake();
}

void Money::shake()
{
    _animation->stop();
    for (auto it = _coins.rbegin(); it != _coins.rend(); ++it) {
        Coin &coin = *it;
        // Starting from the present place lets a throw that interrupts another go on without a
        // jump.
        coin.fromPos = coin.pos;
        coin.fromRotation = coin.rotation;
        // A coin 20.4 wide counts as 21, so its left edge goes no further than 115 - 21 = 94.
        coin.toPos = QPointF(app::Util::randRange(0, W - int(std::ceil(coin.size.width()))),
                             app::Util::randRange(0, H - int(std::ceil(coin.size.height()))));
        coin.toRotation = app::Util::randRange(-MAX_ROTATION, MAX_ROTATION);
    }
    // With reduced motion the coins lie where they fall at once.
    _animation->setDuration(app::ComfortOptions::reducedMotion() ? 0 : SHAKE_MS);
    if (!_coins.isEmpty())
        _animation->start();
}

void Money::handleStep(const QVariant &value)
{
    const qreal t = value.toReal();
    for (Coin &coin : _coins) {
        coin.pos = coin.fromPos + (coin.toPos - coin.fromPos) * t;
        coin.rotation = coin.fromRotation + (coin.toRotation - coin.fromRotation) * t;
    }
    QWidget::update();
}

void Money::paintEvent(QPaintEvent *)
{
    if (_coins.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal dpr = devicePixelRatioF();
    for (const Coin &coin : _coins) {
        const QSizeF logical = coin.size * _scale;
        // In device pixels: a 20 x 20 coin at scale 1.5 and ratio 2 is drawn 60 x 60. The minimum
        // of 1 avoids an empty image.
        const QSize pixels((logical * dpr).toSize().expandedTo(QSize(1, 1)));
        QPixmap pixmap = coinPixmap(coin.name, pixels);
        pixmap.setDevicePixelRatio(dpr);
        painter.save();
        // Turned about the coin's centre, so a throw never moves it out of its place.
        painter.translate(coin.pos * _scale + QPointF(logical.width(), logical.height()) / 2);
        painter.rotate(coin.rotation);
        painter.drawPixmap(QRectF(QPointF(-logical.width() / 2, -logical.height() / 2), logical),
                           pixmap, QRectF(pixmap.rect()));
        painter.restore();
    }
}

} // namespace tarvola::table
