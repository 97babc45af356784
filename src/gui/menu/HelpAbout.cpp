#include "gui/menu/HelpAbout.h"

#include <QAction>
#include <QDir>

#include "core/host/Host.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/MainWindow.h"

namespace quillaro {

void ShowHelp(Host& host, const QString& eventFolder) {
    // The last line tells the organiser where this event's files are.
    host.messageBox(QStringLiteral("1.双击各个图片，可以选择自己的抽奖图片！(图片不要过大，50K以下最好！)\r\n2.右键弹出菜单！") +
                        QStringLiteral("\r\n活动文件夹：") + QDir::toNativeSeparators(eventFolder),
                    kOkOnly, QStringLiteral("Quillaro帮助信息！"));
}

void ShowAbout(Host& host) {
    host.messageBox(QStringLiteral("自定义Quillaro软件V2.0"), kOkOnly, QStringLiteral("自定义Quillaro软件V2.0"));
}

void InstallHelpAbout(MainWindow& window) {
    Host& host = window.context().host;
    const QString eventFolder = window.context().files.dir();
    QObject::connect(window.menu().action(MenuItem::Help), &QAction::triggered, &window,
                     [&host, eventFolder] { ShowHelp(host, eventFolder); });
    QObject::connect(window.menu().action(MenuItem::About), &QAction::triggered, &window,
                     [&host] { ShowAbout(host); });
}

}  // namespace quillaro
