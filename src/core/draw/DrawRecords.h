#pragma once
// The two records of the draw's events, kept in agreement: the journal
// (抽奖记录.csv) and the won counts (jieguo.a). The journal is written first:
// its line is the event, and jieguo.a follows it. A landing, undo or clearing
// cut between the two (a kill, a power cut, a full disk) leaves jieguo.a one
// event behind the journal's last line; that one event is completed at the
// next start and before the next event is written. A difference that one
// event cannot explain (a hand edit) is told and left alone.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/host/Host.h"
#include "core/store/DrawJournal.h"
#include "core/store/ProgramFiles.h"
#include "core/store/WriteResult.h"

namespace quillaro {

// What the journal says the won counts are: the newest 中奖 or 撤销 line of
// each slot after the last clearing, and the newest line that changed a count.
struct JournalCounts {
    std::array<std::optional<JournalEntry>, 8> lastOfSlot;
    std::optional<JournalEntry> lastClearing;
    std::optional<JournalEntry> lastChange;  // 中奖, 撤销 or 清空
};

// How jieguo.a stands against the journal.
struct CountsAgreement {
    enum class State {
        Agree,        // every count the journal speaks of is as it says
        Interrupted,  // jieguo.a is the journal's last change behind; completed holds the counts after it
        Differ,       // a difference no single event explains
    };
    State state = State::Agree;
    std::array<QString, 8> counted;                   // jieguo.a, slot 1 first
    std::array<std::optional<double>, 8> journalled;  // what the journal says; none: it says nothing
    std::array<QString, 8> completed;                 // Interrupted: jieguo.a as it should be

    // The slots whose counts differ, 1..8.
    std::vector<int> differingSlots() const;
};

// Compares counted (jieguo.a, slot 1 first) with what the journal says.
CountsAgreement CompareCounts(const JournalCounts& journal, const std::array<QString, 8>& counted);

// What bringing the records into agreement found and did.
struct CountsCheck {
    CountsAgreement agreement;     // as found
    bool journalReadable = true;   // false: nothing could be compared
    QString reason;                // why the journal or jieguo.a could not be read
    WriteResult completion;        // writing jieguo.a when an event was completed
    // Whether the records now agree (after a completion that was saved).
    bool agreeNow() const;
};

// What "撤销上次中奖" did.
struct UndoOutcome {
    WriteResult journal;  // the 撤销 line; nothing else is tried when it fails
    WriteResult counts;   // lowering the won count in jieguo.a
    JournalEntry line;    // the line written (its serial set when it was)
};

class DrawRecords {
public:
    DrawRecords(const ProgramFiles& files, Host& host);

    // Reads what the journal says of the counts, from its end back to the
    // last clearing (or as far as it takes to find a line of every slot).
    JournalCounts journalCounts(bool* readable = nullptr, QString* reason = nullptr) const;

    // Compares jieguo.a with the journal and completes an interrupted event
    // in jieguo.a; changes nothing when they differ otherwise.
    CountsCheck settle() const;

    // A landing on slot 1..8: its 中奖 line, then one more won in jieguo.a.
    // A rehearsal gets its 演练 line and leaves jieguo.a alone. Fails, with
    // nothing written, when an interrupted event cannot be completed first
    // or the line cannot be written; fails with the line written when
    // jieguo.a cannot be (the next start completes it).
    // unitsLeft, when given, is the 剩余 of its line (a shared stock's).
    WriteResult recordLanding(int slot, bool rehearsal, std::optional<qint64> unitsLeft = std::nullopt) const;

    // The landing an undo would take back, from the end of the journal.
    UndoableLanding undoable() const;
    // Takes landing back: a 撤销 line names it, then its slot's won count
    // goes down by one (never below 0).
    UndoOutcome undo(const JournalEntry& landing) const;

    // Clears the results: a 清空 line with the eight counts before, then
    // every count 0 in jieguo.a. Fails with nothing changed when the line
    // cannot be written.
    WriteResult recordClearing() const;

    // "j1=…;j2=…;…;j8=…", a count never won as 0.
    static QString countsText(const std::array<QString, 8>& counts);
    // The counts of such a text, slot 1 first; none when it is not one.
    static std::optional<std::array<QString, 8>> countsOfText(const QString& text);

    // One line per differing slot: "奖项3（电视机）：中奖结果 2，抽奖记录 3".
    QString describeDifference(const CountsAgreement& agreement) const;

private:
    // A line of kind for slot with the mode, and the won count total after
    // the event with the units left then.
    JournalEntry lineFor(JournalKind kind, int slot, const QString& total) const;
    // Completes an interrupted event before another is written.
    WriteResult settleBeforeWriting() const;

    ProgramFiles files_;
    Host& host_;
};

}  // namespace quillaro
