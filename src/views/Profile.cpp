// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Profile.h"

#include "AvatarImage.h"
#include "ProfileInnerClass0.h"
#include "app/Deployment.h"
#include "app/Device.h"
#include "app/PlayerInfo.h"
#include "app/ReplyShapes.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/BusyIndicator.h"
#include "platform/FilteredCollection.h"
#include "platform/Navigator.h"
#include "platform/Theme.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QUrl>

#include <cmath>

namespace tarvola::views {

using app::Tarvola;
using app::Util;

namespace {

// Shows a player's picture, name, city and money beside a menu of further screens. startLoading is
// given either an id, for which it asks the site, or a finished record; both ways lead to
// displayInfo. The record is kept as the screen's data, and the tap handlers read it from there
// instead of keeping copies. They do nothing until displayInfo has set _shown, so a tap during
// loading opens nothing. The menu comes from a constant table, which localize turns into entries
// with translated labels.
struct MenuEntry
{
    const char *icon;
    const char *view;
    const char *key;
};

// The rows appear in this order. view is the screen name that showStats hands to the navigator,
// and key is the text that localize looks up for the label.
constexpr MenuEntry MENU[] = {
    {":/icons/pie.svg", "Matches", "profile.matches"},
    {":/icons/pie.svg", "Money", "profile.money"},
    {":/icons/pie.svg", "Game", "profile.game"},
    {":/icons/pie.svg", "Pass", "profile.pass"},
    {":/icons/pie.svg", "Misere", "profile.misere"},
    {":/icons/pie.svg", "Catch", "profile.catch"},
    {":/icons/pie.svg", "Rep", "profile.rep"},
    {":/icons/chat.svg", "Comments", "profile.comments"},
    {":/icons/cards.svg", "Cards", "profile.cards"},
};

/** A whole JSON number, else 0. */
qint64 wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double n = value.toDouble();
    // JSON numbers are doubles, so fractions and values too large to be exact are refused: 9e15
    // lies just below 2^53, up to which a double holds whole numbers exactly, and the cast cannot
    // overflow. 12 gives 12, while 12.5 gives 0.
    if (!std::isfinite(n) || std::floor(n) != n || std::fabs(n) > 9e15)
        return 0;
    return qint64(n);
}

void setLink(QLabel *label, const QColor &color, bool underline)
{
    QFont font = label->font();
    font.setUnderline(underline);
    label->setFont(font);
    // An invalid colour clears the style sheet, which brings back the label's default colour.
    label->setStyleSheet(color.isValid() ? QStringLiteral("color: %1;").arg(color.name())
                                         : QString());
}

} // namespace

QString Profile::USER()
{
    // The address ends in "id=", so startLoading only has to append the player's id.
    return Util::MAIN_SITE() + QStringLiteral("/top-json.php?&id=");
}

QString Profile::GMAPS()
{
    return app::Deployment::instance().value(QStringLiteral("maps/search"));
}

QString Profile::encodeUri(const QString &text)
{
    // Unreserved characters stay by default; the reserved ones are kept too, brackets aside.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!#$&'()*+,/:;=?@"));
}

QString Profile::cityAddress(const QString &city, bool android)
{
    // The city is appended to a search prefix with its spaces encoded: "New York" becomes
    // "New%20York".
    return (android ? GEO : GMAPS()) + encodeUri(city);
}

Profile::Profile(QWidget *parent) : DataScreen(parent)
{
    const int f = int(Tarvola::FONT_SIZE);
    const int pad = int(Tarvola::PADDING);

    _avatar = new AvatarImage(this);
    _avatar->setFixedSize(int(Tarvola::AVATAR_WIDTH), int(Tarvola::AVATAR_HEIGHT));
    _avatar->setAccessibleName(Tarvola::text(QStringLiteral("login.avatar")));
    connect(_avatar, &AvatarImage::clicked, this, &Profile::zoomAvatar);

    _first = new QLabel(this);
    _first->setFont(Tarvola::font(int(f * 1.2), true));
    _city = new QLabel(this);
    _city->setFont(Tarvola::font(f));
    _money = new QLabel(this);
    _money->setFont(Tarvola::font(f, true));
    // Plain text keeps markup in a name or city from being interpreted, and the ignored width lets
    // a long one be cut off instead of widening the screen. The filter is needed because a QLabel
    // has no signal for a plain click.
    for (QLabel *label : {_first, _city, _money}) {
        label->setTextFormat(Qt::PlainText);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->installEventFilter(this);
    }

    auto *info = new QVBoxLayout;
    info->setSpacing(pad);
    info->addStretch(1);
    info->addWidget(_first);
    info->addWidget(_city);
    info->addWidget(_money);
    info->addStretch(1);

    // resizeEvent addresses the items of this layout by index: 0 is the picture, 1 the details, 2
    // the stretch at the end. Adding an item in between would shift them.
    _header = new QBoxLayout(QBoxLayout::LeftToRight);
    _header->setContentsMargins(f, f, f, f);
    _header->setSpacing(f);
    _header->addWidget(_avatar, 0, Qt::AlignTop);
    _header->addLayout(info, 1);
    // Side by side, the details stay under the picture and the room is left below them.
    _header->addStretch(0);

    _stats = new QListView(this);
    _stats->setFrameShape(QFrame::NoFrame);
    _menu = new platform::FilteredCollection(this);
    // The entries are maps, so the collection has to be told which field is the visible text.
    _menu->setLabel(
        [](const QVariant &v) { return v.toMap().value(QStringLiteral("label")).toString(); });
    _stats->setModel(_menu);
    new ProfileInnerClass0(_stats);
    // The menu opens screens for a player's id, so it stays disabled until displayInfo has one.
    _stats->setEnabled(false);
    connect(_stats, &QListView::clicked, this, &Profile::showStats);

    // Here index 0 is the header and index 1 the list, and resizeEvent sets their stretch by these
    // numbers.
    _layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _layout->addLayout(_header);
    _layout->addWidget(_stats, 1);
}

QJsonObject Profile::record() const
{
    // While the data is still a bare id string this gives an empty object, so callers find no "id"
    // in it and stop.
    return dataJson().toObject();
}

void Profile::localize()
{
    // The loading text stands in the title and as the list's accessible name until displayInfo
    // replaces both.
    setTitle(Tarvola::text(QStringLiteral("profile.loading")));
    QVector<QVariant> entries;
    for (const MenuEntry &e : MENU) {
        entries.append(QVariantMap{
            {QStringLiteral("icon"), QString::fromLatin1(e.icon)},
            {QStringLiteral("view"), QString::fromLatin1(e.view)},
            {QStringLiteral("label"), Tarvola::text(QString::fromLatin1(e.key))},
        });
    }
    _menu->resetSource(entries);
    _stats->setAccessibleName(Tarvola::text(QStringLiteral("profile.loading")));
}

void Profile::startLoading()
{
    // This must come before displayInfo, or the loading title would overwrite the player's name
    // when the record is already at hand.
    localize();
    const QJsonValue value = dataJson();
    // Only a string of three or more characters is asked for. A shorter one falls through to
    // displayInfo, which finds no record in it and leaves the screen loading.
    if (value.isString() && value.toString().size() > 2) {
        const QString id = value.toString();
        // The bare string is replaced by a small record, so record() already has the id while the
        // request runs.
        setData(QJsonObject{{QStringLiteral("id"), id}});
        get(USER() + id);
        return;
    }
    displayInfo();
}

void Profile::handleComplete(const QJsonValue &reply)
{
    const std::optional<QJsonValue> row = app::ReplyShapes::singleRow(reply);
    if (!row)
        return; // no row or several: the screen keeps loading
    // The row replaces the provisional record as a whole, so it must bring its own "id" as a
    // string for displayInfo to go on.
    setData(row->toObject());
    displayInfo();
}

void Profile::displayInfo()
{
    const QJsonObject r = record();
    const QJsonValue id = r.value(QLatin1String("id"));
    // Nothing has been changed up to here, so data without a string id leaves the screen in its
    // loading state.
    if (!id.isString())
        return;
    const QString playerId = id.toString();
    showContent();
    _stats->setEnabled(true);
    _stats->setAccessibleName(Tarvola::text(QStringLiteral("profile.matches")));

    // A missing or unusable sum counts as 0 and leaves the label empty. 250 is shown as "250$" in
    // green, -40 as "-40$" in red.
    const qint64 money = wholeNumber(r.value(QLatin1String("money")));
    if (money != 0) {
        _money->setText(QString::number(money) + QLatin1Char('$'));
        setLink(_money, money > 0 ? QColor(0x008000) : QColor(0xFF0000), false);
    } else {
        _money->clear();
    }

    const QString name = r.value(QLatin1String("name")).toString();
    setLink(_first, Util::colorOf(playerId), true);
    _first->setText(name);
    _first->setAccessibleName(name);
    _first->setCursor(Qt::PointingHandCursor);
    setTitle(name);

    const QJsonValue city = r.value(QLatin1String("city"));
    // A city needs at least two characters to become a link; otherwise the label is emptied, which
    // also makes showCity do nothing.
    if (city.isString() && city.toString().size() >= 2) {
        _city->setText(city.toString());
        _city->setAccessibleName(city.toString());
        setLink(_city, QColor(0x0000FF), true);
        _city->setCursor(Qt::PointingHandCursor);
    } else {
        _city->clear();
        _city->unsetCursor();
    }

    const QString avatar = r.value(QLatin1String("avatar")).toString();
    const bool female = app::PlayerInfo::isFemale(r.value(QLatin1String("female")));
    // The same picture is requested twice: without a size for the Avatar screen, which zoomAvatar
    // opens, and below at the size of the picture box.
    _zoom = Tarvola::avatarRequest(avatar, female);
    _avatar->setSource(Tarvola::avatarRequest(avatar, female, int(Tarvola::AVATAR_WIDTH),
                                              int(Tarvola::AVATAR_HEIGHT)));
    _avatar->setClickable(true);
    // This comes last because it lets the tap handlers act, and they count on the texts and the
    // zoom request set above.
    _shown = true;
}

void Profile::showProfile()
{
    const QJsonValue id = record().value(QLatin1String("id"));
    if (!_shown || !id.isString())
        return;
    app::Device::instance().openUrl(QUrl(Util::MAIN_SITE() + QLatin1Char('/') + id.toString()));
}

void Profile::showCity()
{
    if (!_shown || _city->text().isEmpty())
        return;
    const QString address = cityAddress(_city->text(), app::Device::instance().isAndroid());
    // The city is percent-encoded already, so the address is read as encoded; its percent signs
    // must not be encoded again.
    app::Device::instance().openUrl(QUrl::fromEncoded(address.toLatin1()));
}

void Profile::zoomAvatar()
{
    platform::Navigator *nav = navigator();
    if (!_shown || !nav)
        return;
    // The Avatar screen reads an identity record; the profile's record is put in its terms.
    const QJsonObject r = record();
    app::PlayerInfo info;
    info.record = {
        {QStringLiteral("ID"), r.value(QLatin1String("id"))},
        {QStringLiteral("FIRST"), r.value(QLatin1String("name"))},
        {QStringLiteral("AVATAR"), r.value(QLatin1String("avatar"))},
        {QStringLiteral("FEMALE"), app::PlayerInfo::isFemale(r.value(QLatin1String("female")))}};
    // The request made in displayInfo goes along, so the picture opened is the one shown here.
    info.zoom = _zoom;
    nav->pushNamed(QStringLiteral("Avatar"), QVariant::fromValue(info));
}

void Profile::showStats(const QModelIndex &index)
{
    const QJsonValue id = record().value(QLatin1String("id"));
    platform::Navigator *nav = navigator();
    if (!_shown || !id.isString() || !nav || !index.isValid())
        return;
    // The list shows _menu itself, so the row that was tapped is also the row of the entry, whose
    // view names the screen to open.
    const QString view = _menu->at(index.row()).toMap().value(QStringLiteral("view")).toString();
    // A screen not made yet is simply not there to open.
    nav->pushNamed(view, id.toString());
}

bool Profile::eventFilter(QObject *watched, QEvent *event)
{
    // The release of the left button on the name or the city counts as the tap. The event is
    // passed to the base class in any case, so the labels still handle it themselves.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (watched == _first)
                showProfile();
            else if (watched == _city)
                showCity();
        }
    }
    return DataScreen::eventFilter(watched, event);
}

void Profile::resizeEvent(QResizeEvent *event)
{
    DataScreen::resizeEvent(event);
    // A square window counts as landscape, since only a height above the width is portrait.
    const bool portrait = height() > width();
    // The two layouts turn opposite ways. In portrait the header lies above the list, with the
    // details beside the picture; in landscape it stands to the left of the list, with the details
    // below the picture.
    _layout->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _header->setDirection(portrait ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // In portrait the details take the spare width; in landscape the stretch at the end takes the
    // spare height, so the details stay close under the picture.
    _header->setStretch(1, portrait ? 1 : 0);
    _header->setStretch(2, portrait ? 0 : 1);
    // Side by side, the player's details take two fifths of the width.
    _layout->setStretch(0, portrait ? 0 : 2);
    // In landscape the shares are 2 and 3: of a width of 1000 the header gets about 400 and the
    // list 600. In portrait the list takes all the height the header does not need.
    _layout->setStretch(1, portrait ? 1 : 3);
}

} // namespace tarvola::views
