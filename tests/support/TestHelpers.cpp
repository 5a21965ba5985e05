// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"

#include "app/Deployment.h"
#include "app/Device.h"
#include "app/Tarvola.h"

namespace tarvola::testing {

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
    app::Tarvola::resetServices();
}

void TestEnvironment::restart()
{
    app::Tarvola::resetServices();
}

} // namespace tarvola::testing
