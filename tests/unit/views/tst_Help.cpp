// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeWebEngine.h"
#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/WebView.h"
#include "views/Help.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace tarvola;
using app::Tarvola;
using testing::FakeWebEngine;
using views::Help;

namespace {
// Checks the help screen against a fake web engine, which records what it is given instead of
// rendering it. initTestCase installs the fake's factory before a Help screen can be pushed, and
// the tests reach the engine through FakeWebEngine::current(). They cover the page chosen for a
// locale, the help files themselves, the place of the web view after a resize, and its life as the
// screen is covered and shown again. cleanup drops the navigator and waits until the engine is
// gone, so the next test does not find the old one.
class Stub : public platform::Screen
{
};
} // namespace

class tst_Help : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;
    std::unique_ptr<platform::Navigator> nav;

    // Null when another screen is on top, which the last test uses to see that Help is back.
    Help *screen() const { return qobject_cast<Help *>(nav->top()); }

private Q_SLOTS:
    void initTestCase()
    {
        platform::ScreenRegistry::add(QStringLiteral("Help"), [] { return new Help; });
        platform::WebView::setFactory(FakeWebEngine::factory());
    }
    void init()
    {
        env.restart();
        // Clears what the fake recorded; the last test counts the engines made and relies on
        // starting from none.
        FakeWebEngine::reset();
        nav = std::make_unique<platform::Navigator>();
        nav->resize(320, 533);
        nav->show();
        nav->push([] { return new Stub; }, {}, QStringLiteral("Menu"));
    }
    void cleanup()
    {
        nav.reset();
        // A static value that the resize test changes. It is put back here because cleanup runs
        // after a failed test too.
        Tarvola::SCALE = 1;
        // The engine may be deleted a little after its screen, hence the wait.
        QTRY_VERIFY(!FakeWebEngine::current());
    }

    void showsThePageOfTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("lang");
        QTest::newRow("Russian") << "ru_RU"
                                 << "ru";
        QTest::newRow("English") << "en_US"
                                 << "en";
        QTest::newRow("German") << "de_DE"
                                << "de";
    }
    void showsThePageOfTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, lang);
        // Set before the push, since the page is picked when the screen opens. Russian stands
        // second as the fallback.
        Tarvola::texts().setLocaleChain({locale, QStringLiteral("ru_RU")});
        nav->pushNamed(QStringLiteral("Help"));
        QVERIFY(screen()->webView());
        FakeWebEngine *page = FakeWebEngine::current();
        QCOMPARE(page->mimeType, QStringLiteral("text/html; charset=utf-8"));
        QCOMPARE(page->baseUrl, QUrl(Help::BASE));
        QVERIFY(page->loads.isEmpty()); // never from the network
        const QString html = QString::fromUtf8(page->content);
        QCOMPARE(html, Tarvola::text(QStringLiteral("help.html")));
        // Equal texts alone would not show a missing translation: the lookup could fall back to
        // the Russian page on both sides. The lang attribute tells which page it really is.
        QVERIFY(html.contains(QStringLiteral("<html lang=\"%1\"").arg(lang)));
        QCOMPARE(nav->top()->title(), Tarvola::text(QStringLiteral("help.title")));
    }

    // A real help page in every language: the same sections, and every picture it shows is
    // one of the program's own.
    void pagesHaveEverySection_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("ru_RU") << "ru_RU";
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
    }
    void pagesHaveEverySection()
    {
        QFETCH(QString, locale);
        // Reads the file from the resources directly, without the text table, so no fallback can
        // stand in for a missing language.
        QFile file(QStringLiteral(":/i18n/%1/help.html").arg(locale));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (const char *section :
             {"sign-in", "lobby", "bidding", "playing", "score", "chat", "statistics"})
            QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(QLatin1String(section))),
                     section);
        // [^>]* keeps the match inside one tag, and the group takes the path between the quotes.
        static const QRegularExpression image(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
        int pictures = 0;
        for (auto it = image.globalMatch(html); it.hasNext(); ++pictures) {
            const QString src = it.next().captured(1);
            // The path is looked up from the resource root: a src of "a/b.svg" must exist as
            // ":/a/b.svg".
            QVERIFY2(QFile::exists(QStringLiteral(":/") + src), qPrintable(src));
        }
        // Without a picture the loop above would check nothing and still pass.
        QVERIFY(pictures > 0);
        QVERIFY(!html.contains(QLatin1String("http://")) &&
                !html.contains(QLatin1String("https://")));
    }

    void fitsTheContentAreaOnEveryResize_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("160 dpi") << 1.0;
        QTest::newRow("240 dpi") << 1.5;
        QTest::newRow("480 dpi") << 3.0;
    }
    void fitsTheContentAreaOnEveryResize()
    {
        QFETCH(double, scale);
        // Set before the push, so the screen is built at this scale.
        Tarvola::SCALE = scale;
        nav->pushNamed(QStringLiteral("Help"));
        // One screen goes through the three sizes, so each resize must move a web view that
        // already exists.
        for (const QSize &size : {QSize(320, 533), QSize(533, 320), QSize(800, 1280)}) {
            nav->resize(size);
            const QRect content(screen()->mapTo(nav.get(), QPoint()), screen()->size());
            QCOMPARE(content, nav->contentRect());
            // geometry() is relative to the widget's parent, so it equals this rectangle only if
            // that parent shares the navigator's origin. The view may follow the resize late,
            // hence the wait.
            QTRY_COMPARE(screen()->webView()->widget()->geometry(), content);
        }
    }

    void webViewLivesWhileActive()
    {
        nav->pushNamed(QStringLiteral("Help"));
        QVERIFY(FakeWebEngine::current());
        nav->push([] { return new Stub; });
        // Being covered is enough to give up the engine, though Help is still on the stack.
        QTRY_VERIFY(!FakeWebEngine::current());
        nav->pop();
        QVERIFY(screen() && screen()->webView());
        // One for the push and one for the return: the engine is made anew, not kept.
        QCOMPARE(FakeWebEngine::made(), 2);
        nav->handleBack();
        QTRY_VERIFY(!FakeWebEngine::current());
    }
};

QTEST_MAIN(tst_Help)
#include "tst_Help.moc"
