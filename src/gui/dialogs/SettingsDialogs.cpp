#include "gui/dialogs/SettingsDialogs.h"

#include <QAction>

#include "gui/stage/MainWindow.h"
#include "gui/dialogs/DisplaySettingsPanel.h"
#include "gui/dialogs/PasswordWindow.h"
#include "gui/stage/ContextMenu.h"

namespace quillaro {

void InstallSettingsDialogs(MainWindow& window) {
    ContextMenu& menu = window.menu();
    QObject::connect(menu.item(QStringLiteral("奖项设置")), &QAction::triggered, &window,
                     [&window] { OpenPasswordWindow(window); });
    QObject::connect(menu.item(QStringLiteral("中奖结果")), &QAction::triggered, &window,
                     [&window] { OpenResultsWithPassword(window); });
    auto* panel = new DisplaySettingsPanel(window);
    QObject::connect(menu.item(QStringLiteral("其它设置")), &QAction::triggered, panel,
                     &DisplaySettingsPanel::open);
}

}  // namespace quillaro
