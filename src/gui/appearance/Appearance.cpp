/*
 * Creates the eight appearance objects on the window in a fixed order; no pointer to any is kept
 * here, so they are reached only through the window that owns them.
 */
#include "gui/appearance/Appearance.h"

#include "gui/stage/MainWindow.h"
#include "gui/appearance/BackgroundControl.h"
#include "gui/appearance/DragPositioning.h"
#include "gui/appearance/MusicControl.h"
#include "gui/appearance/PrizePictures.h"
#include "gui/appearance/ScreenChoice.h"
#include "gui/appearance/TitleEditor.h"
#include "gui/appearance/TitleFonts.h"
#include "gui/appearance/WheelStyles.h"

namespace quillaro {

void InstallAppearance(MainWindow& window) {
    // Each lives as long as the window, as its child.
    new TitleEditor(window);
    new TitleFonts(window);
    new WheelStyles(window);
    new DragPositioning(window);
    new BackgroundControl(window);
    new MusicControl(window);
    new PrizePictures(window);
    new ScreenChoice(window);
}

}  // namespace quillaro
