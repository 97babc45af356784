#pragma once
// The one right-click menu through which the operator reaches every setting.
// Each item has a name in the program (MenuItem) and its caption, which is
// also its objectName.
#include <QMenu>
#include <array>
#include <initializer_list>

namespace quillaro {

enum class MenuItem {
    PrizeSettings,
    OtherSettings,
    EnlargeWheel,  // hidden
    MainTitle,
    Subtitle,
    Results,
    Journal,
    UndoLastWin,
    Rehearsal,  // check mark while on
    Style1,
    Style2,
    Style3,
    Style4,
    MainTitleFont,
    SubtitleFont,
    ChangeBackground,
    RemoveBackground,
    ChangeMusic,
    MusicOn,
    MusicOff,
    FullScreen,
    Windowed,
    ScaleToScreen,  // in "显示屏幕", below the connected screens
    SoundTest,
    Help,
    About,
    Exit,
};

inline constexpr std::array<MenuItem, 4> kWheelStyleItems{MenuItem::Style1, MenuItem::Style2, MenuItem::Style3,
                                                          MenuItem::Style4};

// The submenu that lists the connected screens.
inline constexpr char16_t kScreenMenuCaption[] = u"显示屏幕";

class ContextMenu : public QMenu {
    Q_OBJECT
public:
    explicit ContextMenu(QWidget* parent);

    // The action of an item; every item exists.
    QAction* action(MenuItem item) const;
    // The item with this caption, in any submenu; nullptr if there is none.
    QAction* item(const QString& caption) const;
    // Opens at the mouse cursor, 3 pixels to the right and below.
    void openAtCursor();
    // Checks one item and unchecks the others of its group.
    void checkOnly(MenuItem item, std::initializer_list<MenuItem> group);
    void checkOnly(MenuItem item, const std::array<MenuItem, 4>& group);

private:
    std::array<QAction*, static_cast<int>(MenuItem::Exit) + 1> actions_{};
};

}  // namespace quillaro
