// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

// Included once, at the end of a fuzz target's source: without libFuzzer the target becomes a
// program that feeds every file of its corpus folder (the first argument, else the committed
// one) to LLVMFuzzerTestOneInput, so the corpus replays under CTest with the normal compiler.
#ifndef TARVOLA_LIBFUZZER
#include <QDir>
#include <QFile>

int main(int argc, char **argv)
{
    const QString folder =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TARVOLA_CORPUS);
    int runs = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        QFile f(file.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray input = f.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                               size_t(input.size()));
        ++runs;
    }
    return runs > 0 ? 0 : 1;
}
#endif
