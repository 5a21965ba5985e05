// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "NetworkSignIn.h"

#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "platform/Theme.h"
#include "platform/WebView.h"

#include <QEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace tarvola::views {

using app::Tarvola;

namespace {
// No network's record of one player comes near this; a larger reply is not read at all.
constexpr qint64 MAX_REPLY = 256 * 1024;

// Decides where a value found by getValue begins and ends. Only ASCII letters and digits count, so
// "&", "=", "%" and "#" end a value.
bool valueChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
           u == '_' || u == '/' || u == '.';
}
} // namespace

NetworkSignIn::NetworkSignIn(const QString &key, QWidget *parent) : SignIn(key, parent) {}

NetworkSignIn::~NetworkSignIn()
{
    // The event filter comes off the stage first, since that window can outlive this screen.
    follow(false);
    if (_webView)
        _webView->dispose();
}

QString NetworkSignIn::setting(const char *key)
{
    return app::Deployment::instance().value(QString::fromLatin1(key));
}

// Names and values are encoded separately before joining, so a "&" or "=" inside one cannot split
// the query: the pair "a b" and "c&d" becomes "a%20b=c%26d". The order of the items is kept.
QString NetworkSignIn::encodeQuery(const QList<std::pair<QString, QString>> &items)
{
    QStringList parts;
    for (const auto &[name, value] : items)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' +
                                     QUrl::toPercentEncoding(value));
    return parts.join(QLatin1Char('&'));
}

std::optional<QString> NetworkSignIn::getValue(const QString &key, const QString &text)
{
    if (key.isEmpty())
        return std::nullopt;
    // With the key "code=" and the text "code=ab12&state=7", the scan starts after the "=", and
    // the run stops at "&", giving "ab12".
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return std::nullopt;
    qsizetype i = at + key.size();
    while (i < text.size() && !valueChar(text.at(i)))
        ++i;
    qsizetype end = i;
    while (end < text.size() && valueChar(text.at(end)))
        ++end;
    if (end == i)
        return std::nullopt;
    return text.mid(i, end - i);
}

void NetworkSignIn::activate()
{
    SignIn::activate();
}

void NetworkSignIn::deactivate()
{
    // This ends the page only. A request already sent runs on, because sendFor does not tie it to
    // the screen.
    closeWebView();
    SignIn::deactivate();
}

// With reopen the page opens at once; otherwise the screen goes idle and the reload control is
// left for the player to start.
void NetworkSignIn::showSignIn(bool reopen)
{
    if (reopen) {
        openWebView();
        return;
    }
    setBusy(false);
    _reload->show();
}

// Starts the chain that ends in a record: the page's signals lead to extractAccessToken, which
// hands the found values to useValues. Every early return goes through closeWebView, so the screen
// never stays busy without a page.
void NetworkSignIn::openWebView()
{
    setBusy(true);
    _reload->hide();
    if (_webView) {
        // At most one: a new sign-in replaces the page that is open.
        _webView->disconnect(this);
        _webView->dispose();
        _webView.reset();
    }
    // Values from an earlier sign-in must not be taken for those of the new one.
    _values.clear();
    const QUrl url = authorizeUrl();
    QWidget *stage = window();
    if (!url.isValid() || url.host().isEmpty() || !stage) {
        // Without the network's settings there is nothing to open.
        closeWebView();
        return;
    }
    _webView = platform::WebView::create(stage);
    if (!_webView) {
        closeWebView();
        return;
    }
    platform::WebView *view = _webView.get();
    // The values may show up on a finished page or on a mere change of address, so both signals
    // lead to the same check. Whichever completes the set first closes the view, and the other
    // then finds nothing to do.
    connect(view, &platform::WebView::pageLoaded, this, &NetworkSignIn::extractAccessToken);
    connect(view, &platform::WebView::addressChanged, this, &NetworkSignIn::extractAccessToken);
    connect(view, &platform::WebView::ioError, this, &NetworkSignIn::closeWebView);
    connect(view, &platform::WebView::otherError, this, &NetworkSignIn::closeWebView);
    // follow works on _stage, so it has to be set before the call.
    _stage = stage;
    follow(true);
    resizeWebView();
    // Loading comes last, once the signals are connected and the view has its size, so no early
    // signal is missed.
    view->load(url);
}

void NetworkSignIn::resizeWebView()
{
    if (!_webView || !_stage)
        return;
    _webView->setViewport(platform::WebView::contentViewport(this, _stage));
}

// Can be called with no view open: the controls are reset and the stage released before the check
// for a view.
void NetworkSignIn::closeWebView()
{
    setBusy(false);
    _reload->show();
    follow(false);
    if (!_webView)
        return;
    // Disconnecting first keeps anything the view emits during disposal from calling back into
    // this screen.
    _webView->disconnect(this);
    _webView->dispose();
    _webView.reset();
}

// All or nothing: if one wanted key is still absent, the page stays open and _values is untouched,
// as the partial result lives in a local hash.
void NetworkSignIn::extractAccessToken()
{
    if (!_webView)
        return;
    const QString address = _webView->location().toString(QUrl::FullyEncoded);
    QHash<QString, QString> found;
    for (const QString &key : wantedKeys()) {
        const std::optional<QString> value = getValue(key, address);
        if (!value)
            return;
        found.insert(key, *value);
    }
    // Closing must precede useValues, because it clears the busy state that a next step such as
    // sendDetails sets.
    closeWebView();
    _values = found;
    useValues();
}

void NetworkSignIn::useValues()
{
    fetchInfo();
}

void NetworkSignIn::follow(bool on)
{
    // _stage is a QPointer, so a window already destroyed reads as null and is skipped.
    if (_stage) {
        if (on)
            _stage->installEventFilter(this);
        else
            _stage->removeEventFilter(this);
    }
    // Without a stage, a resize still queued by eventFilter does nothing in resizeWebView.
    if (!on)
        _stage = nullptr;
}

bool NetworkSignIn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _stage && event->type() == QEvent::Resize) {
        // The stage's new size reaches this screen in the same pass; fit once it has.
        QTimer::singleShot(0, this, &NetworkSignIn::resizeWebView);
    }
    // The resize is only observed, not consumed, so the window still handles it.
    return SignIn::eventFilter(watched, event);
}

void NetworkSignIn::resizeEvent(QResizeEvent *event)
{
    SignIn::resizeEvent(event);
    resizeWebView();
}

void NetworkSignIn::send(const QNetworkRequest &request, const std::optional<QByteArray> &body,
                         ReplyHandler handler)
{
    sendFor(this, request, body, std::move(handler));
}

void NetworkSignIn::sendFor(NetworkSignIn *screen, const QNetworkRequest &request,
                            const std::optional<QByteArray> &body, ReplyHandler handler)
{
    QNetworkAccessManager &network = Tarvola::network();
    // The presence of a body decides, not its length: an empty QByteArray still makes a POST, and
    // only nullopt makes a GET.
    QNetworkReply *reply = body ? network.post(request, *body) : network.get(request);
    if (!reply) {
        if (screen)
            screen->handleError();
        return;
    }
    // Becomes null by itself if the screen is destroyed before the reply arrives.
    QPointer<NetworkSignIn> self(screen);
    // Tied to the program's HTTP client, not to the screen: the reply outlives a screen left.
    QObject::connect(reply, &QNetworkReply::readyRead, &network, [reply] {
        if (reply->bytesAvailable() > MAX_REPLY)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &network, [reply, self, handler] {
        // Deletion is deferred because the reply is still emitting its own signal here.
        reply->deleteLater();
        // A status code means the server answered. A 404 with a body sets error() yet still
        // reaches the handler, whereas a refused connection has no status and goes to handleError.
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        const bool tooLong = reply->bytesAvailable() > MAX_REPLY;
        if ((reply->error() != QNetworkReply::NoError && !answered) || tooLong) {
            if (self)
                self->handleError();
            return;
        }
        handler(self.data(), reply->readAll());
    });
}

void NetworkSignIn::sendDetails(const QUrl &url)
{
    setBusy(true);
    _reload->hide();
    // The key and the reader are taken now, while the screen exists, and travel with the request.
    fetchDetails(this, key(), reader(), url);
}

void NetworkSignIn::fetchDetails(NetworkSignIn *screen, const QString &key, Reader read,
                                 const QUrl &url)
{
    // Plain functions, not the screen: they still serve once the player has left it.
    sendFor(screen, QNetworkRequest(url), std::nullopt,
            [key, read](NetworkSignIn *on, const QByteArray &body) {
                // A living screen handles the reply itself. Otherwise the body is parsed here and
                // stored under the captured key, and one that cannot be read is dropped silently,
                // as nobody is left to tell.
                if (on) {
                    on->handleComplete(body);
                    return;
                }
                QJsonParseError error;
                const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
                if (error.error != QJsonParseError::NoError)
                    return;
                const std::optional<QJsonObject> object = read.object(doc);
                if (object)
                    storeRecord(key, read.record(*object));
            });
}

void NetworkSignIn::showMark(const QString &icon, const QString &name)
{
    // The size is cut to a whole number before tripling, so 14.6 would give 42, not 43.
    const int side = int(Tarvola::FONT_SIZE) * 3;
    _mark->setPixmap(platform::Theme::svgIcon(icon, side).pixmap(side, side));
    _mark->setAccessibleName(name);
    _mark->show();
}

std::optional<QJsonObject> NetworkSignIn::replyObject(const QJsonDocument &reply) const
{
    // Uses the same reader as fetchDetails does for a departed screen, so both paths interpret a
    // reply alike.
    return reader().object(reply);
}

QJsonObject NetworkSignIn::buildRecord(const QJsonObject &reply) const
{
    return reader().record(reply);
}

// Text passes through unchanged. A number must be whole and below 9.0e15, the range in which a
// double holds integers exactly: 12345678901 gives "12345678901", while 12.5 gives an empty
// string.
QString NetworkSignIn::idText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        // A numeric id as its decimal digits, never in exponent form.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.0e15)
            return QString::number(qint64(d));
    }
    return {};
}

// Text must match the plain digits exactly: for 2, both 2 and "2" match, but "02" and true do not.
bool NetworkSignIn::equalsNumber(const QJsonValue &value, int number)
{
    if (value.isDouble())
        return value.toDouble() == number;
    return value.isString() && value.toString() == QString::number(number);
}

QJsonObject NetworkSignIn::makeRecord(const QString &code, const QJsonValue &userId,
                                      const QJsonValue &first, const QJsonValue &last, bool female,
                                      const QJsonValue &avatar, const QJsonValue &city)
{
    // With the code "XX" and the user id 42, ID becomes "XX42", while AUTH is computed from "42"
    // without the code.
    const QString id = idText(userId);
    QJsonObject record;
    record.insert(QStringLiteral("ID"), code + id);
    // A missing id gives the code alone, which the acceptance rule refuses.
    record.insert(QStringLiteral("AUTH"), id.isEmpty() ? QString() : Tarvola::GENERATE_HASH(id));
    // A name or avatar that is not text becomes an empty string, so these fields are always
    // present; CITY is left out instead.
    record.insert(QStringLiteral("FIRST"), first.isString() ? first.toString() : QString());
    record.insert(QStringLiteral("LAST"), last.isString() ? last.toString() : QString());
    record.insert(QStringLiteral("FEMALE"), female);
    record.insert(QStringLiteral("AVATAR"), avatar.isString() ? avatar.toString() : QString());
    if (city.isString())
        record.insert(QStringLiteral("CITY"), city.toString());
    return record;
}

} // namespace tarvola::views
