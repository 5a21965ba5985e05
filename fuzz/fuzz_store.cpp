// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Arbitrary bytes as the settings store file: loaded as at start (a damaged file is set aside),
// every key read as the program reads it, the sign-in records checked, then written back.
#include "app/SettingsStore.h"
#include "app/Tarvola.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using tarvola::app::SettingsStore;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("info.json"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    {
        SettingsStore store(path);
        (void)store.text(QStringLiteral("LOCALE"));
        (void)store.number(QStringLiteral("NGAMES"));
        (void)store.flag(QStringLiteral("TALON_HIGHER"));
        (void)store.flag(QStringLiteral("MUTE_VIBRATION"));
        for (const char *key : {"DE", "VK", "FB", "MR", "OK"}) {
            const QJsonObject record = store.record(QLatin1String(key));
            (void)tarvola::app::Tarvola::CHECK_INFO(record);
        }
        store.setValue(QStringLiteral("NGAMES"), store.number(QStringLiteral("NGAMES")) + 1);
        store.flush();
    }
    // Set-aside copies would pile up over a run.
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        QFile::remove(dir.filePath(name));
    return 0;
}

#include "FuzzReplay.h"
