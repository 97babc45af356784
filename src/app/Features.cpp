#include "app/Features.h"

#include "app/MainWindow.h"
#include "appearance/Appearance.h"

namespace quillaro {

void InstallFeatures(MainWindow& window) {
    (void)window;

    // The draw on screen: rolling, landing, keyboard, sound and fireworks.

    // Prize settings, results, password and the display settings panel.

    // Titles, fonts, wheel styles, dragging, background, music, prize pictures.
    InstallAppearance(window);
}

}  // namespace quillaro
