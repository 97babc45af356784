// The yardstick of tools/measure_startup.sh: a Qt Widgets "hello world" that
// starts as the stage does (a window with a label, full screen) and logs
// its first painted frame as the program does (QUILLARO_STARTUP_LOG). The
// program's start-up is measured against it, so that a figure from a busy
// machine still says how far the program is from the least any Qt window
// takes there.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "gui/widgets/StartupTiming.h"

int main(int argc, char** argv) {
    quillaro::StartupMark("main");
    QApplication app(argc, argv);
    quillaro::StartupMark("QApplication");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Hello"));
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Hello, world"), &window);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    quillaro::FirstFrameLog::watch(window);
    window.showFullScreen();
    quillaro::StartupMark("window shown");
    return app.exec();
}
