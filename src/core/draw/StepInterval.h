#pragma once
// The rolling speed: the time between two steps of the highlight, a whole
// number of milliseconds from 1 to 10,000. Anything else (0, a negative, a
// fraction, a value so large that the step would never come) would leave a
// stopped draw waiting for a landing that never runs.
#include <QString>
#include <cmath>
#include <optional>

#include "core/text/TextNumber.h"

namespace quillaro {

inline constexpr int kDesignStepInterval = 30;
inline constexpr int kMaxStepInterval = 10000;

// The interval the text gives by the leading-number rule, or nothing when
// that is not a whole number of milliseconds from 1 to kMaxStepInterval.
inline std::optional<int> StepIntervalOf(const QString& text) {
    const double ms = TextToNumber(text);
    if (!(ms >= 1.0 && ms <= kMaxStepInterval) || ms != std::trunc(ms))
        return std::nullopt;
    return static_cast<int>(ms);
}

}  // namespace quillaro
