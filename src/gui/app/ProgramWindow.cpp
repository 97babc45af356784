/*
 * Builds the main window in steps, marking start-up timing after each: the first frame's pictures
 * start decoding before the base window exists, then the window is composed, then its features are
 * installed. With FirstFrameFirst, the first paint clears restWaits_ and queues the remaining
 * installation on the event loop, so it runs once, after that frame.
 */
#include "gui/app/ProgramWindow.h"

#include <QTimer>

#include "gui/app/Composer.h"
#include "gui/stage/AppContext.h"
#include "gui/widgets/StartupTiming.h"

namespace quillaro {

namespace {
// The first frame's built-in pictures start decoding before the design
// that shows them is built.
AppContext& PrefetchingPictures(AppContext& context) {
    PrefetchStagePictures(context.files);
    return context;
}
}  // namespace

ProgramWindow::ProgramWindow(AppContext& context, StartOrder order, QWidget* parent)
    : MainWindow(PrefetchingPictures(context), parent), restWaits_(order == StartOrder::FirstFrameFirst) {
    StartupMark("window built from its design");
    ComposeMainWindow(*this);
    StartupMark("window composed");
    InstallFeatures(*this, order);
    StartupMark("features installed");
}

void ProgramWindow::paintEvent(QPaintEvent* event) {
    MainWindow::paintEvent(event);
    if (!restWaits_)
        return;
    // Cleared before queuing, so later paints queue nothing more.
    restWaits_ = false;
    QTimer::singleShot(0, this, [this] {
        InstallAfterFirstFrame(*this);
        StartupMark("the rest built after the first frame");
    });
}

}  // namespace quillaro
