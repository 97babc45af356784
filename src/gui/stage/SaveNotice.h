#pragma once
// Telling the operator that a change did not reach the disk.
#include <QString>

#include "gui/stage/AppContext.h"
#include "core/store/WriteResult.h"

namespace quillaro {

inline const QString kSettingsNotSavedMessage = QStringLiteral("设置未能保存！请检查程序文件夹是否可写。");
inline const QString kPictureNotSavedMessage = QStringLiteral("图片未能保存！请检查程序文件夹是否可写。");
inline const QString kBackgroundNotRemovedMessage = QStringLiteral("背景图未能取消！请检查程序文件夹是否可写。");
inline const QString kMusicNotSavedMessage = QStringLiteral("背景音乐未能保存！请检查程序文件夹是否可写。");

// Shows message with the reason when result failed: once per action, and
// never while the wheel rolls, where a box would stop the show (the change
// still shows on screen for this run).
inline void TellIfNotSaved(AppContext& context, const WriteResult& result, const QString& message) {
    if (!result && !context.draw.RollingFlag)
        context.host.messageBox(result.explained(message), kOkOnly, QString());
}

}  // namespace quillaro
