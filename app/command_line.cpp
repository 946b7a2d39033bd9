#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/display.h"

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

// At exit, after Qt has written the help or the version: text that did not arrive (a full disk, a
// closed pipe) is an error, not a success.
void closeStandardOutput() {
    const bool failed = std::ferror(stdout) != 0;
    const bool closed = std::fclose(stdout) == 0;
    if (closed && !failed) return;
    const int error = errno;
    std::fprintf(stderr, "morvelin: cannot write to standard output%s%s\n", closed ? "" : ": ",
                 closed ? "" : std::strerror(error));
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

std::variant<int, Opening> handleCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Calculator for loans repaid in equal instalments."));
    // Qt's options are single-dash words: -platform offscreen, -style Fusion.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();  // also --help-all
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A plan file (.morvelin) to open in the repayment schedule's window: "
                                                "its loan goes on the main panel, its changes in the plan."),
                                 QStringLiteral("[FILE]"));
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

    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString error = parser.positionalArguments().size() <= 1
                                  ? parser.errorText()
                                  : QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().at(1));
        print(stderr, QStringLiteral("morvelin: %1\nTry 'morvelin --help' for more information.\n").arg(error));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(version)) {
        // Qt writes the help (with Qt's own options for --help-all) and the version itself, then ends
        // the process with status 0; only an application object knows them. Its usage line names the
        // program by the application's first argument: "morvelin", not the path it was started by.
        std::atexit(closeStandardOutput);
        static char name[] = "morvelin";
        std::vector<char*> named(argv, argv + argc);
        named[0] = name;
        QCoreApplication app(argc, named.data());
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
    if (onDesktop) {
        const std::vector<std::string> problems =
            unreachableDisplays(platform.toStdString(), parser.value(QStringLiteral("display")).toStdString());
        for (const std::string& problem : problems)
            print(stderr, QStringLiteral("morvelin: %1\n").arg(QString::fromStdString(problem)));
        if (!problems.empty()) return 1;
    }
    Opening opening;
    if (!parser.positionalArguments().isEmpty()) opening.planFile = parser.positionalArguments().first();
    return opening;
}

}  // namespace morvelin::app
