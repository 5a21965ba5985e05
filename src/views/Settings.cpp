// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Settings.h"

#include "app/ComfortOptions.h"
#include "app/Deployment.h"
#include "app/Device.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "platform/BoxCaption.h"
#include "platform/Theme.h"
#include "platform/TouchScroll.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tarvola::views {

using app::Tarvola;
using platform::Theme;

namespace {
// Shows the player's settings as check boxes on two cards and carries their states to and from the
// store. The constructor builds each row from one loop, then has localize fill in the texts and
// init choose what is visible. While the screen is up, changes live only in the boxes: activate
// sets them from the store and deactivate writes them back. The COMFORT table and the _comfort
// list share one order, which ties a box to its caption key. The rate button takes a separate
// path, from the device through storePage to an address in the deployment settings.
const QString TALON_HIGHER = QStringLiteral("TALON_HIGHER");
const QString MUTE_VIBRATION = QStringLiteral("MUTE_VIBRATION");
const QString NGAMES = QStringLiteral("NGAMES");

/** The comfort options shown, each with the text key of its caption. */
const std::pair<const QString *, const char *> COMFORT[] = {
    {&app::ComfortOptions::FOUR_COLOUR, "settings.four_colour"},
    {&app::ComfortOptions::LARGE_CARDS, "settings.large_cards"},
    {&app::ComfortOptions::TAP_TO_PLAY, "settings.tap_to_play"},
    {&app::ComfortOptions::CONFIRM_PLAY, "settings.confirm_play"},
    {&app::ComfortOptions::REDUCED_MOTION, "settings.reduced_motion"},
};

QString setting(const char *key)
{
    return app::Deployment::instance().value(QString::fromLatin1(key));
}
} // namespace

QString Settings::APP_STORE()
{
    return setting("stores/app_store");
}

QString Settings::PLAY_MARKET()
{
    return setting("stores/play_market");
}

QString Settings::SAMSUNG_APPS()
{
    return setting("stores/samsung_apps");
}

QString Settings::APP_WORLD()
{
    return setting("stores/app_world");
}

// The tests run in order and the first match wins. The platform text is matched case-sensitively,
// the maker in any case, so "AND" with maker "Samsung" gives SAMSUNG_APPS and "AND" with any maker
// lacking that word gives PLAY_MARKET. An unmatched platform gives an empty string, on which
// rateApp does nothing.
QString Settings::storePage(const QString &platform, const QString &maker)
{
    if (platform.contains(QLatin1String("IOS")))
        return APP_STORE();
    if (platform.contains(QLatin1String("AND")))
        return maker.contains(QLatin1String("samsung"), Qt::CaseInsensitive) ? SAMSUNG_APPS()
                                                                             : PLAY_MARKET();
    if (platform.contains(QLatin1String("QNX")))
        return APP_WORLD();
    return {};
}

Settings::Settings(QWidget *parent) : Screen(parent)
{
    const int f = int(Tarvola::FONT_SIZE);
    // The options scroll on a short screen (a phone held sideways).
    QWidget *content = platform::TouchScroll::scrollingPage(this, QStringLiteral("settings"));
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(f, f, f, f);

    // A comfortable column on a tablet, the whole width on a phone.
    auto *column = new QWidget(this);
    // With f = 20 the column stops growing at 520 pixels. Past that, the zero stretches on its two
    // sides share the spare width and keep it centred; below it, the column's stretch of 1 takes
    // the whole width.
    column->setMaximumWidth(f * 26);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(f);
    outer->addStretch(0);
    outer->addWidget(column, 1);
    outer->addStretch(0);

    auto *card = new QFrame(column);
    card->setObjectName(QStringLiteral("settingsCard"));
    // Each arg call fills the lowest markers left, in all their places, so the order of the calls
    // matters. With f = 20 the radius is 10 and the indicator 20 pixels; a small font falls back
    // to 8 and 18.
    card->setStyleSheet(
        QStringLiteral("#settingsCard { background: white; border: 1px solid %1;"
                       " border-radius: %2px; }"
                       "QCheckBox, QLabel { background: transparent; }"
                       "QCheckBox::indicator { width: %3px; height: %3px; border-radius: 4px;"
                       " border: 2px solid %4; background: white; }"
                       "QCheckBox::indicator:checked { border-color: %5; background: %5;"
                       " image: url(:/icons/check.svg); }")
            .arg(Theme::ROW_LINE.name())
            .arg(qMax(8, f / 2))
            .arg(qMax(18, f))
            .arg(Theme::MUTED.name(), Theme::ACCENT.name()));
    // Kept for the comfort card below, which must also bear the object name settingsCard for the
    // frame rule to match it.
    const QString cardStyle = card->styleSheet();
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(f * 3 / 4, f / 4, f * 3 / 4, f / 4);
    cardLayout->setSpacing(0);
    _talon = new QCheckBox(card);
    _vibration = new QCheckBox(card);
    _sounds = new QCheckBox(card);

    // The comfort options sit on a card of their own under their heading.
    _comfortHeading = new QLabel(column);
    _comfortHeading->setObjectName(QStringLiteral("comfortHeading"));
    _comfortHeading->setFont(Tarvola::font(f, true));
    _comfortHeading->setWordWrap(true);
    _comfortHeading->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::TEXT.name()));
    auto *comfortCard = new QFrame(column);
    comfortCard->setObjectName(QStringLiteral("settingsCard"));
    comfortCard->setStyleSheet(cardStyle);
    auto *comfortLayout = new QVBoxLayout(comfortCard);
    comfortLayout->setContentsMargins(f * 3 / 4, f / 4, f * 3 / 4, f / 4);
    comfortLayout->setSpacing(0);
    // The table holds the addresses of the keys, so their text is first read here, when a screen
    // is built, and not while statics are being initialized. Appending in table order is what lets
    // localize pair box i with caption i.
    for (const auto &[key, text] : COMFORT)
        _comfort.append({*key, new QCheckBox(comfortCard)});

    // Each box is paired with the layout of its card, so the three table settings and the comfort
    // options go through the same loop and get identical rows.
    QList<std::pair<QCheckBox *, QVBoxLayout *>> rows = {
        {_talon, cardLayout}, {_vibration, cardLayout}, {_sounds, cardLayout}};
    for (const auto &[key, box] : _comfort)
        rows.append({box, comfortLayout});
    for (const auto &[box, layout] : rows) {
        QWidget *owner = layout->parentWidget();
        // The whole row is the finger's target: the box and its caption beside it.
        auto *row = new QWidget(owner);
        // The product is cut to a whole number: f = 16 gives 38.4, so 38, unless MIN_CONTROL is
        // larger.
        const int rowHeight = qMax(int(Tarvola::MIN_CONTROL), int(f * 2.4));
        row->setMinimumHeight(rowHeight);
        // The box itself is a finger's size too, its mark drawn in the middle.
        box->setMinimumSize(int(Tarvola::MIN_CONTROL), int(Tarvola::MIN_CONTROL));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(f / 2);
        // From here the box's parent is its row, no longer the card. init hides a setting through
        // parentWidget(), which takes the caption along, and localize looks for the caption there.
        box->setParent(row);
        rowLayout->addWidget(box, 0, Qt::AlignVCenter);
        auto *caption = new platform::BoxCaption(box, row);
        caption->setFont(Tarvola::font(f * 9 / 10));
        // localize finds the label by this name; renaming it here alone would make that search
        // return null.
        caption->setObjectName(QStringLiteral("caption"));
        rowLayout->addWidget(caption, 1);
        layout->addWidget(row);
    }
    columnLayout->addWidget(card);
    columnLayout->addWidget(_comfortHeading);
    columnLayout->addWidget(comfortCard);
    _rate = Theme::primaryButton(QString(), column);
    connect(_rate, &QPushButton::clicked, this, &Settings::rateApp);
    columnLayout->addWidget(_rate);
    columnLayout->addStretch(1);

    _vibration->parentWidget()->hide();
    _rate->hide();
    // Both calls reach into the finished rows and the rate button, so they come last.
    localize();
    init();
}

void Settings::localize()
{
    setTitle(Tarvola::text(QStringLiteral("settings.title")));
    QList<std::pair<QCheckBox *, const char *>> boxes = {{_talon, "settings.talon"},
                                                         {_vibration, "settings.vibration"},
                                                         {_sounds, "settings.sounds"}};
    for (qsizetype i = 0; i < _comfort.size(); ++i)
        boxes.append({_comfort.at(i).second, COMFORT[i].second});
    _comfortHeading->setText(Tarvola::text(QStringLiteral("settings.comfort")));
    _comfortHeading->setAccessibleName(_comfortHeading->text());
    // The box carries no text of its own, so the caption's words are also given to it as its
    // accessible name.
    for (const auto &[box, key] : boxes) {
        const QString text = Tarvola::text(QString::fromLatin1(key));
        box->parentWidget()->findChild<QLabel *>(QStringLiteral("caption"))->setText(text);
        box->setAccessibleName(text);
    }
    _rate->setText(Tarvola::text(QStringLiteral("settings.rate")));
    _rate->setAccessibleName(_rate->text());
}

QCheckBox *Settings::comfortBox(const QString &key) const
{
    for (const auto &[k, box] : _comfort)
        if (k == key)
            return box;
    return nullptr;
}

void Settings::init()
{
    const app::Device &device = app::Device::instance();
    _vibration->parentWidget()->setVisible(!device.platform().contains(QLatin1String("QNX")));
    const QJsonValue games = Tarvola::SO().value(NGAMES);
    // Strictly more than 100: a count of 100 keeps the button hidden, 101 shows it. A missing or
    // non-numeric value hides it too. SignIn::startGame keeps this count under the same key.
    _rate->setVisible(games.isDouble() && games.toDouble() > 100);
}

void Settings::activate()
{
    loadSettings();
}

void Settings::deactivate()
{
    saveSettings();
}

void Settings::loadSettings()
{
    const app::SettingsStore &store = Tarvola::SO();
    _talon->setChecked(store.flag(TALON_HIGHER));
    // The store keeps the opposite: checked means the device vibrates.
    _vibration->setChecked(!store.flag(MUTE_VIBRATION));
    // Already positive, unlike the vibration flag; saveSettings turns it round again to write
    // MUTE_SOUNDS.
    _sounds->setChecked(app::ComfortOptions::soundsOn());
    for (const auto &[key, box] : _comfort)
        box->setChecked(app::ComfortOptions::isOn(key));
}

// The vibration and sound boxes are stored inverted: a checked vibration box writes MUTE_VIBRATION
// as false. The flush follows all the writes, so one call covers them.
void Settings::saveSettings()
{
    // Written whether changed or not; a hidden box writes back what it read.
    app::SettingsStore &store = Tarvola::SO();
    store.setValue(TALON_HIGHER, _talon->isChecked());
    store.setValue(MUTE_VIBRATION, !_vibration->isChecked());
    app::ComfortOptions::set(app::ComfortOptions::MUTE_SOUNDS, !_sounds->isChecked());
    for (const auto &[key, box] : _comfort)
        app::ComfortOptions::set(key, box->isChecked());
    store.flush();
}

void Settings::rateApp()
{
    const app::Device &device = app::Device::instance();
    const QString page = storePage(device.platform(), device.maker());
    if (page.isEmpty())
        return;
    // An address without a scheme, such as "store/page", can still be a valid relative QUrl, so
    // the scheme is tested separately before the device is asked to open it.
    const QUrl url(page);
    if (url.isValid() && !url.scheme().isEmpty())
        app::Device::instance().openUrl(url);
}

} // namespace tarvola::views
