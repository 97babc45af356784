/*
 * Puts the rehearsal switch of the draw model behind a password. The menu item's check mark and
 * the stage badge are set only from the model's rehearsalChanged signal.
 */
#include "gui/menu/RehearsalMode.h"

#include <QAction>

#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/RehearsalBadge.h"

namespace quillaro {

RehearsalMode::RehearsalMode(MainWindow& window, std::function<bool()> askPassword)
    : QObject(&window), window_(window), askPassword_(std::move(askPassword)) {
    setObjectName(QStringLiteral("RehearsalMode"));
    auto* badge = new RehearsalBadge(&window);
    QAction* item = window.menu().action(MenuItem::Rehearsal);
    connect(item, &QAction::triggered, this, &RehearsalMode::choose);
    connect(&window.context().draw, &DrawModel::rehearsalChanged, this, [item, badge](bool on) {
        item->setChecked(on);
        badge->setOn(on);
    });
}

void RehearsalMode::choose(bool wanted) {
    DrawModel& draw = window_.context().draw;
    const bool current = draw.rehearsal();
    // Triggering a checkable action has already flipped its mark, so the mark is reset to the
    // model's state. It changes only through rehearsalChanged once setRehearsal succeeds.
    window_.menu().action(MenuItem::Rehearsal)->setChecked(current);
    // The password is asked for only when the request would change something.
    if (wanted != current && askPassword_())
        draw.setRehearsal(wanted);
}

}  // namespace quillaro
