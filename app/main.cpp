// morvelin: the calculator for loans repaid in equal instalments, in its window.
#include <QApplication>

#include "app/command_line.h"
#include "ui/application.h"
#include "ui/main_window.h"
#ifdef MORVELIN_FIRST_PAINT_PROBE
#include "bench/startup/first_paint_exit.h"
#endif

int main(int argc, char** argv) {
    if (const auto status = morvelin::app::handleCommandLine(argc, argv)) return *status;
    QApplication app(argc, argv);
    morvelin::ui::prepareApplication();
    morvelin::ui::MainWindow window;
#ifdef MORVELIN_FIRST_PAINT_PROBE
    morvelin::bench::exitAfterFirstPaint(window);  // morvelin-probe, the start-up benchmark's build
#endif
    window.show();
    return QApplication::exec();
}
