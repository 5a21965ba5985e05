// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// Saves pictures of the start flow and the site sign-in as a phone and a tablet show them:
//   grab_views OUTDIR [phone|phone_ios|tablet|phone_land]
// Run it with QT_SCALE_FACTOR set to the density divided by 160 for pictures in device pixels.
#include "app/Deployment.h"
#include "app/Device.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "platform/Confirm.h"
#include "platform/DropDownButton.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/Theme.h"
#include "views/DE.h"
#include "views/LoadMenu.h"
#include "views/Menu.h"
#include "views/Registry.h"

#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tarvola;

namespace {
// One device to draw. The fields are filled by position in main(), so their order matters; run()
// turns them into the options that app::Device::configure() takes.
struct Device
{
    // Serves both as the first part of each picture's file name and as the value the second
    // command-line argument is compared with.
    QString name;
    QString platform;
    QString maker;
    int density;
    // In device pixels. The window itself gets the logical size that app::Device works out after
    // it is configured.
    QSize screen;
};

// Stands in for the game screen. run() pushes and pops it over the sign-in screen.
class MainStub : public platform::Screen
{
public:
    MainStub()
    {
        setTitle(QStringLiteral("Main"));
        auto *l = new QLabel(QStringLiteral("Main"), this);
        l->move(20, 20);
    }
};

// Waits until the navigator is at rest. The first pause gives a transition time to start, so
// isAnimating() is not asked too early; the last one lets events that follow the animation be
// handled.
void settle(platform::Navigator &nav)
{
    QTest::qWait(50);
    QTRY_VERIFY_WITH_TIMEOUT(!nav.isAnimating(), 3000);
    QTest::qWait(30);
}

// Settles first, so a picture does not catch two screens in the middle of a transition.
void save(platform::Navigator &nav, const QString &dir, const QString &name)
{
    settle(nav);
    nav.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void run(const Device &d, const QString &out)
{
    // Declared before the navigator and so destroyed after it: the data folder outlasts the
    // screens that use it.
    QTemporaryDir data;
    qputenv("TARVOLA_DATA_DIR", data.path().toUtf8());
    // The services are reset after the variable is set, so what they open next lies in this
    // device's own empty folder.
    app::Tarvola::resetServices();
    app::Device &device = app::Device::instance();
    // Clears what the previous device in the list had configured.
    device.reset();
    device.configure({QStringLiteral("--platform"), d.platform, QStringLiteral("--maker"), d.maker,
                      QStringLiteral("--density"), QString::number(d.density),
                      QStringLiteral("--screen"),
                      QStringLiteral("%1x%2").arg(d.screen.width()).arg(d.screen.height())});
    // The metrics come before the style sheet and the font, because the font is built from
    // FONT_SIZE.
    app::Tarvola::applyMetrics(app::Tarvola::computeMetrics(d.density, d.screen));
    qApp->setStyleSheet(platform::Theme::styleSheet());
    qApp->setFont(app::Tarvola::font(int(app::Tarvola::FONT_SIZE)));

    platform::Navigator nav;
    nav.resize(device.logicalSize());
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    const QString p = out + QLatin1Char('/') + d.name + QLatin1Char('_');

    nav.pushNamed(QStringLiteral("LoadMenu"));
    save(nav, out, d.name + QStringLiteral("_splash"));
    // The splash screen has been saved, so its timer is cut to one millisecond instead of waiting
    // for its full time.
    static_cast<views::LoadMenu *>(nav.top())->timer()->setInterval(1);
    QTest::qWait(20);
    settle(nav);
    // The cast gives null if the menu has not replaced the splash screen; the rest of the pictures
    // for this device are then left out.
    auto *menu = qobject_cast<views::Menu *>(nav.top());
    if (!menu)
        return;
    for (const QString &locale :
         {QStringLiteral("ru_RU"), QStringLiteral("en_US"), QStringLiteral("de_DE")}) {
        menu->changeLocale(locale);
        save(nav, out, d.name + QStringLiteral("_menu_") + locale);
    }
    // The loop ended with German; the remaining pictures are in English.
    menu->changeLocale(QStringLiteral("en_US"));
    menu->languageButton()->openPanel();
    save(nav, out, d.name + QStringLiteral("_menu_languages"));
    menu->languageButton()->closePanel();
    if (device.isSamsung()) {
        menu->activate();
        menu->handleBackKey();
        save(nav, out, d.name + QStringLiteral("_menu_exit"));
        // The question is closed so that it does not cover the pictures that follow.
        if (platform::Confirm::current())
            platform::Confirm::current()->cancel();
    }

    nav.pushNamed(QStringLiteral("DE"));
    save(nav, out, d.name + QStringLiteral("_de_form"));
    auto *de = static_cast<views::DE *>(nav.top());
    de->username()->setText(QStringLiteral("anna.k"));
    de->password()->setText(QStringLiteral("s3cret+pass"));
    de->password()->setFocus();
    save(nav, out, d.name + QStringLiteral("_de_typed"));

    // A record as the store keeps it, with keys in capitals and an AUTH of 32 characters. AVATAR
    // is empty, so a default picture is shown.
    QJsonObject record{{QStringLiteral("ID"), QStringLiteral("DE1000042")},
                       {QStringLiteral("AUTH"), QString(32, QLatin1Char('a'))},
                       {QStringLiteral("FIRST"), QStringLiteral("Anna")},
                       {QStringLiteral("LAST"), QString()},
                       {QStringLiteral("FEMALE"), true},
                       {QStringLiteral("AVATAR"), QString()},
                       {QStringLiteral("CITY"), QStringLiteral("Kaliningrad")}};
    app::Tarvola::SO().setValue(QStringLiteral("DE"), record);
    // The sign-in screen was already open when the record was written. Covering and uncovering it
    // makes it show the record.
    nav.pushNamed(QStringLiteral("Main"));
    nav.pop();
    save(nav, out, d.name + QStringLiteral("_de_signed_in"));
    static_cast<views::DE *>(nav.top())->zoomAvatar();
    save(nav, out, d.name + QStringLiteral("_avatar"));
    // The first pop removes the zoomed avatar, the second the sign-in screen.
    nav.pop();
    nav.pop();
    app::Tarvola::SO().remove(QStringLiteral("DE"));
    Q_UNUSED(p);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    QDir().mkpath(out);
    const QString config = qEnvironmentVariable("TARVOLA_CONFIG");
    // Without TARVOLA_CONFIG nothing is loaded and the pictures are drawn with the addresses
    // unset.
    if (!config.isEmpty())
        app::Deployment::instance().load(config);
    app::Tarvola::loadFonts();
    views::registerScreens();
    platform::ScreenRegistry::add(QStringLiteral("Main"), [] { return new MainStub; });
    // At 240 the factor is 240 / 160 = 1.5, so 480 by 800 pixels make about 320 by 533 logical
    // ones; at 160 the factor is 1.
    const QList<Device> devices{
        {QStringLiteral("phone"),
         QStringLiteral("AND"),
         QStringLiteral("Samsung"),
         240,
         {480, 800}},
        {QStringLiteral("phone_ios"),
         QStringLiteral("IOS"),
         QStringLiteral("Apple"),
         240,
         {480, 800}},
        {QStringLiteral("tablet"),
         QStringLiteral("AND"),
         QStringLiteral("Generic"),
         160,
         {1280, 800}},
        {QStringLiteral("phone_land"),
         QStringLiteral("IOS"),
         QStringLiteral("Apple"),
         240,
         {800, 480}},
    };
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // An empty name draws the whole list; a name that matches no device draws nothing and still
    // returns 0.
    for (const Device &d : devices)
        if (only.isEmpty() || only == d.name)
            run(d, out);
    return 0;
}
