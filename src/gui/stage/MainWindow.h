#pragma once
// The main window: the stage the audience sees. Built from its design, then
// composed from the settings; every control carries its design name as its
// objectName.
#include <array>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/picture/Picture.h"

class QPushButton;

namespace quillaro {

struct AppContext;
class ContextMenu;
class DrawOnStage;
class DesignTimer;
class PictureBox;
class ShapeBox;
class StageView;
class TransparentLabel;

// What the stage shows the audience, with the design's names. The window
// builds them; each feature is handed the ones it works with.
struct MainControls {
    TransparentLabel* mainTitle = nullptr;     // 透明标签_主标题
    TransparentLabel* subtitle = nullptr;      // 透明标签_副标题
    ShapeBox* wheelFrame = nullptr;            // 外形框1
    PictureBox* wheelPicture = nullptr;        // 图片框_背景
    std::array<PictureBox*, 8> SlotFrames{};   // 图片框1 .. 图片框8, in slot order
    TransparentLabel* startLabel = nullptr;    // 透明标签_开始
    TransparentLabel* stopLabel = nullptr;     // 透明标签_结束
    QPushButton* startStopButton = nullptr;    // 按钮1
    DesignTimer* focusKeeper = nullptr;        // 时钟2
    PictureBox* resultPicture = nullptr;       // 图片框a_结果
    DesignTimer* stepTimer = nullptr;          // 时钟1
    DesignTimer* autoStopTimer = nullptr;      // 时钟3_自动停止
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window from its design, with the menu items that act on
    // the stage itself; the program's behaviours come on top of it.
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppContext& context() { return context_; }
    MainControls& controls() { return controls_; }
    ContextMenu& menu() { return *menu_; }
    // The draw on this stage; null until one is put on it.
    DrawOnStage* draw() const { return draw_; }
    void setDraw(DrawOnStage* draw) { draw_ = draw; }
    // The view that shows the stage shrunk onto a small screen; null while
    // the window is on the screen as itself (StageView.h).
    StageView* stageView() const { return view_.get(); }
    void setStageView(std::unique_ptr<StageView> view);

    // The operator's own window (the console on a screen of its own), while
    // it is shown; null otherwise. Windows for the operator open on its
    // screen then, not in front of the audience.
    QWidget* operatorWindow() const;
    void setOperatorWindow(QWidget* window) { operatorWindow_ = window; }

    // The window's background picture, filling it with its proportions kept
    // (cut where the window's differ); empty = none.
    void setBackgroundPicture(const Picture& picture);
    const Picture& backgroundPicture() const { return background_; }

    // What OK on the exit question does; the program ends with code 0.
    void setQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }
    void requestExit();
    void openContextMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildDesign();
    void bindMenu();
    void showBackground();

    AppContext& context_;
    MainControls controls_;
    ContextMenu* menu_ = nullptr;
    DrawOnStage* draw_ = nullptr;
    std::unique_ptr<StageView> view_;
    QPointer<QWidget> operatorWindow_;
    Picture background_;
    std::function<void()> quit_;
};

}  // namespace quillaro
