#include "gui/app/Composer.h"

#include "gui/appearance/BackgroundControl.h"
#include "gui/appearance/DragPositioning.h"
#include "gui/appearance/MusicControl.h"
#include "gui/appearance/PrizePictures.h"
#include "gui/appearance/ScreenChoice.h"
#include "gui/appearance/TitleEditor.h"
#include "gui/appearance/TitleFonts.h"
#include "gui/appearance/WheelStyles.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/StageLayout.h"

#include "core/draw/DrawRules.h"
#include "core/picture/Picture.h"
#include "core/store/DisplaySettings.h"
#include "core/store/SettingsStore.h"
#include "gui/widgets/DesignTimer.h"
#include "core/text/TextNumber.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/ShapeBox.h"
#include "gui/widgets/TransparentLabel.h"

namespace quillaro {

void PrefetchStagePictures(const ProgramFiles& files) {
    // The design's prize pictures, asked for first and in this order, beside
    // the larger wheel, asked for later.
    QStringList design;
    for (int slot = 5; slot <= 8; ++slot)  // as MainWindow's design shows them
        design << QStringLiteral(":/assets/slot%1.jpg").arg(slot);
    Picture::prefetchResources(design);
    Picture::prefetchResources({WheelPicturePath(StoredWheelStyle(SettingsFile(files.settingsFile())))});
}

void ComposeMainWindow(MainWindow& window) {
    AppContext& ctx = window.context();
    MainControls& c = window.controls();
    // Read once: every setting below comes from this one reading.
    const SettingsFile settings(ctx.files.settingsFile());
    // The screen first: everything below is laid out in stage units on it.
    RestoreScreen(window, settings);
    const QRect screenRect = ctx.host.screenGeometry();
    const QSize screen = screenRect.size();

    MakePrizeFolder(window);
    window.setGeometry(screenRect);
    // Centre the unenlarged wheel.
    c.wheelFrame->move(static_cast<int>((screen.width() - c.wheelFrame->width()) / 2.0), c.wheelFrame->y());
    // Titles as wide as the window, centred.
    for (TransparentLabel* title : {c.mainTitle, c.subtitle}) {
        title->resize(window.width(), title->height());
        title->setHorizontalAlignment(Qt::AlignHCenter);
    }
    // Stored positions, once the window has its geometry.
    RestorePositions(window, settings);
    // The display settings: the panel shows them, every draw reads them.
    ctx.display = ReadDisplaySettings(settings);
    c.resultPicture->resize(ResultPictureSize(ctx.display));
    ShowPictureFit(window, ctx.display.pictureFit);
    // Size preset; either one writes the key back. A file that is left
    // alone has been reported already; any other failure is told now.
    const bool windowed = settings.read(keys::kInterfaceSize) == QString::fromUtf16(keys::kWindowed);
    const WriteResult preset = windowed ? ApplyWindowed(window) : ApplyFullScreen(window);
    if (settings.problem().isEmpty())
        TellIfNotSaved(ctx, preset, kSettingsNotSavedMessage);
    RestoreMusicSwitch(window, settings);
    RestoreWheelStyle(window, settings);
    RestorePrizePictures(window, settings);
    RestoreTitles(window, settings);
    // Unit counts; nothing is written.
    std::array<int32_t, 8> counts{};
    if (!settings.read(keys::kUnitCounts[0]).isEmpty()) {
        for (int i = 0; i < 8; ++i)
            counts[i] = TextToInt(settings.read(keys::kUnitCounts[i]));
    } else {
        counts = kDesignUnitCounts;
    }
    ctx.draw.setSlotCounts(counts);
    // Wheel size.
    EnlargeWheelTimes(window, TextToInt(ctx.display.wheelSteps));
    RestoreTitleFonts(window, settings);
    RestoreBackground(window);
    // The round outline.
    RoundWheel(c.wheelFrame, 1000);
}

}  // namespace quillaro
