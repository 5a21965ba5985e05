// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace tarvola::devserver {

/**
 * The site's own player pictures: a small PNG portrait drawn from the file name (its colours
 * and shapes follow from the name, so every player looks different and the same each time).
 * Drawn once per name and kept. Owned by the Site.
 */
class Pictures
{
public:
    static constexpr int WIDTH = 120;
    static constexpr int HEIGHT = 160;

    /** The PNG bytes of the picture of that file name. */
    QByteArray png(const QString &file);

private:
    QHash<QString, QByteArray> _cache;
};

} // namespace tarvola::devserver
