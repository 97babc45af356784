/*
 * Wires the context menu's journal, undo and rehearsal items to the main window, each behind the
 * results password, and takes back the last win. UndoLastWin refuses while a draw is under way. It
 * then settles the draw records, finds the landing that can be undone, and checks the counts for
 * that landing's slot. After the operator confirms, it undoes the landing and reports the journal
 * write and the counts write separately.
 */
#include "gui/dialogs/DrawRecordMenu.h"

#include <QAction>
#include <QPushButton>
#include <algorithm>

#include "core/draw/DrawMessages.h"
#include "core/draw/DrawRecords.h"
#include "core/store/PrizeNames.h"
#include "gui/stage/SaveNotice.h"
#include "gui/dialogs/JournalWindow.h"
#include "gui/dialogs/PasswordWindow.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/RehearsalBadge.h"
#include "gui/widgets/DesignTimer.h"

namespace quillaro {

bool DrawUnderWay(MainWindow& window) {
    const MainControls& c = window.controls();
    // Any one of three signs counts as a draw under way: the rolling flag, the step timer running,
    // or the start/stop button greyed out.
    return window.context().draw.RollingFlag || c.stepTimer->isActive() || !c.startStopButton->isEnabled();
}

QString PrizeShown(const JournalEntry& landing) { return PrizeLabel(landing.slot, landing.prizeName); }

void UndoLastWin(MainWindow& window) {
    AppContext& ctx = window.context();
    if (DrawUnderWay(window)) {
        ctx.host.messageBox(kUndoWhileRollingMessage, kOkOnly, kUndoCaption);
        return;
    }
    const DrawRecords records(ctx.files, ctx.host);
    // Only a landing both records hold is taken back: an event cut between
    // the two is completed first, and nothing is done while they differ on
    // the landing's prize or the journal cannot be read.
    const CountsCheck check = records.settle();
    const UndoableLanding found = records.undoable();
    if (!check.journalReadable || !found.readable) {
        ctx.host.messageBox(kUndoJournalUnreadableMessage, kOkOnly, kUndoCaption);
        return;
    }
    if (!found.landing) {
        ctx.host.messageBox(kNothingToUndoMessage, kOkOnly, kUndoCaption);
        return;
    }
    const JournalEntry& landing = *found.landing;
    // A disagreement on other slots does not block the undo. Only when the landing's own slot
    // differs is it reported, and every other slot's journalled count is cleared first so the
    // message names only that slot.
    if (!check.agreeNow()) {
        const std::vector<int> differing = check.agreement.differingSlots();
        if (std::find(differing.begin(), differing.end(), landing.slot) != differing.end()) {
            CountsAgreement only = check.agreement;
            for (int slot = 1; slot <= 8; ++slot)
                if (slot != landing.slot)
                    only.journalled[slot - 1].reset();
            ctx.host.messageBox(kUndoRecordsDifferMessage.arg(records.describeDifference(only)), kOkOnly,
                                kUndoCaption);
            return;
        }
    }
    const QString question = kUndoQuestion.arg(landing.time).arg(landing.serial).arg(PrizeShown(landing));
    if (ctx.host.messageBox(question, kOkCancel | kDefaultCancel, kUndoCaption) != kAnswerOk)
        return;
    const UndoOutcome outcome = records.undo(landing);
    // The journal is written first, and if that fails nothing is announced. Once it succeeds, the
    // window is told of the change even when the counts then fail to save.
    if (!outcome.journal) {
        ctx.host.messageBox(outcome.journal.explained(kUndoNotSavedMessage), kOkOnly, kUndoCaption);
        return;
    }
    emit window.winRecorded(landing.slot);
    emit window.journalChanged();
    if (!outcome.counts) {
        ctx.host.messageBox(outcome.counts.explained(kUndoNotSavedMessage), kNotSavedStyle, kDrawCaption);
        return;
    }
    ctx.host.messageBox(kUndoneMessage, kOkOnly, kUndoCaption);
}

// The badge is found by its object name. Without a badge, only the flag and the check mark change.
void SetRehearsal(MainWindow& window, bool on) {
    window.context().draw.Rehearsal = on;
    window.menu().action(MenuItem::Rehearsal)->setChecked(on);
    if (auto* badge = window.findChild<RehearsalBadge*>(QStringLiteral("演练标记")))
        badge->setOn(on);
}

void InstallDrawRecordMenu(MainWindow& window) {
    ContextMenu& menu = window.menu();
    // The badge is parented to the window, which owns it; SetRehearsal looks it up later by object
    // name.
    new RehearsalBadge(&window);
    QObject::connect(menu.action(MenuItem::Journal), &QAction::triggered, &window, [&window] {
        if (AskResultsPassword(window))
            OpenJournalWindow(window);
    });
    QAction* undo = menu.action(MenuItem::UndoLastWin);
    QObject::connect(undo, &QAction::triggered, &window, [&window] {
        // Not while a draw is under way: the item is greyed then, and a
        // trigger that comes anyway is refused before the password.
        if (DrawUnderWay(window))
            return;
        if (AskResultsPassword(window))
            UndoLastWin(window);
    });
    // The greying is refreshed each time the menu is about to show, so it matches the draw's state
    // at that moment.
    QObject::connect(&menu, &QMenu::aboutToShow, undo, [&window, undo] { undo->setEnabled(!DrawUnderWay(window)); });
    QAction* rehearsal = menu.action(MenuItem::Rehearsal);
    QObject::connect(rehearsal, &QAction::triggered, &window, [&window, rehearsal](bool wanted) {
        // The check mark moves only once the password is right.
        const bool current = window.context().draw.Rehearsal;
        // The action has already toggled its check mark when it triggers, so the mark is first put
        // back to the current state. SetRehearsal moves it only after a correct password.
        rehearsal->setChecked(current);
        if (wanted != current && AskResultsPassword(window))
            SetRehearsal(window, wanted);
    });
}

}  // namespace quillaro
