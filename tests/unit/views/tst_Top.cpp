// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "platform/JsonCollection.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "views/Top.h"
#include "views/TopInnerClass0.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tarvola;
using views::Top;
using Medal = views::TopInnerClass0::Medal;

namespace {

// Runs the Top list screen under Qt Test, with widgets inside a real Navigator, and checks its
// static helpers on their own. For each test row init() builds a navigator with a Plain screen at
// the bottom; open() then pushes Top by its registered name with JSON rows, and search() fills the
// box and applies it. A tap leads to ProfileStub, which records the data it was given. Top::LOWER,
// Top::INDEX and ProfileStub::received are static and outlive the screens, so init() must reset
// them, or one test would leak into the next.
class ProfileStub : public platform::Screen
{
public:
    // Static because the registry's factory makes the stub, so a test has no pointer to it and
    // reads the data through the class.
    static inline QVariant received;
    void setData(const QVariant &data) override
    {
        Screen::setData(data);
        received = data;
    }
};

class Plain : public platform::Screen
{
};

// An Undefined name leaves the key out altogether; a value of another type, such as the number 7,
// is stored as given.
QJsonObject row(int pos, const QJsonValue &name)
{
    QJsonObject r{{"id", QStringLiteral("DE%1").arg(pos)}, {"pos", pos}, {"city", "Tver"}};
    if (!name.isUndefined())
        r.insert("name", name);
    return r;
}

/** Anna, Joanna, Hannah, Ivan, a row without a name, Анна; then many more to scroll. */
QJsonArray board(int extra = 0)
{
    // Rows 5 and 7 have no text name: one lacks the key, the other holds a number. "ann" occurs in
    // the first three names and in each added "Annette", so board(80) has 87 rows, of which 83
    // match.
    QJsonArray rows{row(1, "Anna"),
                    row(2, "Joanna"),
                    row(3, "Hannah"),
                    row(4, "Ivan"),
                    row(5, QJsonValue::Undefined),
                    row(6, "Анна"),
                    row(7, QJsonValue(7))};
    for (int i = 0; i < extra; ++i)
        rows.append(row(8 + i, QStringLiteral("Annette %1").arg(i)));
    return rows;
}

// toString() yields an empty string for a missing name and for a number alike, so both show up as
// "" in the expected lists.
QStringList names(Top *top)
{
    QStringList out;
    for (int i = 0; i < top->collection()->count(); ++i)
        out << top->collection()->at(i).toObject().value("name").toString();
    return out;
}

} // namespace

class tst_Top : public QObject
{
    Q_OBJECT

    testing::TestEnvironment env;
    std::unique_ptr<platform::Navigator> nav;

    // Null while another screen is uppermost, for instance after a tap has opened the profile.
    // Fetch it anew after a push or pop instead of keeping the pointer.
    Top *top() const { return dynamic_cast<Top *>(nav->top()); }
    Top *open(const QJsonValue &rows)
    {
        // An Undefined value becomes an invalid QVariant, meaning no data at all; anything else
        // travels as a QJsonValue wrapped in a QVariant.
        nav->pushNamed(QStringLiteral("Top"),
                       rows.toVariant().isValid() ? QVariant(rows) : QVariant());
        return top();
    }
    void search(const QString &text, bool button)
    {
        // setText() replaces the old text, so a second search does not append to the first.
        top()->search()->setText(text);
        if (button)
            QTest::mouseClick(top()->searchButton(), Qt::LeftButton);
        else
            QTest::keyClick(top()->search(), Qt::Key_Return);
    }
    bool rowVisible(int row) const
    {
        // visualRect() is in viewport coordinates, so a row scrolled away lies outside the
        // viewport's rectangle. A partly visible row counts as visible.
        const QRect r = top()->list()->visualRect(top()->collection()->index(row));
        return r.isValid() && top()->list()->viewport()->rect().intersects(r);
    }

private Q_SLOTS:
    void initTestCase()
    {
        platform::ScreenRegistry::add(QStringLiteral("Top"), [] { return new Top; });
        platform::ScreenRegistry::add(QStringLiteral("Profile"), [] { return new ProfileStub; });
    }

    void init()
    {
        // Runs before every data row, not just once per test function. The statics are cleared
        // before any screen exists that could read them.
        env.restart();
        Top::LOWER.clear();
        Top::INDEX = -1;
        ProfileStub::received = QVariant();
        nav = std::make_unique<platform::Navigator>();
        // The fixed small size makes the long boards overflow the list; the scroll bar checks
        // depend on that.
        nav->resize(320, 533);
        nav->show();
        nav->push([] { return new Plain; }, {}, QStringLiteral("Menu"));
    }

    // Qt Test calls this after a failed check too, so the old navigator is gone before the next
    // init().
    void cleanup() { nav.reset(); }

    void labelIsRankFullStopName_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("label");
        QTest::newRow("number") << QJsonObject{{"pos", 3}, {"name", "Anna"}} << "3. Anna";
        QTest::newRow("text") << QJsonObject{{"pos", "12"}, {"name", "Борис"}} << "12. Борис";
        QTest::newRow("no name") << QJsonObject{{"pos", 4}} << "4. ";
    }
    void labelIsRankFullStopName()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, label);
        QCOMPARE(Top::labelFunc(row), label);
    }

    void stockPictureByOnlineAndSex_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("picture");
        QTest::newRow("online woman")
            << QJsonObject{{"online", true}, {"female", true}} << ":/avatars/female_happy.svg";
        QTest::newRow("online man")
            << QJsonObject{{"online", true}, {"female", false}} << ":/avatars/male_happy.svg";
        QTest::newRow("offline woman")
            << QJsonObject{{"online", false}, {"female", true}} << ":/avatars/female_offline.svg";
        // With both keys missing the row counts as offline and male, which makes that picture the
        // fallback.
        QTest::newRow("online missing, man") << QJsonObject{} << ":/avatars/male_offline.svg";
    }
    void stockPictureByOnlineAndSex()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, picture);
        QCOMPARE(Top::iconFunc(row), picture);
    }

    void medalByCount_data()
    {
        QTest::addColumn<QJsonValue>("medals");
        QTest::addColumn<Medal>("medal");
        // The rows sit on both sides of each threshold: 100 and 99, 10 and 9, 1 and 0. Only whole
        // JSON numbers count, so the text "100" and 10.5 earn nothing.
        QTest::newRow("100") << QJsonValue(100) << Medal::Gold;
        QTest::newRow("99") << QJsonValue(99) << Medal::Silver;
        QTest::newRow("10") << QJsonValue(10) << Medal::Silver;
        QTest::newRow("9") << QJsonValue(9) << Medal::Bronze;
        QTest::newRow("1") << QJsonValue(1) << Medal::Bronze;
        QTest::newRow("0") << QJsonValue(0) << Medal::None;
        QTest::newRow("negative") << QJsonValue(-5) << Medal::None;
        QTest::newRow("a text") << QJsonValue("100") << Medal::None;
        QTest::newRow("a fraction") << QJsonValue(10.5) << Medal::None;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << Medal::None;
    }
    void medalByCount()
    {
        QFETCH(QJsonValue, medals);
        QFETCH(Medal, medal);
        QCOMPARE(views::TopInnerClass0::medalOf(medals), medal);
    }

    void listReadsTheRows_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<int>("rows");
        QTest::newRow("array") << QJsonValue(board()) << 7;
        // Top expects the array itself and does not unwrap a reply object with a "data" key.
        QTest::newRow("not an array") << QJsonValue(QJsonObject{{"data", board()}}) << 0;
        QTest::newRow("nothing") << QJsonValue(QJsonValue::Undefined) << 0;
    }
    void listReadsTheRows()
    {
        QFETCH(QJsonValue, data);
        QFETCH(int, rows);
        Top *t = open(data);
        QCOMPARE(t->collection()->count(), rows);
        QCOMPARE(t->list()->model()->rowCount(), rows);
        if (rows)
            QCOMPARE(t->list()->model()->index(2, 0).data().toString(),
                     QStringLiteral("3. Hannah"));
    }

    // A search applies on Enter or the button, lower-cases Cyrillic too, and hides rows without
    // a text name.
    void searchFiltersByName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("ANN on Enter") << "ANN" << false << QStringList{"Anna", "Joanna", "Hannah"};
        QTest::newRow("ANN on the button")
            << "ANN" << true << QStringList{"Anna", "Joanna", "Hannah"};
        // These are Cyrillic letters: lower-cased they occur in "Анна" but not in the Latin
        // "Anna".
        QTest::newRow("Cyrillic capitals") << "АН" << false << QStringList{"Анна"};
        QTest::newRow("nothing matches") << "zz" << false << QStringList{};
        QTest::newRow("empty box removes the filter")
            << "" << false << QStringList{"Anna", "Joanna", "Hannah", "Ivan", "", "Анна", ""};
    }
    void searchFiltersByName()
    {
        QFETCH(QString, text);
        QFETCH(bool, button);
        QFETCH(QStringList, shown);
        open(board());
        // Leaves one row showing, so the next search passes only if it filters the full board
        // again: "ann" would find nothing within "Ivan" alone.
        search(QStringLiteral("ivan"), false); // an earlier search, then the one of the row
        search(text, button);
        QCOMPARE(names(top()), shown);
        // An empty search removes the filter but does not overwrite LOWER, which still holds the
        // last non-empty text, "ivan".
        QCOMPARE(Top::LOWER, text.isEmpty() ? QStringLiteral("ivan") : text.toLower());
    }

    void typingAloneDoesNotFilter()
    {
        open(board());
        QTest::keyClicks(top()->search(), QStringLiteral("Ivan"));
        QCOMPARE(top()->collection()->count(), 7);
        QVERIFY(Top::LOWER.isEmpty());
    }

    void tapOpensTheProfileWithTheRow()
    {
        open(board());
        search(QStringLiteral("ann"), false);
        const QModelIndex second = top()->collection()->index(1);
        // Item views take mouse events on their viewport, and visualRect() gives the point in the
        // same coordinates.
        QTest::mouseClick(top()->list()->viewport(), Qt::LeftButton, {},
                          top()->list()->visualRect(second).center());
        QCOMPARE(nav->topName(), QStringLiteral("Profile"));
        // The profile gets the whole row object, not just its id.
        QCOMPARE(ProfileStub::received.toJsonObject(), row(2, "Joanna"));
        QCOMPARE(Top::INDEX, 1);
    }

    // Coming back from a profile: the same search, the same rows, scrolled to the tapped one.
    void visitKeepsSearchAndPosition()
    {
        open(board(80));
        search(QStringLiteral("ANN"), false);
        const int rows = top()->collection()->count();
        QCOMPARE(rows, 83);
        const int tapped = 70;
        top()->list()->scrollTo(top()->collection()->index(tapped));
        // Calls the tap handler directly. Filtered row 70 is "Annette 67", since three shorter
        // names come first.
        top()->handleChange(top()->collection()->index(tapped));
        QCOMPARE(nav->topName(), QStringLiteral("Profile"));
        nav->pop();
        // The box is refilled in lower case, although "ANN" was typed.
        QCOMPARE(top()->search()->text(), QStringLiteral("ann"));
        QCOMPARE(top()->collection()->count(), rows);
        // The restore may need the event loop, so this waits. INDEX going back to -1 shows the
        // position has been used, and only then is scrolling checked.
        QTRY_COMPARE(Top::INDEX, -1);
        QVERIFY(rowVisible(tapped));
        QVERIFY(top()->list()->verticalScrollBar()->value() > 0);
    }

    void restoreIndexOnlyWithinTheRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("kept");
        QTest::newRow("first row: no scrolling, kept at 0") << 0 << 0;
        QTest::newRow("nothing to restore") << -1 << -1;
        // board(80) has indexes 0 to 86. Index 86 is scrolled to and then cleared to -1, while 0
        // and anything from 87 up stay as they are.
        QTest::newRow("last row shown") << 86 << -1;
        QTest::newRow("one past the rows: kept") << 87 << 87;
        QTest::newRow("far past the rows: kept") << 500 << 500;
    }
    void restoreIndexOnlyWithinTheRows()
    {
        QFETCH(int, index);
        QFETCH(int, kept);
        Top::INDEX = index;
        open(board(80));
        QCOMPARE(top()->collection()->count(), 87);
        top()->restoreIndex();
        QCOMPARE(Top::INDEX, kept);
        // Only the last row moves the list; for the other indexes it stays at the top.
        QCOMPARE(top()->list()->verticalScrollBar()->value() > 0, index == 86);
    }

    // The search outlives the screen: a new list from the menu opens already filtered.
    void newListOpensWithTheLastSearch()
    {
        open(board());
        search(QStringLiteral("Jo"), true);
        // Drops the first Top, so the second can know the search only through the static LOWER.
        nav->pop();
        open(board());
        QCOMPARE(top()->search()->text(), QStringLiteral("jo"));
        QCOMPARE(names(top()), QStringList{QStringLiteral("Joanna")});
    }
};

// Supplies main() with the application object; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(tst_Top)
#include "tst_Top.moc"
