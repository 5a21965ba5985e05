// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Pictures.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tarvola::devserver {

// Draws a portrait whose colours and shapes come from the SHA-256 of the file name, one hash byte
// per varying feature, so a name gives the same picture after a restart too. The PNG is cached by
// name, and nothing removes entries.
QByteArray Pictures::png(const QString &file)
{
    if (auto it = _cache.constFind(file); it != _cache.constEnd())
        return *it;
    const QByteArray h = QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha256);
    // Goes through uchar so that bytes above 127 stay positive; a negative one would give negative
    // hues and remainders.
    const auto byte = [&h](int i) { return int(uchar(h[i])); };

    QImage image(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, HEIGHT);
    // Multiplying before dividing maps 0..255 onto hues 0..358, within the 0..359 that fromHsv
    // accepts.
    sky.setColorAt(0, QColor::fromHsv(byte(0) * 360 / 256, 90, 240));
    sky.setColorAt(1, QColor::fromHsv(byte(1) * 360 / 256, 140, 180));
    p.fillRect(image.rect(), sky);

    const QColor skin = QColor::fromHsv(20 + byte(2) % 15, 60 + byte(3) % 80, 170 + byte(4) % 80);
    const QColor cloth = QColor::fromHsv(byte(5) * 360 / 256, 160, 150);
    const QColor hair = QColor::fromHsv(20 + byte(6) % 20, 120 + byte(7) % 100, 40 + byte(8) % 150);
    p.setPen(Qt::NoPen);
    p.setBrush(cloth);
    p.drawRoundedRect(QRectF(14, 112, WIDTH - 28, 70), 36, 36);
    p.setBrush(skin);
    p.drawRect(QRectF(50, 92, 20, 24));
    // Painting order matters: this hair lies behind the face drawn next, and the chord after it
    // covers the forehead.
    p.setBrush(hair);
    const double hairLength = 40 + byte(9) % 50;
    p.drawRoundedRect(QRectF(28, 22, 64, hairLength), 30, 30);
    p.setBrush(skin);
    p.drawEllipse(QRectF(34, 34, 52, 64));
    p.setBrush(hair);
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse.
    p.drawChord(QRectF(32, 26, 56, 40), 0, 180 * 16);
    p.setBrush(QColor(40, 40, 60));
    p.drawEllipse(QPointF(50, 66), 3.5, 4);
    p.drawEllipse(QPointF(70, 66), 3.5, 4);
    QPainterPath smile;
    smile.moveTo(50, 82);
    smile.quadTo(60, 90 + byte(10) % 4, 70, 82);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 60, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(smile);
    p.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    _cache.insert(file, bytes);
    return bytes;
}

} // namespace tarvola::devserver
