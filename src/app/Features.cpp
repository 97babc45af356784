#include "app/Features.h"

#include "app/MainWindow.h"
#include "appearance/Appearance.h"
#include "dialogs/SettingsDialogs.h"
#include "draw/screen/RollingDraw.h"

namespace quillaro {

void InstallFeatures(MainWindow& window) {
    // The draw on screen: rolling, landing, keyboard, sound and fireworks.
    new RollingDraw(window);

    // Prize settings, results, password and the display settings panel.
    InstallSettingsDialogs(window);

    // Titles, fonts, wheel styles, dragging, background, music, prize pictures.
    InstallAppearance(window);
}

}  // namespace quillaro
