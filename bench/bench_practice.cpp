// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// What practice costs against online play: from the tap that starts a game to the first painted
// frame of its table, and the program's peak resident memory once it has played on for a while,
// in a shown 1280x800 window, offscreen. Online, the tap is the sign-in screen's play button with
// a development server running as a child process (the lobby's vacant table taken at once);
// practice, the practice screen's play button with the game server in the program. Each run is
// a fresh child process, so neither start warms the other's caches and each peak is its own.
// Options: --runs N (runs of each kind, 5), --play-ms MS (how long each plays on, 3000).
#include "BenchReport.h"
#include "DevServerProcess.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "table/Deck.h"
#include "views/DE.h"
#include "views/Main.h"
#include "views/Practice.h"
#include "views/PracticeSession.h"
#include "views/Registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace tarvola;

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_practice: %s\n", what);
    std::exit(1);
}

/** The peak resident memory of this process so far, in MB. */
double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression hwm(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const auto m = hwm.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}

/** A development server as a child process on free ports of 127.0.0.1, bots at pace zero. */
class Server
{
public:
    Server()
    {
        if (!_process.start(QStringLiteral(TARVOLA_DEV_CONF),
                            {QStringLiteral("--seed"), QStringLiteral("7"),
                             QStringLiteral("--bot-delay-ms"), QStringLiteral("0")})) {
            std::fprintf(stderr, "%s\n", _process.output().constData());
            fail("the development server did not start");
        }
        gamePort = _process.gamePort;
        sitePort = _process.sitePort;
    }

    quint16 gamePort = 0;
    quint16 sitePort = 0;

private:
    bench::DevServerProcess _process;
};

/** Times the first paint of the table once the game screen is at one, then plays on. */
class Watch : public QObject
{
public:
    Watch(platform::Navigator &nav, const QElapsedTimer &clock) : _nav(nav), _clock(clock) {}

    views::Main *main() const { return qobject_cast<views::Main *>(_nav.top()); }

    /** Follows the game screen now on top. */
    void follow()
    {
        views::Main *m = main();
        if (!m)
            fail("no game screen");
        m->deck()->viewport()->installEventFilter(this);
        connect(m, &views::Main::messageHandled, this, &Watch::handleMessage);
    }

    double firstFrameMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        views::Main *m = main();
        if (firstFrameMs < 0 && event->type() == QEvent::Paint && m &&
            m->state() == views::Main::STATE_IN_GAME &&
            m->deck()->countVisibleCards(m->deck()->hand(table::Deck::YOU)) > 0)
            firstFrameMs = double(_clock.nsecsElapsed()) / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    void handleMessage()
    {
        views::Main *m = main();
        if (!m)
            return;
        // Online the lobby comes first: its vacant table is taken at once, as a player would.
        if (m->state() == views::Main::STATE_IN_LOBBY && !_joined) {
            auto *lobby = _nav.findChild<QListView *>(QStringLiteral("_lobbyList"));
            for (int row = 0; lobby && row < lobby->model()->rowCount(); ++row) {
                const QModelIndex index = lobby->model()->index(row, 0);
                if (index.data(Qt::UserRole)
                        .toMap()
                        .value(QStringLiteral("players"))
                        .toList()
                        .size() < 3) {
                    _joined = true;
                    lobby->setCurrentIndex(index);
                    Q_EMIT lobby->clicked(index);
                    return;
                }
            }
            return;
        }
        if (m->choices().isEmpty() || _pending)
            return;
        _pending = true;
        QTimer::singleShot(0, this, [this] {
            _pending = false;
            answer();
        });
    }

    void answer()
    {
        views::Main *m = main();
        if (!m || m->choices().isEmpty())
            return;
        const QVariantList &choices = m->choices();
        int row = -1;
        for (int i = 0; i < choices.size(); ++i) {
            const QVariantMap c = choices[i].toMap();
            const QString event = c.value(QStringLiteral("event")).toString();
            if (event == QLatin1String("ONEMORE") ||
                c.value(QStringLiteral("label")).toString() == QStringLiteral("Пас"))
                row = i;
            else if (row < 0 && !c.value(QStringLiteral("arg")).toString().isEmpty())
                row = i;
        }
        auto *bids = _nav.findChild<QListView *>(QStringLiteral("_bidsList"));
        if (row >= 0 && bids)
            Q_EMIT bids->clicked(bids->model()->index(row, 0));
    }

    platform::Navigator &_nav;
    const QElapsedTimer &_clock;
    bool _joined = false;
    bool _pending = false;
};

/** One run in this process: prints "RESULT <first frame ms> <peak MB>". */
int child(const QString &mode, quint16 gamePort, quint16 sitePort, int playMs)
{
    testing::TestEnvironment env;
    views::registerScreens();
    app::Deployment &d = app::Deployment::instance();
    d.set(QStringLiteral("site/root"), QStringLiteral("http://127.0.0.1:%1").arg(sitePort));
    d.set(QStringLiteral("game/host"), QStringLiteral("127.0.0.1"));
    d.set(QStringLiteral("game/ports"), QString::number(gamePort));
    views::PracticeSession::BOT_DELAY_MS = 0;
    platform::Navigator nav;
    nav.resize(1280, 800);
    nav.show();
    if (!QTest::qWaitForWindowExposed(&nav))
        fail("the window was not shown");
    QElapsedTimer clock;
    Watch watch(nav, clock);
    QPushButton *play = nullptr;
    if (mode == QLatin1String("online")) {
        nav.pushNamed(QStringLiteral("DE"));
        auto *de = qobject_cast<views::DE *>(nav.top());
        QSettings ini(QStringLiteral(TARVOLA_DEV_CONF), QSettings::IniFormat);
        de->username()->setText(QStringLiteral("anna"));
        de->password()->setText(ini.value(QStringLiteral("accounts/anna")).toString());
        QTest::mouseClick(de->fetchButton(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return de->playButton()->isVisible(); }, 15000))
            fail("sign-in failed");
        play = de->playButton();
    } else {
        nav.pushNamed(QStringLiteral("Practice"));
        play = qobject_cast<views::Practice *>(nav.top())->playButton();
    }
    QCoreApplication::processEvents();
    clock.start();
    QTest::mouseClick(play, Qt::LeftButton);
    watch.follow();
    if (!QTest::qWaitFor([&] { return watch.firstFrameMs >= 0; }, 20000))
        fail("no table was painted");
    QTest::qWait(playMs);
    std::printf("RESULT %.3f %.3f\n", watch.firstFrameMs, peakMb());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&](const char *name, const QString &fallback) {
        const qsizetype i = args.indexOf(QString::fromLatin1(name));
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
    };
    const int playMs = option("--play-ms", QStringLiteral("3000")).toInt();
    const QString mode = option("--child", QString());
    if (!mode.isEmpty())
        return child(mode, option("--game-port", {}).toUShort(),
                     option("--site-port", {}).toUShort(), playMs);

    const int runs = qMax(1, option("--runs", QStringLiteral("5")).toInt());
    Server server;
    std::vector<double> frame[2], peak[2];
    const QString modes[2] = {QStringLiteral("online"), QStringLiteral("practice")};
    for (int run = 0; run < runs; ++run) {
        for (int k = 0; k < 2; ++k) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), modes[k], QStringLiteral("--game-port"),
                     QString::number(server.gamePort), QStringLiteral("--site-port"),
                     QString::number(server.sitePort), QStringLiteral("--play-ms"),
                     QString::number(playMs)});
            if (!p.waitForFinished(120000) || p.exitCode() != 0)
                fail("a run failed");
            static const QRegularExpression result(QStringLiteral("RESULT (\\S+) (\\S+)"));
            const auto m = result.match(QString::fromLatin1(p.readAllStandardOutput()));
            if (!m.hasMatch())
                fail("a run said nothing");
            frame[k].push_back(m.captured(1).toDouble());
            peak[k].push_back(m.captured(2).toDouble());
        }
    }
    const double onlineMs = bench::median(frame[0]);
    const double practiceMs = bench::median(frame[1]);
    bench::report("practice_first_frame_online", onlineMs, "ms");
    bench::report("practice_first_frame", practiceMs, "ms");
    bench::report("practice_first_frame_ratio", onlineMs > 0 ? practiceMs / onlineMs : 0, "x");
    const double onlineMb = bench::median(peak[0]);
    const double practiceMb = bench::median(peak[1]);
    bench::report("practice_peak_rss_online", onlineMb, "MB");
    bench::report("practice_peak_rss", practiceMb, "MB");
    bench::report("practice_peak_rss_over_online", practiceMb - onlineMb, "MB");
    return 0;
}
