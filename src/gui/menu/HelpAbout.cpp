/*
 * Binds the menu's help and about items to message boxes.
 */
#include "gui/menu/HelpAbout.h"

#include <QAction>
#include <QDir>

#include "core/host/Host.h"
#include "core/text/Messages.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/MainWindow.h"

namespace quillaro {

void ShowHelp(Host& host, const QString& eventFolder) {
    // The last line tells the organiser where this event's files are.
    host.messageBox(kHelpMessage.arg(QDir::toNativeSeparators(eventFolder)), kOkOnly, kHelpCaption);
}

void ShowAbout(Host& host) {
    host.messageBox(kAboutMessage, kOkOnly, kAboutCaption);
}

void InstallHelpAbout(MainWindow& window) {
    Host& host = window.context().host;
    // The folder is copied into the lambda when it is installed. The host is held by reference,
    // and using the window as the context object drops both connections with it.
    const QString eventFolder = window.context().files.dir();
    QObject::connect(window.menu().action(MenuItem::Help), &QAction::triggered, &window,
                     [&host, eventFolder] { ShowHelp(host, eventFolder); });
    QObject::connect(window.menu().action(MenuItem::About), &QAction::triggered, &window,
                     [&host] { ShowAbout(host); });
}

}  // namespace quillaro
