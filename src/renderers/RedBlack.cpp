// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "RedBlack.h"

#include "RowData.h"

#include "app/SuitColors.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/Theme.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>

namespace tarvola::renderers {

using app::Tarvola;
using app::Util;

namespace {

// Shows a list of choices and turns a tap or key press into an action. attach() wires both inputs
// to choose(), which reads the row's event and argument from the model and dispatches them on the
// list. Key presses pass through an event filter first, so digits and Enter are taken before the
// list handles them. Painting and sizing use the same label and font, and neither changes any
// state.
const QString KEY_LABEL = QStringLiteral("label");
const QString KEY_EVENT = QStringLiteral("event");
const QString KEY_ARG = QStringLiteral("arg");

QFont choiceFont()
{
    return Tarvola::font(int(Tarvola::FONT_SIZE));
}

std::optional<QString> field(const QModelIndex &index, const QString &key)
{
    const QVariantMap record = RowData::record(index);
    const auto it = record.constFind(key);
    if (it == record.constEnd())
        return std::nullopt;
    const QString text = RowData::text(it.value());
    // A value that is neither text nor number comes back as a null string and counts as absent. An
    // empty string that is present is kept, so choose() tests the event for emptiness itself.
    if (text.isNull())
        return std::nullopt;
    return text;
}

/** The keys of a list of choices; it sees them before the list's own keyboard search would. */
class ChoiceKeys : public QObject
{
public:
    // The list is the filter's parent and deletes it, so the plain pointer needs no check.
    explicit ChoiceKeys(QListView *list) : QObject(list), _list(list) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != _list || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const int row = RedBlack::digitRow(key->key());
        if (row >= 0) {
            RedBlack::choose(_list, row);
            // A digit is consumed even when choose() refuses it: 7 in a list of five rows asks for
            // row 6, nothing is dispatched, and the list's keyboard search still does not see the
            // key.
            return true;
        }
        // Return is the main key and Enter the one on the keypad. Without a current row the key
        // goes on to the list.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            _list->currentIndex().isValid()) {
            RedBlack::choose(_list, _list->currentIndex().row());
            return true;
        }
        return false;
    }

private:
    QListView *_list;
};

} // namespace

RedBlack::RedBlack(QObject *parent) : QStyledItemDelegate(parent) {}

RedBlack *RedBlack::attach(QListView *list)
{
    auto *delegate = new RedBlack(list);
    list->setItemDelegate(delegate);
    list->setUniformItemSizes(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate is the connection's context, so the connection ends with it. Call attach() once
    // per list: a second call adds a second connection, and a tap would then dispatch twice.
    connect(list, &QListView::clicked, delegate,
            [list](const QModelIndex &index) { choose(list, index.row()); });
    list->installEventFilter(new ChoiceKeys(list));
    return delegate;
}

bool RedBlack::choose(QListView *list, int row)
{
    if (!list || !list->model() || row < 0 || row >= list->model()->rowCount())
        return false;
    const QModelIndex index = list->model()->index(row, 0);
    const std::optional<QString> name = event(index);
    if (!name || name->isEmpty())
        return false;
    // The outcome of the dispatch is not passed on; true means that the row had an event to send.
    RowData::dispatchAction(list, *name, arg(index));
    return true;
}

int RedBlack::digitRow(int key)
{
    // The digit key codes are consecutive, so 3 gives row 2. The 0 key gives -1.
    return key >= Qt::Key_1 && key <= Qt::Key_9 ? key - Qt::Key_1 : -1;
}

QString RedBlack::label(const QModelIndex &index)
{
    const QVariantMap record = RowData::record(index);
    if (record.contains(KEY_LABEL))
        return RowData::text(record.value(KEY_LABEL));
    return index.data(Qt::DisplayRole).toString();
}

QColor RedBlack::colorOf(const QString &label)
{
    return app::SuitColors::textColor(label);
}

std::optional<QString> RedBlack::event(const QModelIndex &index)
{
    return field(index, KEY_EVENT);
}

std::optional<QString> RedBlack::arg(const QModelIndex &index)
{
    return field(index, KEY_ARG);
}

QSize RedBlack::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    int width = option.rect.width();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        width = view->viewport()->width();
    const QFontMetrics fm(choiceFont());
    // With a font height of 20 and PADDING 4, text is 28 and a third more makes 37; ROW_HEIGHT
    // wins if it is larger.
    const int text = fm.height() + 2 * int(Tarvola::PADDING);
    // A little air around a row makes it an easy target for a thumb.
    const int height = qMax(int(Tarvola::ROW_HEIGHT), text + text / 3);
    // The four paddings are the two side insets of paint(). A long label can make the row wider
    // than the viewport, as this text is not wrapped.
    return QSize(qMax(width, fm.horizontalAdvance(label(index)) + 4 * int(Tarvola::PADDING)),
                 height);
}

void RedBlack::paint(QPainter *painter, const QStyleOptionViewItem &option,
                     const QModelIndex &index) const
{
    const QRect r = option.rect;
    painter->save();
    // A selected row counts as pressed, so it keeps the highlight after the finger lifts for as
    // long as it stays selected.
    const bool pressed = option.state & (QStyle::State_Selected | QStyle::State_Sunken);
    painter->fillRect(r, pressed ? platform::Theme::SELECTION : QColor(Qt::white));
    const int inset = 2 * int(Tarvola::PADDING);
    painter->fillRect(QRect(r.left() + inset, r.bottom(), r.width() - 2 * inset, 1),
                      platform::Theme::ROW_LINE);
    const QString text = label(index);
    painter->setFont(choiceFont());
    painter->setPen(colorOf(text));
    painter->drawText(r.adjusted(inset, 0, -inset, 0), Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace tarvola::renderers
