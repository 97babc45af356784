/*
 * Draws the program's custom controls and shares two helpers among them: a byte-bounded cache of
 * pictures scaled to a box, and transparent canvases for looks drawn once and copied.
 * PressReporter turns left and right presses into signals with the widget position and a KeyState
 * bitmask, and the label, picture box and shape box inherit it. A PictureBox shows its picture
 * through ScaledToBox or, without one, a name plate. A HaloFrame sits over a sibling PictureBox,
 * follows its moves and resizes through an event filter, and redraws that box's picture or name
 * enlarged under a cached gold glow.
 */
#include "gui/widgets/Widgets.h"

#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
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

QImage ScaledToBox(const QImage& image, QSize size, qreal ratio) {
    struct Entry {
        qint64 source;
        QSize size;
        qreal ratio;
        QImage image;
    };
    // Ordered from least recently used at the front to most recently used at the back.
    static std::vector<Entry> cache;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        // Matched on the source's cacheKey, so an image changed in place misses and is scaled
        // again, and on the exact size and ratio.
        if (it->source == image.cacheKey() && it->size == size && it->ratio == ratio) {
            Entry hit = *it;
            cache.erase(it);
            cache.push_back(hit);  // most recently used last
            return hit.image;
        }
    }
    // Device pixels are the box size times ratio, rounded: a 300x200 box at ratio 1.5 gives a
    // 450x300 image, stretched without keeping the aspect ratio.
    QImage scaled = image.scaled((QSizeF(size) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Set before the copy is shared: setting it on a shared image copies
    // every pixel, on every paint.
    scaled.setDevicePixelRatio(ratio);
    cache.push_back({image.cacheKey(), size, ratio, scaled});
    cachedBytes += scaled.sizeInBytes();
    // Evicts from the front until under the bound, but never the entry just added: a single copy
    // larger than kScaledCacheBytes stays until the next insert pushes it out.
    while (cachedBytes > kScaledCacheBytes && cache.size() > 1) {
        cachedBytes -= cache.front().image.sizeInBytes();
        cache.erase(cache.begin());
    }
    return scaled;
}

QImage TransparentCanvas(const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    // A 200x50 widget at ratio 2 gives a 400x100 premultiplied image; with the ratio set, drawing
    // it at (0,0) covers exactly the widget.
    QImage canvas((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    return canvas;
}

// Bits add up per held modifier: Ctrl with Alt gives 5, all three give 7; other modifiers are
// ignored.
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
    // Accepted for every button, including those that emit nothing, so the press never travels on
    // to the parent.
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
    // Vertical bits are dropped so that only setVerticallyCentred decides the vertical placement:
    // AlignRight | AlignBottom is kept as AlignRight.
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

namespace {

// The largest bold pixel size at which name fits box, found once per name
// and size (a rolling wheel paints the same few over and over).
int FittedPixelSize(const QString& name, QSize box) {
    // Never evicted one by one: once it holds more than 512 entries it is emptied whole before the
    // next insert.
    static QHash<QString, int> fitted;
    const QString key = name + QChar(0) + QString::number(box.width()) + u'x' + QString::number(box.height());
    if (const auto it = fitted.constFind(key); it != fitted.constEnd())
        return it.value();
    QFont font;
    font.setBold(true);
    // Starts at three quarters of the box height and shrinks by a tenth each step in integer
    // division: a 40 px box tries 30, 27, 24, 21, 18, 16, 14, 12, 10, 9, 8, 7, then stops at 6.
    int px = std::max(6, box.height() * 3 / 4);
    // The loop ends at 6 without measuring it, so 6 is the floor even when the name does not fit.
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
    // Corner radius is a sixth of the shorter side: 10 for a 120x60 box.
    const qreal corner = std::min(box.width(), box.height()) / 6.0;
    painter.setPen(QPen(QColor(255, 215, 90), 1));
    painter.setBrush(QColor(90, 0, 0, 190));
    // Inset by half a pixel so the one-pixel outline falls on whole pixels inside the box.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), corner, corner);
    const int pad = std::max(2, std::min(box.width(), box.height()) / 14);
    const QRect inner = box.adjusted(pad, pad, -pad, -pad);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(FittedPixelSize(name, inner.size()));
    painter.setFont(font);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // The shadow copy is drawn first, offset down and right by a fourteenth of the pixel size (at
    // least 1), and the light text over it.
    const int shadow = std::max(1, font.pixelSize() / 14);
    painter.setPen(QColor(0, 0, 0, 220));
    painter.drawText(inner.translated(shadow, shadow), flags, name);
    painter.setPen(QColor(255, 246, 200));
    painter.drawText(inner, flags, name);
    painter.restore();
}

PictureBox::PictureBox(QWidget* parent) : PressReporter(parent) {
    // A picture still decoding shows nothing until it is ready.
    connect(&PictureDecoding::instance(), &PictureDecoding::ready, this, [this] {
        // Every box hears each ready signal; only one whose picture was marked in progress and no
        // longer decodes takes its settled form and repaints.
        if (picture_.inProgress && !picture_.isDecoding()) {
            picture_ = picture_.settled();
            update();
        }
    });
}

void PictureBox::setCaption(const QString& caption) {
    if (caption_ == caption)
        return;
    caption_ = caption;
    update();
}

void PictureBox::setCaptionShown(bool shown) {
    if (captionShown_ == shown)
        return;
    captionShown_ = shown;
    update();
}

void PictureBox::setDimmed(bool dimmed) {
    if (dimmed_ == dimmed)
        return;
    dimmed_ = dimmed;
    update();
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
        // Estimated at 4 bytes per widget unit, not per device pixel: a 4000x2500 box needs
        // 40,000,000 bytes, above the bound, so it is drawn directly.
        if (qint64(width()) * height() * 4 > kLargestScaledCopyBytes) {
            // A box far larger than any screen: let the painter scale only
            // what is visible instead of making a giant copy.
            painter.drawImage(rect(), picture_.image);
        } else {
            // Scaled from the source to the box's own pixels: on a screen
            // that shows the stage larger, as sharp as the source allows.
            painter.drawImage(0, 0, ScaledToBox(picture_.image, size(), devicePixelRatioF()));
        }
    } else if (showsCaption()) {
        PaintNamePlate(painter, rect(), caption_);
    }
    if (dimmed_ && (!picture_.image.isNull() || showsCaption()))
        painter.fillRect(rect(), QColor(0, 0, 0, 128));
    if (border_ == Border::Raised) {
        // A raised bevel, thick enough to read across a hall.
        const int w = width();
        const int h = height();
        // Bevel thickness is a twelfth of the shorter side, kept within 2..5: a 48 px box gets 4.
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

HaloFrame::HaloFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("光圈"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void HaloFrame::showOver(PictureBox* slot) {
    if (slot_ != slot) {
        if (slot_)
            slot_->removeEventFilter(this);
        slot_ = slot;
        // A raw pointer, because slot_ turns null once the box is destroyed while its last events
        // still need matching.
        watchedSlot_ = slot;
        if (slot_)
            slot_->installEventFilter(this);
    }
    if (!slot_) {
        hide();
        return;
    }
    place();
    raise();
    show();
    update();
}

// A quarter of the slot's height, at least 6: 20 for an 80 px slot; 0 with no slot.
int HaloFrame::margin() const { return slot_ ? std::max(6, slot_->height() / 4) : 0; }

QRect HaloFrame::pictureRect() const {
    if (!slot_)
        return QRect();
    const QRect at = slot_->geometry();
    // Grown round the centre: a 100x80 slot at (10,10) gives 110x88 at (5,6), in the parent's
    // coordinates like the slot's geometry.
    const QSize grown(qRound(at.width() * kEnlarge), qRound(at.height() * kEnlarge));
    return QRect(at.x() - (grown.width() - at.width()) / 2, at.y() - (grown.height() - at.height()) / 2,
                 grown.width(), grown.height());
}

void HaloFrame::place() {
    const int m = margin();
    setGeometry(pictureRect().adjusted(-m, -m, m, m));
}

bool HaloFrame::eventFilter(QObject* watched, QEvent* event) {
    // Compared as objects: a slot being destroyed is no PictureBox any more,
    // and its last events must not be looked at as one.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize) && watched == watchedSlot_)
        place();
    return QWidget::eventFilter(watched, event);
}

void HaloFrame::paintEvent(QPaintEvent*) {
    if (!slot_)
        return;
    QPainter painter(this);
    const int m = margin();
    const QRect inner = rect().adjusted(m, m, -m, -m);
    const Picture& picture = slot_->picture();
    if (!picture.image.isNull() && !inner.isEmpty())
        painter.drawImage(inner.topLeft(), ScaledToBox(picture.image, inner.size(), devicePixelRatioF()));
    else if (!slot_->caption().isEmpty())
        PaintNamePlate(painter, inner, slot_->caption());
    // The glow depends only on this widget's size and pixel ratio, so it is rebuilt only when
    // either changes, not when a new slot of the same size is shown.
    if (glow_.deviceIndependentSize() != QSizeF(size()) || glow_.devicePixelRatio() != devicePixelRatioF()) {
        // Soft light fading outwards, then the thick gold frame itself with
        // a bright line along its middle.
        glow_ = TransparentCanvas(*this);
        QPainter g(&glow_);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(Qt::NoBrush);
        const int frame = std::max(4, inner.height() / 9);
        for (int d = m; d >= 1; --d) {
            // Rings grow brighter from the outside in: with m = 20 the outermost at d = 20 gets
            // alpha 220 * (1/21)² ≈ 0, the innermost at d = 1 about 199.
            const double fade = 1.0 - static_cast<double>(d) / (m + 1);
            g.setPen(QPen(QColor(255, 210, 50, static_cast<int>(220 * fade * fade)), 2));
            const qreal r = 4 + d;
            g.drawRoundedRect(QRectF(inner).adjusted(-d, -d, d, d), r, r);
        }
        // The pen is centred on edge, half the frame outside inner, so the stroke starts at the
        // picture's border and covers none of it.
        const QRectF edge = QRectF(inner).adjusted(-frame / 2.0, -frame / 2.0, frame / 2.0, frame / 2.0);
        QLinearGradient gold(edge.topLeft(), edge.bottomRight());
        gold.setColorAt(0.0, QColor(255, 240, 150));
        gold.setColorAt(0.5, QColor(235, 170, 20));
        gold.setColorAt(1.0, QColor(255, 225, 100));
        g.setPen(QPen(QBrush(gold), frame));
        g.drawRoundedRect(edge, 4, 4);
        g.setPen(QPen(QColor(255, 255, 225, 210), std::max(1, frame / 3)));
        g.drawRoundedRect(edge, 4, 4);
    }
    painter.drawImage(0, 0, glow_);
}

ShapeBox::ShapeBox(QWidget* parent) : PressReporter(parent) {}

void ShapeBox::setFill(const QColor& fill, const QColor& line) {
    fill_ = fill;
    line_ = line;
    update();
}

void ShapeBox::paintEvent(QPaintEvent*) {
    // An invalid fill, as a default-made QColor is, means nothing is painted at all; an invalid
    // line means no outline.
    if (!fill_.isValid())
        return;
    QPainter painter(this);
    painter.setBrush(fill_);
    painter.setPen(line_.isValid() ? QPen(line_) : QPen(Qt::NoPen));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace quillaro
