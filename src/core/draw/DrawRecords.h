#pragma once
// The journal lines of the draw's events: a landing (real or rehearsed), the
// undo of a landing and the clearing of the results, each built from
// config.a and jieguo.a as they stand after the event.
#include <QString>
#include <array>
#include <optional>

#include "core/host/Host.h"
#include "core/store/DrawJournal.h"
#include "core/store/ProgramFiles.h"
#include "core/store/WriteResult.h"

namespace quillaro {

// What "撤销上次中奖" did.
struct UndoOutcome {
    WriteResult counts;   // lowering the won count in jieguo.a
    WriteResult journal;  // the 撤销 line; not tried when counts failed
    JournalEntry line;    // the line written (its serial set when it was)
};

class DrawRecords {
public:
    DrawRecords(const ProgramFiles& files, Host& host);

    // A landing on slot 1..8 whose win is already in jieguo.a (rehearsal:
    // one that left jieguo.a alone): a 中奖 or 演练 line.
    WriteResult journalLanding(int slot, bool rehearsal) const;

    // The landing an undo would take back, from the journal as it is now.
    std::optional<JournalEntry> undoable() const;
    // Takes landing back: its slot's won count goes down by one (never below
    // 0), then a 撤销 line names it.
    UndoOutcome undo(const JournalEntry& landing) const;

    // The results were cleared; before holds the eight stored counts (slot 1
    // first) as they were just before.
    WriteResult journalClearing(const std::array<QString, 8>& before) const;

    // "j1=…;j2=…;…;j8=…", a count never won as 0.
    static QString countsText(const std::array<QString, 8>& counts);

private:
    // A line of kind for slot with the mode, the units left and the won
    // count read from the files now.
    JournalEntry lineFor(JournalKind kind, int slot) const;

    ProgramFiles files_;
    Host& host_;
};

}  // namespace quillaro
