// morvelin: the calculator for loans repaid in equal instalments, in its window.
#include <QApplication>
#include <QTimer>
#include <csignal>
#include <optional>
#include <variant>

#include "app/command_line.h"
#include "app/display.h"
#include "ui/application.h"
#include "ui/main_window.h"
#ifdef MORVELIN_FIRST_PAINT_PROBE
#include "bench/startup/first_paint_exit.h"
#endif

int main(int argc, char** argv) {
    // A file that would grow beyond the size the system allows is not written, and the window says
    // why, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const auto line = morvelin::app::handleCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&line)) return *status;
    QApplication app(argc, argv);
    morvelin::app::closeDisplayCheck();  // Qt's own connection is open
    morvelin::ui::prepareApplication();
    // The schedule window's module, found from where the program itself is, built or installed.
    morvelin::ui::MainWindow window(morvelin::ui::ScheduleOpener(QCoreApplication::applicationDirPath() +
                                                                 QStringLiteral("/" MORVELIN_SCHEDULE_MODULE)));
#ifdef MORVELIN_FIRST_PAINT_PROBE
    morvelin::bench::exitAfterFirstPaint(window);  // morvelin-probe, the start-up benchmark's build
#endif
    window.show();
    // A plan file named on the command line opens once the calculator is up, as the user's Open would.
    if (const std::optional<QString>& plan = std::get<morvelin::app::Opening>(line).planFile)
        QTimer::singleShot(0, &window, [&window, path = *plan] { window.openPlan(path); });
    return QApplication::exec();
}
