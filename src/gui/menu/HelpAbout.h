#pragma once
// The menu's help and about messages.

namespace quillaro {
class Host;
class MainWindow;
void ShowHelp(Host& host);
void ShowAbout(Host& host);
// Binds "帮助" and "关于" of the window's menu.
void InstallHelpAbout(MainWindow& window);
}  // namespace quillaro
