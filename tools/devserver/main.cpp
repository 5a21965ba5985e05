// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "DevServer.h"
#include "ServerConfig.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Starts the development server and runs it until SIGINT or SIGTERM asks it to stop. The signal
// handler writes a byte to one end of a socket pair, and a notifier on the other end reads it in
// the event loop and quits the application. The pair is global because a handler receives nothing
// but the signal number.
int signalPipe[2] = {-1, -1};

// Only writes a byte: the event loop does the rest, outside the signal handler.
void handleSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

void printLine(std::FILE *stream, const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    // Flushed line by line, since output to a pipe or file is otherwise buffered and a reader
    // would wait for it.
    std::fflush(stream);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvola-devserver"));

    tarvola::devserver::ServerConfig config;
    // A non-empty result ends the program either way: requested help goes to stdout with status 0,
    // a wrong argument to stderr with status 2.
    if (const QString error = config.parse(app.arguments()); !error.isEmpty()) {
        printLine(config.help ? stdout : stderr, error);
        return config.help ? 0 : 2;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return 1;
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    // Installed only after the socket pair and its notifier exist, so the handler has a valid
    // descriptor. A signal during the start below is not lost: its byte waits until exec() runs
    // the notifier.
    struct sigaction action = {};
    action.sa_handler = handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    tarvola::devserver::DevServer server(config);
    QString error;
    if (!server.start(&error)) {
        printLine(stderr, QStringLiteral("tarvola-devserver: ") + error);
        return 1;
    }
    for (const QString &line : server.notices())
        printLine(stderr, QStringLiteral("tarvola-devserver: ") + line);
    // A password made up at start is the only way in, so it is shown once, here.
    for (const QString &line : server.generatedPasswords())
        printLine(stdout, QStringLiteral("tarvola-devserver: demo account ") + line);
    for (const QString &line : server.listeningLines())
        printLine(stdout, line);
    return app.exec();
}
