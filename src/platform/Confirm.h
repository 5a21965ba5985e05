// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tarvola::platform {

/**
 * The modal confirmation pop-up: a question and two buttons in a panel centred over its owner,
 * with the rest of the window dimmed and unreachable by pointer and keyboard alike (Tab goes
 * round its two buttons; the back key, Escape, cancels it). The first button confirms, the second
 * cancels. It deletes itself when closed; closed() tells which way.
 */
class Confirm : public QWidget
{
    Q_OBJECT
public:
    /** Opens a pop-up over the owner's window; an empty cancelText makes it a notice. */
    static Confirm *open(QWidget *owner, const QString &question, const QString &confirmText,
                         const QString &cancelText);
    /** The pop-up now open, if any. */
    static Confirm *current();

    QString question() const;
    QPushButton *confirmButton() const { return _yes; }
    QPushButton *cancelButton() const { return _no; }

    void confirm() { finish(true); }
    void cancel() { finish(false); }

Q_SIGNALS:
    void closed(bool confirmed);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Confirm(QWidget *owner, const QString &question, const QString &yes, const QString &no);
    void finish(bool confirmed);
    void place();

    /** Everything else in the window takes no input while the pop-up is open. */
    void holdBack();
    void release();

    QPointer<QWidget> _owner;
    QList<QPointer<QWidget>> _heldBack;
    QWidget *_panel = nullptr;
    QLabel *_question = nullptr;
    QPushButton *_yes = nullptr;
    QPushButton *_no = nullptr;
    bool _done = false;
};

} // namespace tarvola::platform
