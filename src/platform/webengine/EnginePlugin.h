// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/WebEngineBackend.h"

#include <QObject>

class QWebEngineProfile;

namespace tarvola::platform {

/**
 * The web engine plugin's root object: makes pages that share one profile kept in memory
 * only, so sign-in pages leave no cookies, cache or tokens on the device. Lives as long as the
 * program once loaded.
 */
class EnginePlugin : public QObject, public WebEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARVOLA_WEBENGINE_PLUGIN_IID)
    Q_INTERFACES(tarvola::platform::WebEnginePlugin)
public:
    std::unique_ptr<WebEngineBackend> create(QWidget *stage) override;

private:
    QWebEngineProfile *_profile = nullptr;
};

} // namespace tarvola::platform
