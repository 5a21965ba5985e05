// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// The four network sign-in screens with the local site's stand-in page in the real web engine
// and signed in, one of them after the reload button; the settings screen and the help page.
#include "DevServer.h"
#include "ScreenList.h"
#include "ServerConfig.h"
#include "Shot.h"
#include "app/Deployment.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/WebView.h"
#include "views/Help.h"
#include "views/NetworkSignIn.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace tarvola::screens {
namespace {

/** One development server for the whole run: its site stands in for the networks. */
quint16 standInPort()
{
    // The lambda runs at the first call only, so a run that draws none of the network screens
    // never starts a server. Later calls go straight to the port of the server kept here.
    static std::unique_ptr<devserver::DevServer> server = [] {
        devserver::ServerConfig config;
        config.load(qEnvironmentVariable("TARVOLA_CONFIG"));
        // Set after load(), so that these zeros replace whatever ports the configuration file
        // names. Zero is the usual request for any free port, which is why the number is read back
        // from the started server below.
        config.gamePorts = {0};
        config.sitePort = 0;
        auto s = std::make_unique<devserver::DevServer>(config);
        QString error;
        // A failed start is reported once and not tried again, because the object is kept either
        // way.
        if (!s->start(&error))
            std::fprintf(stderr, "screens: no stand-in site: %s\n", qPrintable(error));
        return s;
    }();
    return server->sitePort();
}

/** Points the networks' hosts at the stand-in site (each shot starts from the file). */
void useStandIns()
{
    const quint16 port = standInPort();
    app::Deployment &d = app::Deployment::instance();
    for (const char *key : {"vk/oauth", "vk/api", "facebook/web", "facebook/graph",
                            "mailru/connect", "mailru/api", "ok/web", "ok/api"}) {
        QUrl url(d.value(QString::fromLatin1(key)));
        url.setPort(port);
        d.set(QString::fromLatin1(key), url.toString());
    }
}

// Keeps the event loop running until the view reports a loaded page, for at most 30 seconds. The
// result of the wait is not looked at: after a timeout the picture is still taken, of whatever the
// view shows by then. A null view returns at once.
void waitForPage(platform::WebView *view)
{
    if (!view)
        return;
    // The spy sees only signals sent after it is made, so call this right after the step that
    // starts the load.
    QSignalSpy loaded(view, &platform::WebView::pageLoaded);
    loaded.wait(30000);
    // The first frame follows the load.
    QTest::qWait(250);
}

views::NetworkSignIn *open(Shot &s, const QString &key)
{
    useStandIns();
    s.nav().pushNamed(QStringLiteral("Menu"));
    s.settle();
    s.nav().pushNamed(key);
    return qobject_cast<views::NetworkSignIn *>(s.nav().top());
}

/** The record the stand-in's sign-in leaves, stored as if it had happened. */
void storeRecord(const QString &key, const QString &id, const QString &first, const QString &last,
                 bool female, const QString &city, const QString &avatar)
{
    // The stored ID carries the network's key in front, while the hash is taken of the bare
    // number: for VK and 1001 the ID is "VK1001" and AUTH is the hash of "1001".
    const QJsonObject record{{QStringLiteral("ID"), key + id},
                             {QStringLiteral("AUTH"), app::Tarvola::GENERATE_HASH(id)},
                             {QStringLiteral("FIRST"), first},
                             {QStringLiteral("LAST"), last},
                             {QStringLiteral("FEMALE"), female},
                             {QStringLiteral("CITY"), city},
                             {QStringLiteral("AVATAR"), avatar}};
    app::Tarvola::SO().setValue(key, record);
}

// Call useStandIns() before this: the picture's address is put together from the deployment's
// current values and stored as text, so a later change of port would not reach it. Any key other
// than VK, FB and MR gets the last record.
void storeNetworkRecord(const QString &key)
{
    const app::Deployment &d = app::Deployment::instance();
    if (key == QLatin1String("VK"))
        storeRecord(key, QStringLiteral("1001"), QStringLiteral("Ольга"), QStringLiteral("Петрова"),
                    true, QStringLiteral("Томск"),
                    d.value(QStringLiteral("vk/api")) + QStringLiteral("/photo.png"));
    else if (key == QLatin1String("FB"))
        storeRecord(key, QStringLiteral("1002"), QStringLiteral("Ivan"), QStringLiteral("Smirnov"),
                    false, QStringLiteral("Riga"),
                    d.value(QStringLiteral("facebook/graph")) +
                        QStringLiteral("/1002/picture?type=large"));
    else if (key == QLatin1String("MR"))
        storeRecord(key, QStringLiteral("1003"), QStringLiteral("Мария"),
                    QStringLiteral("Кузнецова"), true, QStringLiteral("Омск"),
                    d.value(QStringLiteral("mailru/api")) + QStringLiteral("/photo.png"));
    else
        storeRecord(key, QStringLiteral("1004"), QStringLiteral("Павел"), QStringLiteral("Орлов"),
                    false, QStringLiteral("Тула"),
                    d.value(QStringLiteral("ok/api")) + QStringLiteral("/photo.png"));
}

ScreenEntry page(const QString &key)
{
    // The key is captured by value because the scene runs long after this function has returned.
    // For "VK" the entry is named "vk-page".
    return {key.toLower() + QStringLiteral("-page"), [key](Shot &s) {
                views::NetworkSignIn *screen = open(s, key);
                waitForPage(screen ? screen->webView() : nullptr);
            }};
}

ScreenEntry signedIn(const QString &key)
{
    return {key.toLower() + QStringLiteral("-signed-in"), [key](Shot &s) {
                // open() does this again, but the record needs the changed port before that. The
                // record in turn must be stored before the screen opens, so that the screen finds
                // it from the start.
                useStandIns();
                storeNetworkRecord(key);
                open(s, key);
                // The picture comes from the stand-in site.
                QTest::qWait(400);
            }};
}

ScreenEntry reloaded(const QString &key)
{
    return {key.toLower() + QStringLiteral("-reload"), [key](Shot &s) {
                useStandIns();
                storeNetworkRecord(key);
                views::NetworkSignIn *screen = open(s, key);
                if (!screen)
                    return;
                // Lets the signed-in screen come to rest first, so that the click acts on a
                // finished screen and the wait after it belongs to the reload.
                s.settle();
                screen->reloadButton()->click();
                waitForPage(screen->webView());
            }};
}

// A global object, so its constructor runs before main() and no application exists yet. Only names
// and functions are put together here; whatever needs a running application belongs inside a
// scene, which is called later for each shot.
const ScreenList::Registration registration{
    20,
    {
        page(QStringLiteral("VK")),
        signedIn(QStringLiteral("VK")),
        reloaded(QStringLiteral("VK")),
        page(QStringLiteral("FB")),
        signedIn(QStringLiteral("FB")),
        page(QStringLiteral("MR")),
        signedIn(QStringLiteral("MR")),
        page(QStringLiteral("OK")),
        signedIn(QStringLiteral("OK")),
        // On the BlackBerry tablet without the vibration box.
        {QStringLiteral("settings"),
         [](Shot &s) {
             s.nav().pushNamed(QStringLiteral("Menu"));
             s.settle();
             s.nav().pushNamed(QStringLiteral("Settings"));
         }},
        {QStringLiteral("settings-rate"),
         [](Shot &s) {
             // Both values are stored before the settings screen is pushed, so that it is built
             // with them.
             app::Tarvola::SO().setValue(QStringLiteral("NGAMES"), 101);
             app::Tarvola::SO().setValue(QStringLiteral("TALON_HIGHER"), true);
             s.nav().pushNamed(QStringLiteral("Menu"));
             s.settle();
             s.nav().pushNamed(QStringLiteral("Settings"));
         }},
        {QStringLiteral("help"),
         [](Shot &s) {
             s.nav().pushNamed(QStringLiteral("Menu"));
             s.settle();
             s.nav().pushNamed(QStringLiteral("Help"));
             // If the top screen is not the help page the cast gives null, and the wait is
             // skipped.
             auto *help = qobject_cast<views::Help *>(s.nav().top());
             waitForPage(help ? help->webView() : nullptr);
         }},
    }};

} // namespace
} // namespace tarvola::screens
