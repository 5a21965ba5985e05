// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Keeps the layer order of src/ in the build: a library includes only its own layer and the ones
// below it, so a table class that reaches for a screen fails here instead of compiling.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// From the ground up. src/main.cpp sits above all of them.
const QStringList LAYERS = {"protocol", "app", "platform", "table", "renderers", "views"};
// One past the last index: six layers have the indexes 0 to 5, so TOP is 6. A file ranked TOP
// passes the comparison in includeFault() against every layer.
const int TOP = LAYERS.size();
// The game side of the development server, beside src/: the screens run it for practice, so the
// views layer (and main.cpp) may include its headers by their own names; nothing lower may.
const QString GAME_LIBRARY = QStringLiteral("../tools/devserver/game");
// Index 5, so layers 5 (views) and 6 (TOP) pass the test for the game library.
const int GAME_USERS = LAYERS.indexOf(QStringLiteral("views"));

/** The layer of a path relative to src/: its first folder, TOP for main.cpp, -1 if unknown. */
int layerOf(const QString &relative)
{
    // A file directly in src/ has no slash and ranks as TOP whatever its name. For example,
    // "platform/sub/S.cpp" is cut to "platform" and gives 2, while "extra/E.cpp" gives -1.
    const int slash = relative.indexOf(u'/');
    if (slash < 0)
        return TOP;
    return LAYERS.indexOf(relative.left(slash));
}

/**
 * What is wrong with one quoted include in a file of src/, or an empty text. The include is found
 * as the compiler finds it: beside the including file first, then from src/.
 */
QString includeFault(const QString &srcRoot, const QString &from, const QString &include)
{
    const QDir root(srcRoot);
    // From table/T.cpp, "T.h" is found here as src/table/T.h. "protocol/P.h" would be
    // src/table/protocol/P.h, which does not exist, so the next line takes src/protocol/P.h.
    const QString beside = QFileInfo(root.filePath(from)).dir().filePath(include);
    const QString target = QFileInfo::exists(beside) ? beside : root.filePath(include);
    // The game library is tried after both places in src/ have failed, so a header of the same
    // name in src/ wins over one of the library.
    if (!QFileInfo::exists(target)) {
        const QString game = QDir(root.filePath(GAME_LIBRARY)).filePath(include);
        // A bare file name is required here. An include with a slash that was found in neither
        // place goes on to the "not in src/" message.
        if (!include.contains(u'/') && QFileInfo::exists(game)) {
            const int fromLayer = layerOf(from);
            if (fromLayer >= GAME_USERS)
                return {};
            return QStringLiteral("%1 includes the game library's \"%2\" below the screens")
                .arg(from, include);
        }
        return QStringLiteral("%1 includes \"%2\", which is not in src/").arg(from, include);
    }
    // The canonical path has its ".." parts and symbolic links resolved, so the layer is judged by
    // where the file really lies: "../views/V.h" from table/ becomes "views/V.h" and counts as
    // views.
    const QString relative = root.relativeFilePath(QFileInfo(target).canonicalFilePath());
    // An include such as "../tools/devserver/game/G.h" does exist when taken from src/, so it
    // skips the library branch above and is refused here.
    if (relative.startsWith(QLatin1String("..")))
        return QStringLiteral("%1 includes \"%2\" from outside src/").arg(from, include);
    const int fromLayer = layerOf(from);
    const int toLayer = layerOf(relative);
    // This comes before the comparison because an unknown layer is -1: any known target would then
    // look like a higher layer and the message would point at the wrong cause.
    if (fromLayer < 0)
        return QStringLiteral("%1 is in no layer; add its folder to the layer order").arg(from);
    // Equal indexes pass, so a layer may include itself. A target in a folder of src/ that is not
    // in LAYERS has -1 and is refused too.
    if (toLayer < 0 || toLayer > fromLayer)
        return QStringLiteral("%1 includes %2 from a layer above it").arg(from, relative);
    return {};
}

/** Every fault of the C++ files under srcRoot, one line each. */
QStringList layerFaults(const QString &srcRoot)
{
    // The multiline option lets ^ match at the start of each line, not just of the text. Blanks
    // may precede and follow the #; an include in angle brackets or behind // does not match.
    static const QRegularExpression quoted(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                           QRegularExpression::MultilineOption);
    QStringList faults;
    const QDir root(srcRoot);
    QDirIterator it(srcRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // An unreadable file is a fault of its own, so the check cannot pass by skipping it.
        if (!file.open(QIODevice::ReadOnly)) {
            faults << QStringLiteral("cannot read %1").arg(path);
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        // layerOf() reads the first folder, so the path has to be relative to src/ before it is
        // handed on.
        const QString from = root.relativeFilePath(path);
        for (auto match = quoted.globalMatch(text); match.hasNext();) {
            const QString fault = includeFault(srcRoot, from, match.next().captured(1));
            if (!fault.isEmpty())
                faults << fault;
        }
    }
    // A directory iterator promises no order; sorting gives the same report for the same tree.
    faults.sort();
    return faults;
}

// Creates the parent folders first, since opening a file for writing does not create them. The
// rows of rule_data() name files in folders that do not exist yet in the temporary directory.
void write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// Applies layerFaults() twice over: to the real sources, where the list must be empty, and to
// small trees built in a temporary directory, which show that the rule itself accepts and refuses
// what it should. Without the second part a rule that found nothing would pass unnoticed.
class tst_Layers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sourcesKeepTheOrder()
    {
        // TARVOLA_SOURCE_DIR has to be defined by the build as a string literal, because it is
        // joined with "/src" at compile time.
        const QStringList faults = layerFaults(QStringLiteral(TARVOLA_SOURCE_DIR "/src"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A small tree per row: the including file and, where it exists, the included one.
    void rule_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("include");
        // The file that is really created, as a path from src/. It is separate from the include
        // text because the two differ for short names, for climbing paths and for a header that
        // does not exist.
        QTest::addColumn<QString>("present");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("app uses protocol's credential rule") << "app/A.cpp"
                                                             << "protocol/P.h"
                                                             << "protocol/P.h" << true;
        // Protocol is layer 0 and app is layer 1; 1 > 0, so the include is refused.
        QTest::newRow("protocol is the ground: no app") << "protocol/P.cpp"
                                                        << "app/A.h"
                                                        << "app/A.h" << false;
        QTest::newRow("platform on app") << "platform/F.cpp"
                                         << "app/A.h"
                                         << "app/A.h" << true;
        QTest::newRow("app not on platform") << "app/A.cpp"
                                             << "platform/F.h"
                                             << "platform/F.h" << false;
        QTest::newRow("table on protocol") << "table/T.cpp"
                                           << "protocol/P.h"
                                           << "protocol/P.h" << true;
        QTest::newRow("table not on renderers") << "table/T.cpp"
                                                << "renderers/R.h"
                                                << "renderers/R.h" << false;
        QTest::newRow("table not on views") << "table/T.cpp"
                                            << "views/V.h"
                                            << "views/V.h" << false;
        QTest::newRow("renderers on table") << "renderers/R.cpp"
                                            << "table/T.h"
                                            << "table/T.h" << true;
        QTest::newRow("renderers not on views") << "renderers/R.cpp"
                                                << "views/V.h"
                                                << "views/V.h" << false;
        QTest::newRow("views on renderers") << "views/V.cpp"
                                            << "renderers/R.h"
                                            << "renderers/R.h" << true;
        // "T.h" does not exist directly in src/, so this row passes through the lookup beside the
        // including file.
        QTest::newRow("own folder, short name") << "table/T.cpp"
                                                << "T.h"
                                                << "table/T.h" << true;
        // The file is found beside table/T.cpp by way of "..", and its canonical path puts it in
        // layer 5 against table's 3.
        QTest::newRow("climbing up by ..") << "table/T.cpp"
                                           << "../views/V.h"
                                           << "views/V.h" << false;
        // Only the first folder counts: both files are in layer 2.
        QTest::newRow("a subfolder belongs to its layer") << "platform/sub/S.cpp"
                                                          << "platform/F.h"
                                                          << "platform/F.h" << true;
        QTest::newRow("main.cpp reaches every layer") << "main.cpp"
                                                      << "views/V.h"
                                                      << "views/V.h" << true;
        // The including file has layer -1, so it is refused although app is low in the order.
        QTest::newRow("a folder outside the order") << "extra/E.cpp"
                                                    << "app/A.h"
                                                    << "app/A.h" << false;
        // G.h is in neither src/views nor src/, so the library is searched; views has 5 and the
        // limit is 5.
        QTest::newRow("views on the game library") << "views/V.cpp"
                                                   << "G.h"
                                                   << "../tools/devserver/game/G.h" << true;
        QTest::newRow("main.cpp on the game library") << "main.cpp"
                                                      << "G.h"
                                                      << "../tools/devserver/game/G.h" << true;
        QTest::newRow("table not on the game library") << "table/T.cpp"
                                                       << "G.h"
                                                       << "../tools/devserver/game/G.h" << false;
        // The same file and the same including layer as the allowed row above, refused because the
        // include spells out a path that leads out of src/.
        QTest::newRow("the game library by a path") << "views/V.cpp"
                                                    << "../tools/devserver/game/G.h"
                                                    << "../tools/devserver/game/G.h" << false;
        // Another file is created in app/, so the folder exists and just the named header is
        // absent.
        QTest::newRow("a file that is not there") << "app/A.cpp"
                                                  << "app/Gone.h"
                                                  << "app/A.h" << false;
    }
    void rule()
    {
        QFETCH(QString, from);
        QFETCH(QString, include);
        QFETCH(QString, present);
        QFETCH(bool, allowed);
        QTemporaryDir dir;
        const QDir src(dir.filePath(QStringLiteral("src")));
        // Written first, which also creates src/ before a path that climbs out of it by ".." is
        // opened.
        write(src.filePath(from), "#include \"" + include.toUtf8() + "\"\n");
        // This file has no quoted include, so it can add no fault; the result depends on the one
        // include of the file above.
        write(src.filePath(present), "#pragma once\n");
        QCOMPARE(layerFaults(src.path()).isEmpty(), allowed);
    }
};

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(tst_Layers)
#include "tst_Layers.moc"
