/*
 * Keeps the journal and jieguo.a in step: the journal is read backward into what it says each
 * slot's count is and compared with jieguo.a, and jieguo.a is completed when it is exactly the
 * journal's last change behind. Each writing method settles first, appends its journal line next
 * and changes jieguo.a last, so a cut between the two leaves a one-event gap that settle can
 * repair. Stores are built from files_ on every call; nothing is cached.
 */
#include "core/draw/DrawRecords.h"

#include <QStringList>
#include <algorithm>

#include "core/draw/DrawRules.h"
#include "core/store/PrizeNames.h"
#include "core/store/ResultsStore.h"
#include "core/store/SettingsStore.h"
#include "core/text/TextNumber.h"
#include "core/text/TimeText.h"

namespace quillaro {

namespace {

// An empty stored count shows as 0 in journal lines, clearing texts and difference messages.
QString countOrZero(const QString& stored) { return stored.isEmpty() ? QStringLiteral("0") : stored; }

// How the journal names the mode config.a is set to.
QString journalMode(const SettingsFile& settings) {
    return DrawModeOf(settings) == DrawMode::ByProbability ? kJournalByProbability : kJournalByQuantity;
}

// Every slot but except agrees with the journal.
bool othersAgree(const CountsAgreement& a, int except) {
    // Slots the journal is silent on are skipped and never block an interruption.
    for (int slot = 1; slot <= 8; ++slot) {
        if (slot == except || !a.journalled[slot - 1])
            continue;
        if (TextToNumber(a.counted[slot - 1]) != *a.journalled[slot - 1])
            return false;
    }
    return true;
}

}  // namespace

std::vector<int> CountsAgreement::differingSlots() const {
    std::vector<int> differing;
    for (int slot = 1; slot <= 8; ++slot)
        if (journalled[slot - 1] && TextToNumber(counted[slot - 1]) != *journalled[slot - 1])
            differing.push_back(slot);
    return differing;
}

// Example: the journal's last line is a 中奖 of slot 3 with total 5, jieguo.a has j3=4 and every
// other slot agrees; slot 3 differs, 4+1 equals 5, so the state is Interrupted and completed is
// jieguo.a with j3=5.
CountsAgreement CompareCounts(const JournalCounts& journal, const std::array<QString, 8>& counted) {
    CountsAgreement a;
    a.counted = counted;
    for (int slot = 1; slot <= 8; ++slot) {
        // A slot's newest line gives its count; without one, a clearing means 0 since then; with
        // neither, the journal says nothing.
        if (const std::optional<JournalEntry>& line = journal.lastOfSlot[slot - 1])
            a.journalled[slot - 1] = TextToNumber(line->total);
        else if (journal.lastClearing)
            a.journalled[slot - 1] = 0;  // cleared, and not won since
    }
    if (a.differingSlots().empty())
        return a;
    a.state = CountsAgreement::State::Differ;
    if (!journal.lastChange)
        return a;
    // Is jieguo.a exactly the journal's last change behind?
    const JournalEntry& last = *journal.lastChange;
    a.completed = counted;
    // An interrupted clearing leaves jieguo.a holding the counts its 清空 line kept; only if every
    // slot matches them numerically is the clearing completed by zeroing all eight.
    if (last.kind == JournalKind::Clear) {
        const std::optional<std::array<QString, 8>> before = DrawRecords::countsOfText(last.total);
        if (!before)
            return a;
        for (int slot = 1; slot <= 8; ++slot)
            if (TextToNumber(counted[slot - 1]) != TextToNumber((*before)[slot - 1]))
                return a;
        a.completed.fill(QStringLiteral("0"));
    } else {
        const double stored = TextToNumber(counted[last.slot - 1]);
        const double after = TextToNumber(last.total);
        // A win is behind when jieguo.a is one short of the line's total, an undo when it is one
        // over, e.g. a stored 3 against a total of 2.
        const bool behind = last.kind == JournalKind::Win ? stored + 1 == after : stored - 1 == after;
        // Any other slot differing means one event cannot explain it.
        if (!behind || !othersAgree(a, last.slot))
            return a;
        a.completed[last.slot - 1] = last.total;
    }
    a.state = CountsAgreement::State::Interrupted;
    return a;
}

// After an unreadable record the state stays Agree, so readability decides; Interrupted agrees
// only once its completion was saved.
bool CountsCheck::agreeNow() const {
    switch (agreement.state) {
    case CountsAgreement::State::Agree:
        return journalReadable;
    case CountsAgreement::State::Interrupted:
        return completion.ok;
    case CountsAgreement::State::Differ:
        return false;
    }
    return false;
}

DrawRecords::DrawRecords(const ProgramFiles& files, Host& host) : files_(files), host_(host) {}

// Reads from the newest line back; the callback returns whether to keep reading. Rehearsal lines
// change no count.
JournalCounts DrawRecords::journalCounts(bool* readable, QString* reason) const {
    JournalCounts counts;
    int slotsSeen = 0;
    const bool read = DrawJournal(files_).readBackward(
        [&](JournalEntry&& entry) {
            switch (entry.kind) {
            case JournalKind::Rehearsal:
                return true;
            case JournalKind::Clear:
                // The first count-changing line met is the newest, so lastChange is set once,
                // copied before entry is moved.
                if (!counts.lastChange)
                    counts.lastChange = entry;
                counts.lastClearing = std::move(entry);
                // Lines before a clearing no longer bear on the counts.
                return false;
            case JournalKind::Win:
            case JournalKind::Undo:
                if (!counts.lastChange)
                    counts.lastChange = entry;
                if (!counts.lastOfSlot[entry.slot - 1]) {
                    counts.lastOfSlot[entry.slot - 1] = std::move(entry);
                    ++slotsSeen;
                }
                // Whether a clearing comes before matters only for slots
                // not seen yet.
                return slotsSeen < 8;
            }
            return true;
        },
        reason);
    if (readable)
        *readable = read;
    return counts;
}

CountsCheck DrawRecords::settle() const {
    CountsCheck check;
    const JournalCounts journal = journalCounts(&check.journalReadable, &check.reason);
    if (!check.journalReadable)
        return check;
    bool countsReadable = true;
    const std::array<QString, 8> counted = ResultsStore(files_).ReadWonCounts(&countsReadable);
    // An unreadable jieguo.a is reported like an unreadable journal, so agreeNow gives false.
    if (!countsReadable) {
        check.journalReadable = false;
        check.reason = reasons::kUnreadable;
        return check;
    }
    check.agreement = CompareCounts(journal, counted);
    // Only Interrupted writes: just the slots whose text changes are set, then one save; Differ
    // leaves jieguo.a untouched.
    if (check.agreement.state == CountsAgreement::State::Interrupted) {
        SettingsFile file(files_.resultsFile());
        for (int slot = 1; slot <= 8; ++slot)
            if (check.agreement.completed[slot - 1] != counted[slot - 1])
                file.set(keys::kWonCounts[slot - 1], check.agreement.completed[slot - 1]);
        check.completion = file.save();
    }
    return check;
}

WriteResult DrawRecords::settleBeforeWriting() const {
    const CountsCheck check = settle();
    // Only a failed completion blocks the write; an unreadable or differing record does not.
    if (check.agreement.state == CountsAgreement::State::Interrupted)
        return check.completion;
    return WriteResult::success();
}

JournalEntry DrawRecords::lineFor(JournalKind kind, int slot, const QString& total) const {
    const SettingsFile settings(files_.settingsFile());
    JournalEntry line;
    line.time = TimeText(host_.localTime());
    line.kind = kind;
    line.slot = slot;
    line.prizeName = PrizeName(settings, slot);
    line.mode = journalMode(settings);
    // Units left are filled only in quantity mode, from the slot's configured units.
    if (DrawModeOf(settings) == DrawMode::ByQuantity)
        line.left = UnitsLeftText(settings.read(keys::kUnitCounts[slot - 1]), total);
    line.total = countOrZero(total);
    return line;
}

WriteResult DrawRecords::recordLanding(int slot, bool rehearsal, std::optional<qint64> unitsLeft) const {
    if (slot < 1 || slot > 8)
        return WriteResult::failure(reasons::kNoSuchSlot);
    const ResultsStore results(files_);
    // A rehearsal journals the current count unchanged and skips settling, as jieguo.a is left
    // alone.
    if (rehearsal) {
        JournalEntry line = lineFor(JournalKind::Rehearsal, slot, results.ReadWonCount(slot));
        return DrawJournal(files_).append(line);
    }
    if (const WriteResult settled = settleBeforeWriting(); !settled)
        return settled;
    const QString after = NumberToText(TextToNumber(results.ReadWonCount(slot)) + 1);
    JournalEntry line = lineFor(JournalKind::Win, slot, after);
    if (unitsLeft)
        line.left = QString::number(*unitsLeft);
    // Journal first: if jieguo.a then fails, the next settle finds it one win behind and completes
    // it.
    if (const WriteResult journalled = DrawJournal(files_).append(line); !journalled)
        return journalled;
    return results.WriteWonCount(slot, after);
}

UndoableLanding DrawRecords::undoable() const { return DrawJournal(files_).lastUndoableWin(); }

UndoOutcome DrawRecords::undo(const JournalEntry& landing) const {
    UndoOutcome outcome;
    outcome.journal = settleBeforeWriting();
    if (!outcome.journal)
        return outcome;
    const ResultsStore results(files_);
    // Never below zero: a stored 0 gives 0 again.
    const QString after = NumberToText(std::max(0.0, TextToNumber(results.ReadWonCount(landing.slot)) - 1));
    outcome.line = lineFor(JournalKind::Undo, landing.slot, after);
    outcome.line.undoes = landing.serial;
    outcome.journal = DrawJournal(files_).append(outcome.line);
    if (!outcome.journal)
        return outcome;
    // Tried only once the 撤销 line is written; a failure here is later completed as an undo.
    outcome.counts = results.WriteWonCount(landing.slot, after);
    return outcome;
}

// For example, counts 3, empty, 1 and then five empties give
// j1=3;j2=0;j3=1;j4=0;j5=0;j6=0;j7=0;j8=0.
QString DrawRecords::countsText(const std::array<QString, 8>& counts) {
    QStringList parts;
    for (int slot = 1; slot <= 8; ++slot)
        parts << QStringLiteral("j%1=%2").arg(slot).arg(countOrZero(counts[slot - 1]));
    return parts.join(u';');
}

std::optional<std::array<QString, 8>> DrawRecords::countsOfText(const QString& text) {
    const QStringList parts = text.split(u';');
    // The text needs exactly eight ';'-separated parts, each starting with its own j<slot>= in
    // order; anything else, such as a trailing ';', gives none.
    if (parts.size() != 8)
        return std::nullopt;
    std::array<QString, 8> counts;
    for (int slot = 1; slot <= 8; ++slot) {
        const QString key = QStringLiteral("j%1=").arg(slot);
        if (!parts[slot - 1].startsWith(key))
            return std::nullopt;
        counts[slot - 1] = parts[slot - 1].mid(key.size());
    }
    return counts;
}

WriteResult DrawRecords::recordClearing() const {
    if (const WriteResult settled = settleBeforeWriting(); !settled)
        return settled;
    const ResultsStore results(files_);
    bool readable = true;
    const std::array<QString, 8> before = results.ReadWonCounts(&readable);
    if (!readable)
        return WriteResult::failure(reasons::kUnreadable);
    const SettingsFile settings(files_.settingsFile());
    JournalEntry line;
    line.time = TimeText(host_.localTime());
    line.kind = JournalKind::Clear;
    line.mode = journalMode(settings);
    // CompareCounts reads this back with countsOfText to tell whether the clearing reached
    // jieguo.a.
    line.total = countsText(before);
    if (const WriteResult journalled = DrawJournal(files_).append(line); !journalled)
        return journalled;
    return results.ClearWonCounts();
}

QString DrawRecords::describeDifference(const CountsAgreement& agreement) const {
    const std::array<QString, 8> names = ReadPrizeNames(files_);
    QStringList lines;
    for (int slot : agreement.differingSlots()) {
        lines << kCountsDifferLine.arg(PrizeLabel(slot, names[slot - 1]), countOrZero(agreement.counted[slot - 1]),
                                       NumberToText(*agreement.journalled[slot - 1]));
    }
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace quillaro
