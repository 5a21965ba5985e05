// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "ChatText.h"

namespace tarvola::protocol {

qsizetype ChatText::characters(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The second half of a surrogate pair belongs to the character before it.
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

bool ChatText::fits(QStringView text)
{
    // A line of more than twice the limit in units holds more characters than the limit.
    if (text.isEmpty() || text.size() > 2 * MAX_CHARACTERS)
        return false;
    return characters(text) <= MAX_CHARACTERS;
}

} // namespace tarvola::protocol
