// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Arbitrary bytes as the deployment settings file: read as at start, then every address,
// server list and picture request the program derives from it.
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "app/Util.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using tarvola::app::Deployment;
    using tarvola::app::Util;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tarvola.conf"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    Deployment &d = Deployment::instance();
    (void)d.load(path);
    (void)d.missing();
    for (const QString &address : {Util::MAIN_SITE(), Util::DE_AVATAR(), Util::DE_USER(),
                                   Util::IMG_PROXY(), Util::USER_JSON(), Util::FB_USER(),
                                   Util::FB_AVATAR(), Util::XML_SOCKET(), Util::SITE_DOMAIN()})
        (void)QUrl(address).isValid();
    (void)Util::SERVERS();
    for (const char *avatar : {"photo_17.jpg", "/thumbs/a.png", "http://example.org/a.jpg", ""})
        (void)tarvola::app::Tarvola::avatarRequest(QString::fromLatin1(avatar), true);
    return 0;
}

#include "FuzzReplay.h"
