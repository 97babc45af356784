#pragma once
// The prize settings window ("设置"): the unit count and the name of each of
// the eight prizes and the draw mode. Counts and names are stored by "确定";
// the draw mode the moment a radio button is clicked.
#include "core/draw/DrawRules.h"
#include "gui/dialogs/DesignDialog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillaro {

class PictureBox;

class PrizeSettingsWindow : public DesignDialog {
    Q_OBJECT
public:
    // Built from the design and filled from the main window and config.a.
    explicit PrizeSettingsWindow(MainWindow& window);

    // 单选框1, 单选框2: store "lx" at once.
    void quantityClicked();
    void probabilityClicked();
    // 按钮1 ("确定"): store the eight counts and names, take them into the
    // draw and onto the wheel, close.
    void confirmClicked();

    QLineEdit* countEdit(int slot) const { return counts_[slot - 1]; }
    QLineEdit* nameEdit(int slot) const { return names_[slot - 1]; }

    // The designed window (564 wide) and the two columns of names beside it.
    static constexpr int kNameColumnLefts[2] = {560, 732};
    static constexpr int kNameWidth = 164;
    static constexpr int kWindowWidth = 904;
    PictureBox* pictureBox(int slot) const { return pictures_[slot - 1]; }
    QRadioButton* quantityButton() const { return quantity_; }
    QRadioButton* probabilityButton() const { return probability_; }
    QPushButton* confirmButton() const { return confirm_; }

private:
    void buildDesign();
    void load();
    void storeMode(DrawMode mode);
    void showStoredMode();
    QRadioButton* buttonOf(DrawMode mode) const;

    MainWindow& window_;
    PictureBox* pictures_[8] = {};
    QLineEdit* counts_[8] = {};
    QLineEdit* names_[8] = {};
    QRadioButton* quantity_ = nullptr;
    QRadioButton* probability_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

// The unit count keys "一" .. "八" of section zbt, slot 1 first.
QString UnitCountKey(int slot);

}  // namespace quillaro
