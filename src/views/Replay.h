// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ReplayDeal.h"
#include "platform/Screen.h"

class QBoxLayout;
class QLabel;
class QSlider;

namespace tarvola::platform {
class DropDownButton;
}
namespace tarvola::table {
class Deck;
}

namespace tarvola::views {

/**
 * Replays one finished deal trick by trick: the table with the three open hands, a slider over
 * the tricks, and a button in the action bar that opens the talon and the discard. Pushed by
 * the daily games and the card history with a deal row as its data object. Each slider step
 * rebuilds the whole table from the row (ReplayDeal); only the step shown last is kept.
 */
class Replay : public platform::Screen
{
    Q_OBJECT
public:
    static const QColor BACKGROUND;

    explicit Replay(QWidget *parent = nullptr);

    void activate() override;
    QList<QWidget *> actionContent() override;

    /** Sets the screen up from the deal row and shows step 0. */
    void showGame();
    /** Shows step s; the trick cards fly in only when s is past the step shown before. */
    void updateDeck(int s);

    const ReplayDeal &deal() const { return _deal; }
    table::Deck *deck() const { return _deck; }
    QSlider *slider() const { return _slider; }
    platform::DropDownButton *talonButton() const { return _talonBtn; }
    QLabel *talon(int i) const { return i == 0 ? _talon0 : _talon1; }
    QLabel *discard(int i) const { return i == 0 ? _discard0 : _discard1; }
    QWidget *talonGroup() const { return _talonGroup; }
    QWidget *discardGroup() const { return _discardGroup; }
    int oldValue() const { return _oldValue; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static void showCards(const std::optional<QStringList> &codes, QLabel *first, QLabel *second,
                          QWidget *group);

    ReplayDeal _deal;
    int _oldValue = 0;
    QBoxLayout *_layout = nullptr;
    table::Deck *_deck = nullptr;
    QSlider *_slider = nullptr;
    platform::DropDownButton *_talonBtn = nullptr;
    QWidget *_talonGroup = nullptr;
    QWidget *_discardGroup = nullptr;
    QLabel *_talon0 = nullptr;
    QLabel *_talon1 = nullptr;
    QLabel *_discard0 = nullptr;
    QLabel *_discard1 = nullptr;
};

} // namespace tarvola::views
