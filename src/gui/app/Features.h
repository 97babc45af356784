#pragma once

namespace quillaro {
class MainWindow;

// When what the stage's first frame does not show (the display settings
// panel and the operator's console, which builds a window of its own beside
// a second screen) is built: with everything else, or right after that
// frame, so that the stage is on the screen sooner (the program's own
// start).
enum class StartOrder { AllAtOnce, FirstFrameFirst };

// Connects the behaviours to the main window's controls and menu items;
// with FirstFrameFirst, InstallAfterFirstFrame builds the rest.
void InstallFeatures(MainWindow& window, StartOrder order = StartOrder::AllAtOnce);
// Builds what InstallFeatures left: the display settings panel, the
// operator's console and a new event's first-steps hint. Called once.
void InstallAfterFirstFrame(MainWindow& window);
}  // namespace quillaro
