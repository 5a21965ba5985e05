// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "protocol/IniFile.h"

#include <QTemporaryDir>
#include <QTest>

using tarvola::protocol::IniFile::read;
using Values = QHash<QString, QString>;

// Writes small configuration texts to a temporary file, reads them back and compares the resulting
// hash, whose keys have the form section/key. The function under test returns an error text that
// is empty on success, and it replaces what the hash held before, even when reading fails.
class tst_IniFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<Values>("values");
        QTest::newRow("sections name the keys")
            << QByteArray("[site]\nroot=https://a.example/\n[game]\nhost=g.example\n") << true
            << Values{{"site/root", "https://a.example/"}, {"game/host", "g.example"}};
        QTest::newRow("a list keeps its commas") << QByteArray("[game]\nports=80,443,8080\n")
                                                 << true << Values{{"game/ports", "80,443,8080"}};
        QTest::newRow("a value is trimmed") << QByteArray("[accounts]\nanna =  vist-anna  \n")
                                            << true << Values{{"accounts/anna", "vist-anna"}};
        QTest::newRow("an empty file has no keys") << QByteArray() << true << Values{};
        // The valid key k in section a, read before the broken line, must not be kept: a malformed
        // file yields no values at all.
        QTest::newRow("an unclosed section is malformed")
            << QByteArray("[a]\nk=v\n[b\nk=w\n") << false << Values{};
        QTest::newRow("stray bytes are malformed")
            << QByteArray("[site\nroot=\"unterminated\n\x01\x02") << false << Values{};
    }
    void read()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, readable);
        QFETCH(Values, values);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Whatever was read before goes.
        Values read{{QStringLiteral("old/key"), QStringLiteral("old")}};
        // The leading :: is needed because both this slot and the local hash are called read and
        // hide the function under test.
        QCOMPARE(::read(path, read).isEmpty(), readable);
        QCOMPARE(read, values);
    }

    void absentFile()
    {
        QTemporaryDir dir;
        Values values{{QStringLiteral("old/key"), QStringLiteral("old")}};
        const QString error = ::read(dir.filePath(QStringLiteral("absent.conf")), values);
        // Unlike an empty file, which reads well and has no keys, a missing one is an error.
        QVERIFY(error.contains(QLatin1String("does not exist")));
        QVERIFY(values.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"
