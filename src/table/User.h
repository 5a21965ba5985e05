// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/ImageCache.h"

#include <QColor>
#include <QGraphicsObject>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QTimer;

namespace tarvola::table {

/**
 * What the site's player directory tells about one player. Exactly these ten fields; the
 * numbers that other screens judge by their own rules (money, reputation counts) are kept as
 * the site sent them.
 */
struct DirectoryRecord
{
    QString id;
    QString name;
    QString avatar;
    bool female = false;
    QString city;
    QJsonValue money;
    QString nice;
    QJsonValue green;
    QJsonValue red;
    bool online = true;

    /** The record from one entry of the site's reply (upper-case keys). */
    static DirectoryRecord fromReply(const QJsonObject &entry);
    /** The record as a plain object with the ten lower-case keys, e.g. for the profile screen. */
    QJsonObject toJson() const;
};

/** Notifies whoever shows directory details that new records arrived. One per program. */
class UserDirectory : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    /** A reply added or replaced records in User::CACHED_USERS. */
    void usersUpdated();
};

/**
 * A player's seat at the table (instance side) and the program's player directory (static
 * side). The table component owns its three seats as scene items. The directory lives for the
 * whole run: ids met without a record are queued, and every 15 seconds one batch of them is
 * asked from the site with one reusable form POST.
 */
class User : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = UserType + 3 };

    // --- player directory -------------------------------------------------------------------
    static QHash<QString, DirectoryRecord> CACHED_USERS;
    /** Ids met without a record, waiting for the next batch. */
    static QSet<QString> UNKNOWN_USERS;
    /** Every id put into a request during this run; never emptied. */
    static QSet<QString> ALREADY_ASKED;
    static bool URL_BUSY;
    static constexpr int UPDATE_INTERVAL = 15 * 1000;
    static constexpr int BATCH = 100;

    /** The repeating batch timer (made on first use). */
    static QTimer &UPDATE_TIMER();
    static UserDirectory *directory();

    /** Starts or restarts the directory for the signed-in player, sending at once. */
    static void INIT(const QString &id, const QString &auth);
    /** Sends one batch of queued ids, if any can be asked. */
    static void fetchUsers();
    /** A timer tick: a batch unless one is in flight. */
    static void handleTick();
    /** The record for an id, or nullptr; valid until the next reply. */
    static const DirectoryRecord *cachedUser(const QString &id);
    /** Queues an id that has no record yet, for the next batch. */
    static void queueUnknown(const QString &id);
    /** The shared form fields as they would be sent now (id, auth and, once set, ids). */
    static QByteArray formBody();
    /** Forgets all directory state and stops the timer; a fresh program, for tests. */
    static void resetDirectory();

    // --- the seat ---------------------------------------------------------------------------
    static constexpr int MAX_TIMER = 120;
    /** Clip names of the misère trick counts, played through platform::Sound. */
    static const QString WAGGON, PERRON, POSTOJ, TUNDRA, TRAIN;

    explicit User(QGraphicsItem *parent = nullptr);
    ~User() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    /** Lays the seat out for a size; the table calls it at every layout pass. */
    void setSize(const QSizeF &size);
    QSizeF size() const { return _size; }
    /** The pixel size of every text of the seat: a fifth of its height. */
    int fontSize() const { return _fontPx; }

    /** The seat record of a server update; an invalid id hides the seat. */
    void setData(const std::optional<QJsonObject> &record);
    std::optional<QJsonObject> data() const { return _data; }

    void setUserid(const QString &id);
    QString userid() const { return _userid; }

    void setBid(const QString &text);
    QString bid() const { return _bid; }
    QColor bidColor() const { return _bidColor; }

    void setTrix(const QString &text);
    QString trix() const { return _trix; }
    bool trixVisible() const { return _trixVisible; }

    void setAvatar(const std::optional<app::AvatarSource> &source);
    std::optional<app::AvatarSource> avatar() const { return _avatar; }

    void setDark(bool dark);
    bool dark() const { return _dark; }

    void setAct(int seconds);
    /** The length of the last countdown started (MAX_TIMER before any). */
    int act() const { return _actLength; }
    bool actRunning() const;
    /** One second of the countdown; the seat's own timer calls it. */
    void handleActTick();
    qreal barHeight() const { return _barHeight; }

    void setPrev(const std::optional<QStringList> &list);
    /** The four label texts, empty ones included. */
    QStringList prev() const;
    QColor prevColor(int i) const { return _prevColors[i]; }

    bool goodMarkVisible() const { return _nice == Nice::Good; }
    bool badMarkVisible() const { return _nice == Nice::Bad; }

    unsigned ncards = 0;
    std::optional<QStringList> hand;
    std::optional<QString> card;

Q_SIGNALS:
    /** The seat was tapped (pressed and released on it). */
    void tapped();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    enum class Nice { None, Good, Bad };

    static void handleReply(const QByteArray &body);
    static void send();

    void handleImageLoaded(const QString &key);
    void drawText(QPainter *p, const QRectF &r, const QString &text, const QColor &color,
                  const QFont &font) const;

    QSizeF _size{200, 100};
    std::optional<QJsonObject> _data;
    QString _userid = QStringLiteral("X");
    QString _bid;
    QColor _bidColor = Qt::black;
    QString _trix;
    bool _trixVisible = false;
    std::optional<app::AvatarSource> _avatar;
    QImage _avatarImage;
    Nice _nice = Nice::None;
    bool _dark = false;
    QTimer *_actTimer = nullptr;
    int _actLength = MAX_TIMER;
    int _actTicks = 0;
    qreal _barHeight = 0;
    std::optional<QStringList> _oldPrev;
    QString _prev[4];
    QColor _prevColors[4];
    int _fontPx = 20;
};

} // namespace tarvola::table
