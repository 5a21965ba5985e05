// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// The table with the player's comfort options on.
#include "ScreenList.h"
#include "Shot.h"
#include "TableStates.h"
#include "app/ComfortOptions.h"
#include "table/Deck.h"
#include "views/Main.h"

#include <QTest>

namespace tarvola::screens {
namespace {

using app::ComfortOptions;

const ScreenList::Registration registration{
    25,
    {
        {QStringLiteral("four-colour"),
         [](Shot &s) {
             ComfortOptions::set(ComfortOptions::FOUR_COLOUR, true);
             s.pushMain();
             s.send(TableStates::openHands());
         }},
        // Large cards where the own hand has the least room: a trick and a bubble above it,
        // all twelve slots in use, the open side hands' rows beside it.
        {QStringLiteral("large-cards"),
         [](Shot &s) {
             ComfortOptions::set(ComfortOptions::LARGE_CARDS, true);
             s.pushMain();
             TableStates::play(s);
         }},
        // The player's own bubble over his seat, which large cards make lower.
        {QStringLiteral("large-cards-own-bubble"),
         [](Shot &s) {
             ComfortOptions::set(ComfortOptions::LARGE_CARDS, true);
             s.pushMain();
             TableStates::play(s);
             s.send(R"({"chat":{"str":"Хожу!","name":"Анна","id":"DE1000042","pos":0}})");
         }},
        {QStringLiteral("large-cards-talon"),
         [](Shot &s) {
             ComfortOptions::set(ComfortOptions::LARGE_CARDS, true);
             s.pushMain();
             s.send(TableStates::discarding());
         }},
        {QStringLiteral("large-cards-open"),
         [](Shot &s) {
             ComfortOptions::set(ComfortOptions::LARGE_CARDS, true);
             s.pushMain();
             s.send(TableStates::openHands());
         }},
        // Keyboard play: the focus ring on the fifth card, lifted by Up.
        {QStringLiteral("keyboard"),
         [](Shot &s) {
             s.pushMain();
             TableStates::play(s);
             for (int i = 0; i < 5; ++i)
                 QTest::keyClick(s.main()->deck(), Qt::Key_Right);
             QTest::keyClick(s.main()->deck(), Qt::Key_Up);
         }},
    }};

} // namespace
} // namespace tarvola::screens
