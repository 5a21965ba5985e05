// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The web view over the real engine plugin: loaded on first use only, pages from a local
// site, a page given as text, and a host that cannot be reached.
#include "FakeSite.h"
#include "TestHelpers.h"
#include "platform/WebView.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace tarvola;
using platform::WebView;

// Runs WebView against the real engine plugin inside one shown stage widget, with pages that come
// from a local FakeSite or straight from a string. Each test creates its own view on that shared
// stage and lets it go at the end, so only the stage, the site and the loaded engine carry over.
// Tests that wait attach their signal spies before starting the load, then check the counts after
// the wait.
class tst_WebEngine : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;
    testing::FakeSite *site = nullptr;
    QWidget stage;

private Q_SLOTS:
    void initTestCase()
    {
        site = new testing::FakeSite(this);
        QVERIFY(site->listen());
        site->setReply(QStringLiteral("/page"), "<html><body><p>Page</p></body></html>", 200,
                       "text/html; charset=utf-8");
        stage.resize(400, 600);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
    }

    // Must stay the first test: Qt Test runs slots in declaration order, and any earlier
    // WebView::create() would make the opening check fail.
    void engineLoadedOnFirstUse()
    {
        QVERIFY(!WebView::engineLoaded());
        std::unique_ptr<WebView> view = WebView::create(&stage);
        QVERIFY2(view, "the engine plugin was not found");
        QVERIFY(WebView::engineLoaded());
    }

    void loadsAPage()
    {
        std::unique_ptr<WebView> view = WebView::create(&stage);
        QSignalSpy loaded(view.get(), &WebView::pageLoaded);
        QSignalSpy moved(view.get(), &WebView::addressChanged);
        view->setViewport(QRect(0, 40, 400, 560));
        // The site has a reply for bare "/page" only; this query has no entry of its own, so
        // FakeSite falls back to the path.
        const QUrl url(site->root() + QStringLiteral("/page?a=1&b=2"));
        view->load(url);
        QVERIFY(loaded.wait(30000));
        QVERIFY(moved.count() >= 1);
        QCOMPARE(view->location(), url);
        QCOMPARE(view->widget()->geometry(), QRect(0, 40, 400, 560));
        QVERIFY(view->widget()->isVisible());
    }

    void showsPageText()
    {
        std::unique_ptr<WebView> view = WebView::create(&stage);
        QSignalSpy loaded(view.get(), &WebView::pageLoaded);
        QSignalSpy io(view.get(), &WebView::ioError);
        view->setHtml(QStringLiteral("<html><body><h1>Справка ♠♥</h1></body></html>"));
        QVERIFY(loaded.wait(30000));
        QCOMPARE(io.count(), 0);
    }

    void unreachableHostIsAnError()
    {
        // A port that was just free: nothing listens there.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // Read before close(), since serverPort() returns 0 once the server stops listening.
        const quint16 port = probe.serverPort();
        probe.close();
        std::unique_ptr<WebView> view = WebView::create(&stage);
        QSignalSpy io(view.get(), &WebView::ioError);
        QSignalSpy loaded(view.get(), &WebView::pageLoaded);
        view->load(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
        QVERIFY(io.wait(30000));
        QCOMPARE(loaded.count(), 0);
    }

    void disposedPageLeavesTheStage()
    {
        std::unique_ptr<WebView> view = WebView::create(&stage);
        // The QPointer turns null when the widget is destroyed. The view itself stays alive to the
        // end of the test, so the widget's removal is the work of dispose() and not of the view's
        // destructor.
        QPointer<QWidget> page = view->widget();
        view->dispose();
        QVERIFY(!page || !page->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!page, 10000);
    }
};

QTEST_MAIN(tst_WebEngine)
#include "tst_WebEngine.moc"
