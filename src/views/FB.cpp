// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "FB.h"

#include "app/Util.h"

#include <QElapsedTimer>

namespace tarvola::views {

namespace {
// Started when the program is loaded: the sign-in's state counts from there.
const QElapsedTimer &startClock()
{
    // A static local is initialized once, on the first call, so later calls read the same running
    // timer.
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}
// Makes that first call while the program's globals are set up. Without it the clock would start
// only when sinceStart() was first used, and that call would return about 0.
const bool CLOCK_STARTED = (startClock(), true);
} // namespace

QString FB::APP_ID()
{
    return setting("facebook/app_id");
}

QString FB::AUTH_URL()
{
    return setting("facebook/graph") + QStringLiteral("/oauth/authorize?");
}

QString FB::APP_URL()
{
    return setting("facebook/web") + QStringLiteral("/connect/login_success.html");
}

qint64 FB::sinceStart()
{
    Q_UNUSED(CLOCK_STARTED);
    return startClock().elapsed();
}

FB::FB(QWidget *parent) : NetworkSignIn(KEY, parent)
{
    setTitle(QStringLiteral("Facebook"));
    showMark(QStringLiteral(":/icons/fb.svg"), QStringLiteral("Facebook"));
}

QUrl FB::authorizeUrl() const
{
    // The raw settings are tested because AUTH_URL() and APP_URL() append a fixed path and so are
    // never empty themselves.
    if (APP_ID().isEmpty() || setting("facebook/graph").isEmpty() ||
        setting("facebook/web").isEmpty())
        return {};
    return QUrl(AUTH_URL() +
                    encodeQuery({{QStringLiteral("client_id"), APP_ID()},
                                 {QStringLiteral("display"), QStringLiteral("touch")},
                                 {QStringLiteral("response_type"), QStringLiteral("token")},
                                 {QStringLiteral("state"), QString::number(sinceStart())},
                                 {QStringLiteral("redirect_uri"), APP_URL()}}),
                QUrl::StrictMode);
}

QStringList FB::wantedKeys() const
{
    // The key includes its equals sign, and fetchInfo() looks the token up under exactly this
    // text, so both must change together.
    return {QStringLiteral("access_token=")};
}

void FB::fetchInfo()
{
    sendDetails(QUrl(setting("facebook/graph") + QStringLiteral("/me?access_token=") +
                     _values.value(QStringLiteral("access_token="))));
}

std::optional<QJsonObject> FB::userOf(const QJsonDocument &reply)
{
    if (!reply.isObject())
        return std::nullopt;
    return reply.object();
}

QJsonObject FB::recordOf(const QJsonObject &r)
{
    // The id is needed as text for the picture's address, while the record receives the value as
    // the reply gave it.
    const QString id = idText(r.value(QStringLiteral("id")));
    const QJsonValue location = r.value(QStringLiteral("location"));
    // The picture always comes from the template, whatever picture fields the reply has.
    const QString avatar = app::Util::fbAvatar(id);
    // The city is the name inside the location object: {"name": "Riga"} gives "Riga", while a
    // missing location or one that is plain text gives null.
    return makeRecord(KEY, r.value(QStringLiteral("id")), r.value(QStringLiteral("first_name")),
                      r.value(QStringLiteral("last_name")),
                      r.value(QStringLiteral("gender")).toString() != QLatin1String("male"), avatar,
                      location.isObject() ? location.toObject().value(QStringLiteral("name"))
                                          : QJsonValue());
}

} // namespace tarvola::views
