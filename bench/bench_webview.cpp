// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// The web view's costs: from the tap that opens a network sign-in screen to the local site's
// stand-in page shown in the engine, the first time (the engine plugin is loaded then) and
// again; the program's resident memory before the page, at its peak while the page is open
// and after the web view was closed, alone and together with the engine's helper processes.
// Whether the engine is loaded at start is bench_startup's figure.
#include "DevServer.h"
#include "ServerConfig.h"
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/WebView.h"
#include "views/VK.h"

#include "BenchReport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

using namespace tarvola;

namespace {
long statusKb(const QString &pid, const char *field)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    return 0;
}

/** Resident memory of this process and of every process below it. */
long treeKb(const QString &pid)
{
    long kb = statusKb(pid, "VmRSS:");
    QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(task) + QStringLiteral("/children"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : f.readAll().split(' '))
            if (!child.trimmed().isEmpty())
                kb += treeKb(QString::fromLatin1(child.trimmed()));
    }
    return kb;
}

class Stub : public platform::Screen
{
};

/** Opens the VK screen and waits for the stand-in's page; milliseconds from the tap. */
double openPage(platform::Navigator &nav)
{
    QElapsedTimer clock;
    clock.start();
    nav.pushNamed(QStringLiteral("VK"));
    auto *screen = qobject_cast<views::NetworkSignIn *>(nav.top());
    if (!screen || !screen->webView())
        return -1;
    QSignalSpy loaded(screen->webView(), &platform::WebView::pageLoaded);
    if (!loaded.wait(30000))
        return -1;
    // One frame of the page as the player sees it.
    (void)screen->webView()->widget()->grab();
    return double(clock.nsecsElapsed()) / 1e6;
}

void closePage(platform::Navigator &nav)
{
    nav.pop();
    // The disposed page goes on the next turn of the event loop; give the engine time to
    // end its renderer.
    QTest::qWait(1500);
}
} // namespace

int main(int argc, char **argv)
{
    if (::getuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    const QString conf = QStringLiteral(TARVOLA_SOURCE_DIR "/config/dev.conf");
    app::Deployment::instance().load(conf);
    app::Tarvola::init();
    devserver::ServerConfig config;
    config.load(conf);
    config.gamePorts = {0};
    config.sitePort = 0;
    devserver::DevServer server(config);
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "bench_webview: %s\n", qPrintable(error));
        return 1;
    }
    for (const char *key : {"vk/oauth", "vk/api"}) {
        QUrl url(app::Deployment::instance().value(QString::fromLatin1(key)));
        url.setPort(server.sitePort());
        app::Deployment::instance().set(QString::fromLatin1(key), url.toString());
    }
    platform::ScreenRegistry::add(QStringLiteral("VK"), [] { return new views::VK; });

    platform::Navigator nav;
    nav.resize(480, 800);
    nav.push([] { return new Stub; }, {}, QStringLiteral("Menu"));
    nav.show();
    QTest::qWaitForWindowExposed(&nav);
    QTest::qWait(200);

    const QString self = QString::number(::getpid());
    const long before = statusKb(self, "VmRSS:");
    const long anonBefore = statusKb(self, "RssAnon:");
    const long beforeTree = treeKb(self);
    const double first = openPage(nav);
    const long open = statusKb(self, "VmHWM:");
    const long openTree = treeKb(self);
    closePage(nav);
    const long afterFirst = statusKb(self, "VmRSS:");

    std::vector<double> again;
    long peakTree = openTree;
    for (int i = 0; i < 5; ++i) {
        again.push_back(openPage(nav));
        peakTree = std::max(peakTree, treeKb(self));
        closePage(nav);
    }
    const long after = statusKb(self, "VmRSS:");
    const long anonAfter = statusKb(self, "RssAnon:");
    const long afterTree = treeKb(self);

    bench::report("webview_first_page_ms", first, "ms");
    bench::report("webview_again_page_ms", bench::median(again), "ms");
    bench::report("webview_rss_before_mb", before / 1024.0, "MB");
    bench::report("webview_rss_peak_open_mb", open / 1024.0, "MB");
    bench::report("webview_rss_after_first_close_mb", afterFirst / 1024.0, "MB");
    bench::report("webview_rss_after_close_mb", after / 1024.0, "MB");
    bench::report("webview_rss_after_close_above_before_mb", (after - before) / 1024.0, "MB");
    // The rest of the resident memory is the engine's code and data files, mapped read-only:
    // shared and given back by the system under pressure.
    bench::report("webview_anon_before_mb", anonBefore / 1024.0, "MB");
    bench::report("webview_anon_after_close_mb", anonAfter / 1024.0, "MB");
    bench::report("webview_anon_after_close_above_before_mb", (anonAfter - anonBefore) / 1024.0,
                  "MB");
    bench::report("webview_tree_before_mb", beforeTree / 1024.0, "MB");
    bench::report("webview_tree_open_mb", peakTree / 1024.0, "MB");
    bench::report("webview_tree_after_close_mb", afterTree / 1024.0, "MB");
    bench::report("webview_tree_after_close_above_before_mb", (afterTree - beforeTree) / 1024.0,
                  "MB");
    return first < 0 ? 1 : 0;
}
