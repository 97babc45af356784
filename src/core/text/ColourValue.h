#pragma once
// Colours as the settings store them: 0x00BBGGRR.
#include <QColor>
#include <cstdint>

namespace quillaro {

inline QColor ColourFromValue(uint32_t value) {
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

inline uint32_t ColourToValue(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

}  // namespace quillaro
