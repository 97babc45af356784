#pragma once
// A small live picture of the stage as the audience sees it (the titles,
// the wheel, the winner banner, fireworks and the rehearsal badge
// included), drawn from the stage itself a few times a second while shown.
#include <QTimer>
#include <QWidget>

namespace quillaro {

class StagePreview : public QWidget {
    Q_OBJECT
public:
    // The picture is drawn at most this often.
    static constexpr int kFrameIntervalMs = 200;

    StagePreview(QWidget& stage, QWidget* parent);

    // Draws the stage's picture now, shrunk into the preview.
    void takeFrame();
    const QImage& frame() const { return frame_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget& stage_;
    QTimer timer_;
    QImage frame_;
};

}  // namespace quillaro
