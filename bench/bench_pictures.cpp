// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT

// A default avatar's paint, as a seat's or the sign-in screen's picture repaints: through the
// cached SVG pixmap, against parsing and drawing the SVG each time, measured in the same run.
#include "BenchReport.h"
#include "TestHelpers.h"
#include "app/SvgPixmap.h"
#include "app/Tarvola.h"
#include "views/AvatarImage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <vector>

using namespace tarvola;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::TestEnvironment env;
    const QString face = QStringLiteral(":/avatars/female_happy.svg");
    const QSize size(160, 120);

    views::AvatarImage image;
    image.setSource(app::Tarvola::avatarRequest(QString(), true));
    image.resize(size);
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> cached, parsed;
    QElapsedTimer clock;
    for (int rep = 0; rep < 300; ++rep) {
        clock.start();
        image.render(&target);
        cached.push_back(clock.nsecsElapsed() / 1e3);
    }
    for (int rep = 0; rep < 300; ++rep) {
        clock.start();
        QPainter p(&target);
        QSvgRenderer svg(face);
        svg.render(&p, QRectF(QPointF(), QSizeF(size)));
        p.end();
        parsed.push_back(clock.nsecsElapsed() / 1e3);
    }
    const double c = bench::median(cached), s = bench::median(parsed);
    bench::report("pictures_default_avatar_paint_cached_median", c, "us");
    bench::report("pictures_default_avatar_paint_parsed_median", s, "us");
    bench::report("pictures_parse_per_paint_over_cached", c > 0 ? s / c : 0, "ratio");
    bench::report("pictures_svg_renders_for_300_paints", double(app::SvgPixmap::renders()),
                  "count");
    return 0;
}
