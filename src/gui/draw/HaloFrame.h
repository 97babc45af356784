#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "gui/widgets/PictureBox.h"

namespace quillaro {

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

}  // namespace quillaro
