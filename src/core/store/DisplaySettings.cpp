/*
 * Reads the display panel's values out of a SettingsFile, sets them back into one, and turns the
 * typed picture sizes into a QSize. A key stored empty or missing keeps the DisplaySettings
 * default.
 */
#include "core/store/DisplaySettings.h"

#include <QSize>

#include "core/store/SettingsStore.h"

namespace quillaro {

namespace {

// A picture size far beyond any screen only confuses the toolkit's geometry
// arithmetic.
constexpr int kMaxPictureExtent = 1000000;

// Clamps whatever TextToInt makes of the text into 0..kMaxPictureExtent, so "2000000" gives
// 1000000.
int pictureExtent(const QString& typed) { return qBound(0, TextToInt(typed), kMaxPictureExtent); }

// An empty stored value counts as missing, so it never replaces the default.
QString storedOr(const SettingsFile& settings, const SettingKey& key, const QString& missing) {
    const QString stored = settings.read(key);
    return stored.isEmpty() ? missing : stored;
}

}  // namespace

DisplaySettings ReadDisplaySettings(const SettingsFile& settings) {
    // Used only as the source of defaults; values starts with the same ones, so a missing width
    // stays "200".
    const DisplaySettings missing;
    DisplaySettings values;
    // A stored size is read back clamped and as a plain number: "2000000" comes back as "1000000".
    const QString width = settings.read(keys::kResultPictureWidth);
    if (!width.isEmpty())
        values.resultPictureWidth = QString::number(pictureExtent(width));
    const QString height = settings.read(keys::kResultPictureHeight);
    if (!height.isEmpty())
        values.resultPictureHeight = QString::number(pictureExtent(height));
    values.stepInterval = storedOr(settings, keys::kStepInterval, missing.stepInterval);
    // Only exactly kTrue turns effects off.
    values.effectsOff = settings.read(keys::kEffectsOff) == kTrue;
    values.autoStop = storedOr(settings, keys::kAutoStop, missing.autoStop);
    values.wheelSteps = storedOr(settings, keys::kWheelSteps, missing.wheelSteps);
    values.winnerBanner = WinnerBannerOn(settings.read(keys::kWinnerBanner));
    values.slowLanding = SlowLandingOn(settings.read(keys::kSlowLanding));
    values.highlightStyle = HighlightStyleOf(settings.read(keys::kHighlightStyle));
    values.pictureFit = PictureFitOf(settings.read(keys::kPictureFit));
    return values;
}

void WriteDisplaySettings(SettingsFile& settings, const DisplaySettings& values) {
    // In the order a new file has always had them.
    settings.set(keys::kResultPictureHeight, values.resultPictureHeight);
    settings.set(keys::kResultPictureWidth, values.resultPictureWidth);
    settings.set(keys::kStepInterval, values.stepInterval);
    settings.set(keys::kEffectsOff, TruthToText(values.effectsOff));
    settings.set(keys::kAutoStop, values.autoStop);
    settings.set(keys::kWinnerBanner, TruthToText(values.winnerBanner));
    settings.set(keys::kSlowLanding, TruthToText(values.slowLanding));
    settings.set(keys::kHighlightStyle, HighlightStyleText(values.highlightStyle));
    settings.set(keys::kWheelSteps, values.wheelSteps);
    settings.set(keys::kPictureFit, PictureFitText(values.pictureFit));
}

// Applies the same clamp as reading, so sizes set in the struct directly are bounded too.
QSize ResultPictureSize(const DisplaySettings& values) {
    return {pictureExtent(values.resultPictureWidth), pictureExtent(values.resultPictureHeight)};
}

}  // namespace quillaro
