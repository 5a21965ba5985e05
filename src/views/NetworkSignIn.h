// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "SignIn.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkRequest;

namespace tarvola::platform {
class WebView;
}

namespace tarvola::views {

/**
 * What the four social-network sign-in screens share: without a valid record the network's
 * authorization page opens in a web view over the screen's content area; the address is
 * watched until it holds every value the network hands over; then the web view closes and the
 * network is asked who the player is. A reply that arrives after the player left the screen
 * is still stored under the screen's key. A provider's screen gives its keys, its addresses
 * and how its reply becomes a record.
 */
class NetworkSignIn : public SignIn
{
    Q_OBJECT
public:
    ~NetworkSignIn() override;

    void activate() override;
    void deactivate() override;

    /** Opens the authorization page in a new web view (at most one at a time). */
    void openWebView();
    /** Fits the web view to the screen's content area, in device pixels. */
    void resizeWebView();
    /** Stops the busy indicator, offers reload and disposes of the web view, if any. */
    void closeWebView();
    /** Looks for the provider's values in the web view's address; goes on once all are there. */
    void extractAccessToken();

    /**
     * The first run of the characters A–Z, a–z, 0–9, "-", "_", "/" and "." anywhere after the
     * first occurrence of the key; none without the key or without such a run.
     */
    static std::optional<QString> getValue(const QString &key, const QString &text);

    platform::WebView *webView() const { return _webView.get(); }
    /** The values found in the address, by key. */
    QHash<QString, QString> values() const { return _values; }
    /** The page that opens the sign-in, parameters included; invalid without its settings. */
    virtual QUrl authorizeUrl() const = 0;
    /** The keys (with their "=") that must all be in the address. */
    virtual QStringList wantedKeys() const = 0;

    /** A provider's parameters in URL-encoded form, joined with "&". */
    static QString encodeQuery(const QList<std::pair<QString, QString>> &items);
    /** A setting of the deployment ("section/key"). */
    static QString setting(const char *key);

protected:
    NetworkSignIn(const QString &key, QWidget *parent = nullptr);

    void showSignIn(bool reopen) override;
    /** The wanted values were found: the provider's next step (by default fetchInfo). */
    virtual void useValues();

    /** What to do with a reply body; the screen is null when the player has left it. */
    using ReplyHandler = std::function<void(NetworkSignIn *screen, const QByteArray &body)>;
    /**
     * Sends a request (a POST when a body is given). A failure reaches handleError of the
     * screen if it is still there; a reply reaches the handler either way.
     */
    void send(const QNetworkRequest &request, const std::optional<QByteArray> &body,
              ReplyHandler handler);
    /** The same for a screen that may be gone already (null). */
    static void sendFor(NetworkSignIn *screen, const QNetworkRequest &request,
                        const std::optional<QByteArray> &body, ReplyHandler handler);
    /** Sends the request for the player's details, whose reply becomes the record. */
    void sendDetails(const QUrl &url);

    /** How a provider reads its reply: plain functions, so a reply can outlive the screen. */
    struct Reader
    {
        std::optional<QJsonObject> (*object)(const QJsonDocument &reply);
        QJsonObject (*record)(const QJsonObject &object);
    };
    virtual Reader reader() const = 0;
    /** The details request for a screen that may be gone (null): the reply is stored anyway. */
    static void fetchDetails(NetworkSignIn *screen, const QString &key, Reader read,
                             const QUrl &url);
    /** The network's sign above the description. */
    void showMark(const QString &icon, const QString &name);
    std::optional<QJsonObject> replyObject(const QJsonDocument &reply) const override;
    QJsonObject buildRecord(const QJsonObject &reply) const override;

    /** A user id as text: a number as its decimal digits; anything else is empty. */
    static QString idText(const QJsonValue &value);
    /** Whether a value is the number, given as a number or as its digits. */
    static bool equalsNumber(const QJsonValue &value, int number);
    /**
     * A network player's record: the code before the user id, AUTH by the credential rule,
     * and CITY only when the network gave one as text.
     */
    static QJsonObject makeRecord(const QString &code, const QJsonValue &userId,
                                  const QJsonValue &first, const QJsonValue &last, bool female,
                                  const QJsonValue &avatar, const QJsonValue &city);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    QHash<QString, QString> _values;

private:
    void follow(bool on);

    std::unique_ptr<platform::WebView> _webView;
    QPointer<QWidget> _stage;
};

} // namespace tarvola::views
