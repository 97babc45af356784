#pragma once

namespace quillaro {
class MainWindow;
// Titles, title fonts, wheel styles, dragging, background picture, music and
// prize pictures: binds each to its menu items or controls of the window.
void InstallAppearance(MainWindow& window);
}  // namespace quillaro
