#include "gui/app/ProgramWindow.h"

#include "gui/app/Composer.h"
#include "gui/app/Features.h"

namespace quillaro {

ProgramWindow::ProgramWindow(AppContext& context, QWidget* parent) : MainWindow(context, parent) {
    ComposeMainWindow(*this);
    InstallFeatures(*this);
}

}  // namespace quillaro
