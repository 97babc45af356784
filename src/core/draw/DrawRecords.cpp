#include "core/draw/DrawRecords.h"

#include <algorithm>

#include "core/store/PrizeNames.h"
#include "core/store/ResultsStore.h"
#include "core/store/SettingsStore.h"
#include "core/text/TextNumber.h"

namespace quillaro {

namespace {
QString countOrZero(const QString& stored) { return stored.isEmpty() ? QStringLiteral("0") : stored; }
}  // namespace

DrawRecords::DrawRecords(const ProgramFiles& files, Host& host) : files_(files), host_(host) {}

JournalEntry DrawRecords::lineFor(JournalKind kind, int slot) const {
    const SettingsFile settings(files_.settingsFile());
    const bool byProbability = settings.read(keys::kDrawMode) == kTrue;
    const QString won = ResultsStore(files_).ReadWonCount(slot);
    JournalEntry line;
    line.time = host_.localTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    line.kind = kind;
    line.slot = slot;
    line.prizeName = PrizeName(settings, slot);
    line.mode = byProbability ? kJournalByProbability : kJournalByQuantity;
    if (!byProbability) {
        const double quantity = TextToNumber(settings.read(keys::kUnitCounts[slot - 1]));
        line.left = QString::number(std::max(0, TruncateToInt(quantity - TextToNumber(won))));
    }
    line.total = countOrZero(won);
    return line;
}

WriteResult DrawRecords::journalLanding(int slot, bool rehearsal) const {
    JournalEntry line = lineFor(rehearsal ? JournalKind::Rehearsal : JournalKind::Win, slot);
    return DrawJournal(files_).append(line);
}

std::optional<JournalEntry> DrawRecords::undoable() const {
    return LastUndoableWin(DrawJournal(files_).read().entries);
}

UndoOutcome DrawRecords::undo(const JournalEntry& landing) const {
    UndoOutcome outcome;
    outcome.counts = ResultsStore(files_).UpdateWonCount(
        landing.slot, [](const QString& won) { return NumberToText(std::max(0.0, TextToNumber(won) - 1)); });
    if (!outcome.counts)
        return outcome;
    outcome.line = lineFor(JournalKind::Undo, landing.slot);
    outcome.line.undoes = landing.serial;
    outcome.journal = DrawJournal(files_).append(outcome.line);
    return outcome;
}

QString DrawRecords::countsText(const std::array<QString, 8>& counts) {
    QStringList parts;
    for (int slot = 1; slot <= 8; ++slot)
        parts << QStringLiteral("j%1=%2").arg(slot).arg(countOrZero(counts[slot - 1]));
    return parts.join(u';');
}

WriteResult DrawRecords::journalClearing(const std::array<QString, 8>& before) const {
    const SettingsFile settings(files_.settingsFile());
    JournalEntry line;
    line.time = host_.localTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    line.kind = JournalKind::Clear;
    line.mode = settings.read(keys::kDrawMode) == kTrue ? kJournalByProbability : kJournalByQuantity;
    line.total = countsText(before);
    return DrawJournal(files_).append(line);
}

}  // namespace quillaro
