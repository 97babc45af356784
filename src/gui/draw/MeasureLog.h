#pragma once
// A file the measuring scripts name in an environment variable
// (QUILLARO_STEP_LOG, QUILLARO_BANNER_LOG, QUILLARO_FIREWORKS_LOG): the
// program appends a line to it at each event they time. Null when the
// variable is unset or the file cannot be opened; nothing else changes then.
#include <QFile>
#include <QString>
#include <memory>

namespace quillaro {

inline std::unique_ptr<QFile> OpenMeasureLog(const char* variable) {
    const QString path = qEnvironmentVariable(variable);
    if (path.isEmpty())
        return nullptr;
    auto log = std::make_unique<QFile>(path);
    if (!log->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return nullptr;
    return log;
}

}  // namespace quillaro
