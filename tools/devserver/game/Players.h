// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace tarvola::devserver {

/** What the site knows of one player or bot. */
struct Profile
{
    QString id;
    QString name;
    /** As the client completes it: a site path with a size request, a bare file name, or empty. */
    QString avatar;
    QString city;
    bool female = false;
    bool bot = false;
    qint64 money = 0;
    int medals = 0;
    int green = 0;
    int red = 0;
    /** "t" good standing, "f" bad standing, empty neither. */
    QString nice;
    bool online = false;
};

/**
 * Every player and bot the server knows, for the site's directory, leaderboard and player pages
 * and for names at the tables. Holds a pool of bots that tables take and give back. Grows with
 * each new player who logs in; nothing is stored on disk. Owned by the DevServer.
 */
class Players
{
public:
    static constexpr int BOT_POOL = 24;
    /** The folder of the site's own pictures, as the client's bare-file-name rule completes it. */
    static const QString PICTURE_FOLDER;
    /** The site's thumbnail path; the client strips the size request before asking. */
    static const QString THUMBNAIL_PATH;

    explicit Players(std::uint64_t seed = 0);

    /** Adds the profile, or replaces the details of a known id (money and medals stay). */
    void add(const Profile &profile);
    const Profile *find(const QString &id) const;
    QString name(const QString &id) const;
    QString avatar(const QString &id) const;

    /** A bot that sits at no table now; a new one when the pool is used up. */
    QString takeBot();
    void returnBot(const QString &id);

    void setOnline(const QString &id, bool online);
    void addMoney(const QString &id, qint64 amount);
    void addMedal(const QString &id);

    /** Everybody by money, richest first; ties by the order they became known. */
    QList<const Profile *> ranked() const;
    /** 1 for the richest; 0 for an unknown id. */
    int rank(const QString &id) const;

    /** A record of the directory reply (ID, FIRST, AVATAR, FEMALE, CITY, MONEY, NICE, GREEN, RED).
     */
    static QJsonObject directoryRecord(const Profile &profile);
    /** A leaderboard row (id, pos, name, city, avatar, female, online, medals, money). */
    static QJsonObject leaderboardRow(const Profile &profile, int pos);
    /** The picture file an avatar text names on this site; empty for none. */
    static QString pictureFile(const QString &avatar);
    /** Whether some player's avatar names this picture file. */
    bool hasPicture(const QString &file) const;

private:
    Profile makeBot(int n) const;

    std::uint64_t _seed;
    QHash<QString, Profile> _profiles;
    QStringList _order;
    QStringList _freeBots;
    int _botsMade = 0;
};

} // namespace tarvola::devserver
