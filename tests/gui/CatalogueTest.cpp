// Every control of the design, walked against one table of its design
// values: name, kind, parent, geometry, text, hidden or disabled.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "support/Catalogue.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using test::ControlRow;

// The expectations here are the design's own values: the main title is 632 wide at x 8 in this
// table, while a composed start gives it the screen's 1920 width (see CompositionTest).
TEST(Catalogue, MainWindowMatchesItsDesign) {
    test::ProgramStage p({.designOnly = true});
    MainWindow& window = p.window();
    // The display settings panel builds its own controls on the window.
    const DisplaySettingsPanel panel(window);
    // The window's background colour is read from its palette, so the check is on the palette's
    // Window role, not on a style sheet or a painted picture.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillaro软件V2.0"));
    EXPECT_EQ(window.size(), QSize(778, 677));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 0, 0));

    // W is the parent name of top-level rows; a row whose parent is another control's name, such
    // as 外形框1 or 分组框1, is nested under that control.
    const QString W = QStringLiteral("主窗口");
    // Each row gives name, class name, parent, geometry, caption and then optional trailing
    // fields; fields left out take ControlRow's default member values. The timer rows give an
    // empty geometry and a last field of 200 for 时钟2 and 0 for the other two.
    const ControlRow rows[] = {
        {"透明标签_主标题", "TransparentLabel", W, {8, 15, 632, 110}, "某某大卖场购物有奖活动"},
        {"透明标签_副标题", "TransparentLabel", W, {8, 104, 632, 70}, "--- 现场抽奖仪式 ---"},
        {"外形框1", "ShapeBox", W, {75, 160, 500, 500}},
        {"图片框a_结果", "PictureBox", W, {20, 440, 200, 160}, "", true},
        // The designed 272 × 200, grown by the win's settings below it.
        {"外形框2", "ShapeBox", W, {8, 112, 272, 288}, "", true},
        {"时钟1", "DesignTimer", W, {}, "", false, false, 0},
        {"时钟3_自动停止", "DesignTimer", W, {}, "", false, false, 0},
        {"通用对话框_字体设置", "QObject", W},
        {"图片框_背景", "PictureBox", "外形框1", {0, 0, 500, 500}},
        {"按钮1", "QPushButton", "外形框1", {80, 616, 40, 32}, "开始", true},
        {"时钟2", "DesignTimer", "外形框1", {}, "", false, false, 200},
        {"通用对话框1", "QObject", "外形框1"},
        {"图片框1", "PictureBox", "图片框_背景", {132, 69, 106, 65}},
        {"图片框2", "PictureBox", "图片框_背景", {260, 55, 106, 65}},
        {"图片框3", "PictureBox", "图片框_背景", {334, 172, 106, 65}},
        {"图片框4", "PictureBox", "图片框_背景", {347, 268, 106, 65}},
        {"图片框5", "PictureBox", "图片框_背景", {260, 366, 106, 65}},
        {"图片框6", "PictureBox", "图片框_背景", {135, 379, 106, 65}},
        {"图片框7", "PictureBox", "图片框_背景", {60, 264, 106, 65}},
        {"图片框8", "PictureBox", "图片框_背景", {42, 172, 106, 65}},
        {"透明标签_开始", "TransparentLabel", "图片框_背景", {205, 192, 96, 112}, "开始"},
        {"透明标签_结束", "TransparentLabel", "图片框_背景", {205, 192, 96, 112}, "停止", true},
        {"图片框9", "PictureBox", "外形框2", {4, 3, 16, 16}},
        {"透明标签1", "TransparentLabel", "外形框2", {6, -1, 69, 24}, "● 奖项设置"},
        {"标签8", "QLabel", "外形框2", {245, 3, 20, 17}, "メ"},
        {"分组框1", "QGroupBox", "外形框2", {2, 20, 270, 180}},
        {"标签6", "QLabel", "分组框1", {9, 15, 168, 20}, "奖品图片框大小(像素：宽x高)："},
        {"编辑框_奖品图片宽", "QLineEdit", "分组框1", {181, 16, 28, 25}, "200"},
        {"标签7", "QLabel", "分组框1", {212, 18, 13, 18}, "×"},
        {"编辑框_奖品图片高", "QLineEdit", "分组框1", {229, 16, 28, 25}, "160"},
        {"标签9", "QLabel", "分组框1", {8, 42, 177, 20}, "设置抽奖滚动速度(默认30毫秒):"},
        {"编辑框_滚动速度", "QLineEdit", "分组框1", {180, 42, 53, 23}, "30"},
        {"选择框_禁用特效", "QCheckBox", "分组框1", {8, 69, 254, 16}, "禁用特效(中奖后有3种烟花效果随机播放)"},
        {"编辑框_自动停止", "QLineEdit", "分组框1", {8, 94, 36, 18}, "0"},
        {"标签1", "QLabel", "分组框1", {48, 89, 214, 24}, "秒后自动停止滚动(默认0，需手动停止)"},
        {"编辑框_转盘大小", "QLineEdit", "分组框1", {8, 116, 36, 18}, "0"},
        {"标签2", "QLabel", "分组框1", {48, 112, 214, 24}, "转盘大小(默认为0,可填0-4逐渐变大)"},
        {"按钮_保存", "QPushButton", "分组框1", {60, 144, 128, 32}, "保存"},
        {"分组框2", "QGroupBox", "外形框2", {2, 200, 270, 86}},
        {"选择框_中奖横幅", "QCheckBox", "分组框2", {8, 8, 110, 20}, "中奖横幅"},
        {"选择框_减速停止", "QCheckBox", "分组框2", {130, 8, 110, 20}, "减速停止"},
        {"标签_高亮样式", "QLabel", "分组框2", {8, 33, 60, 20}, "高亮样式"},
        {"下拉框_高亮样式", "QComboBox", "分组框2", {70, 32, 90, 22}},
        {"标签_图片比例", "QLabel", "分组框2", {8, 59, 60, 20}, "图片比例"},
        {"下拉框_图片比例", "QComboBox", "分组框2", {70, 58, 90, 22}},
    };
    // Every row is checked with the window as root, the panel's rows included, so the panel has to
    // be built before this loop.
    for (const ControlRow& row : rows)
        test::ExpectControl(&window, row);

    // Fonts and colours of the design.
    const MainControls& c = window.controls();
    EXPECT_EQ(c.mainTitle->font().family(), QStringLiteral("宋体"));
    EXPECT_TRUE(c.mainTitle->font().bold());
    // 67 × 0.75 gives 50.25 points; the tolerance of 0.01 means a size rounded to 50 would fail.
    EXPECT_NEAR(c.mainTitle->font().pointSizeF(), 67 * 0.75, 0.01);
    EXPECT_NEAR(c.subtitle->font().pointSizeF(), 30, 0.01);
    // The colour is the label's own textColour(), not its palette.
    EXPECT_EQ(c.mainTitle->textColour(), QColor(255, 255, 0));
    EXPECT_EQ(c.startLabel->font().family(), QStringLiteral("隶书"));
    // Unlike the main title, the start caption uses an integer point size and is not bold.
    EXPECT_EQ(c.startLabel->font().pointSize(), 30);
    EXPECT_FALSE(c.startLabel->font().bold());
    EXPECT_EQ(c.startLabel->textColour(), QColor(255, 0, 0));
    // The panel's title is expected in navy (0, 0, 128).
    EXPECT_EQ(panel.controls().panelTitle->textColour(), QColor(0, 0, 128));
    // Design check states: effects not disabled, winner banner on, slow landing off.
    EXPECT_FALSE(panel.controls().effectsOffBox->isChecked());
    EXPECT_TRUE(panel.controls().winnerBannerBox->isChecked());
    EXPECT_FALSE(panel.controls().slowLandingBox->isChecked());
    // The style box holds exactly two items, the first current.
    EXPECT_EQ(panel.controls().highlightStyleBox->currentText(), QStringLiteral("经典"));
    EXPECT_EQ(panel.controls().highlightStyleBox->count(), 2);
    EXPECT_EQ(panel.controls().highlightStyleBox->itemText(1), QStringLiteral("光圈"));
    // Slots 5 to 8 carry a picture in the design, 1 to 4 none.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c.SlotFrames[i]->picture().isEmpty(), i < 4) << "slot " << i + 1;
    // The loop above already indexes eight slots; this pins the count at exactly 8.
    EXPECT_EQ(window.controls().SlotFrames.size(), 8);
}
