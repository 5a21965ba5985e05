// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "VK.h"

#include "platform/Theme.h"

#include <QJsonArray>
#include <QLabel>

namespace tarvola::views {

// Builds the address that opens a VK sign-in and turns the network's answer about the player into
// a record. authorizeUrl() sends the application id and the redirect page, wantedKeys() names the
// values to look for afterwards, and fetchInfo() asks for details with the user id among them. The
// reply is then read in two steps, userOf() to find the user and recordOf() to map the fields.
QString VK::APP_ID()
{
    return setting("vk/api_id");
}

QString VK::AUTH_URL()
{
    return setting("vk/oauth") + QStringLiteral("/authorize?");
}

QString VK::APP_URL()
{
    return setting("vk/oauth") + QStringLiteral("/blank.html");
}

VK::VK(QWidget *parent) : NetworkSignIn(KEY, parent)
{
    setTitle(QStringLiteral("VK"));
    showMark(QStringLiteral(":/icons/vk.svg"), QStringLiteral("VK"));
}

QUrl VK::authorizeUrl() const
{
    // Checked first because AUTH_URL() would still return "/authorize?" for a missing setting and
    // hide the gap.
    if (APP_ID().isEmpty() || setting("vk/oauth").isEmpty())
        return {};
    return QUrl(AUTH_URL() +
                    encodeQuery({{QStringLiteral("client_id"), APP_ID()},
                                 {QStringLiteral("display"), QStringLiteral("touch")},
                                 {QStringLiteral("response_type"), QStringLiteral("token")},
                                 {QStringLiteral("redirect_uri"), APP_URL()}}),
                QUrl::StrictMode);
}

QStringList VK::wantedKeys() const
{
    return {QStringLiteral("access_token="), QStringLiteral("user_id=")};
}

QString VK::detailsQuery(const QString &userId)
{
    return QStringLiteral("user_ids=") + userId + QStringLiteral("&fields=city,photo_big,sex") +
           QStringLiteral("&v=5.10");
}

void VK::fetchInfo()
{
    // The token only has to be there; users.get is asked without it.
    const QString api = setting("vk/api");
    if (api.isEmpty()) {
        handleError();
        return;
    }
    // The lookup key keeps its "=", exactly as wantedKeys() spells it.
    sendDetails(QUrl(api + QStringLiteral("/method/users.get?") +
                     detailsQuery(_values.value(QStringLiteral("user_id=")))));
}

std::optional<QJsonObject> VK::userOf(const QJsonDocument &reply)
{
    // A missing or empty response array makes at(0) undefined, so such a reply ends in nullopt
    // below.
    const QJsonValue first = reply.object().value(QStringLiteral("response")).toArray().at(0);
    if (!first.isObject())
        return std::nullopt;
    return first.toObject();
}

QJsonObject VK::recordOf(const QJsonObject &u)
{
    // A city counts only as an object with a title; otherwise a null value is passed on.
    const QJsonValue city = u.value(QStringLiteral("city"));
    return makeRecord(
        KEY, u.value(QStringLiteral("id")), u.value(QStringLiteral("first_name")),
        u.value(QStringLiteral("last_name")), !equalsNumber(u.value(QStringLiteral("sex")), 2),
        u.value(QStringLiteral("photo_big")),
        city.isObject() ? city.toObject().value(QStringLiteral("title")) : QJsonValue());
}

} // namespace tarvola::views
