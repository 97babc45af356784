#include "gui/app/Features.h"

#include "gui/stage/MainWindow.h"
#include "gui/appearance/Appearance.h"
#include "gui/dialogs/SettingsDialogs.h"
#include "gui/draw/RollingDraw.h"
#include "gui/menu/HelpAbout.h"
#include "gui/menu/SoundTest.h"

namespace quillaro {

void InstallFeatures(MainWindow& window) {
    // The draw on screen: rolling, landing, keyboard, sound and fireworks.
    new RollingDraw(window);

    // Prize settings, results, password and the display settings panel.
    InstallSettingsDialogs(window);

    // Titles, fonts, wheel styles, dragging, background, music, prize pictures.
    InstallAppearance(window);

    // The sound check, help and about.
    new SoundTest(window);
    InstallHelpAbout(window);
}

}  // namespace quillaro
