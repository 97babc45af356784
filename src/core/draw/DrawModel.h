#pragma once
// The draw as the program knows it: its phase, its working state and its
// two records. The stage's controls, the results and journal windows and
// every other watcher follow its signals; whatever causes a change calls it,
// and it says what happened.
#include <QObject>
#include <array>
#include <cstdint>
#include <optional>

#include "core/draw/DrawRecords.h"
#include "core/draw/DrawState.h"
#include "core/host/Host.h"
#include "core/store/ProgramFiles.h"
#include "core/store/WriteResult.h"

namespace quillaro {

// Idle until the first start press; Rolling from a start press to the stop
// press; then Stopping (the very next step lands) or Slowing (the highlight
// slows down onto the prize drawn at the press); Landed once the prize is
// shown, until the next start press.
enum class DrawPhase { Idle, Rolling, Stopping, Slowing, Landed };

class DrawModel : public QObject {
    Q_OBJECT
public:
    DrawModel(const ProgramFiles& files, Host& host, QObject* parent = nullptr);

    DrawPhase phase() const { return phase_; }
    void setPhase(DrawPhase phase);
    // The one answer to "is a draw under way": from a start press until the
    // landing. The hall is watching the wheel then.
    bool underWay() const;
    bool rolling() const { return phase_ == DrawPhase::Rolling; }

    // The rolling's working state (the box, the highlight, the generator).
    DrawState& state() { return state_; }
    const DrawState& state() const { return state_; }

    // Units of each prize as the box is filled from them, slot 1 first.
    void setSlotCounts(const std::array<int32_t, 8>& counts) { state_.SlotCounts = counts; }

    // Rehearsal: landings leave jieguo.a and the box alone and are journalled
    // as 演练. Never stored, so every start of the program is for real.
    bool rehearsal() const { return rehearsal_; }
    void setRehearsal(bool on);

    // A landing on slot 1..8 goes into the records (DrawRecords::recordLanding);
    // the watchers hear of the win (not of a rehearsal's) and of the journal.
    // unitsLeft: the prize's units left after it, when a shared stock
    // says so (else they are this event's own quantity less its wins).
    WriteResult recordLanding(int slot, std::optional<qint64> unitsLeft = std::nullopt);
    // Takes landing back; the watchers hear of it once its line is written.
    UndoOutcome undo(const JournalEntry& landing);
    // Clears the won counts; the watchers hear of it in any case, as the
    // records are read again either way.
    WriteResult clearResults();

signals:
    void phaseChanged(DrawPhase phase);
    void rehearsalChanged(bool on);
    // A landing's win is in the records (or was attempted: read them again).
    void winRecorded(int slot);
    // An undo took back a win of slot.
    void undone(int slot);
    // The won counts were cleared.
    void cleared();
    // A line may have been added to the journal.
    void journalChanged();

private:
    DrawRecords records() const { return DrawRecords(files_, host_); }

    const ProgramFiles& files_;
    Host& host_;
    DrawPhase phase_ = DrawPhase::Idle;
    DrawState state_;
    bool rehearsal_ = false;
};

}  // namespace quillaro
