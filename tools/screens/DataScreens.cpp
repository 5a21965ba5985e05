// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// The site's data screens: the leaderboard, a player's profile, the daily games, the replay
// viewer and the card history.
#include "DealRows.h"
#include "ScreenList.h"
#include "Shot.h"
#include "platform/DropDownButton.h"
#include "platform/Navigator.h"
#include "views/Cards.h"
#include "views/LoadTop.h"
#include "views/Replay.h"
#include "views/Top.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

namespace tarvola::screens {
namespace {

// Registers the site-data scenes under rank 40 and builds the JSON they show. Leaderboard rows
// come from the BOARD table and deal rows from the testing helpers; both are handed to the views
// directly as push arguments or as a ready answer. The scene helpers build on each other: they
// push the screens a user would pass through, settling before each further push, so the last view
// lies on a realistic stack. They return the new view so that a scene can go on to search, filter
// or open a panel.
struct Player
{
    const char *id;
    // UTF-8 text in Cyrillic, so it is read with fromUtf8(); the id is plain ASCII and can go
    // through QLatin1String.
    const char *name;
    const char *city;
    bool female;
    // True makes boardRow() name the file matrix-<id>.png, which loads only if the same id is
    // marked in Shot's own player table too.
    bool picture;
};

// The stand-in site serves pictures for the players marked so (Shot).
const Player BOARD[] = {
    {"VK7001", "Борис", "Казань", false, true},
    {"MR5003", "Дарья", "Пермь", true, true},
    {"DE1000104", "Глеб", "Омск", false, true},
    {"OK9002", "Вера", "Тверь", true, false},
    {"DE1000201", "Жанна", "Псков", true, true},
    {"FB6004", "Егор", "Самара", false, false},
    {"VK7010", "Зиновий", "Курск", false, true},
    {"OK9011", "Ирина", "Томск", true, true},
    {"DE1000042", "Анна", "Сочи", true, true},
    {"DE1000301", "Анатолий", "", false, false},
    {"MR5020", "Марианна", "Нижний Новгород", true, false},
};

// Both tables are indexed modulo their length, while place and money follow i itself. boardRow(1)
// is MR5003 at place 2 with 120 medals and 4800 - 370 = 4430 money, online because 1 % 3 is not 2.
QJsonObject boardRow(int i)
{
    const Player &p = BOARD[i % int(std::size(BOARD))];
    const int medals[] = {140, 120, 64, 31, 12, 9, 5, 2, 1, 0, 0};
    return QJsonObject{
        {"id", QLatin1String(p.id)},
        {"pos", i + 1},
        {"name", QString::fromUtf8(p.name)},
        {"city", QString::fromUtf8(p.city)},
        {"avatar",
         p.picture ? QStringLiteral("matrix-%1.png").arg(QLatin1String(p.id)) : QString()},
        {"female", p.female},
        {"online", i % 3 != 2},
        {"medals", medals[i % int(std::size(medals))]},
        {"money", 4800 - i * 370},
    };
}

QJsonArray board()
{
    QJsonArray rows;
    for (int i = 0; i < int(std::size(BOARD)); ++i)
        rows.append(boardRow(i));
    return rows;
}

/** Pictures the stand-in site serves, for the deals' players. */
QJsonArray pictures()
{
    return QJsonArray{"matrix-VK7001.png", "", "matrix-MR5003.png"};
}

// Takes its row by value, so the caller's object stays as it was; insert() replaces an avatar
// value that is already there.
QJsonObject withPictures(QJsonObject row)
{
    row.insert("avatar", pictures());
    return row;
}

QJsonArray deals()
{
    QJsonArray rows;
    const QJsonObject kinds[] = {testing::contractRow(101), testing::misereRow(102),
                                 testing::allPassRow(103)};
    // Cycles through the three kinds and gives each copy its own rid, 101 to 109. For i = 4 the
    // kind is 4 % 3 = 1, a misère, with rid 105.
    for (int i = 0; i < 9; ++i) {
        QJsonObject row = kinds[i % 3];
        row.insert("rid", 101 + i);
        row.insert("avatar", pictures());
        rows.append(row);
    }
    return rows;
}

// Returns without settling after the last push, so a caller that pushes more must settle first.
// The cast is unchecked and relies on the name "Top" creating a views::Top.
views::Top *top(Shot &s)
{
    s.nav().pushNamed(QStringLiteral("Menu"));
    s.settle();
    s.nav().pushNamed(QStringLiteral("Top"), QVariant(board()));
    return static_cast<views::Top *>(s.nav().top());
}

void profile(Shot &s, const QJsonObject &record)
{
    top(s);
    s.settle();
    s.nav().pushNamed(QStringLiteral("Profile"), QVariant(record));
}

// Moves the slider one value at a time, so the view gets each change in turn: step 4 sets 1, 2, 3
// and 4. Step 0 leaves the slider untouched.
views::Replay *replay(Shot &s, const QJsonObject &row, int step)
{
    s.nav().pushNamed(QStringLiteral("Menu"));
    s.settle();
    s.nav().pushNamed(QStringLiteral("Daily"), QVariant(deals()));
    s.settle();
    s.nav().pushNamed(QStringLiteral("Replay"), QVariant(row));
    auto *r = static_cast<views::Replay *>(s.nav().top());
    s.settle();
    for (int k = 1; k <= step; ++k)
        r->slider()->setValue(k);
    return r;
}

views::Cards *cards(Shot &s)
{
    profile(s, boardRow(1));
    s.settle();
    // The history as the site answers it, handed over without a request.
    s.nav().pushNamed(QStringLiteral("Cards"), QStringLiteral("X"));
    auto *c = static_cast<views::Cards *>(s.nav().top());
    // The same id as boardRow(1), whose profile lies beneath; change the two together.
    c->setData(QStringLiteral("MR5003"));
    c->handleComplete(QJsonObject{{"data", deals()}});
    return c;
}

const ScreenList::Registration registration{
    40,
    {
        {QStringLiteral("leaderboard-loading"),
         [](Shot &s) {
             s.nav().pushNamed(QStringLiteral("Menu"));
             s.settle();
             s.nav().pushNamed(QStringLiteral("LoadTop"));
             // Kept loading: the request is closed before any answer.
             static_cast<views::LoadTop *>(s.nav().top())->cancelLoading();
         }},
        {QStringLiteral("leaderboard"), [](Shot &s) { top(s); }},
        {QStringLiteral("leaderboard-search"),
         [](Shot &s) {
             views::Top *t = top(s);
             // Upper case on purpose of the data: Анна and Анатолий begin with these letters,
             // Жанна and Марианна hold them in lower case. Setting the text is followed by a
             // direct call, so no key events are needed.
             t->search()->setText(QStringLiteral("АН"));
             t->handleSearch();
         }},
        {QStringLiteral("profile"), [](Shot &s) { profile(s, boardRow(1)); }},
        {QStringLiteral("profile-loss"),
         [](Shot &s) {
             // This row's own money is 4800 - 3700 = 1100, so it is overwritten to get a negative
             // amount.
             QJsonObject r = boardRow(10);
             r.insert("money", -250);
             profile(s, r);
         }},
        {QStringLiteral("daily"),
         [](Shot &s) {
             s.nav().pushNamed(QStringLiteral("Menu"));
             s.settle();
             s.nav().pushNamed(QStringLiteral("Daily"), QVariant(deals()));
         }},
        {QStringLiteral("replay-start"),
         [](Shot &s) { replay(s, withPictures(testing::contractRow()), 0); }},
        {QStringLiteral("replay-mid"),
         [](Shot &s) { replay(s, withPictures(testing::allPassRow()), 4); }},
        {QStringLiteral("replay-end"),
         [](Shot &s) { replay(s, withPictures(testing::misereRow()), 10); }},
        {QStringLiteral("replay-talon"),
         [](Shot &s) {
             views::Replay *r = replay(s, withPictures(testing::contractRow()), 2);
             // The slider has just moved and replay() does not wait after that, so the view
             // settles before the panel opens over it.
             s.settle();
             r->talonButton()->openPanel();
         }},
        {QStringLiteral("cards"), [](Shot &s) { cards(s); }},
        {QStringLiteral("cards-filtered"),
         [](Shot &s) {
             views::Cards *c = cards(s);
             // deals() holds misère rows with rid 102, 105 and 108, so the filter has something to
             // act on.
             c->misere()->setChecked(false);
         }},
    }};

} // namespace
} // namespace tarvola::screens
