#pragma once

namespace quillaro {
// The program speaks Chinese whatever the machine's locale: the default
// locale and the one Qt's controls take for the machine's are Chinese in
// China, so dates, numbers and sizes (the file dialog's list included) are
// written the Chinese way, and Qt's own texts (the file, font and colour
// dialogs, message-box buttons) come from Qt's Chinese translation,
// qtbase_zh_CN, when it is installed (Debian's qt6-translations-l10n), the
// few kinds of files it lacks from our own words. Call after creating the
// QApplication, before any window.
void UseChineseLocale();
}  // namespace quillaro
