// The prize settings, results and password windows against their design:
// every control in one table, then the frame, the fonts and the mask.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "gui/dialogs/PasswordWindow.h"
#include "gui/dialogs/PrizeSettingsWindow.h"
#include "gui/dialogs/ResultsWindow.h"
#include "gui/widgets/DesignFont.h"
#include "support/Catalogue.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using test::ControlRow;

namespace {

// The whole text expected in 标签3 inside 分组框1 of the settings window. ExpectControl compares it in
// full, so a change to any line break or to the leading spaces in the window's text fails that
// row.
const char* const kExplanation =
    "1.按奖品数量抽奖：\n"
    "    选择按数量抽奖，就是把所有奖品(即：奖品数值之和)都放在一个盒子里，依次从里面往外拿，全部拿完抽奖结束；\n"
    "2.按概率抽奖：\n"
    "    选择按概率抽奖，就是把所有奖品(即：奖品数值之和)都放在一个盒子里，抽取时往外面拿出一个，然后再把这个奖品往盒子里补充一个，保持盒子里的奖品总量不变，等待下一次抽取。";

// Face ("" = the toolkit's default), character height in pixels, bold.
struct FontRow {
    // Object name searched for recursively under the root window, so a control nested in a group
    // box is found as well.
    const char* name;
    const char* face;
    // Converted to points at 0.75 before comparing: 16 px is expected as 12.0 pt, 20 px as 15.0 pt
    // and 11 px as 8.25 pt.
    int pixels;
    bool bold;
};

// ASSERT_NE in a void helper returns only from this helper. A missing control is reported, and the
// caller's loop goes on with the next row.
void ExpectFont(QWidget* root, const FontRow& row) {
    auto* w = root->findChild<QWidget*>(QString::fromUtf8(row.name));
    ASSERT_NE(w, nullptr) << row.name;
    // A default-built QFont carries the application's default family at the time of the call, so
    // an empty face follows whatever default the program has set.
    const QString face = *row.face ? QString::fromUtf8(row.face) : QFont().family();
    EXPECT_EQ(w->font().family(), face) << row.name;
    // Qt reports a pointSizeF of -1 for a font sized with setPixelSize, so such a font fails this
    // check.
    EXPECT_DOUBLE_EQ(w->font().pointSizeF(), row.pixels * 0.75) << row.name;
    EXPECT_EQ(w->font().bold(), row.bold) << row.name;
}

// Fixed frame with title bar and close box, centred on the 1920 x 1080
// screen, modal over the main window.
void ExpectFrame(QDialog& dialog, MainWindow& owner, const QString& caption, QSize size) {
    EXPECT_EQ(dialog.windowTitle(), caption);
    // Equal size, minimum and maximum make the frame fixed, so the user cannot resize it.
    EXPECT_EQ(dialog.size(), size);
    EXPECT_EQ(dialog.minimumSize(), size);
    EXPECT_EQ(dialog.maximumSize(), size);
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << caption.toStdString();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Application modality blocks input to every other window of the program while the dialog is
    // open, not only to its parent.
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog.parentWidget(), &owner);
    // Integer division centres the dialog. For the 904 × 433 settings window the corner is ((1920
    // - 904) / 2, (1080 - 433) / 2) = (508, 323), the odd pixel being dropped.
    EXPECT_EQ(dialog.pos(), QPoint((1920 - size.width()) / 2, (1080 - size.height()) / 2));
}

}  // namespace

// All three dialogs are built on one stage and share its main window as their parent, so each
// ExpectFrame call can check that parent.
TEST(DialogCatalogue, EveryControlOfTheThreeWindowsMatchesItsDesign) {
    test::ProgramStage p({.designOnly = true});
    PrizeSettingsWindow settings(p.window());
    ResultsWindow results(p.window());
    PasswordWindow password(p.window());
    // The designed 564 × 433 with the two columns of prize names beside it.
    ExpectFrame(settings, p.window(), QStringLiteral("设置"), {904, 433});
    ExpectFrame(results, p.window(), QStringLiteral("中奖结果"), {704, 284});
    ExpectFrame(password, p.window(), QStringLiteral("密码设置！"), {380, 180});

    // Pairs each expected control with the dialog whose children are searched for it. The same
    // object name, such as 标签1, exists in all three dialogs.
    struct WindowRow {
        QWidget* window;
        ControlRow control;
    };
    // A window's own object name is used as the expected parent for its top-level controls. 标签3
    // instead names 分组框1, the group box that holds it.
    const QString S = settings.objectName();
    const QString R = results.objectName();
    const QString P = password.objectName();
    // With no jieguo.a nothing has been won: every count shows 0.
    const WindowRow rows[] = {
        {&settings, {"标签1", "QLabel", S, {4, 0, 104, 24}, "对应奖品"}},
        {&settings, {"标签5", "QLabel", S, {280, 0, 104, 24}, "对应奖品"}},
        {&settings, {"标签2", "QLabel", S, {115, 0, 157, 24}, "中奖概率(奖品数量)"}},
        {&settings, {"标签6", "QLabel", S, {391, 0, 157, 24}, "中奖概率(奖品数量)"}},
        {&settings, {"图片框1", "PictureBox", S, {8, 28, 100, 40}}},
        {&settings, {"图片框2", "PictureBox", S, {8, 74, 100, 40}}},
        {&settings, {"图片框3", "PictureBox", S, {8, 120, 100, 40}}},
        {&settings, {"图片框4", "PictureBox", S, {8, 166, 100, 40}}},
        {&settings, {"图片框5", "PictureBox", S, {288, 28, 100, 40}}},
        {&settings, {"图片框6", "PictureBox", S, {288, 74, 100, 40}}},
        {&settings, {"图片框7", "PictureBox", S, {288, 120, 100, 40}}},
        {&settings, {"图片框8", "PictureBox", S, {288, 166, 100, 40}}},
        {&settings, {"编辑框1", "QLineEdit", S, {115, 28, 157, 40}, "1"}},
        {&settings, {"编辑框2", "QLineEdit", S, {115, 74, 157, 40}, "2"}},
        {&settings, {"编辑框3", "QLineEdit", S, {115, 120, 157, 40}, "4"}},
        {&settings, {"编辑框4", "QLineEdit", S, {115, 166, 157, 40}, "8"}},
        {&settings, {"编辑框5", "QLineEdit", S, {391, 28, 157, 40}, "10"}},
        {&settings, {"编辑框6", "QLineEdit", S, {391, 74, 157, 40}, "15"}},
        {&settings, {"编辑框7", "QLineEdit", S, {391, 120, 157, 40}, "20"}},
        {&settings, {"编辑框8", "QLineEdit", S, {391, 166, 157, 40}, "50"}},
        {&settings, {"单选框1", "QRadioButton", S, {103, 224, 150, 24}, "按奖品数量抽奖"}},
        {&settings, {"单选框2", "QRadioButton", S, {327, 224, 150, 24}, "按概率抽奖"}},
        {&settings, {"分组框1", "QGroupBox", S, {7, 243, 537, 125}, "设置说明"}},
        {&settings, {"标签3", "QLabel", "分组框1", {8, 15, 521, 102}, kExplanation}},
        {&settings, {"按钮1", "QPushButton", S, {223, 372, 112, 29}, "确定"}},

        {&results, {"标签1", "QLabel", R, {4, 0, 104, 24}, "奖品"}},
        {&results, {"标签3", "QLabel", R, {356, 0, 104, 24}, "奖品"}},
        {&results, {"标签2", "QLabel", R, {115, 0, 104, 24}, "已中奖数量", false, true}},
        {&results, {"标签4", "QLabel", R, {467, 0, 104, 24}, "已中奖数量", false, true}},
        {&results, {"标签5", "QLabel", R, {227, 0, 104, 24}, "剩余数量", false, true}},
        {&results, {"标签6", "QLabel", R, {579, 0, 104, 24}, "剩余数量", false, true}},
        {&results, {"图片框1", "PictureBox", R, {8, 28, 100, 40}}},
        {&results, {"图片框2", "PictureBox", R, {8, 74, 100, 40}}},
        {&results, {"图片框3", "PictureBox", R, {8, 120, 100, 40}}},
        {&results, {"图片框4", "PictureBox", R, {8, 166, 100, 40}}},
        {&results, {"图片框5", "PictureBox", R, {360, 28, 100, 40}}},
        {&results, {"图片框6", "PictureBox", R, {360, 74, 100, 40}}},
        {&results, {"图片框7", "PictureBox", R, {360, 120, 100, 40}}},
        {&results, {"图片框8", "PictureBox", R, {360, 166, 100, 40}}},
        {&results, {"编辑框1", "QLineEdit", R, {124, 28, 100, 40}, "0", false, true}},
        {&results, {"编辑框2", "QLineEdit", R, {124, 74, 100, 40}, "0", false, true}},
        {&results, {"编辑框3", "QLineEdit", R, {124, 120, 100, 40}, "0", false, true}},
        {&results, {"编辑框4", "QLineEdit", R, {124, 166, 100, 40}, "0", false, true}},
        {&results, {"编辑框5", "QLineEdit", R, {476, 28, 100, 40}, "0", false, true}},
        {&results, {"编辑框6", "QLineEdit", R, {476, 74, 100, 40}, "0", false, true}},
        {&results, {"编辑框7", "QLineEdit", R, {476, 120, 100, 40}, "0", false, true}},
        {&results, {"编辑框8", "QLineEdit", R, {476, 166, 100, 40}, "0", false, true}},
        // Units left in the box; with no config.a every quantity is 0.
        {&results, {"编辑框9", "QLineEdit", R, {232, 28, 100, 40}, "0", false, true}},
        {&results, {"编辑框12", "QLineEdit", R, {232, 166, 100, 40}, "0", false, true}},
        {&results, {"编辑框13", "QLineEdit", R, {584, 28, 100, 40}, "0", false, true}},
        {&results, {"编辑框16", "QLineEdit", R, {584, 166, 100, 40}, "0", false, true}},
        {&results, {"按钮1", "QPushButton", R, {232, 216, 112, 29}, "清空中奖"}},
        {&results, {"按钮2", "QPushButton", R, {360, 216, 112, 29}, "抽奖记录"}},

        {&password, {"标签1", "QLabel", P, {8, 24, 144, 32}, "输入密码(初始密码为空)："}},
        {&password, {"编辑框1", "QLineEdit", P, {160, 24, 192, 32}, ""}},
        {&password, {"按钮_登陆", "QPushButton", P, {85, 80, 80, 32}, "进入设置"}},
        {&password, {"按钮_修改密码", "QPushButton", P, {209, 80, 80, 32}, "修改密码"}},
    };
    // Each row checks name, class, parent, geometry and text. For the results window, two trailing
    // flags differ from the defaults on the heading and count rows.
    for (const WindowRow& row : rows)
        test::ExpectControl(row.window, row.control);
    // Nothing beyond the catalogue.
    // The designed 25, and two headings and eight edits for the names.
    EXPECT_EQ(settings.findChildren<QWidget*>(Qt::FindChildrenRecursively).size(), 35);
    EXPECT_EQ(results.findChildren<QWidget*>(Qt::FindChildrenRecursively).size(), 32);
    // A recursive count of exactly four means the label, the entry and the two buttons are the
    // password window's only widgets.
    EXPECT_EQ(password.findChildren<QWidget*>(Qt::FindChildrenRecursively).size(), 4);

    const FontRow settingsFonts[] = {
        {"标签1", "", 16, false},       {"标签2", "", 16, false},     {"单选框1", "", 16, false},
        {"单选框2", "", 16, false},     {"编辑框1", "宋体", 20, true}, {"编辑框8", "宋体", 20, true},
        {"标签3", "宋体", 11, false},   {"按钮1", "宋体", 16, false},
    };
    for (const FontRow& row : settingsFonts)
        ExpectFont(&settings, row);
    const FontRow resultsFonts[] = {
        {"标签1", "宋体", 16, true}, {"标签4", "宋体", 16, true},   {"编辑框1", "宋体", 20, true},
        {"编辑框8", "宋体", 20, true}, {"按钮1", "宋体", 16, false},  {"标签6", "宋体", 16, true},
        {"编辑框16", "宋体", 20, true}, {"按钮2", "宋体", 16, false},
    };
    for (const FontRow& row : resultsFonts)
        ExpectFont(&results, row);
    // Controls the design gives no font have the design's default one.
    for (QWidget* w : password.findChildren<QWidget*>())
        EXPECT_EQ(w->font(), DesignDefaultFont()) << w->objectName().toStdString();
    // The group box keeps the design default, while 标签3 inside it must carry 11 px 宋体. The label's
    // font is therefore set on the label itself and is not inherited from the box.
    EXPECT_EQ(settings.findChild<QWidget*>(QStringLiteral("分组框1"))->font(), DesignDefaultFont());

    // The entry shows every character as an asterisk; Enter means "进入设置".
    QLineEdit* entry = password.entry();
    EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
    // The style hint returns a character code, which is compared with the code of '*'.
    EXPECT_EQ(entry->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, entry), int(u'*'));
    // A default button in a QDialog is the one that Enter clicks.
    EXPECT_TRUE(password.enterButton()->isDefault());
}
