// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// One whole network sign-in with the real web engine: the Odnoklassniki screen opens the
// local site's stand-in page, a tap on its allow button leads to the redirect page, the code
// is exchanged and the details are asked; the screen ends signed in.
#include "DevServer.h"
#include "ServerConfig.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/WebView.h"
#include "views/OK.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace tarvola;
using app::Tarvola;

namespace {
class Stub : public platform::Screen
{
};
} // namespace

class tst_NetworkSignInEngine : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;
    devserver::ServerConfig config;
    std::unique_ptr<devserver::DevServer> server;

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(config.load(qEnvironmentVariable("TARVOLA_CONFIG")), QString());
        config.gamePorts = {0};
        config.sitePort = 0;
        config.botDelayMs = 0;
        server = std::make_unique<devserver::DevServer>(config);
        QString error;
        QVERIFY2(server->start(&error), qPrintable(error));
        app::Deployment &d = app::Deployment::instance();
        for (const char *key : {"mailru/connect", "ok/web", "ok/api"}) {
            QUrl url(d.value(QString::fromLatin1(key)));
            url.setPort(server->sitePort());
            d.set(QString::fromLatin1(key), url.toString());
        }
        platform::ScreenRegistry::add(QStringLiteral("OK"), [] { return new views::OK; });
    }

    void signsInThroughTheStandInPage()
    {
        Tarvola::SO().remove(QStringLiteral("OK"));
        platform::Navigator nav;
        nav.resize(360, 640);
        nav.push([] { return new Stub; }, {}, QStringLiteral("Menu"));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        nav.pushNamed(QStringLiteral("OK"));
        auto *screen = qobject_cast<views::OK *>(nav.top());
        QVERIFY(screen);
        platform::WebView *view = screen->webView();
        QVERIFY2(view, "no web view: the engine plugin was not found");
        QSignalSpy loaded(view, &platform::WebView::pageLoaded);
        QVERIFY(loaded.wait(30000));
        QVERIFY(view->location().path().endsWith(QLatin1String("/oauth/authorize")));
        QCOMPARE(view->widget()->geometry(), QRect(screen->mapTo(&nav, QPoint()), screen->size()));

        // The allow button fills the middle of the page; the page may not take input at once.
        QPointer<QWidget> page = view->widget();
        QWidget *input = page->focusProxy() ? page->focusProxy() : page.data();
        for (int i = 0; i < 60 && screen->webView(); ++i) {
            QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
            QTest::qWait(250);
        }
        QVERIFY(!screen->webView());
        QTRY_VERIFY_WITH_TIMEOUT(screen->playButton()->isVisible(), 20000);
        const QJsonObject record = Tarvola::SO().value(QStringLiteral("OK")).toObject();
        QVERIFY(Tarvola::CHECK_INFO(record));
        QCOMPARE(record.value("ID").toString(), QStringLiteral("OK1004"));
        QCOMPARE(record.value("CITY").toString(), QStringLiteral("Тула"));
        QVERIFY(screen->firstLabel()->text().endsWith(QStringLiteral("Павел")));
    }
};

QTEST_MAIN(tst_NetworkSignInEngine)
#include "tst_NetworkSignInEngine.moc"
