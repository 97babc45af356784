/*
 * Reads and writes the won counts of the eight slots in the results file through SettingsFile, one
 * key per slot. A single read goes through ReadSetting; bulk reads, updates and clears load the
 * file once, change it in memory and replace it with one save.
 */
#include "core/store/ResultsStore.h"

#include "core/store/SettingsStore.h"

namespace quillaro {

namespace {
bool isSlot(int slot) { return slot >= 1 && slot <= 8; }
// Valid only for slot 1..8: the single-slot methods check isSlot first, and the loops run over
// 1..8.
const SettingKey& keyOf(int slot) { return keys::kWonCounts[slot - 1]; }
}  // namespace

ResultsStore::ResultsStore(const ProgramFiles& files) : files_(files) {}

QString ResultsStore::ReadWonCount(int slot) const {
    if (!isSlot(slot))
        return QString();
    return ReadSetting(files_.resultsFile(), keyOf(slot));
}

std::array<QString, 8> ResultsStore::ReadWonCounts(bool* readable) const {
    const SettingsFile file(files_.resultsFile());
    if (readable)
        *readable = file.problem().isEmpty();
    std::array<QString, 8> counts;
    for (int slot = 1; slot <= 8; ++slot)
        counts[slot - 1] = file.read(keyOf(slot));
    return counts;
}

WriteResult ResultsStore::WriteWonCount(int slot, const QString& text) const {
    if (!isSlot(slot))
        return WriteResult::failure(reasons::kNoSuchSlot);
    return WriteSetting(files_.resultsFile(), keyOf(slot), text);
}

WriteResult ResultsStore::UpdateWonCount(int slot, const std::function<QString(const QString&)>& transform) const {
    if (!isSlot(slot))
        return WriteResult::failure(reasons::kNoSuchSlot);
    SettingsFile file(files_.resultsFile());
    // transform gets the stored text, empty when the key is missing, and its result is stored as
    // given, with no check that it is a number.
    file.set(keyOf(slot), transform(file.read(keyOf(slot))));
    return file.save();
}

WriteResult ResultsStore::ClearWonCounts() const {
    SettingsFile file(files_.resultsFile());
    for (int slot = 1; slot <= 8; ++slot)
        file.set(keyOf(slot), QStringLiteral("0"));
    return file.save();
}

}  // namespace quillaro
