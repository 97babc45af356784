#include "gui/widgets/NamePlate.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <algorithm>

namespace quillaro {

namespace {

// Letters smaller than this are no longer letters on any screen.
constexpr int kSmallestPixels = 4;

QFont NameFont(int pixels) {
    QFont font;
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

int LineWidth(const QFontMetrics& metrics, const QString& line) {
    return std::max(metrics.horizontalAdvance(line), metrics.boundingRect(line).width());
}

// The words put on lines as full as the width allows; no lines when a word
// alone is wider than width.
QStringList FillLines(const QStringList& words, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& word : words) {
        if (LineWidth(metrics, word) > width)
            return {};
        if (!lines.isEmpty()) {
            const QString longer = lines.last() + u' ' + word;
            if (LineWidth(metrics, longer) <= width) {
                lines.last() = longer;
                continue;
            }
        }
        lines << word;
    }
    return lines;
}

int LinesHeight(const QFontMetrics& metrics, qsizetype lines) {
    return lines <= 0 ? 0 : static_cast<int>(lines - 1) * metrics.lineSpacing() + metrics.height();
}

}  // namespace

NameLayout LayOutName(const QString& name, QSize box) {
    // A rolling wheel paints the same few names over and over: each is laid
    // out once for its box.
    static QHash<QString, NameLayout> laidOut;
    const QString key = name + QChar(0) + QString::number(box.width()) + u'x' + QString::number(box.height());
    if (const auto it = laidOut.constFind(key); it != laidOut.constEnd())
        return it.value();
    const QStringList words = name.simplified().split(u' ', Qt::SkipEmptyParts);
    NameLayout layout;
    int px = std::max(kSmallestPixels, box.height() * 3 / 4);
    for (;; px = std::min(px - 1, px * 9 / 10)) {
        px = std::max(px, kSmallestPixels);
        const QFontMetrics metrics(NameFont(px));
        const QStringList lines = FillLines(words, metrics, box.width());
        const bool fits = !lines.isEmpty() && LinesHeight(metrics, lines.size()) <= box.height();
        if (fits || px == kSmallestPixels) {
            // Too long even at the smallest letters: a word a line, cut by the box.
            layout = {px, fits ? lines : words};
            break;
        }
    }
    if (laidOut.size() > 512)
        laidOut.clear();
    laidOut.insert(key, layout);
    return layout;
}

QRect NamePlateTextBox(const QRect& plate) {
    const int pad = std::max(2, std::min(plate.width(), plate.height()) / 14);
    return plate.adjusted(pad, pad, -pad, -pad);
}

void PaintNamePlate(QPainter& painter, const QRect& box, const QString& name) {
    if (name.trimmed().isEmpty() || box.width() < 4 || box.height() < 4)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal corner = std::min(box.width(), box.height()) / 6.0;
    painter.setPen(QPen(QColor(255, 215, 90), 1));
    painter.setBrush(QColor(90, 0, 0, 190));
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
    const QRect inner = NamePlateTextBox(box);
    const NameLayout layout = LayOutName(name, inner.size());
    const QFont font = NameFont(layout.pixelSize);
    painter.setFont(font);
    painter.setClipRect(box);
    const QFontMetrics metrics(font);
    const int shadow = std::max(1, layout.pixelSize / 14);
    int top = inner.top() + (inner.height() - LinesHeight(metrics, layout.lines.size())) / 2;
    for (const QString& line : layout.lines) {
        // Each line on its own: nothing may break it again.
        const QRect row(inner.left(), top, inner.width(), metrics.height());
        const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip;
        painter.setPen(QColor(0, 0, 0, 220));
        painter.drawText(row.translated(shadow, shadow), flags, line);
        painter.setPen(QColor(255, 246, 200));
        painter.drawText(row, flags, line);
        top += metrics.lineSpacing();
    }
    painter.restore();
}

}  // namespace quillaro
