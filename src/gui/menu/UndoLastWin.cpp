#include "gui/menu/UndoLastWin.h"

#include <QAction>
#include <algorithm>

#include "core/draw/DrawMessages.h"
#include "core/draw/DrawRecords.h"
#include "core/store/PrizeNames.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/MainWindow.h"

namespace quillaro {

UndoLastWin::UndoLastWin(MainWindow& window, std::function<bool()> askPassword)
    : QObject(&window), window_(window), askPassword_(std::move(askPassword)) {
    setObjectName(QStringLiteral("UndoLastWin"));
    const DrawModel& draw = window.context().draw;
    QAction* item = window.menu().action(MenuItem::UndoLastWin);
    connect(item, &QAction::triggered, this, [this, &draw] {
        // A trigger that comes while a draw is under way anyway is refused
        // before the password.
        if (!draw.underWay() && askPassword_())
            undo();
    });
    connect(&window.menu(), &QMenu::aboutToShow, item, [item, &draw] { item->setEnabled(!draw.underWay()); });
}

void UndoLastWin::undo() {
    AppContext& ctx = window_.context();
    if (ctx.draw.underWay()) {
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
    const QString question = kUndoQuestion.arg(landing.time).arg(landing.serial).arg(PrizeLabel(landing.slot, landing.prizeName));
    if (ctx.host.messageBox(question, kOkCancel | kDefaultCancel, kUndoCaption) != kAnswerOk)
        return;
    // With a shared campaign the server takes it back first; a server away
    // takes back nothing, here or there.
    if (ctx.stock && ctx.stock->enabled() && landing.kind == JournalKind::Win) {
        if (const QString refused = ctx.stock->undoLastNow(); !refused.isEmpty()) {
            ctx.host.messageBox(kSharedUnreachable + refused, kOkOnly, kUndoCaption);
            return;
        }
    }
    const UndoOutcome outcome = ctx.draw.undo(landing);
    if (!outcome.journal) {
        ctx.host.messageBox(outcome.journal.explained(kUndoNotSavedMessage), kOkOnly, kUndoCaption);
        return;
    }
    if (!outcome.counts) {
        ctx.host.messageBox(outcome.counts.explained(kUndoNotSavedMessage), kNotSavedStyle, kDrawCaption);
        return;
    }
    ctx.host.messageBox(kUndoneMessage, kOkOnly, kUndoCaption);
}

}  // namespace quillaro
