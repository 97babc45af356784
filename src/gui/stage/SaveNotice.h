#pragma once
// Telling the operator that a change did not reach the disk.
#include <QString>

#include "gui/stage/AppContext.h"
#include "core/store/WriteResult.h"
#include "core/text/Messages.h"

namespace quillaro {

// Shows message with the reason when result failed: once per action, and
// never while the wheel rolls, where a box would stop the show (the change
// still shows on screen for this run).
inline void TellIfNotSaved(AppContext& context, const WriteResult& result, const QString& message) {
    if (!result && !context.draw.rolling())
        context.host.messageBox(result.explained(message), kOkOnly, QString());
}

}  // namespace quillaro
