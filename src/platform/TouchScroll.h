// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QWidget;

namespace tarvola::platform {

/**
 * Finger scrolling for every list and scroll area of the program, set up in one place so that
 * no screen forgets it: each scroll area scrolls kinetically by drag and flick (QScroller) with
 * a thin indicator in place of desktop scroll bars, the wheel keeps working, and a press that
 * turns into a drag is never a tap. Installed once on the application by the navigator; it
 * takes every scroll area as it is first shown.
 */
class TouchScroll : public QObject
{
    Q_OBJECT
public:
    /** Installs the one filter on the application; later calls do nothing. */
    static void install();
    /** Sets up one scroll area now (the filter does it for every area when it is polished). */
    static void enable(QAbstractScrollArea *area);
    /** Whether the area was set up. */
    static bool enabled(const QAbstractScrollArea *area);
    /**
     * Fills a screen with a frameless, transparent scroll area set up for fingers and returns the
     * page inside it, for a screen of options that must scroll on a short screen. The area and
     * the page are named "<name>Scroll" and "<name>Content".
     */
    static QWidget *scrollingPage(QWidget *screen, const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    bool filterViewport(QObject *viewport, QEvent *event);

    QPointer<QObject> _pressedOn;
    QPoint _pressAt;
    bool _dragged = false;
};

} // namespace tarvola::platform
