// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Arbitrary whole server messages, one JSON text per line, through the game screen's routing
// to the lobby, the table and the chat, and then a paint of the screen as it stands.
#include "FuzzApp.h"
#include "views/Main.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    tarvola::fuzz::ensureApplication();
    static auto *screen = [] {
        auto *m = new tarvola::views::Main;
        m->resize(640, 400);
        return m;
    }();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : input.split('\n')) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (doc.isObject())
            screen->update(doc.object());
    }
    // What the messages deferred (scrolling, layout) runs before the paint.
    QCoreApplication::processEvents();
    static QImage image(screen->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    screen->render(&painter);
    return 0;
}

#include "FuzzReplay.h"
