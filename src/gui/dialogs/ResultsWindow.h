#pragma once
// The results window ("中奖结果"): how many units of each prize have been won
// so far and, drawing by quantity, how many are left in the box, shown only;
// "清空中奖" to set the won counts back to zero and "抽奖记录" for the journal.
// A station of a shared campaign shows the campaign's won and left, and
// beside them its own wins ("本站中奖").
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

    // 按钮1 ("清空中奖"): asks, Cancel being the default, then writes "0" to
    // every won count and journals the counts it cleared.
    void clearClicked();

    QLineEdit* wonEdit(int slot) const { return won_[slot - 1]; }
    // Units of slot 1..8 left in the box; empty when drawing by probability.
    QLineEdit* leftEdit(int slot) const { return left_[slot - 1]; }
    QPushButton* journalButton() const { return journal_; }
    PictureBox* pictureBox(int slot) const { return pictures_[slot - 1]; }
    QPushButton* clearButton() const { return clear_; }
    // With a shared campaign: this station's own wins of slot 1..8 (the
    // won and left columns are then the campaign's); null otherwise.
    QLineEdit* stationEdit(int slot) const { return station_[slot - 1]; }

private:
    static constexpr int kRightHalf = 352;  // the right half's offset from the left one
    static constexpr int kStationColumn = 112;  // this station's own wins, with a shared campaign

    void buildDesign();
    // A column of this station's own wins beside the campaign's counts.
    void addStationColumn();
    void showStoredCounts();
    bool shared() const;

    MainWindow& window_;
    PictureBox* pictures_[8] = {};
    QLineEdit* won_[8] = {};
    QLineEdit* left_[8] = {};
    QLineEdit* station_[8] = {};
    QPushButton* clear_ = nullptr;
    QPushButton* journal_ = nullptr;
};

}  // namespace quillaro
