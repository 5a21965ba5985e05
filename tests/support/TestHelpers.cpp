// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"

#include "app/Deployment.h"
#include "app/Device.h"
#include "app/Tarvola.h"

#include <QBuffer>
#include <QImage>

namespace tarvola::testing {

// Prepares a store folder, development settings, a reset device, fresh services and fonts for a
// test, and builds small PNG and lobby inputs.
TestEnvironment::TestEnvironment()
{
    qputenv("TARVOLA_DATA_DIR", _dir.path().toUtf8());
    app::Deployment::instance().load(QStringLiteral(TARVOLA_SOURCE_DIR "/config/dev.conf"));
    app::Device::instance().reset();
    app::Tarvola::resetServices();
    app::Tarvola::loadFonts();
}

TestEnvironment::~TestEnvironment()
{
    // The body runs before the member _dir is destroyed, so the services are dropped while the
    // folder still exists.
    app::Tarvola::resetServices();
}

void TestEnvironment::restart()
{
    // The folder stays, so whatever was stored there is still present afterwards.
    app::Tarvola::resetServices();
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QVariant lobbyTable(const QString &id, const QStringList &players)
{
    return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("players"), players}};
}

} // namespace tarvola::testing
