#include "app/Features.h"

#include "app/MainWindow.h"

namespace quillaro {

void InstallFeatures(MainWindow& window) {
    (void)window;

    // The draw on screen: rolling, landing, keyboard, sound and fireworks.

    // Prize settings, results, password and the display settings panel.

    // Titles, fonts, wheel styles, dragging, background, music, prize pictures.
}

}  // namespace quillaro
