// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "EngineView.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace tarvola::platform {

namespace {
// The engine's code for a load that gave way to another one: no failure of the page.
constexpr int ERR_ABORTED = -3;

// A copy: the notice may clear or destroy what holds it.
void call(std::function<void()> f)
{
    if (f)
        f();
}
} // namespace

EngineView::EngineView(QWebEngineProfile *profile, QWidget *stage)
{
    _view = new QWebEngineView(stage);
    _view->setPage(new QWebEnginePage(profile, _view));
    _view->setContextMenuPolicy(Qt::NoContextMenu);
    QWebEnginePage *page = _view->page();
    connect(page, &QWebEnginePage::urlChanged, this, [this] { call(_notices.addressChanged); });
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            call(_notices.loaded);
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                 info.errorCode() != ERR_ABORTED)
            call(_notices.ioError);
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    call(_notices.otherError);
            });
}

EngineView::~EngineView()
{
    _notices = {};
    if (_view) {
        disconnect(_view->page(), nullptr, this, nullptr);
        _view->hide();
        // We may be inside one of the page's own signals.
        _view->deleteLater();
    }
}

QWidget *EngineView::widget()
{
    return _view;
}

void EngineView::load(const QUrl &url)
{
    if (_view)
        _view->load(url);
}

void EngineView::setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl)
{
    if (_view)
        _view->page()->setContent(data, mimeType, baseUrl);
}

QUrl EngineView::location() const
{
    return _view ? _view->url() : QUrl();
}

void EngineView::setZoomFactor(double factor)
{
    if (_view)
        _view->setZoomFactor(factor);
}

void EngineView::setNotices(Notices notices)
{
    _notices = std::move(notices);
}

} // namespace tarvola::platform
