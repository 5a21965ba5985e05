// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/PlayerInfo.h"
#include "platform/Screen.h"

namespace tarvola::views {

class AvatarImage;

/**
 * Shows one avatar at full size: the picture of the data object's `zoom`. Pushed by the sign-in
 * screens with their record and by the player profile with its data object; the back button in
 * the action bar pops it. It keeps the data object it was given, so the screen below gets it back.
 */
class Avatar : public platform::Screen
{
    Q_OBJECT
public:
    explicit Avatar(QWidget *parent = nullptr);

    void setData(const QVariant &data) override;

    AvatarImage *image() const { return _image; }

private:
    AvatarImage *_image = nullptr;
};

} // namespace tarvola::views
