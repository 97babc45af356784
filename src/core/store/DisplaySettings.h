#pragma once
// The display settings panel's values ("其它设置"): how they read from
// config.a, what a missing key means, and how they are stored again.
#include <QString>

#include "core/store/SettingKeys.h"
#include "core/text/TextNumber.h"

class QSize;

namespace quillaro {

enum class HighlightStyle { Classic, Halo };

// "高亮样式": exactly "光圈" is the glowing frame, anything else the classic look.
inline HighlightStyle HighlightStyleOf(const QString& stored) {
    return stored == QString::fromUtf16(keys::kHighlightHalo) ? HighlightStyle::Halo : HighlightStyle::Classic;
}
inline QString HighlightStyleText(HighlightStyle style) {
    return QString::fromUtf16(style == HighlightStyle::Halo ? keys::kHighlightHalo : keys::kHighlightClassic);
}

// How a picture fills a box of other proportions: stretched to it, whole
// and centred with its proportions kept, or filling it centred with the
// overflow cut.
enum class PictureFit { Stretch, Keep, Crop };

// "图片比例": exactly "保持" or "裁切", anything else stretches.
inline PictureFit PictureFitOf(const QString& stored) {
    if (stored == QString::fromUtf16(keys::kPictureKeep))
        return PictureFit::Keep;
    if (stored == QString::fromUtf16(keys::kPictureCrop))
        return PictureFit::Crop;
    return PictureFit::Stretch;
}
inline QString PictureFitText(PictureFit fit) {
    return QString::fromUtf16(fit == PictureFit::Keep   ? keys::kPictureKeep
                              : fit == PictureFit::Crop ? keys::kPictureCrop
                                                        : keys::kPictureStretch);
}

// "中奖横幅": on unless switched off with exactly "假".
inline bool WinnerBannerOn(const QString& stored) { return stored != kFalse; }

// "减速停止": off unless switched on with exactly "真".
inline bool SlowLandingOn(const QString& stored) { return stored == kTrue; }

// The panel's settings. The sizes, the speed and the automatic stop are kept
// as typed, as the panel shows and stores them; what each means is read
// where it is used. Each default is what a missing key means.
struct DisplaySettings {
    QString resultPictureWidth = QStringLiteral("200");   // 奖品图片宽, pixels
    QString resultPictureHeight = QStringLiteral("160");  // 奖品图片高, pixels
    QString stepInterval = QStringLiteral("30");          // 滚动速度, milliseconds a step
    bool effectsOff = false;                              // 禁用特效: no fireworks
    QString autoStop = QStringLiteral("0");               // 自动停止, seconds; 0 = stop by hand
    QString wheelSteps = QStringLiteral("0");             // 计次, enlargements of the wheel (0-4)
    bool winnerBanner = true;                             // 中奖横幅
    bool slowLanding = false;                             // 减速停止
    HighlightStyle highlightStyle = HighlightStyle::Classic;  // 高亮样式
    PictureFit pictureFit = PictureFit::Stretch;              // 图片比例

    bool operator==(const DisplaySettings&) const = default;
};

class SettingsFile;

// The panel's settings as config.a holds them; a size is read back as the
// whole number of pixels it is applied as.
DisplaySettings ReadDisplaySettings(const SettingsFile& settings);
// Sets every key of the panel in settings (save() writes them).
void WriteDisplaySettings(SettingsFile& settings, const DisplaySettings& values);

// The result picture's size the typed width and height make.
QSize ResultPictureSize(const DisplaySettings& values);

}  // namespace quillaro
