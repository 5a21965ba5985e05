// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/TarvEvent.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <optional>

namespace tarvola::testing {

/** One action event as the game screen would receive it. */
struct SeenAction
{
    QString type;
    QString event;
    std::optional<QString> arg;
    bool bubbles = false;
    QObject *firstTarget = nullptr;
};

/**
 * Stands in for the game screen: a parent widget that takes every action event bubbling up
 * from its children, and notes which object the event was dispatched on first.
 */
class ActionSpy : public QWidget
{
public:
    QList<SeenAction> actions;

    /** Watches a list so the first target of each event is known. */
    void watch(QObject *list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == protocol::TarvEvent::qtType() && !_first)
            _first = watched;
        return false;
    }

    bool event(QEvent *e) override
    {
        if (e->type() != protocol::TarvEvent::qtType())
            return QWidget::event(e);
        const auto *t = static_cast<protocol::TarvEvent *>(e);
        actions << SeenAction{t->type(), t->event(), t->arg(), t->bubbles(), _first};
        _first = nullptr;
        e->accept();
        return true;
    }

private:
    QObject *_first = nullptr;
};

} // namespace tarvola::testing
