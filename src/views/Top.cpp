// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Top.h"

#include "TopInnerClass0.h"
#include "app/Tarvola.h"
#include "platform/JsonCollection.h"
#include "platform/Navigator.h"
#include "platform/Theme.h"
#include "renderers/RowData.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvola::views {

using app::Tarvola;
using platform::Theme;

// Fills a list from the rows handed to the screen and keeps the last search and tapped position in
// two statics. activate() loads the rows, reapplies the remembered search through handleSearch(),
// then queues restoreIndex() for a later turn of the event loop. A tap records its position in
// INDEX before the profile is pushed, and restoreIndex() resets it to -1 once it has scrolled
// there. The model and the row delegate call back into static functions, so the name filter takes
// its search text from LOWER and not from an argument.
QString Top::LOWER;
int Top::INDEX = -1;

Top::Top(QWidget *parent) : Screen(parent)
{
    setTitle(Tarvola::text(QStringLiteral("menu.weekly")));
    const int f = int(Tarvola::FONT_SIZE);

    _search = new QLineEdit(this);
    _search->setFont(Tarvola::font(qMax(12, f * 4 / 5)));
    _search->setPlaceholderText(Tarvola::text(QStringLiteral("top.hint")));
    _search->setAccessibleName(Tarvola::text(QStringLiteral("top.search")));
    _search->hide();
    connect(_search, &QLineEdit::returnPressed, this, &Top::handleSearch);

    const int bar = qMax(40, int(f * 2.3));
    _searchBtn = Theme::barButton(QStringLiteral(":/icons/search.svg"),
                                  Tarvola::text(QStringLiteral("top.search")), bar, this);
    connect(_searchBtn, &QToolButton::clicked, this, &Top::handleSearch);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _list = new QListView(this);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setAccessibleName(Tarvola::text(QStringLiteral("menu.weekly")));
    _ac = new platform::JsonCollection(this);
    _ac->setLabel(&Top::labelFunc);
    _list->setModel(_ac);
    // The delegate installs itself on the list in its constructor, so no setItemDelegate() call
    // follows here.
    _renderer = new TopInnerClass0(&Top::iconFunc, _list);
    layout->addWidget(_list);
    connect(_list, &QListView::clicked, this, &Top::handleChange);
}

QWidget *Top::titleContent()
{
    return _search;
}

QList<QWidget *> Top::actionContent()
{
    return {_searchBtn};
}

void Top::activate()
{
    // The filter of an earlier visit goes before the new rows are set; handleSearch() puts one
    // back only when LOWER has text.
    _ac->setFilter({});
    _ac->setSource(QJsonValue::fromVariant(data()));
    if (!LOWER.isEmpty()) {
        _search->setText(LOWER);
        handleSearch();
    }
    // Once the list has its size and rows laid out.
    QTimer::singleShot(0, this, &Top::restoreIndex);
}

void Top::restoreIndex()
{
    // A screen covered before its turn came leaves the position to the one now on top.
    const platform::Navigator *nav = navigator();
    if (nav && nav->top() != this)
        return;
    // The bound is the collection's current count: with 5 rows, an INDEX of 5 or more returns here
    // and is kept, not reset.
    if (INDEX <= 0 || INDEX >= _ac->count())
        return;
    // The list's size and scroll range must be final, or the scroll would be cut short.
    if (QLayout *own = layout())
        own->activate();
    _list->doItemsLayout();
    _list->scrollTo(_ac->index(INDEX), QAbstractItemView::PositionAtCenter);
    INDEX = -1;
}

void Top::handleSearch()
{
    const QString text = _search->text();
    if (!text.isEmpty()) {
        // LOWER is written before the filter is set because filterNames() compares against it.
        // Searching with an empty field removes the filter but leaves LOWER alone, so the next
        // activate() brings the last non-empty search back.
        LOWER = text.toLower();
        _ac->setFilter(&Top::filterNames);
    } else {
        _ac->setFilter({});
    }
    _ac->refresh();
}

bool Top::filterNames(const QJsonValue &row)
{
    const QJsonValue name = row.toObject().value(QLatin1String("name"));
    // Both sides are lower-cased, so a search for "AN" finds "Joanna". A row whose name is not a
    // string never matches.
    return name.isString() && name.toString().toLower().contains(LOWER);
}

QString Top::labelFunc(const QJsonValue &row)
{
    const QJsonObject r = row.toObject();
    const QJsonValue pos = r.value(QLatin1String("pos"));
    // The rank may come as a number or as text; without either it is empty and the label starts
    // with the dot.
    const QString rank =
        pos.isDouble() ? renderers::RowData::numberText(pos.toDouble()) : pos.toString();
    return rank + QStringLiteral(". ") + r.value(QLatin1String("name")).toString();
}

QString Top::iconFunc(const QJsonValue &row)
{
    const QJsonObject r = row.toObject();
    const bool female = r.value(QLatin1String("female")).toBool();
    if (r.value(QLatin1String("online")).toBool())
        return female ? QStringLiteral(":/avatars/female_happy.svg")
                      : QStringLiteral(":/avatars/male_happy.svg");
    return female ? QStringLiteral(":/avatars/female_offline.svg")
                  : QStringLiteral(":/avatars/male_offline.svg");
}

void Top::handleChange(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    INDEX = index.row();
    platform::Navigator *nav = navigator();
    if (nav)
        nav->pushNamed(QStringLiteral("Profile"), QVariant(_ac->at(index.row()).toObject()));
}

} // namespace tarvola::views
