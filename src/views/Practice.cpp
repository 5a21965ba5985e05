// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Practice.h"

#include "PracticeSession.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"
#include "platform/BoxCaption.h"
#include "platform/Confirm.h"
#include "platform/Navigator.h"
#include "platform/Theme.h"
#include "platform/TouchScroll.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvola::views {

using app::PracticeOptions;
using app::Tarvola;
using platform::Theme;

namespace {
// Builds the options screen shown before a practice game and starts the game from it. The
// constructor makes the widgets and localize gives them their texts; loadSettings sets the choices
// on activation, and saveSettings stores them on deactivation and on play. In both button groups a
// button's id is its index, so a checked id leads straight into PACES or PracticeOptions::POOLS.
// handlePlay has to save before it calls PracticeSession::start, which reads the choices from
// PracticeOptions and not from this screen.
const PracticeOptions::Pace PACES[] = {PracticeOptions::Pace::Slow, PracticeOptions::Pace::Normal,
                                       PracticeOptions::Pace::Fast};
// Text keys in the order of PACES. Index i must mean the same pace in both arrays, because
// localize labels button i from here while saveSettings stores PACES[i]; a new pace needs an entry
// in each.
const char *const PACE_KEYS[] = {"practice.pace_slow", "practice.pace_normal",
                                 "practice.pace_fast"};

QLabel *heading(QWidget *parent)
{
    // The label starts empty and gets its text from localize; it wraps, so a long translation need
    // not widen the column.
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setFont(Tarvola::font(int(Tarvola::FONT_SIZE), true));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::TEXT.name()));
    return label;
}

/** A row of choices of which one is on, as the lobby's filter buttons look. */
QButtonGroup *choiceRow(QWidget *owner, QVBoxLayout *layout, int count)
{
    auto *row = new QWidget(owner);
    row->setObjectName(QStringLiteral("practiceChoices"));
    // The added rules come after the shared style, so they win over earlier rules of equal weight.
    // The object name limits the first one to the row itself and leaves its buttons alone.
    row->setStyleSheet(
        Theme::filterBarStyle(QStringLiteral("practiceChoices"), int(Tarvola::MIN_CONTROL) - 8) +
        QStringLiteral("#practiceChoices { border: none; background: transparent; }"
                       "QPushButton { padding: 4px 1px; }"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    // A sixth of the font size, but at least 2 pixels: size 18 gives 3, while size 9 would give 1
    // and is raised to 2.
    rowLayout->setSpacing(qMax(2, int(Tarvola::FONT_SIZE) / 6));
    auto *group = new QButtonGroup(owner);
    // Checking one button unchecks the former one. As long as none has been checked, checkedId is
    // -1, which saveSettings allows for.
    group->setExclusive(true);
    for (int i = 0; i < count; ++i) {
        auto *b = new QPushButton(row);
        b->setCheckable(true);
        b->setFont(Tarvola::font(qMax(12, int(Tarvola::FONT_SIZE * 0.8))));
        b->setMinimumHeight(int(Tarvola::MIN_CONTROL));
        // The row shares the column's width, however narrow: the buttons give way, not the
        // column.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The index is passed as the id because button(i) and checkedId are used with it; left to
        // itself, Qt would hand out negative ids.
        group->addButton(b, i);
        rowLayout->addWidget(b, 1);
    }
    layout->addWidget(row);
    return group;
}
} // namespace

Practice::Practice(QWidget *parent) : Screen(parent)
{
    const int f = int(Tarvola::FONT_SIZE);
    // The options scroll on a short screen (a phone held sideways).
    QWidget *content = platform::TouchScroll::scrollingPage(this, QStringLiteral("practice"));
    auto *outer = new QHBoxLayout(content);
    // A phone's width goes to the rows of choices.
    const int side = Tarvola::IS_TABLET ? f : f / 3;
    outer->setContentsMargins(side, f, side, f);

    // A comfortable column on a tablet, the whole width on a phone.
    auto *column = new QWidget(content);
    // At a font size of 20 the column stops growing at 520 pixels.
    column->setMaximumWidth(f * 26);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(f * 3 / 4);
    outer->addStretch(0);
    // The column takes the width first; once it is at its maximum, the rest goes to the two
    // stretches in equal parts and centres it.
    outer->addWidget(column, 1);
    outer->addStretch(0);

    _intro = new QLabel(column);
    _intro->setObjectName(QStringLiteral("practiceIntro"));
    _intro->setWordWrap(true);
    _intro->setTextFormat(Qt::PlainText);
    _intro->setFont(Tarvola::font(f * 9 / 10));
    _intro->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::MUTED.name()));
    columnLayout->addWidget(_intro);

    _paceLabel = heading(column);
    columnLayout->addWidget(_paceLabel);
    _pace = choiceRow(column, columnLayout, int(std::size(PACES)));
    _poolLabel = heading(column);
    columnLayout->addWidget(_poolLabel);
    _pool = choiceRow(column, columnLayout, int(PracticeOptions::POOLS.size()));
    // The numbers need no translation, so the button texts are set once here; localize later
    // replaces only the accessible names.
    for (int i = 0; i < PracticeOptions::POOLS.size(); ++i) {
        const QString n = QString::number(PracticeOptions::POOLS.at(i));
        _pool->button(i)->setText(n);
        _pool->button(i)->setAccessibleName(n);
    }

    // The take-back box with its caption; the whole row is the finger's target.
    auto *row = new QWidget(column);
    // At a font size of 20 the row is at least 48 pixels high, and it is never lower than
    // MIN_CONTROL.
    row->setMinimumHeight(qMax(int(Tarvola::MIN_CONTROL), int(f * 2.4)));
    // The first arg call puts the box size, at least 18, into both places of %1; the second fills
    // %2 and %3 with the colours of the border and of the checked state.
    row->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px;"
                                      " border-radius: 4px; border: 2px solid %2;"
                                      " background: white; }"
                                      "QCheckBox::indicator:checked { border-color: %3;"
                                      " background: %3; image: url(:/icons/check.svg); }")
                           .arg(qMax(18, f))
                           .arg(Theme::MUTED.name(), Theme::ACCENT.name()));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(f / 2);
    _takeBack = new QCheckBox(row);
    _takeBack->setMinimumSize(int(Tarvola::MIN_CONTROL), int(Tarvola::MIN_CONTROL));
    rowLayout->addWidget(_takeBack, 0, Qt::AlignVCenter);
    _takeBackCaption = new platform::BoxCaption(_takeBack, row);
    _takeBackCaption->setFont(Tarvola::font(f * 9 / 10));
    rowLayout->addWidget(_takeBackCaption, 1);
    columnLayout->addWidget(row);

    _play = Theme::primaryButton(QString(), column);
    _play->setObjectName(QStringLiteral("practicePlay"));
    connect(_play, &QPushButton::clicked, this, &Practice::handlePlay);
    columnLayout->addWidget(_play);
    columnLayout->addStretch(1);
    // localize writes to the widgets made above, so it can run only when all of them exist.
    localize();
}

void Practice::localize()
{
    // Only texts and accessible names are set from here on, so the chosen buttons and the box keep
    // their state when this is called again.
    setTitle(Tarvola::text(QStringLiteral("practice.title")));
    _intro->setText(Tarvola::text(QStringLiteral("practice.intro")));
    _intro->setAccessibleName(_intro->text());
    _paceLabel->setText(Tarvola::text(QStringLiteral("practice.pace")));
    _paceLabel->setAccessibleName(_paceLabel->text());
    for (int i = 0; i < int(std::size(PACES)); ++i) {
        _pace->button(i)->setText(Tarvola::text(QString::fromLatin1(PACE_KEYS[i])));
        // The button's text alone does not say what it chooses, so the heading goes in front:
        // "Pace" and "Slow" would give "Pace: Slow". Both texts are read back from the widgets and
        // must be set before.
        _pace->button(i)->setAccessibleName(_paceLabel->text() + QStringLiteral(": ") +
                                            _pace->button(i)->text());
    }
    _poolLabel->setText(Tarvola::text(QStringLiteral("practice.pool")));
    _poolLabel->setAccessibleName(_poolLabel->text());
    for (QAbstractButton *b : _pool->buttons())
        b->setAccessibleName(_poolLabel->text() + QStringLiteral(": ") + b->text());
    _takeBackCaption->setText(Tarvola::text(QStringLiteral("practice.take_back_allowed")));
    _takeBack->setAccessibleName(_takeBackCaption->text());
    _play->setText(Tarvola::text(QStringLiteral("practice.play")));
    _play->setAccessibleName(_play->text());
}

QPushButton *Practice::paceButton(PracticeOptions::Pace pace) const
{
    // The index found in PACES is also the button's id; a pace that is not in the array gives
    // null.
    for (int i = 0; i < int(std::size(PACES)); ++i)
        if (PACES[i] == pace)
            return static_cast<QPushButton *>(_pace->button(i));
    return nullptr;
}

QPushButton *Practice::poolButton(int pool) const
{
    const qsizetype i = PracticeOptions::POOLS.indexOf(pool);
    // indexOf gives -1 for a number that is not offered. The cast holds because choiceRow puts
    // nothing but QPushButtons into the group.
    return i < 0 ? nullptr : static_cast<QPushButton *>(_pool->button(int(i)));
}

void Practice::activate()
{
    loadSettings();
}

void Practice::deactivate()
{
    saveSettings();
}

void Practice::loadSettings()
{
    // The groups are exclusive, so checking the stored choice also clears the one left from
    // before.
    paceButton(PracticeOptions::pace())->setChecked(true);
    poolButton(PracticeOptions::pool())->setChecked(true);
    _takeBack->setChecked(PracticeOptions::takeBack());
}

void Practice::saveSettings()
{
    const int pace = _pace->checkedId();
    // With nothing checked the id is -1; the stored pace is then kept, and PACES is not read out
    // of range.
    if (pace >= 0)
        PracticeOptions::setPace(PACES[pace]);
    const int pool = _pool->checkedId();
    if (pool >= 0)
        PracticeOptions::setPool(PracticeOptions::POOLS.at(pool));
    PracticeOptions::setTakeBack(_takeBack->isChecked());
    // The flush follows all three setters so that it covers each of them.
    Tarvola::SO().flush();
}

void Practice::handlePlay()
{
    platform::Navigator *nav = navigator();
    if (!nav)
        return;
    // The game is played with what is chosen now.
    saveSettings();
    QString error;
    // The returned record holds the server itself, not just its address, so dropping it would also
    // stop a server that was just started.
    const std::optional<app::PlayerInfo> info = PracticeSession::start(&error);
    if (!info) {
        // Nothing to play on: say why, over the menu.
        nav->pop();
        // The message opens on the navigator kept in the local variable, since this screen has
        // just been popped from it.
        platform::Confirm::open(nav, Tarvola::text(QStringLiteral("practice.failed")),
                                Tarvola::text(QStringLiteral("common.ok")), QString());
        return;
    }
    // The variant holds a copy of the record and with it a share in the server, which keeps the
    // server running after this function's own copy is gone.
    nav->pushNamed(QStringLiteral("Main"), QVariant::fromValue(*info));
}

} // namespace tarvola::views
