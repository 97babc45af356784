#pragma once
// The frame shared by the prize settings, results and password windows: a
// fixed frame with title bar and close box, no minimise or maximise box,
// centred on the screen and modal over the main window. Each window is built
// afresh from its design whenever it opens; controls the design gives no
// font use the design's default font.
#include <QDialog>
#include <QRect>

#include "core/picture/Picture.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillaro {

class Host;
class MainWindow;
class PictureBox;

class DesignDialog : public QDialog {
    Q_OBJECT
public:
    // size is the window's designed size; screen is where it is centred.
    DesignDialog(const QString& name, const QString& caption, QSize size, QRect screen, QWidget* parent);

protected:
    QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry);
    QLineEdit* addEdit(QWidget* parent, const QString& name, const QString& text, QRect geometry);
    QPushButton* addButton(QWidget* parent, const QString& name, const QString& text, QRect geometry);
    // The picture box 图片框N (100 × 40) of slot N in the column at left;
    // slots 1-4 and 5-8 each take the four rows of kSlotRowTops.
    PictureBox* addSlotPicture(int slot, int left);

    static constexpr int kSlotRowTops[4] = {28, 74, 120, 166};
};

// The picture that slot 1..8 shows on the main window. While the highlight
// rests on a slot during a draw, the slot's own picture is held aside (it is
// shown in the result picture), and that one is given.
Picture ShownSlotPicture(MainWindow& window, int slot);

}  // namespace quillaro
