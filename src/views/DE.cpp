// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DE.h"

#include "app/Device.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/Navigator.h"
#include "platform/SiteReply.h"
#include "platform/Theme.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkRequest>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvola::views {

using app::Tarvola;
using app::Util;
using platform::Theme;

// Signs the player in with a name and password typed on the screen, posted as a web form to the
// site. The constructor builds the form and its buttons hidden; showSignIn() and showRecord() then
// switch between them and the signed-in state. fetchInfo() sends the request and keeps it in
// _loader, the one pointer that tells whether a request is open. Its end comes through
// handleRead(), which passes the body to the base class, through handleFailed(), which leaves the
// screen, or through cancelFetch(). buildRecord() turns the site's reply into an identity record.
QString DE::AUTH_URL()
{
    return Util::MAIN_SITE() + QStringLiteral("/auth-json.php");
}

QString DE::REGISTER_URL()
{
    return Util::MAIN_SITE() + QStringLiteral("/user/register");
}

DE::DE(QWidget *parent) : SignIn(KEY, parent)
{
    setTitle(QStringLiteral("Tarvola"));
    // Sizes below are integer arithmetic on this value, so each multiplies before it divides: with
    // f at 20, f * 3 / 4 gives 15, while 3 / 4 * f would give 0.
    const int f = int(Tarvola::FONT_SIZE);

    const int side = f * 3;
    _mark->setPixmap(Theme::svgIcon(QStringLiteral(":/icons/app.svg"), side).pixmap(side, side));
    _mark->setAccessibleName(QStringLiteral("Tarvola"));
    _mark->show();

    auto *form = new QFrame(_body);
    // The style rule selects by this name, so the border and background stay on the frame. QLabel
    // is itself a QFrame, and a rule without the selector would also draw them around the
    // captions.
    form->setObjectName(QStringLiteral("signInForm"));
    form->setStyleSheet(QStringLiteral("#signInForm { background: white; border: 1px solid %1;"
                                       " border-radius: %2px; }")
                            .arg(Theme::ROW_LINE.name())
                            .arg(qMax(8, f / 2)));
    _form = form;
    auto *formLayout = new QVBoxLayout(_form);
    formLayout->setContentsMargins(f * 3 / 4, f * 3 / 4, f * 3 / 4, f * 3 / 4);
    formLayout->setSpacing(f / 4);
    // Captions take seven tenths of the base size but never go below 12: a base of 20 gives 14, a
    // base of 16 gives 11 and is raised to 12.
    const QFont captionFont = Tarvola::font(qMax(12, f * 7 / 10), true);
    _user = new QLabel(_form);
    _user->setFont(captionFont);
    _username = new QLineEdit(_form);
    // Keeps an on-screen keyboard from capitalizing the first letter or replacing the name with a
    // guessed word.
    _username->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    _pass = new QLabel(_form);
    _pass->setFont(captionFont);
    _password = new QLineEdit(_form);
    _password->setEchoMode(QLineEdit::Password);
    // The echo mode only hides what is drawn. These hints also ask the keyboard not to store the
    // text or offer it as a prediction.
    _password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                   Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    for (QLabel *caption : {_user, _pass}) {
        caption->setTextFormat(Qt::PlainText);
        caption->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::MUTED.name()));
    }
    _user->setBuddy(_username);
    _pass->setBuddy(_password);
    for (QLineEdit *field : {_username, _password}) {
        field->setFont(Tarvola::font(qMax(12, f * 4 / 5)));
        field->setMinimumHeight(int(f * 2.1));
    }
    formLayout->addWidget(_user);
    formLayout->addWidget(_username);
    formLayout->addSpacing(f / 2);
    formLayout->addWidget(_pass);
    formLayout->addWidget(_password);

    _fetch = Theme::primaryButton(QString(), _body);
    _reg = new QPushButton(_body);
    _reg->setFlat(true);
    _reg->setCursor(Qt::PointingHandCursor);
    _reg->setFont(Tarvola::font(qMax(12, f * 4 / 5), true));
    _reg->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; color: %1; }"
                       "QPushButton:pressed { color: %2; }")
            .arg(Theme::ACCENT.name(), Theme::ACCENT_DARK.name()));

    // Form, then its buttons, above the play button of the signed-in state.
    int at = _bodyLayout->indexOf(_play);
    // Each insertion pushes the play button one place down, so at must advance with it: with the
    // play button at 2, the form goes to 2, the enter button to 3, the register button to 4, and
    // play ends at 5.
    _bodyLayout->insertWidget(at++, _form);
    _bodyLayout->insertWidget(at++, _fetch);
    _bodyLayout->insertWidget(at++, _reg);

    connect(_fetch, &QPushButton::clicked, this, &DE::fetchInfo);
    connect(_reg, &QPushButton::clicked, this, &DE::registerAccount);
    // Return in the name field only moves on to the password; Return there sends the form just as
    // the enter button does. setFocus has two overloads, so the one without arguments has to be
    // picked explicitly.
    connect(_username, &QLineEdit::returnPressed, _password, qOverload<>(&QWidget::setFocus));
    connect(_password, &QLineEdit::returnPressed, this, &DE::fetchInfo);

    // Nothing of the form shows until showSignIn() asks for it, so a player with a record does not
    // see it flash up.
    _form->hide();
    _fetch->hide();
    _reg->hide();
}

DE::~DE()
{
    cancelFetch();
}

void DE::deactivate()
{
    cancelFetch();
    SignIn::deactivate();
}

void DE::localize()
{
    SignIn::localize();
    _user->setText(Tarvola::text(QStringLiteral("login.username")));
    _pass->setText(Tarvola::text(QStringLiteral("login.password")));
    // The accessible names are copied from the captions and buttons, so the new texts must be set
    // before them; otherwise a screen reader would keep the previous language.
    _username->setAccessibleName(_user->text());
    _password->setAccessibleName(_pass->text());
    _fetch->setText(Tarvola::text(QStringLiteral("login.enter")));
    _fetch->setAccessibleName(_fetch->text());
    _reg->setText(Tarvola::text(QStringLiteral("login.register")));
    _reg->setAccessibleName(_reg->text());
}

void DE::showRecord()
{
    _form->hide();
    _fetch->hide();
    _reg->hide();
}

void DE::showSignIn(bool)
{
    // The player fills in the form and taps the enter button; nothing starts by itself.
    _form->show();
    _fetch->show();
    _reg->show();
}

void DE::clearForm()
{
    _username->clear();
    _password->clear();
}

void DE::clearInfo()
{
    if (!info()) {
        // The form is showing already: there is no record to forget.
        clearForm();
        return;
    }
    SignIn::clearInfo();
}

void DE::fetchInfo()
{
    // One request at a time: a new attempt replaces the one under way.
    cancelFetch();
    const QUrl url(AUTH_URL());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        // An address without a host or with another scheme sends nothing. The screen stays open
        // with the reload button showing, and what was typed is kept.
        setBusy(false);
        _reload->show();
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    // Every value percent-encoded: a "+" left as it is would reach the site as a space.
    const QByteArray body = "username=" + QUrl::toPercentEncoding(_username->text()) +
                            "&password=" + QUrl::toPercentEncoding(_password->text());
    setBusy(true);
    _reload->hide();
    _loader = platform::SiteReply::post(request, body, platform::SiteReply::Kind::SignIn, this);
    connect(_loader, &platform::SiteReply::replyRead, this, &DE::handleRead);
    connect(_loader, &platform::SiteReply::replyFailed, this, &DE::handleFailed);
}

// The reply is deleted later, not at once, because this runs inside its own signal. Clearing
// _loader before the body is handled makes isFetching() false by the time the base class reacts.
void DE::handleRead(const QByteArray &body)
{
    // A reply with an HTTP status came from the site and is read like any other; only a site
    // that could not be reached, a failed secure handshake or a reply past its cap fails.
    if (_loader)
        _loader->deleteLater();
    _loader = nullptr;
    handleComplete(body);
}

void DE::handleFailed()
{
    if (_loader)
        _loader->deleteLater();
    _loader = nullptr;
    handleError();
}

void DE::handleError()
{
    SignIn::handleError();
    platform::Navigator *nav = navigator();
    // Pops only while this screen is on top; otherwise the pop would close whichever screen covers
    // it.
    if (nav && nav->top() == this)
        nav->pop();
}

// Returns at once when no request is open, leaving the busy state alone. The pointer is cleared
// before cancel(), so isFetching() already reads false while the reply shuts down.
void DE::cancelFetch()
{
    if (!_loader)
        return;
    platform::SiteReply *reply = _loader;
    _loader = nullptr;
    reply->cancel();
    reply->deleteLater();
    setBusy(false);
}

void DE::registerAccount()
{
    app::Device::instance().openUrl(QUrl(REGISTER_URL()));
}

QJsonObject DE::buildRecord(const QJsonObject &reply) const
{
    // The site gives the whole record; a field it leaves out reads as the empty text, so the
    // acceptance rule refuses what is incomplete.
    const auto field = [&reply](const char *name) {
        // An absent key and an explicit null both become the empty text. Inserting an undefined
        // value into a QJsonObject would drop the key, and the record would lack the field instead
        // of holding it empty.
        const QJsonValue v = reply.value(QLatin1String(name));
        return v.isUndefined() || v.isNull() ? QJsonValue(QString()) : v;
    };
    QJsonObject record;
    record.insert(QStringLiteral("ID"), field("id"));
    record.insert(QStringLiteral("AUTH"), field("auth"));
    record.insert(QStringLiteral("FIRST"), field("first"));
    // The last name is not read from the reply; the key is still present, always empty.
    record.insert(QStringLiteral("LAST"), QString());
    const QJsonValue female = reply.value(QStringLiteral("female"));
    record.insert(QStringLiteral("FEMALE"),
                  female.isUndefined() || female.isNull() ? QJsonValue(false) : female);
    record.insert(QStringLiteral("AVATAR"), field("avatar"));
    // Unlike the other fields, the city has no fallback: when it is absent or null, the record has
    // no CITY key at all.
    const QJsonValue city = reply.value(QStringLiteral("city"));
    if (!city.isUndefined() && !city.isNull())
        record.insert(QStringLiteral("CITY"), city);
    return record;
}

} // namespace tarvola::views
