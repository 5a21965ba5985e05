// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "protocol/ClientFrame.h"
#include "protocol/FrameReader.h"
#include "protocol/ServerFrame.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tarvola::protocol;

namespace {
/** Feeds bytes in the pieces given and collects what the reader hands on. */
struct Feed
{
    // Declared before device, which is built with its address and works directly on it.
    QByteArray bytes;
    QBuffer device{&bytes};
    FrameReader reader;
    QList<QJsonObject> messages;
    // Result of the latest push only; the next call overwrites it.
    FrameReader::Status last = FrameReader::Status::Ok;

    Feed() { device.open(QIODevice::ReadWrite); }
    // Imitates a socket on one buffer: the new bytes go to the end, then the position returns to
    // the first byte the reader has not taken, so it goes on from where it stopped. Without the
    // second seek the reader would start after the new bytes and see nothing.
    void push(const QByteArray &piece)
    {
        const qint64 at = device.pos();
        device.seek(bytes.size());
        device.write(piece);
        device.seek(at);
        last = reader.readAll(device, [this](const QJsonObject &m) { messages << m; });
    }
};

// Builds a compact JSON object whose size is set by pad: with a one-digit n the rest takes 16
// bytes, so message(1, 500) is 516 bytes long.
QByteArray message(int n, int pad = 0)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("n"), n},
                                     {QStringLiteral("pad"), QString(pad, QLatin1Char('x'))}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

// Server frames are two length bytes, high byte first, then JSON text that is plain or compressed.
// The tests push such frames, well formed or broken, through a Feed and look at three things: the
// messages handed on, the last status, and how much memory the reader keeps.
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
        // Once the two length bytes are in, pendingLength() gives the whole payload length, not
        // what is still to come: 100 of the 516 bytes have arrived and it still says 516.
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
        // A single length byte at the end is no error, only a frame that has not fully arrived.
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
        // Valid JSON that is not an object is dropped without an error, unlike text that does not
        // parse.
        QTest::newRow("top level list ignored")
            << ServerFrame::encode(QByteArray("[1,2]")) << 0 << false;
        QTest::newRow("text that is not JSON")
            << ServerFrame::encode(QByteArray("hello")) << 0 << true;
        QTest::newRow("length 0 is an error") << QByteArray::fromHex("0000") << 0 << true;
        // Only 10 of the announced 32768 bytes are there: the error comes from the length itself,
        // without waiting for the rest.
        QTest::newRow("length 0x8000 is an error")
            << QByteArray::fromHex("8000") + QByteArray(10, 'x') << 0 << true;
        QTest::newRow("length 0xFFFF is an error") << QByteArray::fromHex("ffff") << 0 << true;
        // Length 4, then a zlib header and the first bytes of its data. As this cannot be
        // inflated, the raw bytes are parsed as JSON instead, and that is what fails.
        QTest::newRow("truncated zlib stream is taken as text")
            << QByteArray::fromHex("0004789c4b4c") << 0 << true;
    }

    void topLevelScalars_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("error");
        QTest::newRow("text") << QByteArray("\"games\"") << false;
        QTest::newRow("number") << QByteArray("42") << false;
        QTest::newRow("huge number") << QByteArray("1e300") << false;
        QTest::newRow("true") << QByteArray("true") << false;
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("text with spaces around") << QByteArray(" \"x\"\n") << false;
        QTest::newRow("two numbers are not JSON") << QByteArray("1 2") << true;
        // This row and the next ones guard against checking a scalar by simply putting brackets
        // around it. "1,2" would become the valid list [1,2] and two spaces the valid empty list,
        // so both would wrongly pass unless exactly one value is required.
        QTest::newRow("two numbers with a comma are not JSON") << QByteArray("1,2") << true;
        QTest::newRow("closing bracket alone is not JSON") << QByteArray("]") << true;
        QTest::newRow("brackets that close early are not JSON") << QByteArray("1],[2") << true;
        QTest::newRow("bare word is not JSON") << QByteArray("games") << true;
        QTest::newRow("only spaces are not JSON") << QByteArray("  ") << true;
    }

    void topLevelScalars()
    {
        // The frame written right after the scalar must still arrive.
        QFETCH(QByteArray, json);
        QFETCH(bool, error);
        for (const bool compress : {false, true}) {
            Feed f;
            f.push(ServerFrame::encode(json, compress) + ServerFrame::encode(message(5), compress));
            QCOMPARE(f.last == FrameReader::Status::Error, error);
            // On an error the second frame is not handed on, though it came in the same arrival.
            // After an accepted scalar it is the only message, as the scalar itself gives none.
            QCOMPARE(f.messages.size(), error ? 0 : 1);
        }
    }

    void invalidUtf8_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("str");
        const QString bad(QChar::ReplacementCharacter);
        // "Пр" cut after the first byte of its second letter, at the end and in the middle.
        QTest::newRow("letter cut at the end")
            << QByteArray("{\"str\":\"\xD0\x9F\xD1\"}") << QStringLiteral("П") + bad;
        QTest::newRow("letter cut in the middle")
            << QByteArray("{\"str\":\"a\xD1z\"}") << QStringLiteral("a") + bad + 'z';
        QTest::newRow("lone continuation byte") << QByteArray("{\"str\":\"\x80\"}") << bad;
        QTest::newRow("byte that is never UTF-8")
            << QByteArray("{\"str\":\"x\xFF\"}") << QStringLiteral("x") + bad;
        QTest::newRow("valid text unchanged")
            << QByteArray("{\"str\":\"\xD0\x9F\"}") << QStringLiteral("П");
    }

    void invalidUtf8()
    {
        // The bad bytes become U+FFFD; the connection stays and the next frame arrives.
        QFETCH(QByteArray, json);
        for (const bool compress : {false, true}) {
            Feed f;
            f.push(ServerFrame::encode(json, compress) + ServerFrame::encode(message(5), compress));
            QCOMPARE(f.last, FrameReader::Status::Ok);
            QCOMPARE(f.messages.size(), 2);
            QTEST(f.messages.at(0).value(QStringLiteral("str")).toString(), "str");
        }
    }

    void hugeFrameGivesBackItsBuffer_data()
    {
        QTest::addColumn<bool>("resetAfter");
        QTest::addColumn<bool>("validUtf8");
        QTest::newRow("after the frame") << false << true;
        QTest::newRow("after the frame, re-decoded text") << false << false;
        QTest::newRow("on reset") << true << true;
    }

    void hugeFrameGivesBackItsBuffer()
    {
        // 32 KB of compressed spaces inflate to several megabytes.
        QFETCH(bool, resetAfter);
        QFETCH(bool, validUtf8);
        // The spaces stand outside the string, where JSON allows them, so the text is 8 MB long
        // but the parsed object is tiny. The FF byte makes the text invalid UTF-8, which covers
        // the second row, where the text is decoded again.
        QByteArray json = "{\"pad\":\"" + QByteArray(validUtf8 ? 0 : 1, '\xFF') + '"' +
                          QByteArray(8 * 1024 * 1024, ' ') + '}';
        const QByteArray frame = ServerFrame::encode(json);
        QVERIFY(!frame.isEmpty());
        Feed f;
        f.push(frame);
        QCOMPARE(f.messages.size(), 1);
        if (resetAfter)
            f.reader.reset();
        // The limit of 1 MB lies far below the 8 MB just handled, so it fails if the reader keeps
        // the inflated text. In the rows without a reset, the buffer must be gone as soon as the
        // frame is done.
        QVERIFY2(f.reader.textCapacity() < 1024 * 1024,
                 QByteArray::number(f.reader.textCapacity()));
        // The reader still works after giving its buffers back.
        f.push(ServerFrame::encode(message(2)));
        QCOMPARE(f.messages.size(), 2);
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
        // Gives about 136,000 bytes of JSON, too long for a plain frame; only 50 different ids
        // repeat, so it compresses well enough to fit.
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
        // A small frame after a large one reuses the receive buffer: the capacity neither shrinks
        // nor grows.
        QCOMPARE(f.reader.bufferCapacity(), capacity);
        QVERIFY(ServerFrame::encode(QByteArray(0x8000, 'x'), false).isEmpty());
    }

    void clientFrames()
    {
        const QByteArray none =
            ClientFrame::encode({QStringLiteral("DE1"), QString(32, QLatin1Char('a')),
                                 QStringLiteral("LEAVE"), std::nullopt});
        // The length has its high byte first and does not count its own two bytes. The casts
        // matter because char may be signed: 0x90 would then count as -112 instead of 144.
        QCOMPARE(quint8(none[0]) * 256 + quint8(none[1]), none.size() - 2);
        QVERIFY(!QJsonDocument::fromJson(none.mid(2)).object().contains(QStringLiteral("ARG")));
        // An argument of nullopt leaves the ARG key out, while a null QString still sends it, as
        // an empty text.
        const QByteArray empty = ClientFrame::encode(
            {QStringLiteral("DE1"), QString(), QStringLiteral("CHAT"), QString()});
        QCOMPARE(QJsonDocument::fromJson(empty.mid(2)).object().value(QStringLiteral("ARG")),
                 QJsonValue(QString()));
        const QString word = QStringLiteral("Привет");
        // The six letters take 12 bytes in UTF-8, so a length counted in characters would be too
        // small.
        const QByteArray utf8 =
            ClientFrame::encode({QStringLiteral("DE1"), QString(), QStringLiteral("CHAT"), word});
        QCOMPARE(quint8(utf8[0]) * 256 + quint8(utf8[1]), utf8.size() - 2); // bytes, not characters
        // Two length bytes reach 65535 at most: 70000 letters give an empty result, while the
        // 65535 bytes below still fit.
        QVERIFY(ClientFrame::encode({QStringLiteral("DE1"), QString(), QStringLiteral("CHAT"),
                                     QString(70000, QLatin1Char('x'))})
                    .isEmpty());
        QVERIFY(!ClientFrame::encodeText(QByteArray(65535, 'x')).isEmpty());
    }
};

QTEST_MAIN(tst_FrameReader)
#include "tst_FrameReader.moc"
