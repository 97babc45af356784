/*
 * Holds the draw's phase and rehearsal flag, hands each record change to a DrawRecords made afresh
 * from files_ and host_, and emits signals so watchers read again. The setters emit only on a real
 * change.
 */
#include "core/draw/DrawModel.h"

namespace quillaro {

DrawModel::DrawModel(const ProgramFiles& files, Host& host, QObject* parent)
    : QObject(parent), files_(files), host_(host) {
    setObjectName(QStringLiteral("DrawModel"));
}

void DrawModel::setPhase(DrawPhase phase) {
    if (phase == phase_)
        return;
    phase_ = phase;
    emit phaseChanged(phase);
}

bool DrawModel::underWay() const {
    return phase_ == DrawPhase::Rolling || phase_ == DrawPhase::Stopping || phase_ == DrawPhase::Slowing;
}

void DrawModel::setRehearsal(bool on) {
    if (on == rehearsal_)
        return;
    rehearsal_ = on;
    emit rehearsalChanged(on);
}

WriteResult DrawModel::recordLanding(int slot, std::optional<qint64> unitsLeft) {
    const WriteResult recorded = records().recordLanding(slot, rehearsal_, unitsLeft);
    // The journal signal fires even when writing failed, since a line may still have been added.
    if (!rehearsal_)
        emit winRecorded(slot);
    emit journalChanged();
    return recorded;
}

UndoOutcome DrawModel::undo(const JournalEntry& landing) {
    const UndoOutcome outcome = records().undo(landing);
    // No signals when the 撤销 line was not written; the count change is not tried then.
    if (outcome.journal) {
        emit undone(landing.slot);
        emit journalChanged();
    }
    return outcome;
}

WriteResult DrawModel::clearResults() {
    const WriteResult cleared = records().recordClearing();
    emit this->cleared();
    emit journalChanged();
    return cleared;
}

}  // namespace quillaro
