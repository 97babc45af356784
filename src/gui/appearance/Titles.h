#pragma once
// What differs between the main title and the subtitle.
#include <QString>

#include "core/store/SettingKeys.h"
#include "gui/stage/MainWindow.h"

namespace quillaro {

class TransparentLabel;

struct TitleRole {
    TransparentLabel* label = nullptr;
    SettingKey textKey;
    keys::TitleFontKeys fontKeys;
    QString defaultText;  // offered for editing while the key is missing
    QString prompt;       // prompt and title of the input box
};

inline TitleRole MainTitleRole(MainWindow& window) {
    return {window.controls().mainTitle, keys::kMainTitle, keys::kMainTitleFont, QStringLiteral("购物有奖活动"),
            QStringLiteral("请输入主标题")};
}

inline TitleRole SubtitleRole(MainWindow& window) {
    return {window.controls().subtitle, keys::kSubtitle, keys::kSubtitleFont, QStringLiteral("---现场抽奖仪式---"),
            QStringLiteral("请输入副标题")};
}

}  // namespace quillaro
