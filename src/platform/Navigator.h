// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ScreenRegistry.h"

#include <QPointer>
#include <QVariant>
#include <QVector>
#include <QWidget>

class QVariantAnimation;

namespace tarvola::platform {

class ActionBar;
class Screen;

/**
 * The screen navigator: an action bar over a stack of screens. For every screen on the stack
 * it keeps the factory and the data object; only the top screen exists as a widget. The
 * program's one navigator is the main window's content and lives until exit.
 */
class Navigator : public QWidget
{
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    /** The program's navigator, or nullptr before one exists. */
    static Navigator *instance();

    void push(ScreenFactory factory, const QVariant &data = {}, const QString &name = {});
    /** Pushes a registered screen; returns false when no screen has that name. */
    bool pushNamed(const QString &name, const QVariant &data = {});
    /** Pops the top screen; the one below is rebuilt from its data. False at the root. */
    bool pop();
    /** Replaces the top screen, the new one sliding in downward. */
    void replace(ScreenFactory factory, const QVariant &data = {}, const QString &name = {});
    bool replaceNamed(const QString &name, const QVariant &data = {});

    Screen *top() const;
    int depth() const { return int(_stack.size()); }
    QString topName() const { return _stack.isEmpty() ? QString() : _stack.last().name; }
    ActionBar *actionBar() const { return _bar; }
    /** The area below the action bar in which screens are shown. */
    QRect contentRect() const;
    bool isAnimating() const { return _slide != nullptr; }

    void handleBack();
    void handleMenu();

Q_SIGNALS:
    void topChanged(Screen *screen);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QString name;
        ScreenFactory factory;
        QVariant data;
    };

    void coverTop();
    void showTop();
    void layoutTop();

    ActionBar *_bar = nullptr;
    QPointer<Screen> _top;
    QVector<Entry> _stack;
    QVariantAnimation *_slide = nullptr;
};

} // namespace tarvola::platform
