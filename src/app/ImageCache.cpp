// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ImageCache.h"

#include "Deployment.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QSvgRenderer>

namespace tarvola::app {

namespace {
// Avatars are shown at most a few hundred pixels wide; larger pictures are scaled down once,
// so one oversized upload cannot fill the cache.
constexpr int MAX_SIDE = 512;
// 8 MiB of received data; the limit is on the transfer, not on the decoded pixels.
constexpr qint64 MAX_DOWNLOAD = 8 * 1024 * 1024;

// The cache counts in bytes of pixels, at least 1 per entry. A full 512x512 picture at 4 bytes per
// pixel costs 1 MiB, so 48 of them fill LIMIT.
qsizetype costOf(const QImage &image)
{
    return qMax<qsizetype>(1, image.sizeInBytes());
}
} // namespace

ImageCache::ImageCache(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent), _network(network)
{
    _images.setMaxCost(LIMIT);
}

// Tries memory first, then draws a default picture at once, and only then turns to the network. A
// null image may mean loading, failed or no source; imageLoaded() tells when a loading one can be
// asked for again.
QImage ImageCache::image(const AvatarSource &source)
{
    const QString key = source.key();
    if (key.isEmpty())
        return {};
    if (QImage *cached = _images.object(key))
        return *cached;
    if (source.isDefault()) {
        QSvgRenderer svg(source.picture);
        if (!svg.isValid())
            return {};
        // The drawing is fitted into a 256x256 box with its proportions kept: 100x50 becomes
        // 256x128.
        const QSize size =
            svg.defaultSize().scaled(MAX_SIDE / 2, MAX_SIDE / 2, Qt::KeepAspectRatio);
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        svg.render(&p);
        p.end();
        // The cache owns the heap copy and may delete it at a later insert, so callers get an
        // image by value and never a pointer into the cache.
        _images.insert(key, new QImage(img), costOf(img));
        return img;
    }
    // A key already on its way is not requested twice, however often a component repaints.
    if (_failed.contains(key) || _pending.contains(key) || !_network)
        return {};
    // A picture that never arrives is a failed one, not one pending for the rest of the run.
    QNetworkRequest request = source.request;
    request.setTransferTimeout(Deployment::instance().backgroundTimeoutMs());
    QNetworkReply *reply = _network->get(request);
    _pending.insert(key, reply);
    // An abort also ends in finished(), so an oversized download reaches handleFinished() with an
    // error and is recorded as failed.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MAX_DOWNLOAD)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, key] { handleFinished(reply, key); });
    return {};
}

void ImageCache::handleFinished(QNetworkReply *reply, const QString &key)
{
    // The reply is still emitting its signal here, so it must be deleted later, from the event
    // loop.
    reply->deleteLater();
    _pending.remove(key);
    QImage img;
    if (reply->error() == QNetworkReply::NoError)
        img.loadFromData(reply->readAll());
    // Covers network errors, timeouts, aborts and data that does not decode as a picture; in each
    // case no signal is sent.
    if (img.isNull()) {
        _failed.insert(key);
        return;
    }
    // The longer side becomes 512: 2000x1000 is stored as 512x256.
    if (img.width() > MAX_SIDE || img.height() > MAX_SIDE)
        img = img.scaled(MAX_SIDE, MAX_SIDE, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    _images.insert(key, new QImage(img), costOf(img));
    Q_EMIT imageLoaded(key);
}

// Forgetting the failures lets those pictures be requested again. Requests under way are not
// stopped, and their pictures still enter the cache.
void ImageCache::clear()
{
    _images.clear();
    _failed.clear();
}

} // namespace tarvola::app
