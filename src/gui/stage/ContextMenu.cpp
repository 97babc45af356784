#include "gui/stage/ContextMenu.h"

#include <QCursor>

namespace quillaro {

namespace {
QAction* addItem(QMenu* menu, const QString& text, bool checkable = false, bool checked = false) {
    QAction* action = menu->addAction(text);
    action->setObjectName(text);
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

QMenu* addSubmenu(QMenu* menu, const QString& text) {
    QMenu* sub = menu->addMenu(text);
    sub->setObjectName(text);
    sub->menuAction()->setObjectName(text);
    return sub;
}
}  // namespace

ContextMenu::ContextMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("设置"));
    addItem(this, QStringLiteral("奖项设置"));
    addItem(this, QStringLiteral("其它设置"));
    addItem(this, QStringLiteral("转盘放大"))->setVisible(false);
    addItem(this, QStringLiteral("主标题"));
    addItem(this, QStringLiteral("副标题"));
    addItem(this, QStringLiteral("中奖结果"));
    QMenu* styles = addSubmenu(this, QStringLiteral("转盘样式"));
    addItem(styles, QStringLiteral("样式一"), true, true);
    addItem(styles, QStringLiteral("样式二"), true);
    addItem(styles, QStringLiteral("样式三"), true);
    addItem(styles, QStringLiteral("样式四"), true);
    QMenu* fonts = addSubmenu(this, QStringLiteral("字体颜色设置"));
    addItem(fonts, QStringLiteral("主标题字体"));
    addItem(fonts, QStringLiteral("副标题字体"));
    QMenu* background = addSubmenu(this, QStringLiteral("背景图控制"));
    addItem(background, QStringLiteral("更换背景图"));
    addItem(background, QStringLiteral("取消背景图"));
    QMenu* music = addSubmenu(this, QStringLiteral("背景音乐控制"));
    addItem(music, QStringLiteral("更换背景音乐"));
    addItem(music, QStringLiteral("启用背景音乐"), true);
    addItem(music, QStringLiteral("禁用背景音乐"), true);
    QMenu* size = addSubmenu(this, QStringLiteral("界面大小"));
    addItem(size, QStringLiteral("全屏"), true);
    addItem(size, QStringLiteral("窗口"), true);
    addItem(this, QStringLiteral("帮助"));
    addItem(this, QStringLiteral("关于"));
    addItem(this, QStringLiteral("退出"));
}

QAction* ContextMenu::item(const QString& text) const {
    const auto actions = findChildren<QAction*>(text);
    for (QAction* action : actions)
        if (!action->menu())
            return action;
    return actions.isEmpty() ? nullptr : actions.first();
}

void ContextMenu::openAtCursor() { popup(QCursor::pos() + QPoint(3, 3)); }

void ContextMenu::checkOnly(const QString& text, const QStringList& group) {
    for (const QString& other : group)
        if (QAction* action = item(other))
            action->setChecked(other == text);
}

}  // namespace quillaro
