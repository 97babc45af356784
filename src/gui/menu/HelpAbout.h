#pragma once
// The menu's help and about messages.
class QString;

namespace quillaro {
class Host;
class MainWindow;
// The help text, and on its last line the folder that holds this event.
void ShowHelp(Host& host, const QString& eventFolder);
void ShowAbout(Host& host);
// Binds "帮助" and "关于" of the window's menu.
void InstallHelpAbout(MainWindow& window);
}  // namespace quillaro
