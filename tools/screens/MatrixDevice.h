// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tarvola::screens {

/** One emulated device of the screen matrix: its name in file names and its device options. */
struct MatrixDevice
{
    QString name;
    QString platform;
    int density = 160;
    QSize screen;

    /** The options the program itself would be started with for this device. */
    QStringList options() const;
    /** Device pixels per logical pixel. */
    qreal ratio() const { return density / 160.0; }

    /** The six devices, phones first. */
    static const QList<MatrixDevice> &all();
    /** The device of that name, or nullptr. */
    static const MatrixDevice *find(const QString &name);
    /** The three languages every screen is drawn in. */
    static const QStringList &locales();
};

} // namespace tarvola::screens
