#pragma once
// What the operator is told about the draw. The draw engine only reports;
// the press and landing handlers show these.
#include <QString>

#include "core/host/Host.h"

namespace quillaro {

inline const QString kDrawCaption = QStringLiteral("Quillaro信息提示");

// The box is empty: no prizes set yet, or every unit has been won.
inline constexpr int kEmptyBoxStyle = kOkOnly | kInformation;
inline const QString kEmptyBoxMessage =
    QStringLiteral("1．如果是第一次运行程序，请先点击右键，选择奖项设置菜单，进行奖项设置！") +
    QStringLiteral("\r\n") + QStringLiteral("\r\n") +
    QStringLiteral("————————————————————————————") +  // 28 × U+2014
    QStringLiteral("\r\n") + QStringLiteral("\r\n") +
    QStringLiteral("2．如果是按奖品数量方式正在抽奖！应该是奖品数量已抽取完毕，清空抽奖结果后可以再重新抽奖！");

// The win was drawn and shown, but jieguo.a could not be written.
inline constexpr int kWinNotSavedStyle = kOkOnly | kInformation;
inline const QString kWinNotSavedMessage = QStringLiteral("中奖结果未能保存！请检查程序文件夹是否可写。");

// The landing stands, but its line could not be added to 抽奖记录.csv.
inline const QString kJournalNotSavedMessage = QStringLiteral("抽奖记录未能保存！请检查程序文件夹是否可写。");

}  // namespace quillaro
