// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#pragma once

#include "CaptionLabel.h"
#include "app/PlayerInfo.h"
#include "platform/Screen.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tarvola::platform {
class BusyIndicator;
}

namespace tarvola::views {

class AvatarImage;

/**
 * What every sign-in screen shares: the identity record kept in the store "info" under the
 * screen's provider code `KEY`, the captions and labels that show it, the play button that
 * starts the game, the reload button that forgets the record, the avatar that opens the
 * `Avatar` screen, and the portrait and landscape arrangements. A provider's screen derives
 * from it and adds how the provider is asked who the player is (fetchInfo, buildRecord) and
 * what it shows while nobody is signed in (showSignIn).
 *
 * The screen's data object is the record shown, as a PlayerInfo, or none.
 */
class SignIn : public platform::Screen
{
    Q_OBJECT
public:
    ~SignIn() override;

    QString key() const { return _key; }

    void activate() override;
    QList<QWidget *> actionContent() override;

    /** Shows the stored record, or asks for a sign-in when there is no valid one. */
    void loadInfo(bool reopen = true);
    /** Sets the captions from the localized texts. */
    virtual void localize();
    /** Sends the provider's request. */
    virtual void fetchInfo() = 0;
    /** A reply has arrived: read it into the record and show the result. */
    virtual void handleComplete(const QByteArray &reply);
    /** The request failed. */
    virtual void handleError();
    /** Builds the record from the provider's reply, stores it and sets the application's statics.
     */
    void saveInfo(const QJsonObject &reply);
    /**
     * Stores a record under a provider code and sets the application's statics from it. Static,
     * so that a reply arriving after its screen was left is still stored.
     */
    static void storeRecord(const QString &key, const QJsonObject &record);
    /** Forgets the record and signs in again (the reload button). */
    virtual void clearInfo();
    /** Counts the start and opens the game screen with the record (the play button). */
    void startGame();
    /** Opens the avatar at full size (a tap on the avatar). */
    void zoomAvatar();

    /** The record shown, when the screen shows one. */
    std::optional<app::PlayerInfo> info() const;

    platform::BusyIndicator *busy() const { return _busy; }
    QToolButton *reloadButton() const { return _reload; }
    QPushButton *playButton() const { return _play; }
    QLabel *descLabel() const { return _desc; }
    QLabel *firstLabel() const { return _first; }
    QLabel *genderLabel() const { return _gender; }
    QLabel *cityLabel() const { return _city; }
    AvatarImage *avatarImage() const { return _avatar; }

protected:
    SignIn(const QString &key, QWidget *parent = nullptr);

    /** The record of the provider's reply object; fields the provider lacks stay as it says. */
    virtual QJsonObject buildRecord(const QJsonObject &reply) const = 0;
    /** The provider's object within a parsed reply, none when it is missing. */
    virtual std::optional<QJsonObject> replyObject(const QJsonDocument &reply) const;
    /** A valid record is shown; a provider's screen swaps in what goes with it. */
    virtual void showRecord() {}
    /** No valid record: a provider's screen shows how to sign in. */
    virtual void showSignIn(bool reopen) = 0;
    /** The reload button on a screen with its own form empties it. */
    virtual void clearForm() {}

    void setBusy(bool busy);
    /** Lays the parts out for the orientation; a subclass adds its own parts first. */
    virtual void arrange();
    void fitWidths();
    void resizeEvent(QResizeEvent *event) override;

    /** The outer box: the screen's parts, stacked in portrait and side by side in landscape. */
    QBoxLayout *_layout = nullptr;
    QScrollArea *_scroll = nullptr;
    /** The provider's mark and the description. */
    QWidget *_head = nullptr;
    QLabel *_mark = nullptr;
    /** Everything below or beside the head. */
    QWidget *_body = nullptr;
    QVBoxLayout *_bodyLayout = nullptr;
    /** The inner group: the avatar beside the labels in portrait, above them in landscape. */
    QWidget *_player = nullptr;
    QBoxLayout *_playerLayout = nullptr;
    QWidget *_info = nullptr;

    platform::BusyIndicator *_busy = nullptr;
    QToolButton *_reload = nullptr;
    QLabel *_desc = nullptr;
    AvatarImage *_avatar = nullptr;
    CaptionLabel *_first = nullptr;
    CaptionLabel *_gender = nullptr;
    CaptionLabel *_city = nullptr;
    QPushButton *_play = nullptr;

private:
    void showCaption(CaptionLabel *label, const QString &key, const QString &value = {});

    QString _key;
    bool _portrait = true;
    bool _arranged = false;
};

} // namespace tarvola::views
