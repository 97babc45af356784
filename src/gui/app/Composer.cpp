#include "gui/app/Composer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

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

#include "core/store/DisplayChoices.h"
#include "core/store/SettingsStore.h"
#include "gui/widgets/DesignTimer.h"
#include "core/text/TextNumber.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/ShapeBox.h"
#include "gui/widgets/TransparentLabel.h"

namespace quillaro {

namespace {

int extent(const QString& text) { return qBound(0, TextToInt(text), 1000000); }

}  // namespace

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
    c.effectsOffBox->setChecked(settings.read(keys::kEffectsOff) == kTrue);
    // How the win is shown.
    c.winnerBannerBox->setChecked(WinnerBannerOn(settings.read(keys::kWinnerBanner)));
    c.slowLandingBox->setChecked(SlowLandingOn(settings.read(keys::kSlowLanding)));
    c.highlightStyleBox->setCurrentText(HighlightStyleText(HighlightStyleOf(settings.read(keys::kHighlightStyle))));
    // Result picture size.
    const QString width = settings.read(keys::kResultPictureWidth);
    if (!width.isEmpty()) {
        c.resultPicture->resize(extent(width), c.resultPicture->height());
        c.pictureWidthEdit->setText(QString::number(c.resultPicture->width()));
    }
    const QString height = settings.read(keys::kResultPictureHeight);
    if (!height.isEmpty()) {
        c.resultPicture->resize(c.resultPicture->width(), extent(height));
        c.pictureHeightEdit->setText(QString::number(c.resultPicture->height()));
    }
    // Size preset; either one writes the key back. A file that is left
    // alone has been reported already; any other failure is told now.
    const bool windowed = settings.read(keys::kInterfaceSize) == QString::fromUtf16(keys::kWindowed);
    const WriteResult preset = windowed ? ApplyWindowed(window) : ApplyFullScreen(window);
    if (settings.problem().isEmpty())
        TellIfNotSaved(ctx, preset, kSettingsNotSavedMessage);
    RestoreMusicSwitch(window, settings);
    // Auto-stop and speed.
    const QString autoStop = settings.read(keys::kAutoStop);
    c.autoStopEdit->setText(!autoStop.isEmpty() && autoStop != QStringLiteral("0") ? autoStop : QStringLiteral("0"));
    const QString speed = settings.read(keys::kStepInterval);
    if (!speed.isEmpty())
        c.speedEdit->setText(speed);
    RestoreWheelStyle(window, settings);
    RestorePrizePictures(window, settings);
    RestoreTitles(window, settings);
    // Unit counts; nothing is written.
    if (!settings.read(keys::kUnitCounts[0]).isEmpty()) {
        for (int i = 0; i < 8; ++i)
            ctx.draw.SlotCounts[i] = TextToInt(settings.read(keys::kUnitCounts[i]));
    } else {
        ctx.draw.SlotCounts = {1, 2, 4, 8, 10, 15, 20, 50};
    }
    // Wheel size.
    const QString steps = settings.read(keys::kWheelSteps);
    if (!steps.isEmpty()) {
        c.wheelSizeEdit->setText(steps);
        EnlargeWheelTimes(window, TextToInt(steps));
    }
    RestoreTitleFonts(window, settings);
    RestoreBackground(window);
    // The round outline.
    RoundWheel(c.wheelFrame, 1000);
}

}  // namespace quillaro
