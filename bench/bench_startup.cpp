// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Start-up cost: process start to the first painted frame of the first screen, against a bare
// Qt Widgets program that opens one empty window. Each side runs as a child process (this
// program started with --bare or --app) many times; the child reports its peak resident memory
// and whether the web engine was loaded, the parent times the whole process.
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/Screen.h"
#include "platform/Theme.h"
#include "views/Registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tarvola;

namespace {
long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

bool webEngineLoaded()
{
    QFile f(QStringLiteral("/proc/self/maps"));
    f.open(QIODevice::ReadOnly);
    return f.readAll().contains("WebEngine");
}

/** Reports and quits once the watched widget has painted. */
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !_done) {
            _done = true;
            QTimer::singleShot(0, [] {
                std::printf("%ld %d\n", peakKb(), webEngineLoaded() ? 1 : 0);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool _done = false;
};

int child(int argc, char **argv, bool bare)
{
    QApplication app(argc, argv);
    FirstPaint watcher;
    if (bare) {
        QWidget w;
        w.resize(1280, 800);
        w.installEventFilter(&watcher);
        w.show();
        return app.exec();
    }
    app::Deployment::instance().load(QStringLiteral(TARVOLA_SOURCE_DIR "/config/dev.conf"));
    app::Tarvola::init();
    app.setStyleSheet(platform::Theme::styleSheet());
    views::registerScreens();
    platform::Navigator nav;
    nav.resize(1280, 800);
    nav.pushNamed(QStringLiteral("LoadMenu"));
    nav.top()->installEventFilter(&watcher);
    nav.show();
    return app.exec();
}

struct Run
{
    double ms;
    long kb;
    bool web;
};

Run runChild(const QString &mode)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {mode});
    p.waitForFinished(30000);
    const double ms = t.nsecsElapsed() / 1e6;
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    return {ms, out.value(0).toLong(), out.value(1) == "1"};
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && (qstrcmp(argv[1], "--bare") == 0 || qstrcmp(argv[1], "--app") == 0))
        return child(argc, argv, qstrcmp(argv[1], "--bare") == 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    std::vector<double> bareMs, appMs;
    long bareKb = 0, appKb = 0;
    bool web = false;
    for (int i = 0; i < 15; ++i) {
        const Run b = runChild(QStringLiteral("--bare"));
        const Run a = runChild(QStringLiteral("--app"));
        bareMs.push_back(b.ms);
        appMs.push_back(a.ms);
        bareKb = std::max(bareKb, b.kb);
        appKb = std::max(appKb, a.kb);
        web = web || a.web;
    }
    std::sort(bareMs.begin(), bareMs.end());
    std::sort(appMs.begin(), appMs.end());
    const double bm = bareMs[bareMs.size() / 2], am = appMs[appMs.size() / 2];
    std::printf("BENCH startup_bare_first_paint %.1f ms\n", bm);
    std::printf("BENCH startup_app_first_paint %.1f ms\n", am);
    std::printf("BENCH startup_time_ratio %.2f ratio\n", am / bm);
    std::printf("BENCH startup_bare_peak_rss %ld kB\n", bareKb);
    std::printf("BENCH startup_app_peak_rss %ld kB\n", appKb);
    std::printf("BENCH startup_rss_ratio %.2f ratio\n", double(appKb) / double(bareKb));
    std::printf("BENCH startup_webengine_loaded %d flag\n", web ? 1 : 0);
    return 0;
}
