#include "gui/app/Composer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/StageLayout.h"

#include "gui/stage/ContextMenu.h"
#include "core/draw/DrawRules.h"
#include "core/store/DisplayChoices.h"
#include "core/store/PrizeNames.h"
#include "core/store/SettingsStore.h"
#include "core/text/ColourValue.h"
#include "gui/widgets/DesignTimer.h"
#include "core/text/TextNumber.h"
#include "gui/widgets/Widgets.h"

namespace quillaro {

namespace {

// Positions far outside any screen only confuse the toolkit's geometry
// arithmetic; anything a screen can show is kept as stored.
int coordinate(const QString& text) { return qBound(-1000000, TextToInt(text), 1000000); }
int extent(const QString& text) { return qBound(0, TextToInt(text), 1000000); }

// Title font from section yanse, only when its colour key is present.
void applyTitleFont(const SettingsFile& settings, TransparentLabel* label, const keys::TitleFontKeys& keys) {
    const QString colour = settings.read(keys.colour);
    if (colour.isEmpty())
        return;
    QFont font = label->font();
    const QString face = settings.read(keys.face);
    font.setFamily(face.isEmpty() ? QFont().family() : face);
    label->setFont(font);
    SetPointSize(label, TextToInt(settings.read(keys.size)));
    label->setTextColour(ColourFromValue(static_cast<uint32_t>(TextToInt(colour))));
}

}  // namespace

void ComposeMainWindow(MainWindow& window) {
    AppContext& ctx = window.context();
    MainControls& c = window.controls();
    // Read once: every setting below comes from this one reading.
    const SettingsFile settings(ctx.files.settingsFile());
    // The screen first: everything below is laid out in stage units on it.
    ctx.host.scaleStage(settings.read(keys::kStageScaling) != kFalse);
    ctx.host.useScreen(settings.read(keys::kDisplayScreen));
    const QRect screenRect = ctx.host.screenGeometry();
    const QSize screen = screenRect.size();

    // The prize picture folder; an existing folder is fine. One that cannot
    // be made is said when a picture is chosen: the copy into it fails and
    // reports why.
    QDir().mkdir(ctx.files.prizeFolder());
    window.setGeometry(screenRect);
    // Centre the unenlarged wheel.
    c.wheelFrame->move(static_cast<int>((screen.width() - c.wheelFrame->width()) / 2.0), c.wheelFrame->y());
    // Titles as wide as the window, centred.
    for (TransparentLabel* title : {c.mainTitle, c.subtitle}) {
        title->resize(window.width(), title->height());
        title->setHorizontalAlignment(Qt::AlignHCenter);
    }
    // Stored positions.
    struct Placed {
        QWidget* widget;
        SettingKey left;
        SettingKey top;
    };
    const Placed placed[] = {{c.wheelFrame, keys::kWheelLeft, keys::kWheelTop},
                             {c.mainTitle, keys::kMainTitleLeft, keys::kMainTitleTop},
                             {c.subtitle, keys::kSubtitleLeft, keys::kSubtitleTop},
                             {c.resultPicture, keys::kResultPictureLeft, keys::kResultPictureTop}};
    for (const Placed& p : placed) {
        const QString left = settings.read(p.left);
        if (!left.isEmpty())
            p.widget->move(coordinate(left), p.widget->y());
        const QString top = settings.read(p.top);
        if (!top.isEmpty())
            p.widget->move(p.widget->x(), coordinate(top));
    }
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
    // Music switch.
    const bool musicOff = settings.read(keys::kMusic) == kFalse;
    window.menu().checkOnly(musicOff ? MenuItem::MusicOff : MenuItem::MusicOn, {MenuItem::MusicOn, MenuItem::MusicOff});
    // Auto-stop and speed.
    const QString autoStop = settings.read(keys::kAutoStop);
    c.autoStopEdit->setText(!autoStop.isEmpty() && autoStop != QStringLiteral("0") ? autoStop : QStringLiteral("0"));
    const QString speed = settings.read(keys::kStepInterval);
    if (!speed.isEmpty())
        c.speedEdit->setText(speed);
    // Wheel style.
    const QString style = settings.read(keys::kWheelStyle);
    QStringList styleValues;
    for (const char16_t* value : keys::kWheelStyles)
        styleValues << QString::fromUtf16(value);
    const qsizetype styleIndex = styleValues.indexOf(style);
    if (styleIndex >= 0) {
        ShowWheelPicture(window, static_cast<int>(styleIndex) + 1);
        window.menu().checkOnly(kWheelStyleItems[styleIndex], kWheelStyleItems);
    } else {
        ShowWheelPicture(window, 1);
    }
    // The prize pictures, in the slot frames the design made; a slot with no
    // picture shows its prize's name. Large photos are decoded while the
    // window is already on the screen, and appear when they are ready.
    for (int n = 1; n <= 8; ++n) {
        c.SlotFrames[n - 1]->setPicture(Picture::fromFileWithoutWaiting(ctx.files.prizePicture(n)));
        c.SlotFrames[n - 1]->setCaption(PrizeName(settings, n));
    }
    // Titles.
    const QString mainTitle = settings.read(keys::kMainTitle);
    if (!mainTitle.isEmpty())
        c.mainTitle->setText(mainTitle);
    const QString subtitle = settings.read(keys::kSubtitle);
    if (!subtitle.isEmpty())
        c.subtitle->setText(subtitle);
    // Unit counts; nothing is written.
    if (!settings.read(keys::kUnitCounts[0]).isEmpty()) {
        for (int i = 0; i < 8; ++i)
            ctx.draw.SlotCounts[i] = TextToInt(settings.read(keys::kUnitCounts[i]));
    } else {
        ctx.draw.SlotCounts = kDesignUnitCounts;
    }
    // Wheel size.
    const QString steps = settings.read(keys::kWheelSteps);
    if (!steps.isEmpty()) {
        c.wheelSizeEdit->setText(steps);
        EnlargeWheelTimes(window, TextToInt(steps));
    }
    // Title fonts.
    applyTitleFont(settings, c.mainTitle, keys::kMainTitleFont);
    applyTitleFont(settings, c.subtitle, keys::kSubtitleFont);
    // Background picture.
    window.setBackgroundPicture(Picture::fromFileWithoutWaiting(ctx.files.backgroundPicture()));
    // The round outline.
    RoundWheel(c.wheelFrame, 1000);
}

}  // namespace quillaro
