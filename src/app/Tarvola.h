// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ImageCache.h"

#include <QFont>
#include <QJsonObject>
#include <QSize>
#include <QString>

class QNetworkAccessManager;

namespace tarvola::app {

class SettingsStore;
class TextTable;

/** One row of the screen-size tiers. */
struct Metrics
{
    double scale = 1;
    unsigned fontSize = 0;
    unsigned rowHeight = 0;
    unsigned avatarWidth = 0;
    unsigned avatarHeight = 0;
    bool isTablet = false;
};

/**
 * The application class: screen metrics and the program's few pieces of global state, all
 * static, plus the services every screen shares (the store "info", the text table, the HTTP
 * client and the avatar cache). The services are made on first use and live until exit.
 */
class Tarvola
{
public:
    static double SCALE;
    static unsigned FONT_SIZE;
    static unsigned ROW_HEIGHT;
    static unsigned AVATAR_WIDTH;
    static unsigned AVATAR_HEIGHT;
    static bool IS_TABLET;
    static bool VIEWING_PROFILE;
    static QString ID;
    static QString AUTH;
    static QString FIRST;
    static constexpr unsigned PADDING = 4;
    /** The smallest text that stays readable on every device, in logical pixels (1/160 inch). */
    static constexpr unsigned MIN_TEXT = 12;
    /** The smallest height of anything a finger taps: 7 mm, in logical pixels. */
    static constexpr unsigned MIN_CONTROL = 44;

    /** Sets plain pointer input, loads the fonts and computes the metrics from the device. */
    static void init();
    /** The metrics of a screen of the given device pixels at the given density class. */
    static Metrics computeMetrics(int density, QSize devicePixels);
    static void applyMetrics(const Metrics &m);

    static SettingsStore &SO();
    static TextTable &texts();
    /** The localized text of a key along the current locale chain. */
    static QString text(const QString &key);
    static QNetworkAccessManager &network();
    static ImageCache &AVATAR_CACHE();

    /** The acceptance rule of an identity record: ID over 2, AUTH of 32, FIRST of 1 or more. */
    static bool CHECK_INFO(const QJsonObject &record);
    /** The AUTH of a network player: MD5 of "<VK_API_ID>_<user id>_<secret>", lower-case hex. */
    static QString GENERATE_HASH(const QString &userId);
    /** Letters 13 places on in their own case; the secret is kept in this form. */
    static QString ROT13(const QString &text);

    static AvatarSource avatarRequest(const QString &avatar, bool female = false, int width = 0,
                                      int height = 0);
    /**
     * The picture of a player the directory does not know yet: a Facebook player's network
     * picture (his id names it), everybody else's default picture.
     */
    static AvatarSource unknownAvatar(const QString &id);

    /** The store's file: $TARVOLA_DATA_DIR or the application's data folder, then "info.json". */
    static QString storePath();
    /** Drops the services so the next use makes them anew (tests simulate a restart with it). */
    static void resetServices();

    static QFont font(int pixelSize, bool bold = false);
    static QFont embFont(int pixelSize);
    static void loadFonts();
};

} // namespace tarvola::app
