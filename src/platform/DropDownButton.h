// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QToolButton>

namespace tarvola::platform {

/**
 * A button that opens a panel below itself inside the window (so it shows in grabs and stays
 * within the screen). A tap outside the panel closes it. The panel's content widget is owned
 * by the button.
 */
class DropDownButton : public QToolButton
{
    Q_OBJECT
public:
    explicit DropDownButton(QWidget *parent = nullptr);
    ~DropDownButton() override;

    void setContent(QWidget *content);
    QWidget *content() const { return _content; }
    bool isOpen() const;

    void openPanel();
    void closePanel();

Q_SIGNALS:
    void opened();
    void closed();

private:
    QPointer<QWidget> _content;
    QPointer<QWidget> _catcher;
    QPointer<QWidget> _panel;
};

} // namespace tarvola::platform
