// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Util.h"

#include "Deployment.h"

#include <QAbstractItemView>
#include <QGraphicsDropShadowEffect>
#include <QRandomGenerator>
#include <QScrollBar>

#include <cmath>

namespace tarvola::app {

// Builds the site, picture and game server addresses from deployment settings, read anew at each
// call. Texts are tested against the two card patterns to decide on red marking, and player ids
// get a colour by their first two characters. The remaining helpers make the glow effect, draw
// random whole numbers and scroll lists. The functions keep no state of their own; the constants
// are shared.
const QHash<QString, QColor> Util::COLORS{
    {QStringLiteral("DE"), QColor(0x333333)}, {QStringLiteral("FB"), QColor(0x000099)},
    {QStringLiteral("GC"), QColor(0x660000)}, {QStringLiteral("GG"), QColor(0x990000)},
    {QStringLiteral("MR"), QColor(0x006600)}, {QStringLiteral("OK"), QColor(0xBB6600)},
    {QStringLiteral("VK"), QColor(0x336699)},
};

// The optional 1 takes in the ten, so "10♥" matches whole and not just from its 0. The rank
// letters are Cyrillic: a Latin K or T does not match.
const QRegularExpression Util::RED(QStringLiteral("1?[67890ВДКТ][♦♥]"));
const QRegularExpression Util::BLACK(QStringLiteral("1?[67890ВДКТ][♠♣]"));

// Distance 8 at angle 0 is a shadow cast straight to the right.
const EffectLook Util::SHADOW{QPointF(8, 0), QColor(0, 0, 0, 51), 32};
const EffectLook Util::GLOW{QPointF(0, 0), QColor(255, 255, 0, 128), 36};

namespace {
// The effect has no parent, so it belongs to the caller until it is set on a widget or graphics
// item, which then owns it.
QGraphicsEffect *makeEffect(const EffectLook &look)
{
    auto *effect = new QGraphicsDropShadowEffect;
    effect->setOffset(look.offset);
    effect->setColor(look.color);
    effect->setBlurRadius(look.blur);
    return effect;
}

QString setting(const char *key)
{
    return Deployment::instance().value(QString::fromLatin1(key));
}
} // namespace

QGraphicsEffect *Util::glowEffect()
{
    return makeEffect(GLOW);
}

QString Util::MAIN_SITE()
{
    // Trailing slashes go because the callers add paths that begin with one.
    QString root = setting("site/root");
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

QString Util::DE_AVATAR()
{
    return MAIN_SITE() + QStringLiteral("/sites/default/files/pictures/");
}

QString Util::DE_USER()
{
    return MAIN_SITE() + QStringLiteral("/user.php?id=");
}

QString Util::IMG_PROXY()
{
    return MAIN_SITE() + QStringLiteral("/proxy.php?img=");
}

QString Util::USER_JSON()
{
    return MAIN_SITE() + QStringLiteral("/user-json.php");
}

QString Util::FB_USER()
{
    return setting("facebook/web") + QStringLiteral("/profile.php?id=");
}

QString Util::FB_AVATAR()
{
    return setting("facebook/graph") + QStringLiteral("/XXX/picture?type=large");
}

QString Util::fbAvatar(const QString &networkId)
{
    return FB_AVATAR().replace(QLatin1String("XXX"), networkId);
}

QStringList Util::SERVERS()
{
    const QString host = setting("game/host");
    QStringList servers;
    // Without a host there are no servers, rather than entries made of a bare port. With host "h",
    // the ports "1,,2" give "h:1" and "h:2".
    if (host.isEmpty())
        return servers;
    for (const QString &port : setting("game/ports").split(QLatin1Char(','), Qt::SkipEmptyParts))
        servers << host + QLatin1Char(':') + port.trimmed();
    return servers;
}

QString Util::XML_SOCKET()
{
    const QString host = setting("game/host");
    return host.isEmpty() ? QString() : host + QStringLiteral(":80");
}

QString Util::SITE_DOMAIN()
{
    return setting("site/domain");
}

QColor Util::colorOf(const QString &playerId)
{
    // An empty id counts as "DE"; otherwise "FB123" is looked up as "FB", with case significant.
    const QString code = playerId.isEmpty() ? QStringLiteral("DE") : playerId.left(2);
    return COLORS.value(code);
}

bool Util::isRed(const QString &text)
{
    // A text with cards of both colours is red and black at once, so the two tests do not exclude
    // each other.
    return isValid(text) && text.contains(RED);
}

bool Util::isBlack(const QString &text)
{
    return isValid(text) && text.contains(BLACK);
}

// One red card colours the whole text, black cards included.
QString Util::redHtml(const QString &text)
{
    return isRed(text)
               ? QStringLiteral("<font color=\"#FF0000\">") + text + QStringLiteral("</font>")
               : text;
}

int Util::randRange(int low, int high)
{
    return randRange(low, high, QRandomGenerator::global()->generateDouble());
}

int Util::randRange(int low, int high, double uniform)
{
    // Both bounds can come up. For 1 to 3, a uniform value below 0.25 gives 1, one from 0.75 gives
    // 3 and the rest give 2, so each end has half the chance of an inner number. The floor keeps
    // the rounding even below zero, where a bare cast would cut towards zero.
    return static_cast<int>(std::floor(low + (high - low) * uniform + 0.5));
}

void Util::scrollToBottom(QAbstractItemView *list)
{
    if (!list)
        return;
    // One layout pass at most, the one the list has pending; rows that re-wrap afterwards are
    // for the caller to follow (the scroll bar's rangeChanged).
    list->scrollToBottom();
}

} // namespace tarvola::app
