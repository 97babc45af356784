#include "core/store/ResultsStore.h"

#include "core/store/SettingsStore.h"

namespace quillaro {

namespace {
const QString kSection = QStringLiteral("zjjg");

bool isSlot(int slot) { return slot >= 1 && slot <= 8; }
QString keyOf(int slot) { return QStringLiteral("j%1").arg(slot); }
const QString kNoSuchSlot = QStringLiteral("没有这个奖项");
}  // namespace

ResultsStore::ResultsStore(const ProgramFiles& files) : files_(files) {}

QString ResultsStore::ReadWonCount(int slot) const {
    if (!isSlot(slot))
        return QString();
    return ReadSetting(files_.resultsFile(), kSection, keyOf(slot));
}

std::array<QString, 8> ResultsStore::ReadWonCounts() const {
    const SettingsFile file(files_.resultsFile());
    std::array<QString, 8> counts;
    for (int slot = 1; slot <= 8; ++slot)
        counts[slot - 1] = file.read(kSection, keyOf(slot));
    return counts;
}

WriteResult ResultsStore::WriteWonCount(int slot, const QString& text) const {
    if (!isSlot(slot))
        return WriteResult::failure(kNoSuchSlot);
    return WriteSetting(files_.resultsFile(), kSection, keyOf(slot), text);
}

WriteResult ResultsStore::UpdateWonCount(int slot, const std::function<QString(const QString&)>& transform) const {
    if (!isSlot(slot))
        return WriteResult::failure(kNoSuchSlot);
    SettingsFile file(files_.resultsFile());
    file.set(kSection, keyOf(slot), transform(file.read(kSection, keyOf(slot))));
    return file.save();
}

WriteResult ResultsStore::ClearWonCounts() const {
    SettingsFile file(files_.resultsFile());
    for (int slot = 1; slot <= 8; ++slot)
        file.set(kSection, keyOf(slot), QStringLiteral("0"));
    return file.save();
}

}  // namespace quillaro
