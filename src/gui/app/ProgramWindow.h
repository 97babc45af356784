#pragma once
// The main window as the program runs it: built from its design, composed
// from the settings, with every behaviour on it.
#include "gui/app/Features.h"
#include "gui/stage/MainWindow.h"

namespace quillaro {

class ProgramWindow : public MainWindow {
    Q_OBJECT
public:
    explicit ProgramWindow(AppContext& context, QWidget* parent = nullptr)
        : ProgramWindow(context, StartOrder::AllAtOnce, parent) {}
    // With FirstFrameFirst, what the first frame does not show is built on
    // the next turn of the event loop after the window's first paint (or
    // when the operator asks for it before).
    ProgramWindow(AppContext& context, StartOrder order, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool restWaits_ = false;
};

}  // namespace quillaro
