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

// The toolkit's default font of the design, 12 px (9 points) in the
// application's face: the designed windows and the display settings panel
// give it to every control the design leaves without a font of its own. The
// application's font is larger, for the standard dialogs, and would not fit
// the designed rectangles.
inline QFont DesignDefaultFont() { return DesignFont(QString(), 12, false); }
}  // namespace quillaro
