/*
 * Keeps a shrunk live copy of the stage widget's picture. While the preview is shown, a timer
 * calls takeFrame every kFrameIntervalMs; takeFrame renders the stage into frame_ at the scale
 * that fits it inside the preview, and paintEvent centres that image on black. Showing takes a
 * frame at once and starts the timer, and hiding stops it, so no frames are rendered while the
 * preview is hidden.
 */
#include "gui/console/StagePreview.h"

#include <QPainter>

namespace quillaro {

StagePreview::StagePreview(QWidget& stage, QWidget* parent) : QWidget(parent), stage_(stage) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumSize(240, 135);
    timer_.setInterval(kFrameIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &StagePreview::takeFrame);
}

int StagePreview::heightForWidth(int width) const {
    const QSize stage = stage_.size();
    // Keeps the stage's aspect ratio: for width 384, a 1920 × 1080 stage gives 384 × 1080 / 1920 =
    // 216. A stage of zero width falls back to 16:9.
    return stage.width() > 0 ? width * stage.height() / stage.width() : width * 9 / 16;
}

QSize StagePreview::sizeHint() const { return {384, heightForWidth(384)}; }

void StagePreview::takeFrame() {
    const QSize stage = stage_.size();
    if (stage.isEmpty() || size().isEmpty())
        return;
    // The smaller ratio is used so that the whole stage fits. A 1920 × 1080 stage in a 384 × 300
    // preview scales by 0.2 to 384 × 216, which leaves black bars above and below.
    const double scale = std::min(width() / double(stage.width()), height() / double(stage.height()));
    const QSize shown(qRound(stage.width() * scale), qRound(stage.height() * scale));
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels and is reallocated only when that size changes. At ratio
    // 2, a 384 × 216 frame is 768 × 432.
    if (frame_.size() != shown * ratio) {
        frame_ = QImage(shown * ratio, QImage::Format_RGB32);
        frame_.setDevicePixelRatio(ratio);
    }
    frame_.fill(Qt::black);
    QPainter painter(&frame_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    stage_.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    update();
}

void StagePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (frame_.isNull())
        return;
    const QSize shown = frame_.size() / frame_.devicePixelRatio();
    painter.drawImage(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), frame_);
}

void StagePreview::showEvent(QShowEvent*) {
    takeFrame();
    timer_.start();
}

void StagePreview::hideEvent(QHideEvent*) { timer_.stop(); }

}  // namespace quillaro
