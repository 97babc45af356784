#pragma once
// The outcome of a write: success, or a reason the operator can read.
#include <QString>

namespace quillaro {

struct [[nodiscard]] WriteResult {
    bool ok = true;
    QString reason;  // empty when ok

    static WriteResult success() { return {}; }
    static WriteResult failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
    // message, followed by the reason on a line of its own.
    QString explained(const QString& message) const {
        return reason.isEmpty() ? message : message + QStringLiteral("\r\n原因：") + reason;
    }
};

// What went wrong with a file, in words for the operator.
namespace reasons {
inline const QString kDiskFull = QStringLiteral("磁盘已满");
inline const QString kWriteProtected = QStringLiteral("文件夹或文件不可写");
inline const QString kIsFolder = QStringLiteral("这个名字是一个文件夹");
inline const QString kNotRegularFile = QStringLiteral("它不是普通文件");
inline const QString kTooLarge = QStringLiteral("文件太大");
inline const QString kUnreadable = QStringLiteral("文件无法读取");
inline const QString kSourceUnreadable = QStringLiteral("所选文件无法读取");
}  // namespace reasons

}  // namespace quillaro
