// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeWebEngine.h"
#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "platform/WebView.h"

#include <QSignalSpy>
#include <QTest>

using namespace tarvola;
using platform::WebView;
using testing::FakeWebEngine;

// Tests WebView with FakeWebEngine as its engine: init() installs the fake's factory and resets
// the fake, and the slots then drive the engine from the page's side and watch the view's signals,
// geometry and disposal. The factory and the display scale are global, so cleanup() clears the one
// and sets the other to 1 after each slot.
class tst_WebView : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;

private Q_SLOTS:
    void init()
    {
        WebView::setFactory(FakeWebEngine::factory());
        FakeWebEngine::reset();
    }
    void cleanup()
    {
        WebView::setFactory({});
        app::Tarvola::SCALE = 1;
    }

    void noStageNoView()
    {
        QVERIFY(!WebView::create(nullptr));
        // Without a parent, no engine may be made either.
        QCOMPARE(FakeWebEngine::made(), 0);
    }

    void viewportInDevicePixels_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("device");
        QTest::addColumn<QRect>("logical");
        QTest::newRow("160 dpi, one to one")
            << 1.0 << QRect(0, 48, 320, 432) << QRect(0, 48, 320, 432);
        // Edges are rounded, not sizes: the top is 73 / 1.5 = 48.67, giving 49, and the bottom is
        // 800 / 1.5 = 533.33, giving 533, so the height is 484. Rounding 727 / 1.5 alone would
        // give 485, one pixel too many.
        QTest::newRow("240 dpi, odd device edges round")
            << 1.5 << QRect(0, 73, 480, 727) << QRect(0, 49, 320, 484);
        QTest::newRow("320 dpi") << 2.0 << QRect(0, 96, 720, 1184) << QRect(0, 48, 360, 592);
        QTest::newRow("640 dpi, offset left")
            << 4.0 << QRect(400, 200, 2160, 1200) << QRect(100, 50, 540, 300);
    }
    void viewportInDevicePixels()
    {
        QFETCH(double, scale);
        QFETCH(QRect, device);
        QFETCH(QRect, logical);
        app::Tarvola::SCALE = scale;
        QWidget stage;
        stage.resize(800, 1400);
        std::unique_ptr<WebView> view = WebView::create(&stage);
        QVERIFY(view);
        view->setViewport(device);
        QCOMPARE(view->viewport(), device);
        QCOMPARE(view->widget()->parentWidget(), &stage);
        QCOMPARE(view->widget()->geometry(), logical);
    }

    void noticesBecomeSignals()
    {
        QWidget stage;
        // Declared after the stage and so destroyed before it, while the parent widget still
        // exists.
        std::unique_ptr<WebView> view = WebView::create(&stage);
        QSignalSpy loaded(view.get(), &WebView::pageLoaded);
        QSignalSpy moved(view.get(), &WebView::addressChanged);
        QSignalSpy io(view.get(), &WebView::ioError);
        QSignalSpy other(view.get(), &WebView::otherError);
        const QUrl url(QStringLiteral("http://127.0.0.1:1/page?x=1"));
        view->load(url);
        QCOMPARE(FakeWebEngine::current()->loads, QList<QUrl>{url});
        // One navigation gives both an address change and a load, each reported once.
        FakeWebEngine::current()->navigate(url);
        QCOMPARE(view->location(), url);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(moved.count(), 1);
        FakeWebEngine::current()->failIo();
        FakeWebEngine::current()->failOther();
        QCOMPARE(io.count(), 1);
        QCOMPARE(other.count(), 1);
    }

    void htmlGoesAsUtf8Page()
    {
        QWidget stage;
        std::unique_ptr<WebView> view = WebView::create(&stage);
        // The text goes beyond ASCII and Latin-1, so a wrong encoding would show in the
        // comparison.
        view->setHtml(QStringLiteral("<p>Пас ♠</p>"), QUrl(QStringLiteral("qrc:/help/")));
        QCOMPARE(FakeWebEngine::current()->mimeType, QStringLiteral("text/html; charset=utf-8"));
        QCOMPARE(QString::fromUtf8(FakeWebEngine::current()->content),
                 QStringLiteral("<p>Пас ♠</p>"));
    }

    // A screen closes its web view from inside the page's own notice.
    void disposedInsideItsNotice()
    {
        QWidget stage;
        std::unique_ptr<WebView> view = WebView::create(&stage);
        QPointer<QWidget> page = view->widget();
        int after = 0;
        // Disposal happens while the engine is still delivering this notice, so the engine must
        // survive until the call returns.
        connect(view.get(), &WebView::addressChanged, this, [&] { view->dispose(); });
        connect(view.get(), &WebView::pageLoaded, this, [&] { ++after; });
        FakeWebEngine *fake = FakeWebEngine::current();
        fake->changeAddress(QUrl(QStringLiteral("http://127.0.0.1:1/done")));
        QVERIFY(view->isDisposed());
        QVERIFY(!view->widget());
        QVERIFY(view->location().isEmpty());
        QCOMPARE(after, 0);
        // Engine and page may go away later, from the event loop, so both are polled for.
        QTRY_VERIFY(!FakeWebEngine::current());
        QTRY_VERIFY(!page);
        // Disposing twice and resizing a disposed view must do no harm, although widget() is null
        // by now.
        view->dispose();
        view->setViewport(QRect(0, 0, 10, 10));
    }
};

QTEST_MAIN(tst_WebView)
#include "tst_WebView.moc"
