// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TarvEvent.h"

#include <QCoreApplication>
#include <QObject>

namespace tarvola::protocol {

// Names the player's actions and carries them as Qt events from the object where the choice was
// made toward whoever handles it. All share one registered Qt type, so a receiver compares with
// qtType() first and then reads the event's name and argument.
const QString TarvEvent::ACTION = QStringLiteral("action");

#define TARV_EVENT_NAME(n) const QString TarvEvent::n = QStringLiteral(#n);
TARV_EVENT_NAME(LOGIN)
TARV_EVENT_NAME(ALIVE)
TARV_EVENT_NAME(JOIN)
TARV_EVENT_NAME(LEAVE)
TARV_EVENT_NAME(CHAT)
TARV_EVENT_NAME(BID)
TARV_EVENT_NAME(DECLARE)
TARV_EVENT_NAME(DEFEND)
TARV_EVENT_NAME(OPEN)
TARV_EVENT_NAME(TRUST)
TARV_EVENT_NAME(BACK)
TARV_EVENT_NAME(REVEAL)
TARV_EVENT_NAME(MISS2)
TARV_EVENT_NAME(MISS1)
TARV_EVENT_NAME(EXACT)
TARV_EVENT_NAME(OVER1)
TARV_EVENT_NAME(OVER2)
TARV_EVENT_NAME(ONEMORE)
TARV_EVENT_NAME(VIDEO)
TARV_EVENT_NAME(TAKE)
TARV_EVENT_NAME(DISCARD)
TARV_EVENT_NAME(PLAY)
TARV_EVENT_NAME(MISERE)
TARV_EVENT_NAME(MISERE2)
#undef TARV_EVENT_NAME

QEvent::Type TarvEvent::qtType()
{
    // Registered once, on the first call; later calls return the same number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TarvEvent::TarvEvent(QString type, QString event, std::optional<QString> arg, bool bubbles,
                     bool cancelable)
    : QEvent(qtType()), _type(std::move(type)), _event(std::move(event)), _arg(std::move(arg)),
      _bubbles(bubbles), _cancelable(cancelable)
{
    // QEvent starts out accepted, so a handler has to accept this one explicitly.
    setAccepted(false);
}

TarvEvent *TarvEvent::clone() const
{
    return new TarvEvent(_type, _event, _arg, _bubbles, _cancelable);
}

QString TarvEvent::toString() const
{
    return QStringLiteral("type: ") + _type + QStringLiteral(", event: ") + _event;
}

bool TarvEvent::dispatch(QObject *target, TarvEvent &event)
{
    // The parent is read after the handler returns, so a handler that leaves a bubbling event
    // unaccepted must not delete its object.
    for (QObject *o = target; o; o = o->parent()) {
        event.setAccepted(false);
        QCoreApplication::sendEvent(o, &event);
        if (event.isAccepted())
            return true;
        if (!event.bubbles())
            return false;
    }
    return false;
}

} // namespace tarvola::protocol
