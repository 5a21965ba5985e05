// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "MainFixture.h"
#include "app/Tarvola.h"
#include "app/TextTable.h"
#include "platform/ActionBar.h"
#include "table/Deck.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

using namespace tarvola;
using namespace tarvola::testing;
using app::Tarvola;

namespace {

QJsonObject msg(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

/** The fixture connected to a fake server and logged in, the player known as DE42. */
struct Seated
{
    FakeGameServer server;
    std::unique_ptr<MainFixture> f;

    explicit Seated(const QString &locale)
    {
        server.listen();
        f = std::make_unique<MainFixture>(QList<quint16>{server.port()});
        server.waitForRequests(1);
        // Signed in nowhere, as in practice: the game screen's record names the player.
        Tarvola::ID.clear();
        Tarvola::texts().setLocaleChain({locale, QStringLiteral("ru_RU")});
    }
    ~Seated() { Tarvola::ID.clear(); }

    /** The names a screen reader reads for the rows of a list. */
    QStringList rows(const char *list) const
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f->comp(list));
        // With no reader active (offscreen) Qt does not tell a list's interface of a model
        // reset, so its cached rows go stale; a fresh interface reads what a reader would.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        iface = QAccessible::queryAccessibleInterface(f->comp(list));
        QStringList out;
        for (int i = 0; i < iface->childCount(); ++i)
            out << iface->child(i)->text(QAccessible::Name);
        return out;
    }
    /** A row of the cards-left panel, which opens outside the screen's own widgets. */
    QWidget *leftRow(int suit) const
    {
        const QString name = QStringLiteral("_left%1").arg(suit);
        for (QWidget *w : QApplication::allWidgets())
            if (w->objectName() == name)
                return w;
        return nullptr;
    }
    QString titleSaid() const
    {
        for (QLabel *label : f->nav.actionBar()->findChildren<QLabel *>())
            if (label->isVisible() && label->text() == f->main->title())
                return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        return QStringLiteral("<no title>");
    }
    QString turnSaid() const
    {
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(f->main->deck());
        return table->child(table->childCount() - 1)->text(QAccessible::Name);
    }
};

} // namespace

class tst_MainAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gameWordsAreSpoken_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("bids");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QString>("spades");

        QTest::newRow("ru_RU") << "ru_RU"
                               << "7 червей" << QStringList{"пас", "8 пик", "мизер"}
                               << QStringList{"дама червей", "семёрка пик"} << "Ваш ход"
                               << "пик: десятка, туз";
        QTest::newRow("en_US") << "en_US"
                               << "7 hearts" << QStringList{"pass", "8 spades", "misère"}
                               << QStringList{"queen of hearts", "seven of spades"} << "Your turn"
                               << "spades: ten, ace";
        QTest::newRow("de_DE") << "de_DE"
                               << "7 Herz" << QStringList{"Passe", "8 Pik", "Misere"}
                               << QStringList{"Herz Dame", "Pik Sieben"} << "Sie sind am Zug"
                               << "Pik: Zehn, Ass";
    }

    /** The title, the choices of a bid and of a play, and the turn, as a reader says them. */
    void gameWordsAreSpoken()
    {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(QStringList, bids);
        QFETCH(QStringList, cards);
        QFETCH(QString, turn);
        QFETCH(QString, spades);

        Seated s(locale);
        const QString seats = QStringLiteral(
            R"("users":[{"pos":0,"id":"DE42","hand":["7♠","Д♥"],"act":30},
                        {"pos":1,"id":"VK7","ncards":10},{"pos":2,"id":"OK9","ncards":10}])");
        s.f->main->update(msg(QStringLiteral(
                                  R"({%1,"turn":{"event":"BID","args":["Пас","8♠","Мизер"]},
                                      "bid":"7♥"})")
                                  .arg(seats)));
        // The title shows the contract in the game's words; it is said in the player's.
        QCOMPARE(s.f->main->title(), QStringLiteral("7 черв"));
        QCOMPARE(s.titleSaid(), title);
        QCOMPARE(s.rows("_bidsList"), bids);
        QCOMPARE(s.turnSaid(), turn);

        s.f->main->update(msg(QStringLiteral(R"({%1,"turn":{"event":"PLAY","args":["Д♥","7♠"]},
                                   "left":["10♠","Т♠","9♥"]})")
                                  .arg(seats)));
        QCOMPARE(s.rows("_bidsList"), cards);
        // The cards-left panel: shown as "Пика:  10 Т", said in words.
        QCOMPARE(s.f->main->leftLabel(0), QStringLiteral("Пика:  10 Т"));
        QCOMPARE(QAccessible::queryAccessibleInterface(s.leftRow(0))->text(QAccessible::Name),
                 spades);
    }
};

QTEST_MAIN(tst_MainAccessible)
#include "tst_MainAccessible.moc"
