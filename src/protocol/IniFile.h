// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>

namespace tarvola::protocol {

/**
 * The deployment settings file that the client and the development server both read: INI keys
 * as "section/key", each value the text as written, trimmed (commas and all).
 */
namespace IniFile {
/**
 * Replaces values with the settings of the file at path. Returns an error text, and leaves
 * values empty, when the file does not exist or cannot be read as INI; else an empty text.
 */
QString read(const QString &path, QHash<QString, QString> &values);
} // namespace IniFile

} // namespace tarvola::protocol
