// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class QAccessibleInterface;

namespace tarvola::table {

class Deck;
class TableSpeech;

/**
 * The table as a screen reader sees it. The table's cards and seats are scene items, not
 * widgets, so Qt's own interfaces stop at the view; this one gives the view its children, in
 * reading order: the left and right seats (each with its open cards), the middle (trick and
 * talon), the game number, the player's own seat, the player's hand as a list and the turn
 * notice. Every child is a QObject (card, seat, or a TableNode of TableSpeech), so Qt's cache
 * of interfaces drops each with its object. The words come from TableSpeech.
 */
class DeckAccessible : public QAccessibleWidget
{
public:
    explicit DeckAccessible(Deck *deck);

    /** Installs the factory of the table's interfaces, once for the program. */
    static void install();
    static QAccessibleInterface *factory(const QString &className, QObject *object);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    /** The card in the keyboard's focus while the table has it. */
    QAccessibleInterface *focusChild() const override;

private:
    Deck *deck() const;
    QList<QObject *> children() const;
};

} // namespace tarvola::table
