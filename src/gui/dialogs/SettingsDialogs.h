#pragma once

namespace quillaro {
class MainWindow;
// Connects the menu items "奖项设置", "中奖结果", "抽奖记录" and "其它设置"
// to the password, the results, the journal and the display settings panel.
void InstallSettingsDialogs(MainWindow& window);
}  // namespace quillaro
