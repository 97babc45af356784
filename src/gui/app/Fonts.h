#pragma once

namespace quillaro {
// Maps the design's Windows faces 宋体 and 隶书 to the closest faces that the
// install step brings from Debian's font packages.
void InstallFontSubstitutes();

// The application's font, which every control without a font of its own and
// every standard dialog uses. Call after creating the QApplication.
void InstallApplicationFont();
}  // namespace quillaro
