#pragma once
// The geometry of the stage: the two interface size presets, the wheel's
// size and outline, and its built-in picture. Start-up, the menu and the
// display settings panel share them.
#include "core/store/DisplaySettings.h"
#include "core/store/WriteResult.h"
#include "gui/stage/WheelLayout.h"

class QRect;
class QWidget;

namespace quillaro {

class MainWindow;

// Puts the window on the screen that shows this part of the desktop (in
// stage units), keeping its place when it already lies there.
void PutOnScreen(MainWindow& window, const QRect& screen);

// The two interface size presets, on the host's stage screen; each writes
// "界面大小" back.
WriteResult ApplyFullScreen(MainWindow& window);
WriteResult ApplyWindowed(MainWindow& window);

// One enlargement step of the wheel (grows from its top-left corner).
void EnlargeWheel(MainWindow& window);
// Enlarges n times (none for n <= 0). Stops early at kMaxWheelSteps: larger
// counts would only build a wheel many times the screen's size and stall the
// program while it computes it.
void EnlargeWheelTimes(MainWindow& window, int n);
inline constexpr int kMaxWheelSteps = 30;

// Gives the control a rounded-rectangle outline with corner ellipse size
// corner: with 1000 a circle up to 1000 pixels, a rounded square beyond.
void RoundWheel(QWidget* control, int corner);

// The wheel's current geometry, and setting it (the frame keeps its corner).
WheelLayout ReadWheelLayout(MainWindow& window);
void ApplyWheelLayout(MainWindow& window, const WheelLayout& layout);

// A control's font size in points; 0 or less gives the default size.
void SetPointSize(QWidget* control, int points);

// The sizes the display settings give the stage, as "保存" on the panel
// applies them: the result picture, and the wheel enlarged from its base
// layout (so that the same size saved twice gives the same wheel).
void ShowDisplaySizes(MainWindow& window, const DisplaySettings& values);
// How the prizes' pictures fill the slots and the result picture.
void ShowPictureFit(MainWindow& window, PictureFit fit);

// Shows built-in wheel picture 1..4 in 图片框_背景.
void ShowWheelPicture(MainWindow& window, int style);
// The resource path of built-in wheel picture 1..4.
QString WheelPicturePath(int style);

}  // namespace quillaro
