/*
 * Reads the eight prize names from the settings file, one key per slot, and formats a prize for
 * lists and messages from its slot and name.
 */
#include "core/store/PrizeNames.h"

#include "core/store/SettingsStore.h"
#include "core/text/Messages.h"

namespace quillaro {

QString PrizeName(const SettingsFile& settings, int slot) {
    if (slot < 1 || slot > 8)
        return QString();
    // Slot 3 reads keys::kPrizeNames[2]; trimming makes a name of only spaces count as no name.
    return settings.read(keys::kPrizeNames[slot - 1]).trimmed();
}

QString ReadPrizeName(const ProgramFiles& files, int slot) {
    return PrizeName(SettingsFile(files.settingsFile()), slot);
}

std::array<QString, 8> ReadPrizeNames(const ProgramFiles& files) {
    // One SettingsFile serves all eight reads, so the file is read once rather than once per slot.
    const SettingsFile settings(files.settingsFile());
    std::array<QString, 8> names;
    for (int slot = 1; slot <= 8; ++slot)
        names[slot - 1] = PrizeName(settings, slot);
    return names;
}

QString PrizeTitle(int slot, const QString& name) {
    return name.isEmpty() ? kUnnamedPrize.arg(slot) : name;
}

QString PrizeLabel(int slot, const QString& name) {
    const QString number = QString::number(slot);
    return name.isEmpty() ? number : kPrizeWithName.arg(number, name);
}

}  // namespace quillaro
