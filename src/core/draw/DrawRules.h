#pragma once
// The draw's rules on what config.a and jieguo.a hold: which of the two draw
// modes is set, how many units of a prize are left, and the unit counts the
// design starts with.
#include <QString>
#include <array>
#include <cstdint>

namespace quillaro {

class SettingsFile;

// Key "lx" of section "zbt" in config.a: exactly "真" draws by probability (a
// drawn unit goes back into the box), anything else by prize quantity (a won
// unit stays out until the results are cleared).
enum class DrawMode { ByQuantity, ByProbability };

// The mode a stored "lx" value stands for.
DrawMode DrawModeOf(const QString& stored);
// The mode config.a, read once into settings, is set to.
DrawMode DrawModeOf(const SettingsFile& settings);
// What "lx" is set to for mode.
QString DrawModeText(DrawMode mode);

// Units of a prize left in the box in quantity mode: its stored unit count
// ("一".."八") minus its stored won count ("j1".."j8"), truncated toward zero
// into 32 bits. Below 0 when more were won than there are.
int32_t UnitsLeft(const QString& quantity, const QString& won);
// UnitsLeft as the box holds them and the operator reads them: never below 0.
QString UnitsLeftText(const QString& quantity, const QString& won);

// The units of slots 1..8 before any are set: the prize settings window
// shows them and the draw starts from them.
inline constexpr std::array<int32_t, 8> kDesignUnitCounts{1, 2, 4, 8, 10, 15, 20, 50};

}  // namespace quillaro
