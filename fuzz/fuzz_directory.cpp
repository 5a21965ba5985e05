// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Arbitrary player directory replies: read into the directory, then every cached record shown
// the way a seat shows its player and handed on as the profile screen gets it.
#include "FuzzApp.h"
#include "table/User.h"
#include "table/UserDirectory.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using tarvola::table::User;
    using tarvola::table::UserDirectory;
    tarvola::fuzz::ensureApplication();
    UserDirectory::handleReply(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    User seat;
    for (auto it = UserDirectory::CACHED_USERS.cbegin(); it != UserDirectory::CACHED_USERS.cend();
         ++it) {
        seat.setUserid(it.key());
        (void)it.value().toJson();
    }
    UserDirectory::resetDirectory();
    return 0;
}

#include "FuzzReplay.h"
