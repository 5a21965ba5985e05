// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
// Practice: the settings before the table, and a practice table at the player's turn.
#include "ScreenList.h"
#include "Shot.h"
#include "platform/Navigator.h"
#include "views/Main.h"
#include "views/Practice.h"
#include "views/PracticeSession.h"

#include <QJsonObject>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tarvola::screens {
namespace {

views::Practice *practice(Shot &s)
{
    s.nav().pushNamed(QStringLiteral("Menu"));
    s.settle();
    s.nav().pushNamed(QStringLiteral("Practice"));
    return static_cast<views::Practice *>(s.nav().top());
}

/** The same deal and bots every time, at once, until the player is to play a card. */
void practiceTable(Shot &s)
{
    views::PracticeSession::BOT_DELAY_MS = 0;
    views::PracticeSession::SEED = 11;
    views::Practice *p = practice(s);
    s.settle();
    QTest::mouseClick(p->playButton(), Qt::LeftButton);
    auto *main = qobject_cast<views::Main *>(s.nav().top());
    if (!main)
        return;
    auto *bids = s.nav().findChild<QListView *>(QStringLiteral("_bidsList"));
    for (int moves = 0; moves < 60 && bids; ++moves) {
        if (!QTest::qWaitFor([&] { return !main->choices().isEmpty(); }, 5000))
            return;
        const QVariantList choices = main->choices();
        const QVariantMap first = choices.first().toMap();
        if (first.value(QStringLiteral("event")).toString() == QLatin1String("PLAY"))
            break;
        int row = 0;
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i].toMap().value(QStringLiteral("label")).toString() ==
                QStringLiteral("Пас"))
                row = i;
        QSignalSpy answered(main, &views::Main::messageHandled);
        Q_EMIT bids->clicked(bids->model()->index(row, 0));
        answered.wait(5000);
    }
}

const ScreenList::Registration registration{
    15,
    {
        {QStringLiteral("practice"), [](Shot &s) { practice(s); }},
        {QStringLiteral("practice-table"), practiceTable},
    }};

} // namespace
} // namespace tarvola::screens
