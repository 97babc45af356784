#pragma once
// The design's faces: 宋体 and 隶书 on the stage, 黑体 in dialogs. On Windows
// they are the system's own (SimSun, LiSu, SimHei); on Linux the closest
// faces the install step brings from Debian's font packages stand in. One
// file per system: FontsLinux.cpp and FontsWindows.cpp.

namespace quillaro {
// Maps the design's faces 宋体 and 隶书 to this system's faces.
void InstallFontSubstitutes();

// The application's font, which every control without a font of its own and
// every standard dialog uses. Call after creating the QApplication.
void InstallApplicationFont();
}  // namespace quillaro
