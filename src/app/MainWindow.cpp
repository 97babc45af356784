/*
 * Builds the stage window and sends both a requested exit and a window close through ConfirmExit
 * with the same quit action.
 */
#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "app/AppContext.h"
#include "menu/ExitQuestion.h"

namespace quillaro {

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), quit_([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("Quillaro软件V2.0"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(pal);
    resize(778, 677);
}

void MainWindow::requestExit() { ConfirmExit(context_.host, quit_); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // Only a true answer from ConfirmExit lets the close through; otherwise the window stays open.
    if (ConfirmExit(context_.host, quit_))
        event->accept();
    else
        event->ignore();
}

}  // namespace quillaro
