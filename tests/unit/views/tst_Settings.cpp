// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/ComfortOptions.h"
#include "app/Deployment.h"
#include "app/Device.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/Sound.h"
#include "views/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tarvola;
using app::Tarvola;
using views::Settings;

namespace {
// Drives the settings screen inside a real navigator and checks what it shows from the store and
// what it writes back on leaving. init() empties the store's settings, resets the device and puts
// a Stub at the bottom of the stack, so that there is a screen to go back to. A test then prepares
// the store or the device, calls open(), clicks, and leaves through handleBack() or by dropping
// the navigator. reread() then restarts the environment and reads the value again. Preparation
// must come before open(), because the checks expect the screen to match the state it was opened
// in.
class Stub : public platform::Screen
{
};
} // namespace

class tst_Settings : public QObject
{
    Q_OBJECT
    testing::TestEnvironment env;
    // Made in init() and dropped in cleanup(). A test may drop it earlier to act out the end of
    // the program.
    std::unique_ptr<platform::Navigator> nav;
    // Addresses the program asked to open, in order, collected by the opener that init() installs.
    QList<QUrl> opened;

    // Null when another screen is on top. Ask again after each open(), since the factory makes a
    // new Settings each time.
    Settings *screen() const { return qobject_cast<Settings *>(nav->top()); }
    void open()
    {
        nav->pushNamed(QStringLiteral("Settings"));
        QVERIFY(screen());
    }
    /** What a new start of the program would read from the file. */
    QJsonValue reread(const QString &key)
    {
        env.restart();
        return Tarvola::SO().value(key);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // open() finds the screen by this name; one registration serves the whole run.
        platform::ScreenRegistry::add(QStringLiteral("Settings"), [] { return new Settings; });
    }
    void init()
    {
        env.restart();
        // Removing the keys gives the tests a new device, where a missing key means the default. A
        // setting that a test here stores needs its key in this list, or its value could reach the
        // next test.
        for (const char *key :
             {"NGAMES", "TALON_HIGHER", "MUTE_VIBRATION", "MUTE_SOUNDS", "FOUR_COLOUR_SUITS",
              "LARGE_CARDS", "REDUCED_MOTION", "TAP_TO_PLAY", "CONFIRM_PLAY"})
            Tarvola::SO().remove(QString::fromLatin1(key));
        // The removal has to reach the file too, because reread() restarts and would otherwise
        // find the old values there.
        Tarvola::SO().flush();
        app::Device::instance().reset();
        opened.clear();
        // Records the address instead of starting a browser. The lambda captures this, which is
        // fine as the test object lasts for the whole run.
        app::Device::instance().setUrlOpener([this](const QUrl &url) { opened << url; });
        nav = std::make_unique<platform::Navigator>();
        nav->resize(320, 533);
        // A child widget's isVisible() is true only when its ancestors are shown, so the
        // visibility checks depend on this call.
        nav->show();
        nav->push([] { return new Stub; }, {}, QStringLiteral("Menu"));
    }
    void cleanup()
    {
        // The screens go first, so that the platform code a test has set is still in force while
        // they close.
        nav.reset();
        app::Device::instance().reset();
    }

    void rateButtonAfterMoreThan100Games_data()
    {
        QTest::addColumn<QJsonValue>("games");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a new device") << QJsonValue(QJsonValue::Undefined) << false;
        // The limit is exclusive: 100 games still hide the button and 101 show it.
        QTest::newRow("100 games") << QJsonValue(100) << false;
        QTest::newRow("101 games") << QJsonValue(101) << true;
        QTest::newRow("many games") << QJsonValue(5000) << true;
        // 150 would be above the limit, but as a string it does not count as a number of games.
        QTest::newRow("a text, not a number") << QJsonValue(QStringLiteral("150")) << false;
    }
    void rateButtonAfterMoreThan100Games()
    {
        QFETCH(QJsonValue, games);
        QFETCH(bool, shown);
        // The undefined row leaves the key out of the store, as on a new device.
        if (!games.isUndefined())
            Tarvola::SO().setValue(QStringLiteral("NGAMES"), games);
        open();
        QCOMPARE(screen()->rateButton()->isVisible(), shown);
        QCOMPARE(screen()->rateButton()->text(), Tarvola::text(QStringLiteral("settings.rate")));
    }

    void checkBoxesFromTheStore_data()
    {
        QTest::addColumn<QJsonValue>("talon");
        QTest::addColumn<QJsonValue>("mute");
        QTest::addColumn<bool>("talonChecked");
        QTest::addColumn<bool>("vibrationChecked");
        const QJsonValue absent(QJsonValue::Undefined);
        // The vibration box shows the opposite of MUTE_VIBRATION, so with nothing stored it is
        // checked while the talon box is not.
        QTest::newRow("nothing stored") << absent << absent << false << true;
        QTest::newRow("talon higher, muted")
            << QJsonValue(true) << QJsonValue(true) << true << false;
        QTest::newRow("talon lower, not muted")
            << QJsonValue(false) << QJsonValue(false) << false << true;
    }
    void checkBoxesFromTheStore()
    {
        QFETCH(QJsonValue, talon);
        QFETCH(QJsonValue, mute);
        QFETCH(bool, talonChecked);
        QFETCH(bool, vibrationChecked);
        if (!talon.isUndefined())
            Tarvola::SO().setValue(QStringLiteral("TALON_HIGHER"), talon);
        if (!mute.isUndefined())
            Tarvola::SO().setValue(QStringLiteral("MUTE_VIBRATION"), mute);
        open();
        QCOMPARE(screen()->talonBox()->isChecked(), talonChecked);
        QCOMPARE(screen()->vibrationBox()->isChecked(), vibrationChecked);
        QVERIFY(screen()->vibrationBox()->isVisible());
    }

    // Unchecking vibration and leaving stores the inverted flag, flushed to the file.
    void leavingWritesTheBoxes()
    {
        open();
        // With an empty store vibration starts checked and the talon box unchecked. One click on
        // each therefore has to store true under both keys.
        QTest::mouseClick(screen()->vibrationBox(), Qt::LeftButton);
        QTest::mouseClick(screen()->talonBox(), Qt::LeftButton);
        // Nothing is written while the screen is open.
        QVERIFY(!Tarvola::SO().contains(QStringLiteral("MUTE_VIBRATION")));
        nav->handleBack();
        QCOMPARE(reread(QStringLiteral("MUTE_VIBRATION")), QJsonValue(true));
        QCOMPARE(reread(QStringLiteral("TALON_HIGHER")), QJsonValue(true));
        // The second round goes the other way: the stored true shows as an unchecked box, and
        // checking it has to store false.
        open();
        QVERIFY(!screen()->vibrationBox()->isChecked());
        QTest::mouseClick(screen()->vibrationBox(), Qt::LeftButton);
        nav.reset(); // leaving by the program's end
        QCOMPARE(reread(QStringLiteral("MUTE_VIBRATION")), QJsonValue(false));
    }

    void hiddenVibrationKeepsTheStoredValue_data()
    {
        QTest::addColumn<bool>("muted");
        QTest::newRow("muted") << true;
        QTest::newRow("not muted") << false;
    }
    void hiddenVibrationKeepsTheStoredValue()
    {
        QFETCH(bool, muted);
        // The platform must be set before the screen opens; with this code the vibration box is
        // not shown.
        app::Device::instance().setPlatformCode(QStringLiteral("QNX"));
        Tarvola::SO().setValue(QStringLiteral("MUTE_VIBRATION"), muted);
        open();
        QVERIFY(!screen()->vibrationBox()->isVisible());
        QVERIFY(screen()->talonBox()->isVisible());
        nav->handleBack();
        // A hidden box must not overwrite the setting. Both values are tried, so a screen that
        // wrote a fixed value on leaving would fail one of the rows.
        QCOMPARE(reread(QStringLiteral("MUTE_VIBRATION")), QJsonValue(muted));
    }

    // Each comfort option: off on a new device, kept in the store under its key, captioned.
    void comfortOptionsAreOffUntilChosen_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("inverted"); // the box shows the opposite of the stored flag
        QTest::addColumn<QString>("caption");
        // The one inverted row: the flag mutes, but the box says that sounds are on, so it starts
        // checked.
        QTest::newRow("table sounds") << "MUTE_SOUNDS" << true << "settings.sounds";
        QTest::newRow("four-colour suits")
            << "FOUR_COLOUR_SUITS" << false << "settings.four_colour";
        QTest::newRow("large cards") << "LARGE_CARDS" << false << "settings.large_cards";
        QTest::newRow("reduced motion") << "REDUCED_MOTION" << false << "settings.reduced_motion";
        QTest::newRow("tap to play") << "TAP_TO_PLAY" << false << "settings.tap_to_play";
        QTest::newRow("confirm a move") << "CONFIRM_PLAY" << false << "settings.confirm_play";
    }
    void comfortOptionsAreOffUntilChosen()
    {
        QFETCH(QString, key);
        QFETCH(bool, inverted);
        QFETCH(QString, caption);
        QVERIFY(!app::ComfortOptions::isOn(key));
        open();
        // The sounds box has an accessor of its own; the other options are looked up by key.
        QCheckBox *box = key == app::ComfortOptions::MUTE_SOUNDS ? screen()->soundsBox()
                                                                 : screen()->comfortBox(key);
        QVERIFY(box && box->isVisible());
        // The flag is off at this point, so the box state equals inverted: checked for the sounds,
        // unchecked for the others.
        QCOMPARE(box->isChecked(), inverted);
        QCOMPARE(box->accessibleName(), Tarvola::text(caption));
        // The comparison above takes both sides from the same text table. This one also catches a
        // caption that comes out empty or as its bare key.
        QVERIFY(!box->accessibleName().isEmpty() && box->accessibleName() != caption);
        QVERIFY(screen()->comfortHeading()->isVisible());
        QCOMPARE(screen()->comfortHeading()->text(),
                 Tarvola::text(QStringLiteral("settings.comfort")));
        QTest::mouseClick(box, Qt::LeftButton);
        nav->handleBack();
        // One click turns the flag on in both kinds of row: unchecking the sounds box stores true
        // just as checking another box does.
        QCOMPARE(reread(key), QJsonValue(true));
        QVERIFY(app::ComfortOptions::isOn(key));
        open();
        // The box has to be fetched again, because the earlier one belonged to the screen that was
        // left.
        box = key == app::ComfortOptions::MUTE_SOUNDS ? screen()->soundsBox()
                                                      : screen()->comfortBox(key);
        QCOMPARE(box->isChecked(), !inverted);
    }

    // The switch silences every clip: nothing is started while it is off.
    void soundSwitchSilencesTheTable_data()
    {
        QTest::addColumn<bool>("muted");
        QTest::newRow("sounds on") << false;
        QTest::newRow("sounds off") << true;
    }
    void soundSwitchSilencesTheTable()
    {
        QFETCH(bool, muted);
        app::ComfortOptions::set(app::ComfortOptions::MUTE_SOUNDS, muted);
        // The log is shared by the whole program, so clips from an earlier row would otherwise be
        // counted here.
        platform::Sound::clearLog();
        platform::Sound::play(QStringLiteral("beep"));
        platform::Sound::play(QStringLiteral("kuku"));
        const QStringList played =
            muted ? QStringList() : QStringList{QStringLiteral("beep"), QStringLiteral("kuku")};
        QCOMPARE(platform::Sound::log(), played);
    }

    void rateOpensTheStoreOfThePlatform_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("store"); // deployment key, empty: nothing opens
        QTest::newRow("iOS") << "IOS"
                             << "Apple"
                             << "stores/app_store";
        QTest::newRow("Android, Samsung") << "AND"
                                          << "samsung"
                                          << "stores/samsung_apps";
        // The maker is matched without regard to case and with further words after it, so this row
        // leads to the same store as the one before.
        QTest::newRow("Android, SAMSUNG ELECTRONICS") << "AND"
                                                      << "SAMSUNG ELECTRONICS"
                                                      << "stores/samsung_apps";
        QTest::newRow("Android, another maker") << "AND"
                                                << "Sony"
                                                << "stores/play_market";
        QTest::newRow("BlackBerry tablet") << "QNX"
                                           << "BlackBerry"
                                           << "stores/app_world";
        // The maker matters on Android only: the desktop row carries a maker name that has a store
        // there, and still opens nothing.
        QTest::newRow("desktop") << "LNX"
                                 << "Samsung"
                                 << "";
    }
    void rateOpensTheStoreOfThePlatform()
    {
        QFETCH(QString, platform);
        QFETCH(QString, maker);
        QFETCH(QString, store);
        app::Device::instance().setPlatformCode(platform);
        app::Device::instance().setMaker(maker);
        // 101 games is the least that shows the button, which has to be visible to be clicked.
        Tarvola::SO().setValue(QStringLiteral("NGAMES"), 101);
        open();
        QTest::mouseClick(screen()->rateButton(), Qt::LeftButton);
        if (store.isEmpty()) {
            QVERIFY(opened.isEmpty());
            return;
        }
        const QString page = app::Deployment::instance().value(store);
        // Without this check a missing deployment key would give an empty address, and the
        // comparison below would say little.
        QVERIFY(!page.isEmpty());
        // Comparing the whole list also proves that the page was opened exactly once.
        QCOMPARE(opened, QList<QUrl>{QUrl(page)});
    }
};

// The screens are widgets, so the run needs a full QApplication.
QTEST_MAIN(tst_Settings)
#include "tst_Settings.moc"
