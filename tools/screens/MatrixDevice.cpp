// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "MatrixDevice.h"

namespace tarvola::screens {

// Holds the fixed devices and languages of the matrix and turns a device into command-line style
// options, which Shot passes to Device::configure(). The first phone gives --platform AND
// --density 240 --screen 480x800, each name and value as a separate string.
QStringList MatrixDevice::options() const
{
    return {QStringLiteral("--platform"),
            platform,
            QStringLiteral("--density"),
            QString::number(density),
            QStringLiteral("--screen"),
            QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())};
}

const QList<MatrixDevice> &MatrixDevice::all()
{
    // Built on first use and kept until the program ends, so the references and the pointers from
    // find() stay valid, as Shot needs for the device it refers to.
    static const QList<MatrixDevice> devices{
        {QStringLiteral("phone-portrait"), QStringLiteral("AND"), 240, {480, 800}},
        {QStringLiteral("phone-landscape"), QStringLiteral("AND"), 240, {800, 480}},
        {QStringLiteral("large-phone"), QStringLiteral("AND"), 480, {1080, 1920}},
        {QStringLiteral("small-logical-phone"), QStringLiteral("IOS"), 640, {1440, 2560}},
        {QStringLiteral("tablet-landscape"), QStringLiteral("AND"), 160, {1280, 800}},
        {QStringLiteral("tablet-portrait"), QStringLiteral("QNX"), 160, {800, 1280}},
    };
    return devices;
}

const MatrixDevice *MatrixDevice::find(const QString &name)
{
    for (const MatrixDevice &d : all())
        if (d.name == name)
            return &d;
    // Names must match exactly, including case; callers have to check for null.
    return nullptr;
}

const QStringList &MatrixDevice::locales()
{
    static const QStringList locales{QStringLiteral("ru_RU"), QStringLiteral("en_US"),
                                     QStringLiteral("de_DE")};
    return locales;
}

} // namespace tarvola::screens
