// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Screen.h"
#include "platform/SiteReply.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPointer>

#include <utility>

namespace tarvola::platform {
class BusyIndicator;
}

namespace tarvola::views {

/**
 * Base of the screens that show one JSON document of the site. The screen sends its request
 * when it becomes active (startLoading) and closes it when it is covered or popped
 * (cancelLoading), so a reply that arrives after it left changes nothing. A busy indicator in
 * the action bar spins from the start until the screen calls showContent().
 *
 * A statistics screen only names its endpoint: address() is the site root, the path and the
 * query up to the player id, and the default startLoading() sends a GET for it followed by the
 * data object when that is a usable player id (a text longer than two characters); otherwise
 * nothing is sent and the screen keeps spinning. Screens with another rule override
 * startLoading() and call get() themselves.
 *
 * The reply is read through the capped site reader (of the kind replyKind() names). When it has
 * arrived its body is read as JSON; a body that is not JSON, a body past the cap, or a request
 * that failed, ends in handleError(), which pops the screen without a message. Otherwise
 * handleComplete() gets the value; it fills the screen (reading the shapes with
 * app::ReplyShapes), calls showContent(), and calls handleError() itself when the value
 * cannot be read. Because the navigator builds a covered screen anew from its data object, a
 * screen whose data object is an id fetches again each time it comes back to the top.
 */
class DataScreen : public platform::Screen
{
    Q_OBJECT
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    explicit DataScreen(QWidget *parent = nullptr);
    ~DataScreen() override;

    void activate() override;
    void deactivate() override;

    /** Sends the screen's request; see the class comment for the default. */
    virtual void startLoading();
    /** Closes the request under way; nothing happens when none is open. */
    void cancelLoading();
    /** The reply, read as JSON. */
    virtual void handleComplete(const QJsonValue &reply) = 0;
    /** The request failed or the reply cannot be read: pops the screen when it is on top. */
    virtual void handleError();

    /** The busy indicator; screens that add action widgets put it in their actionContent(). */
    platform::BusyIndicator *busy() const { return _busy; }
    QList<QWidget *> actionContent() override;
    bool isLoading() const { return _loader != nullptr; }

    /** The data object as a usable player id (a text longer than 2 characters), else empty. */
    QString playerId() const;
    /** The data object as JSON (a text, an object, an array; undefined for anything else). */
    QJsonValue dataJson() const;

protected:
    /** What the screen asks for, which sets the most its reply may hold. */
    virtual platform::SiteReply::Kind replyKind() const { return platform::SiteReply::Kind::List; }
    /** The endpoint's address up to the player id; empty for screens that send nothing. */
    virtual QString address() const { return {}; }
    /**
     * Sends a GET (closing any request still open). A Cookie header among the headers turns
     * the platform's own cookie handling off for this request. Returns false when the request
     * could not be started; the screen then stays as it is.
     */
    bool get(const QString &url, const Headers &headers = {});
    /** The content is shown: the busy indicator stops and takes no room. */
    void showContent();

private:
    void handleRead(const QByteArray &body);
    void handleFailed();

    platform::BusyIndicator *_busy = nullptr;
    QPointer<platform::SiteReply> _loader;
};

} // namespace tarvola::views
