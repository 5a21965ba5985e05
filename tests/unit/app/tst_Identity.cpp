// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/PlayerInfo.h"
#include "app/Tarvola.h"

#include <QJsonObject>
#include <QTest>

using tarvola::app::Tarvola;

/** The identity record's acceptance rule and the credential rule of network players. */
class tst_Identity : public QObject
{
    Q_OBJECT
    tarvola::testing::TestEnvironment env;

    // Passing Undefined leaves the key out of the record altogether, so the "no ID", "no AUTH" and
    // "no FIRST" rows test a missing member and not one that is null or empty.
    static QJsonObject record(const QJsonValue &id, const QJsonValue &auth, const QJsonValue &first)
    {
        QJsonObject r;
        if (!id.isUndefined())
            r.insert(QStringLiteral("ID"), id);
        if (!auth.isUndefined())
            r.insert(QStringLiteral("AUTH"), auth);
        if (!first.isUndefined())
            r.insert(QStringLiteral("FIRST"), first);
        return r;
    }

private Q_SLOTS:
    // The flag is false for a missing or null value, false, the number 0, and text that is empty,
    // "0" or "false" once surrounding blanks and letter case are ignored. The other values in the
    // table read as true. A new spelling of "no" needs a row here.
    void femaleFlag_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("female");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        // Undefined stands for a missing member; femaleFlag() then puts nothing under FEMALE.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("0") << QJsonValue(0) << false;
        QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << true;
        QTest::newRow("text 0") << QJsonValue(QStringLiteral("0")) << false;
        QTest::newRow("text 0 with spaces") << QJsonValue(QStringLiteral(" 0 ")) << false;
        QTest::newRow("text FALSE") << QJsonValue(QStringLiteral("FALSE")) << false;
        QTest::newRow("text false with spaces") << QJsonValue(QStringLiteral(" false\n")) << false;
        QTest::newRow("empty text") << QJsonValue(QString()) << false;
        QTest::newRow("only spaces") << QJsonValue(QStringLiteral("  ")) << false;
        QTest::newRow("text true") << QJsonValue(QStringLiteral("true")) << true;
    }

    void femaleFlag()
    {
        // The record and the sign-in screens read the flag the same way.
        QFETCH(QJsonValue, value);
        QFETCH(bool, female);
        tarvola::app::PlayerInfo info;
        // With the "absent" row the record has no FEMALE key, so female() meets a real gap while
        // isFemale() below is handed Undefined directly. Both must answer false.
        if (!value.isUndefined())
            info.record.insert(QStringLiteral("FEMALE"), value);
        QCOMPARE(info.female(), female);
        QCOMPARE(tarvola::app::PlayerInfo::isFemale(value), female);
    }

    // Latin letters move 13 places round the alphabet within their own case, and other characters
    // stay as they are. For z, at place 25 counting from 0, 25 + 13 = 38, less 26 is 12, which is
    // m.
    void rot13_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("a to n") << "a"
                                << "n";
        QTest::newRow("N to A") << "N"
                                << "A";
        QTest::newRow("z wraps to m") << "z"
                                      << "m";
        QTest::newRow("Z wraps to M") << "Z"
                                      << "M";
        QTest::newRow("digits kept") << "0123456789"
                                     << "0123456789";
        QTest::newRow("mixed case and digits") << "AbcXyz42"
                                               << "NopKlm42";
        // The Cyrillic letters show that only A to Z and a to z move; a test for "is a letter" in
        // the Unicode sense would change them.
        QTest::newRow("punctuation and Cyrillic kept") << "_-. ЖЁ"
                                                       << "_-. ЖЁ";
        QTest::newRow("empty") << ""
                               << "";
        // The right-hand form is the one that goes into the digests expected in
        // generateHash_data(); the digits at its end do not move.
        QTest::newRow("dev secret") << "qriyfrperg4001"
                                    << "devlsecret4001";
    }

    void rot13()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(Tarvola::ROT13(in), out);
        QCOMPARE(Tarvola::ROT13(out), in); // twice is the identity
        // One character gives one character, also for the Cyrillic row.
        QCOMPARE(Tarvola::ROT13(in).size(), in.size());
    }

    void rot13TwiceIsIdentityOverEveryAsciiCharacter()
    {
        QString all;
        // The range covers the printable characters, space (0x20) to tilde (0x7E), 95 in all; the
        // bound 0x7F itself is left out.
        for (char16_t c = 0x20; c < 0x7F; ++c)
            all.append(QChar(c));
        QCOMPARE(Tarvola::ROT13(Tarvola::ROT13(all)), all);
    }

    // The digests are fixed text worked out elsewhere, so a change to the order of the parts, the
    // separator or the development settings shows up here even if the program still agrees with
    // itself.
    void generateHash_data()
    {
        // md5 of "<api_id>_<user id>_<ROT13 of the stored secret>" with the development settings,
        // computed outside the program: printf '%s' "4001001_123_devlsecret4001" | md5sum
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("hash");
        QTest::newRow("user 123") << "123"
                                  << "ffc3265972a13ac5d45595bf566ef953";
        QTest::newRow("user 1") << "1"
                                << "b75d19776adfc1ca7b228431949d159d";
        QTest::newRow("nine-digit user") << "987654321"
                                         << "5b074793af7f75b533ae1eec5a3a24ce";
        // A missing id is not refused: the hash is still taken and a full digest comes back, so
        // callers cannot tell from the result that the id was missing.
        QTest::newRow("missing user id") << ""
                                         << "17580ea0ec0235adbd72a0d5159df8f4";
    }

    // Only the user id is passed in. The application id and the stored secret come from the
    // settings in force, so the expected digests hold for the development values alone.
    void generateHash()
    {
        QFETCH(QString, user);
        QFETCH(QString, hash);
        QCOMPARE(Tarvola::GENERATE_HASH(user), hash);
    }

    void sameUserNumberOnTwoNetworksGivesTheSameAuth()
    {
        // The provider code is not part of the credential: VK123 and MR123 share their AUTH.
        const QString vkUser = QStringLiteral("VK123").mid(2);
        // mid(2) drops the two-letter provider code: "MR123" becomes "123", the same text as for
        // the VK user.
        const QString mrUser = QStringLiteral("MR123").mid(2);
        QCOMPARE(Tarvola::GENERATE_HASH(vkUser), Tarvola::GENERATE_HASH(mrUser));
        // An MD5 digest is 16 bytes, written as 32 hex digits. CHECK_INFO asks for the same length
        // in AUTH.
        QCOMPARE(Tarvola::GENERATE_HASH(vkUser).size(), 32);
        // A neighbouring number must give another digest; without this check a function returning
        // a constant would pass the two lines above.
        QVERIFY(Tarvola::GENERATE_HASH(vkUser) != Tarvola::GENERATE_HASH(QStringLiteral("124")));
    }

    // The rejected rows, apart from the empty record, spoil one member and keep the other two
    // good, so a failure points at one condition. Together the rows ask for an ID of at least 3
    // characters, an AUTH of exactly 32 and a FIRST of at least 1.
    void checkInfo_data()
    {
        // Thirty-two times the same letter is accepted for different IDs, so CHECK_INFO looks at
        // the length of AUTH and does not compare it with the hash of the user.
        const QString a32(32, QLatin1Char('a'));
        QTest::addColumn<QJsonObject>("info");
        QTest::addColumn<bool>("valid");
        QTest::newRow("complete record")
            << record(QStringLiteral("DE1"), a32, QStringLiteral("Anna")) << true;
        QTest::newRow("one-letter first name")
            << record(QStringLiteral("VK123"), a32, QStringLiteral("A")) << true;
        QTest::newRow("AUTH of 31")
            << record(QStringLiteral("VK123"), QString(31, QLatin1Char('a')), QStringLiteral("A"))
            << false;
        QTest::newRow("AUTH of 33")
            << record(QStringLiteral("VK123"), QString(33, QLatin1Char('a')), QStringLiteral("A"))
            << false;
        // Two characters are only the provider code; at least one character of the user's own id
        // must follow, as in the VK1 row below.
        QTest::newRow("ID of 2: code alone")
            << record(QStringLiteral("VK"), a32, QStringLiteral("A")) << false;
        QTest::newRow("ID of 3") << record(QStringLiteral("VK1"), a32, QStringLiteral("A")) << true;
        QTest::newRow("empty first name")
            << record(QStringLiteral("VK123"), a32, QString()) << false;
        QTest::newRow("no ID") << record(QJsonValue::Undefined, a32, QStringLiteral("A")) << false;
        QTest::newRow("no AUTH") << record(QStringLiteral("VK123"), QJsonValue::Undefined,
                                           QStringLiteral("A"))
                                 << false;
        QTest::newRow("no FIRST") << record(QStringLiteral("VK123"), a32, QJsonValue::Undefined)
                                  << false;
        // The number is not turned into text, although its five digits would be long enough for an
        // ID.
        QTest::newRow("numeric ID") << record(12345, a32, QStringLiteral("A")) << false;
        QTest::newRow("empty record") << QJsonObject() << false;
    }

    void checkInfo()
    {
        QFETCH(QJsonObject, info);
        QFETCH(bool, valid);
        QCOMPARE(Tarvola::CHECK_INFO(info), valid);
    }
};

// The class is declared in a .cpp file, so the moc output included below is needed for Q_OBJECT to
// link.
QTEST_MAIN(tst_Identity)
#include "tst_Identity.moc"
