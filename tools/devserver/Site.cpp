// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Site.h"

#include "Accounts.h"
#include "CardsPage.h"
#include "CommentsPage.h"
#include "Credentials.h"
#include "DealArchive.h"
#include "History.h"
#include "Players.h"
#include "Ranking.h"
#include "StatsPages.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace tarvola::devserver {

namespace {

// Serves the development site: handleRequest() passes each request to route(), which picks a
// handler by path and method, and then writes the Reply it gets back. The social networks are
// asked first, then come the JSON addresses, the pictures and the HTML pages, and what is left
// over ends as 405 or 404. Handlers build their replies from the accounts, players, archive and
// optional history, and do not touch the socket.
constexpr int MAX_IDS = 100;
const QByteArray JSON = QByteArrayLiteral("application/json; charset=utf-8");
const QByteArray HTML = QByteArrayLiteral("text/html; charset=utf-8");

// A JSON document holds an array or an object, so the two are told apart here; any other value
// would come out as {}.
QByteArray json(const QJsonValue &value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

/** 1 for the leaderboard's first; 0 for an unknown id. */
int rankOf(const Players &players, const History *history, const QString &id)
{
    // The whole board is computed to find one place, so the number agrees with the leaderboard's
    // own pos.
    const QList<Ranking::Standing> list = Ranking::standings(players, history);
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].player->id == id)
            return i + 1;
    }
    return 0;
}

} // namespace

// A missing reply means access was refused; the body is still valid JSON, so a client can parse
// it.
Site::Reply Site::jsonOr403(const std::optional<QJsonObject> &reply)
{
    if (!reply)
        return {403, JSON, QByteArrayLiteral("{}")};
    return {200, JSON, json(*reply)};
}

// The networks read _options.networks, not the parameter, which has been moved from by then.
// Members are initialised in the order of their declaration, so _options must be declared before
// the four networks.
Site::Site(const Accounts &accounts, const Credentials &credentials, const Players &players,
           const DealArchive &archive, Options options, QObject *parent)
    : QAbstractHttpServer(parent), _accounts(accounts), _credentials(credentials),
      _players(players), _archive(archive), _options(std::move(options)), _vk(_options.networks),
      _fb(_options.networks), _mr(_options.networks), _ok(_options.networks)
{
}

// Splits the body into pairs before decoding, so an encoded & or = inside a password does not
// break it up. A repeated key keeps its last value, and an empty body gives no fields.
QHash<QString, QString> Site::formFields(const QByteArray &body)
{
    QHash<QString, QString> fields;
    for (const QByteArray &item : body.split('&')) {
        if (item.isEmpty())
            continue;
        // Only the first = separates: a=b=c gives a with the value b=c, and a alone gives an empty
        // value.
        const qsizetype eq = item.indexOf('=');
        QByteArray key = eq < 0 ? item : item.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
        // Plus signs become spaces before percent-decoding, so an encoded plus survives: a+b%2Bc
        // becomes "a b+c".
        key.replace('+', ' ');
        value.replace('+', ' ');
        fields.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return fields;
}

// Returns true even for an error page, because route() has an answer for every request. Replies
// are marked no-store since they change with games and, for pictures, with the cookies sent.
bool Site::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const Reply reply = route(request);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.write(reply.body,
                    {{QByteArrayLiteral("Content-Type"), reply.type},
                     {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")}},
                    QHttpServerResponder::StatusCode(reply.status));
    return true;
}

// Qt calls this for requests that handleRequest() declines by returning false; it answers with a
// bare 404.
void Site::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

// The order of the tests is part of the behaviour: the first match wins, so a new address must
// stand before the general tests at the end.
Site::Reply Site::route(const QHttpServerRequest &request)
{
    const QString path = request.url().path();
    const QUrlQuery query = request.query();
    const auto param = [&query](const QString &key) {
        return query.queryItemValue(key, QUrl::FullyDecoded);
    };
    const bool get = request.method() == QHttpServerRequest::Method::Get;
    const bool post = request.method() == QHttpServerRequest::Method::Post;
    // Two capital letters and then 1 to 64 further characters, so /XY7 is a player's page and
    // /user is not. Static, so it is built only once.
    static const QRegularExpression playerPath(QStringLiteral("^/[A-Z]{2}[A-Za-z0-9_.-]{1,64}$"));

    // The social networks' stand-ins, under the paths of their configured hosts.
    for (StandIn *network : {static_cast<StandIn *>(&_vk), static_cast<StandIn *>(&_fb),
                             static_cast<StandIn *>(&_mr), static_cast<StandIn *>(&_ok)}) {
        // The first network with a reply ends the search, and its paths therefore take precedence
        // over the site's own.
        if (const std::optional<StandInReply> r = network->route(request))
            return {r->status, r->type, r->body};
    }
    if (path == QLatin1String("/auth-json.php") && post)
        return signIn(request);
    if (path == QLatin1String("/user-json.php") && post)
        return directory(request);
    // Without an id parameter the id is empty, which asks for the whole board.
    if (path == QLatin1String("/top-json.php") && get)
        return {200, JSON, json(Ranking::reply(_players, _history, param(QStringLiteral("id"))))};
    if (path == QLatin1String("/mis-json.php") && get)
        return deals();
    const QString id = param(QStringLiteral("id"));
    if (path == QLatin1String("/cards-json.php") && get)
        return {200, JSON, json(CardsPage::reply(_archive, id))};
    // From here to the comments, an address exists only while a history is set; otherwise the
    // request falls through to the 404 page.
    if (_history && path == QLatin1String("/stats-json.php") && get)
        return {200, JSON, json(StatsPages::stats(*_history, param(QStringLiteral("title")), id))};
    if (_history && path == QLatin1String("/rep-json.php") && get)
        return {200, JSON, json(StatsPages::reputation(*_history, id))};
    if (_history && path == QLatin1String("/matches-json.php") && get)
        return {200, JSON, json(StatsPages::matches(*_history, id))};
    if (_history && path == QLatin1String("/money-json.php") && get)
        return {200, JSON, json(StatsPages::money(*_history, id))};
    // The cookies go along because this reply depends on who is asking; no reply becomes a 403.
    if (_history && path == QLatin1String("/com-json.php") && get)
        return jsonOr403(CommentsPage::reply(*_history, _credentials, request.value("Cookie"), id));
    // A picture has two addresses, with its name in the p parameter or as the rest of the path,
    // and both pass the same checks.
    if (path == Players::THUMBNAIL_PATH && get)
        return picture(request, param(QStringLiteral("p")));
    if (path.startsWith(Players::PICTURE_FOLDER) && get)
        return picture(request, path.mid(Players::PICTURE_FOLDER.size()));
    if (path == QLatin1String("/user/register") && get)
        return page(QStringLiteral("Регистрация"),
                    QStringLiteral("<p>На этом тестовом сайте новых игроков не регистрируют. "
                                   "Войдите под одной из учётных записей для демонстрации.</p>"));
    if (path == QLatin1String("/user.php") && get)
        return playerPage(param(QStringLiteral("id")));
    if (path == QLatin1String("/") && get)
        return page(QStringLiteral("Tarvola"),
                    QStringLiteral("<p>Локальный сайт для разработки.</p>"));
    // Comes after the fixed addresses; mid(1) drops the slash, so /XY7 looks up XY7.
    if (playerPath.match(path).hasMatch() && get)
        return playerPage(path.mid(1));
    // The right methods have returned above, so these paths get here only with a wrong one. Other
    // addresses asked for with a wrong method get the 404 page.
    if (path == QLatin1String("/auth-json.php") || path == QLatin1String("/user-json.php") ||
        path == QLatin1String("/top-json.php") || path == QLatin1String("/mis-json.php"))
        return {405, JSON, QByteArrayLiteral("{}")};
    return page(QStringLiteral("Не найдено"), QStringLiteral("<p>Такой страницы нет.</p>"), 404);
}

// Credentials come from the form in the body. Success and failure both have status 200, so the
// client must look for the record in the object.
Site::Reply Site::signIn(const QHttpServerRequest &request) const
{
    const QHash<QString, QString> fields = formFields(request.body());
    const Account *account = _accounts.signIn(fields.value(QStringLiteral("username")),
                                              fields.value(QStringLiteral("password")));
    // Wrong credentials: an object without a record, which the client does not accept.
    if (!account)
        return {200, JSON, QByteArrayLiteral("{}")};
    const Profile &p = account->profile;
    QJsonObject reply{
        {QStringLiteral("id"), p.id},
        {QStringLiteral("auth"), _credentials.siteToken(p.id)},
        {QStringLiteral("first"), p.name},
        {QStringLiteral("female"), p.female},
        {QStringLiteral("avatar"), p.avatar},
    };
    // The city is left out when unknown, so the client sees no member rather than an empty string.
    if (!p.city.isEmpty())
        reply.insert(QStringLiteral("city"), p.city);
    return {200, JSON, json(reply)};
}

Site::Reply Site::directory(const QHttpServerRequest &request) const
{
    const QHash<QString, QString> fields = formFields(request.body());
    // The ids field holds a JSON array as text. Malformed or missing text parses to an empty
    // array, and the reply is then [].
    const QJsonArray ids =
        QJsonDocument::fromJson(fields.value(QStringLiteral("ids")).toUtf8()).array();
    QJsonArray records;
    // The limit counts the ids asked for, not the records found: of 150 ids the last 50 are
    // ignored. Unknown ids are skipped, so records cannot be matched to ids by position.
    for (qsizetype i = 0; i < ids.size() && i < MAX_IDS; ++i) {
        if (const Profile *p = _players.find(ids[i].toString()))
            records.append(Players::directoryRecord(*p));
    }
    return {200, JSON, json(records)};
}

Site::Reply Site::deals() const
{
    return {200, JSON, json(QJsonObject{{QStringLiteral("data"), _archive.rows()}})};
}

bool Site::picturesAllowed(const QHttpServerRequest &request) const
{
    // All three settings are needed. An empty cookie setting would otherwise equal a cookie that
    // was not sent.
    if (_options.domain.isEmpty() || _options.cookieId.isEmpty() || _options.cookieAuth.isEmpty())
        return false;
    // Only the host of the referring page counts; a missing or unreadable Referer has none and is
    // refused.
    const QString referer = QUrl(QString::fromUtf8(request.value("Referer"))).host();
    if (referer.isEmpty() || !referer.endsWith(_options.domain, Qt::CaseInsensitive))
        return false;
    QByteArray id, auth;
    // Cookies are separated by a semicolon and usually a space, hence the trimming. 8 and 10 are
    // the lengths of the two prefixes; of repeated cookies the last counts.
    for (const QByteArray &part : request.value("Cookie").split(';')) {
        const QByteArray item = part.trimmed();
        if (item.startsWith("tarv_id="))
            id = item.mid(8);
        else if (item.startsWith("tarv_auth="))
            auth = item.mid(10);
    }
    // Both values are compared before the results are combined, so the second comparison runs even
    // when the first fails.
    const bool idOk = Credentials::equal(id, _options.cookieId.toUtf8());
    const bool authOk = Credentials::equal(auth, _options.cookieAuth.toUtf8());
    return idOk && authOk;
}

// An unknown name gives 404 before access is looked at, and a known one without access gives 403.
// Drawing comes last, so only names that hasPicture() accepts enter the picture cache.
Site::Reply Site::picture(const QHttpServerRequest &request, const QString &file)
{
    if (!_players.hasPicture(file))
        return page(QStringLiteral("Не найдено"), QStringLiteral("<p>Нет такой картинки.</p>"),
                    404);
    if (!picturesAllowed(request))
        return page(QStringLiteral("Доступ закрыт"),
                    QStringLiteral("<p>Картинки сайта только для его страниц.</p>"), 403);
    return {200, QByteArrayLiteral("image/png"), _pictures.png(file)};
}

Site::Reply Site::playerPage(const QString &id) const
{
    const Profile *p = _players.find(id);
    if (!p)
        return page(QStringLiteral("Не найдено"), QStringLiteral("<p>Нет такого игрока.</p>"), 404);
    // page() inserts the body as it is, so each text from the profile is escaped here.
    QString body = QStringLiteral("<p>%1</p>").arg(p->id.toHtmlEscaped());
    if (!p->city.isEmpty())
        body += QStringLiteral("<p>Город: %1</p>").arg(p->city.toHtmlEscaped());
    // Chained arg() calls are fine because these values are numbers; a text containing %2 would be
    // filled in by the next call.
    body += QStringLiteral("<p>Место: %1, деньги: %2$, медали: %3</p>")
                .arg(rankOf(_players, _history, p->id))
                .arg(p->money)
                .arg(p->medals);
    body += p->bot ? QStringLiteral("<p>Бот сервера для разработки.</p>") : QString();
    return page(p->name, body);
}

// Escapes the title but not bodyHtml, which callers must pass as finished HTML. Both go into one
// arg() call, which substitutes in a single pass, so a %2 inside a player's name stays as it is.
Site::Reply Site::page(const QString &title, const QString &bodyHtml, int status) const
{
    const QString html =
        QStringLiteral("<!DOCTYPE html><html lang=\"ru\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
                       "</head><body style=\"font-family:sans-serif;margin:2em\"><h1>%1</h1>%2"
                       "</body></html>")
            .arg(title.toHtmlEscaped(), bodyHtml);
    return {status, HTML, html.toUtf8()};
}

} // namespace tarvola::devserver
