#pragma once
// Composing the main window from the settings at start-up.

namespace quillaro {

class MainWindow;

// Runs once, when the main window has been built from its design.
void ComposeMainWindow(MainWindow& window);

}  // namespace quillaro
