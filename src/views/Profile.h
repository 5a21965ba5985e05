// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "DataScreen.h"
#include "app/ImageCache.h"

#include <QJsonObject>

#include <optional>

class QBoxLayout;
class QLabel;
class QListView;
class QModelIndex;

namespace tarvola::platform {
class FilteredCollection;
}

namespace tarvola::views {

class AvatarImage;

/**
 * One player's profile: picture, name, city and money, and the menu of the nine statistics
 * screens about that player. Pushed with a player record (a leaderboard row, a directory
 * record), shown at once, or with a player id as text, in which case the record is fetched
 * first and kept as the data object, so coming back to the profile shows it without asking
 * again. Reached from the leaderboard, a seat at the table and a comment's author.
 */
class Profile : public DataScreen
{
    Q_OBJECT
public:
    /** The record request, up to the player id. */
    static QString USER();
    static inline const QString GEO = QStringLiteral("geo:0,0?q=");
    /** The web map search, up to the query's value (a deployment setting). */
    static QString GMAPS();

    /** A whole text encoded as a URI: only what RFC 3986 allows stays, square brackets aside. */
    static QString encodeUri(const QString &text);
    /** The address that shows a city on a map: the device's maps on Android, else the web. */
    static QString cityAddress(const QString &city, bool android);

    explicit Profile(QWidget *parent = nullptr);

    void startLoading() override;
    void localize();
    void handleComplete(const QJsonValue &reply) override;
    void displayInfo();
    void showProfile();
    void showCity();
    void zoomAvatar();
    void showStats(const QModelIndex &index);

    /** The full-size picture for the Avatar screen, set by displayInfo. */
    std::optional<app::AvatarSource> zoom() const { return _zoom; }

    AvatarImage *avatar() const { return _avatar; }
    QLabel *first() const { return _first; }
    QLabel *city() const { return _city; }
    QLabel *money() const { return _money; }
    QListView *stats() const { return _stats; }
    platform::FilteredCollection *menu() const { return _menu; }

protected:
    platform::SiteReply::Kind replyKind() const override
    {
        return platform::SiteReply::Kind::Record;
    }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QJsonObject record() const;

    QBoxLayout *_layout = nullptr;
    QBoxLayout *_header = nullptr;
    AvatarImage *_avatar = nullptr;
    QLabel *_first = nullptr;
    QLabel *_city = nullptr;
    QLabel *_money = nullptr;
    QListView *_stats = nullptr;
    platform::FilteredCollection *_menu = nullptr;
    std::optional<app::AvatarSource> _zoom;
    bool _shown = false;
};

} // namespace tarvola::views
