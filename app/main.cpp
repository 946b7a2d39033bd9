// morvelin: the calculator for loans repaid in equal instalments, in its window.
#include <QApplication>

#include "ui/application.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morvelin::ui::prepareApplication(app);
    morvelin::ui::MainWindow window;
    window.show();
    return QApplication::exec();
}
