// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "PracticeSession.h"

#include "PracticeServer.h"
#include "app/PracticeOptions.h"
#include "app/Tarvola.h"
#include "table/UserDirectory.h"

#include <QRandomGenerator>

#include <memory>

namespace tarvola::views {

using app::Tarvola;
using devserver::PracticeServer;

// Keeps one practice server for the program and hands out identities that lead to it. start takes
// the running server or makes one from the stored options, fills the player directory and returns
// a PlayerInfo whose host field shares ownership of the server. Only a weak reference stays behind
// in current(), so the server ends with its last holder, and running, port and server look there
// to see whether it is alive. PORT, BOT_DELAY_MS and SEED count only when a new server is made.
const QString PracticeSession::PLAYER_ID = QStringLiteral("DEpractice");
quint16 PracticeSession::PORT = 0;
std::optional<int> PracticeSession::BOT_DELAY_MS;
std::optional<std::uint64_t> PracticeSession::SEED;

namespace {
// The two fields belong together: auth is the one the server was made with, so a later start on
// the same server must hand out the same value.
struct Running
{
    std::weak_ptr<QObject> server;
    QString auth;
};

Running &current()
{
    static Running r;
    return r;
}

PracticeServer *serverOf(const std::shared_ptr<QObject> &object)
{
    // The cast relies on start storing nothing but a PracticeServer; a null pointer stays null, as
    // server() needs when none runs.
    return static_cast<PracticeServer *>(object.get());
}

QString randomAuth()
{
    // Only the program itself logs in: whoever else reaches the loopback port cannot.
    static const char HEX[] = "0123456789abcdef";
    QString auth;
    // Each digit carries 4 random bits, so 32 digits make 128.
    for (int i = 0; i < 32; ++i)
        auth += QLatin1Char(HEX[QRandomGenerator::system()->bounded(16)]);
    return auth;
}

void fillDirectory(const PracticeServer &server)
{
    QList<table::DirectoryRecord> records;
    for (const devserver::Profile &bot : server.bots()) {
        table::DirectoryRecord r;
        r.id = bot.id;
        r.name = bot.name;
        r.female = bot.female;
        records << r;
    }
    table::DirectoryRecord self;
    self.id = PracticeSession::PLAYER_ID;
    self.name = Tarvola::text(QStringLiteral("practice.you"));
    records << self;
    table::UserDirectory::INIT_LOCAL(records);
}
} // namespace

std::optional<app::PlayerInfo> PracticeSession::start(QString *error)
{
    Running &r = current();
    // A server that is still held is used again with the options it was made with; choices changed
    // since then do not reach it.
    std::shared_ptr<QObject> server = r.server.lock();
    if (!server) {
        PracticeServer::Options options;
        // value_or asks whether a value is present, not whether it differs from zero, so a
        // BOT_DELAY_MS of 0 also wins over the pace.
        options.botDelayMs =
            BOT_DELAY_MS.value_or(app::PracticeOptions::botDelayMs(app::PracticeOptions::pace()));
        options.maxPool = app::PracticeOptions::pool();
        options.takeBack = app::PracticeOptions::takeBack();
        options.takeBackLabel = Tarvola::text(QStringLiteral("practice.take_back"));
        options.oneMoreLabel = Tarvola::text(QStringLiteral("practice.play_again"));
        options.port = PORT;
        options.seed = SEED;
        const QString auth = randomAuth();
        auto made = std::make_shared<PracticeServer>(PLAYER_ID, auth, options);
        // The shared state is written only after a successful start, so a failure leaves nothing
        // behind and the next call tries afresh.
        if (!made->start(error))
            return std::nullopt;
        server = made;
        r.server = server;
        r.auth = auth;
    }
    fillDirectory(*serverOf(server));

    app::PlayerInfo info;
    info.record =
        QJsonObject{{QStringLiteral("ID"), PLAYER_ID},
                    {QStringLiteral("AUTH"), r.auth},
                    {QStringLiteral("FIRST"), Tarvola::text(QStringLiteral("practice.you"))},
                    {QStringLiteral("FEMALE"), false}};
    info.servers = {serverOf(server)->address()};
    info.practice = true;
    // For a new server this is the only strong reference that outlives the call; without it the
    // server would be destroyed on return.
    info.host = server;
    return info;
}

bool PracticeSession::running()
{
    return !current().server.expired();
}

quint16 PracticeSession::port()
{
    const std::shared_ptr<QObject> server = current().server.lock();
    return server ? serverOf(server)->port() : 0;
}

} // namespace tarvola::views

namespace tarvola::views {

devserver::PracticeServer *PracticeSession::server()
{
    // The pointer owns nothing: it is good only while a PlayerInfo still holds the server.
    return serverOf(current().server.lock());
}

} // namespace tarvola::views
