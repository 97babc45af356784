#include "gui/widgets/Widgets.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

namespace quillaro {

// During a draw every picture passes through a slot box and the result box
// over and over; scaling each once keeps every step cheap whatever the size
// of the photos. The copies kept are bounded in bytes, least recently used
// out first.
namespace {
qint64 cachedBytes = 0;
}  // namespace

qint64 ScaledCacheBytes() { return cachedBytes; }

QImage ScaledToBox(const QImage& image, QSize size) {
    struct Entry {
        qint64 source;
        QSize size;
        QImage image;
    };
    static std::vector<Entry> cache;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->source == image.cacheKey() && it->size == size) {
            Entry hit = *it;
            cache.erase(it);
            cache.push_back(hit);  // most recently used last
            return hit.image;
        }
    }
    QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    cache.push_back({image.cacheKey(), size, scaled});
    cachedBytes += scaled.sizeInBytes();
    while (cachedBytes > kScaledCacheBytes && cache.size() > 1) {
        cachedBytes -= cache.front().image.sizeInBytes();
        cache.erase(cache.begin());
    }
    return scaled;
}

int KeyState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ControlModifier)
        state |= 1;
    if (modifiers & Qt::ShiftModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

void PressReporter::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int keys = KeyState(event->modifiers());
    if (event->button() == Qt::LeftButton)
        emit leftButtonDown(pos, keys);
    else if (event->button() == Qt::RightButton)
        emit rightButtonDown(pos, keys);
    event->accept();
}

void PressReporter::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    event->accept();
}

TransparentLabel::TransparentLabel(const QString& text, QWidget* parent) : PressReporter(parent), text_(text) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TransparentLabel::setText(const QString& text) {
    text_ = text;
    update();
}

void TransparentLabel::setTextColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void TransparentLabel::setHorizontalAlignment(Qt::Alignment alignment) {
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TransparentLabel::setVerticallyCentred(bool centred) {
    verticallyCentred_ = centred;
    update();
}

void TransparentLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        update();
    PressReporter::changeEvent(event);
}

void TransparentLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(colour_);
    const Qt::Alignment vertical = verticallyCentred_ ? Qt::AlignVCenter : Qt::AlignTop;
    painter.drawText(rect(), static_cast<int>(alignment_ | vertical | Qt::TextWordWrap), text_);
}

PictureBox::PictureBox(QWidget* parent) : PressReporter(parent) {
    // A picture still decoding shows nothing until it is ready.
    connect(&PictureDecoding::instance(), &PictureDecoding::ready, this, [this] {
        if (picture_.inProgress && !picture_.isDecoding()) {
            picture_ = picture_.settled();
            update();
        }
    });
}

void PictureBox::setPicture(const Picture& picture) {
    picture_ = picture.settled();
    update();
}

void PictureBox::setBorder(Border border) {
    if (border_ == border)
        return;
    border_ = border;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.image.isNull() && !size().isEmpty()) {
        if (qint64(width()) * height() * 4 > kLargestScaledCopyBytes) {
            // A box far larger than any screen: let the painter scale only
            // what is visible instead of making a giant copy.
            painter.drawImage(rect(), picture_.image);
        } else {
            painter.drawImage(0, 0, ScaledToBox(picture_.image, size()));
        }
    }
    if (border_ == Border::Raised) {
        // A raised bevel, thick enough to read across a hall.
        const int w = width();
        const int h = height();
        const int t = qBound(2, qMin(w, h) / 12, 5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 250, 215));
        painter.drawRect(0, 0, w, t);
        painter.drawRect(0, 0, t, h);
        painter.setBrush(QColor(120, 80, 10));
        painter.drawRect(0, h - t, w, t);
        painter.drawRect(w - t, 0, t, h);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 200, 0), 1));
        painter.drawRect(t, t, w - 2 * t - 1, h - 2 * t - 1);
    }
}

ShapeBox::ShapeBox(QWidget* parent) : PressReporter(parent) {}

void ShapeBox::setFill(const QColor& fill, const QColor& line) {
    fill_ = fill;
    line_ = line;
    update();
}

void ShapeBox::paintEvent(QPaintEvent*) {
    if (!fill_.isValid())
        return;
    QPainter painter(this);
    painter.setBrush(fill_);
    painter.setPen(line_.isValid() ? QPen(line_) : QPen(Qt::NoPen));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace quillaro
