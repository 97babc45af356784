#pragma once
// What the settings dialogs and the password tell the operator.
#include <QString>

#include "gui/stage/SaveNotice.h"

namespace quillaro {

// Prize settings.
inline const QString kSavedMessage = QStringLiteral("设置成功！");
// Results.
inline const QString kClearQuestion = QStringLiteral("确定要清空中奖结果吗？");
inline const QString kClearCaption = QStringLiteral("确定清空吗？");
// Password.
inline const QString kWrongPasswordMessage = QStringLiteral("密码不正确！请重新输入。");
inline const QString kResultsWrongPasswordMessage = QStringLiteral("密码不正确！");
inline const QString kOldPasswordFirstMessage = QStringLiteral("请在密码框输入原始密码后再修改！");
inline const QString kNewPasswordPrompt = QStringLiteral("请输入密码");
inline const QString kPasswordTitle = QStringLiteral("请输入密码");
inline const QString kPasswordSetMessage = QStringLiteral("设置成功！请牢记您的密码！");
inline const QString kNoPasswordMessage = QStringLiteral("您没有设置任何密码！");
inline const QString kResultsPasswordPrompt =
    QStringLiteral("请输入密码（这里密码与奖项设置是同一个密码，初始密码为空！）");

// A write that did not reach the disk is never reported as done.
inline const QString kResultsNotClearedMessage = QStringLiteral("中奖结果未能清空！请检查程序文件夹是否可写。");
inline const QString kPasswordNotSavedMessage = QStringLiteral("密码未能保存！请检查程序文件夹是否可写。");
// A stored value is read back only up to kMaxValueBytes, so a longer stored
// password could never be typed again.
inline const QString kPasswordTooLongMessage =
    QStringLiteral("密码太长，未能保存！密码最多 %1 个字节（约 %2 个汉字）。");

// Display settings: a rolling speed the wheel could not step at.
inline const QString kStepIntervalInvalidMessage =
    QStringLiteral("滚动速度须为 1 到 10000 之间的整数（毫秒），请改正后再保存！");

}  // namespace quillaro
