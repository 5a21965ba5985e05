// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/WebEngineBackend.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace tarvola::testing {

/**
 * A web page without the engine: records what it was asked to show, and the test moves it to
 * an address or makes it fail. Install it with
 * `platform::WebView::setFactory(FakeWebEngine::factory())`.
 */
class FakeWebEngine : public platform::WebEngineBackend
{
public:
    explicit FakeWebEngine(QWidget *stage);
    ~FakeWebEngine() override;

    static std::function<std::unique_ptr<platform::WebEngineBackend>(QWidget *)> factory();
    /** The newest page still alive, or nullptr. */
    static FakeWebEngine *current();
    /** How many pages were made since the last reset. */
    static int made();
    static void reset();

    QWidget *widget() override { return _widget; }
    void load(const QUrl &url) override;
    void setContent(const QByteArray &data, const QString &mimeType, const QUrl &baseUrl) override;
    QUrl location() const override { return _location; }
    void setNotices(Notices notices) override { _notices = std::move(notices); }
    void setZoomFactor(double factor) override { zoom = factor; }

    /** The page moves to an address: address changed, then loaded. */
    void navigate(const QUrl &url);
    /** Only the address changes (a redirect under way). */
    void changeAddress(const QUrl &url);
    void failIo();
    void failOther();

    QList<QUrl> loads;
    QByteArray content;
    QString mimeType;
    QUrl baseUrl;
    double zoom = 1;

private:
    QPointer<QWidget> _widget;
    QUrl _location;
    Notices _notices;
};

} // namespace tarvola::testing
