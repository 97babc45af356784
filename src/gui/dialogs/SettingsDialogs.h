#pragma once

namespace quillaro {
class MainWindow;
// Connects the menu items "奖项设置", "中奖结果" and "其它设置" to the
// password, the results and the display settings panel.
void InstallSettingsDialogs(MainWindow& window);
}  // namespace quillaro
