#pragma once
// Controls of the design that Qt lacks: a transparent label, a picture box
// and a shape box. Each reports its presses with the key state the handlers
// look at (1 Ctrl, 2 Shift, 4 Alt, added together).
#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "core/picture/Picture.h"

class QMouseEvent;
class QPainter;

namespace quillaro {

int KeyState(Qt::KeyboardModifiers modifiers);

// The image stretched to size (in units), at ratio device pixels a unit,
// scaled once and kept for the next paint (the most recently used sizes and
// images, up to kScaledCacheBytes). The copy carries its ratio, so drawing
// it is a plain copy of pixels.
QImage ScaledToBox(const QImage& image, QSize size, qreal ratio = 1.0);

// A transparent image of the widget's size at its screen's device pixels,
// for a look drawn once and copied, pixel for pixel, on each paint.
QImage TransparentCanvas(const QWidget& widget);
inline constexpr qint64 kScaledCacheBytes = 256ll * 1024 * 1024;
qint64 ScaledCacheBytes();
// A box larger than this (bigger than a 4K screen) is drawn straight from
// the decoded picture, the painter scaling only what is visible: eight
// copies of that size would not fit the cache.
inline constexpr qint64 kLargestScaledCopyBytes = 3840ll * 2160 * 4;

// Shared press reporting of the three controls.
class PressReporter : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void leftButtonDown(QPoint pos, int keyState);
    void rightButtonDown(QPoint pos, int keyState);
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Text drawn over whatever lies behind it.
class TransparentLabel : public PressReporter {
    Q_OBJECT
public:
    explicit TransparentLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QColor textColour() const { return colour_; }
    void setTextColour(const QColor& colour);
    Qt::Alignment horizontalAlignment() const { return alignment_; }
    void setHorizontalAlignment(Qt::Alignment alignment);
    // Text in the middle of the label's height instead of at its top.
    void setVerticallyCentred(bool centred);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString text_;
    QColor colour_{Qt::black};
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool verticallyCentred_ = false;
};

// A name written as large as the box allows (broken into lines where it
// must), light letters with a dark shadow on a dark translucent plate, so
// that it reads on any wheel. Nothing for an empty name.
void PaintNamePlate(QPainter& painter, const QRect& box, const QString& name);

// A picture always drawn stretched over the whole box; border none or the
// raised frame that marks the highlighted prize. A box without a picture
// shows its caption (the prize's name) instead, unless told not to. A
// picture still decoding shows nothing, and fills the box by itself once it
// is ready.
class PictureBox : public PressReporter {
    Q_OBJECT
public:
    enum class Border { None = 0, Raised = 2 };
    explicit PictureBox(QWidget* parent = nullptr);

    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& picture);
    Border border() const { return border_; }
    void setBorder(Border border);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool captionShown() const { return captionShown_; }
    void setCaptionShown(bool shown);
    // Whether the caption is what the box shows now: no picture, a caption,
    // and not told to hide it.
    bool showsCaption() const { return picture_.isEmpty() && captionShown_ && !caption_.isEmpty(); }
    // Dimmed to half its brightness.
    bool dimmed() const { return dimmed_; }
    void setDimmed(bool dimmed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;
    Border border_ = Border::None;
    QString caption_;
    bool captionShown_ = true;
    bool dimmed_ = false;
};

// The "光圈" highlight over one prize slot: the slot's picture (or name)
// enlarged by kEnlarge round its centre in a thick glowing gold frame. It
// follows the slot when the wheel grows or moves and lets every press
// through to the slot below. The glow is painted once per size and kept.
class HaloFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr double kEnlarge = 1.1;
    explicit HaloFrame(QWidget* parent);

    // Shows over slot (a sibling box), or hides for nullptr.
    void showOver(PictureBox* slot);
    PictureBox* slot() const { return slot_.data(); }
    // Where the enlarged picture lies, in the parent's coordinates.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    int margin() const;

    QPointer<PictureBox> slot_;
    const QObject* watchedSlot_ = nullptr;  // slot_, for comparing only
    QImage glow_;
};

// A frame that holds other controls; draws nothing unless given a fill.
class ShapeBox : public PressReporter {
    Q_OBJECT
public:
    explicit ShapeBox(QWidget* parent = nullptr);
    void setFill(const QColor& fill, const QColor& line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor line_;
};

}  // namespace quillaro
