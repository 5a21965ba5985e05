// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/Device.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"
#include "platform/ActionBar.h"
#include "platform/Confirm.h"
#include "platform/DropDownButton.h"
#include "platform/FilteredCollection.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/TouchScroll.h"
#include "views/Menu.h"

#include <QListView>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tarvola;
using app::Tarvola;
using views::Menu;

namespace {
// Runs the start menu inside a real Navigator, with stubs for some of the screens it leads to.
// What the menu shows depends on shared state: the platform and maker in Device, the stored locale
// in SO() and the text table. init therefore resets these, a test sets what it needs, and
// openMenu() comes after that, since the menu reads them when it is made. The tests cover the
// entries, the language choice and its storage, the pushing of screens, the question on the back
// key, and the fit of the list on several screens.
class NamedStub : public platform::Screen
{
public:
    explicit NamedStub(const QString &name) { setTitle(name); }
};

// The key the chosen language is stored under.
const QString LOCALE = QStringLiteral("LOCALE");
} // namespace

class tst_Menu : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;
    std::unique_ptr<platform::Navigator> nav;

    // Null when another screen is on top, so QVERIFY(menu()) also says that the menu is the one
    // showing.
    Menu *menu() const { return qobject_cast<Menu *>(nav->top()); }

    // Set platform, maker and stored locale before calling this. A failed check in here ends only
    // this helper, not the test that called it.
    void openMenu()
    {
        nav = std::make_unique<platform::Navigator>();
        nav->resize(320, 533);
        nav->show();
        QVERIFY(nav->pushNamed(QStringLiteral("Menu")));
        QVERIFY(menu());
    }

    // The screen names the entries lead to, in the order shown.
    QStringList views() const
    {
        QStringList v;
        for (int i = 0; i < menu()->entryCount(); ++i)
            v << menu()->entryAt(i).view;
        return v;
    }

    // Taps through the viewport, as a finger would. Rows count from 0 and depend on the platform:
    // Settings is row 4 on iOS but row 8 on Android.
    void tapEntry(int row)
    {
        QListView *list = menu()->entryList();
        const QRect r = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

private Q_SLOTS:
    void initTestCase()
    {
        platform::ScreenRegistry::add(QStringLiteral("Menu"), [] { return new Menu; });
        // Just these four targets exist. The networks, LoadTop and LoadDaily stay unregistered,
        // which entryWithoutItsScreenDoesNothing relies on.
        for (const QString &name : {QStringLiteral("DE"), QStringLiteral("Practice"),
                                    QStringLiteral("Settings"), QStringLiteral("Help")})
            platform::ScreenRegistry::add(name, [name] { return new NamedStub(name); });
    }

    void init()
    {
        env.restart();
        Tarvola::SO().remove(LOCALE);
        // Writes the removal to the file as well. A restart reads the store from there and would
        // otherwise bring back the language of an earlier test.
        Tarvola::SO().flush();
        app::Device::instance().reset();
    }

    void cleanup()
    {
        // A test that failed halfway may leave the question open; it is closed while its navigator
        // still exists.
        if (platform::Confirm::current())
            platform::Confirm::current()->cancel();
        nav.reset();
        app::Device::instance().reset();
    }

    void entriesByPlatform_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("views");
        QTest::addColumn<QStringList>("msgs");
        // The entries that every platform has, five of them. Android puts the four networks before
        // them, which makes nine.
        const QStringList four{QStringLiteral("DE"), QStringLiteral("Practice"),
                               QStringLiteral("LoadTop"), QStringLiteral("LoadDaily"),
                               QStringLiteral("Settings")};
        // Runs parallel to the list above; the last three entries have no second line.
        const QStringList fourMsgs{
            QStringLiteral("Tarvola"), QStringLiteral("С ботами, без сети"), {}, {}, {}};
        QTest::newRow("Android: nine, the networks first")
            << "AND"
            << QStringList{QStringLiteral("OK"), QStringLiteral("MR"), QStringLiteral("VK"),
                           QStringLiteral("FB")} +
                   four
            << QStringList{QStringLiteral("Odnoklassniki"), QStringLiteral("Mail.ru"),
                           QStringLiteral("Vkontakte"), QStringLiteral("Facebook")} +
                   fourMsgs;
        QTest::newRow("iOS: five, the site first") << "IOS" << four << fourMsgs;
        QTest::newRow("BlackBerry tablet: five") << "QNX" << four << fourMsgs;
    }

    void entriesByPlatform()
    {
        QFETCH(QString, platform);
        QFETCH(QStringList, views);
        QFETCH(QStringList, msgs);
        app::Device::instance().setPlatformCode(platform);
        openMenu();
        // this-> is needed: QFETCH has declared a local variable of the same name.
        QCOMPARE(this->views(), views);
        QStringList shown;
        for (int i = 0; i < menu()->entryCount(); ++i)
            shown << menu()->entryAt(i).msg;
        QCOMPARE(shown, msgs);
        QCOMPARE(menu()->entryList()->model()->rowCount(), views.size());
        // Every sign-in entry says "play" in the language in force (Russian by default).
        const int firstSite = views.indexOf(QStringLiteral("DE"));
        for (int i = 0; i <= firstSite; ++i)
            QCOMPARE(menu()->entryAt(i).label, QStringLiteral("Играть"));
        QCOMPARE(menu()->entryAt(firstSite + 1).label, QStringLiteral("Тренировка"));
        QCOMPARE(menu()->entryAt(firstSite + 2).label, QStringLiteral("Рейтинг недели"));
    }

    void withoutLocaleTheRussianFlagShows()
    {
        openMenu();
        QCOMPARE(menu()->langIcon(), QStringLiteral(":/flags/ru.svg"));
        // With nothing stored the menu keeps the built-in chain unchanged.
        QCOMPARE(menu()->locales(), app::TextTable::LOCALES);
        QCOMPARE(nav->actionBar()->title(), QStringLiteral("Тарвола"));
    }

    void storedLocaleLeadsTheChain_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("settings");
        QTest::newRow("German") << QJsonValue(QStringLiteral("de_DE")) << "de_DE"
                                << ":/flags/de.svg"
                                << "Einstellungen";
        QTest::newRow("English") << QJsonValue(QStringLiteral("en_US")) << "en_US"
                                 << ":/flags/en.svg"
                                 << "Settings";
        QTest::newRow("Russian stays as it was") << QJsonValue(QStringLiteral("ru_RU")) << "ru_RU"
                                                 << ":/flags/ru.svg"
                                                 << "Настройки";
        // The form is right, so the locale leads the chain, but there are no texts or flag for it
        // and the Russian ones are used.
        QTest::newRow("unknown locale: Russian texts and flag")
            << QJsonValue(QStringLiteral("fr_FR")) << "fr_FR"
            << ":/flags/ru.svg"
            << "Настройки";
        // A locale has five characters, as in "de_DE". This one has two and the next seven, and
        // both leave the chain as it was.
        QTest::newRow("too short is ignored") << QJsonValue(QStringLiteral("de")) << "ru_RU"
                                              << ":/flags/ru.svg"
                                              << "Настройки";
        QTest::newRow("too long is ignored") << QJsonValue(QStringLiteral("de_DE_x")) << "ru_RU"
                                             << ":/flags/ru.svg"
                                             << "Настройки";
        // Five digits, so the length alone would let it through: the value must also be a string.
        QTest::newRow("a number is ignored") << QJsonValue(12345) << "ru_RU"
                                             << ":/flags/ru.svg"
                                             << "Настройки";
    }

    void storedLocaleLeadsTheChain()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QString, first);
        QFETCH(QString, flag);
        QFETCH(QString, settings);
        Tarvola::SO().setValue(LOCALE, stored);
        openMenu();
        QCOMPARE(menu()->locales().constFirst(), first);
        // The chain must reach the shared text table and not just the menu, as other screens take
        // their texts from there.
        QCOMPARE(Tarvola::texts().localeChain(), menu()->locales());
        QCOMPARE(menu()->langIcon(), flag);
        // Settings is the last entry on every platform, so this row serves whatever the device is.
        QCOMPARE(menu()->entryAt(menu()->entryCount() - 1).label, settings);
    }

    void germanIsAppliedAtOnceAndAfterARestart()
    {
        // Without the networks in front, rows 0, 1 and 2 are the site, practice and the
        // leaderboard.
        app::Device::instance().setPlatformCode(QStringLiteral("IOS"));
        openMenu();
        QCOMPARE(menu()->entryAt(0).label, QStringLiteral("Играть"));
        menu()->languageButton()->openPanel();
        QVERIFY(menu()->languageButton()->isOpen());
        QListView *list = menu()->languageList();
        QCOMPARE(list->model()->rowCount(), 3);
        // Each language is listed under its own name, whichever is in force. Row 2, tapped below,
        // is German.
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("English"));
        QCOMPARE(list->model()->index(1, 0).data().toString(), QStringLiteral("Русский"));
        QCOMPARE(list->model()->index(2, 0).data().toString(), QStringLiteral("Deutsch"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(2, 0)).center());

        // The menu has not been opened again: the choice closes the panel and relabels the entries
        // in place.
        QVERIFY(!menu()->languageButton()->isOpen());
        QCOMPARE(menu()->entryAt(0).label, QStringLiteral("Spielen"));
        QCOMPARE(menu()->entryAt(1).label, QStringLiteral("Training"));
        QCOMPARE(menu()->entryAt(2).label, QStringLiteral("Wochenrangliste"));
        QCOMPARE(menu()->langIcon(), QStringLiteral(":/flags/de.svg"));
        QCOMPARE(Tarvola::text(QStringLiteral("login.play")),
                 QStringLiteral("Spielen")); // every text
        QCOMPARE(Tarvola::SO().text(LOCALE), QStringLiteral("de_DE"));

        // A restart: the store is read again from its file, the texts start Russian.
        nav.reset();
        env.restart();
        // The stored choice has no effect until a menu is opened, since it is the menu that puts
        // the locale into the text table.
        QCOMPARE(Tarvola::text(QStringLiteral("menu.settings")), QStringLiteral("Настройки"));
        QCOMPARE(Tarvola::SO().text(LOCALE), QStringLiteral("de_DE"));
        openMenu();
        QCOMPARE(menu()->entryAt(0).label, QStringLiteral("Spielen"));
        QCOMPARE(menu()->langIcon(), QStringLiteral(":/flags/de.svg"));
    }

    void titleAndHelpFollowTheLanguage()
    {
        openMenu();
        // Goes straight to the change, without the panel. Title and help name must follow in a
        // menu that is already showing.
        menu()->changeLocale(QStringLiteral("en_US"));
        QCOMPARE(nav->actionBar()->title(), QStringLiteral("Tarvola"));
        QCOMPARE(menu()->helpButton()->accessibleName(), QStringLiteral("Help"));
        menu()->changeLocale(QStringLiteral("de_DE"));
        QCOMPARE(menu()->helpButton()->accessibleName(), QStringLiteral("Hilfe"));
        menu()->changeLocale(QStringLiteral("ru_RU"));
        QCOMPARE(menu()->langIcon(), QStringLiteral(":/flags/ru.svg"));
        QCOMPARE(nav->actionBar()->title(), QStringLiteral("Тарвола"));
        // Going back to Russian is stored like the other choices, though it is also the default.
        QCOMPARE(Tarvola::SO().text(LOCALE), QStringLiteral("ru_RU"));
    }

    void entryPushesItsScreen()
    {
        app::Device::instance().setPlatformCode(QStringLiteral("IOS"));
        openMenu();
        tapEntry(0);
        QCOMPARE(nav->topName(), QStringLiteral("DE"));
        QCOMPARE(nav->depth(), 2);
        QVERIFY(!nav->top()->data().isValid()); // pushed without data
        nav->pop();
        tapEntry(1);
        QCOMPARE(nav->topName(), QStringLiteral("Practice"));
        nav->pop();
        // Rows 2 and 3 are left out, as their screens are not registered here.
        tapEntry(4);
        QCOMPARE(nav->topName(), QStringLiteral("Settings"));
    }

    void entryWithoutItsScreenDoesNothing_data()
    {
        QTest::addColumn<int>("row");
        // Rows are those of Android: the networks take 0 to 3, the site 4 and practice 5, so the
        // leaderboard is 6 and the daily games 7.
        QTest::newRow("Odnoklassniki") << 0;
        QTest::newRow("VK") << 2;
        QTest::newRow("leaderboard") << 6;
        QTest::newRow("daily games") << 7;
    }

    void entryWithoutItsScreenDoesNothing()
    {
        QFETCH(int, row);
        app::Device::instance().setPlatformCode(QStringLiteral("AND"));
        openMenu();
        tapEntry(row);
        // The tap neither pushes an empty screen nor leaves the menu.
        QCOMPARE(nav->depth(), 1);
        QVERIFY(menu());
    }

    void helpIconPushesHelp()
    {
        openMenu();
        QVERIFY(menu()->helpButton()->isVisible());
        QTest::mouseClick(menu()->helpButton(), Qt::LeftButton);
        QCOMPARE(nav->topName(), QStringLiteral("Help"));
    }

    void samsungBackKeyAsks()
    {
        app::Device::instance().setPlatformCode(QStringLiteral("AND"));
        // The maker is recognised in capitals and with a second word after it;
        // leavingStopsListening uses plain "samsung".
        app::Device::instance().setMaker(QStringLiteral("SAMSUNG Electronics"));
        openMenu();
        QVERIFY(menu()->asksBeforeExit());
        // Escape plays the back key and goes to the navigator, so its way to the menu is tested
        // too.
        QTest::keyClick(nav.get(), Qt::Key_Escape);
        platform::Confirm *c = platform::Confirm::current();
        QVERIFY(c);
        QCOMPARE(c->question(), Tarvola::text(QStringLiteral("confirm.exit")));
        QCOMPARE(c->confirmButton()->text(), Tarvola::text(QStringLiteral("confirm.exit_yes")));
        // A second back key while it asks closes the question, as cancelling does.
        QTest::keyClick(nav.get(), Qt::Key_Escape);
        QVERIFY(!platform::Confirm::current());
        QCOMPARE(nav->depth(), 1);
        QVERIFY(menu());

        // Asked anew for the cancel button, and c is fetched again because the first question is
        // gone.
        QTest::keyClick(nav.get(), Qt::Key_Escape);
        c = platform::Confirm::current();
        QVERIFY(c);
        QTest::mouseClick(c->cancelButton(), Qt::LeftButton);
        QVERIFY(!platform::Confirm::current());
        QVERIFY(menu()); // cancelling leaves the menu open
        QCOMPARE(nav->depth(), 1);
    }

    void otherDevicesKeepTheDefaultBackKey_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("maker");
        // The question needs Android and Samsung together. The first two rows have one of them
        // each, the last neither.
        QTest::newRow("other Android maker") << "AND"
                                             << "Generic";
        QTest::newRow("Samsung name on iOS") << "IOS"
                                             << "Samsung";
        QTest::newRow("desktop") << ""
                                 << "";
    }

    void otherDevicesKeepTheDefaultBackKey()
    {
        QFETCH(QString, platform);
        QFETCH(QString, maker);
        app::Device::instance().setPlatformCode(platform);
        app::Device::instance().setMaker(maker);
        openMenu();
        QVERIFY(!menu()->asksBeforeExit());
        // False means that the menu did not use the key.
        QVERIFY(!menu()->handleBackKey()); // left to the navigator
        QVERIFY(!platform::Confirm::current());
    }

    void leavingStopsListening()
    {
        app::Device::instance().setPlatformCode(QStringLiteral("AND"));
        app::Device::instance().setMaker(QStringLiteral("samsung"));
        openMenu();
        menu()->handleBackKey();
        QVERIFY(platform::Confirm::current());
        // Pushes a screen while the question is still open.
        nav->pushNamed(QStringLiteral("DE"));
        QVERIFY(!platform::Confirm::current());     // no question left over the next screen
        QTest::keyClick(nav.get(), Qt::Key_Escape); // back to the menu, nothing asked
        QVERIFY(menu());
        QVERIFY(!platform::Confirm::current());
        QVERIFY(menu()->asksBeforeExit()); // listening again once shown again
    }

    void fitsThePhoneAndTheTablet_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QSize>("size");
        QTest::newRow("Android phone, portrait") << "AND" << QSize(320, 533);
        QTest::newRow("iOS phone, portrait") << "IOS" << QSize(320, 533);
        // The Android rows are the hard ones, with nine entries to fit against five on iOS.
        QTest::newRow("tablet, landscape") << "AND" << QSize(1280, 800);
    }

    void fitsThePhoneAndTheTablet()
    {
        QFETCH(QString, platform);
        QFETCH(QSize, size);
        app::Device::instance().setPlatformCode(platform);
        openMenu();
        nav->resize(size);
        // Lets pending layout events run; before that the rectangles could still be those of the
        // old size.
        QCoreApplication::processEvents();
        QListView *list = menu()->entryList();
        // If the last row lies fully inside the viewport of an unscrolled list, so do the rows
        // above it.
        const QRect last = list->visualRect(list->model()->index(menu()->entryCount() - 1, 0));
        QVERIFY(list->viewport()->rect().contains(last)); // every entry in sight, no scrolling
        // The list itself must not stick out of the menu either, or rows inside its viewport could
        // still be cut off.
        const QRect inMenu(list->mapTo(menu(), QPoint(0, 0)), list->size());
        QVERIFY(menu()->rect().contains(inMenu));
    }

    void accessibleNamesFollowTheLanguage()
    {
        // Every Russian text of the table that reads differently in English.
        app::TextTable &texts = Tarvola::texts();
        // Kept because the loop switches the shared chain back and forth; it is put back before
        // the menu opens.
        const QStringList chain = texts.localeChain();
        QSet<QString> russian;
        for (const QString &key : texts.keys(QStringLiteral("ru_RU"))) {
            texts.setLocaleChain({QStringLiteral("ru_RU")});
            const QString ru = Tarvola::text(key);
            texts.setLocaleChain({QStringLiteral("en_US")});
            // A text that is the same in both languages is left out, since on a widget it could
            // not be told from a stale one.
            if (Tarvola::text(key) != ru)
                russian << ru;
        }
        texts.setLocaleChain(chain);

        openMenu();
        menu()->changeLocale(QStringLiteral("ru_RU"));
        // A screen on top and back, so the bar has shown its back button too.
        nav->pushNamed(QStringLiteral("Settings"));
        nav->pop();
        // A popped screen may be waiting for its deletion. Carrying that out now keeps its widgets
        // out of the search below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        menu()->changeLocale(QStringLiteral("en_US"));
        QStringList stale;
        // Searches the whole navigator, so the action bar and its buttons are covered along with
        // the menu.
        for (const QWidget *w : nav->findChildren<QWidget *>())
            if (russian.contains(w->accessibleName()))
                stale << w->metaObject()->className() + QStringLiteral(": ") + w->accessibleName();
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1String(", "))));
    }

    void longListShowsThatItGoesOn_data()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("phone on its side 800x480 at 240") << 240 << QSize(800, 480);
        QTest::newRow("small phone upright 320x400 at 160") << 160 << QSize(320, 400);
    }

    void longListShowsThatItGoesOn()
    {
        QFETCH(int, density);
        QFETCH(QSize, screen);
        app::Device &device = app::Device::instance();
        // Configured as from the command line, with Android for its nine entries, which make the
        // list too long for these screens.
        device.configure({QStringLiteral("--platform"), QStringLiteral("AND"),
                          QStringLiteral("--density"), QString::number(density),
                          QStringLiteral("--screen"),
                          QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())});
        // The metrics must be in force before the menu is made, so that its rows are sized for
        // this density.
        Tarvola::applyMetrics(Tarvola::computeMetrics(density, screen));
        openMenu();
        nav->resize(device.logicalSize());
        QCoreApplication::processEvents();
        QListView *list = menu()->entryList();
        const int rows = menu()->entryCount();
        const int row = list->visualRect(list->model()->index(0, 0)).height();
        QVERIFY(row >= int(Tarvola::MIN_CONTROL));
        const int shown = list->viewport()->height();
        // Were the list to fit, the checks below would say nothing about the cut row, so the test
        // fails instead.
        QVERIFY2(shown < rows * row, "the list fits: no case for this rule");
        // Whole rows and half of the next: the cut row says that the list goes on.
        QCOMPARE(shown % row, row / 2);
        // At least three whole rows, so the half row is not had by shrinking the list to almost
        // nothing.
        QVERIFY(shown / row >= 3);
        // And a finger reaches the rest.
        QVERIFY(platform::TouchScroll::enabled(list));
        Tarvola::applyMetrics(Tarvola::computeMetrics(160, QSize(1280, 800)));
    }
};

QTEST_MAIN(tst_Menu)
#include "tst_Menu.moc"
