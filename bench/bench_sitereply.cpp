// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// Peak memory while a site sends a reply far past its cap: the capped reader against reading the
// reply whole. The site streams its reply, so only the reader's own keeping shows.
#include "BenchReport.h"
#include "FakeSite.h"
#include "app/Tarvola.h"
#include "platform/SiteReply.h"

#include <QApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace {
/** The peak resident size since the last reset, in megabytes (Linux). */
double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using tarvola::platform::SiteReply;
    tarvola::testing::FakeSite site;
    site.listen();
    constexpr qint64 HUGE_REPLY = qint64(400) << 20;
    site.setStreamedReply(QStringLiteral("/huge"), HUGE_REPLY,
                          tarvola::testing::FakeSite::Stream::Undeclared);
    const QNetworkRequest request(QUrl(site.root() + QStringLiteral("/huge")));
    tarvola::app::Tarvola::network();

    resetPeak();
    const double before = peakMb();
    const qint64 sentBefore = site.streamedBytes();
    auto *reply = SiteReply::get(request, SiteReply::Kind::List, &app);
    bool failed = false;
    QObject::connect(reply, &SiteReply::replyFailed, [&failed] { failed = true; });
    QTest::qWaitFor([&] { return !reply->isRunning(); }, 120000);
    QTest::qWait(200);
    tarvola::bench::report("sitereply_400mb_list_peak_growth", peakMb() - before, "MB");
    tarvola::bench::report("sitereply_400mb_list_sent_before_close",
                           double(site.streamedBytes() - sentBefore) / (1 << 20), "MB");
    tarvola::bench::report("sitereply_400mb_list_failed", failed ? 1 : 0, "bool");

    // The same reply read whole, as before the cap.
    resetPeak();
    const double wholeBefore = peakMb();
    QNetworkReply *whole = tarvola::app::Tarvola::network().get(request);
    QTest::qWaitFor([whole] { return whole->isFinished(); }, 300000);
    const QByteArray body = whole->readAll();
    tarvola::bench::report("readall_400mb_peak_growth", peakMb() - wholeBefore, "MB");
    tarvola::bench::report("readall_400mb_bytes", double(body.size()) / (1 << 20), "MB");
    whole->deleteLater();
    return 0;
}
