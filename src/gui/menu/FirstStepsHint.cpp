#include "gui/menu/FirstStepsHint.h"

#include <QAction>
#include <QEvent>

#include "core/store/SettingsStore.h"
#include "core/text/Messages.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/MainWindow.h"

namespace quillaro {

namespace {

constexpr int kBottomMargin = 16;

bool PrizesSet(const SettingsFile& settings) {
    for (const SettingKey& key : keys::kUnitCounts)
        if (!settings.read(key).isEmpty())
            return true;
    return false;
}

}  // namespace

FirstStepsHint::FirstStepsHint(MainWindow& window) : QLabel(kFirstStepsHint, &window), window_(window) {
    setObjectName(QStringLiteral("新手提示"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { background: rgba(0, 0, 0, 150); color: #FFFFFF;"
                                 " border-radius: 12px; padding: 8px 24px; }"));
    QFont small = font();
    small.setPixelSize(28);
    setFont(small);
    adjustSize();
    hide();
    if (PrizesSet(SettingsFile(window.context().files.settingsFile()))) {
        deleteLater();
        return;
    }
    window.installEventFilter(this);
    connect(&window.menu(), &QMenu::aboutToShow, this, &FirstStepsHint::dismiss);
    // The console offers prize settings without the menu.
    connect(window.menu().action(MenuItem::PrizeSettings), &QAction::triggered, this,
            &FirstStepsHint::dismissIfPrizesSet);
    place();
    show();
    raise();
}

void FirstStepsHint::dismiss() {
    window_.removeEventFilter(this);
    hide();
    deleteLater();
}

void FirstStepsHint::dismissIfPrizesSet() {
    if (PrizesSet(SettingsFile(window_.context().files.settingsFile())))
        dismiss();
}

void FirstStepsHint::place() {
    move((window_.width() - width()) / 2, window_.height() - height() - kBottomMargin);
}

bool FirstStepsHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Resize)
        place();
    return false;
}

}  // namespace quillaro
