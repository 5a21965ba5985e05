// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Replay.h"

#include "app/SuitColors.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/DropDownButton.h"
#include "platform/Theme.h"
#include "table/Deck.h"
#include "table/User.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvola::views {

using app::Tarvola;

// Shows a finished deal at any trick the slider points to. Activation hands the navigator to the
// deck and calls showGame, which parses the data object into a ReplayDeal, sets up seats, cards
// and slider range, and draws step 0. From then on the slider's valueChanged signal drives
// updateDeck, which asks the deal for the state at that step and passes it to the deck. The step
// shown last is remembered to tell forward moves from backward ones.
const QColor Replay::BACKGROUND(0xF0F0F0);

// Builds all widgets once and leaves seats, slider, card groups and button hidden; showGame
// reveals those the deal has data for.
Replay::Replay(QWidget *parent) : Screen(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BACKGROUND);
    setPalette(palette);
    const int f = int(Tarvola::FONT_SIZE);

    _deck = new table::Deck(this);
    for (int seat = table::Deck::YOU; seat <= table::Deck::RIGHT; ++seat)
        _deck->user(seat)->hide();

    _slider = new QSlider(Qt::Horizontal, this);
    _slider->setRange(0, 0);
    // A page step of one makes a page key or a click on the groove move by a single trick.
    _slider->setPageStep(1);
    _slider->setAccessibleName(Tarvola::text(QStringLiteral("replay.trick")));
    // A handle a finger can hold, on a groove along the slider's middle.
    const int knob = std::max(int(Tarvola::MIN_CONTROL), f * 2);
    // The negative margin lets the handle stick out of the thin groove. With a knob of 50 the
    // groove is 10 thick and the margin is (50 - 10) / 2 = 20 on each side, so the handle measures
    // 10 + 20 + 20 = 50 across. The call with two strings fills %3 and %4 together, so the order
    // of the arguments matters.
    _slider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: %1px; border-radius: %2px;"
                       " background: %3; }"
                       "QSlider::groove:vertical { width: %1px; border-radius: %2px;"
                       " background: %3; }"
                       "QSlider::handle { background: %4; border-radius: %5px;"
                       " width: %6px; height: %6px; margin: -%7px; }")
            .arg(knob / 5)
            .arg(knob / 10)
            .arg(platform::Theme::ROW_LINE.name(), platform::Theme::ACCENT.name())
            .arg(knob / 2)
            .arg(knob)
            .arg((knob - knob / 5) / 2));
    _slider->hide();
    // Fires for changes made by code as well as by the user, which is why showGame blocks the
    // slider's signals while it sets the range.
    connect(_slider, &QSlider::valueChanged, this, &Replay::updateDeck);

    // The talon and the discard, each a caption over its two cards, in the drop-down panel.
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("replayCards"));
    panel->setStyleSheet(QStringLiteral("#replayCards { background: white; }"));
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(f, f / 2, f, f / 2);
    panelLayout->setSpacing(f * 2);
    // Takes the label pointers by reference, so each call fills two of the screen's fields, and
    // returns the hidden box for showCards to show or hide as a whole.
    const auto group = [&](const QString &key, QLabel *&first, QLabel *&second) {
        auto *box = new QWidget(panel);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *caption = new QLabel(Tarvola::text(key), box);
        // Captions are four fifths of the font size but never below 12: 20 gives 16, while 10
        // would give 8 and is raised to 12.
        caption->setFont(Tarvola::font(qMax(12, f * 4 / 5), true));
        caption->setStyleSheet(QStringLiteral("color: %1;").arg(platform::Theme::MUTED.name()));
        layout->addWidget(caption);
        auto *cards = new QHBoxLayout;
        first = new QLabel(box);
        second = new QLabel(box);
        for (QLabel *label : {first, second}) {
            label->setTextFormat(Qt::PlainText);
            label->setFont(Tarvola::embFont(int(f * 1.1)));
            cards->addWidget(label);
        }
        layout->addLayout(cards);
        box->setAccessibleName(caption->text());
        panelLayout->addWidget(box);
        box->hide();
        return box;
    };
    _talonGroup = group(QStringLiteral("replay.talon"), _talon0, _talon1);
    _discardGroup = group(QStringLiteral("replay.discard"), _discard0, _discard1);

    const int bar = std::max(int(Tarvola::MIN_CONTROL), int(f * 2.3));
    _talonBtn = new platform::DropDownButton(this);
    _talonBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    _talonBtn->setIcon(platform::Theme::svgIcon(QStringLiteral(":/icons/cards.svg"), bar,
                                                platform::Theme::BAR_TEXT));
    _talonBtn->setIconSize(QSize(bar * 2 / 3, bar * 2 / 3));
    _talonBtn->setFixedSize(bar, bar);
    _talonBtn->setToolTip(Tarvola::text(QStringLiteral("replay.talon")));
    _talonBtn->setAccessibleName(_talonBtn->toolTip());
    _talonBtn->setContent(panel);
    _talonBtn->hide();

    _layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _layout->addWidget(_deck, 1);
    _layout->addWidget(_slider);
}

// The button is handed over even while hidden; showGame alone decides whether it can be seen.
QList<QWidget *> Replay::actionContent()
{
    return {_talonBtn};
}

// Every activation starts the deal again from step 0, whatever step was shown before.
void Replay::activate()
{
    _deck->navigator = navigator();
    showGame();
}

// Fills one card group, or hides it when the deal has no such pair. The list must hold two codes,
// as at(1) is read without a check; ReplayDeal's pair() lets only lists of exactly two through.
void Replay::showCards(const std::optional<QStringList> &codes, QLabel *first, QLabel *second,
                       QWidget *group)
{
    if (!codes) {
        group->hide();
        return;
    }
    QLabel *labels[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const QString code = codes->at(i);
        labels[i]->setText(ReplayDeal::cardLabel(code));
        labels[i]->setAccessibleName(labels[i]->text());
        // The colour is taken from the raw code, because the label text no longer contains the
        // suit symbol.
        labels[i]->setStyleSheet(
            QStringLiteral("color: %1;").arg(app::SuitColors::textColor(code).name()));
    }
    group->show();
}

void Replay::showGame()
{
    _deal = ReplayDeal(data().toJsonObject());
    // Must be reset before updateDeck(0) below, so that the opening position counts as no forward
    // move.
    _oldValue = 0;
    // Number 12 and day "3 May" give "#12 3 May"; without a number the leading space is trimmed
    // off.
    const QString number = _deal.rid().isEmpty() ? QString() : QLatin1Char('#') + _deal.rid();
    setTitle((number + QLatin1Char(' ') + _deal.day()).trimmed());
    // Everything is hidden before the validity check, so a row that cannot be replayed does not
    // leave parts of the previous deal on the screen.
    for (int seat = table::Deck::YOU; seat <= table::Deck::RIGHT; ++seat)
        _deck->user(seat)->hide();
    _talonGroup->hide();
    _discardGroup->hide();
    _talonBtn->hide();
    _slider->hide();
    if (!_deal.isValid())
        return;

    showCards(_deal.talon(), _talon0, _talon1, _talonGroup);
    showCards(_deal.discard(), _discard0, _discard1, _discardGroup);
    _talonBtn->setVisible(_deal.talon() || _deal.discard());

    const auto seats = _deal.seats();
    for (int p = 0; p < 3; ++p) {
        if (!seats[size_t(p)])
            continue;
        table::User *user = _deck->user(p);
        user->setData(QJsonObject{{QStringLiteral("id"), seats[size_t(p)]->id},
                                  {QStringLiteral("bid"), seats[size_t(p)]->bid}});
        // The deal's own picture, whatever the seat chose from its id.
        user->setAvatar(Tarvola::avatarRequest(seats[size_t(p)]->avatar));
    }

    if (_deal.tricks() > 0) {
        // Changing the range or value of a slider left at, say, 7 would emit valueChanged and run
        // updateDeck halfway through the setup. The blocker lasts to the end of this block, and
        // the explicit call after it draws the start once.
        const QSignalBlocker quiet(_slider);
        // Both ends count: ten tricks give eleven positions, 0 being the deal before the first
        // trick.
        _slider->setRange(0, _deal.tricks());
        _slider->setValue(0);
        _slider->show();
    }
    updateDeck(0);
}

void Replay::updateDeck(int s)
{
    // Any jump ahead counts as forward, from 2 to 6 as well as from 3 to 4. Going back or
    // redrawing the same step does not, and the deal then names no played cards.
    const bool forward = s > _oldValue;
    const ReplayDeal::Step step = _deal.step(s, forward);
    // A seat nobody holds keeps its empty optional, which tells the deck apart from a player whose
    // hand is an empty list.
    std::array<std::optional<QStringList>, 3> hands;
    std::array<std::optional<QString>, 3> cards;
    for (int p = 0; p < 3; ++p) {
        const auto &seat = step.seats[size_t(p)];
        if (!seat)
            continue;
        table::User *user = _deck->user(p);
        user->setPrev(seat->prev);
        user->setTrix(seat->trix);
        hands[size_t(p)] = seat->hand;
        cards[size_t(p)] = seat->card;
    }
    _deck->setGameNumber(QString::number(s));
    if (_deal.isValid()) {
        _deck->updateCards(0, hands[0], cards[0], 0, hands[1], cards[1], 0, hands[2], cards[2], 0,
                           step.table);
    }
    // Stored last, since the comparison at the top needs the previous step.
    _oldValue = s;
}

void Replay::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    // A square window counts as landscape.
    const bool portrait = height() > width();
    _layout->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _slider->setOrientation(portrait ? Qt::Horizontal : Qt::Vertical);
    // A fifth of the screen across the slider, all of it along; in landscape the first trick
    // is at the top.
    _slider->setInvertedAppearance(!portrait);
    // Both limits are set on both axes, so the fixed size of the former orientation is lifted. At
    // 400 by 800 the slider is 160 high and free in width; turned to 800 by 400 it is 160 wide and
    // free in height.
    if (portrait) {
        _slider->setMinimumSize(0, height() / 5);
        _slider->setMaximumSize(QWIDGETSIZE_MAX, height() / 5);
    } else {
        _slider->setMinimumSize(width() / 5, 0);
        _slider->setMaximumSize(width() / 5, QWIDGETSIZE_MAX);
    }
}

} // namespace tarvola::views
