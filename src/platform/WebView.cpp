// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "WebView.h"

#include "WebEngineBackend.h"
#include "app/Tarvola.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace tarvola::platform {

namespace {
// The engine, loaded from a plugin after the application object exists, needs the contexts
// that share its pictures to be asked for before that object is made.
const bool SHARED_CONTEXTS = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

WebView::Factory &testFactory()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static WebView::Factory factory;
    return factory;
}

struct Engine
{
    // Never unloaded: the engine keeps threads and a process of its own for the program's life.
    QPluginLoader *loader = nullptr;
    WebEnginePlugin *plugin = nullptr;
    // Set by the first attempt whatever its outcome; with a null plugin it means that the search
    // failed.
    bool tried = false;
};

Engine &engine()
{
    static Engine e;
    return e;
}

// Searches the folders once per process and keeps the answer, failure included: a plugin put in
// place afterwards is not found until the program restarts.
WebEnginePlugin *loadPlugin()
{
    Engine &e = engine();
    if (e.tried)
        return e.plugin;
    e.tried = true;
    for (const QString &folder : WebView::pluginFolders()) {
        const QString file = QDir(folder).filePath(QStringLiteral("libtarvola_webengine.so"));
        if (!QFileInfo::exists(file))
            continue;
        auto *loader = new QPluginLoader(file, qApp);
        QObject *root = loader->instance();
        // A library that fails to load gives a null root, and an object with another interface
        // identifier fails the cast; both leave plugin null, and the search goes on to the next
        // folder.
        auto *plugin = qobject_cast<WebEnginePlugin *>(root);
        if (plugin) {
            e.loader = loader;
            e.plugin = plugin;
            break;
        }
        delete loader;
    }
    return e.plugin;
}
} // namespace

QStringList WebView::pluginFolders()
{
    QStringList folders;
    // The environment's folder comes first, so its plugin wins over an installed one.
    const QString env = qEnvironmentVariable("TARVOLA_PLUGIN_DIR");
    if (!env.isEmpty())
        folders << env;
    const QString app = QCoreApplication::applicationDirPath();
    folders << app + QStringLiteral("/plugins") << app + QStringLiteral("/../lib/tarvola");
#ifdef TARVOLA_PLUGIN_BUILD_DIR
    folders << QStringLiteral(TARVOLA_PLUGIN_BUILD_DIR);
#endif
    return folders;
}

QRect WebView::contentViewport(const QWidget *screen, const QWidget *stage)
{
    if (!screen || !stage)
        return {};
    // With a SCALE of 2, a 400 by 740 screen on a 400 by 800 stage gives an 800 by 1480 rectangle
    // at (0, 120).
    const double s = app::Tarvola::SCALE;
    const int w = int(std::lround(s * screen->width()));
    const int h = int(std::lround(s * screen->height()));
    const int right = int(std::lround(s * stage->width()));
    const int bottom = int(std::lround(s * stage->height()));
    return QRect(right - w, bottom - h, w, h);
}

void WebView::setFactory(Factory factory)
{
    testFactory() = std::move(factory);
}

bool WebView::engineLoaded()
{
    Q_UNUSED(SHARED_CONTEXTS);
    // Reads the record without calling loadPlugin(), so asking never loads the engine.
    return engine().plugin != nullptr;
}

std::unique_ptr<WebView> WebView::create(QWidget *stage)
{
    if (!stage)
        return nullptr;
    std::unique_ptr<WebEngineBackend> backend;
    // A factory that is set replaces the plugin entirely: if it returns null, the plugin is not
    // tried.
    if (testFactory()) {
        backend = testFactory()(stage);
    } else if (WebEnginePlugin *plugin = loadPlugin()) {
        backend = plugin->create(stage);
    }
    if (!backend || !backend->widget())
        return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<WebView>(new WebView(std::move(backend), stage));
}

WebView::WebView(std::unique_ptr<WebEngineBackend> backend, QWidget *stage)
    : _backend(std::move(backend)), _stage(stage)
{
    QWidget *w = _backend->widget();
    if (w->parentWidget() != stage)
        w->setParent(stage);
    // The page is shown with an empty rectangle and covers nothing until setViewport() places it.
    w->setGeometry(QRect());
    w->raise();
    w->show();
    // These callbacks hold a bare this, so dispose() has to clear them before the view goes away.
    _backend->setNotices({[this] { Q_EMIT pageLoaded(); }, [this] { Q_EMIT addressChanged(); },
                          [this] { Q_EMIT ioError(); }, [this] { Q_EMIT otherError(); }});
}

WebView::~WebView()
{
    dispose();
}

void WebView::load(const QUrl &url)
{
    if (_backend)
        _backend->load(url);
}

void WebView::setHtml(const QString &html, const QUrl &baseUrl)
{
    if (_backend)
        _backend->setContent(html.toUtf8(), QStringLiteral("text/html; charset=utf-8"), baseUrl);
}

void WebView::setZoomFactor(double factor)
{
    // Zero and negative factors are ignored and the current zoom stays.
    if (_backend && factor > 0)
        _backend->setZoomFactor(factor);
}

QUrl WebView::location() const
{
    return _backend ? _backend->location() : QUrl();
}

QWidget *WebView::widget() const
{
    return _backend ? _backend->widget() : nullptr;
}

// Rounds the edges and takes the size from them, so rectangles that share an edge still meet. With
// a SCALE of 1.5, left 10 and width 100 give edges 7 and 73, a width of 66, where rounding the
// width alone would give 67.
void WebView::setViewport(const QRect &devicePixels)
{
    _viewport = devicePixels;
    QWidget *w = widget();
    if (!w)
        return;
    // The stage is laid out in logical pixels, SCALE device pixels each.
    const double s = app::Tarvola::SCALE > 0 ? app::Tarvola::SCALE : 1;
    const int left = int(std::lround(devicePixels.left() / s));
    const int top = int(std::lround(devicePixels.top() / s));
    // Adds the width because QRect::right() is one less than the true edge.
    const int right = int(std::lround((devicePixels.left() + devicePixels.width()) / s));
    const int bottom = int(std::lround((devicePixels.top() + devicePixels.height()) / s));
    w->setGeometry(left, top, right - left, bottom - top);
    w->raise();
}

void WebView::dispose()
{
    if (!_backend)
        return;
    // Cleared first, so that neither hiding the page nor the wait for its deletion can call back
    // into this view.
    _backend->setNotices({});
    if (QWidget *w = _backend->widget())
        w->hide();
    // May run inside one of the page's notices: the page goes once that notice has returned.
    WebEngineBackend *backend = _backend.release();
    // The timer's context is the application, since this view may be destroyed before the timer
    // fires; the backend must still be deleted then.
    QTimer::singleShot(0, qApp, [backend] { delete backend; });
}

} // namespace tarvola::platform
