#include "gui/stage/ExitQuestion.h"

#include "core/host/Host.h"

namespace quillaro {

bool ConfirmExit(Host& host, const std::function<void()>& quit) {
    const int answer = host.messageBox(QStringLiteral("确定退出程序吗？"), kOkCancel, QStringLiteral("确定退出吗？"));
    if (answer != kAnswerOk)
        return false;
    quit();
    return true;
}

}  // namespace quillaro
