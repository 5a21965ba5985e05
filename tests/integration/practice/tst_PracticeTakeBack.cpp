// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "PracticeServer.h"
#include "ScriptedClient.h"

#include <QJsonArray>
#include <QtTest>

using namespace tarvola;

namespace {
const QString ID = QStringLiteral("DEpractice");
const QString AUTH = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString TAKEBACK = QStringLiteral("TAKEBACK");

/** The seat records of a table message by position, without the chat line it carried. */
QJsonObject table(QJsonObject message)
{
    message.remove(QStringLiteral("chat"));
    return message;
}

bool offers(const QJsonObject &message, const QString &event)
{
    for (const QJsonValue &a : message.value(QStringLiteral("aux")).toArray())
        if (a.toObject().value(QStringLiteral("event")).toString() == event)
            return true;
    return false;
}

/** Cards already in the trick of a table message. */
int trickCards(const QJsonObject &message)
{
    int n = 0;
    for (const QJsonValue &u : message.value(QStringLiteral("users")).toArray())
        n += u.toObject().contains(QStringLiteral("card")) ? 1 : 0;
    return n;
}

QStringList hand(const QJsonObject &message)
{
    for (const QJsonValue &u : message.value(QStringLiteral("users")).toArray()) {
        const QJsonObject seat = u.toObject();
        if (seat.value(QStringLiteral("pos")).toInt() == 0) {
            QStringList cards;
            for (const QJsonValue &c : seat.value(QStringLiteral("hand")).toArray())
                cards << c.toString();
            return cards;
        }
    }
    return {};
}
} // namespace

/**
 * Taking back the player's last card at the practice table: while its trick is open the table
 * returns to exactly the state before the card, in every position of the card in the trick; a card
 * that closed its trick, or a table without the choice, stays played. At a paced table the bots
 * wait for the player while his card may still be taken back.
 */
class tst_PracticeTakeBack : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void takeBackRestoresTheTable_data();
    void takeBackRestoresTheTable();
};

void tst_PracticeTakeBack::takeBackRestoresTheTable_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("paced");
    QTest::newRow("the card that leads") << 0 << true << true << false;
    QTest::newRow("the second card") << 1 << true << true << false;
    QTest::newRow("the card that closes the trick") << 2 << true << false << false;
    QTest::newRow("the card that leads, take-back not chosen") << 0 << false << false << false;
    // Both bots would cover the card and close the trick at once but for their wait.
    QTest::newRow("the card that leads, bots at their pace") << 0 << true << true << true;
}

void tst_PracticeTakeBack::takeBackRestoresTheTable()
{
    QFETCH(int, position);
    QFETCH(bool, allowed);
    QFETCH(bool, restored);
    QFETCH(bool, paced);
    devserver::PracticeServer::Options options;
    options.botDelayMs = paced ? 1 : 0;
    // Long beside the bots' pace, short enough for the cards played on the way.
    options.takeBackGraceMs = 1000;
    options.takeBack = allowed;
    options.takeBackLabel = QStringLiteral("Take back");
    options.seed = 77;
    devserver::PracticeServer server(ID, AUTH, options);
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    testing::ScriptedClient client(server.port());
    QVERIFY(client.connectToServer());
    client.setIdentity(ID, AUTH);
    client.login(QJsonObject{{QStringLiteral("FIRST"), QStringLiteral("P")}});

    // Play, passing in every auction, until the player's card would lie at that position.
    int seen = 0;
    for (int moves = 0;; ++moves) {
        QVERIFY2(moves < 400, "the position never came");
        const int at = client.waitForKey(QStringLiteral("turn"), seen);
        QVERIFY(at >= 0);
        seen = at + 1;
        const QJsonObject before = client.messages().at(at);
        const QJsonObject turn = before.value(QStringLiteral("turn")).toObject();
        const QString event = turn.value(QStringLiteral("event")).toString();
        const QJsonArray args = turn.value(QStringLiteral("args")).toArray();
        if (event != QLatin1String("PLAY") || trickCards(before) != position) {
            QString choice = args.first().toString();
            for (const QJsonValue &a : args)
                if (a.toString() == QStringLiteral("Пас"))
                    choice = a.toString();
            client.send(event, choice);
            continue;
        }
        // At pace zero the card and the take-back go in one write, read before any bot moves; at
        // a paced table the take-back follows once the bots' pace has passed many times over.
        const QString card = args.first().toString();
        const QByteArray take = protocol::ClientFrame::encode({ID, AUTH, TAKEBACK, std::nullopt});
        const QByteArray play = protocol::ClientFrame::encode({ID, AUTH, event, card});
        client.sendRaw(paced ? play : play + take);
        if (paced) {
            QVERIFY(client.waitFor(
                        [&](const QJsonObject &m) {
                            return m.contains(QStringLiteral("users")) && !hand(m).contains(card);
                        },
                        seen) >= 0);
            QTest::qWait(100);
            client.sendRaw(take);
        }
        const int played = client.waitFor(
            [&](const QJsonObject &m) {
                return m.contains(QStringLiteral("users")) && !hand(m).contains(card);
            },
            seen);
        QVERIFY(played >= 0);
        QCOMPARE(offers(client.messages().at(played), TAKEBACK), restored);
        // The answer to the take-back: the table as it was, or as it stands once more.
        const int answer = client.waitFor(
            [](const QJsonObject &m) { return m.contains(QStringLiteral("users")); }, played + 1);
        QVERIFY(answer >= 0);
        const QJsonObject after = client.messages().at(answer);
        if (restored) {
            QCOMPARE(table(after), table(before));
            QVERIFY(hand(after).contains(card));
        } else {
            QVERIFY(!hand(after).contains(card));
            QVERIFY(!offers(after, TAKEBACK));
        }
        return;
    }
}

QTEST_MAIN(tst_PracticeTakeBack)
#include "tst_PracticeTakeBack.moc"
