/*
 * Converts the stored draw-mode setting to DrawMode and back, and counts a prize's units left from
 * its stored quantity and won texts.
 */
#include "core/draw/DrawRules.h"

#include <algorithm>

#include "core/store/SettingsStore.h"
#include "core/text/TextNumber.h"

namespace quillaro {

DrawMode DrawModeOf(const QString& stored) {
    // Only an exact match with kTrue means probability; any other text, empty included, falls back
    // to quantity.
    return stored == kTrue ? DrawMode::ByProbability : DrawMode::ByQuantity;
}

DrawMode DrawModeOf(const SettingsFile& settings) { return DrawModeOf(settings.read(keys::kDrawMode)); }

QString DrawModeText(DrawMode mode) { return TruthToText(mode == DrawMode::ByProbability); }

int32_t UnitsLeft(const QString& quantity, const QString& won) {
    return TruncateToInt(TextToNumber(quantity) - TextToNumber(won));
}

QString UnitsLeftText(const QString& quantity, const QString& won) {
    // For example, quantity "3" and won "5" give -2, which is shown as "0".
    return QString::number(std::max(0, UnitsLeft(quantity, won)));
}

}  // namespace quillaro
