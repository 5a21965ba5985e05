// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Arbitrary site sign-in replies through the site sign-in screen: read, checked, stored and
// shown as the screen does with a reply that arrived whole, then forgotten for the next run.
#include "FuzzApp.h"
#include "views/DE.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    tarvola::fuzz::ensureApplication();
    static auto *screen = new tarvola::views::DE;
    screen->handleComplete(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    screen->clearInfo();
    return 0;
}

#include "FuzzReplay.h"
