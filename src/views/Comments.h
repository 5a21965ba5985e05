// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "DataScreen.h"

#include <QVariant>

class QCheckBox;
class QGridLayout;
class QListView;

namespace tarvola::platform {
class FilteredCollection;
}

namespace tarvola::views {

/**
 * What other players wrote about one player: each comment with its author's face (happy or sad
 * by the comment's kind), the day as heading and the text as message, and three boxes that
 * show or hide the positive, the negative and the neutral comments and carry the count of each
 * kind over all comments. A tap on a comment opens its author's profile. The request carries
 * the signed-in player's pair of cookies when both ID and AUTH are known. The data object is
 * the player id. Texts are shown as plain text, never as markup.
 */
class Comments : public DataScreen
{
    Q_OBJECT
public:
    explicit Comments(QWidget *parent = nullptr);

    /** The request's address up to the player id. */
    const QString COMMENTS;

    void startLoading() override;
    void handleComplete(const QJsonValue &reply) override;
    bool filterComments(const QVariant &item) const;
    void updateFilter();
    void handleChange(int row);
    void handleResize();
    void updateLabels();

    /** The Cookie header of the request, empty when it goes out with the platform's cookies. */
    static QByteArray cookieHeader();

    QCheckBox *good() const { return _good; }
    QCheckBox *bad() const { return _bad; }
    QCheckBox *without() const { return _without; }
    QListView *list() const { return _list; }
    platform::FilteredCollection *collection() const { return _ac; }

protected:
    QString address() const override { return COMMENTS; }
    void resizeEvent(QResizeEvent *event) override;

private:
    /** The boxes in one row when they fit, else in two or three. */
    void arrangeBoxes();

    platform::FilteredCollection *_ac = nullptr;
    QCheckBox *_good = nullptr;
    QCheckBox *_bad = nullptr;
    QCheckBox *_without = nullptr;
    QListView *_list = nullptr;
    QGridLayout *_boxes = nullptr;
    int _boxColumns = 0;
};

} // namespace tarvola::views
