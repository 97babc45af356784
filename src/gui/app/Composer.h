#pragma once
// Composing the main window from the settings at start-up.

namespace quillaro {

class MainWindow;
class ProgramFiles;

// Starts decoding the built-in pictures of the first frame (the stored
// style's wheel and the design's prize pictures) on other threads, so that
// building the window finds them ready.
void PrefetchStagePictures(const ProgramFiles& files);

// Runs once, when the main window has been built from its design.
void ComposeMainWindow(MainWindow& window);

}  // namespace quillaro
