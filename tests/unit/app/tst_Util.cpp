// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/Tarvola.h"
#include "app/Util.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTest>

using tarvola::app::Tarvola;
using tarvola::app::Util;

// Checks the helpers for card suits, user colours, random numbers and scrolling, and the way
// Tarvola turns an avatar string into either a built-in picture or a network request. The suit and
// avatar tests are table driven: Qt Test runs the slot once for each row that its _data slot adds.
// The environment member is built with the test object and so exists before the first slot runs.
class tst_Util : public QObject
{
    Q_OBJECT
    tarvola::testing::TestEnvironment env;

private Q_SLOTS:
    // Two flags rather than one, because a text may be neither: a bare suit sign, a word without a
    // suit or a rank in Latin letters gives false for both. The letter ranks in the card rows are
    // Cyrillic, so the Т of "Т♥" is not the Latin letter it looks like.
    void redAndBlack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("black");
        QTest::newRow("10♥ is red") << QStringLiteral("10♥") << true << false;
        QTest::newRow("7♥") << QStringLiteral("7♥") << true << false;
        QTest::newRow("10♦ through the 1 and the 0") << QStringLiteral("10♦") << true << false;
        QTest::newRow("Т♥") << QStringLiteral("Т♥") << true << false;
        QTest::newRow("chat line with 7♦") << QStringLiteral("Ку-ку! 7♦") << true << false;
        QTest::newRow("6♦ inside a bid line")
            << QStringLiteral("Анна: 6♦ and more") << true << false;
        QTest::newRow("Т♣ is black") << QStringLiteral("Т♣") << false << true;
        QTest::newRow("В♠") << QStringLiteral("В♠") << false << true;
        QTest::newRow("Пас has no suit") << QStringLiteral("Пас") << false << false;
        QTest::newRow("Мизер has no suit") << QStringLiteral("Мизер") << false << false;
        QTest::newRow("one character ♥") << QStringLiteral("♥") << false << false;
        QTest::newRow("empty") << QString() << false << false;
        QTest::newRow("a Latin rank is no card") << QStringLiteral("A♥") << false << false;
    }

    void redAndBlack()
    {
        QFETCH(QString, text);
        QTEST(Util::isRed(text), "red");
        QTEST(Util::isBlack(text), "black");
        QFETCH(bool, red);
        // The whole text is wrapped, not just the card: "Ку-ку! 7♦" goes inside the font tag in
        // full, while black and suitless texts come back unchanged.
        QCOMPARE(Util::redHtml(text),
                 red ? QStringLiteral("<font color=\"#FF0000\">") + text + QStringLiteral("</font>")
                     : text);
    }

    void colours()
    {
        // Three outcomes are told apart: a known prefix has its colour, an empty string gives a
        // dark grey, and an unknown prefix gives an invalid QColor.
        QCOMPARE(Util::colorOf(QStringLiteral("VK123")), QColor(0x336699));
        QCOMPARE(Util::colorOf(QString()), QColor(0x333333));
        QVERIFY(!Util::colorOf(QStringLiteral("ZZ1")).isValid());
        QVERIFY(Util::isValid(QStringLiteral("DE")));
        QVERIFY(!Util::isValid(QStringLiteral("D")));
    }

    void randRangeEnds()
    {
        // The third argument fixes the random fraction. The value is -6 + 12 * fraction, rounded:
        // 0.999999 gives 5.999988 and so 6, and 0.5 gives 0.
        QCOMPARE(Util::randRange(-6, 6, 0.0), -6);
        QCOMPARE(Util::randRange(-6, 6, 0.999999), 6);
        QCOMPARE(Util::randRange(-6, 6, 0.5), 0);
        // Halves round up: 1/24 of the range lands on -5.5, which is -5.
        QCOMPARE(Util::randRange(-6, 6, 1.0 / 24), -5);
        QHash<int, int> counts;
        const int n = 130000;
        for (int i = 0; i < n; ++i)
            ++counts[Util::randRange(-6, 6)];
        for (auto it = counts.begin(); it != counts.end(); ++it)
            QVERIFY2(it.key() >= -6 && it.key() <= 6, qPrintable(QString::number(it.key())));
        // Each inner value is 1/12 of the draws, each end 1/24.
        const double inner = counts.value(0) / double(n);
        // About 10833 of the 130000 draws should be 0, and the limit allows 1300 either way, some
        // thirteen standard deviations, so chance will hardly fail the test.
        QVERIFY(qAbs(inner - 1.0 / 12) < 0.01);
        // The ends tell rounding apart from an even pick among 13 values: that would give 1/13,
        // about 0.077, far outside 1/24 (0.042) plus 0.007. The inner check alone would let it
        // pass, since 1/12 and 1/13 differ by less than 0.01.
        QVERIFY(qAbs(counts.value(-6) / double(n) - 1.0 / 24) < 0.007);
        QVERIFY(qAbs(counts.value(6) / double(n) - 1.0 / 24) < 0.007);
    }

    // A row fills either picture or the request columns. Where picture is set, the test stops
    // before it looks at url, referer and cookie.
    void avatarRequest_data()
    {
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("referer");
        QTest::addColumn<bool>("cookie");
        const QString site = QStringLiteral("http://127.0.0.1:18080");
        QTest::newRow("empty, female")
            << QString() << true << QStringLiteral(":/avatars/female_happy.svg") << QString()
            << QString() << false;
        QTest::newRow("abcd, male")
            << QStringLiteral("abcd") << false << QStringLiteral(":/avatars/male_happy.svg")
            << QString() << QString() << false;
        // The w and h parameters go and p stays: "?w=80&h=60&p=5" becomes "?p=5".
        QTest::newRow("site thumbnail loses its size request")
            << QStringLiteral("/img.php?w=80&h=60&p=5") << false << QString()
            << site + QStringLiteral("/img.php?p=5") << QStringLiteral("http://127.0.0.1") << true;
        QTest::newRow("bare file name goes to the avatar folder")
            << QStringLiteral("photo_17.jpg") << false << QString()
            << site + QStringLiteral("/sites/default/files/pictures/photo_17.jpg")
            << QStringLiteral("http://127.0.0.1") << true;
        QTest::newRow("Facebook content host names Facebook, no cookie")
            << QStringLiteral("https://scontent.fbcdn.test/p/1.jpg") << false << QString()
            << QStringLiteral("https://scontent.fbcdn.test/p/1.jpg")
            << QStringLiteral("https://fb.test") << false;
        QTest::newRow("scheme in capitals is a web address")
            << QStringLiteral("HTTPS://pp.vkuserimg.test/a.jpg") << false << QString()
            << QStringLiteral("https://pp.vkuserimg.test/a.jpg")
            << QStringLiteral("https://vk.test") << false;
        QTest::newRow("Mail.ru pictures name the social host")
            << QStringLiteral("http://avt.appsmail.test/x.png") << false << QString()
            << QStringLiteral("http://avt.appsmail.test/x.png")
            << QStringLiteral("http://my.mail.test") << false;
        QTest::newRow("other hosts name themselves")
            << QStringLiteral("http://pics.example.org/x.png") << false << QString()
            << QStringLiteral("http://pics.example.org/x.png")
            << QStringLiteral("http://pics.example.org") << false;
        // The host has four letters: the Referer falls back to the site's, yet the cookie is
        // withheld, so one does not follow from the other.
        QTest::newRow("a host shorter than five letters gets no cookie")
            << QStringLiteral("http://evil/x.png") << false << QString()
            << QStringLiteral("http://evil/x.png") << QStringLiteral("http://127.0.0.1") << false;
        QTest::newRow("the site's own host gets the cookie")
            << QStringLiteral("http://127.0.0.1:9/x.png") << false << QString()
            << QStringLiteral("http://127.0.0.1:9/x.png") << QStringLiteral("http://127.0.0.1")
            << true;
        // The site's host is the tail of this name, but no dot stands before it, so comparing the
        // ends alone would not tell the two apart.
        QTest::newRow("a look-alike of the site's domain gets no cookie")
            << QStringLiteral("http://evil127.0.0.1/x.png") << false << QString()
            << QStringLiteral("http://evil127.0.0.1/x.png")
            << QStringLiteral("http://evil127.0.0.1") << false;
    }

    void avatarRequest()
    {
        QFETCH(QString, avatar);
        QFETCH(bool, female);
        QFETCH(QString, picture);
        QFETCH(QString, url);
        QFETCH(QString, referer);
        QFETCH(bool, cookie);
        const auto source = Tarvola::avatarRequest(avatar, female, 80, 60);
        QCOMPARE(source.picture, picture);
        if (!picture.isEmpty())
            return;
        QCOMPARE(source.request.url().toString(), url);
        QCOMPARE(QString::fromUtf8(source.request.rawHeader("Referer")), referer);
        QCOMPARE(source.request.hasRawHeader("Cookie"), cookie);
        if (cookie) {
            QCOMPARE(source.request.rawHeader("Cookie"),
                     QByteArray("tarv_id=DE1000001; tarv_auth=5f0c7e3a9b2d4c6e8a1f3b5d7c9e0a2b"));
            // Manual keeps the access manager from putting cookies of its own jar into the
            // request, so the header set by hand is the one sent.
            QCOMPARE(source.request.attribute(QNetworkRequest::CookieLoadControlAttribute).toInt(),
                     int(QNetworkRequest::Manual));
            // Redirects are followed just within the same scheme, host and port, which keeps the
            // hand-set cookie from travelling on to another origin.
            QCOMPARE(source.request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
                     int(QNetworkRequest::SameOriginRedirectPolicy));
        }
    }

    void scrollToBottom()
    {
        QListWidget list;
        list.resize(200, 100);
        for (int i = 0; i < 50; ++i)
            list.addItem(QString::number(i));
        list.show();
        Util::scrollToBottom(&list);
        QCOMPARE(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
        // With a maximum of 0 the comparison above would hold without any scrolling; fifty rows in
        // 100 pixels rule that out.
        QVERIFY(list.verticalScrollBar()->maximum() > 0);
        Util::scrollToBottom(&list); // already there: one pass, nothing moves
        QCOMPARE(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
    }
};

QTEST_MAIN(tst_Util)
#include "tst_Util.moc"
