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
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace tarvola;

namespace {

const QString CONFIG = QStringLiteral("config");
const QString FIRST_FRAME = QStringLiteral("quit-after-first-frame");

/** Qt's own options, which QApplication takes out of the command line. They are declared here,
 * hidden, so that the whole command line is judged before a display is opened. */
void declareQtOptions(QCommandLineParser &parser)
{
    const char *withValue[] = {"platformpluginpath",
                               "platformtheme",
                               "plugin",
                               "qmljsdebugger",
                               "qwindowgeometry",
                               "geometry",
                               "qwindowicon",
                               "icon",
                               "qwindowtitle",
                               "title",
                               "session",
                               "display",
                               "style",
                               "stylesheet",
                               "name"};
    const char *flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    for (const char *name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("VALUE"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void declare(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Tarvola, the client of the online card game for three players.\n"
                       "Qt's own options (-platform, -style, -reverse, ...) are accepted too."));
    // Qt's options are written with one dash; ours read the same with one or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own --help-all would list options this program does not show; one help it is.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                      QStringLiteral("Displays this help.")});
    parser.addVersionOption();
    parser.addOption({CONFIG,
                      QStringLiteral("The deployment settings (default: $TARVOLA_CONFIG, else "
                                     "~/.config/tarvola/tarvola.conf, else the installed "
                                     "example)."),
                      QStringLiteral("FILE")});
    app::Device::addOptions(parser);
    // For the installation check: the program exits once its first frame is painted.
    QCommandLineOption firstFrame(FIRST_FRAME);
    firstFrame.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(firstFrame);
    declareQtOptions(parser);
}

[[noreturn]] void fail(const QString &text)
{
    std::fprintf(stderr, "tarvola: %s\nTry 'tarvola --help' for more information.\n",
                 qPrintable(text));
    std::exit(2);
}

[[noreturn]] void answer(const QString &text)
{
    std::fputs(qPrintable(text), stdout);
    std::fflush(stdout);
    std::exit(0);
}

/** The folder of the running executable, known before the application object exists. */
QString programDir(const char *argv0)
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(self.isEmpty() ? QString::fromLocal8Bit(argv0) : self).absolutePath();
}

/** Quits once the watched window has painted (the installation check). */
class FirstFrame : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                std::puts("tarvola: first frame");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("tarvola"));
    QCoreApplication::setOrganizationName(QStringLiteral("tarvola"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVOLA_VERSION));

    // Both read the whole command line but for the platform: "--platform CODE" is our device
    // emulation, which Qt would take for its plug-in; Qt's plug-in keeps the one-dash form
    // "-platform NAME", which our parser would read as ours.
    QStringList ours{QString::fromLocal8Bit(argv[0])};
    std::vector<char *> qtArgv{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const bool ourPlatform = qstrcmp(argv[i], "--platform") == 0;
        const bool qtPlatform = qstrcmp(argv[i], "-platform") == 0;
        if (qstrcmp(argv[i], "--") == 0) {
            for (; i < argc; ++i)
                ours << QString::fromLocal8Bit(argv[i]);
        } else if (ourPlatform || qstrncmp(argv[i], "--platform=", 11) == 0) {
            ours << QString::fromLocal8Bit(argv[i]);
            if (ourPlatform && i + 1 < argc)
                ours << QString::fromLocal8Bit(argv[++i]);
        } else if (qtPlatform || qstrncmp(argv[i], "-platform=", 10) == 0) {
            qtArgv.push_back(argv[i]);
            if (qtPlatform && i + 1 < argc)
                qtArgv.push_back(argv[++i]);
        } else {
            ours << QString::fromLocal8Bit(argv[i]);
            qtArgv.push_back(argv[i]);
        }
    }

    // The command line and the settings are judged before a display is opened, so --help,
    // --version, a wrong option and an unreadable file answer anywhere.
    QCommandLineParser parser;
    declare(parser);
    if (!parser.parse(ours))
        fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        answer(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                         QStringLiteral("tarvola")));
    if (parser.isSet(QStringLiteral("version")))
        answer(QStringLiteral("tarvola %1\n").arg(QCoreApplication::applicationVersion()));
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    if (parser.isSet(CONFIG) && parser.value(CONFIG).isEmpty())
        fail(QStringLiteral("--config takes a file"));
    if (const QString error = app::Device::instance().configure(parser); !error.isEmpty())
        fail(error);

    const app::Deployment::Source source =
        app::Deployment::locate(parser.value(CONFIG), programDir(argv[0]));
    if (source.kind != app::Deployment::Source::None) {
        const QString error = app::Deployment::instance().load(source.path);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "tarvola: %s\n", qPrintable(error));
            return 2;
        }
    }
    if (source.kind == app::Deployment::Source::Example)
        std::fprintf(stderr, "tarvola: no configuration in %s; using the installed example %s\n",
                     qPrintable(app::Deployment::userFile()), qPrintable(source.path));
    for (const QString &line : app::Deployment::instance().missing())
        std::fprintf(stderr, "%s\n", qPrintable(line));

    int qtArgc = int(qtArgv.size());
    qtArgv.push_back(nullptr);
    QApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, true);
    QApplication application(qtArgc, qtArgv.data());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvola.Tarvola"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));

    app::Tarvola::init();
    application.setStyleSheet(platform::Theme::styleSheet());
    application.setFont(app::Tarvola::font(int(app::Tarvola::FONT_SIZE)));
    views::registerScreens();

    platform::Navigator navigator;
    navigator.setWindowTitle(QStringLiteral("Tarvola"));
    navigator.resize(app::Device::instance().logicalSize());
    FirstFrame firstFrame;
    if (parser.isSet(FIRST_FRAME))
        navigator.installEventFilter(&firstFrame);
    navigator.pushNamed(QStringLiteral("LoadMenu"));
    navigator.show();
    return application.exec();
}
