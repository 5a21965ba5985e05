// SPDX-FileCopyrightText: 2026 Tarvola developers
// SPDX-License-Identifier: MIT
#include "app/Deployment.h"
#include "app/Device.h"
#include "app/Tarvola.h"
#include "platform/Navigator.h"
#include "platform/ScreenRegistry.h"
#include "platform/Theme.h"
#include "views/Registry.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tarvola;

namespace {
void usage()
{
    std::fputs("usage: tarvola [--config FILE] [--platform AND|IOS|QNX] [--maker NAME]\n"
               "               [--density 160|240|320|480|640] [--screen WxH] [--vibrate]\n",
               stderr);
}

QString optionValue(const QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}
} // namespace

int main(int argc, char *argv[])
{
    // Our device options are taken out before Qt sees them: Qt reads --platform as its own.
    QStringList args;
    std::vector<char *> qtArgv{argv[0]};
    static const char *ours[] = {"--platform", "--maker", "--density", "--screen", "--config"};
    for (int i = 1; i < argc; ++i) {
        const bool withValue = std::any_of(std::begin(ours), std::end(ours),
                                           [&](const char *o) { return qstrcmp(argv[i], o) == 0; });
        args << QString::fromLocal8Bit(argv[i]);
        if (withValue && i + 1 < argc)
            args << QString::fromLocal8Bit(argv[++i]);
        else if (!withValue && qstrcmp(argv[i], "--vibrate") != 0)
            qtArgv.push_back(argv[i]);
    }
    int qtArgc = int(qtArgv.size());
    qtArgv.push_back(nullptr);

    QApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, true);
    QApplication application(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QStringLiteral("tarvola"));
    QApplication::setOrganizationName(QStringLiteral("tarvola"));
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        usage();
        return 0;
    }

    const QString option = optionValue(args, QStringLiteral("--config"));
    if (args.contains(QStringLiteral("--config")) && option.isEmpty()) {
        usage();
        return 2;
    }
    const QString config = app::Deployment::locate(option);
    // A configuration that was asked for must be readable; the default one may be absent.
    if (!option.isEmpty() || !qEnvironmentVariableIsEmpty("TARVOLA_CONFIG") ||
        QFileInfo::exists(config)) {
        const QString error = app::Deployment::instance().load(config);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "tarvola: %s\n", qPrintable(error));
            return 2;
        }
    }
    for (const QString &line : app::Deployment::instance().missing())
        std::fprintf(stderr, "%s\n", qPrintable(line));

    const QString deviceError = app::Device::instance().configure(args);
    if (!deviceError.isEmpty()) {
        std::fprintf(stderr, "tarvola: %s\n", qPrintable(deviceError));
        usage();
        return 2;
    }

    app::Tarvola::init();
    application.setStyleSheet(platform::Theme::styleSheet());
    application.setFont(app::Tarvola::font(int(app::Tarvola::FONT_SIZE)));
    views::registerScreens();

    platform::Navigator navigator;
    navigator.setWindowTitle(QStringLiteral("Tarvola"));
    navigator.resize(app::Device::instance().logicalSize());
    navigator.pushNamed(QStringLiteral("LoadMenu"));
    navigator.show();
    return application.exec();
}
