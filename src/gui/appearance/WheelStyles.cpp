#include "gui/appearance/WheelStyles.h"

#include "gui/stage/AppContext.h"
#include "gui/stage/StageLayout.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/ContextMenu.h"
#include "core/store/SettingsStore.h"

namespace quillaro {

namespace {
const QStringList& styleItems() {
    static const QStringList items = {QStringLiteral("样式一"), QStringLiteral("样式二"), QStringLiteral("样式三"),
                                      QStringLiteral("样式四")};
    return items;
}
}  // namespace

WheelStyles::WheelStyles(MainWindow& window) : QObject(&window), window_(window) {
    for (int n = 1; n <= 4; ++n)
        connect(window.menu().item(styleItems()[n - 1]), &QAction::triggered, this, [this, n] { select(n); });
}

void WheelStyles::select(int n) {
    // A checkable item has already toggled itself when it is chosen; this
    // puts the mark back on it even when it was the checked one.
    window_.menu().checkOnly(styleItems()[n - 1], styleItems());
    ShowWheelPicture(window_, n);
    AppContext& ctx = window_.context();
    TellIfNotSaved(ctx,
                   WriteSetting(ctx.files.settingsFile(), keys::kWheelStyle,
                                QString::fromUtf16(keys::kWheelStyles[n - 1])),
                   kSettingsNotSavedMessage);
}

}  // namespace quillaro
