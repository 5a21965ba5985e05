// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Practice.h"

#include "PracticeSession.h"
#include "app/Tarvola.h"
#include "platform/Confirm.h"
#include "platform/Navigator.h"
#include "platform/Theme.h"
#include "platform/TouchScroll.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tarvola::views {

using app::Tarvola;
using platform::Theme;

Practice::Practice(QWidget *parent) : Screen(parent)
{
    const int f = int(Tarvola::FONT_SIZE);
    // The options scroll on a short screen (a phone held sideways).
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("practiceScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("#practiceScroll, #practiceContent { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    platform::TouchScroll::enable(scroll);
    page->addWidget(scroll);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("practiceContent"));
    scroll->setWidget(content);
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(f, f, f, f);

    // A comfortable column on a tablet, the whole width on a phone.
    auto *column = new QWidget(content);
    column->setMaximumWidth(f * 26);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(f);
    outer->addStretch(0);
    outer->addWidget(column, 1);
    outer->addStretch(0);

    _intro = new QLabel(column);
    _intro->setObjectName(QStringLiteral("practiceIntro"));
    _intro->setWordWrap(true);
    _intro->setTextFormat(Qt::PlainText);
    _intro->setFont(Tarvola::font(f * 9 / 10));
    _intro->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::TEXT.name()));
    columnLayout->addWidget(_intro);

    _play = Theme::primaryButton(QString(), column);
    _play->setObjectName(QStringLiteral("practicePlay"));
    connect(_play, &QPushButton::clicked, this, &Practice::handlePlay);
    columnLayout->addWidget(_play);
    columnLayout->addStretch(1);
    localize();
}

void Practice::localize()
{
    setTitle(Tarvola::text(QStringLiteral("practice.title")));
    _intro->setText(Tarvola::text(QStringLiteral("practice.intro")));
    _intro->setAccessibleName(_intro->text());
    _play->setText(Tarvola::text(QStringLiteral("practice.play")));
    _play->setAccessibleName(_play->text());
}

void Practice::handlePlay()
{
    platform::Navigator *nav = navigator();
    if (!nav)
        return;
    QString error;
    const std::optional<app::PlayerInfo> info = PracticeSession::start(&error);
    if (!info) {
        // Nothing to play on: say why, over the menu.
        nav->pop();
        platform::Confirm::open(nav, Tarvola::text(QStringLiteral("practice.failed")),
                                Tarvola::text(QStringLiteral("common.ok")), QString());
        return;
    }
    nav->pushNamed(QStringLiteral("Main"), QVariant::fromValue(*info));
}

} // namespace tarvola::views
