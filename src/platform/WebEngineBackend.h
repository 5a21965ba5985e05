// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

class QWidget;

namespace tarvola::platform {

/**
 * One page of the web engine, as the engine plugin makes it. The interface has no signals of
 * its own, so that the plugin needs nothing of the program's libraries: it reports through the
 * callbacks it is given. Owned by the WebView that asked for it.
 */
class WebEngineBackend
{
public:
    struct Notices
    {
        std::function<void()> loaded;
        std::function<void()> addressChanged;
        /** The page could not be loaded (network, host, security). */
        std::function<void()> ioError;
        /** Any other failure, such as the page's process ending. */
        std::function<void()> otherError;
    };

    /** May run inside one of the page's own notices: the widget goes with deleteLater(). */
    virtual ~WebEngineBackend() = default;

    /** The widget that shows the page; a child of the stage, owned by the backend. */
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void setContent(const QByteArray &data, const QString &mimeType,
                            const QUrl &baseUrl) = 0;
    virtual QUrl location() const = 0;
    /** Text and pictures of the page drawn this many times larger. */
    virtual void setZoomFactor(double factor) = 0;
    virtual void setNotices(Notices notices) = 0;
};

/** What the engine plugin offers: pages over a stage widget. */
class WebEnginePlugin
{
public:
    virtual ~WebEnginePlugin() = default;
    virtual std::unique_ptr<WebEngineBackend> create(QWidget *stage) = 0;
};

} // namespace tarvola::platform

#define TARVOLA_WEBENGINE_PLUGIN_IID "org.tarvola.WebEnginePlugin/1"
Q_DECLARE_INTERFACE(tarvola::platform::WebEnginePlugin, TARVOLA_WEBENGINE_PLUGIN_IID)
