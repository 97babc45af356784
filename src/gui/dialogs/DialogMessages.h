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
// Journal, undo and rehearsal.
inline const QString kJournalLinesMessage = QStringLiteral("共 %1 行记录，最新的在最上面。");
inline const QString kJournalSkippedMessage = QStringLiteral("另有 %1 行不完整（如断电时正在写入），已略过。");
inline const QString kJournalUnreadableMessage = QStringLiteral("抽奖记录无法读取：%1。");
inline const QString kJournalExportFilter = QStringLiteral("CSV 文件|*.csv");
inline const QString kJournalExportedMessage = QStringLiteral("导出成功！");
inline const QString kJournalNotExportedMessage = QStringLiteral("抽奖记录未能导出！请检查所选的位置是否可写。");
inline const QString kJournalExportOntoItselfMessage = QStringLiteral("不能导出到抽奖记录本身，请另选一个位置。");
inline const QString kUndoCaption = QStringLiteral("撤销上次中奖");
inline const QString kNothingToUndoMessage = QStringLiteral("没有可以撤销的中奖（上次清空之后没有未撤销的中奖）。");
inline const QString kUndoQuestion = QStringLiteral("确定要撤销这次中奖吗？\r\n\r\n时间：%1\r\n序号：%2\r\n奖项：%3");
inline const QString kUndoWhileRollingMessage = QStringLiteral("正在抽奖，抽奖停下后才能撤销。");
inline const QString kUndoNotSavedMessage = QStringLiteral("撤销未能保存！请检查程序文件夹是否可写。");
inline const QString kUndoneMessage = QStringLiteral("撤销成功！");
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
