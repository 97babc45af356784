#pragma once
// What differs between the main title and the subtitle.
#include <QString>

#include "core/store/SettingKeys.h"
#include "core/text/Messages.h"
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
    return {window.controls().mainTitle, keys::kMainTitle, keys::kMainTitleFont, kMainTitleOffered,
            kMainTitlePrompt};
}

inline TitleRole SubtitleRole(MainWindow& window) {
    return {window.controls().subtitle, keys::kSubtitle, keys::kSubtitleFont, kSubtitleOffered,
            kSubtitlePrompt};
}

}  // namespace quillaro
