#pragma once
// The results window ("中奖结果"): how many units of each prize have been won
// so far, shown only, and "清空中奖" to set them all back to zero.
#include "gui/dialogs/DesignDialog.h"

class QLineEdit;
class QPushButton;

namespace quillaro {

class PictureBox;

class ResultsWindow : public DesignDialog {
    Q_OBJECT
public:
    // Built from the design and filled from the main window and jieguo.a;
    // the counts are read again whenever a draw records a win meanwhile.
    explicit ResultsWindow(MainWindow& window);

    // 按钮1 ("清空中奖"): asks, then writes "0" to every won count.
    void clearClicked();

    QLineEdit* wonEdit(int slot) const { return won_[slot - 1]; }
    PictureBox* pictureBox(int slot) const { return pictures_[slot - 1]; }
    QPushButton* clearButton() const { return clear_; }

private:
    void buildDesign();
    void showStoredCounts();

    MainWindow& window_;
    PictureBox* pictures_[8] = {};
    QLineEdit* won_[8] = {};
    QPushButton* clear_ = nullptr;
};

}  // namespace quillaro
