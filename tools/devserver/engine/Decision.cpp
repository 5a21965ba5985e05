// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Decision.h"

#include <algorithm>

namespace tarvola::engine {

// Checks an answer against the listed choices, given as a value or as a label, and names the
// decision kinds.
bool Decision::allows(Choice choice) const
{
    // Equality compares kind and stored value together, so a call and a card with the same index
    // stay distinct.
    return std::find(choices.begin(), choices.end(), choice) != choices.end();
}

std::optional<Choice> Decision::find(std::string_view text) const
{
    // Only the current choices are searched, so a well-formed label that is not legal now gives
    // nullopt too.
    for (const Choice &choice : choices) {
        if (choice.text() == text)
            return choice;
    }
    return std::nullopt;
}

std::string_view decisionKindName(DecisionKind kind)
{
    switch (kind) {
    case DecisionKind::Bid:
        return "Bid";
    case DecisionKind::Take:
        return "Take";
    case DecisionKind::Discard:
        return "Discard";
    case DecisionKind::Declare:
        return "Declare";
    case DecisionKind::Whist:
        return "Whist";
    case DecisionKind::Mode:
        return "Mode";
    case DecisionKind::Play:
        return "Play";
    case DecisionKind::HandOver:
        return "HandOver";
    case DecisionKind::GameOver:
        return "GameOver";
    }
    return {};
}

} // namespace tarvola::engine
