// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// Draws every registered screen on the emulated devices in the three languages:
//   tarvola-screens [--device NAME] [--only SCREEN,...] [--list] [--devices] OUTDIR
// Pictures are OUTDIR/<device>-<language>-<screen>.png, one contact sheet OUTDIR/<device>.png.
#include "ContactSheet.h"
#include "MatrixDevice.h"
#include "ScreenList.h"
#include "Shot.h"
#include "app/Deployment.h"
#include "app/Tarvola.h"
#include "views/Registry.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace tarvola;
using namespace tarvola::screens;

namespace {
// Gives the argument after the first occurrence of the name. An option that is missing or stands
// last gives an empty string, so both count as not set.
QString optionValue(const QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

int usage()
{
    std::fputs(
        "usage: tarvola-screens [--device NAME] [--only SCREEN,...] [--list] [--devices] OUTDIR\n",
        stderr);
    // Differs from the 1 that main() returns when a picture could not be written.
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
    // The arguments are read by hand, ahead of QApplication, because the chosen device decides
    // environment variables that Qt reads while the application is constructed.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.contains(QStringLiteral("--devices"))) {
        for (const MatrixDevice &d : MatrixDevice::all())
            std::printf("%s\n", qPrintable(d.name));
        return 0;
    }
    const QString deviceName = optionValue(args, QStringLiteral("--device"));
    // Null stands for all devices from here on; a name that is not found ends the run with the
    // usage text.
    const MatrixDevice *one = deviceName.isEmpty() ? nullptr : MatrixDevice::find(deviceName);
    if (!deviceName.isEmpty() && !one)
        return usage();
    // One device per run draws in its own device pixels, as the device itself would.
    if (one && qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(one->ratio()));
    // Lets the run work without a display. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    const QList<ScreenEntry> entries = ScreenList::entries();
    if (args.contains(QStringLiteral("--list"))) {
        for (const ScreenEntry &e : entries)
            std::printf("%s\n", qPrintable(e.name));
        return 0;
    }
    // The directory has to be the last argument: "--only help out" draws the screen "help" into
    // "out". A last argument that begins with "--" leaves the name empty and ends in the usage
    // text.
    const QString out =
        args.isEmpty() || args.last().startsWith(QLatin1String("--")) ? QString() : args.last();
    if (out.isEmpty() || !QDir().mkpath(out))
        return usage();
    // An empty list means every screen. Empty parts are dropped, so "help,,settings" gives two
    // names.
    const QStringList only =
        optionValue(args, QStringLiteral("--only")).split(QLatin1Char(','), Qt::SkipEmptyParts);

    const QString config = qEnvironmentVariable("TARVOLA_CONFIG");
    if (!config.isEmpty())
        app::Deployment::instance().load(config);
    app::Tarvola::loadFonts();
    views::registerScreens();

    const QDir dir(out);
    int failures = 0;
    for (const MatrixDevice &device : MatrixDevice::all()) {
        if (one && one->name != device.name)
            continue;
        ContactSheet sheet;
        const QStringList &locales = MatrixDevice::locales();
        for (int row = 0; row < locales.size(); ++row) {
            for (const ScreenEntry &entry : entries) {
                if (!only.isEmpty() && !only.contains(entry.name))
                    continue;
                // Each picture gets a new Shot. It is made before the condition is asked, since
                // the condition takes the shot as its argument.
                Shot shot(device, locales.at(row));
                if (entry.when && !entry.when(shot))
                    continue;
                entry.scene(shot);
                const QImage picture = shot.grab();
                const QString file = dir.filePath(
                    QStringLiteral("%1-%2-%3.png").arg(device.name, locales.at(row), entry.name));
                // A failed write is counted and the run goes on, so one bad file does not cost the
                // remaining pictures. The picture still goes onto the sheet.
                if (!picture.save(file)) {
                    std::fprintf(stderr, "screens: cannot write %s\n", qPrintable(file));
                    ++failures;
                }
                sheet.add(row, locales.at(row) + QLatin1Char(' ') + entry.name, picture);
            }
        }
        const QString title =
            device.name + QStringLiteral("  ") + device.options().join(QLatin1Char(' '));
        // Written once per device, after all its languages; with --only it holds just the chosen
        // screens.
        if (!sheet.render(title).save(dir.filePath(device.name + QStringLiteral(".png"))))
            ++failures;
    }
    return failures ? 1 : 0;
}
