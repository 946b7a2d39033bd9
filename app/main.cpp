// morvelin: the calculator for loans repaid in equal instalments, in its window.
#include <QApplication>

#include "app/command_line.h"
#include "ui/application.h"
#include "ui/first_paint_exit.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    if (const auto status = morvelin::app::handleCommandLine(argc, argv)) return *status;
    QApplication app(argc, argv);
    morvelin::ui::prepareApplication(app);
    morvelin::ui::MainWindow window;
    morvelin::bench::exitAfterFirstPaint(window);  // only with MORVELIN_EXIT_AFTER_FIRST_PAINT=1
    window.show();
    return QApplication::exec();
}
