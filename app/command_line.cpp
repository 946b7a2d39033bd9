#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace morvelin::app {
namespace {

// The options QGuiApplication and QApplication read from the command line themselves.
constexpr const char* QtValueOptions[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qmljsdebugger",
                                          "display",
                                          "geometry",
                                          "title",
                                          "name",
                                          "style",
                                          "stylesheet",
                                          "session",
                                          "qwindowgeometry",
                                          "qwindowtitle",
                                          "qwindowicon"};
constexpr const char* QtFlagOptions[] = {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"};

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace

std::optional<int> handleCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Calculator for loans repaid in equal instalments."));
    // Qt's options are single-dash words: -platform offscreen, -style Fusion.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();  // also --help-all
    const QCommandLineOption version = parser.addVersionOption();
    for (const char* name : QtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString error =
            parser.positionalArguments().isEmpty()
                ? parser.errorText()
                : QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
        print(stderr, QStringLiteral("morvelin: %1\nTry 'morvelin --help' for more information.\n").arg(error));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(version)) {
        // Qt writes the help (with the program's path, and Qt's own options for --help-all) and the
        // version itself, then ends the process with status 0; only an application object knows them.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("morvelin"));
        QCoreApplication::setApplicationVersion(QStringLiteral(MORVELIN_VERSION));
        parser.process(app);
    }

    // The platforms that draw on a desktop's display need one; offscreen, vnc and the like do not.
    QString platform = parser.value(QStringLiteral("platform"));
    if (platform.isEmpty()) platform = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    const bool onDesktop = platform.isEmpty() || platform.startsWith(u"xcb") || platform.startsWith(u"wayland");
    if (onDesktop && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !parser.isSet(QStringLiteral("display"))) {
        print(stderr,
              QStringLiteral("morvelin needs a graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"));
        return 1;
    }
    return std::nullopt;
}

}  // namespace morvelin::app
