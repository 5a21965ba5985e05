// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
//
// Draws an SVG picture into square PNG files of the given sizes, for the desktop's icon theme:
//   tarvola-iconpng INPUT.svg OUTDIR SIZE...   writes OUTDIR/SIZExSIZE.png
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Renders one SVG at each requested size and saves every result as its own PNG. Sizes are handled
// in turn, so files written before a bad size or a failed save remain. Status 2 means wrong
// arguments, 1 an input or output failure.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("usage: tarvola-iconpng INPUT.svg OUTDIR SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "tarvola-iconpng: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    if (!QDir().mkpath(args.at(2)))
        return 1;
    for (const QString &sizeText : args.mid(3)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 1 || size > 4096) {
            std::fprintf(stderr, "tarvola-iconpng: bad size %s\n", qPrintable(sizeText));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so without this the areas the picture leaves open
        // would hold garbage.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, size, size));
        // The painter must let go of the image before it is saved.
        painter.end();
        // The second placeholder occurs twice and one arg() call fills both: size 48 gives
        // "48x48.png".
        const QString path = QStringLiteral("%1/%2x%2.png").arg(args.at(2)).arg(size);
        if (!image.save(path)) {
            std::fprintf(stderr, "tarvola-iconpng: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
