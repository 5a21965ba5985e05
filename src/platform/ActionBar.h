// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace tarvola::platform {

class Screen;

/**
 * The bar over the screens: navigation area (back button or the screen's own widget), the
 * title, and the screen's action widgets. Owned by the Navigator; it borrows the screen's
 * widgets while the screen is on top.
 */
class ActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit ActionBar(QWidget *parent = nullptr);

    /** Shows the bar for this screen; canGoBack adds the back button when it has none of its own.
     */
    void setScreen(Screen *screen, bool canGoBack);
    QString title() const;
    QToolButton *backButton() const { return _back; }
    int barHeight() const;

Q_SIGNALS:
    void backClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void localize();
    void updateTitle();
    void updateActions();

    QPointer<Screen> _screen;
    QHBoxLayout *_layout = nullptr;
    QHBoxLayout *_navArea = nullptr;
    QHBoxLayout *_titleArea = nullptr;
    QHBoxLayout *_actionArea = nullptr;
    QToolButton *_back = nullptr;
    QLabel *_title = nullptr;
};

} // namespace tarvola::platform
