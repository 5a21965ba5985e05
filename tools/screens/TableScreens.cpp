// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// The game screen: the lobby and the table in its main states.
#include "ScreenList.h"
#include "Shot.h"
#include "TableStates.h"
#include "views/Main.h"

namespace tarvola::screens {
namespace {

// Registers the game-screen scenes under rank 20. Each scene starts with pushMain(), which
// connects the view and makes it the target of send(); a message sent earlier would be dropped.
// Then a state from TableStates is delivered, either returned as one message for the scene to send
// or sent by the helper itself. Where a panel belongs to the picture, it is opened last, on top of
// the finished state.
const ScreenList::Registration registration{20,
                                            {
                                                {QStringLiteral("lobby"),
                                                 [](Shot &s) {
                                                     s.pushMain();
                                                     // Sends its messages itself, since the lobby needs
                                                     // two: the players and the games.
                                                     TableStates::lobby(s);
                                                 }},
                                                {QStringLiteral("bidding"),
                                                 [](Shot &s) {
                                                     s.pushMain();
                                                     s.send(TableStates::bidding());
                                                     // send() has waited for the view to handle the
                                                     // state, so the bids are there before they are
                                                     // shown.
                                                     s.main()->showBids();
                                                 }},
                                                {QStringLiteral("play"),
                                                 [](Shot &s) {
                                                     s.pushMain();
                                                     // Takes the Shot because a chat line follows the
                                                     // table state as a second message.
                                                     TableStates::play(s);
                                                 }},
                                                {QStringLiteral("open-hand"),
                                                 [](Shot &s) {
                                                     s.pushMain();
                                                     s.send(TableStates::openHands());
                                                 }},
                                                {QStringLiteral("score"),
                                                 [](Shot &s) {
                                                     s.pushMain();
                                                     s.send(TableStates::scored());
                                                     // The score lists arrive with the message just
                                                     // handled; the sheet is shown after them.
                                                     s.main()->showScore();
                                                 }},
                                                {QStringLiteral("chat"),
                                                 [](Shot &s) {
                                                     s.pushMain();
                                                     TableStates::chat(s);
                                                     // Opened after all lines have been sent, so the
                                                     // whole talk is in place when the chat appears.
                                                     s.main()->showChat();
                                                 }},
                                            }};

} // namespace
} // namespace tarvola::screens
