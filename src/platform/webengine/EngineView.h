// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/WebEngineBackend.h"

#include <QObject>
#include <QPointer>

class QWebEngineProfile;
class QWebEngineView;

namespace tarvola::platform {

/**
 * A page of the web engine over the stage: a QWebEngineView whose notices go to the
 * callbacks of its owner. Made by the EnginePlugin, owned by a WebView.
 */
class EngineView : public QObject, public WebEngineBackend
{
    Q_OBJECT
public:
    EngineView(QWebEngineProfile *profile, QWidget *stage);
    ~EngineView() override;

    QWidget *widget() override;
    void load(const QUrl &url) override;
    void setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl) override;
    QUrl location() const override;
    void setZoomFactor(double factor) override;
    void setNotices(Notices notices) override;

private:
    QPointer<QWebEngineView> _view;
    Notices _notices;
};

} // namespace tarvola::platform
