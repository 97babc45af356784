#pragma once
// The outcome of a write: success, or a reason the operator can read.
#include <QString>

#include "core/text/Messages.h"

namespace quillaro {

struct [[nodiscard]] WriteResult {
    bool ok = true;
    QString reason;  // empty when ok

    static WriteResult success() { return {}; }
    static WriteResult failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
    // message, followed by the reason on a line of its own.
    QString explained(const QString& message) const {
        return reason.isEmpty() ? message : message + kReasonLine.arg(reason);
    }
};

}  // namespace quillaro
