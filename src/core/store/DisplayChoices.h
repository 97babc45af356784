#pragma once
// How the stored values of the win's display settings read. Each reader
// takes the value as stored ("" when missing) and gives what it means.
#include <QString>

#include "core/store/SettingKeys.h"
#include "core/text/TextNumber.h"

namespace quillaro {

enum class HighlightStyle { Classic, Halo };

// "高亮样式": exactly "光圈" is the glowing frame, anything else the classic look.
inline HighlightStyle HighlightStyleOf(const QString& stored) {
    return stored == QString::fromUtf16(keys::kHighlightHalo) ? HighlightStyle::Halo : HighlightStyle::Classic;
}
inline QString HighlightStyleText(HighlightStyle style) {
    return QString::fromUtf16(style == HighlightStyle::Halo ? keys::kHighlightHalo : keys::kHighlightClassic);
}

// "中奖横幅": on unless switched off with exactly "假".
inline bool WinnerBannerOn(const QString& stored) { return stored != kFalse; }

// "减速停止": off unless switched on with exactly "真".
inline bool SlowLandingOn(const QString& stored) { return stored == kTrue; }

}  // namespace quillaro
