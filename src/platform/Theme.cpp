// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Theme.h"

#include "app/Tarvola.h"

#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>

namespace tarvola::platform {

using app::Tarvola;

// Supplies the look of the program: colours, tinted icons, ready-made buttons and style sheets.
// iconButton() draws through svgIcon() and shows its caption when that yields no icon.
// primaryButton() only marks its button with a property, which the selectors in styleSheet() turn
// into colours, so both must use the same property name. The six-digit colours carry no alpha, and
// QColor makes them opaque.
const QColor Theme::BACKGROUND(0xF4F1EA);
const QColor Theme::BAR(0x1F5138);
const QColor Theme::BAR_LINE(0x143826);
const QColor Theme::BAR_TEXT(0xFFFFFF);
const QColor Theme::TEXT(0x222222);
const QColor Theme::MUTED(0x777064);
const QColor Theme::ACCENT(0x1E6B45);
const QColor Theme::ACCENT_DARK(0x14502F);
const QColor Theme::ROW_LINE(0xE4DFD3);
const QColor Theme::SELECTION(0xDCEFE3);
const QColor Theme::GAME_GROUND(0xF0F0F0);
const QColor Theme::BAR_RED(0xFF9999);

QIcon Theme::svgIcon(const QString &path, int side, const QColor &tint)
{
    if (!QFile::exists(path))
        return {};
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return {};
    // The picture is drawn at device pixels and labelled with the ratio at the end: side 24 at a
    // SCALE of 2 gives a 48-pixel image shown 24 wide. A SCALE below 1 counts as 1.
    const qreal dpr = qMax<qreal>(1.0, Tarvola::SCALE);
    QSizeF size = svg.defaultSize();
    // Fits the drawing inside the square without distortion: a 48 by 24 drawing with side 24
    // becomes 24 by 12.
    size.scale(side, side, Qt::KeepAspectRatio);
    QImage img((size * dpr).toSize(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before drawing.
    img.fill(Qt::transparent);
    QPainter p(&img);
    svg.render(&p);
    p.end();
    if (tint.isValid()) {
        // Line icons are dark strokes on light fills. On the bar the strokes take the bar's
        // text colour and the fills fall away, so the icon reads as an outline.
        for (int y = 0; y < img.height(); ++y) {
            // ARGB32 stores each pixel as one QRgb with colour not multiplied by alpha, so the two
            // can be set independently.
            auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = row[x];
                const int darkness = 255 - qGray(c);
                // Opaque black keeps alpha 255, white drops to 0 and grey 128 gets 127. A
                // transparent pixel reads as black, but its alpha of 0 keeps it invisible. The
                // tint's own alpha is not used.
                row[x] = qRgba(tint.red(), tint.green(), tint.blue(), qAlpha(c) * darkness / 255);
            }
        }
    }
    QPixmap pm = QPixmap::fromImage(img);
    pm.setDevicePixelRatio(dpr);
    return QIcon(pm);
}

QToolButton *Theme::iconButton(const QString &svg, const QString &caption, int side,
                               QWidget *parent, const QColor &tint)
{
    auto *button = new QToolButton(parent);
    // The icon takes six tenths of the button, rounded down: side 48 gives 28.
    const QIcon icon = svgIcon(svg, int(side * 0.6), tint);
    if (icon.isNull()) {
        button->setText(caption);
    } else {
        button->setIcon(icon);
        button->setIconSize(QSize(int(side * 0.6), int(side * 0.6)));
    }
    button->setToolTip(caption);
    // An icon alone has no text for a screen reader, so the caption is also set as the name.
    button->setAccessibleName(caption);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(side, side);
    // Reached by the Tab key only, so a tap does not take the focus from a text field.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QPushButton *Theme::primaryButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setAccessibleName(caption);
    // Set before the button is first styled; a style sheet does not by itself re-evaluate a
    // property changed later.
    button->setProperty("primary", true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Tarvola::font(int(Tarvola::FONT_SIZE), true));
    button->setMinimumHeight(int(Tarvola::FONT_SIZE * 2.4));
    return button;
}

QString Theme::styleSheet()
{
    const int f = int(Tarvola::FONT_SIZE);
    // The padding is a third of the font size but at least 4: size 18 gives 6, size 10 gives 4.
    // With a MIN_CONTROL of 48 and padding 6, the content height below is 36, and 36 plus twice 6
    // is 48 again.
    const int pad = qMax(4, f / 3);
    // Everything a finger taps is at least MIN_CONTROL high: the rule's height is the content's,
    // inside the padding (and a border, if any, on top).
    const QString tall =
        QStringLiteral(" min-height: %1px;").arg(int(Tarvola::MIN_CONTROL) - 2 * pad);
    // One arg() call fills all markers by position, %1 with the first value and %11 with the last,
    // so a new marker needs its value at the matching place. %6 and %7 are both the font size,
    // once as side padding and once as text size. The double dashes in the Screen selector stand
    // for the C++ scope operator, and the rule also matches subclasses.
    return QStringLiteral(
               "QWidget { color: %1; font-family: RobotoRegular; }"
               "tarvola--platform--Screen { background: %2; }"
               "QPushButton { background: #FFFFFF; border: 1px solid %3; border-radius: %4px;"
               " padding: %5px %6px; font-size: %7px;%11 }"
               "QPushButton:pressed { background: %8; }"
               "QPushButton:disabled { color: #AAAAAA; }"
               "QPushButton[primary=\"true\"] { background: %9; color: white; border: none; }"
               "QPushButton[primary=\"true\"]:pressed { background: %10; }"
               "QToolButton { border: none; border-radius: 6px; padding: 2px; }"
               "QToolButton:hover { background: rgba(0,0,0,25); }"
               "QToolButton:pressed { background: rgba(0,0,0,40); }"
               "QLineEdit { background: white; border: 1px solid %3; border-radius: %4px;"
               " padding: %5px; font-size: %7px;%11 }"
               "QLineEdit:focus { border: 2px solid %9; }"
               "QCheckBox { font-size: %7px; spacing: %5px; }"
               "QListView { background: white; border: none; font-size: %7px; }"
               // Lists scroll by finger: a thin indicator instead of a desktop bar with arrows.
               "QScrollBar:vertical { width: 4px; background: transparent; margin: 2px 0; }"
               "QScrollBar:horizontal { height: 4px; background: transparent; margin: 0 2px; }"
               "QScrollBar::handle { background: rgba(0,0,0,80); border-radius: 2px; }"
               "QScrollBar::handle:vertical { min-height: 24px; }"
               "QScrollBar::handle:horizontal { min-width: 24px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(TEXT.name(), BACKGROUND.name(), BAR_LINE.name(), QString::number(qMax(4, f / 3)),
             QString::number(pad), QString::number(f), QString::number(f), SELECTION.name(),
             ACCENT.name(), ACCENT_DARK.name(), tall);
}

QString Theme::barTextStyle()
{
    // The white is written out, so a change to BAR_TEXT has to be repeated here.
    return QStringLiteral("QToolButton { color: white; font-weight: bold; }");
}

QString Theme::filterBarStyle(const QString &objectName, int minHeight)
{
    // The first rule applies only to a widget whose objectName equals the given name. The minimum
    // height excludes padding: 28 makes a button at least 36 high before its border. The checked
    // colour repeats ACCENT as text, so the two must be changed together.
    return QStringLiteral(
               "#%1 { background: white; border-bottom: 1px solid #D9D4C7; }"
               "QPushButton { border-radius: 14px; padding: 4px 12px; min-height: %2px; }"
               "QPushButton:checked { background: #1E6B45; color: white; border-color: #1E6B45; }")
        .arg(objectName)
        .arg(minHeight);
}

} // namespace tarvola::platform
