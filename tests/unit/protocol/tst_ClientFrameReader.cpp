// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "protocol/ClientFrame.h"
#include "protocol/ClientFrameReader.h"

#include <QTest>

using tarvola::protocol::ClientFrameReader;
using tarvola::protocol::ClientFrame::encodeText;
using tarvola::protocol::ClientFrame::MAX_TEXT;

// Checks that length-prefixed client frames come out of a byte stream whole and in order, however
// the bytes are cut. Each row of the frame table is fed to a fresh reader in pieces of a given
// size, and after each piece the reader is drained until it has no full frame left. Further tests
// pin how many more bytes the reader has room for and which texts count as an envelope.
class tst_ClientFrameReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void frames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("piece");
        QTest::addColumn<QList<QByteArray>>("texts");
        // Raw bytes still held at the end, length bytes included, so an incomplete frame is
        // neither lost nor reported.
        QTest::addColumn<int>("left");
        const QByteArray a = encodeText("{\"a\":1}");
        const QByteArray b = encodeText("[2]");
        const QByteArray big = encodeText(QByteArray(MAX_TEXT, 'x'));
        QTest::newRow("one frame at once")
            << a << int(a.size()) << QList<QByteArray>{"{\"a\":1}"} << 0;
        QTest::newRow("one frame byte by byte") << a << 1 << QList<QByteArray>{"{\"a\":1}"} << 0;
        QTest::newRow("two frames in one piece")
            << a + b << int(a.size() + b.size()) << QList<QByteArray>{"{\"a\":1}", "[2]"} << 0;
        QTest::newRow("two frames in threes")
            << a + b << 3 << QList<QByteArray>{"{\"a\":1}", "[2]"} << 0;
        // The explicit size 2 is needed because a C string would end at the first zero byte.
        QTest::newRow("an empty frame is a frame")
            << QByteArray("\0\0", 2) + b << 1 << QList<QByteArray>{"", "[2]"} << 0;
        QTest::newRow("the largest frame") << big << 4096 << QList<QByteArray>{big.mid(2)} << 0;
        QTest::newRow("one length byte waits")
            << QByteArray("\x01", 1) << 1 << QList<QByteArray>{} << 1;
        QTest::newRow("a frame short of its last byte waits")
            << a.left(a.size() - 1) << 2 << QList<QByteArray>{} << int(a.size() - 1);
        // The 12 bytes arrive as 5, 5 and 2: the second piece ends the first frame and brings one
        // byte of the next, and 3 bytes stay pending.
        QTest::newRow("a whole frame, then part of the next")
            << a + b.left(3) << 5 << QList<QByteArray>{"{\"a\":1}"} << 3;
    }
    void frames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, piece);
        QFETCH(QList<QByteArray>, texts);
        QFETCH(int, left);
        ClientFrameReader reader;
        QList<QByteArray> read;
        for (qsizetype at = 0; at < bytes.size(); at += piece) {
            reader.append(bytes.mid(at, piece));
            // One piece can complete several frames, so next() is called until it returns nothing.
            while (const std::optional<QByteArray> text = reader.next())
                read << *text;
        }
        QCOMPARE(read, texts);
        QCOMPARE(reader.pending(), qsizetype(left));
    }

    void roomIsOneLargestFrame()
    {
        ClientFrameReader reader;
        QCOMPARE(reader.room(), qsizetype(MAX_TEXT + 2));
        // The length bytes 01 00 announce 256 bytes and only one has come; the 3 bytes held leave
        // MAX_TEXT + 2 - 3 = MAX_TEXT - 1.
        reader.append(QByteArray("\x01\x00z", 3));
        QCOMPARE(reader.room(), qsizetype(MAX_TEXT - 1));
        reader.clear();
        QCOMPARE(reader.room(), qsizetype(MAX_TEXT + 2));
    }

    void envelope_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::newRow("a whole envelope")
            << QByteArray("{\"ID\":\"DE1\",\"AUTH\":\"x\",\"EVENT\":\"LOGIN\",\"ARG\":\"{}\"}")
            << true;
        QTest::newRow("no argument")
            << QByteArray("{\"ID\":\"DE1\",\"AUTH\":\"x\",\"EVENT\":\"ALIVE\"}") << true;
        // AUTH is required even for an event that carries no argument, while ARG may be left out.
        QTest::newRow("a key missing")
            << QByteArray("{\"ID\":\"DE1\",\"EVENT\":\"ALIVE\"}") << false;
        QTest::newRow("a list") << QByteArray("[1,2]") << false;
        QTest::newRow("not JSON") << QByteArray("{\"ID\":") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void envelope()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QCOMPARE(ClientFrameReader::envelope(text).has_value(), read);
    }
};

QTEST_GUILESS_MAIN(tst_ClientFrameReader)
#include "tst_ClientFrameReader.moc"
