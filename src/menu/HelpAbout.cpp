/*
 * Shows the program's fixed help and about texts through the host, each in a message box with only
 * an OK button.
 */
#include "menu/HelpAbout.h"

#include "ui/Host.h"

namespace quillaro {

void ShowHelp(Host& host) {
    host.messageBox(QStringLiteral("1.双击各个图片，可以选择自己的抽奖图片！(图片不要过大，50K以下最好！)\r\n2.右键弹出菜单！"),
                    kOkOnly, QStringLiteral("Quillaro帮助信息！"));
}

void ShowAbout(Host& host) {
    host.messageBox(QStringLiteral("自定义Quillaro软件V2.0"), kOkOnly, QStringLiteral("自定义Quillaro软件V2.0"));
}

}  // namespace quillaro
