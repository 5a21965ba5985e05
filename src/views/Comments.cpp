// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Comments.h"

#include "app/CommentList.h"
#include "app/ReplyShapes.h"
#include "app/SvgPixmap.h"
#include "app/Tarvola.h"
#include "app/Util.h"
#include "platform/FilteredCollection.h"
#include "platform/Navigator.h"
#include "platform/Theme.h"
#include "renderers/RowData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHash>
#include <QJsonArray>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

namespace tarvola::views {

using app::CommentList;
using app::Tarvola;

namespace {

// Fetches the comments for a player, lists them in rows it paints itself, and filters them by
// three check boxes. startLoading() sets the filter and sends the request with the session cookie;
// handleComplete() puts the reply's items into the collection, from which CommentsInnerClass0
// measures and paints rows using the keys below. A toggled box only causes a refilter, as
// filterComments() reads the boxes directly. The captions carry counts taken from the collection's
// source, and since a new caption can change a box's width, updateLabels() ends by arranging the
// boxes again.
const QString KEY_DAY = QStringLiteral("day");
const QString KEY_ABOUT = QStringLiteral("about");
const QString KEY_AVATAR = QStringLiteral("avatar");
const QString KEY_AUTHOR = QStringLiteral("author");

/**
 * The row of the comments list: the face, the day as a bold heading and the comment below it,
 * wrapped over as many lines as it needs. Faces are drawn from their SVG once per size.
 */
class CommentsInnerClass0 : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // sizeHint() and paint() both take their sizes and fonts from these helpers. If the two
    // differed, wrapped text would be cut off or leave a blank strip.
    static int pad() { return int(Tarvola::FONT_SIZE) / 2; }
    static int face() { return int(Tarvola::ROW_HEIGHT); }
    static int textSize() { return qMax(int(Tarvola::MIN_TEXT), int(Tarvola::FONT_SIZE * 4 / 5)); }
    static QFont headingFont() { return Tarvola::font(textSize(), true); }
    static QFont messageFont() { return Tarvola::font(textSize()); }

    // The column right of the face. Its huge height only means "no limit" while text is measured.
    // With pad 8, face 60 and width 320 it starts at 76 and is 236 wide; it never gets narrower
    // than 10.
    QRect textRect(int width) const
    {
        const int left = pad() * 2 + face();
        return QRect(left, 0, qMax(10, width - left - pad()), 100000);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariantMap item = renderers::RowData::record(index);
        // Wrapping needs a width, and the option's rectangle may have none while rows are
        // measured; then the list's width is used, or 320 without a widget.
        const int width = option.rect.width() > 0 ? option.rect.width()
                          : option.widget         ? option.widget->width()
                                                  : 320;
        const QFontMetrics heading(headingFont());
        const QFontMetrics message(messageFont());
        const QString about = item.value(KEY_ABOUT).toString();
        const int textHeight =
            heading.height() +
            (about.isEmpty()
                 ? 0
                 : message.boundingRect(textRect(width), Qt::TextWordWrap, about).height());
        // The taller of face and text sets the row: a heading of 20 and a comment of 60 beat a
        // face of 60, giving 80 + 2 * 8 = 96 with pad 8.
        return QSize(width, qMax(int(Tarvola::MIN_CONTROL), qMax(face(), textHeight) + 2 * pad()));
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QVariantMap item = renderers::RowData::record(index);
        const QRect r = option.rect;
        // The view paints its rows with one painter, so pen and font are put back at the end.
        p->save();
        p->fillRect(r, (option.state & QStyle::State_Selected) ? platform::Theme::SELECTION
                                                               : platform::Theme::BACKGROUND);
        p->setPen(platform::Theme::ROW_LINE);
        p->drawLine(r.bottomLeft(), r.bottomRight());
        const int f = face();
        p->drawPixmap(r.left() + pad(), r.top() + pad(),
                      picture(item.value(KEY_AVATAR).toString(), f));
        QRect text = textRect(r.width()).translated(r.left(), r.top() + pad());
        // Replaces the measuring height by the row's real one, less the padding above and below.
        text.setHeight(r.height() - 2 * pad());
        p->setPen(platform::Theme::MUTED);
        p->setFont(headingFont());
        const QFontMetrics heading(headingFont());
        // The day stays on a single line, because sizeHint() reserves just one line for the
        // heading.
        p->drawText(QRect(text.left(), text.top(), text.width(), heading.height()),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    heading.elidedText(renderers::RowData::text(item.value(KEY_DAY)),
                                       Qt::ElideRight, text.width()));
        p->setPen(platform::Theme::TEXT);
        p->setFont(messageFont());
        // Drawn as plain text: whatever the site sent is never read as markup.
        p->drawText(text.adjusted(0, heading.height(), 0, 0), Qt::AlignLeft | Qt::TextWordWrap,
                    item.value(KEY_ABOUT).toString());
        p->restore();
    }

private:
    QPixmap picture(const QString &path, int side) const
    {
        return app::SvgPixmap::get(path, QSize(side, side));
    }
};

} // namespace

// Builds the boxes and the list, but does not put the boxes into the grid: arrangeBoxes() does
// that, as their places depend on the width. The player's id is added to COMMENTS only in
// startLoading().
Comments::Comments(QWidget *parent)
    : DataScreen(parent), COMMENTS(app::Util::MAIN_SITE() + QStringLiteral("/com-json.php?id="))
{
    setTitle(Tarvola::text(QStringLiteral("profile.comments")));
    _ac = new platform::FilteredCollection(this);
    _good = new QCheckBox(this);
    _bad = new QCheckBox(this);
    _without = new QCheckBox(this);
    _boxes = new QGridLayout;
    const int gap = int(Tarvola::FONT_SIZE) / 2;
    _boxes->setContentsMargins(gap, 0, gap, 0);
    _boxes->setHorizontalSpacing(int(Tarvola::FONT_SIZE));
    _boxes->setVerticalSpacing(0);
    for (QCheckBox *box : {_good, _bad, _without}) {
        // Every kind is listed until its box is cleared.
        box->setChecked(true);
        box->setFont(Tarvola::font(qMax(int(Tarvola::MIN_TEXT), int(Tarvola::FONT_SIZE * 4 / 5))));
        box->setMinimumHeight(int(Tarvola::MIN_CONTROL));
        // Connected after the tick above, so building the screen sets off no refilter.
        connect(box, &QCheckBox::toggled, this, &Comments::updateFilter);
    }
    _list = new QListView(this);
    _list->setModel(_ac);
    // The list does not take ownership of a delegate, so the delegate is made its child to be
    // deleted with it.
    _list->setItemDelegate(new CommentsInnerClass0(_list));
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A long comment can make a row taller than the view; scrolling by whole rows would skip over
    // parts of it.
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows are laid out again when the list is resized, as wrapped text needs another height at
    // another width.
    _list->setResizeMode(QListView::Adjust);
    _list->setWordWrap(true);
    // Rows of wrapped text are measured one by one; in batches the first screenful shows
    // before the rest of a long list is measured.
    _list->setLayoutMode(QListView::Batched);
    _list->setBatchSize(40);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setAccessibleName(title());
    connect(_list, &QListView::clicked, this,
            [this](const QModelIndex &index) { handleChange(index.row()); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(_boxes);
    layout->addWidget(_list, 1);
    updateLabels();
}

// Builds the cookie from both id and token; if either is missing the result is empty, which
// startLoading() takes as "send no cookie".
QByteArray Comments::cookieHeader()
{
    if (Tarvola::ID.isEmpty() || Tarvola::AUTH.isEmpty())
        return {};
    // Percent-encoded, so that no value can end the header or add a cookie of its own; ids and
    // tokens are letters and digits and go out unchanged.
    return "tarv_id=" + QUrl::toPercentEncoding(Tarvola::ID) +
           "; tarv_auth=" + QUrl::toPercentEncoding(Tarvola::AUTH);
}

void Comments::startLoading()
{
    // Set before the request, so the filter is there when the reply's items come in.
    _ac->setFilter([this](const QVariant &item) { return filterComments(item); });
    const QString id = playerId();
    // Without a player there is nothing to ask for, and no request goes out.
    if (id.isEmpty())
        return;
    Headers headers;
    const QByteArray cookie = cookieHeader();
    if (!cookie.isEmpty())
        headers.append({QByteArrayLiteral("Cookie"), cookie});
    get(COMMENTS + id, headers);
}

void Comments::handleComplete(const QJsonValue &reply)
{
    // The items must be in the collection before updateLabels(), which counts them for the
    // captions.
    _ac->resetSource(CommentList::items(app::ReplyShapes::listRows(reply)));
    updateLabels();
    showContent();
}

bool Comments::filterComments(const QVariant &item) const
{
    return CommentList::listed(item, _good->isChecked(), _bad->isChecked(), _without->isChecked());
}

void Comments::updateFilter()
{
    _ac->refilter();
}

void Comments::handleChange(int row)
{
    // Also turns away the row -1 of an invalid index.
    if (row < 0 || row >= _ac->count())
        return;
    const QString author = renderers::RowData::text(_ac->at(row).toMap().value(KEY_AUTHOR));
    platform::Navigator *nav = navigator();
    // A comment without an author opens nothing.
    if (author.isEmpty() || !nav)
        return;
    nav->pushNamed(QStringLiteral("Profile"), author);
}

void Comments::resizeEvent(QResizeEvent *event)
{
    DataScreen::resizeEvent(event);
    handleResize();
}

void Comments::handleResize()
{
    // The width decides the column count, and the orientation the length of the captions, so both
    // are worked out again.
    updateLabels();
}

void Comments::updateLabels()
{
    const CommentList::Counts counts = CommentList::count(_ac->source());
    // Short captions are used only on a phone held upright.
    const bool shortTexts = !Tarvola::IS_TABLET && isPortrait();
    const QStringList labels = CommentList::labels(counts, shortTexts);
    // The labels are taken by position, so this order must match the one in CommentList::labels().
    const QList<QCheckBox *> boxes{_good, _bad, _without};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->setText(labels[i]);
        boxes[i]->setAccessibleName(labels[i]);
    }
    arrangeBoxes();
}

// Places the boxes in as many columns as fit, trying three, then two; one column is taken even if
// it is too wide. For boxes of 100, 120 and 90 with spacing 16, three columns need 342 and two
// need 100 + 16 + 120 = 236, as the third box shares the first column. A room of 300 therefore
// gives two.
void Comments::arrangeBoxes()
{
    const QList<QCheckBox *> boxes{_good, _bad, _without};
    const QMargins m = _boxes->contentsMargins();
    const int room = width() - m.left() - m.right();
    const int spacing = _boxes->horizontalSpacing();
    int columns = 3;
    for (; columns > 1; --columns) {
        // The widest box of each column, for the boxes placed row by row.
        int needed = (columns - 1) * spacing;
        for (int c = 0; c < columns; ++c) {
            int widest = 0;
            for (int i = c; i < 3; i += columns)
                widest = qMax(widest, boxes[i]->sizeHint().width());
            needed += widest;
        }
        if (needed <= room)
            break;
    }
    // Most resize steps keep the same count, and then the grid is left alone.
    if (columns == _boxColumns)
        return;
    _boxColumns = columns;
    // Removing a box takes it out of the grid only; the widget lives on and is added again below.
    for (QCheckBox *box : boxes)
        _boxes->removeWidget(box);
    for (int i = 0; i < 3; ++i)
        _boxes->addWidget(boxes[i], i / columns, i % columns);
    // The last used column takes the spare width, which keeps the boxes together at the left. All
    // three are set, because a stretch left from a wider arrangement would still claim space.
    for (int c = 0; c < 3; ++c)
        _boxes->setColumnStretch(c, c == columns - 1 ? 1 : 0);
}

} // namespace tarvola::views
