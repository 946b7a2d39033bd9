// morvelin-bare-window: the smallest Qt 6 Widgets program with a window, the yardstick of the
// start-up benchmark (bench/startup/run.sh): a plain QWidget the size of the morvelin window
// (415x455 with its menu bar). It prints the time of its first painted frame and quits, as
// morvelin-probe does.
//   morvelin-bare-window [--label]
// With --label the window also shows one line of text, so that Qt loads its font database, as any
// window with text must: the benchmark reports it beside the bare window, for reference.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

#include "bench/startup/first_paint_exit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(415, 455);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Principal"), &window));
    }
    morvelin::bench::exitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
