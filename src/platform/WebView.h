// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace tarvola::platform {

class WebEngineBackend;

/**
 * An embedded web page laid over the stage (the program's window) and placed by a rectangle
 * in device pixels. The engine lives in a plugin that is loaded the first time a web view is
 * made, so a program that never shows a page never loads it. A web view is owned by the
 * screen that opened it and lives until that screen disposes of it.
 */
class WebView : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<WebEngineBackend>(QWidget *stage)>;

    /** A new web view over the stage, or nullptr when the engine cannot be had. */
    static std::unique_ptr<WebView> create(QWidget *stage);
    /** Replaces the engine (tests); an empty factory goes back to the plugin. */
    static void setFactory(Factory factory);
    /** Whether the engine plugin has been loaded in this process. */
    static bool engineLoaded();
    /**
     * The rectangle, in device pixels of the stage, that covers a screen's own area when the
     * screen fills the stage's bottom right corner (the area below the action bar).
     */
    static QRect contentViewport(const QWidget *screen, const QWidget *stage);
    /** Where the plugin is looked for, first to last. */
    static QStringList pluginFolders();

    ~WebView() override;

    void load(const QUrl &url);
    /** Shows a page given as text, as "text/html; charset=utf-8". */
    void setHtml(const QString &html, const QUrl &baseUrl = {});
    /** Draws the page's text and pictures this many times larger (1 = as the page says). */
    void setZoomFactor(double factor);
    /** The address of the page shown; empty after dispose. */
    QUrl location() const;
    /** Places the page: a rectangle of the stage in device pixels. */
    void setViewport(const QRect &devicePixels);
    QRect viewport() const { return _viewport; }
    /** The widget that shows the page; nullptr after dispose. */
    QWidget *widget() const;
    /** Removes the page from the stage and frees the engine's page; no notice follows. */
    void dispose();
    bool isDisposed() const { return _backend == nullptr; }

Q_SIGNALS:
    void pageLoaded();
    void addressChanged();
    void ioError();
    void otherError();

private:
    WebView(std::unique_ptr<WebEngineBackend> backend, QWidget *stage);

    std::unique_ptr<WebEngineBackend> _backend;
    QPointer<QWidget> _stage;
    QRect _viewport;
};

} // namespace tarvola::platform
