#pragma once
// The main window as the program runs it: built from its design, composed
// from the settings, with every behaviour on it.
#include "gui/stage/MainWindow.h"

namespace quillaro {

class ProgramWindow : public MainWindow {
    Q_OBJECT
public:
    explicit ProgramWindow(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace quillaro
