/*
 * Builds the stage's right-click menu from one ordered table. Submenus are created as their rows
 * appear, and each action is stored by its MenuItem index for action(). Captions double as object
 * names, so item() can find any entry by its text.
 */
#include "gui/stage/ContextMenu.h"

#include <QCursor>

namespace quillaro {

namespace {
QAction* addItem(QMenu* menu, const QString& text, bool checkable = false, bool checked = false) {
    QAction* action = menu->addAction(text);
    // The caption becomes the object name that item() searches for.
    action->setObjectName(text);
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

QMenu* addSubmenu(QMenu* menu, const QString& text) {
    QMenu* sub = menu->addMenu(text);
    sub->setObjectName(text);
    // The submenu and its menu action both take the caption. item() then has to choose between
    // them.
    sub->menuAction()->setObjectName(text);
    return sub;
}
}  // namespace

ContextMenu::ContextMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("设置"));
    // The menu as the operator sees it, top to bottom: each item once, with
    // the submenu it sits in (none: the menu itself).
    struct Row {
        MenuItem item;
        const char16_t* caption;
        const char16_t* submenu;
        bool checkable;
        bool checked;
    };
    // Rows of one submenu must be next to each other: a change of submenu name starts a new
    // submenu.
    static const Row rows[] = {
        {MenuItem::PrizeSettings, u"奖项设置", nullptr, false, false},
        {MenuItem::OtherSettings, u"其它设置", nullptr, false, false},
        {MenuItem::EnlargeWheel, u"转盘放大", nullptr, false, false},
        {MenuItem::MainTitle, u"主标题", nullptr, false, false},
        {MenuItem::Subtitle, u"副标题", nullptr, false, false},
        {MenuItem::Results, u"中奖结果", nullptr, false, false},
        {MenuItem::Journal, u"抽奖记录", nullptr, false, false},
        {MenuItem::UndoLastWin, u"撤销上次中奖", nullptr, false, false},
        {MenuItem::Rehearsal, u"演练模式", nullptr, true, false},
        {MenuItem::Style1, u"样式一", u"转盘样式", true, true},
        {MenuItem::Style2, u"样式二", u"转盘样式", true, false},
        {MenuItem::Style3, u"样式三", u"转盘样式", true, false},
        {MenuItem::Style4, u"样式四", u"转盘样式", true, false},
        {MenuItem::MainTitleFont, u"主标题字体", u"字体颜色设置", false, false},
        {MenuItem::SubtitleFont, u"副标题字体", u"字体颜色设置", false, false},
        {MenuItem::ChangeBackground, u"更换背景图", u"背景图控制", false, false},
        {MenuItem::RemoveBackground, u"取消背景图", u"背景图控制", false, false},
        {MenuItem::ChangeMusic, u"更换背景音乐", u"背景音乐控制", false, false},
        {MenuItem::MusicOn, u"启用背景音乐", u"背景音乐控制", true, false},
        {MenuItem::MusicOff, u"禁用背景音乐", u"背景音乐控制", true, false},
        {MenuItem::FullScreen, u"全屏", u"界面大小", true, false},
        {MenuItem::Windowed, u"窗口", u"界面大小", true, false},
        {MenuItem::ScaleToScreen, u"按屏幕缩放", kScreenMenuCaption, true, true},
        {MenuItem::SoundTest, u"声音测试", nullptr, false, false},
        {MenuItem::Help, u"帮助", nullptr, false, false},
        {MenuItem::About, u"关于", nullptr, false, false},
        {MenuItem::Exit, u"退出", nullptr, false, false},
    };
    QMenu* submenu = nullptr;
    for (const Row& row : rows) {
        QMenu* into = this;
        if (row.submenu) {
            const QString name = QString::fromUtf16(row.submenu);
            // For example, "样式一" to "样式四" all go into one "转盘样式". The next row's "字体颜色设置" differs,
            // so a new submenu is made for it.
            if (!submenu || submenu->objectName() != name)
                submenu = addSubmenu(this, name);
            into = submenu;
        }
        // Each MenuItem's integer value indexes actions_, so every value in the table must fall
        // inside that array.
        actions_[static_cast<int>(row.item)] = addItem(into, QString::fromUtf16(row.caption), row.checkable, row.checked);
    }
    // The item is hidden but still built, so action(MenuItem::EnlargeWheel) still returns a live
    // action.
    action(MenuItem::EnlargeWheel)->setVisible(false);
}

QAction* ContextMenu::action(MenuItem item) const { return actions_[static_cast<int>(item)]; }

QAction* ContextMenu::item(const QString& text) const {
    // findChildren searches recursively, so it also finds actions inside submenus and the
    // submenus' own menu actions.
    const auto actions = findChildren<QAction*>(text);
    // A plain item is preferred over a submenu's action with the same name. When only the submenu
    // matches, its action is returned, and when nothing matches, the result is nullptr.
    for (QAction* action : actions)
        if (!action->menu())
            return action;
    return actions.isEmpty() ? nullptr : actions.first();
}

// The menu opens 3 px to the right of and below the pointer.
void ContextMenu::openAtCursor() { popup(QCursor::pos() + QPoint(3, 3)); }

void ContextMenu::checkOnly(MenuItem item, std::initializer_list<MenuItem> group) {
    // Checks item and clears every other member of group. An item outside the group leaves the
    // whole group unchecked.
    for (MenuItem other : group)
        action(other)->setChecked(other == item);
}

void ContextMenu::checkOnly(MenuItem item, const std::array<MenuItem, 4>& group) {
    // Same rule as above for a fixed group of four.
    for (MenuItem other : group)
        action(other)->setChecked(other == item);
}

}  // namespace quillaro
