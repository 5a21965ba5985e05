// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Screen.h"

#include <QPointer>

#include <memory>

namespace tarvola::platform {
class WebView;
}

namespace tarvola::views {

/**
 * The help page: the localized text of "help.html" in a web view that covers the screen's
 * content area, refitted on every resize of the display. The web view lives exactly from
 * activation to deactivation; the page comes from the program's own texts, never from the
 * network.
 */
class Help : public platform::Screen
{
    Q_OBJECT
public:
    /** The page's base address: its pictures come from the program's resources. */
    static inline const QString BASE = QStringLiteral("qrc:/");

    explicit Help(QWidget *parent = nullptr);
    ~Help() override;

    void activate() override;
    void deactivate() override;

    /** Creates the web view, fits it and loads the page. */
    void openSWV();
    /** Fits the web view to the content area, in device pixels. */
    void resizeSWV();
    /** Stops fitting and disposes of the web view. */
    void closeSWV();
    /** Loads the page text of the language in force. */
    void localize();

    platform::WebView *webView() const { return _swv.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<platform::WebView> _swv;
    QPointer<QWidget> _stage;
};

} // namespace tarvola::views
