// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// The start flow: splash, menu, language choice and the site sign-in.
#include "ScreenList.h"
#include "Shot.h"
#include "platform/DropDownButton.h"
#include "platform/Navigator.h"
#include "views/DE.h"
#include "views/Menu.h"

#include <QLineEdit>

namespace tarvola::screens {
namespace {

// Registers the start-flow scenes under rank 10, ahead of the other groups. The helpers push a
// screen and return its view without waiting, so a scene that pushes again or opens something
// settles first. The sign-in view is pushed over the menu, and scenes for a signed-in player store
// the account before that.
views::Menu *menu(Shot &s)
{
    s.nav().pushNamed(QStringLiteral("Menu"));
    return static_cast<views::Menu *>(s.nav().top());
}

views::DE *signIn(Shot &s)
{
    menu(s);
    s.settle();
    s.nav().pushNamed(QStringLiteral("DE"));
    return static_cast<views::DE *>(s.nav().top());
}

const ScreenList::Registration registration{
    10,
    {
        {QStringLiteral("splash"), [](Shot &s) { s.nav().pushNamed(QStringLiteral("LoadMenu")); }},
        {QStringLiteral("menu"), [](Shot &s) { menu(s); }},
        {QStringLiteral("languages"),
         [](Shot &s) {
             views::Menu *m = menu(s);
             // The menu may still be sliding in; the panel opens once it has come to rest.
             s.settle();
             m->languageButton()->openPanel();
         }},
        {QStringLiteral("sign-in"), [](Shot &s) { signIn(s); }},
        {QStringLiteral("sign-in-typed"),
         [](Shot &s) {
             views::DE *de = signIn(s);
             de->username()->setText(QStringLiteral("anna"));
             de->password()->setText(QStringLiteral("vist-anna"));
             // Puts the focus in the password field, so the picture shows it there rather than
             // wherever it was.
             de->password()->setFocus();
         }},
        {QStringLiteral("signed-in"),
         [](Shot &s) {
             // Must come before signIn(), so that the record is in the store when the view is
             // created.
             s.storeSignedIn();
             signIn(s);
         }},
        {QStringLiteral("avatar"),
         [](Shot &s) {
             s.storeSignedIn();
             views::DE *de = signIn(s);
             s.settle();
             de->zoomAvatar();
         }},
    }};

} // namespace
} // namespace tarvola::screens
