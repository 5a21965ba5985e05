// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Avatar.h"

#include "AvatarImage.h"
#include "app/Tarvola.h"

#include <QVBoxLayout>

namespace tarvola::views {

using app::PlayerInfo;
using app::Tarvola;

Avatar::Avatar(QWidget *parent) : Screen(parent)
{
    setTitle(Tarvola::text(QStringLiteral("avatar.title")));
    auto *layout = new QVBoxLayout(this);
    const int margin = int(Tarvola::FONT_SIZE);
    layout->setContentsMargins(margin, margin, margin, margin);
    _image = new AvatarImage(this);
    _image->setAccessibleName(Tarvola::text(QStringLiteral("login.avatar")));
    // The largest picture the site has, at most twice its own size in device pixels (smoothed):
    // a small upload stays sharp rather than blown up into a blur on a dense screen.
    _image->setMaxUpscale(2);
    layout->addWidget(_image);
}

void Avatar::setData(const QVariant &data)
{
    Screen::setData(data);
    if (!data.canConvert<PlayerInfo>()) {
        _image->setSource(std::nullopt);
        return;
    }
    const PlayerInfo info = data.value<PlayerInfo>();
    // A data object without zoom still names its picture; show what the record points at.
    std::optional<app::AvatarSource> zoom = info.zoom;
    if (!zoom && !info.record.isEmpty())
        zoom = Tarvola::avatarRequest(info.avatar(), info.female());
    _image->setSource(zoom);
    const QString first = info.first();
    if (!first.isEmpty())
        setTitle(first);
}

} // namespace tarvola::views
