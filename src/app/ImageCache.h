// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QNetworkRequest>
#include <QObject>
#include <QSet>

class QNetworkAccessManager;
class QNetworkReply;

namespace tarvola::app {

/** What an image component shows for an avatar: a built-in picture or a request to load. */
struct AvatarSource
{
    QString picture; ///< resource path of a default picture, or empty
    QNetworkRequest request;

    bool isDefault() const { return !picture.isEmpty(); }
    QString key() const { return isDefault() ? picture : request.url().toString(); }
};

/**
 * The shared avatar cache: every picture loaded once is shown again from memory without a new
 * request. Bounded by LIMIT bytes of decoded pixels; the least recently used pictures go first.
 * A picture that fails to load is not asked for again in this run. Owned by Tarvola.
 */
class ImageCache : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype LIMIT = 48 * 1024 * 1024;

    explicit ImageCache(QNetworkAccessManager *network, QObject *parent = nullptr);

    /** The picture if it is in memory; otherwise starts loading it and returns a null image. */
    QImage image(const AvatarSource &source);
    bool contains(const QString &key) const { return _images.contains(key); }
    bool failed(const QString &key) const { return _failed.contains(key); }
    qsizetype bytes() const { return _images.totalCost(); }
    void clear();

Q_SIGNALS:
    /** A picture arrived; components showing this key should repaint. */
    void imageLoaded(const QString &key);

private:
    void handleFinished(QNetworkReply *reply, const QString &key);

    QNetworkAccessManager *_network = nullptr;
    QCache<QString, QImage> _images;
    QHash<QString, QNetworkReply *> _pending;
    QSet<QString> _failed;
};

} // namespace tarvola::app
