// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Arbitrary replies of the four social networks through the sign-in screens' readers, and
// arbitrary web view addresses through the value lookup. The first byte chooses the reader.
// Built with libFuzzer when TARVOLA_FUZZ is on; otherwise a replay of the committed corpus
// runs under CTest.
#include "app/Tarvola.h"
#include "views/FB.h"
#include "views/MR.h"
#include "views/OK.h"
#include "views/VK.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

namespace {
template <typename Screen> void readDetails(const QByteArray &reply)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    if (const std::optional<QJsonObject> user = Screen::userOf(doc))
        (void)tarvola::app::Tarvola::CHECK_INFO(Screen::recordOf(*user));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tarvola::views;
    if (size == 0)
        return 0;
    const QByteArray reply(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 6) {
    case 0:
        readDetails<VK>(reply);
        break;
    case 1:
        readDetails<FB>(reply);
        break;
    case 2:
        readDetails<MR>(reply);
        break;
    case 3:
        readDetails<OK>(reply);
        break;
    case 4:
        if (const std::optional<QString> token = OK::tokenOf(reply))
            (void)OK::detailsQuery(*token, QStringLiteral("K"), QStringLiteral("S"));
        break;
    default: {
        const QString address = QString::fromUtf8(reply);
        for (const char *key : {"access_token=", "user_id=", "x_mailru_vid=", "code="})
            (void)NetworkSignIn::getValue(QString::fromLatin1(key), address);
        break;
    }
    }
    return 0;
}

#include "FuzzReplay.h"
