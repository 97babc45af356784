#pragma once
// The names of the eight prizes ("电动车", "二等奖 电饭煲"), kept in config.a
// beside their unit counts. A slot without a picture shows its name on the
// wheel; the winner banner and the draw journal name the prize won.
#include <QString>
#include <array>

#include "core/store/ProgramFiles.h"

namespace quillaro {

class SettingsFile;

// The name of slot 1..8, without surrounding spaces; empty when the slot has
// none or lies outside 1..8.
QString PrizeName(const SettingsFile& settings, int slot);
// The same, read from config.a now.
QString ReadPrizeName(const ProgramFiles& files, int slot);
// All eight, slot 1 first, from one reading of config.a.
std::array<QString, 8> ReadPrizeNames(const ProgramFiles& files);

// A prize as the windows that list the prizes name it: its name, or "第3项"
// when it has none.
QString PrizeTitle(int slot, const QString& name);

// A prize as messages name it: its slot, and its name in brackets when it
// has one ("3（电视机）", "3").
QString PrizeLabel(int slot, const QString& name);

}  // namespace quillaro
