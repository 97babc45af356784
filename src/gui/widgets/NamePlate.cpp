#include "gui/widgets/NamePlate.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <algorithm>

namespace quillaro {

namespace {

// The largest bold pixel size at which name fits box, found once per name
// and size (a rolling wheel paints the same few over and over).
int FittedPixelSize(const QString& name, QSize box) {
    static QHash<QString, int> fitted;
    const QString key = name + QChar(0) + QString::number(box.width()) + u'x' + QString::number(box.height());
    if (const auto it = fitted.constFind(key); it != fitted.constEnd())
        return it.value();
    QFont font;
    font.setBold(true);
    int px = std::max(6, box.height() * 3 / 4);
    for (; px > 6; px = px * 9 / 10) {
        font.setPixelSize(px);
        const QRect need = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box), Qt::AlignCenter | Qt::TextWordWrap, name);
        if (need.width() <= box.width() && need.height() <= box.height())
            break;
    }
    if (fitted.size() > 512)
        fitted.clear();
    fitted.insert(key, px);
    return px;
}

}  // namespace

void PaintNamePlate(QPainter& painter, const QRect& box, const QString& name) {
    if (name.isEmpty() || box.width() < 4 || box.height() < 4)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal corner = std::min(box.width(), box.height()) / 6.0;
    painter.setPen(QPen(QColor(255, 215, 90), 1));
    painter.setBrush(QColor(90, 0, 0, 190));
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
    const int pad = std::max(2, std::min(box.width(), box.height()) / 14);
    const QRect inner = box.adjusted(pad, pad, -pad, -pad);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(FittedPixelSize(name, inner.size()));
    painter.setFont(font);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const int shadow = std::max(1, font.pixelSize() / 14);
    painter.setPen(QColor(0, 0, 0, 220));
    painter.drawText(inner.translated(shadow, shadow), flags, name);
    painter.setPen(QColor(255, 246, 200));
    painter.drawText(inner, flags, name);
    painter.restore();
}

}  // namespace quillaro
