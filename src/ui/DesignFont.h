#pragma once
#include <QFont>

namespace quillaro {
// A font given as the design gives it: face, character height in pixels at
// 96 dpi (40 px = 30 points) and bold or regular. An empty face keeps the
// toolkit's default face.
inline QFont DesignFont(const QString& face, int pixels, bool bold) {
    QFont font;
    if (!face.isEmpty())
        font.setFamily(face);
    font.setPointSizeF(pixels * 0.75);
    font.setBold(bold);
    return font;
}
}  // namespace quillaro
