// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QToolButton;
class QPushButton;
class QWidget;

namespace tarvola::platform {

/** The program's colours and the few styled controls every screen uses. */
class Theme
{
public:
    static const QColor BACKGROUND;
    static const QColor BAR;
    static const QColor BAR_LINE;
    static const QColor BAR_TEXT;
    static const QColor TEXT;
    static const QColor MUTED;
    static const QColor ACCENT;
    static const QColor ACCENT_DARK;
    static const QColor ROW_LINE;
    static const QColor SELECTION;
    /** The game screen's ground around its panels. */
    static const QColor GAME_GROUND;
    /** A red bid in the bar's title. */
    static const QColor BAR_RED;

    /** An icon drawn from an SVG resource; a missing picture gives a null icon. */
    static QIcon svgIcon(const QString &path, int side, const QColor &tint = QColor());
    /** A flat tool button with an icon, or its caption when the picture is missing. */
    static QToolButton *iconButton(const QString &svg, const QString &caption, int side,
                                   QWidget *parent = nullptr, const QColor &tint = QColor());
    /** A tool button for the action bar: its icon in the bar's text colour. */
    static QToolButton *barButton(const QString &svg, const QString &caption, int side,
                                  QWidget *parent = nullptr)
    {
        return iconButton(svg, caption, side, parent, BAR_TEXT);
    }
    /** A large rounded button in the accent colour. */
    static QPushButton *primaryButton(const QString &caption, QWidget *parent = nullptr);
    /** The application-wide style sheet. */
    static QString styleSheet();
    /** Bold bar-coloured captions for the tool buttons of the action bar. */
    static QString barTextStyle();
    /**
     * A white strip of round toggle buttons, the checked one in the accent colour, for the
     * widget of that object name; each button at least minHeight pixels high.
     */
    static QString filterBarStyle(const QString &objectName, int minHeight);
};

} // namespace tarvola::platform
