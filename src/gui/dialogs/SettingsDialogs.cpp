/*
 * Wires four context-menu items of the main window to their dialogs. Prize settings open the
 * password window, and results go through OpenResultsWithPassword. The journal opens only once
 * AskResultsPassword returns true. "Other settings" opens the display settings panel, which is
 * looked up among the window's direct children and created only when none is found.
 */
#include "gui/dialogs/SettingsDialogs.h"

#include <QAction>

#include "gui/stage/MainWindow.h"
#include "gui/dialogs/DisplaySettingsPanel.h"
#include "gui/dialogs/JournalWindow.h"
#include "gui/dialogs/PasswordWindow.h"
#include "gui/stage/ContextMenu.h"

namespace quillaro {

void InstallSettingsDialogs(MainWindow& window) {
    ContextMenu& menu = window.menu();
    QObject::connect(menu.action(MenuItem::PrizeSettings), &QAction::triggered, &window,
                     [&window] { OpenPasswordWindow(window); });
    QObject::connect(menu.action(MenuItem::Results), &QAction::triggered, &window,
                     [&window] { OpenResultsWithPassword(window); });
    // When AskResultsPassword returns false, nothing opens.
    QObject::connect(menu.action(MenuItem::Journal), &QAction::triggered, &window, [&window] {
        if (AskResultsPassword(window))
            OpenJournalWindow(window);
    });
    QObject::connect(menu.action(MenuItem::OtherSettings), &QAction::triggered, &window,
                     [&window] { InstallDisplaySettingsPanel(window).open(); });
}

DisplaySettingsPanel& InstallDisplaySettingsPanel(MainWindow& window) {
    // Only direct children are searched, so repeated calls return the panel found there instead of
    // building another.
    if (auto* panel = window.findChild<DisplaySettingsPanel*>(QString(), Qt::FindDirectChildrenOnly))
        return *panel;
    return *new DisplaySettingsPanel(window);
}

}  // namespace quillaro
