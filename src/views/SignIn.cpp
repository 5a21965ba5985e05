// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "SignIn.h"

#include "AvatarImage.h"
#include "CaptionLabel.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "platform/BusyIndicator.h"
#include "platform/Navigator.h"
#include "platform/Theme.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace tarvola::views {

using app::PlayerInfo;
using app::Tarvola;
using platform::Theme;

namespace {
// Shows who is signed in with one provider and starts the game for that player. Each activation
// goes through loadInfo, which reads the record stored under the screen's key and either fills the
// player's card or hands over to the subclass's showSignIn. A provider's reply enters at
// handleComplete, is turned into a record and stored by saveInfo, and comes back to the screen
// through loadInfo, so the store is the source of what is shown. The screen's data object carries
// the same player on to the game and avatar screens. Layout runs apart from this: resizeEvent
// picks the orientation, arrange sets the directions and fitWidths the sizes.
const QString NGAMES = QStringLiteral("NGAMES");
const QString LAST_KEY = QStringLiteral("LAST_KEY");

// Cut to a whole number and never below MIN_CONTROL: a FONT_SIZE of 16 gives 36.8, so 36, if
// MIN_CONTROL is no larger.
int barSide()
{
    return qMax(int(Tarvola::MIN_CONTROL), int(Tarvola::FONT_SIZE * 2.3));
}
} // namespace

// Builds the parts without reading the store or setting most texts. That waits for activate,
// because loadInfo calls virtual methods, among them the pure showSignIn, which cannot reach the
// subclass while this constructor runs.
SignIn::SignIn(const QString &key, QWidget *parent) : Screen(parent), _key(key)
{
    const int f = int(Tarvola::FONT_SIZE);

    _busy = new platform::BusyIndicator(this);
    _busy->setFixedSize(barSide() * 3 / 5, barSide() * 3 / 5);
    _reload = Theme::barButton(QStringLiteral(":/icons/reload.svg"),
                               Tarvola::text(QStringLiteral("login.reload")), barSide(), this);
    // The connection goes through a virtual method, so a subclass's own clearInfo is the one that
    // runs.
    connect(_reload, &QToolButton::clicked, this, &SignIn::clearInfo);

    // A short screen (a phone turned sideways, an open keyboard) scrolls instead of squeezing.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; }"
                       "QScrollBar:vertical { width: 6px; background: transparent; margin: 2px; }"
                       "QScrollBar::handle:vertical { background: rgba(0,0,0,70); border-radius: "
                       "1px; min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: "
                       "transparent; }"));
    auto *content = new QWidget(_scroll);
    content->setObjectName(QStringLiteral("signInContent"));
    // The rule names this widget alone; without the selector the transparent background would also
    // pass down to the widgets inside it.
    content->setStyleSheet(QStringLiteral("#signInContent { background: transparent; }"));
    _scroll->setWidget(content);
    outer->addWidget(_scroll);

    _layout = new QBoxLayout(QBoxLayout::TopToBottom, content);
    _layout->setContentsMargins(f, f, f, f);
    _layout->setSpacing(f);

    // The parent given here is temporary: adding the head and the body to _layout below moves them
    // into the scrolled content.
    _head = new QWidget(this);
    auto *headLayout = new QVBoxLayout(_head);
    headLayout->setContentsMargins(0, 0, 0, 0);
    headLayout->setSpacing(f / 2);
    _mark = new QLabel(_head);
    _mark->setAlignment(Qt::AlignCenter);
    _mark->hide();
    headLayout->addWidget(_mark);
    _desc = new QLabel(_head);
    _desc->setWordWrap(true);
    _desc->setAlignment(Qt::AlignCenter);
    _desc->setTextFormat(Qt::PlainText);
    // Whole-number arithmetic: f = 20 gives 16, while f = 14 gives 11 and is raised to 12.
    _desc->setFont(Tarvola::font(qMax(12, f * 4 / 5)));
    _desc->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::MUTED.name()));
    headLayout->addWidget(_desc);

    _body = new QWidget(this);
    _bodyLayout = new QVBoxLayout(_body);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _bodyLayout->setSpacing(f * 3 / 4);

    auto *card = new QFrame(_body);
    card->setObjectName(QStringLiteral("playerCard"));
    card->setStyleSheet(QStringLiteral("#playerCard { background: white; border: 1px solid %1;"
                                       " border-radius: %2px; }")
                            .arg(Theme::ROW_LINE.name())
                            .arg(qMax(8, f / 2)));
    _player = card;
    _playerLayout = new QBoxLayout(QBoxLayout::LeftToRight, _player);
    _playerLayout->setContentsMargins(f * 3 / 4, f * 3 / 4, f * 3 / 4, f * 3 / 4);
    _playerLayout->setSpacing(f * 3 / 4);
    _avatar = new AvatarImage(_player);
    _avatar->setClickable(true);
    // loadInfo requests the picture at these same dimensions, so the two must change together.
    _avatar->setFixedSize(int(Tarvola::AVATAR_WIDTH), int(Tarvola::AVATAR_HEIGHT));
    connect(_avatar, &AvatarImage::clicked, this, &SignIn::zoomAvatar);
    _playerLayout->addWidget(_avatar, 0, Qt::AlignCenter);

    _info = new QWidget(_player);
    auto *infoLayout = new QVBoxLayout(_info);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(f / 4);
    // Each line a muted caption and its value, the name in bold.
    _first = new CaptionLabel(_info);
    _first->setFont(Tarvola::font(f * 9 / 10, true));
    _gender = new CaptionLabel(_info);
    _city = new CaptionLabel(_info);
    for (CaptionLabel *label : {_first, _gender, _city})
        infoLayout->addWidget(label);
    for (CaptionLabel *label : {_gender, _city})
        label->setFont(Tarvola::font(qMax(int(Tarvola::MIN_TEXT), f * 4 / 5)));
    _playerLayout->addWidget(_info, 1);
    _bodyLayout->addWidget(_player);

    _play = Theme::primaryButton(QString(), _body);
    connect(_play, &QPushButton::clicked, this, &SignIn::startGame);
    _bodyLayout->addWidget(_play);

    // The order fixes the indexes arrange relies on: 0 the leading stretch, 1 the head, 2 the
    // body, 3 the trailing stretch. An item inserted before the last would make arrange set the
    // stretch of the wrong one.
    _layout->addStretch(0);
    _layout->addWidget(_head);
    _layout->addWidget(_body);
    _layout->addStretch(1);

    // Hidden until there is something to act on: loadInfo shows all three once it finds a valid
    // record.
    _play->hide();
    _player->hide();
    _reload->hide();
}

// A widget that still has this screen as parent is deleted by Qt along with it; one that was given
// another parent would outlive it and is scheduled for deletion here.
SignIn::~SignIn()
{
    // The action bar borrowed these; they go with the screen.
    for (QWidget *w : {static_cast<QWidget *>(_busy), static_cast<QWidget *>(_reload)})
        if (w && w->parent() != this)
            w->deleteLater();
}

void SignIn::activate()
{
    loadInfo(true);
}

QList<QWidget *> SignIn::actionContent()
{
    return {_busy, _reload};
}

// An empty data object cannot be converted to PlayerInfo and so reads as nobody signed in.
std::optional<PlayerInfo> SignIn::info() const
{
    const QVariant d = data();
    if (!d.canConvert<PlayerInfo>())
        return std::nullopt;
    return d.value<PlayerInfo>();
}

void SignIn::showCaption(CaptionLabel *label, const QString &key, const QString &value)
{
    label->setCaption(Tarvola::text(key), value);
}

// The three player captions are set with an empty value here, which is why loadInfo calls this
// first and fills in the values afterwards. Widths are refitted only after the first arrangement,
// since new texts can wrap differently.
void SignIn::localize()
{
    _desc->setText(Tarvola::text(QStringLiteral("login.desc")));
    _desc->setAccessibleName(_desc->text());
    showCaption(_first, QStringLiteral("login.first"));
    showCaption(_gender, QStringLiteral("login.gender"));
    showCaption(_city, QStringLiteral("login.city"));
    _play->setText(Tarvola::text(QStringLiteral("login.play")));
    _play->setAccessibleName(_play->text());
    const QString reload = Tarvola::text(QStringLiteral("login.reload"));
    _reload->setToolTip(reload);
    _reload->setAccessibleName(reload);
    _avatar->setAccessibleName(Tarvola::text(QStringLiteral("login.avatar")));
    if (_arranged)
        fitWidths();
}

// Ends in one of two states: the player's card with the play button, or the description with
// whatever showSignIn adds. reopen is only passed on to showSignIn and has no effect when a valid
// record is found.
void SignIn::loadInfo(bool reopen)
{
    localize();
    const QJsonValue stored = Tarvola::SO().value(_key);
    const QJsonObject record = stored.toObject();
    if (!stored.isObject() || !Tarvola::CHECK_INFO(record)) {
        // A record the rule refuses counts as none.
        Screen::setData(QVariant());
        _avatar->setSource(std::nullopt);
        _play->hide();
        _player->hide();
        _desc->show();
        showSignIn(reopen);
        return;
    }
    PlayerInfo info;
    info.record = record;
    const bool female = PlayerInfo::isFemale(record.value(QStringLiteral("FEMALE")));
    const QString avatar = record.value(QStringLiteral("AVATAR")).toString();
    showCaption(_first, QStringLiteral("login.first"),
                record.value(QStringLiteral("FIRST")).toString());
    showCaption(
        _gender, QStringLiteral("login.gender"),
        Tarvola::text(female ? QStringLiteral("login.female") : QStringLiteral("login.male")));
    showCaption(_city, QStringLiteral("login.city"),
                record.value(QStringLiteral("CITY")).toString(QStringLiteral("")));
    // Requested without a size, for the full-size view, whereas the card's picture below is
    // requested at its own size. It must be set before setData, as the QVariant takes a copy of
    // info.
    info.zoom = Tarvola::avatarRequest(avatar, female);
    _avatar->setSource(Tarvola::avatarRequest(avatar, female, int(Tarvola::AVATAR_WIDTH),
                                              int(Tarvola::AVATAR_HEIGHT)));
    Screen::setData(QVariant::fromValue(info));
    setBusy(false);
    _reload->show();
    _player->show();
    _play->show();
    // Signed in: the invitation to sign in has done its work.
    _desc->hide();
    // The subclass changes its parts first, so that the widths and wrapped heights are worked out
    // for the final content.
    showRecord();
    fitWidths();
}

std::optional<QJsonObject> SignIn::replyObject(const QJsonDocument &reply) const
{
    if (!reply.isObject())
        return std::nullopt;
    return reply.object();
}

// The indicator stops and the reload button appears before anything is parsed, so an unreadable
// reply still leaves the player a way on. Such a reply, or one without the provider's object,
// leaves the stored record as it was. Otherwise loadInfo checks the new record by the same rule as
// any stored one, and a refused one leads to showSignIn(false).
void SignIn::handleComplete(const QByteArray &reply)
{
    setBusy(false);
    _reload->show();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const std::optional<QJsonObject> object = replyObject(doc);
    if (!object)
        return;
    saveInfo(*object);
    loadInfo(false);
}

void SignIn::handleError()
{
    setBusy(false);
    _reload->show();
}

// The data object set here has no zoom request yet; the loadInfo that follows in handleComplete
// replaces it with a complete one.
void SignIn::saveInfo(const QJsonObject &reply)
{
    const QJsonObject record = buildRecord(reply);
    PlayerInfo info;
    info.record = record;
    Screen::setData(QVariant::fromValue(info));
    storeRecord(_key, record);
}

// Uses no screen, only the store and the application's statics. A field that is missing or not
// text becomes an empty string, replacing the earlier value.
void SignIn::storeRecord(const QString &key, const QJsonObject &record)
{
    app::SettingsStore &store = Tarvola::SO();
    store.setValue(key, record);
    store.flush();
    Tarvola::ID = record.value(QStringLiteral("ID")).toString();
    Tarvola::AUTH = record.value(QStringLiteral("AUTH")).toString();
    Tarvola::FIRST = record.value(QStringLiteral("FIRST")).toString();
}

// The record must be gone before loadInfo runs, or it would be found and shown again. With none
// left, loadInfo ends in showSignIn(true).
void SignIn::clearInfo()
{
    Screen::setData(QVariant());
    app::SettingsStore &store = Tarvola::SO();
    store.remove(_key);
    store.flush();
    clearForm();
    loadInfo(true);
}

void SignIn::startGame()
{
    app::SettingsStore &store = Tarvola::SO();
    const QJsonValue stored = store.value(NGAMES);
    // Stays 0 for a missing, non-numeric, non-finite or huge value, so this start is counted as
    // the first. The limit of 1e15 lies well inside the whole numbers a double holds exactly and
    // keeps the conversion to qint64 in range. A stored 41 is written back as 42.
    qint64 n = 0;
    // Anything but a sane count reads as none yet.
    if (stored.isDouble() && std::isfinite(stored.toDouble()) && std::abs(stored.toDouble()) < 1e15)
        n = qint64(stored.toDouble());
    store.setValue(NGAMES, double(n + 1));
    store.setValue(LAST_KEY, _key);
    // Saved before the game screen opens, so the start is counted even when there is no navigator
    // to open it.
    store.flush();
    if (auto *nav = navigator())
        nav->pushNamed(QStringLiteral("Main"), data());
}

void SignIn::zoomAvatar()
{
    // Without a player there is no picture to pass on, so the tap is ignored.
    if (!info())
        return;
    if (auto *nav = navigator())
        nav->pushNamed(QStringLiteral("Avatar"), data());
}

void SignIn::setBusy(bool busy)
{
    if (busy)
        _busy->start();
    else
        _busy->stop();
}

// In portrait only the trailing stretch grows, which keeps the parts at the top; in landscape both
// grow equally and centre the pair. The player's card flows the other way from the outer box.
// Relies on _portrait being up to date.
void SignIn::arrange()
{
    if (_portrait) {
        _layout->setDirection(QBoxLayout::TopToBottom);
        _playerLayout->setDirection(QBoxLayout::LeftToRight);
        _layout->setStretch(0, 0);
        _layout->setStretch(3, 1);
    } else {
        _layout->setDirection(QBoxLayout::LeftToRight);
        _playerLayout->setDirection(QBoxLayout::TopToBottom);
        _layout->setStretch(0, 1);
        _layout->setStretch(3, 1);
    }
    // Centres each part across the direction of flow: horizontally in a stack, vertically in a
    // row.
    const Qt::Alignment along = _portrait ? Qt::AlignHCenter : Qt::AlignVCenter;
    _layout->setAlignment(_head, along);
    _layout->setAlignment(_body, along);
    _playerLayout->setAlignment(_avatar, Qt::AlignCenter);
    for (CaptionLabel *label : {_first, _gender, _city})
        label->setAlignment(_portrait ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignHCenter);
    fitWidths();
}

void SignIn::fitWidths()
{
    const int f = int(Tarvola::FONT_SIZE);
    // A visible scroll bar takes room from the viewport, so its width is counted with the margins.
    const int margins =
        _layout->contentsMargins().left() + _layout->contentsMargins().right() +
        (_scroll->verticalScrollBar()->isVisible() ? _scroll->verticalScrollBar()->width() : 0);
    // A comfortable reading width: the full width of a phone, a column of a tablet.
    if (_portrait) {
        // With f = 20 and 40 pixels of margins, a width of 400 gives 360, and a width of 1000 is
        // held at 440. The floor is 160, even on a narrower screen.
        const int w = qMax(f * 8, qMin(width() - margins, f * 22));
        _head->setFixedWidth(w);
        _body->setFixedWidth(w);
        _layout->setSpacing(f);
    } else {
        // The gap of 2f between the columns comes off before halving. With f = 20, margins of 40
        // and a width of 800, each half would be 360 and is held at 320.
        const int w = qMax(f * 8, qMin((width() - margins - f * 2) / 2, f * 16));
        _head->setFixedWidth(w);
        _body->setFixedWidth(w);
        _layout->setSpacing(f * 2);
    }
    // The description's lines, as many as the column's width breaks it into, are all shown:
    // the layout does not ask a word-wrapped label in a fixed-width column for its height.
    _desc->setMinimumHeight(_desc->heightForWidth(_head->width()));
    // So is the player's card with its wrapped labels (a long gender or city word).
    if (_playerLayout->hasHeightForWidth())
        _player->setMinimumHeight(_playerLayout->totalHeightForWidth(_body->width()));
}

// _portrait starts out true, so _arranged is what makes the first resize arrange the parts in
// either orientation. After that, only a change of orientation does so; other resizes just refit
// the widths.
void SignIn::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    const bool portrait = isPortrait();
    if (_arranged && portrait == _portrait) {
        fitWidths();
        return;
    }
    // Both fields are set before arrange, which reads _portrait, as does the fitWidths it calls.
    _arranged = true;
    _portrait = portrait;
    arrange();
}

} // namespace tarvola::views
