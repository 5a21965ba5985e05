// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "protocol/ClientFrame.h"
#include "protocol/FrameReader.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tarvola::protocol;

namespace {
/** Feeds bytes in the pieces given and collects what the reader hands on. */
struct Feed
{
    QByteArray bytes;
    QBuffer device{&bytes};
    FrameReader reader;
    QList<QJsonObject> messages;
    FrameReader::Status last = FrameReader::Status::Ok;

    Feed() { device.open(QIODevice::ReadWrite); }
    void push(const QByteArray &piece)
    {
        const qint64 at = device.pos();
        device.seek(bytes.size());
        device.write(piece);
        device.seek(at);
        last = reader.readAll(device, [this](const QJsonObject &m) { messages << m; });
    }
};

QByteArray message(int n, int pad = 0)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("n"), n},
                                     {QStringLiteral("pad"), QString(pad, QLatin1Char('x'))}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

class tst_FrameReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pieces()
    {
        Feed f;
        const QByteArray frame = ServerFrame::encode(message(1, 500), false);
        f.push(frame.left(2));
        f.push(frame.mid(2, 100));
        QCOMPARE(f.messages.size(), 0);
        QCOMPARE(f.reader.pendingLength(), frame.size() - 2);
        f.push(frame.mid(102));
        QCOMPARE(f.messages.size(), 1);
        QCOMPARE(f.reader.pendingLength(), 0);

        // Two frames in one arrival, handled in one pass and in order; one lone length byte waits.
        f.push(ServerFrame::encode(message(2)) + ServerFrame::encode(message(3), false) +
               QByteArray(1, '\0'));
        QCOMPARE(f.messages.size(), 3);
        QCOMPARE(f.messages.at(1).value(QStringLiteral("n")).toInt(), 2);
        QCOMPARE(f.messages.at(2).value(QStringLiteral("n")).toInt(), 3);
        QCOMPARE(f.last, FrameReader::Status::Ok);
    }

    void payloads_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("error");
        const QByteArray plain = message(7, 170);
        QTest::newRow("200-byte plain frame accepted")
            << ServerFrame::encode(plain, false) << 1 << false;
        QTest::newRow("byte-order mark skipped")
            << ServerFrame::encode("\xEF\xBB\xBF" + plain, false) << 1 << false;
        QTest::newRow("compressed byte-order mark skipped")
            << ServerFrame::encode("\xEF\xBB\xBF" + plain) << 1 << false;
        QTest::newRow("top level list ignored")
            << ServerFrame::encode(QByteArray("[1,2]")) << 0 << false;
        QTest::newRow("text that is not JSON")
            << ServerFrame::encode(QByteArray("hello")) << 0 << true;
        QTest::newRow("length 0 is an error") << QByteArray::fromHex("0000") << 0 << true;
        QTest::newRow("length 0x8000 is an error")
            << QByteArray::fromHex("8000") + QByteArray(10, 'x') << 0 << true;
        QTest::newRow("length 0xFFFF is an error") << QByteArray::fromHex("ffff") << 0 << true;
        QTest::newRow("truncated zlib stream is taken as text")
            << QByteArray::fromHex("0004789c4b4c") << 0 << true;
    }

    void payloads()
    {
        QFETCH(QByteArray, bytes);
        Feed f;
        f.push(bytes);
        QTEST(int(f.messages.size()), "messages");
        QTEST(f.last == FrameReader::Status::Error, "error");
    }

    void largeInflationAndBufferReuse()
    {
        // A 30 KB frame inflates to far more than its size.
        QJsonArray big;
        for (int i = 0; i < 20000; ++i)
            big.append(QStringLiteral("VK%1").arg(i % 50));
        const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("lobby"), big}})
                                    .toJson(QJsonDocument::Compact);
        const QByteArray frame = ServerFrame::encode(json);
        QVERIFY(!frame.isEmpty());
        QVERIFY(json.size() > 0x7FFF);
        Feed f;
        f.push(frame);
        QCOMPARE(f.messages.size(), 1);
        QCOMPARE(f.messages.at(0).value(QStringLiteral("lobby")).toArray().size(), 20000);
        const qsizetype capacity = f.reader.bufferCapacity();
        f.push(ServerFrame::encode(message(1)));
        QCOMPARE(f.reader.bufferCapacity(), capacity);
        QVERIFY(ServerFrame::encode(QByteArray(0x8000, 'x'), false).isEmpty());
    }

    void clientFrames()
    {
        const QByteArray none =
            ClientFrame::encode({QStringLiteral("DE1"), QString(32, QLatin1Char('a')),
                                 QStringLiteral("LEAVE"), std::nullopt});
        QCOMPARE(quint8(none[0]) * 256 + quint8(none[1]), none.size() - 2);
        QVERIFY(!QJsonDocument::fromJson(none.mid(2)).object().contains(QStringLiteral("ARG")));
        const QByteArray empty = ClientFrame::encode(
            {QStringLiteral("DE1"), QString(), QStringLiteral("CHAT"), QString()});
        QCOMPARE(QJsonDocument::fromJson(empty.mid(2)).object().value(QStringLiteral("ARG")),
                 QJsonValue(QString()));
        const QString word = QStringLiteral("Привет");
        const QByteArray utf8 =
            ClientFrame::encode({QStringLiteral("DE1"), QString(), QStringLiteral("CHAT"), word});
        QCOMPARE(quint8(utf8[0]) * 256 + quint8(utf8[1]), utf8.size() - 2); // bytes, not characters
        QVERIFY(ClientFrame::encode({QStringLiteral("DE1"), QString(), QStringLiteral("CHAT"),
                                     QString(70000, QLatin1Char('x'))})
                    .isEmpty());
        QVERIFY(!ClientFrame::encodeText(QByteArray(65535, 'x')).isEmpty());
    }
};

QTEST_MAIN(tst_FrameReader)
#include "tst_FrameReader.moc"
