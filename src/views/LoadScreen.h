// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "DataScreen.h"

class QLabel;

namespace tarvola::views {

/**
 * A loading screen: it fetches one list of the site while it shows its loading picture, then
 * replaces itself on the navigator by its list screen, with the reply's rows as that screen's
 * data object ("data", or "aaData" when "data" is absent or null), so going back from the list
 * returns to the menu. A failure pops it. LoadTop and LoadDaily only name their endpoint,
 * picture and list screen.
 */
class LoadScreen : public DataScreen
{
    Q_OBJECT
public:
    /** The loading screens' background. */
    static const QColor BACKGROUND;

    /**
     * @param path the endpoint on the site root, such as "/top-json.php"
     * @param picture the resource path of the loading picture
     * @param list the registered name of the list screen that takes over
     */
    LoadScreen(const QString &path, const QString &picture, const QString &list,
               QWidget *parent = nullptr);

    void startLoading() override;
    void handleComplete(const QJsonValue &reply) override;

    QString listScreen() const { return _list; }
    QLabel *picture() const { return _picture; }

protected:
    QString address() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString _path;
    QString _pictureFile;
    QString _list;
    QLabel *_picture = nullptr;
};

} // namespace tarvola::views
