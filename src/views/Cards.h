// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "DataScreen.h"

class QCheckBox;
class QLabel;
class QListView;
class QModelIndex;

namespace tarvola::platform {
class JsonCollection;
}

namespace tarvola::views {

/**
 * One player's card history: the player's recent deals (renderer Result), with three boxes that
 * show or hide the all-pass deals, the misère deals and the deals played at a contract. A tap
 * replays the deal. Pushed by the profile with the player's id; it fetches the history each
 * time it is built, and the boxes start all ticked.
 */
class Cards : public DataScreen
{
    Q_OBJECT
public:
    enum class Kind { None, Misere, Pass, Usual };

    /** The history request, up to the player id. */
    static QString STATS();
    /** The kind of a deal from its bids: misère first, then all-pass, else a contract. */
    static Kind kindOf(const QJsonValue &row);

    explicit Cards(QWidget *parent = nullptr);

    void handleComplete(const QJsonValue &reply) override;
    bool filterGames(const QJsonValue &row) const;
    void updateFilter();
    void handleResize();
    void updateLabels();
    void handleChange(const QModelIndex &index);

    QLabel *showLabel() const { return _showLabel; }
    QCheckBox *pass() const { return _pass; }
    QCheckBox *misere() const { return _misere; }
    QCheckBox *usual() const { return _usual; }
    QListView *games() const { return _games; }
    platform::JsonCollection *collection() const { return _ac; }

protected:
    QString address() const override { return STATS(); }
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *_showLabel = nullptr;
    QCheckBox *_pass = nullptr;
    QCheckBox *_misere = nullptr;
    QCheckBox *_usual = nullptr;
    QListView *_games = nullptr;
    platform::JsonCollection *_ac = nullptr;
    bool _portrait = true;
};

} // namespace tarvola::views
