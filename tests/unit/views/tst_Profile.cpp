// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FakeSite.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/Device.h"
#include "app/PlayerInfo.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"
#include "app/Util.h"
#include "platform/BusyIndicator.h"
#include "platform/FilteredCollection.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "table/Deck.h"
#include "table/User.h"
#include "views/AvatarImage.h"
#include "views/Profile.h"
#include "views/Registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <memory>

using namespace tarvola;
using app::Tarvola;
using testing::FakeSite;
using views::Profile;

namespace {

/** Stands in for a statistics screen or the avatar screen; keeps what it was pushed with. */
class Stub : public platform::Screen
{
public:
    // Static because the registry's factory makes the stub and the navigator holds it, so a test
    // has no pointer to it. All stub screens share this slot, and the latest push wins.
    static inline QVariant received;
    static inline QString name;
    explicit Stub(const QString &n) { name = n; }
    void setData(const QVariant &data) override
    {
        Screen::setData(data);
        received = data;
    }
};

// Lies at the bottom of the stack, so that a Profile above it makes a depth of 2 and a failed one
// can pop back to a depth of 1.
class Plain : public platform::Screen
{
};

// Builds a complete valid player record and lays the members of extra over it, so a test names
// just what it cares about. For example, record({{"id", "VK77"}}) still has the name "Анна" and
// the money 150.
QJsonObject record(const QJsonObject &extra = {})
{
    QJsonObject r{{"id", "DE42"},   {"name", "Анна"},           {"money", 150},
                  {"city", "Сочи"}, {"avatar", "photo_17.jpg"}, {"female", true}};
    // QJsonObject::insert replaces the value of a key that is already there, which is what lets
    // extra override the defaults.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// Wraps the rows as the site's reply does, in an object with the member "data". An empty array
// gives {"data":[]}, a valid reply without a row.
QByteArray list(const QJsonArray &rows)
{
    return QJsonDocument(QJsonObject{{"data", rows}}).toJson(QJsonDocument::Compact);
}

QColor textColor(QLabel *label)
{
    // A colour set by a style sheet reaches the palette when the widget is polished. Without this
    // call the palette could still hold the default colour.
    label->ensurePolished();
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// Drives the Profile screen inside a real navigator, with a local fake site answering its requests
// and stubs in place of the screens it opens. Tests push either a whole record, which has to show
// at once, or an id, which has to be fetched first. They then look at the widgets, the requests
// the site has logged, the URLs caught in opened and the data the stub received. The site lives
// for the whole run, while the navigator is made anew for each test.
class tst_Profile : public QObject
{
    Q_OBJECT

    testing::TestEnvironment env;
    // Owned by this object as its QObject parent. Since one site serves all tests, init() has to
    // clear its delay and its request log.
    FakeSite *site = nullptr;
    std::unique_ptr<platform::Navigator> nav;
    // Filled by the URL opener that init() installs, so a tap on a link is recorded here in place
    // of opening a browser.
    QList<QUrl> opened;

    // Gives null when another screen is on top, for instance after a pop. loading() and shown()
    // check for that, so they return false and do not crash while being polled.
    Profile *profile() const { return dynamic_cast<Profile *>(nav->top()); }
    // Counts the record requests alone, so a request for another path does not disturb the
    // expected numbers.
    int recordRequests() const
    {
        int n = 0;
        for (const auto &r : site->requests())
            n += r.path == QLatin1String("/top-json.php");
        return n;
    }
    // The waiting state has three signs that must agree: the indicator runs, the menu is disabled
    // and the title is the loading text.
    bool loading() const
    {
        return profile() && profile()->busy()->isRunning() && !profile()->stats()->isEnabled() &&
               profile()->title() == Tarvola::text(QStringLiteral("profile.loading"));
    }
    // The opposite of loading(): the indicator has stopped, the menu is enabled, and the name
    // stands both in the title and in the name label.
    bool shown(const QString &name) const
    {
        return profile() && !profile()->busy()->isRunning() && profile()->stats()->isEnabled() &&
               profile()->title() == name && profile()->first()->text() == name;
    }
    // Clicks near the top left corner, not at the centre that mouseClick takes by default.
    void tap(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before the stubs are added and "Rep" is removed, so that those changes have
        // the last word on the registry.
        views::registerScreens();
        for (const char *name : {"Matches", "Game", "Cards", "Avatar"}) {
            const QString n = QString::fromLatin1(name);
            // The factory runs long after this loop has ended, so it captures n by value.
            platform::ScreenRegistry::add(n, [n] { return new Stub(n); });
        }
        // Screens still to come are not registered: their entries do nothing.
        platform::ScreenRegistry::remove(QStringLiteral("Rep"));
        site = new FakeSite(this);
        QVERIFY(site->listen());
    }

    void init()
    {
        env.restart();
        site->setDelay(0);
        site->clearRequests();
        Stub::received = QVariant();
        Stub::name.clear();
        opened.clear();
        app::Device::instance().reset();
        // The opener captures this object and appends to its list. cleanup() takes it out again,
        // so it is not left behind in the shared Device.
        app::Device::instance().setUrlOpener([this](const QUrl &url) { opened << url; });
        app::Deployment::instance().set(QStringLiteral("site/root"), site->root());
        // A fixed prefix lets the map test compare the whole address, byte for byte.
        app::Deployment::instance().set(QStringLiteral("maps/search"),
                                        QStringLiteral("https://maps.example/maps?q="));
        nav = std::make_unique<platform::Navigator>();
        nav->resize(320, 533);
        nav->show();
        nav->push([] { return new Plain; }, {}, QStringLiteral("Top"));
    }

    void cleanup()
    {
        // The screens go first, while the device is still set up as they knew it; the opener is
        // removed after that.
        nav.reset();
        app::Device::instance().setUrlOpener(nullptr);
        app::Device::instance().reset();
    }

    void recordShowsAtOnceWithoutRequest()
    {
        nav->pushNamed(QStringLiteral("Profile"), record());
        QVERIFY(shown(QStringLiteral("Анна")));
        QVERIFY(profile()->busy()->isHidden());
        QCOMPARE(profile()->city()->text(), QStringLiteral("Сочи"));
        QCOMPARE(profile()->menu()->count(), 9);
        // Runs the event loop for a moment, so that a request sent by mistake could reach the
        // site. Without the wait the count of 0 would prove nothing.
        QTest::qWait(50);
        QCOMPARE(recordRequests(), 0);
    }

    // The seat tap at the table pushes the directory's record, whose fields are the same.
    void directoryRecordShows()
    {
        QJsonObject seat{{"id", "VK77"},    {"name", "Борис"}, {"avatar", ""},
                         {"female", false}, {"city", ""},      {"money", -20},
                         {"nice", "t"},     {"green", 3},      {"red", 1}};
        nav->pushNamed(QStringLiteral("Profile"), seat);
        QVERIFY(shown(QStringLiteral("Борис")));
        QCOMPARE(profile()->money()->text(), QStringLiteral("-20$"));
    }

    // A tap on a seat at the table opens the profile: the id alone when the directory has no
    // record of the player yet, fetched from the site.
    void seatTapOpensTheProfile()
    {
        // The reply overrides the id alone, so the player VK77 arrives under the default name
        // "Анна", which the test waits for below.
        site->setReply(QStringLiteral("/top-json.php"), list({record({{"id", "VK77"}})}));
        table::Deck deck;
        deck.navigator = nav.get();
        deck.user(table::Deck::LEFT)->setUserid(QStringLiteral("VK77"));
        deck.toggleInfo(table::Deck::LEFT);
        QCOMPARE(nav->topName(), QStringLiteral("Profile"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("Анна")), 5000);
        QCOMPARE(site->requests().first().query, QStringLiteral("&id=VK77"));
    }

    void idIsFetchedThenShown()
    {
        site->setReply(QStringLiteral("/top-json.php"), list({record()}));
        nav->pushNamed(QStringLiteral("Profile"), QStringLiteral("DE42"));
        // Can be checked right after the push, because the reply needs the event loop and that has
        // not run yet.
        QVERIFY(loading());
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("Анна")), 5000);
        QCOMPARE(recordRequests(), 1);
        QCOMPARE(site->requests().first().path, QStringLiteral("/top-json.php"));
        QCOMPARE(site->requests().first().query, QStringLiteral("&id=DE42"));
        // The screen's data began as the plain id and has been replaced by the fetched record.
        // That is what allows a later return to the screen without another request.
        QCOMPARE(profile()->data().toJsonObject(), record());
    }

    // These bodies are all valid JSON objects, but none gives exactly one row. Such a reply leaves
    // the screen waiting, unlike the bodies in failurePops_data(), which close it.
    void unusableRecordReplyKeepsLoading_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no row") << list({});
        QTest::newRow("two rows") << list({record(), record({{"id", "DE43"}})});
        QTest::newRow("neither member") << QByteArray(R"({"rows":[]})");
    }
    void unusableRecordReplyKeepsLoading()
    {
        QFETCH(QByteArray, body);
        site->setReply(QStringLiteral("/top-json.php"), body);
        nav->pushNamed(QStringLiteral("Profile"), QStringLiteral("DE42"));
        QVERIFY(site->waitForRequests(1));
        // Waits for the request itself to end. The check after it then shows that the screen still
        // looks busy although nothing is on its way any more.
        QTRY_VERIFY(!profile()->isLoading());
        QVERIFY(loading());
        QCOMPARE(nav->depth(), 2);
    }

    // Two ways to fail: a success status with a body that is no JSON, and an error status. Both
    // take the screen off the stack, down to the plain one at depth 1.
    void failurePops_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("not JSON") << QByteArray("<html>") << 200;
        QTest::newRow("server error page") << QByteArray("Internal error") << 500;
    }
    void failurePops()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        site->setReply(QStringLiteral("/top-json.php"), body, status);
        nav->pushNamed(QStringLiteral("Profile"), QStringLiteral("DE42"));
        QTRY_COMPARE_WITH_TIMEOUT(nav->depth(), 1, 5000);
    }

    // Data without a usable id, whether too short, missing or a number, must not cause a request.
    // The second and third rows do have a name, yet it is not shown either.
    void unusableDataShowsNothing_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::newRow("id of two characters") << QVariant(QStringLiteral("DE"));
        QTest::newRow("record without id") << QVariant(QJsonObject{{"name", "Анна"}});
        QTest::newRow("id not a text") << QVariant(QJsonObject{{"id", 42}, {"name", "Анна"}});
    }
    void unusableDataShowsNothing()
    {
        QFETCH(QVariant, data);
        nav->pushNamed(QStringLiteral("Profile"), data);
        QVERIFY(loading());
        QVERIFY(profile()->first()->text().isEmpty());
        QTest::qWait(50);
        QCOMPARE(recordRequests(), 0);
    }

    // An amount appears just for a whole number other than zero: 150 gives "150$" in green and -20
    // gives "-20$" in red. Zero, the text "150", 1.5 and a missing member all leave the label
    // empty.
    void moneyByValue_data()
    {
        QTest::addColumn<QJsonValue>("money");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("150") << QJsonValue(150) << "150$" << QColor(0x008000);
        QTest::newRow("-20") << QJsonValue(-20) << "-20$" << QColor(0xFF0000);
        // An invalid QColor marks a row without an expected colour, and moneyByValue() then skips
        // that comparison.
        QTest::newRow("0") << QJsonValue(0) << "" << QColor();
        QTest::newRow("a text") << QJsonValue("150") << "" << QColor();
        QTest::newRow("a fraction") << QJsonValue(1.5) << "" << QColor();
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "" << QColor();
    }
    void moneyByValue()
    {
        QFETCH(QJsonValue, money);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QJsonObject r = record();
        // Undefined stands for a record without the member, so the default 150 from record() has
        // to be taken out.
        if (money.isUndefined())
            r.remove("money");
        else
            r.insert("money", money);
        nav->pushNamed(QStringLiteral("Profile"), r);
        QCOMPARE(profile()->money()->text(), text);
        if (color.isValid())
            QCOMPARE(textColor(profile()->money()), color);
    }

    void nameInProviderColourUnderlined_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("VK") << "VK12345";
        QTest::newRow("site account") << "DE42";
        QTest::newRow("Facebook") << "FB998";
    }
    void nameInProviderColourUnderlined()
    {
        QFETCH(QString, id);
        // Makes sure the id has a colour of its own, so that the next comparison is not made
        // against an invalid one.
        QVERIFY(app::Util::colorOf(id).isValid());
        nav->pushNamed(QStringLiteral("Profile"), record({{"id", id}}));
        QCOMPARE(textColor(profile()->first()), app::Util::colorOf(id));
        QVERIFY(profile()->first()->font().underline());
        tap(profile()->first());
        // The link is the site's root, a slash and the id, such as root + "/VK12345", and one tap
        // opens it once.
        QCOMPARE(opened, QList<QUrl>{QUrl(site->root() + QLatin1Char('/') + id)});
    }

    // The rows follow the rules of JavaScript's encodeURI: reserved characters and "#" stay, while
    // other text is escaped by its UTF-8 bytes. "С" becomes %D0%A1, so the four letters of "Сочи"
    // give eight escapes. A "%" becomes %25, which means that text already encoded would be
    // encoded twice.
    void uriEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("space") << "Nizhny Novgorod"
                               << "Nizhny%20Novgorod";
        QTest::newRow("Cyrillic: two bytes a letter") << "Сочи"
                                                      << "%D0%A1%D0%BE%D1%87%D0%B8";
        QTest::newRow("reserved kept") << "a,b/c?d=e&f;g:h@i#j"
                                       << "a,b/c?d=e&f;g:h@i#j";
        QTest::newRow("unreserved and sub-delims kept") << "A-z_0.9~!$'()*+"
                                                        << "A-z_0.9~!$'()*+";
        QTest::newRow("brackets and others escaped") << "[x] <y>%\""
                                                     << "%5Bx%5D%20%3Cy%3E%25%22";
    }
    void uriEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(Profile::encodeUri(text), encoded);
    }

    void cityTapOpensTheMap_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("address");
        QTest::newRow("Android: the device's maps") << "AND"
                                                    << "geo:0,0?q=Nizhny%20Novgorod";
        QTest::newRow("iOS: the web") << "IOS"
                                      << "https://maps.example/maps?q=Nizhny%20Novgorod";
        QTest::newRow("BlackBerry: the web") << "QNX"
                                             << "https://maps.example/maps?q=Nizhny%20Novgorod";
    }
    void cityTapOpensTheMap()
    {
        QFETCH(QString, platform);
        QFETCH(QString, address);
        // Set before the push, so that the screen meets the platform from its first moment. init()
        // and cleanup() reset it for the other tests.
        app::Device::instance().setPlatformCode(platform);
        nav->pushNamed(QStringLiteral("Profile"), record({{"city", "Nizhny Novgorod"}}));
        QCOMPARE(textColor(profile()->city()), QColor(0x0000FF));
        QVERIFY(profile()->city()->font().underline());
        tap(profile()->city());
        QCOMPARE(opened.size(), 1);
        // Compares the encoded form, since QUrl::toString() would by default turn %20 back into a
        // space and hide a missing escape.
        QCOMPARE(QString::fromLatin1(opened.first().toEncoded()), address);
    }

    // A city of fewer than two letters, or one that is no text, leaves the label empty, and a tap
    // on the empty label must open nothing.
    void shortCityShowsNothing_data()
    {
        QTest::addColumn<QJsonValue>("city");
        QTest::newRow("one letter") << QJsonValue("A");
        QTest::newRow("empty") << QJsonValue("");
        QTest::newRow("a number") << QJsonValue(77);
    }
    void shortCityShowsNothing()
    {
        QFETCH(QJsonValue, city);
        nav->pushNamed(QStringLiteral("Profile"), record({{"city", city}}));
        QVERIFY(profile()->city()->text().isEmpty());
        tap(profile()->city());
        QVERIFY(opened.isEmpty());
    }

    // Entries count from 0, so the ninth is row 8. An empty screen name marks an entry whose tap
    // has to leave the profile on top.
    void menuPushesTheEntryScreenWithTheId_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("screen");
        QTest::newRow("first: matches") << 0 << "Matches";
        QTest::newRow("third: game") << 2 << "Game";
        QTest::newRow("ninth: card history") << 8 << "Cards";
        QTest::newRow("seventh: not made yet, nothing") << 6 << "";
    }
    void menuPushesTheEntryScreenWithTheId()
    {
        QFETCH(int, entry);
        QFETCH(QString, screen);
        nav->pushNamed(QStringLiteral("Profile"), record());
        QListView *stats = profile()->stats();
        // An item view takes its mouse events on the viewport, and visualRect() is in the
        // viewport's coordinates. The row must lie in the visible part for the click to hit it.
        QTest::mouseClick(stats->viewport(), Qt::LeftButton, {},
                          stats->visualRect(stats->model()->index(entry, 0)).center());
        if (screen.isEmpty()) {
            QVERIFY(profile());
            return;
        }
        QCOMPARE(nav->topName(), screen);
        // The opened screen gets the id alone, not the whole record.
        QCOMPARE(Stub::received, QVariant(QStringLiteral("DE42")));
    }

    void menuIsDisabledWhileLoading()
    {
        // Keeps the reply away long enough for the screen to be still loading when the entry is
        // tried.
        site->setDelay(2000);
        site->setReply(QStringLiteral("/top-json.php"), list({record()}));
        nav->pushNamed(QStringLiteral("Profile"), QStringLiteral("DE42"));
        QListView *stats = profile()->stats();
        // Calls the handler directly, past the disabled view, so it is the handler itself that has
        // to refuse while no record is there.
        profile()->showStats(stats->model()->index(2, 0));
        QCOMPARE(nav->topName(), QStringLiteral("Profile"));
    }

    // The fetched record is kept: coming back shows it again without asking the site.
    void comingBackShowsTheRecordWithoutRequest()
    {
        site->setReply(QStringLiteral("/top-json.php"), list({record()}));
        nav->pushNamed(QStringLiteral("Profile"), QStringLiteral("DE42"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("Анна")), 5000);
        // Row 2 is the "Game" stub. It covers the profile without destroying it, so the pop below
        // activates the same screen again.
        profile()->showStats(profile()->stats()->model()->index(2, 0));
        QCOMPARE(nav->topName(), QStringLiteral("Game"));
        nav->pop();
        QVERIFY(shown(QStringLiteral("Анна")));
        QTest::qWait(50);
        // Still the one request from the first visit.
        QCOMPARE(recordRequests(), 1);
    }

    // The menu's labels are taken on each activation, in the language of the moment.
    void menuFollowsTheLanguage()
    {
        Tarvola::texts().setLocaleChain({QStringLiteral("en_US")});
        nav->pushNamed(QStringLiteral("Profile"), record());
        const QString english = profile()->menu()->at(8).toMap().value("label").toString();
        // Another screen has to cover the profile first, as the labels are renewed when the
        // profile becomes active again. The language changes while it is covered.
        profile()->showStats(profile()->stats()->model()->index(0, 0));
        Tarvola::texts().setLocaleChain({QStringLiteral("de_DE"), QStringLiteral("en_US")});
        nav->pop();
        const QString german = profile()->menu()->at(8).toMap().value("label").toString();
        QCOMPARE(german, Tarvola::text(QStringLiteral("profile.cards")));
        // Proves that the two languages differ for this entry. If they were equal, a stale label
        // would pass the comparison above.
        QVERIFY(german != english);
    }

    void avatarAtItsSizeAndZoomed_data()
    {
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<bool>("female");
        QTest::newRow("a picture") << "photo_17.jpg" << true;
        QTest::newRow("none, woman") << "" << true;
        QTest::newRow("none, man") << "" << false;
    }
    void avatarAtItsSizeAndZoomed()
    {
        QFETCH(QString, avatar);
        QFETCH(bool, female);
        nav->pushNamed(QStringLiteral("Profile"), record({{"avatar", avatar}, {"female", female}}));
        // The expected requests are built by the same function, once with the display size and
        // once without it. Their keys are compared, so the test needs no picture to be loaded.
        const auto small = Tarvola::avatarRequest(avatar, female, int(Tarvola::AVATAR_WIDTH),
                                                  int(Tarvola::AVATAR_HEIGHT));
        const auto full = Tarvola::avatarRequest(avatar, female);
        QCOMPARE(profile()->avatar()->key(), small.key());
        QCOMPARE(profile()->avatar()->size(),
                 QSize(int(Tarvola::AVATAR_WIDTH), int(Tarvola::AVATAR_HEIGHT)));
        // Checked before its key is read, because the zoom request is a pointer.
        QVERIFY(profile()->zoom());
        QCOMPARE(profile()->zoom()->key(), full.key());
        profile()->zoomAvatar();
        QCOMPARE(nav->topName(), QStringLiteral("Avatar"));
        // If the variant held some other type, value() would return a default PlayerInfo, and the
        // checks below would catch it.
        const auto info = Stub::received.value<app::PlayerInfo>();
        QVERIFY(info.zoom);
        QCOMPARE(info.zoom->key(), full.key());
        QCOMPARE(info.first(), QStringLiteral("Анна"));
    }
};

QTEST_MAIN(tst_Profile)
#include "tst_Profile.moc"
