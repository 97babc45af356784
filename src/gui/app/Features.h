#pragma once

namespace quillaro {
class MainWindow;
// Connects the behaviours to the main window's controls and menu items.
void InstallFeatures(MainWindow& window);
}  // namespace quillaro
