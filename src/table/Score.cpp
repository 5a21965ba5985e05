// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Score.h"

#include "Money.h"
#include "UserDirectory.h"
#include "app/Device.h"
#include "app/Tarvola.h"
#include "protocol/JsonInt.h"

#include <QJsonValue>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tarvola::table {

using app::Tarvola;

// Keeps the last record of each seat and shows it as texts and coin heaps on a painted sheet.
// Incoming JSON is turned into a Seat and compared with the stored one; a difference starts a
// zero-length timer, so several changes in a row end in one refresh. The refresh sets fonts,
// figures, colours and names on the child widgets, then places them. Placement and painting both
// work in fractions of the sheet's width and height, so a change to the proportions in one has to
// be matched in the other.
const QString Score::PRICE_PREFIX = QStringLiteral("Цена распасов: ");
const QColor Score::PLUS_COLOR(0x00, 0x66, 0x00);
const QColor Score::MINUS_COLOR(0xCC, 0x00, 0x00);
const QColor Score::PRICE_COLOR(0x00, 0x00, 0xCC);
const QColor Score::NAME_COLOR(0x55, 0x55, 0x55);

namespace {

// Whole numbers of a double stay exact up to here.
constexpr double EXACT_LIMIT = 9007199254740992.0;

// Cuts toward zero, so 12.9 gives 12 and -12.9 gives -12. A missing or non-numeric field counts as
// 0, and the clamp comes before the cast because converting a double outside the range of qint64
// is undefined.
qint64 wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return 0;
    return qint64(std::clamp(std::trunc(d), -EXACT_LIMIT, EXACT_LIMIT));
}

// Reads the column bits: 6 means POOL and WHIST1 (2 + 4). Negative or non-numeric input gives no
// bits, and the upper limit, the largest 32-bit unsigned value, keeps the conversion defined.
Score::Changed changedBits(const QJsonValue &value)
{
    if (!value.isDouble())
        return {};
    const double d = value.toDouble();
    if (!std::isfinite(d) || d < 0)
        return {};
    return Score::Changed::fromInt(unsigned(std::min(std::trunc(d), 4294967295.0)));
}

/** A column: a list of numbers, or none when the field is not a list. Non-numbers are left out. */
Score::Entries entries(const QJsonValue &value)
{
    // No list and an empty list differ when seats are compared, though both show as an empty
    // column.
    if (!value.isArray())
        return std::nullopt;
    QList<double> list;
    const QJsonArray array = value.toArray();
    list.reserve(array.size());
    for (const QJsonValue &entry : array) {
        if (entry.isDouble() && std::isfinite(entry.toDouble()))
            list.append(entry.toDouble());
    }
    return list;
}

// The shortest digits that read back as the same double, never with an exponent: 10 gives "10" and
// 2.5 gives "2.5".
QString number(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

const Score::Entries &Score::Seat::column(Column c) const
{
    switch (c) {
    case MOUNT:
        return mount;
    case POOL:
        return pool;
    case WHIST1:
        return whist1;
    case WHIST2:
        break;
    }
    return whist2;
}

Score::Score(QWidget *parent) : QWidget(parent), _refreshTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("score"));
    setAccessibleName(Tarvola::text(QStringLiteral("main.score")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _refreshTimer->setSingleShot(true);
    // With no delay the timer fires once control is back in the event loop, after the code that
    // asked for the refresh has finished.
    _refreshTimer->setInterval(0);
    connect(_refreshTimer, &QTimer::timeout, this, &Score::refresh);

    // Creates a text and enters it in _texts, the list through which refresh() hands out fonts; a
    // text made without it would keep its own font. A negative position leaves the number off the
    // object name.
    const auto text = [this](const QString &name, int pos, bool wrap) {
        auto *t = new Text(this, wrap);
        t->setObjectName(pos < 0 ? name : name + QString::number(pos));
        _texts.append(t);
        return t;
    };
    for (int pos = 0; pos < SEATS; ++pos) {
        Parts &parts = _parts[pos];
        parts.money = new Money(this);
        parts.money->setObjectName(QStringLiteral("coins%1").arg(pos));
    }
    // Made after the coin stacks, so that the figures lie above any coin that reaches them.
    for (int pos = 0; pos < SEATS; ++pos) {
        Parts &parts = _parts[pos];
        parts.moneyText = text(QStringLiteral("money"), pos, true);
        parts.moneyText->setHalo(true);
        parts.moneyText->setColor(MINUS_COLOR);
        parts.mount = text(QStringLiteral("mount"), pos, true);
        parts.pool = text(QStringLiteral("pool"), pos, true);
        parts.whist1 = text(QStringLiteral("whist1"), pos, true);
        parts.whist2 = text(QStringLiteral("whist2"), pos, true);
        // Whose the columns are: each player's name at the edge of his part of the sheet.
        parts.name = text(QStringLiteral("name"), pos, true);
        parts.name->setColor(NAME_COLOR);
    }
    // A name may become known after the seat record that needs it, so news from the directory also
    // leads to a refresh.
    connect(UserDirectory::instance(), &UserDirectory::usersUpdated, this, &Score::scheduleRefresh);
    _price = text(QStringLiteral("price"), -1, false);
    _price->setColor(PRICE_COLOR);
    _price->hide();
    _center = text(QStringLiteral("center"), -1, false);
    _center->setRuns({{QString::number(MAX_POOL), true}});
    scheduleRefresh();
}

Score::~Score() = default;

// The position must be 0 to 2; at() throws for anything else.
Score::Text *Score::columnText(int pos, Column c) const
{
    const Parts &parts = _parts.at(pos);
    switch (c) {
    case MOUNT:
        return parts.mount;
    case POOL:
        return parts.pool;
    case WHIST1:
        return parts.whist1;
    case WHIST2:
        break;
    }
    return parts.whist2;
}

void Score::update(const QJsonArray &users, int pass)
{
    const int rounds = qMax(0, pass);
    if (rounds != _rounds) {
        _rounds = rounds;
        scheduleRefresh();
    }
    for (const QJsonValue &entry : users) {
        if (!entry.isObject())
            continue;
        const QJsonObject record = entry.toObject();
        // A record without money is passed over whole, and the seat keeps what it had.
        if (!record.contains(QLatin1String("money")))
            continue;
        const int p = protocol::JsonInt::toInt(record.value(QLatin1String("pos")));
        if (p == YOU || p == LEFT || p == RIGHT)
            updateUser(record, p);
    }
}

// The new record replaces the stored one instead of being merged into it: a column missing here is
// empty afterwards.
void Score::updateUser(const QJsonObject &record, int pos)
{
    if (pos < 0 || pos >= SEATS)
        return;
    Seat seat;
    seat.id = DirectoryRecord::textOf(record.value(QLatin1String("id")));
    seat.money = wholeNumber(record.value(QLatin1String("money")));
    seat.changed = changedBits(record.value(QLatin1String("changed")));
    seat.mount = entries(record.value(QLatin1String("mount")));
    seat.pool = entries(record.value(QLatin1String("pool")));
    seat.whist1 = entries(record.value(QLatin1String("whist1")));
    seat.whist2 = entries(record.value(QLatin1String("whist2")));
    // The comparison covers every field, so a record sent again unchanged costs no refresh.
    if (seat == _seats[pos])
        return;
    _seats[pos] = std::move(seat);
    scheduleRefresh();
}

bool Score::finished() const
{
    for (const Seat &seat : _seats) {
        // The list is tested for presence and length before last() is read. A pool of {10, 16}
        // counts as finished, a lone {16} does not.
        if (!seat.pool || seat.pool->size() < 2 || seat.pool->last() < MAX_POOL)
            return false;
    }
    return true;
}

// Acts at once on the coins now in the heaps; an amount still waiting for a refresh is not among
// them.
void Score::shake()
{
    for (const Parts &parts : _parts)
        parts.money->shake();
}

int Score::fontSizeFor(int width)
{
    // The narrow tiers of 8 and 10 would be unreadable on a phone.
    if (width < 640)
        return qMax(12, int(Tarvola::MIN_TEXT));
    // Each limit belongs to the tier above it: a width of 640 gives 18, 900 gives 24 and 1200
    // gives 36.
    if (width < 900)
        return 18;
    if (width < 1200)
        return 24;
    return 36;
}

// For {10, 14, 16} with the last one bold this gives "10.14." plain and "16" bold; without bold it
// is the single run "10.14.16".
Score::Runs Score::columnRuns(const Entries &list, bool boldLast)
{
    if (!list || list->isEmpty())
        return {};
    QString head;
    const qsizetype last = list->size() - 1;
    for (qsizetype i = 0; i < last; ++i)
        head += number(list->at(i)) + QLatin1Char('.');
    const QString end = number(list->at(last));
    if (!boldLast)
        return {{head + end, false}};
    // A single entry has nothing before it, so no empty run is put in front.
    if (head.isEmpty())
        return {{end, true}};
    return {{head, false}, {end, true}};
}

// Round i costs i, but at most 3. Five rounds give "1 - 2 - 3 - 3 - " after the prefix and a bold
// "3" for the latest.
Score::Runs Score::priceRuns(int rounds)
{
    if (rounds <= 0)
        return {};
    const int shown = qMin(rounds, MAX_SHOWN_ROUNDS);
    QString head = PRICE_PREFIX;
    for (int i = 1; i < shown; ++i)
        head += QString::number(qMin(i, 3)) + QStringLiteral(" - ");
    return {{head, false}, {QString::number(qMin(rounds, 3)), true}};
}

QString Score::moneyString(qint64 amount)
{
    return QStringLiteral("%1$").arg(amount);
}

void Score::scheduleRefresh()
{
    // Starting a timer that is already running only restarts it, so repeated requests merge into
    // one.
    _refreshTimer->start();
}

bool Score::refreshPending() const
{
    return _refreshTimer->isActive();
}

void Score::refresh()
{
    // A direct call also does the work of a pending one, which would otherwise run a second time.
    _refreshTimer->stop();
    // The font tier follows the width of the last layout pass.
    if (fontSizeFor(width()) != _fontSize) {
        // _fontSize starts at 0, which no tier returns, so the first refresh always sets the
        // fonts.
        _fontSize = fontSizeFor(width());
        const QFont plain = Tarvola::font(_fontSize);
        const QFont bold = Tarvola::font(_fontSize, true);
        for (Text *text : std::as_const(_texts))
            text->setTextFont(plain, bold);
    }
    for (int pos = 0; pos < SEATS; ++pos) {
        const Seat &seat = _seats[pos];
        const Parts &parts = _parts[pos];
        // Does nothing for an unchanged amount, so a refresh for another reason does not throw the
        // coins again.
        parts.money->update(seat.money);
        parts.moneyText->setRuns({{moneyString(seat.money), true}});
        // Zero takes the minus colour too.
        parts.moneyText->setColor(seat.money > 0 ? PLUS_COLOR : MINUS_COLOR);
        for (Column c : {MOUNT, POOL, WHIST1, WHIST2})
            columnText(pos, c)->setRuns(columnRuns(seat.column(c), seat.changed.testFlag(c)));
        const DirectoryRecord *who = UserDirectory::cachedUser(seat.id);
        const QString name = who ? who->name : QString();
        parts.name->setRuns({{name, false}});
        parts.name->setAccessibleName(name);
        parts.name->setVisible(!name.isEmpty());
    }
    // Remembered before the text changes, with a null rectangle standing for a hidden line. The
    // check at the end compares it with the new place, so appearing, moving and vanishing each
    // repaint the sheet.
    const QRect priceBefore = _price->isVisible() ? _price->geometry() : QRect();
    _price->setRuns(priceRuns(_rounds));
    _price->setVisible(_rounds > 0);
    placeParts();
    // The paper slip under the price line belongs to the sheet's own drawing.
    if (_price->isVisible() ? _price->geometry() != priceBefore : !priceBefore.isNull())
        QWidget::update();
}

QSize Score::sizeHint() const
{
    const QSize screen = app::Device::instance().screenSize();
    // Without a known screen size or a positive scale the division has no useful result, so a
    // fixed size is given.
    if (screen.isEmpty() || Tarvola::SCALE <= 0)
        return {320, 480};
    return (QSizeF(screen) / Tarvola::SCALE).toSize();
}

QSize Score::minimumSizeHint() const
{
    return {120, 120};
}

void Score::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The children are laid out in the later refresh, not here, so a run of resize events can
    // share one layout. The font tier is chosen anew there as well.
    scheduleRefresh();
}

void Score::place(Text *text, qreal x, qreal y, qreal width)
{
    // The height is asked for the rounded width the text really gets, since wrapping depends on
    // it.
    const int wide = qMax(1, qRound(width));
    text->setGeometry(qRound(x), qRound(y), wide, text->heightForWidth(wide));
}

void Score::placeParts()
{
    const qreal w = width();
    const qreal h = height();
    // Makes a heap a sixth of the sheet wide: at a width of 690 that is 115 pixels, so k is 1.
    const qreal k = (w / 6) / Money::W;
    for (const Parts &parts : _parts) {
        if (parts.money->scale() != k)
            parts.money->setScale(k);
    }
    // The upper stacks hang a twelfth of the width down. On a wide sheet that would put them over
    // the money figure below them, so there they rise just enough to clear it.
    const qreal upperY = qMax(0.0, qMin(w / 12, h / 5 - Money::H * k));
    // On a sheet 690 wide, upperY is 25 at height 500 (500 / 5 - 75) and 57.5 at height 800, where
    // the twelfth of the width is the smaller. At height 300 the first term is -15, and the outer
    // limit keeps the heap at the top edge.
    _parts[YOU].money->move(qRound(w / 6 + w / 12), qRound(2 * h / 3));
    _parts[LEFT].money->move(qRound(w / 12), qRound(upperY));
    _parts[RIGHT].money->move(qRound(w - w / 6 - w / 12), qRound(upperY));

    const Parts &you = _parts[YOU];
    // The figure starts at w / 3 while the heap beside it reaches from w / 4 to 5w / 12, so the
    // two overlap; the halo and the stacking order keep the figure readable.
    place(you.moneyText, w / 3, 2 * h / 3, w / 6);
    place(you.mount, 5 * w / 12, 2 * h / 3 - h / 12, w / 6);
    place(you.pool, w / 2, 2 * h / 3 + h / 12, w / 6);
    place(you.whist1, w / 6, h - h / 12, w / 3);
    place(you.whist2, w / 2, h - h / 12, w / 3);
    place(you.name, w / 3, h - h / 6 + 2, w / 3);
    const Parts &left = _parts[LEFT];
    place(left.name, 0, 2, w / 6);
    place(left.moneyText, w / 6, h / 5, w / 6);
    place(left.mount, w / 3, h / 4, w / 6);
    place(left.pool, w / 6, h / 2, w / 6);
    place(left.whist1, 0, h / 4, w / 6);
    place(left.whist2, 0, 3 * h / 4, w / 6);
    const Parts &right = _parts[RIGHT];
    place(right.name, 5 * w / 6, 2, w / 6);
    place(right.moneyText, 2 * w / 3, h / 5, w / 6);
    place(right.mount, w / 2, h / 4, w / 6);
    place(right.pool, 2 * w / 3, h / 2, w / 6);
    place(right.whist1, 5 * w / 6, 3 * h / 4, w / 6);
    place(right.whist2, 5 * w / 6, h / 4, w / 6);
    // The line is centred on the full width; it takes only the width its text needs.
    const int priceWidth = qMin(qMax(1, int(w) - 2 * int(Tarvola::PADDING)),
                                _price->sizeHint().width() + 2 * _fontSize);
    // The width leaves one font size free on each side of the text, but never exceeds the sheet
    // less its padding.
    _price->setGeometry(qRound((w - priceWidth) / 2), qRound(h / 24), priceWidth,
                        qMax(1, qRound(h / 12)));
    _center->setGeometry(QRectF(w / 2 - w / 24, h / 2 - h / 24, w / 12, h / 12).toRect());
}

void Score::paintEvent(QPaintEvent *)
{
    const qreal w = width();
    const qreal h = height();
    const qreal dpr = devicePixelRatioF();
    // Hairlines on the middle of a device pixel stay one crisp pixel wide at any scale.
    const auto snap = [dpr](qreal v) { return (std::floor(v * dpr) + 0.5) / dpr; };
    // The right and bottom edges are drawn one device pixel further in, so that they fall inside
    // the box. At ratio 1 a box from 0 to 100 has its lines at 0.5 and 99.5, the first and last
    // pixel columns.
    const auto box = [&snap, dpr](qreal x, qreal y, qreal width, qreal height) {
        const qreal right = x + width - 1 / dpr;
        const qreal bottom = y + height - 1 / dpr;
        return QRectF(QPointF(snap(x), snap(y)), QPointF(snap(right), snap(bottom)));
    };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black);
    // A cosmetic pen of width 0 is one device pixel wide under any transform.
    pen.setWidth(0);
    pen.setCosmetic(true);
    painter.setPen(pen);

    // The three fills go from back to front, each covering part of the one before: the whist areas
    // at the edge, then the pools, then the mountains in the middle. Another order would hide the
    // smaller ones.
    painter.setBrush(QColor(0xCC, 0xFF, 0xCC));
    painter.drawRect(box(0, 0, w, h));
    painter.setBrush(QColor(0xCC, 0xCC, 0xFF));
    painter.drawRect(box(w / 6, 0, 2 * w / 3, 5 * h / 6));
    painter.setBrush(QColor(0xFF, 0xCC, 0xCC));
    painter.drawRect(box(w / 3, 0, w / 3, 2 * h / 3));

    painter.setBrush(Qt::NoBrush);
    // The two slanted lines and the upright one above the centre divide the sheet into the three
    // players' parts.
    const QPointF corners[] = {{0, h}, {w / 2, h / 2}, {w, h}};
    painter.drawPolyline(corners, 3);
    const qreal middle = snap(w / 2);
    painter.drawLine(QPointF(middle, 0), QPointF(middle, h / 2));
    // These three short lines split each player's edge strip into its two whist columns.
    painter.drawLine(QPointF(middle, snap(5 * h / 6)), QPointF(middle, h));
    painter.drawLine(QPointF(0, snap(h / 2)), QPointF(w / 6, snap(h / 2)));
    painter.drawLine(QPointF(5 * w / 6, snap(h / 2)), QPointF(w, snap(h / 2)));

    // Drawn after the lines to cover the point where they meet. The smaller side sets the radius,
    // so it stays a circle on a sheet of any shape.
    const qreal r = qMin(w, h) / 12;
    painter.setBrush(QColor(0xFF, 0xFF, 0xCC));
    painter.drawEllipse(QPointF(w / 2, h / 2), r, r);

    // The price line crosses the upper middle line; a slip of paper under it keeps it legible.
    if (_price->isVisible()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xC8));
        const QRectF line = _price->geometry();
        // The line's box grows with the sheet's height, but the slip stays within 1.6 times the
        // text's height, centred in the box.
        const qreal tall = qMin(line.height(), _price->sizeHint().height() * 1.6);
        const QRectF slip(line.left(), line.center().y() - tall / 2, line.width(), tall);
        painter.drawRoundedRect(slip, tall / 3, tall / 3);
    }
}

void Score::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes here too.
    event->accept();
}

void Score::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that slides off the sheet before the release does not count as a tap.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    event->accept();
}

} // namespace tarvola::table
