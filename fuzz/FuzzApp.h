// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/Deployment.h"
#include "app/Tarvola.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

namespace tarvola::fuzz {

/**
 * The program's surroundings for a fuzz target that reaches widgets: one offscreen application
 * made on first use, the deployment file of $TARVOLA_CONFIG, and a data folder of its own, so
 * nothing a run stores lands in the user's.
 */
inline void ensureApplication()
{
    static bool made = [] {
        static QTemporaryDir data;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TARVOLA_DATA_DIR", data.path().toUtf8());
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        if (const QString config = qEnvironmentVariable("TARVOLA_CONFIG"); !config.isEmpty())
            app::Deployment::instance().load(config);
        app::Tarvola::init();
        // Requests still open at exit (pictures of the players read) end before the network
        // access goes, not while its thread still works on them. The services exist before
        // the handler is registered, so the handler runs before they are destroyed.
        app::Tarvola::network();
        std::atexit([] { app::Tarvola::resetServices(); });
        return true;
    }();
    Q_UNUSED(made);
}

} // namespace tarvola::fuzz
