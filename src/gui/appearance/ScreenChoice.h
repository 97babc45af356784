#pragma once
// The screen the stage is shown on ("显示屏幕", key "显示屏幕"): every
// connected screen by its name and size, the one in use checked; and whether
// the stage is scaled to the screen ("按屏幕缩放", key "舞台缩放").
#include <QList>
#include <QObject>
#include <QString>

#include "core/host/Host.h"

class QAction;
class QActionGroup;
class QMenu;

namespace quillaro {

class MainWindow;
class SettingsFile;

// Start-up, before anything is laid out: the stored scaling and the stored
// screen (the primary one while it is not connected) become the stage's.
void RestoreScreen(MainWindow& window, const SettingsFile& settings);

// How the menu names a screen among all: "PROJ（1920×1080）", its model when
// no other screen has the same, the primary one marked "（主屏幕）".
QString ScreenCaption(const ScreenInfo& screen, const QList<ScreenInfo>& all);

class ScreenChoice : public QObject {
    Q_OBJECT
public:
    explicit ScreenChoice(MainWindow& window);

    // Lists the connected screens in the submenu (done each time it opens).
    void listScreens();
    // Moves the stage to the screen of that name, in the current size
    // preset, and stores the name.
    void choose(const QString& name);
    // Scales the stage to each screen, or draws a unit as a pixel, and stores it.
    void setScaled(bool on);
    // A screen was connected or disconnected: the stage goes back to the
    // stored screen when it is there again, to the primary one when its own
    // screen is gone. The draw in progress goes on.
    void screensChanged();

private:
    // The current size preset, on the host's stage screen.
    void place();

    MainWindow& window_;
    QMenu* submenu_ = nullptr;
    QActionGroup* group_ = nullptr;
    QAction* separator_ = nullptr;
    QString stored_;
};

}  // namespace quillaro
