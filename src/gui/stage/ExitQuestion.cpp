/*
 * Asks the exit question through the host's message box; only an OK answer runs quit and returns
 * true.
 */
#include "gui/stage/ExitQuestion.h"

#include "core/host/Host.h"
#include "core/text/Messages.h"

namespace quillaro {

bool ConfirmExit(Host& host, const std::function<void()>& quit) {
    const int answer = host.messageBox(kExitQuestion, kOkCancel, kExitCaption);
    if (answer != kAnswerOk)
        return false;
    quit();
    return true;
}

}  // namespace quillaro
