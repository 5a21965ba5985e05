// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "PixmapRow.h"

#include "app/ImageCache.h"

#include <QJsonValue>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <optional>

class QListView;

namespace tarvola::renderers {

/**
 * The row of the lobby's list of tables: the table number and the avatars of the players
 * seated there, with their standing marks and reputation squares. A tap on a row makes the
 * list dispatch "JOIN" with the table's id.
 *
 * Item layout: the model's Qt::UserRole value of each row is the table record, a QVariantMap
 * (or QJsonObject) with
 *   - "id": the table's id (text or number),
 *   - "players": the ids of the players seated there (QStringList, QVariantList or QJsonArray).
 * Players are looked up in the player directory (table::User::CACHED_USERS); ids without a
 * record are queued for the directory and shown without details until their record arrives,
 * when the row is drawn again by itself.
 *
 * Set up a list with Game::attach(list): it installs the delegate and the tap.
 */
class Game : public PixmapRow
{
    Q_OBJECT
public:
    /** The narrowest the table-number column gets. */
    static constexpr int TW = 40;
    /** Width of the table-number column: "#" and three digits with a margin on each side. */
    static int numberWidth();

    /** Where the parts of a row of a given size lie. */
    struct Layout
    {
        int aw = 0; ///< avatar width
        int ah = 0; ///< avatar height
        int m = 0;  ///< side of the reputation square
        QRect number;
        std::array<QRect, 3> avatars;
        std::array<QRect, 3> squares;
    };
    static Layout layout(QSize size);

    /** What one seat of a row shows. */
    struct Seat
    {
        bool visible = false;
        QString id;
        /** The picture; none for an unknown player who is not on Facebook. */
        std::optional<app::AvatarSource> avatar;
        bool good = false;
        bool bad = false;
        bool rep = false;
        qreal redShare = 0; ///< the red part of the reputation square, 0 to 1
    };

    /** One lobby row as the renderer shows it: the record last given and what it makes. */
    class Row
    {
    public:
        /** Shows a table record (see the item layout above); unknown players are queued. */
        void setData(const QVariant &record);
        QVariant data() const { return _data; }
        /** The reputation square of seat i: drawn only with 10 or more marks in total. */
        void setRep(int index, const QJsonValue &green, const QJsonValue &red);

        QString number() const { return _number; }
        const Seat &seat(int i) const { return _seats[size_t(i)]; }
        /** How many seats show an avatar: the walk stops at the first invalid id. */
        int shown() const;

        /** Draws the row, opaque; pictures not loaded yet are added to waiting. */
        void paint(QPainter *painter, QSize size, QSet<QString> *waiting = nullptr) const;

    private:
        QVariant _data;
        QString _number;
        std::array<Seat, 3> _seats;
    };

    explicit Game(QObject *parent = nullptr);

    /**
     * Paints the list's rows with a new Game delegate (owned by the list) and makes a tap on
     * a row dispatch TarvEvent(ACTION, JOIN, table id, bubbling) on the list.
     */
    static Game *attach(QListView *list);

    /** The "id" of a table record as text. */
    static QString tableId(const QVariant &record);

protected:
    QString recordKey(const QModelIndex &index) const override;
    void render(QPainter *painter, QSize size, const QModelIndex &index,
                Dependencies &deps) const override;
    QString usersState(const QStringList &ids) const override;
};

} // namespace tarvola::renderers
