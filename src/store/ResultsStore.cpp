/*
 * Reads and writes each prize slot's won count as text in the results file through ReadSetting and
 * WriteSetting, rejecting slots outside 1..8 before the file is touched.
 */
#include "store/ResultsStore.h"

#include "store/SettingsStore.h"

namespace quillaro {

namespace {
const QString kSection = QStringLiteral("zjjg");

bool isSlot(int slot) { return slot >= 1 && slot <= 8; }
QString keyOf(int slot) { return QStringLiteral("j%1").arg(slot); }
}  // namespace

ResultsStore::ResultsStore(const ProgramFiles& files) : files_(files) {}

QString ResultsStore::ReadWonCount(int slot) const {
    if (!isSlot(slot))
        return QString();
    return ReadSetting(files_.resultsFile(), kSection, keyOf(slot));
}

bool ResultsStore::WriteWonCount(int slot, const QString& text) const {
    if (!isSlot(slot))
        return false;
    return WriteSetting(files_.resultsFile(), kSection, keyOf(slot), text);
}

bool ResultsStore::ClearWonCounts() const {
    bool all = true;
    // WriteWonCount comes before the && so a failed write never skips the later slots.
    for (int slot = 1; slot <= 8; ++slot)
        all = WriteWonCount(slot, QStringLiteral("0")) && all;
    return all;
}

}  // namespace quillaro
