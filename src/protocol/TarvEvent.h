// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QString>

#include <optional>

class QObject;

namespace tarvola::protocol {

/**
 * The action event by which the lobby list, the list of choices and the cards tell the game
 * screen what the player chose. It is sent to the object that made the choice; a bubbling
 * event travels on to the parents until one accepts it.
 */
class TarvEvent : public QEvent
{
public:
    static const QString ACTION;

    static const QString LOGIN, ALIVE, JOIN, LEAVE, CHAT;
    static const QString BID, DECLARE, DEFEND, OPEN, TRUST, BACK, REVEAL;
    static const QString MISS2, MISS1, EXACT, OVER1, OVER2, ONEMORE, VIDEO;
    static const QString TAKE, DISCARD, PLAY, MISERE, MISERE2;

    /** The Qt event type under which every TarvEvent travels. */
    static QEvent::Type qtType();

    explicit TarvEvent(QString type, QString event, std::optional<QString> arg = std::nullopt,
                       bool bubbles = false, bool cancelable = false);

    QString type() const { return _type; }
    QString event() const { return _event; }
    std::optional<QString> arg() const { return _arg; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }

    TarvEvent *clone() const override;
    QString toString() const;

    /** Sends the event to the target, and on up its parents while it bubbles unaccepted. */
    static bool dispatch(QObject *target, TarvEvent &event);

private:
    QString _type;
    QString _event;
    std::optional<QString> _arg;
    bool _bubbles = false;
    bool _cancelable = false;
};

} // namespace tarvola::protocol
