#include "gui/app/Features.h"

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/appearance/Appearance.h"
#include "gui/console/OperatorConsole.h"
#include "gui/dialogs/PasswordWindow.h"
#include "gui/dialogs/SettingsDialogs.h"
#include "gui/draw/RollingDraw.h"
#include "gui/menu/FirstStepsHint.h"
#include "gui/menu/HelpAbout.h"
#include "gui/menu/RehearsalMode.h"
#include "gui/menu/SoundTest.h"
#include "gui/menu/UndoLastWin.h"

namespace quillaro {

void InstallFeatures(MainWindow& window, StartOrder order) {
    // The shared prize stock when the event names a server; joined at once
    // (the answer comes on its own thread).
    AppContext& context = window.context();
    if (!context.stock) {
        context.stock = std::make_unique<StationStock>(context.files);
        if (context.stock->enabled())
            context.stock->join();
    }

    // The draw on screen: rolling, landing, keyboard, sound and fireworks.
    new RollingDraw(window);

    // Prize settings, results, journal, password and the display settings panel.
    InstallSettingsDialogs(window);

    // Undo and rehearsal, behind the password of the won counts.
    const auto askPassword = [&window] { return AskResultsPassword(window); };
    new UndoLastWin(window, askPassword);
    new RehearsalMode(window, askPassword);

    // Titles, fonts, wheel styles, dragging, background, music, prize pictures.
    InstallAppearance(window);

    // The sound check, help and about.
    new SoundTest(window);
    InstallHelpAbout(window);

    if (order == StartOrder::AllAtOnce)
        InstallAfterFirstFrame(window);
}

void InstallAfterFirstFrame(MainWindow& window) {
    // A new event's first start says where everything is (its letters take
    // a face of their own to load).
    FirstStepsHint::showIfNew(window);
    // The display settings panel, hidden until "其它设置".
    InstallDisplaySettingsPanel(window);
    // The operator's console on a screen of its own, beside the stage, with
    // the operator's windows opening there.
    if (!window.findChild<OperatorConsole*>(QString(), Qt::FindDirectChildrenOnly))
        new OperatorConsole(window);
}

}  // namespace quillaro
