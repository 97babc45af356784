/*
 * Maps the stored wheel style to a number 1..4, restores it at start-up, and handles the four menu
 * items that switch it. keys::kWheelStyles holds the stored values and kWheelStyleItems the menu
 * items in the same order, so index n-1 ties style n to its item and its value. Selecting a style
 * checks its item alone, shows its picture and writes its value.
 */
#include "gui/appearance/WheelStyles.h"

#include "gui/stage/AppContext.h"
#include "gui/stage/StageLayout.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/ContextMenu.h"
#include "core/store/SettingsStore.h"

namespace quillaro {

int StoredWheelStyle(const SettingsFile& settings) {
    const QString style = settings.read(keys::kWheelStyle);
    QStringList styleValues;
    for (const char16_t* value : keys::kWheelStyles)
        styleValues << QString::fromUtf16(value);
    // indexOf gives -1 for a missing or unknown value, so the result is 0; a value equal to the
    // second entry gives 1 + 1 = 2.
    return static_cast<int>(styleValues.indexOf(style)) + 1;
}

void RestoreWheelStyle(MainWindow& window, const SettingsFile& settings) {
    const int style = StoredWheelStyle(settings);
    // A style of 0 still shows wheel picture 1, but no item's check mark is touched.
    if (style > 0) {
        ShowWheelPicture(window, style);
        window.menu().checkOnly(kWheelStyleItems[style - 1], kWheelStyleItems);
    } else {
        ShowWheelPicture(window, 1);
    }
}

WheelStyles::WheelStyles(MainWindow& window) : QObject(&window), window_(window) {
    // n is captured by value, so each item's lambda keeps its own number from 1 to 4.
    for (int n = 1; n <= 4; ++n)
        connect(window.menu().action(kWheelStyleItems[n - 1]), &QAction::triggered, this, [this, n] { select(n); });
}

void WheelStyles::select(int n) {
    // A checkable item has already toggled itself when it is chosen; this
    // puts the mark back on it even when it was the checked one.
    window_.menu().checkOnly(kWheelStyleItems[n - 1], kWheelStyleItems);
    ShowWheelPicture(window_, n);
    AppContext& ctx = window_.context();
    TellIfNotSaved(ctx,
                   WriteSetting(ctx.files.settingsFile(), keys::kWheelStyle,
                                QString::fromUtf16(keys::kWheelStyles[n - 1])),
                   kSettingsNotSavedMessage);
}

}  // namespace quillaro
