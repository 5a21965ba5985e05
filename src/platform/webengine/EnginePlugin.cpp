// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "EnginePlugin.h"

#include "EngineView.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace tarvola::platform {

std::unique_ptr<WebEngineBackend> EnginePlugin::create(QWidget *stage)
{
    if (!_profile) {
        // No storage name: an off-the-record profile, nothing written to disk.
        _profile = new QWebEngineProfile(this);
        _profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        _profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        _profile->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    }
    return std::make_unique<EngineView>(_profile, stage);
}

} // namespace tarvola::platform
