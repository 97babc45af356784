#include "gui/app/Features.h"

#include "core/store/PrizeNames.h"
#include "core/store/SettingKeys.h"
#include "core/store/SettingsStore.h"
#include "core/text/Messages.h"
#include "core/text/TextNumber.h"
#include <QTimer>
#include "gui/stage/AppContext.h"
#include "gui/widgets/PictureBox.h"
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

namespace {

// A joined campaign's prizes are the event's now (config.a holds them): the
// wheel names them and the box counts them.
void ShowJoinedPrizes(MainWindow& window) {
    const SettingsFile settings(window.context().files.settingsFile());
    for (int n = 1; n <= 8; ++n)
        window.controls().SlotFrames[n - 1]->setCaption(PrizeName(settings, n));
    if (settings.read(keys::kUnitCounts[0]).isEmpty())
        return;
    std::array<int32_t, 8> counts{};
    for (int i = 0; i < 8; ++i)
        counts[i] = TextToInt(settings.read(keys::kUnitCounts[i]));
    window.context().draw.setSlotCounts(counts);
}

}  // namespace

void InstallFeatures(MainWindow& window, StartOrder order) {
    // The shared prize stock when the event names a server; joined at once
    // (the answer comes on its own thread).
    AppContext& context = window.context();
    if (!context.stock) {
        context.stock = std::make_unique<StationStock>(context.files);
        if (context.stock->enabled()) {
            // Joined: the wheel shows the campaign's prizes. Not joined (a
            // password in the string, no server): the operator hears why at
            // once, not at the first stop press in front of the hall.
            QObject::connect(context.stock.get(), &StationStock::joined, &window, [&window](const QString& error) {
                if (error.isEmpty()) {
                    ShowJoinedPrizes(window);
                    return;
                }
                QTimer::singleShot(0, &window, [&window, error] {
                    window.context().host.messageBox(kSharedUnreachable + error, kOkOnly | kInformation, kDrawCaption);
                });
            }, Qt::QueuedConnection);
            context.stock->join();
        }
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
