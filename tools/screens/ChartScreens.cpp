// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// The statistics charts and the comments of a player, with what the development server's site
// answers after the year of games it plays at start.
#include "CommentsPage.h"
#include "Credentials.h"
#include "History.h"
#include "Players.h"
#include "ScreenList.h"
#include "Shot.h"
#include "StatsPages.h"

#include "FakeSite.h"
#include "platform/BusyIndicator.h"
#include "platform/Navigator.h"
#include "views/DataScreen.h"

#include <QDate>
#include <QJsonDocument>
#include <QTest>

namespace tarvola::screens {
namespace {

using devserver::History;
using devserver::StatsPages;

// Registers the screens that show a player's statistics, reputation, matches, money and comments.
// Each takes its reply from one shared, seeded history, hands it to the shot's fake site under the
// path and player id, and then opens the screen. The category charts look for the player with the
// most rows, while the other screens use the first demo account.
constexpr std::uint64_t SEED = 5;
const QStringList DEMO{QStringLiteral("DE1000101"), QStringLiteral("DE1000102"),
                       QStringLiteral("DE1000103")};

// The history refers to the players, so they must be declared, and thereby constructed, before it.
// The seed is fixed but the last day is today, so the dates in the data move with the calendar.
struct Site
{
    devserver::Players players{SEED};
    History history{players};
    Site() { history.seed(SEED, DEMO, QDate::currentDate()); }

    /** The demo player, or failing that the bot, with the most slices in the category. */
    QString richest(const QString &title) const
    {
        QStringList ids = DEMO;
        for (const devserver::Profile *p : players.ranked())
            ids << p->id;
        QString best = DEMO.first();
        qsizetype most = 0;
        // Only a strictly larger count replaces the best, so a tie goes to the earlier id and the
        // demo accounts come first. With counts 2, 4, 4 and then 3, the second id wins. If nobody
        // has rows, the first demo account is returned.
        for (const QString &id : std::as_const(ids)) {
            const qsizetype n = StatsPages::stats(history, title, id)
                                    .value(QStringLiteral("rows"))
                                    .toArray()
                                    .size();
            if (n > most) {
                most = n;
                best = id;
            }
        }
        return best;
    }
};

// Built at the first call and then shared, so the games are seeded once however many screens ask
// for them.
const Site &site()
{
    static const Site s;
    return s;
}

/** Opens the screen for the player with the site's reply and waits until it is shown. */
void open(Shot &s, const QString &screen, const QString &path, const QString &id,
          const QJsonObject &reply)
{
    // The reply is set before the screen is pushed, so a request made on opening already finds it.
    s.site().setReply(path + id, QJsonDocument(reply).toJson(QJsonDocument::Compact));
    s.nav().pushNamed(screen, id);
    auto *data = dynamic_cast<views::DataScreen *>(s.nav().top());
    // Waiting runs the event loop, which lets the reply arrive. After five seconds it goes on
    // without reporting that the screen is still busy.
    if (data)
        (void)QTest::qWaitFor([data] { return !data->busy()->isRunning(); }, 5000);
}

void category(Shot &s, const QString &screen, const QString &title)
{
    // The same title selects the player, the path and the data, so the three agree: "pass" gives
    // "/stats-json.php?title=pass&id=" followed by the id.
    const QString id = site().richest(title);
    open(s, screen, QStringLiteral("/stats-json.php?title=%1&id=").arg(title), id,
         StatsPages::stats(site().history, title, id));
}

// The functions capture nothing and reach the history through site(), so listing them here does
// not seed it.
const ScreenList::Registration registration{
    60,
    {
        {QStringLiteral("stats-game"),
         [](Shot &s) { category(s, QStringLiteral("Game"), QStringLiteral("game")); }},
        {QStringLiteral("stats-pass"),
         [](Shot &s) { category(s, QStringLiteral("Pass"), QStringLiteral("pass")); }},
        {QStringLiteral("stats-misere"),
         [](Shot &s) { category(s, QStringLiteral("Misere"), QStringLiteral("misere")); }},
        {QStringLiteral("stats-catch"),
         [](Shot &s) { category(s, QStringLiteral("Catch"), QStringLiteral("catch")); }},
        {QStringLiteral("reputation"),
         [](Shot &s) {
             open(s, QStringLiteral("Rep"), QStringLiteral("/rep-json.php?title=nice&id="),
                  DEMO.first(), StatsPages::reputation(site().history, DEMO.first()));
         }},
        {QStringLiteral("matches"),
         [](Shot &s) {
             open(s, QStringLiteral("Matches"), QStringLiteral("/matches-json.php?id="),
                  DEMO.first(), StatsPages::matches(site().history, DEMO.first()));
         }},
        {QStringLiteral("money-history"),
         [](Shot &s) {
             open(s, QStringLiteral("Money"), QStringLiteral("/money-json.php?id="), DEMO.first(),
                  StatsPages::money(site().history, DEMO.first()));
         }},
        {QStringLiteral("comments"),
         [](Shot &s) {
             const devserver::Credentials credentials(QByteArrayLiteral("screens"), {}, {});
             open(s, QStringLiteral("Comments"), QStringLiteral("/com-json.php?id="), DEMO.first(),
                  *devserver::CommentsPage::reply(site().history, credentials, {}, DEMO.first()));
         }},
    }};

} // namespace
} // namespace tarvola::screens
