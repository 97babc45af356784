/*
 * Installs the appearance features on the main window, one object each, built on the window and
 * not held here, so a second call would build a second set.
 */
#include "appearance/Appearance.h"

#include "app/MainWindow.h"
#include "appearance/BackgroundControl.h"
#include "appearance/DragPositioning.h"
#include "appearance/MusicControl.h"
#include "appearance/PrizePictures.h"
#include "appearance/TitleEditor.h"
#include "appearance/TitleFonts.h"
#include "appearance/WheelStyles.h"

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
}

}  // namespace quillaro
