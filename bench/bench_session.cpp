// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// What an evening's session costs: the real client (sign-in screen, game screen with its table,
// score sheet, chat and directory) in a shown 1280x800 window, offscreen, against development
// servers started as child processes, so the process's own CPU time is the client's alone.
//   1. idle in the lobby with 50 tables and no traffic;
//   2. seated while the bots think (2 s a move), the player's turns answered at once;
//   3. the player's own turn with its countdown running, unanswered;
//   4. hands played through the screen's list of choices with the bots at pace zero: CPU per
//      hand, resident memory after hands 50, 100, 200 and 300, bytes each way per hand.
// Options: --lobby-s, --table-s, --turn-s (phase lengths), --hands N, --answer-ms (how long the
// player takes for a choice in phase 4).
#include "BenchReport.h"
#include "DevServerProcess.h"
#include "TestHelpers.h"
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/Theme.h"
#include "table/Deck.h"
#include "views/DE.h"
#include "views/Main.h"
#include "views/Registry.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace tarvola;

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return double(fields.value(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/** Bytes the kernel counted on the game connection: received, and sent and acknowledged. */
struct Traffic
{
    double received = 0;
    double sent = 0;
};

Traffic traffic(QTcpSocket *socket)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    if (!socket || socket->socketDescriptor() < 0 ||
        getsockopt(int(socket->socketDescriptor()), IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
        return {};
    return {double(info.tcpi_bytes_received), double(info.tcpi_bytes_acked)};
}

/** Runs the event loop for ms milliseconds, doing nothing else. */
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_session: %s\n", what);
    std::exit(1);
}

/** A development server as a child process on free ports of 127.0.0.1. */
class Server
{
public:
    Server(const std::map<QString, QString> &settings)
    {
        QFile dev(QStringLiteral(TARVOLA_DEV_CONF));
        if (!dev.open(QIODevice::ReadOnly))
            fail("cannot read dev.conf");
        QString text = QString::fromUtf8(dev.readAll());
        for (const auto &[key, value] : settings) {
            const QRegularExpression line(QStringLiteral("(?m)^%1=.*$").arg(key));
            if (text.contains(line))
                text.replace(line, key + QLatin1Char('=') + value);
            else
                text.replace(QStringLiteral("[devserver]\n"),
                             QStringLiteral("[devserver]\n%1=%2\n").arg(key, value));
        }
        _conf = _dir.filePath(QStringLiteral("session.conf"));
        QFile out(_conf);
        if (!out.open(QIODevice::WriteOnly))
            fail("cannot write the server's settings");
        out.write(text.toUtf8());
        out.close();
        if (!_process.start(_conf, {QStringLiteral("--seed"), QStringLiteral("7")})) {
            std::fprintf(stderr, "%s\n", _process.output().constData());
            fail("the development server did not start");
        }
        gamePort = _process.gamePort;
        sitePort = _process.sitePort;
    }

    /** The password of a demo account, from the server's settings. */
    static QString password(const QString &user)
    {
        QSettings ini(QStringLiteral(TARVOLA_DEV_CONF), QSettings::IniFormat);
        return ini.value(QStringLiteral("accounts/") + user).toString();
    }

    quint16 gamePort = 0;
    quint16 sitePort = 0;

private:
    QTemporaryDir _dir;
    QString _conf;
    bench::DevServerProcess _process;
};

/** The client's window and the player's hands on it. */
class Player : public QObject
{
public:
    explicit Player(platform::Navigator &nav) : _nav(nav) {}

    views::Main *main() const { return qobject_cast<views::Main *>(_nav.top()); }

    /** Signs in at the server's site on the sign-in screen and taps play. */
    void signIn(const Server &server)
    {
        while (_nav.depth() > 0 && _nav.pop()) {
        }
        app::Deployment &d = app::Deployment::instance();
        d.set(QStringLiteral("site/root"),
              QStringLiteral("http://127.0.0.1:%1").arg(server.sitePort));
        d.set(QStringLiteral("game/host"), QStringLiteral("127.0.0.1"));
        d.set(QStringLiteral("game/ports"), QString::number(server.gamePort));
        _nav.pushNamed(QStringLiteral("DE"));
        auto *de = qobject_cast<views::DE *>(_nav.top());
        if (!de)
            fail("no sign-in screen");
        de->username()->setText(QStringLiteral("anna"));
        de->password()->setText(Server::password(QStringLiteral("anna")));
        QTest::mouseClick(de->fetchButton(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return de->playButton()->isVisible(); }, 15000))
            fail("sign-in failed");
        QTest::mouseClick(de->playButton(), Qt::LeftButton);
        if (!QTest::qWaitFor(
                [&] { return main() && main()->state() == views::Main::STATE_IN_LOBBY; }, 20000))
            fail("the lobby did not come");
        _answered.clear();
        connect(main(), &views::Main::messageHandled, this, &Player::handleMessage);
    }

    /** Sits down at the first table with a free seat. */
    void join()
    {
        auto *lobby = _nav.findChild<QListView *>(QStringLiteral("_lobbyList"));
        if (!lobby || !QTest::qWaitFor([&] { return lobby->model()->rowCount() > 0; }, 10000))
            fail("no tables in the lobby");
        for (int row = 0; row < lobby->model()->rowCount(); ++row) {
            const QModelIndex index = lobby->model()->index(row, 0);
            if (index.data(Qt::UserRole).toMap().value(QStringLiteral("players")).toList().size() <
                3) {
                lobby->setCurrentIndex(index);
                Q_EMIT lobby->clicked(index);
                break;
            }
        }
        if (!QTest::qWaitFor([&] { return main()->state() == views::Main::STATE_IN_GAME; }, 10000))
            fail("could not sit down");
    }

    int lobbyTables() const
    {
        auto *lobby = _nav.findChild<QListView *>(QStringLiteral("_lobbyList"));
        return lobby ? lobby->model()->rowCount() : 0;
    }

    /** Whether the player answers his turns, and after how long. */
    void setAnswering(bool on, int delayMs = 0)
    {
        _answering = on;
        _delayMs = delayMs;
        if (on)
            scheduleAnswer();
    }

    bool hasTurn() const { return main() && !main()->choices().isEmpty(); }
    int deals() const { return _deals; }
    std::function<void(int)> onDeal;

private:
    void handleMessage()
    {
        views::Main *m = main();
        if (!m || !m->deck())
            return;
        // A deal starts when the player's own hand fills up again.
        const int cards = m->deck()->countVisibleCards(m->deck()->hand(table::Deck::YOU));
        if (cards >= 10 && _cards < 10) {
            ++_deals;
            if (onDeal)
                onDeal(_deals);
        }
        _cards = cards;
        // Between two turns of the player's there is always a message without one, so equal
        // choices after it (the bids of the next hand) are a new turn.
        if (!hasTurn())
            _answered.clear();
        scheduleAnswer();
    }

    void scheduleAnswer()
    {
        if (!_answering || _pending || !hasTurn() || main()->choices() == _answered)
            return;
        _pending = true;
        QTimer::singleShot(_delayMs, this, [this] {
            _pending = false;
            answer();
        });
    }

    int choiceRow(const QString &label) const
    {
        const QVariantList &choices = main()->choices();
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i].toMap().value(QStringLiteral("label")).toString() == label)
                return i;
        return -1;
    }

    void answer()
    {
        if (!_answering || !hasTurn())
            return;
        const QVariantList &choices = main()->choices();
        // The same choices again after an answer: the answer was refused, try the next row.
        _retry = choices == _answered ? _retry + 1 : 0;
        // Another game when one ends; pass the bidding; whist as a defender; else the first
        // card or choice offered, so the player plays his cards through the hand.
        int row = choiceRow(QStringLiteral("Ещё партию"));
        if (row < 0)
            row = choiceRow(QStringLiteral("Пас"));
        if (const int whist = choiceRow(QStringLiteral("Вист")); whist >= 0)
            row = whist;
        if (row < 0)
            row = 0;
        row = (row + _retry) % int(choices.size());
        _answered = choices;
        auto *bids = _nav.findChild<QListView *>(QStringLiteral("_bidsList"));
        if (!bids)
            fail("no list of choices");
        Q_EMIT bids->clicked(bids->model()->index(row, 0));
        // Nothing came back: answer again after a while rather than wait for ever.
        QTimer::singleShot(3000, this, [this, choices] {
            if (_answering && hasTurn() && main()->choices() == choices)
                answer();
        });
    }

    platform::Navigator &_nav;
    bool _answering = false;
    bool _pending = false;
    int _delayMs = 0;
    int _retry = 0;
    int _cards = 0;
    int _deals = 0;
    QVariantList _answered;
};

/** CPU time over the wall time of running the event loop, as a percentage of one core. */
double measureCpu(int seconds)
{
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(seconds * 1000);
    return 100.0 * (cpuSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

int option(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;qt.qpa.*=false");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int lobbySeconds = option(args, QStringLiteral("--lobby-s"), 60);
    const int tableSeconds = option(args, QStringLiteral("--table-s"), 60);
    const int turnSeconds = option(args, QStringLiteral("--turn-s"), 30);
    const int hands = option(args, QStringLiteral("--hands"), 300);
    const int answerMs = option(args, QStringLiteral("--answer-ms"), 0);

    testing::TestEnvironment env;
    app::Tarvola::init();
    app.setStyleSheet(platform::Theme::styleSheet());
    app.setFont(app::Tarvola::font(int(app::Tarvola::FONT_SIZE)));
    views::registerScreens();
    platform::Navigator nav;
    nav.resize(1280, 800);
    nav.show();
    Player player(nav);

    {
        // Phases 1 to 3: fifty tables waiting for players, bots that think 2 s, a move time
        // long enough for the unanswered turn.
        Server server({{QStringLiteral("vacant_tables"), QStringLiteral("50")},
                       {QStringLiteral("bot_tables"), QStringLiteral("0")},
                       {QStringLiteral("bot_delay_ms"), QStringLiteral("2000")},
                       {QStringLiteral("move_seconds"), QString::number(turnSeconds + 30)}});
        player.signIn(server);
        // The lobby's lists and the directory's first batch arrive, then nothing moves.
        if (!QTest::qWaitFor([&] { return player.lobbyTables() >= 50; }, 10000))
            std::fprintf(stderr, "bench_session: only %d tables\n", player.lobbyTables());
        runFor(3000);
        bench::report("session_lobby_tables", player.lobbyTables(), "tables");
        bench::report("session_lobby_idle_cpu", measureCpu(lobbySeconds), "%core");

        player.join();
        player.setAnswering(true);
        runFor(2000);
        bench::report("session_table_waiting_cpu", measureCpu(tableSeconds), "%core");

        // The next turn of the player's own, left to run with its countdown.
        player.setAnswering(false);
        if (!QTest::qWaitFor([&] { return player.hasTurn(); }, 30000))
            fail("the player's turn did not come");
        runFor(500);
        bench::report("session_own_turn_cpu", measureCpu(turnSeconds), "%core");
    }

    {
        // Phase 4: bots at pace zero; the hands go as fast as the player answers.
        Server server({{QStringLiteral("vacant_tables"), QStringLiteral("3")},
                       {QStringLiteral("bot_tables"), QStringLiteral("0")},
                       {QStringLiteral("bot_delay_ms"), QStringLiteral("0")}});
        player.signIn(server);
        player.join();
        const int first = player.deals();
        const double cpuStart = cpuSeconds();
        const Traffic trafficStart = traffic(player.main()->socket());
        QEventLoop loop;
        std::map<int, double> rss;
        player.onDeal = [&](int deal) {
            const int done = deal - first - 1;
            if (done == 50 || done == 100 || done == 200 || done == 300 || done == hands) {
                rss[done] = residentMb();
                const QByteArray name = "session_rss_after_" + QByteArray::number(done) + "_hands";
                bench::report(name.constData(), rss[done], "MB");
            }
            if (done >= hands)
                loop.quit();
        };
        QTimer stall;
        int lastDeals = -1;
        QObject::connect(&stall, &QTimer::timeout, [&] {
            if (player.deals() == lastDeals)
                fail("no new hand for 60 s");
            lastDeals = player.deals();
        });
        stall.start(60000);
        QElapsedTimer wall;
        wall.start();
        player.setAnswering(true, answerMs);
        loop.exec();
        const double cpu = cpuSeconds() - cpuStart;
        const Traffic trafficEnd = traffic(player.main()->socket());
        bench::report("session_hands", hands, "hands");
        if (rss.count(100) && rss.count(hands) && hands > 100)
            bench::report("session_rss_growth_from_hand_100", rss[hands] - rss[100], "MB");
        bench::report("session_cpu_per_hand", 1000.0 * cpu / hands, "ms");
        bench::report("session_wall_per_hand", double(wall.elapsed()) / hands, "ms");
        bench::report("session_bytes_received_per_hand",
                      (trafficEnd.received - trafficStart.received) / hands, "B");
        bench::report("session_bytes_sent_per_hand", (trafficEnd.sent - trafficStart.sent) / hands,
                      "B");
        player.setAnswering(false);
    }
    return 0;
}
