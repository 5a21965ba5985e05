// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>

namespace tarvola::engine {

/// The answer to a move: accepted, or refused with the reason (and nothing changed).
class Result
{
public:
    static Result success() { return Result(); }
    static Result failure(std::string reason) { return Result(std::move(reason)); }

    bool ok() const { return _error.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string &error() const { return _error; }

private:
    Result() = default;
    explicit Result(std::string reason) : _error(std::move(reason)) {}

    std::string _error;
};

} // namespace tarvola::engine
