// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace tarvola::platform {
class Confirm;
}

namespace tarvola::views {

/**
 * The question asked before the back key quits the program: a modal pop-up centred over its
 * owner, the first button quitting and the second staying.
 */
class ConfirmExit
{
public:
    /** Opens the pop-up; its closed(bool) signal tells the answer. It deletes itself when closed.
     */
    static platform::Confirm *open(QWidget *owner);
};

} // namespace tarvola::views
