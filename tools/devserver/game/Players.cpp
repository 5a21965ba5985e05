// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Players.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace tarvola::devserver {

const QString Players::PICTURE_FOLDER = QStringLiteral("/sites/default/files/pictures/");
// makeBot builds avatars with this path and pictureFile recognises them by it.
const QString Players::THUMBNAIL_PATH = QStringLiteral("/img.php");

namespace {

struct BotName
{
    const char *name;
    bool female;
};

// Bots get ordinary first names and the provider codes of every colour of the lobby.
const BotName BOT_NAMES[] = {
    {"Ника", true},   {"Гриша", false}, {"Лена", true},  {"Олег", false},   {"Зоя", true},
    {"Тимур", false}, {"Ида", true},    {"Марк", false}, {"Соня", true},    {"Глеб", false},
    {"Тая", true},    {"Лев", false},   {"Ася", true},   {"Фёдор", false},  {"Нина", true},
    {"Егор", false},  {"Рита", true},   {"Яков", false}, {"Дина", true},    {"Савва", false},
    {"Мила", true},   {"Пётр", false},  {"Уля", true},   {"Кирилл", false},
};
// The empty last entry gives some bots no city, and directoryRecord then leaves CITY out.
const char *const CITIES[] = {"Сочи", "Казань", "Пермь", "Самара", "Тверь", "Омск", "Томск", ""};
const char *const CODES[] = {"GC", "GG", "VK", "MR", "OK", "DE"};
const int MEDALS[] = {0, 3, 12, 150, 1, 45, 0, 9, 100, 10, 2, 0};

// The SplitMix64 step: neighbouring inputs give very different outputs, so bots numbered in a row
// do not look alike. It relies on unsigned overflow wrapping around.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

Players::Players(std::uint64_t seed) : _seed(seed)
{
    for (int n = 0; n < BOT_POOL; ++n) {
        const Profile bot = makeBot(n);
        add(bot);
        _freeBots << bot.id;
    }
    // The pool used numbers 0 to 23, so the first extra bot is number 24; reusing a number would
    // repeat an id.
    _botsMade = BOT_POOL;
}

// The result depends only on n and the seed, so the same seed gives the same bots. The number in
// the id grows with n, which keeps bot ids distinct. Bot 24 takes the first code and name again
// and becomes "GC3000025", "Ника 2".
Profile Players::makeBot(int n) const
{
    const int count = int(std::size(BOT_NAMES));
    const BotName &b = BOT_NAMES[n % count];
    const std::uint64_t r = mix(_seed * 1000003u + std::uint64_t(n));
    Profile p;
    p.id = QString::fromLatin1(CODES[n % int(std::size(CODES))]) + QString::number(3000001 + n);
    p.name = QString::fromUtf8(b.name);
    if (n >= count)
        p.name += QLatin1Char(' ') + QString::number(n / count + 1);
    p.female = b.female;
    p.bot = true;
    p.online = true;
    p.city = QString::fromUtf8(CITIES[r % std::size(CITIES)]);
    // Each value takes other bits of r, so that they vary independently. Money lies between 200
    // and 4999, green between 0 and 39, red between 0 and 5.
    p.money = qint64(200 + (r >> 8) % 4800);
    p.medals = MEDALS[n % int(std::size(MEDALS))];
    p.green = int((r >> 20) % 40);
    p.red = int((r >> 28) % 6);
    // The test for "f" comes first: bot 3 gets "f" although 3 is also divisible by 3. Bot 0 gets
    // "t", bot 1 nothing.
    p.nice = n % 7 == 3 ? QStringLiteral("f") : n % 3 == 0 ? QStringLiteral("t") : QString();
    // Both forms of the site's own pictures, and some players with none (default picture).
    const QString file = QStringLiteral("bot%1.png").arg(n + 1);
    // Bot 0 gets "/img.php?w=100&h=100&p=bot1.png", bot 1 "bot2.png" and bot 2 no picture.
    switch (n % 3) {
    case 0:
        p.avatar = THUMBNAIL_PATH + QStringLiteral("?w=100&h=100&p=") + file;
        break;
    case 1:
        p.avatar = file;
        break;
    default:
        break;
    }
    return p;
}

void Players::add(const Profile &profile)
{
    auto it = _profiles.find(profile.id);
    if (it == _profiles.end()) {
        _profiles.insert(profile.id, profile);
        _order << profile.id;
        return;
    }
    // The online state stays too: a new Profile starts offline, and adding a known player again
    // must not change that state. His place in _order stays as well, which decides ties in ranked.
    Profile updated = profile;
    updated.money = it->money;
    updated.medals = it->medals;
    updated.online = it->online;
    *it = updated;
}

// Returns null for an unknown id. The pointer leads into the hash, so use it before the next add,
// which may move the entries.
const Profile *Players::find(const QString &id) const
{
    auto it = _profiles.constFind(id);
    return it == _profiles.constEnd() ? nullptr : &*it;
}

// An unknown id stands in for its own name, so that there is still something to show.
QString Players::name(const QString &id) const
{
    const Profile *p = find(id);
    return p ? p->name : id;
}

QString Players::avatar(const QString &id) const
{
    const Profile *p = find(id);
    return p ? p->avatar : QString();
}

// Takes from the front while returnBot appends, so the bots rotate. A bot made here is not free
// yet; it joins the pool when it is returned, and the pool grows by it.
QString Players::takeBot()
{
    if (_freeBots.isEmpty()) {
        const Profile bot = makeBot(_botsMade++);
        add(bot);
        return bot.id;
    }
    return _freeBots.takeFirst();
}

void Players::returnBot(const QString &id)
{
    const Profile *p = find(id);
    // Ignores humans and unknown ids. The check for duplicates matters: a bot listed twice could
    // be handed to two tables at once.
    if (p && p->bot && !_freeBots.contains(id))
        _freeBots << id;
}

void Players::setOnline(const QString &id, bool online)
{
    auto it = _profiles.find(id);
    // Bots are left out and keep the online state they were made with.
    if (it != _profiles.end() && !it->bot)
        it->online = online;
}

void Players::addMoney(const QString &id, qint64 amount)
{
    auto it = _profiles.find(id);
    if (it != _profiles.end())
        it->money += amount;
}

void Players::addMedal(const QString &id)
{
    auto it = _profiles.find(id);
    if (it != _profiles.end())
        ++it->medals;
}

QList<const Profile *> Players::ranked() const
{
    QList<const Profile *> list;
    // The lookup needs no check, since add puts each id into both _order and _profiles and nothing
    // removes one. The pointers hold only until the next add.
    for (const QString &id : _order)
        list << &*_profiles.constFind(id);
    std::stable_sort(list.begin(), list.end(),
                     [](const Profile *a, const Profile *b) { return a->money > b->money; });
    return list;
}

// Sorts everybody anew on each call. Players with equal money get different ranks, the one known
// longer the better.
int Players::rank(const QString &id) const
{
    const QList<const Profile *> list = ranked();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i]->id == id)
            return i + 1;
    }
    return 0;
}

QJsonObject Players::directoryRecord(const Profile &p)
{
    QJsonObject r{
        {QStringLiteral("ID"), p.id},         {QStringLiteral("FIRST"), p.name},
        {QStringLiteral("AVATAR"), p.avatar}, {QStringLiteral("FEMALE"), p.female},
        {QStringLiteral("MONEY"), p.money},   {QStringLiteral("NICE"), p.nice},
        {QStringLiteral("GREEN"), p.green},   {QStringLiteral("RED"), p.red},
    };
    if (!p.city.isEmpty())
        r.insert(QStringLiteral("CITY"), p.city);
    return r;
}

// The position comes from the caller, since a profile does not hold its rank. Unlike
// directoryRecord, the row keeps an empty city.
QJsonObject Players::leaderboardRow(const Profile &p, int pos)
{
    return QJsonObject{
        {QStringLiteral("id"), p.id},         {QStringLiteral("pos"), pos},
        {QStringLiteral("name"), p.name},     {QStringLiteral("city"), p.city},
        {QStringLiteral("avatar"), p.avatar}, {QStringLiteral("female"), p.female},
        {QStringLiteral("online"), p.online}, {QStringLiteral("medals"), p.medals},
        {QStringLiteral("money"), p.money},
    };
}

// Takes the "p" value of a thumbnail address or a bare file name; another text with a slash gives
// nothing. The pattern then allows up to 64 letters, digits, "_" or "-" before ".png", so a name
// with a folder or a second dot comes back empty.
QString Players::pictureFile(const QString &avatar)
{
    static const QRegularExpression fileName(QStringLiteral("^[A-Za-z0-9_-]{1,64}\\.png$"));
    QString file;
    if (avatar.startsWith(THUMBNAIL_PATH + QLatin1Char('?')))
        file = QUrlQuery(avatar.mid(THUMBNAIL_PATH.size() + 1)).queryItemValue(QStringLiteral("p"));
    else if (!avatar.contains(QLatin1Char('/')))
        file = avatar;
    return fileName.match(file).hasMatch() ? file : QString();
}

bool Players::hasPicture(const QString &file) const
{
    // Without this an empty name would match the first player who has no picture, because
    // pictureFile returns an empty text for him.
    if (file.isEmpty())
        return false;
    for (const Profile &p : _profiles) {
        if (pictureFile(p.avatar) == file)
            return true;
    }
    return false;
}

} // namespace tarvola::devserver
