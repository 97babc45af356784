#pragma once

namespace quillaro {
class DisplaySettingsPanel;
class MainWindow;
// Connects the menu items "奖项设置", "中奖结果", "抽奖记录" and "其它设置"
// to the password, the results, the journal and the display settings panel.
// The panel itself is built by InstallDisplaySettingsPanel, or by "其它设置"
// when it is chosen before.
void InstallSettingsDialogs(MainWindow& window);
// The window's display settings panel, built (hidden) on the first call.
DisplaySettingsPanel& InstallDisplaySettingsPanel(MainWindow& window);
}  // namespace quillaro
