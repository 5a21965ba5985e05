// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The resources of this library are linked in as object files; the library itself needs
// one translation unit.
namespace tarvola::assets {
int linked = 1;
}
