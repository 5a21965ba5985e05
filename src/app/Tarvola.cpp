// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "Tarvola.h"

#include "Deployment.h"
#include "Device.h"
#include "SettingsStore.h"
#include "TextTable.h"
#include "Util.h"
#include "protocol/Credential.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

#include <memory>

namespace tarvola::app {

double Tarvola::SCALE = 1;
unsigned Tarvola::FONT_SIZE = 20;
unsigned Tarvola::ROW_HEIGHT = 24;
unsigned Tarvola::AVATAR_WIDTH = 80;
unsigned Tarvola::AVATAR_HEIGHT = 60;
bool Tarvola::IS_TABLET = false;
bool Tarvola::VIEWING_PROFILE = false;
QString Tarvola::ID;
QString Tarvola::AUTH;
QString Tarvola::FIRST;

namespace {
struct Services
{
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<TextTable> texts;
    std::unique_ptr<QNetworkAccessManager> network;
    std::unique_ptr<ImageCache> cache;
};

Services &services()
{
    static Services s;
    return s;
}

struct Tier
{
    int below;
    unsigned font, rows, avatarW, avatarH;
};

// The last row has no bound: every larger screen uses it.
constexpr Tier TIERS[] = {
    {240, 8, 12, 60, 40},    {480, 20, 24, 80, 60},    {640, 22, 24, 100, 75},
    {900, 24, 36, 160, 120}, {1200, 36, 40, 200, 160}, {INT_MAX, 48, 60, 320, 240},
};
} // namespace

Metrics Tarvola::computeMetrics(int density, QSize devicePixels)
{
    Metrics m;
    m.scale = density / 160.0;
    const double w = devicePixels.width() / m.scale;
    const double h = devicePixels.height() / m.scale;
    const double shorter = qMin(w, h);
    const double longer = qMax(w, h);
    for (const Tier &t : TIERS) {
        if (shorter < t.below || t.below == INT_MAX) {
            m.fontSize = t.font;
            m.rowHeight = t.rows;
            m.avatarWidth = t.avatarW;
            m.avatarHeight = t.avatarH;
            break;
        }
    }
    // Compared squared and in logical pixels, so a diagonal of exactly six inches (960 px at
    // 160 per inch) stays exact and counts as a phone.
    m.isTablet = longer * longer + shorter * shorter > 960.0 * 960.0;
    return m;
}

void Tarvola::applyMetrics(const Metrics &m)
{
    SCALE = m.scale;
    FONT_SIZE = m.fontSize;
    ROW_HEIGHT = m.rowHeight;
    AVATAR_WIDTH = m.avatarWidth;
    AVATAR_HEIGHT = m.avatarHeight;
    IS_TABLET = m.isTablet;
}

void Tarvola::init()
{
    // Plain pointer input: touches reach the widgets as a single mouse pointer.
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, true);
    QCoreApplication::setAttribute(Qt::AA_SynthesizeTouchForUnhandledMouseEvents, false);
    // Qt's raster engine hands every fill taller than a few dozen lines to the global pool's
    // threads and waits for them. A table repaints a third of the screen at a time, for which
    // waking every core costs more than the fill itself: one helper thread does them.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    loadFonts();
    const Device &device = Device::instance();
    applyMetrics(computeMetrics(device.density(), device.screenSize()));
}

void Tarvola::loadFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    QString roboto;
    for (const char *file : {":/fonts/RobotoRegular.ttf", ":/fonts/RobotoBold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id >= 0 && roboto.isEmpty())
            roboto = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    const int emb = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/embFont.ttf"));
    const QString embFamily = QFontDatabase::applicationFontFamilies(emb).value(0);
    // The styles name the faces by these family names; the bold face is picked by weight.
    if (!roboto.isEmpty()) {
        QFont::insertSubstitution(QStringLiteral("RobotoRegular"), roboto);
        QFont::insertSubstitution(QStringLiteral("RobotoBold"), roboto);
    }
    if (!embFamily.isEmpty()) {
        QFont::insertSubstitution(QStringLiteral("embFont"), embFamily);
        // Roboto has no suit signs: texts that hold them fall back to the same face.
        if (!roboto.isEmpty())
            QFont::insertSubstitution(roboto, embFamily);
    }
}

QFont Tarvola::font(int pixelSize, bool bold)
{
    QFont f(bold ? QStringLiteral("RobotoBold") : QStringLiteral("RobotoRegular"));
    f.setPixelSize(qMax(1, pixelSize));
    f.setBold(bold);
    return f;
}

QFont Tarvola::embFont(int pixelSize)
{
    QFont f(QStringLiteral("embFont"));
    f.setPixelSize(qMax(1, pixelSize));
    return f;
}

QString Tarvola::storePath()
{
    QString dir = qEnvironmentVariable("TARVOLA_DATA_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.tarvola");
    return dir + QStringLiteral("/info.json");
}

SettingsStore &Tarvola::SO()
{
    auto &s = services();
    if (!s.store)
        s.store = std::make_unique<SettingsStore>(storePath());
    return *s.store;
}

TextTable &Tarvola::texts()
{
    auto &s = services();
    if (!s.texts)
        s.texts = std::make_unique<TextTable>();
    return *s.texts;
}

QString Tarvola::text(const QString &key)
{
    return texts().text(key);
}

QNetworkAccessManager &Tarvola::network()
{
    auto &s = services();
    if (!s.network)
        s.network = std::make_unique<QNetworkAccessManager>();
    return *s.network;
}

ImageCache &Tarvola::AVATAR_CACHE()
{
    auto &s = services();
    if (!s.cache)
        s.cache = std::make_unique<ImageCache>(&network());
    return *s.cache;
}

void Tarvola::resetServices()
{
    auto &s = services();
    s.cache.reset();
    s.network.reset();
    s.texts.reset();
    s.store.reset();
}

bool Tarvola::CHECK_INFO(const QJsonObject &record)
{
    const QJsonValue id = record.value(QStringLiteral("ID"));
    const QJsonValue auth = record.value(QStringLiteral("AUTH"));
    const QJsonValue first = record.value(QStringLiteral("FIRST"));
    return id.isString() && id.toString().size() > 2 && auth.isString() &&
           auth.toString().size() == 32 && first.isString() && !first.toString().isEmpty();
}

QString Tarvola::ROT13(const QString &text)
{
    return protocol::Credential::rot13(text);
}

QString Tarvola::GENERATE_HASH(const QString &userId)
{
    const Deployment &d = Deployment::instance();
    return protocol::Credential::networkHash(d.value(QStringLiteral("vk/api_id")), userId,
                                             ROT13(d.value(QStringLiteral("vk/auth_secret"))));
}

namespace {
bool endsWithDomain(const QString &host, const QString &domain)
{
    return !domain.isEmpty() && host.endsWith(domain, Qt::CaseInsensitive);
}

// The picture hosts whose Referer must name another host; empty settings never match.
QString refererHost(const QString &host)
{
    const Deployment &d = Deployment::instance();
    struct Rule
    {
        const char *suffix;
        const char *referer;
    };
    static const Rule rules[] = {
        {"pictures/ok_domain", "pictures/ok_domain"},
        {"pictures/ok_pictures", "pictures/ok_domain"},
        {"pictures/mailru_pictures", "pictures/mailru_social"},
        {"pictures/vk_pictures", "pictures/vk_domain"},
        {"pictures/vk_former", "pictures/vk_domain"},
        {"pictures/fb_domain", "pictures/fb_domain"},
        {"pictures/fb_cdn", "pictures/fb_domain"},
        {"pictures/google_domain", "pictures/google_domain"},
        {"pictures/google_content", "pictures/google_domain"},
    };
    for (const Rule &r : rules)
        if (endsWithDomain(host, d.value(QString::fromLatin1(r.suffix))))
            return d.value(QString::fromLatin1(r.referer));
    return host;
}
} // namespace

AvatarSource Tarvola::unknownAvatar(const QString &id)
{
    if (!id.startsWith(QLatin1String("FB")))
        return avatarRequest(QString(), false);
    return AvatarSource{QString(), QNetworkRequest(QUrl(Util::fbAvatar(id.mid(2))))};
}

AvatarSource Tarvola::avatarRequest(const QString &avatar, bool female, int, int)
{
    AvatarSource source;
    if (avatar.size() < 5) {
        source.picture = female ? QStringLiteral(":/avatars/female_happy.svg")
                                : QStringLiteral(":/avatars/male_happy.svg");
        return source;
    }
    QString address = avatar;
    QString scheme;
    const qsizetype colon = avatar.indexOf(QStringLiteral(":/"));
    const qsizetype slash = avatar.indexOf(QLatin1Char('/'));
    if (colon >= 0 && (slash < 0 || colon < slash))
        scheme = avatar.left(colon).toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        if (avatar.startsWith(QLatin1Char('/'))) {
            static const QRegularExpression sizeRequest(QStringLiteral("w=\\d+&h=\\d+&"));
            QString path = avatar;
            const auto m = sizeRequest.match(path);
            if (m.hasMatch())
                path.remove(m.capturedStart(), m.capturedLength());
            address = Util::MAIN_SITE() + path;
        } else {
            address = Util::DE_AVATAR() + avatar;
        }
        scheme = QStringLiteral("http");
    }
    const QUrl url(address);
    QString host = url.host();
    const QString domain = Util::SITE_DOMAIN();
    if (host.size() < 5)
        host = domain;
    const QString mapped = refererHost(host);
    QNetworkRequest request(url);
    request.setRawHeader("Referer", (scheme + QStringLiteral("://") + mapped).toUtf8());
    // The fixed cookie pair opens the site's own pictures; it goes to the site's domain and its
    // subdomains only, never to a host that merely ends with the same letters. The request's own
    // host decides: a short host takes the site's name only for the Referer.
    const QString own = url.host();
    const bool siteHost =
        !domain.isEmpty() && (own.compare(domain, Qt::CaseInsensitive) == 0 ||
                              own.endsWith(QLatin1Char('.') + domain, Qt::CaseInsensitive));
    if (siteHost) {
        // Qt copies the header onto a redirect: the pair follows none that leaves the host.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::SameOriginRedirectPolicy);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        const Deployment &d = Deployment::instance();
        request.setRawHeader("Cookie", QStringLiteral("tarv_id=%1; tarv_auth=%2")
                                           .arg(d.value(QStringLiteral("avatar/cookie_id")),
                                                d.value(QStringLiteral("avatar/cookie_auth")))
                                           .toUtf8());
    }
    source.request = request;
    return source;
}

} // namespace tarvola::app
