// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Game.h"

#include "RowData.h"

#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/Theme.h"
#include "protocol/TarvEvent.h"
#include "table/User.h"

#include <QCache>
#include <QListView>
#include <QPainter>

#include <cmath>

namespace tarvola::renderers {

using app::Tarvola;
using app::Util;
using protocol::TarvEvent;

namespace {

// Draws the lobby's table rows and turns a tap on one into a JOIN action. For each row, render
// fills a Row from the model's record, looking its players up in the user directory, then paints
// it and reports the pictures it still waits for and the users it shows. recordKey and usersState
// put the record and the directory data behind a row into text, so they must cover whatever
// setData lets affect the drawing. All geometry comes from layout, which depends on the row's size
// and the font.
const QString KEY_ID = QStringLiteral("id");
const QString KEY_PLAYERS = QStringLiteral("players");
const QColor LINE(0x666666);
// A seat is a tile, so a picture, its outline and its square read as one; an open seat is
// only the tile's outline.
const QColor TILE(0xF3F0E8);
const QColor OPEN_SEAT(0xD9D3C5);
const QColor GOOD(0x00FF00);
const QColor BAD(0xFF0000);
const QColor REP_GREEN(0x66CC66);
const QColor REP_RED(0xCC0000);
constexpr qreal MARK_OPACITY = 0.6;
constexpr int REP_MINIMUM = 10;

/** A reputation count as the site sends it: absent, not a number or negative counts 0. */
double count(const QJsonValue &v)
{
    const std::optional<double> n = RowData::number(v.toVariant());
    return n && *n > 0 ? *n : 0;
}

/**
 * A picture scaled once to the size a row shows it at. Rows of the same size share it, so a
 * row drawn anew copies its avatars instead of resampling them.
 */
QImage scaledAvatar(const QString &key, const QImage &source, QSize device)
{
    // The cost of an entry is its size in bytes, so this holds up to 24 MiB and drops the least
    // recently used pictures first. It is shared by all rows and has no lock: paint from one
    // thread.
    static QCache<QString, QImage> cache(24 * 1024 * 1024);
    const QString k = key + QStringLiteral("\x1f%1x%2").arg(device.width()).arg(device.height());
    if (const QImage *hit = cache.object(k))
        return *hit;
    QImage scaled = source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Photos are opaque: kept without alpha they are copied onto the row, not blended.
    bool opaque = !scaled.hasAlphaChannel();
    if (!opaque) {
        // A 32-bit format is needed before the scan below may read each pixel as a QRgb.
        scaled = scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        opaque = true;
        for (int y = 0; y < scaled.height() && opaque; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(scaled.constScanLine(y));
            for (int x = 0; x < scaled.width(); ++x) {
                if (qAlpha(line[x]) != 255) {
                    opaque = false;
                    break;
                }
            }
        }
    }
    scaled =
        scaled.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // The cache takes ownership and may delete the new image at once if it is too large, so the
    // local copy is returned, not the cached pointer.
    cache.insert(k, new QImage(scaled), qMax<qsizetype>(1, scaled.sizeInBytes()));
    return scaled;
}

/** The text at the largest size up to px that fits the width. */
QFont fitted(const QString &text, int px, int width)
{
    QFont f = Tarvola::font(px, true);
    const qreal w = QFontMetricsF(f).horizontalAdvance(text);
    // Scales the size by the ratio of widths: 20 px with a text 80 wide and room for 60 gives 15.
    // MIN_TEXT wins over the fit, so a very long text can still be wider than asked.
    if (w > width && w > 0)
        f.setPixelSize(qMax(int(Tarvola::MIN_TEXT), int(px * width / w)));
    return f;
}

} // namespace

int Game::numberWidth()
{
    const QFontMetrics fm(Tarvola::font(int(Tarvola::FONT_SIZE), true));
    return qMax(TW, fm.horizontalAdvance(QStringLiteral("#000")) + 4 * int(Tarvola::PADDING));
}

Game::Layout Game::layout(QSize size)
{
    const int pad = int(Tarvola::PADDING);
    const int tw = numberWidth();
    Layout l;
    // Three avatars and the two gaps between them share what the number column leaves: a width of
    // 320, a column of 40 and a padding of 5 would give 90 each. Rows too small for that get 0,
    // not a negative size.
    l.aw = qMax(0, (size.width() - tw - 2 * pad) / 3);
    l.ah = qMax(0, size.height() - 2 * pad);
    // Whole-number division: a side below 4 gives 0, and paint then leaves the square out.
    l.m = qMin(l.aw, l.ah) / 4;
    l.number = QRect(0, 0, tw, size.height());
    for (int i = 0; i < 3; ++i) {
        const QRect a(tw + i * (l.aw + pad), pad, l.aw, l.ah);
        l.avatars[size_t(i)] = a;
        l.squares[size_t(i)] = QRect(a.x() + l.aw - l.m, a.y() + l.ah - l.m, l.m, l.m);
    }
    return l;
}

// --- one row -------------------------------------------------------------------------------

void Game::Row::setData(const QVariant &record)
{
    _data = record;
    // Cleared before the early returns, so a reused row shows nothing of its last record. An empty
    // number afterwards marks a row without a usable record; a table with no players still has its
    // number.
    _number.clear();
    _seats = {};
    const QVariantMap map = RowData::record(record);
    if (map.isEmpty())
        return;
    const std::optional<QVariantList> players = RowData::list(map.value(KEY_PLAYERS));
    if (!players)
        return;
    _number = QStringLiteral("#") + RowData::text(map.value(KEY_ID));
    for (int i = 0; i < 3 && i < players->size(); ++i) {
        const QVariant &entry = players->at(i);
        const QString id = entry.typeId() == QMetaType::QString ? entry.toString() : QString();
        // An id that is not a text, such as a JSON number, also ends the walk, and the seats after
        // it stay open even if their ids are valid.
        if (!Util::isValid(id))
            break;
        Seat &seat = _seats[size_t(i)];
        seat.visible = true;
        seat.id = id;
        if (const table::DirectoryRecord *user = table::User::cachedUser(id)) {
            seat.avatar = Tarvola::avatarRequest(user->avatar, user->female);
            seat.good = user->nice == QLatin1String("t");
            seat.bad = user->nice == QLatin1String("f");
            setRep(i, user->green, user->red);
        } else {
            seat.avatar = Tarvola::unknownAvatar(id);
            table::User::queueUnknown(id);
        }
    }
}

void Game::Row::setRep(int index, const QJsonValue &green, const QJsonValue &red)
{
    if (index < 0 || index > 2)
        return;
    Seat &seat = _seats[size_t(index)];
    const double g = count(green);
    const double r = count(red);
    // 6 green and 4 red reach the minimum and give a share of 0.4; 5 and 4 do not, and the share
    // stays 0. The check also keeps the division from a zero total.
    seat.rep = g + r >= REP_MINIMUM;
    seat.redShare = seat.rep ? r / (g + r) : 0;
}

int Game::Row::shown() const
{
    int n = 0;
    for (const Seat &s : _seats)
        n += s.visible ? 1 : 0;
    return n;
}

void Game::Row::paint(QPainter *p, QSize size, QSet<QString> *waiting) const
{
    const Layout l = layout(size);
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    p->fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p->fillRect(QRect(0, 0, size.width(), 1), LINE);

    if (!_number.isEmpty()) {
        // Clear of the row's edge and of the first picture.
        p->setFont(
            fitted(_number, int(Tarvola::FONT_SIZE), l.number.width() - 4 * int(Tarvola::PADDING)));
        p->setPen(platform::Theme::TEXT);
        p->drawText(l.number, Qt::AlignCenter | Qt::TextSingleLine, _number);
    }

    app::ImageCache &cache = Tarvola::AVATAR_CACHE();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < 3; ++i) {
        const Seat &seat = _seats[size_t(i)];
        const QRect a = l.avatars[size_t(i)];
        if (!seat.visible) {
            // Without a number there is no table, so no open seats are outlined.
            if (!_number.isEmpty() && a.width() > 2 && a.height() > 2) {
                p->setPen(QPen(OPEN_SEAT, 1, Qt::DashLine));
                p->setBrush(Qt::NoBrush);
                // Half a pixel inward, the 1-pixel pen covers whole pixels inside the tile.
                p->drawRect(QRectF(a).adjusted(0.5, 0.5, -0.5, -0.5));
            }
            continue;
        }
        p->fillRect(a, TILE);
        if (seat.avatar) {
            const QImage img = cache.image(*seat.avatar);
            if (!img.isNull()) {
                // The whole picture fits inside the tile, centred: 50x100 in a tile of 80x60
                // becomes 30x60, with the tile's colour showing on both sides.
                const QSizeF s = QSizeF(img.size()).scaled(QSizeF(a.size()), Qt::KeepAspectRatio);
                const QRectF target(QPointF(a.center()) + QPointF(0.5, 0.5) -
                                        QPointF(s.width() / 2, s.height() / 2),
                                    s);
                // Scaled to physical pixels, so 30x60 at a ratio of 2 is sampled at 60x120.
                // Setting the ratio on the image then draws it at 30x60 again; that changes only
                // this copy, not the cached one.
                const QSize device = (target.size() * dpr).toSize();
                if (!device.isEmpty()) {
                    QImage shown = scaledAvatar(seat.avatar->key(), img, device);
                    shown.setDevicePixelRatio(dpr);
                    p->drawImage(target.topLeft(), shown);
                }
            } else if (waiting && !cache.failed(seat.avatar->key())) {
                // A picture that failed to load is not waited for; its seat keeps the bare tile.
                waiting->insert(seat.avatar->key());
            }
        }
        if (seat.good) {
            p->setOpacity(MARK_OPACITY);
            p->setPen(QPen(GOOD, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(a).adjusted(1, 1, -1, -1));
            // The painter's state carries over to the next seat, so each mark restores what it
            // changed.
            p->setOpacity(1);
        }
        if (seat.bad) {
            p->setOpacity(MARK_OPACITY);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(QPen(BAD, 4));
            p->drawLine(a.topLeft(), QPointF(a.x() + a.width(), a.y() + a.height()));
            p->drawLine(QPointF(a.x() + a.width(), a.y()), QPointF(a.x(), a.y() + a.height()));
            p->setRenderHint(QPainter::Antialiasing, false);
            p->setOpacity(1);
        }
        if (seat.rep && l.m > 0) {
            const QRect sq = l.squares[size_t(i)];
            p->fillRect(sq, REP_GREEN);
            // Red fills the square from the top over the green: a side of 20 and a share of 0.4
            // give 8 pixels of red.
            const qreal redHeight = l.m * seat.redShare;
            p->fillRect(QRectF(sq.x(), sq.y(), l.m, redHeight), REP_RED);
        }
    }
}

// --- the delegate ----------------------------------------------------------------------------

Game::Game(QObject *parent) : PixmapRow(parent) {}

Game *Game::attach(QListView *list)
{
    auto *delegate = new Game(list);
    delegate->install(list);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // With the delegate as context, the connection ends when the delegate is deleted. A row
    // without an id dispatches nothing.
    connect(list, &QListView::clicked, delegate, [list](const QModelIndex &index) {
        const QString id = tableId(index.data(Qt::UserRole));
        if (!id.isEmpty())
            RowData::dispatchAction(list, TarvEvent::JOIN, id);
    });
    return delegate;
}

QString Game::tableId(const QVariant &record)
{
    return RowData::text(RowData::record(record).value(KEY_ID));
}

QString Game::recordKey(const QModelIndex &index) const
{
    const QVariantMap map = RowData::record(index);
    QString key = QStringLiteral("game\x1e") + RowData::text(map.value(KEY_ID));
    if (const std::optional<QVariantList> players = RowData::list(map.value(KEY_PLAYERS))) {
        // The type is part of the key because setData takes only texts as ids: the number 5 and
        // the text "5" draw differently. The separator keeps "ab", "c" apart from "a", "bc".
        for (const QVariant &p : *players)
            key += QLatin1Char('\x1e') + QString::number(p.typeId()) + QLatin1Char(':') +
                   RowData::text(p);
    } else {
        // A missing list draws a blank row but an empty one draws open seats, so the two need
        // different keys.
        key += QStringLiteral("\x1e-");
    }
    return key;
}

void Game::render(QPainter *painter, QSize size, const QModelIndex &index, Dependencies &deps) const
{
    Row row;
    row.setData(index.data(Qt::UserRole));
    row.paint(painter, size, &deps.images);
    for (int i = 0; i < 3; ++i) {
        if (row.seat(i).visible)
            deps.userIds << row.seat(i).id;
    }
    // Taken after setData, for the visible seats only, in seat order.
    deps.users = usersState(deps.userIds);
}

QString Game::usersState(const QStringList &ids) const
{
    QString state;
    for (const QString &id : ids) {
        state += QLatin1Char('\x1e');
        const table::DirectoryRecord *u = table::User::cachedUser(id);
        if (!u) {
            // Marks a user without a record, so the state changes once the record arrives.
            state += QLatin1Char('?');
            continue;
        }
        // Holds what setData reads from the record. Counts pass through count() as they do for
        // drawing, so an absent count and 0 give the same state; 6 green and 4 red end it with
        // "6/4".
        state += u->avatar + QLatin1Char('\x1f') +
                 (u->female ? QLatin1Char('f') : QLatin1Char('m')) + u->nice + QLatin1Char('\x1f') +
                 QString::number(count(u->green)) + QLatin1Char('/') +
                 QString::number(count(u->red));
    }
    return state;
}

} // namespace tarvola::renderers
