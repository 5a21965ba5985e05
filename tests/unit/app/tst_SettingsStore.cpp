// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "TestHelpers.h"
#include "app/SettingsStore.h"
#include "app/Tarvola.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>

#include <unistd.h>

using tarvola::app::SettingsStore;
using tarvola::app::Tarvola;

namespace {
// Checks the settings store against real files: values and file permissions across a restart, a
// damaged file moved aside with one line on standard error, and values of the wrong type. write()
// and read() plant and inspect raw files beside the store, and StderrCapture collects what is
// reported. The damage tests follow a fixed order: plant the file, start or restart the
// environment, then fetch the store with Tarvola::SO(). write() returns false if the file cannot
// be opened or is written short.
bool write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// A file that cannot be opened gives "(missing)", so a lost file does not pass for an empty one.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

/** What the program writes on standard error while it lives. */
class StderrCapture
{
public:
    // Redirects the descriptor itself, so output that bypasses the C stream is caught too. Text
    // already buffered is flushed first, to the old target, and the old descriptor is kept in
    // _saved for restore().
    StderrCapture()
    {
        _file.open();
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        ::dup2(_file.handle(), STDERR_FILENO);
    }
    // A failed QCOMPARE leaves the test function early; restoring here keeps later messages from
    // vanishing into the file.
    ~StderrCapture() { restore(); }
    // Ends the capture and returns its text; output after this call goes to the real standard
    // error again.
    QString take()
    {
        restore();
        // The redirected descriptor shares its file position with _file, which now stands behind
        // the written text.
        _file.seek(0);
        return QString::fromUtf8(_file.readAll());
    }

private:
    void restore()
    {
        // Both take() and the destructor come here; -1 marks the work as done, so the descriptor
        // is not closed twice.
        if (_saved < 0)
            return;
        // Must come before the switch back, or buffered text would miss the file and appear on the
        // real standard error.
        std::fflush(stderr);
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
        _saved = -1;
    }
    // Still exists when the destructor calls restore(), since members are destroyed after the
    // destructor body.
    QTemporaryFile _file;
    int _saved = -1;
};
} // namespace

class tst_SettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void survivesARestart()
    {
        tarvola::testing::TestEnvironment env;
        SettingsStore &so = Tarvola::SO();
        // Keys not set yet read as 0, false and empty text.
        QCOMPARE(so.number(QStringLiteral("NGAMES")), 0);
        QVERIFY(!so.flag(QStringLiteral("TALON_HIGHER")));
        QVERIFY(so.text(QStringLiteral("LOCALE")).isEmpty());
        so.setValue(QStringLiteral("LOCALE"), QStringLiteral("de_DE"));
        so.setValue(QStringLiteral("NGAMES"), 1);
        so.setValue(QStringLiteral("MUTE_VIBRATION"), true);
        so.setValue(QStringLiteral("DE"),
                    QJsonObject{{QStringLiteral("ID"), QStringLiteral("DE42")}});
        so.setValue(QStringLiteral("VK"),
                    QJsonObject{{QStringLiteral("ID"), QStringLiteral("VK7")}});
        QVERIFY(so.flush());
        const QString path = so.path();
        // Tokens are never readable by other users of the device.
        const auto perms = QFile::permissions(path);
        QVERIFY(perms.testFlag(QFileDevice::ReadOwner) && perms.testFlag(QFileDevice::WriteOwner));
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(!(perms & others));

        env.restart();
        // The store is fetched anew after a restart; the earlier reference is not used past this
        // point.
        SettingsStore &again = Tarvola::SO();
        QCOMPARE(again.text(QStringLiteral("LOCALE")), QStringLiteral("de_DE"));
        QCOMPARE(again.number(QStringLiteral("NGAMES")), 1);
        QVERIFY(again.flag(QStringLiteral("MUTE_VIBRATION")));

        // Deleting one provider's record leaves the others and the settings in place.
        again.remove(QStringLiteral("DE"));
        again.flush();
        env.restart();
        QVERIFY(!Tarvola::SO().contains(QStringLiteral("DE")));
        QCOMPARE(Tarvola::SO().record(QStringLiteral("VK")).value(QStringLiteral("ID")).toString(),
                 QStringLiteral("VK7"));
        QCOMPARE(Tarvola::SO().text(QStringLiteral("LOCALE")), QStringLiteral("de_DE"));
    }

    void corruptedFileIsMovedAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated JSON") << QByteArray("{\"LOCALE\":\"de_");
        // Valid JSON, yet still treated as damaged: the root must be an object.
        QTest::newRow("a list, not a record") << QByteArray("[1,2,3]");
        // The length is passed because the first byte is zero; without it the array would end
        // there and be empty.
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe garbage", 12);
    }

    void corruptedFileIsMovedAside()
    {
        QFETCH(QByteArray, content);
        tarvola::testing::TestEnvironment env;
        const QString path = Tarvola::storePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing writes out QFile's buffer, so the whole content is on disk before the store is
        // opened.
        f.close();

        SettingsStore &so = Tarvola::SO();
        QVERIFY(!so.contains(QStringLiteral("LOCALE")));
        QVERIFY(!so.movedAside().isEmpty());
        QFile aside(so.movedAside());
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
        // After the damaged file is set aside the store must still work: a new value is saved and
        // survives a restart.
        so.setValue(QStringLiteral("NGAMES"), 3);
        QVERIFY(so.flush());
        env.restart();
        QCOMPARE(Tarvola::SO().number(QStringLiteral("NGAMES")), 3);
    }

    void everyDamagedStoreIsKept()
    {
        // Every name the clock could give during the test is taken already, so each damaged
        // store in a row must find a name of its own and leave the others as they are.
        tarvola::testing::TestEnvironment env;
        const QString path = Tarvola::storePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QStringList taken;
        // One name for each second from a minute before to a minute after now, 121 files in all.
        for (int s = -60; s <= 60; ++s) {
            taken << path + QStringLiteral(".broken-") +
                         now.addSecs(s).toString(QStringLiteral("yyyyMMddHHmmss"));
            QVERIFY(write(taken.last(), "older"));
        }
        QStringList kept;
        for (int i = 1; i <= 3; ++i) {
            const QByteArray content = "damaged " + QByteArray::number(i);
            QVERIFY(write(path, content));
            // Starts after the damaged file is planted and before the restart, so a report from
            // either the restart or the first SO() is caught.
            StderrCapture err;
            env.restart();
            SettingsStore &so = Tarvola::SO();
            // Taken before the checks, so that a failing check can report on the real standard
            // error.
            const QString line = err.take();
            const QString aside = so.movedAside();
            QVERIFY(!aside.isEmpty());
            QVERIFY(!taken.contains(aside));
            QVERIFY(!kept.contains(aside));
            kept << aside;
            QCOMPARE(read(aside), content);
            QCOMPARE(line.count(QLatin1Char('\n')), 1);
            QVERIFY2(line.contains(path) && line.contains(aside), qPrintable(line));
            // The next save writes a fresh store and touches no kept file.
            QVERIFY(so.flush());
        }
        for (const QString &t : std::as_const(taken))
            QCOMPARE(read(t), QByteArray("older"));
        // The files were numbered from 1, so kept.at(0) must hold "damaged 1". Reading them after
        // the last round shows that no later round overwrote an earlier one.
        for (int i = 0; i < kept.size(); ++i)
            QCOMPARE(read(kept.at(i)), "damaged " + QByteArray::number(i + 1));
    }

    void readableStoreSaysNothing()
    {
        tarvola::testing::TestEnvironment env;
        QVERIFY(write(Tarvola::storePath(), "{\"LOCALE\":\"de_DE\"}"));
        // The capture must exist before SO() is called, as that is where a report would come out.
        StderrCapture err;
        QCOMPARE(Tarvola::SO().text(QStringLiteral("LOCALE")), QStringLiteral("de_DE"));
        QVERIFY(Tarvola::SO().movedAside().isEmpty());
        QCOMPARE(err.take(), QString());
    }

    // A value is not converted to the type asked for: "many" reads as 0, and the number 5 reads as
    // empty text and not as "5".
    void wrongTypesReadAsAbsent()
    {
        tarvola::testing::TestEnvironment env;
        SettingsStore &so = Tarvola::SO();
        so.setValue(QStringLiteral("NGAMES"), QStringLiteral("many"));
        so.setValue(QStringLiteral("LOCALE"), 5);
        QCOMPARE(so.number(QStringLiteral("NGAMES")), 0);
        QVERIFY(so.text(QStringLiteral("LOCALE")).isEmpty());
    }
};

QTEST_MAIN(tst_SettingsStore)
#include "tst_SettingsStore.moc"
