#include "gui/appearance/WheelStyles.h"

#include "gui/stage/AppContext.h"
#include "gui/stage/StageLayout.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/ContextMenu.h"
#include "core/store/SettingsStore.h"

namespace quillaro {

WheelStyles::WheelStyles(MainWindow& window) : QObject(&window), window_(window) {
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
