#pragma once
// What differs between the main title and the subtitle.
#include <QString>

#include "gui/stage/MainWindow.h"

namespace quillaro {

class TransparentLabel;

struct TitleRole {
    TransparentLabel* label = nullptr;
    QString textKey;      // section zbt; also the start of its font keys
    QString defaultText;  // offered for editing while the key is missing
    QString prompt;       // prompt and title of the input box

    QString faceKey() const { return textKey + QStringLiteral("字体"); }
    QString sizeKey() const { return textKey + QStringLiteral("字体大小"); }
    QString colourKey() const { return textKey + QStringLiteral("字体颜色"); }
};

inline TitleRole MainTitleRole(MainWindow& window) {
    return {window.controls().mainTitle, QStringLiteral("主标题"), QStringLiteral("购物有奖活动"),
            QStringLiteral("请输入主标题")};
}

inline TitleRole SubtitleRole(MainWindow& window) {
    return {window.controls().subtitle, QStringLiteral("副标题"), QStringLiteral("---现场抽奖仪式---"),
            QStringLiteral("请输入副标题")};
}

}  // namespace quillaro
