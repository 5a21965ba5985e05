// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "LoadScreen.h"

#include "app/ReplyShapes.h"
#include "app/Util.h"
#include "platform/Navigator.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tarvola::views {

// Shows a picture while one list is fetched, then passes the reply's rows to the list screen that
// takes its place. The subclass supplies the path, the picture and the list name; startLoading()
// sends the request and handleComplete() makes the switch.
const QColor LoadScreen::BACKGROUND(0xF0F0F0);

LoadScreen::LoadScreen(const QString &path, const QString &picture, const QString &list,
                       QWidget *parent)
    : DataScreen(parent), _path(path), _pictureFile(picture), _list(list)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BACKGROUND);
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    _picture = new QLabel(this);
    _picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(_picture);
}

QString LoadScreen::address() const
{
    return app::Util::MAIN_SITE() + _path;
}

void LoadScreen::startLoading()
{
    get(address());
}

void LoadScreen::handleComplete(const QJsonValue &reply)
{
    platform::Navigator *nav = navigator();
    // A reply can arrive when this screen is no longer on top; replacing then could remove another
    // screen.
    if (!nav || nav->top() != this)
        return;
    nav->replaceNamed(_list, QVariant(app::ReplyShapes::loadingRows(reply)));
}

void LoadScreen::resizeEvent(QResizeEvent *event)
{
    DataScreen::resizeEvent(event);
    // The picture fills half the shorter side, drawn sharp from its SVG at that size.
    const int side = qMax(16, qMin(width(), height()) / 2);
    // A pixmap's width counts device pixels: a side of 200 at a ratio of 1.5 compares with 300.
    // The picture is drawn again only when that size changes.
    if (_picture->pixmap().width() != side * devicePixelRatioF())
        _picture->setPixmap(platform::Theme::svgIcon(_pictureFile, side).pixmap(side, side));
}

} // namespace tarvola::views
