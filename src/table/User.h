// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "UserDirectory.h"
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
 * A player's seat at the table. The table component owns its three seats as scene items. The
 * player directory's names stay reachable here (User::CACHED_USERS, User::INIT, ...) and forward
 * to UserDirectory, which keeps the directory.
 */
class User : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = UserType + 3 };

    // --- player directory (kept by UserDirectory) ------------------------------------------
    static inline QHash<QString, DirectoryRecord> &CACHED_USERS = UserDirectory::CACHED_USERS;
    static inline QSet<QString> &UNKNOWN_USERS = UserDirectory::UNKNOWN_USERS;
    static inline QSet<QString> &ALREADY_ASKED = UserDirectory::ALREADY_ASKED;
    static inline bool &URL_BUSY = UserDirectory::URL_BUSY;
    static constexpr int UPDATE_INTERVAL = UserDirectory::UPDATE_INTERVAL;
    static constexpr int BATCH = UserDirectory::BATCH;
    static constexpr int MAX_UNKNOWN = UserDirectory::MAX_UNKNOWN;
    static constexpr int MAX_ASKED = UserDirectory::MAX_ASKED;

    static QTimer &UPDATE_TIMER() { return UserDirectory::UPDATE_TIMER(); }
    static UserDirectory *directory() { return UserDirectory::instance(); }
    static void INIT(const QString &id, const QString &auth) { UserDirectory::INIT(id, auth); }
    static void fetchUsers() { UserDirectory::fetchUsers(); }
    static void handleTick() { UserDirectory::handleTick(); }
    static const DirectoryRecord *cachedUser(const QString &id)
    {
        return UserDirectory::cachedUser(id);
    }
    static void queueUnknown(const QString &id) { UserDirectory::queueUnknown(id); }
    static QByteArray formBody() { return UserDirectory::formBody(); }
    static void resetDirectory() { UserDirectory::resetDirectory(); }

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
