#pragma once
// The display settings panel (外形框2) inside the main window (a window of
// its own on a shrunk stage or beside the operator's console): wheel size,
// automatic stop, effects switch, rolling speed, result picture size, and
// how a win is shown (the winner banner, the slowing landing and the
// highlight's style). It builds and owns its controls. What they show is the
// program's live display settings (AppContext::display), which every draw
// start reads; "保存" stores them in config.a and applies the sizes at once.
#include <QObject>
#include <QPoint>

#include "core/store/DisplaySettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillaro {

class MainWindow;
class PictureBox;
class ShapeBox;
class TransparentLabel;

// The panel's controls, with their design names.
struct PanelControls {
    ShapeBox* panel = nullptr;                 // 外形框2
    PictureBox* panelIcon = nullptr;           // 图片框9
    TransparentLabel* panelTitle = nullptr;    // 透明标签1
    QLabel* panelClose = nullptr;              // 标签8
    QGroupBox* panelGroup = nullptr;           // 分组框1
    QLineEdit* pictureWidthEdit = nullptr;     // 编辑框_奖品图片宽
    QLineEdit* pictureHeightEdit = nullptr;    // 编辑框_奖品图片高
    QLineEdit* speedEdit = nullptr;            // 编辑框_滚动速度
    QCheckBox* effectsOffBox = nullptr;        // 选择框_禁用特效
    QLineEdit* autoStopEdit = nullptr;         // 编辑框_自动停止
    QLineEdit* wheelSizeEdit = nullptr;        // 编辑框_转盘大小
    QLabel* wheelSizeCaption = nullptr;        // 标签2
    QPushButton* saveButton = nullptr;         // 按钮_保存
    // How the win is shown, below the designed fields.
    QGroupBox* winGroup = nullptr;             // 分组框2
    QCheckBox* winnerBannerBox = nullptr;      // 选择框_中奖横幅, checked = banner after a win
    QCheckBox* slowLandingBox = nullptr;       // 选择框_减速停止, checked = slowing landing
    QComboBox* highlightStyleBox = nullptr;    // 下拉框_高亮样式, "经典" or "光圈"
    QComboBox* pictureFitBox = nullptr;        // 下拉框_图片比例, "拉伸", "保持" or "裁切"
};

class DisplaySettingsPanel : public QObject {
    Q_OBJECT
public:
    // Builds the panel, hidden, showing the window's live display settings.
    explicit DisplaySettingsPanel(MainWindow& window);

    const PanelControls& controls() const { return c_; }

    // The menu item "其它设置": shows the panel on top of everything. While
    // it is shown the draw's keys and focus keeper pause, so that typing
    // goes into the panel.
    void open();
    // A left press on 标签8: hides the panel. With values that differ from
    // those stored it asks "设置已更改，是否保存？" first: 是 saves (as 保存),
    // 否 puts the stored values back, 取消 keeps the panel open.
    void close();
    // 按钮_保存. A rolling speed that is no whole number of milliseconds
    // from 1 to 10,000 is refused with a message, and nothing is stored.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDesign();
    void hide();
    void show(const DisplaySettings& values);
    // Every change on a control is the live setting at once.
    void followControls();
    // Keeps the whole panel inside the main window (or, as a window of its
    // own, on its screen), so that its close mark and its frame can always
    // be reached again.
    void moveInside(QPoint topLeft);
    // Makes the panel a window of its own, or puts it back inside the stage
    // where it stood.
    void setOwnWindow(bool own);

    MainWindow& window_;
    PanelControls c_;
    bool dragging_ = false;
    QPoint pressAt_;
    QPoint pressPanelPos_;
    QPoint placeOnStage_;
    // The values as config.a holds them since the start or the last save.
    DisplaySettings stored_;
};

}  // namespace quillaro
