// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Menu.h"

#include "ConfirmExit.h"
#include "app/Device.h"
#include "app/SettingsStore.h"
#include "app/SvgPixmap.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"
#include "platform/Confirm.h"
#include "platform/DropDownButton.h"
#include "platform/FilteredCollection.h"
#include "platform/Navigator.h"
#include "platform/Theme.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHash>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QSvgRenderer>

namespace tarvola::views {

using app::Tarvola;
using platform::Theme;

// Builds the start screen: a list of entries that lead to other screens, a logo that takes the
// spare room, a help button and a drop-down of languages. The constructor makes the widgets and
// then calls init(), which settles the locale chain and has localize() fill in the texts and
// entries. A tap on an entry pushes the view named in it; a tap on a language goes through
// changeLocale(), which stores the choice and runs localize() again. Row height depends on a
// file-wide compact flag that arrange() sets from the screen's size and the number of entries, so
// the delegate, the list height and the layout must agree on it.
const QList<Menu::Language> Menu::LANGUAGES{
    {QStringLiteral("English"), QStringLiteral("en_US"), QStringLiteral(":/flags/en.svg")},
    {QStringLiteral("Русский"), QStringLiteral("ru_RU"), QStringLiteral(":/flags/ru.svg")},
    {QStringLiteral("Deutsch"), QStringLiteral("de_DE"), QStringLiteral(":/flags/de.svg")},
};

namespace {
// init() compares the stored locale with this one and leaves the default chain untouched when they
// match.
const QString RU = QStringLiteral("ru_RU");
// The settings key that changeLocale() writes and init() reads back at the next start.
const QString LOCALE = QStringLiteral("LOCALE");

// Side of the square bar buttons: 2.3 times the font size, but not below the smallest control
// size. The language button derives its wider shape and its icon size from it.
int barSide()
{
    return qMax(int(Tarvola::MIN_CONTROL), int(Tarvola::FONT_SIZE * 2.3));
}

// A phone on its side has little height: its rows are as low as a finger allows.
bool compactRows = false;

// One height serves every entry row, which the list's uniform item sizes and the height sums in
// arrange() rely on. The result changes with compactRows, so a height taken before the flag flips
// must not be used after it.
int entryHeight()
{
    if (compactRows)
        return qMax(int(Tarvola::MIN_CONTROL) + 4, int(Tarvola::FONT_SIZE * 2.4));
    return qMax(int(Tarvola::ROW_HEIGHT) * 2, int(Tarvola::FONT_SIZE * 2.8));
}

/**
 * The height of a list of entries in the room there is: all of them when they fit, else whole
 * rows and half of the next, so that the player sees at once that the list goes on.
 */
int fittedListHeight(int listHeight, int room)
{
    const int e = entryHeight();
    if (listHeight <= room)
        return listHeight;
    // Half a row is set aside before whole rows are counted. With rows of 50, a list of 250 and
    // room for 200, (200 - 25) / 50 gives 3 rows, so the height is 175. At least one whole row is
    // kept, so in room for 60 the result is 75, more than the room.
    const int whole = qMax(1, (room - e / 2) / e);
    return whole * e + e / 2;
}

// Used both for the row size and for the fixed height of the drop-down list in init(), so the two
// stay in step.
int languageHeight()
{
    return qMax(int(Tarvola::ROW_HEIGHT) * 2, int(Tarvola::FONT_SIZE * 2.4));
}

/** Pictures drawn once per size; the rows repaint often while the list scrolls. */
QPixmap picture(const QString &path, QSize size, qreal dpr)
{
    return app::SvgPixmap::get(path, size, dpr);
}

void paintRowBackground(QPainter *p, const QStyleOptionViewItem &option, const QRect &r)
{
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool hovered = option.state & QStyle::State_MouseOver;
    // Pressed wins over hovered. The fill covers the whole row, so it has to come before the icon,
    // the text and the dividing line.
    p->fillRect(r, pressed ? Theme::SELECTION : hovered ? QColor(0xF7F5F0) : QColor(Qt::white));
}
} // namespace

/** Draws a menu entry: its icon, the label and, below it, the second line. */
class MenuInnerClass1 : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Follows compactRows through entryHeight(). The list keeps the sizes it has laid out,
        // which is why arrange() asks for a new layout when the flag changes.
        return {option.rect.width(), entryHeight()};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const Menu::Entry entry = index.data(Qt::UserRole).value<Menu::Entry>();
        const QRect r = option.rect;
        const int f = int(Tarvola::FONT_SIZE);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        paintRowBackground(p, option, r);
        // The icon takes 64% of the row and is centred in it: a row of 50 gives a side of 32 with
        // 9 above.
        const int side = int(r.height() * 0.64);
        const int left = f * 3 / 4;
        const QRect icon(r.left() + left, r.top() + (r.height() - side) / 2, side, side);
        p->drawPixmap(icon, picture(entry.icon, icon.size(), p->device()->devicePixelRatioF()));

        const int textLeft = icon.right() + f * 3 / 4;
        const int chevron = f;
        // The text ends before the chevron and the right margin. With a font size of 20, a row 300
        // wide and an icon of 32, the text starts at 61 and is 203 wide, leaving 20 for the
        // chevron and 15 for the margin.
        const QRect text(textLeft, r.top(), r.right() - textLeft - chevron - left, r.height());
        const QFont labelFont = Tarvola::font(f * 9 / 10, true);
        const QFont msgFont = Tarvola::font(qMax(11, f * 7 / 10));
        const QFontMetrics lm(labelFont);
        const QFontMetrics mm(msgFont);
        p->setPen(Theme::TEXT);
        p->setFont(labelFont);
        // Without a second line the label is centred alone in the row.
        if (entry.msg.isEmpty()) {
            p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                        lm.elidedText(entry.label, Qt::ElideRight, text.width()));
        } else {
            // The two lines are centred as one block: line heights of 20 and 15 in a row of 50
            // start 7 below the row's top.
            const int block = lm.height() + mm.height();
            const int top = text.top() + (text.height() - block) / 2;
            p->drawText(QRect(text.left(), top, text.width(), lm.height()),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        lm.elidedText(entry.label, Qt::ElideRight, text.width()));
            p->setFont(msgFont);
            p->setPen(Theme::MUTED);
            p->drawText(QRect(text.left(), top + lm.height(), text.width(), mm.height()),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        mm.elidedText(entry.msg, Qt::ElideRight, text.width()));
        }

        // A chevron says the row leads somewhere.
        const qreal cx = r.right() - left - chevron / 2.0;
        const qreal cy = r.center().y() + 0.5;
        const qreal a = f / 4.0;
        QPen pen(Theme::MUTED, qMax(1.5, f / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p->setPen(pen);
        p->drawPolyline(QPolygonF{QPointF(cx - a / 2, cy - a), QPointF(cx + a / 2, cy),
                                  QPointF(cx - a / 2, cy + a)});

        // The line separates two rows, so the last row goes without it. It starts at the text, not
        // at the icon, and lies on the row's bottom pixel.
        if (index.row() + 1 < index.model()->rowCount())
            p->fillRect(QRect(textLeft, r.bottom(), r.right() - textLeft + 1, 1), Theme::ROW_LINE);
        p->restore();
    }
};

/** Draws a language: its flag and its name; the language in force carries a tick. */
class MenuInnerClass0 : public QStyledItemDelegate
{
public:
    // The cast is there because a QObject parent must not be const; the delegate itself reads the
    // menu through a const pointer.
    explicit MenuInnerClass0(const Menu *menu)
        : QStyledItemDelegate(const_cast<Menu *>(menu)), _menu(menu)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), languageHeight()};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const Menu::Language language = index.data(Qt::UserRole).value<Menu::Language>();
        const QRect r = option.rect;
        const int f = int(Tarvola::FONT_SIZE);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        paintRowBackground(p, option, r);
        const int h = int(r.height() * 0.42);
        // The flag keeps a 3:2 shape: a row of 48 gives a flag 20 high and 30 wide.
        const QRect flag(r.left() + f / 2, r.top() + (r.height() - h) / 2, h * 3 / 2, h);
        p->drawPixmap(flag, picture(language.icon, flag.size(), p->device()->devicePixelRatioF()));
        // The language in force is recognised by its flag's path, so each language needs a picture
        // of its own. When the leading locale is not in LANGUAGES, setLangIcon() falls back to the
        // Russian flag and the tick stands there.
        const bool current = _menu && _menu->langIcon() == language.icon;
        // The width leaves one and a half font sizes free at the right. The tick starts about 1.35
        // font sizes from the edge, so a label that fits does not run into it.
        const QRect text(flag.right() + f / 2, r.top(), r.right() - flag.right() - f * 2,
                         r.height());
        p->setFont(Tarvola::font(f * 4 / 5, current));
        p->setPen(Theme::TEXT);
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, language.label);
        if (current) {
            const qreal x = r.right() - f * 1.1;
            const qreal y = r.center().y();
            const qreal a = f / 4.0;
            p->setPen(QPen(Theme::ACCENT, qMax(2.0, f / 8.0), Qt::SolidLine, Qt::RoundCap,
                           Qt::RoundJoin));
            p->drawPolyline(QPolygonF{QPointF(x - a, y), QPointF(x - a / 3, y + a * 0.7),
                                      QPointF(x + a, y - a * 0.8)});
        }
        p->restore();
    }

private:
    // Asked at every paint, so the tick follows a change of language without any change to the
    // model.
    const Menu *_menu = nullptr;
};

namespace {
/** The program's mark above or beside the entries, drawn to fit the room it gets. */
class Logo : public QWidget
{
public:
    explicit Logo(QWidget *parent) : QWidget(parent)
    {
        setAccessibleName(QStringLiteral("Tarvola"));
        // A tiny minimum lets the layout squeeze the logo rather than the list.
        setMinimumSize(1, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        static const QString path = QStringLiteral(":/splash/splash.svg");
        // The drawing's own size, read once: the logo is never more than twice as large, since
        // a huge logo on a tablet looks like a placeholder.
        static const QSize natural = QSvgRenderer(path).defaultSize();
        // A drawing that could not be loaded has no size; the logo then stays blank.
        if (natural.isEmpty())
            return;
        const int margin = int(Tarvola::FONT_SIZE) / 2;
        const QRect area = rect().adjusted(margin, margin, -margin, -margin);
        QSize size = natural;
        // Both limits apply at once. A drawing of 200 by 100 in an area of 300 by 300 is first
        // bounded to 300 by 200 and then scaled to 300 by 150; in 1000 by 1000 it stops at 400 by
        // 200.
        size.scale(area.size().boundedTo(natural * 2), Qt::KeepAspectRatio);
        // In a widget smaller than its margins the area has no positive size left, and there is
        // nothing to draw.
        if (size.isEmpty())
            return;
        QRect r(QPoint(), size);
        r.moveCenter(area.center());
        QPainter p(this);
        p.drawPixmap(r.topLeft(), app::SvgPixmap::get(path, size, devicePixelRatioF()));
    }
};
} // namespace

Menu::Menu(QWidget *parent) : Screen(parent)
{
    _ac = new platform::FilteredCollection(this);
    _ac->setLabel([](const QVariant &item) {
        const Entry e = item.value<Entry>();
        // Joins both lines of the row into one text, since the delegate paints them separately; an
        // entry without a second line gives its label alone.
        return e.msg.isEmpty() ? e.label : e.label + QStringLiteral(", ") + e.msg;
    });
    _languages = new platform::FilteredCollection(this);
    _languages->setLabel([](const QVariant &item) { return item.value<Language>().label; });

    _logo = new Logo(this);
    _login = new QListView(this);
    _login->setModel(_ac);
    _login->setItemDelegate(new MenuInnerClass1(_login));
    _login->setFrameShape(QFrame::NoFrame);
    _login->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _login->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Holds because entryHeight() gives the same height for every row.
    _login->setUniformItemSizes(true);
    _login->setMouseTracking(true);
    _login->setSelectionMode(QAbstractItemView::NoSelection);
    _login->setFocusPolicy(Qt::TabFocus);
    _login->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    connect(_login, &QListView::clicked, this,
            [this](const QModelIndex &index) { handleChange(index.row()); });

    _listPane = new QFrame(this);
    _listPane->setObjectName(QStringLiteral("menuPane"));
    auto *paneLayout = new QVBoxLayout(_listPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(_login);

    _layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _layout->addWidget(_logo, 1);
    _layout->addWidget(_listPane, 0);

    _helpBtn = Theme::barButton(QStringLiteral(":/icons/help.svg"),
                                Tarvola::text(QStringLiteral("help.title")), barSide(), this);
    connect(_helpBtn, &QToolButton::clicked, this, &Menu::openHelp);

    _langBtn = new platform::DropDownButton(this);
    _langBtn->setMinimumSize(barSide() * 5 / 4, barSide());
    _langBtn->setIconSize(QSize(barSide() * 3 / 5, barSide() * 2 / 5));
    // Made without a parent because it goes into the drop-down's panel below, not into this
    // screen's layout.
    _lang = new QListView;
    _lang->setModel(_languages);
    _lang->setItemDelegate(new MenuInnerClass0(this));
    _lang->setFrameShape(QFrame::NoFrame);
    _lang->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lang->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lang->setSelectionMode(QAbstractItemView::NoSelection);
    _lang->setMouseTracking(true);
    _lang->setStyleSheet(QStringLiteral("QListView { background: white; border: none; }"));
    connect(_lang, &QListView::clicked, this, [this](const QModelIndex &index) {
        changeLocale(_languages->at(index.row()).value<Language>().locale);
    });
    _langBtn->setContent(_lang);

    // Comes last: init() runs localize() and arrange(), which use the buttons, both lists and the
    // layout made above.
    init();
}

Menu::~Menu()
{
    // Cuts the dialog's signals first, so that its closing cannot call into a screen that is being
    // destroyed.
    if (_exit)
        _exit->disconnect(this);
    // The action bar borrowed these; they go with the screen.
    if (_langBtn && _langBtn->parent() != this)
        _langBtn->deleteLater();
    if (_helpBtn && _helpBtn->parent() != this)
        _helpBtn->deleteLater();
}

void Menu::init()
{
    // Starts from the default chain. A stored value counts only when it is a string of five
    // characters, such as "de_DE"; it then goes in front, and the defaults stay behind it. A
    // stored "ru_RU" adds nothing.
    _locales = app::TextTable::LOCALES;
    const QJsonValue stored = Tarvola::SO().value(LOCALE);
    if (stored.isString() && stored.toString().size() == 5 && stored.toString() != RU)
        _locales.prepend(stored.toString());
    // The chain must be in force before localize() asks for the first text.
    Tarvola::texts().setLocaleChain(_locales);
    localize();
    QVector<QVariant> languages;
    for (const Language &l : LANGUAGES)
        languages.append(QVariant::fromValue(l));
    // Filled once, not in localize(), since each language is named in its own tongue whatever the
    // locale.
    _languages->resetSource(languages);
    const int f = int(Tarvola::FONT_SIZE);
    // Exactly as high as its rows, which is why the list can do without scroll bars. A language
    // added to LANGUAGES makes it higher by itself.
    _lang->setFixedSize(f * 9, languageHeight() * int(LANGUAGES.size()));
}

// Sets every text of the screen anew and rebuilds the entries, as these carry translated strings.
// Called at the start and after each change of language, once the new locale chain is in force.
void Menu::localize()
{
    setTitle(Tarvola::text(QStringLiteral("menu.title")));
    setLangIcon();
    const QString help = Tarvola::text(QStringLiteral("help.title"));
    _helpBtn->setToolTip(help);
    _helpBtn->setAccessibleName(help);
    const QString language = Tarvola::text(QStringLiteral("menu.language"));
    _langBtn->setToolTip(language);
    _langBtn->setAccessibleName(language);
    _login->setAccessibleName(Tarvola::text(QStringLiteral("menu.title")));
    _lang->setAccessibleName(language);

    const QString play = Tarvola::text(QStringLiteral("menu.play"));
    // An entry holds its icon, the name of the view it opens, its label and its second line. The
    // view name goes to the navigator as it stands, so it must not be translated.
    QVector<QVariant> entries{
        QVariant::fromValue(Entry{QStringLiteral(":/icons/app.svg"), QStringLiteral("DE"), play,
                                  QStringLiteral("Tarvola")}),
        QVariant::fromValue(Entry{QStringLiteral(":/icons/practice.svg"),
                                  QStringLiteral("Practice"),
                                  Tarvola::text(QStringLiteral("menu.practice")),
                                  Tarvola::text(QStringLiteral("menu.practice_msg"))}),
        QVariant::fromValue(Entry{QStringLiteral(":/icons/medal.svg"),
                                  QStringLiteral("LoadTop"),
                                  Tarvola::text(QStringLiteral("menu.weekly")),
                                  {}}),
        QVariant::fromValue(Entry{QStringLiteral(":/icons/misere.svg"),
                                  QStringLiteral("LoadDaily"),
                                  Tarvola::text(QStringLiteral("menu.daily")),
                                  {}}),
        QVariant::fromValue(Entry{QStringLiteral(":/icons/settings.svg"),
                                  QStringLiteral("Settings"),
                                  Tarvola::text(QStringLiteral("menu.settings")),
                                  {}}),
    };
    if (app::Device::instance().isAndroid()) {
        // Each goes on top of the one before, leaving Odnoklassniki first.
        entries.prepend(
            QVariant::fromValue(Entry{QStringLiteral(":/icons/fb.svg"), QStringLiteral("FB"), play,
                                      QStringLiteral("Facebook")}));
        entries.prepend(
            QVariant::fromValue(Entry{QStringLiteral(":/icons/vk.svg"), QStringLiteral("VK"), play,
                                      QStringLiteral("Vkontakte")}));
        entries.prepend(
            QVariant::fromValue(Entry{QStringLiteral(":/icons/mr.svg"), QStringLiteral("MR"), play,
                                      QStringLiteral("Mail.ru")}));
        entries.prepend(
            QVariant::fromValue(Entry{QStringLiteral(":/icons/ok.svg"), QStringLiteral("OK"), play,
                                      QStringLiteral("Odnoklassniki")}));
    }
    _ac->resetSource(entries);
    // The number of entries decides the list's height and whether rows turn compact, so the layout
    // follows the new list.
    arrange();
}

void Menu::setLangIcon()
{
    // An empty chain gives an empty string here, which matches no language and leaves the Russian
    // flag set below.
    const QString first = _locales.value(0);
    _langIcon = QStringLiteral(":/flags/ru.svg");
    for (const Language &l : LANGUAGES)
        if (l.locale == first)
            _langIcon = l.icon;
    const QSize size = _langBtn->iconSize();
    _langBtn->setIcon(QIcon(picture(_langIcon, size, qMax<qreal>(1, devicePixelRatioF()))));
    // The model has not changed, so the list must be told to repaint for the tick to move.
    _lang->viewport()->update();
}

void Menu::changeLocale(const QString &locale)
{
    // The chosen locale leads; an earlier mention further down changes nothing, so it goes.
    _locales.removeAll(locale);
    // With a chain of de_DE, ru_RU, en_US, choosing en_US gives en_US, de_DE, ru_RU: the former
    // choice stays as the next fallback.
    _locales.prepend(locale);
    Tarvola::texts().setLocaleChain(_locales);
    app::SettingsStore &store = Tarvola::SO();
    store.setValue(LOCALE, locale);
    // Written out at once, so the choice does not depend on an orderly exit.
    store.flush();
    _langBtn->closePanel();
    localize();
}

void Menu::handleChange(int row)
{
    // An invalid index has row -1 and is ignored like a row past the end.
    if (row < 0 || row >= _ac->count())
        return;
    const Entry entry = _ac->at(row).value<Entry>();
    if (auto *nav = navigator())
        nav->pushNamed(entry.view);
}

void Menu::openHelp()
{
    if (auto *nav = navigator())
        nav->pushNamed(QStringLiteral("Help"));
}

int Menu::entryCount() const
{
    return _ac->count();
}

Menu::Entry Menu::entryAt(int row) const
{
    // The row must lie between 0 and entryCount() - 1; unlike handleChange(), this does not check
    // it.
    return _ac->at(row).value<Entry>();
}

QWidget *Menu::navigationContent()
{
    return _helpBtn;
}

QList<QWidget *> Menu::actionContent()
{
    return {_langBtn};
}

void Menu::activate()
{
    // Draws the flag again on every return to the screen, at the pixel ratio the screen has by
    // then.
    setLangIcon();
    const app::Device &device = app::Device::instance();
    // The question before leaving is asked only on Samsung devices running Android; elsewhere
    // handleBackKey() leaves the key to its caller.
    _confirmBack = device.isAndroid() && device.isSamsung();
}

void Menu::deactivate()
{
    _confirmBack = false;
    if (_exit) {
        // Disconnected before it is cancelled, so that this closing does not reach
        // handleExitClosed() as if the player had answered.
        _exit->disconnect(this);
        _exit->cancel();
    }
    _langBtn->closePanel();
}

bool Menu::handleBackKey()
{
    if (!_confirmBack)
        return false;
    // One question at a time: while the dialog is open, a further back key is swallowed and opens
    // no second one.
    if (!_exit) {
        _exit = ConfirmExit::open(this);
        connect(_exit, &platform::Confirm::closed, this, &Menu::handleExitClosed);
    }
    return true;
}

void Menu::handleExitClosed(bool confirmed)
{
    // Cleared before quitting, so that the next back key can ask again if the program goes on
    // running.
    _exit = nullptr;
    // A platform that refuses to quit leaves the menu as it is.
    if (confirmed)
        app::Device::instance().quit();
}

void Menu::arrange()
{
    // A call that comes before the constructor has made the layout has nothing to arrange yet.
    if (!_layout)
        return;
    const int f = int(Tarvola::FONT_SIZE);
    const bool portrait = isPortrait();
    // Rows are as low as a finger allows on a phone on its side, and on a phone whose entries
    // would not all fit at the comfortable height (the Android menu with every network).
    bool compact = !portrait && !Tarvola::IS_TABLET;
    if (portrait && !Tarvola::IS_TABLET) {
        // The choice is measured at the comfortable height whatever is in force now. With nine
        // entries of 56 or, compact, 48 in a height of 480, 504 does not fit and the rows turn
        // compact. Measured at 48, the 432 would seem to fit, and the rows would flip back at the
        // next resize. The old flag is then restored, so that the comparison below still notices a
        // change.
        const bool wasCompact = std::exchange(compactRows, false);
        compact = _ac->count() * entryHeight() > height() - 1;
        compactRows = wasCompact;
    }
    if (compact != compactRows) {
        compactRows = compact;
        _login->doItemsLayout();
    }
    // Taken after the flag is settled, since entryHeight() depends on it.
    const int listHeight = _ac->count() * entryHeight();
    // Relies on the constructor giving the pane a QVBoxLayout.
    auto *paneLayout = static_cast<QVBoxLayout *>(_listPane->layout());
    if (portrait) {
        _layout->setDirection(QBoxLayout::TopToBottom);
        _layout->setContentsMargins(0, 0, 0, 0);
        // Undoes the fixed width of the landscape branch; otherwise the pane would stay narrow
        // after a turn to portrait.
        _listPane->setMinimumWidth(0);
        _listPane->setMaximumWidth(QWIDGETSIZE_MAX);
        _listPane->setStyleSheet(
            QStringLiteral("#menuPane { background: white; border-top: 1px solid %1; }")
                .arg(Theme::ROW_LINE.name()));
        // One pixel at the top keeps the rows off the pane's border line; the 1 taken from the
        // height below is the same pixel.
        paneLayout->setContentsMargins(0, 1, 0, 0);
        paneLayout->setAlignment(_login, Qt::AlignTop);
        // The entries come first; the mark takes what room is left, and goes when there is little.
        const int room = height() - listHeight - 1;
        // With a height of 600, a list of 280 and a font size of 20, 319 is left and the logo
        // shows, as it needs 80. When the list has to scroll, the room is negative and the logo
        // goes.
        _logo->setVisible(room >= f * 4);
        _login->setFixedHeight(qMax(entryHeight(), fittedListHeight(listHeight, height() - 1)));
        _layout->setStretch(0, 1);
        _layout->setStretch(1, 0);
        // Clears the centring set in landscape, so that the pane fills the full width again.
        _layout->setAlignment(_listPane, Qt::Alignment());
    } else {
        _layout->setDirection(QBoxLayout::LeftToRight);
        // A phone on its side is short: the list takes all the height and most of the width.
        const int v = Tarvola::IS_TABLET ? f : f / 2;
        _layout->setContentsMargins(f, v, f * 2, v);
        _logo->setVisible(true);
        const int radius = qMax(8, f / 2);
        _listPane->setStyleSheet(
            QStringLiteral("#menuPane { background: white; border: 1px solid %1;"
                           " border-radius: %2px; }")
                .arg(Theme::ROW_LINE.name())
                .arg(radius));
        // The rows stay clear of the rounded corners.
        paneLayout->setContentsMargins(1, radius / 2, 1, radius / 2);
        paneLayout->setAlignment(_login, Qt::AlignVCenter);
        // At most 22 font sizes wide. With a font size of 20, a phone 800 wide gives 440, since
        // two thirds less 20 would be 513; at 640 wide the share decides and gives 406.
        _listPane->setFixedWidth(
            qMin(f * 22, (Tarvola::IS_TABLET ? width() * 3 / 5 : width() * 2 / 3) - f));
        // The outer margins and the padding for the corners come off the height first. On a phone
        // 360 high with a font size of 20, 330 is left; nine rows of 48 do not fit, so the list
        // shows six and a half, 312.
        _login->setFixedHeight(
            qMax(entryHeight(), fittedListHeight(listHeight, height() - v * 2 - radius)));
        _layout->setStretch(0, 1);
        _layout->setStretch(1, 0);
        _layout->setAlignment(_listPane, Qt::AlignVCenter);
    }
}

// A turn of the device arrives here as a new size, so the switch between portrait and landscape
// needs no other trigger.
void Menu::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    arrange();
}

} // namespace tarvola::views
