// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QGraphicsEffect;

namespace tarvola::app {

/** The look of a shadow or glow, kept as values so pictures can be pre-rendered with it. */
struct EffectLook
{
    QPointF offset;
    QColor color;
    qreal blur = 0;
};

/**
 * Constants and small helpers that many screens share: provider colours, the red and black
 * patterns of bids and cards, the two visual effects, the site and game server addresses.
 * The addresses are read from the deployment settings, so they are functions.
 */
class Util
{
public:
    static const QHash<QString, QColor> COLORS;
    static const QRegularExpression RED;
    static const QRegularExpression BLACK;
    static const EffectLook SHADOW;
    static const EffectLook GLOW;

    /** A new effect with the look of GLOW; an effect serves one object only. */
    static QGraphicsEffect *glowEffect();

    static QString MAIN_SITE();
    static QString DE_AVATAR();
    static QString DE_USER();
    static QString IMG_PROXY();
    static QString USER_JSON();
    static QString FB_USER();
    static QString FB_AVATAR();
    /** The network picture of the Facebook player whose network id (without "FB") is given. */
    static QString fbAvatar(const QString &networkId);
    static QStringList SERVERS();
    static QString XML_SOCKET();
    /** The site's domain name, against which hosts are compared. */
    static QString SITE_DOMAIN();

    /** The colour of a player id by its provider code; invalid for an unknown code. */
    static QColor colorOf(const QString &playerId);

    static bool isValid(const QString &text) { return text.size() > 1; }
    static bool isRed(const QString &text);
    static bool isBlack(const QString &text);
    static QString redHtml(const QString &text);
    static int randRange(int low, int high);
    /** randRange with a given uniform value in [0, 1), for tests of its ends. */
    static int randRange(int low, int high, double uniform);
    static void scrollToBottom(QAbstractItemView *list);
};

} // namespace tarvola::app
