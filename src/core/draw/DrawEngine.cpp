#include "core/draw/DrawEngine.h"

#include <algorithm>

#include "core/store/SettingsStore.h"
#include "core/text/TextNumber.h"

namespace quillaro {

namespace {

// One generator step: state × 214013 + 2531011 modulo 2^32, kept as a signed
// 32-bit pattern. Returns t = state XOR (state >> 15, sign copied in), which
// lies in 0 .. 2^31 − 1 because the sign bits cancel.
int64_t nextValue(int32_t& state) {
    const uint32_t next = static_cast<uint32_t>(state) * 214013u + 2531011u;
    state = static_cast<int32_t>(next);
    return static_cast<int64_t>(state ^ (state >> 15));
}

constexpr uint64_t kOneStepSpan = uint64_t{1} << 31;

}  // namespace

int PoolSlotAt(const PrizePool& pool, int64_t k) {
    if (k < 1)
        return 0;
    for (int i = 0; i < 8; ++i) {
        if (k <= pool.units[i])
            return i + 1;
        k -= pool.units[i];
    }
    return 0;
}

int64_t StepRandomInRange(int32_t& state, int64_t low, int64_t high) {
    int64_t t = nextValue(state);
    if (high < low)
        return low;
    // high − low + 1 in unsigned arithmetic cannot overflow (0 stands for 2^64).
    const uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low) + 1;
    if (span == 0 || span > kOneStepSpan) {
        // A second step widens t to 62 bits.
        t = t * static_cast<int64_t>(kOneStepSpan) + nextValue(state);
    }
    const uint64_t offset = span == 0 ? static_cast<uint64_t>(t) : static_cast<uint64_t>(t) % span;
    return static_cast<int64_t>(static_cast<uint64_t>(low) + offset);
}

int DrawSlotFromPool(const PrizePool& pool, int32_t& state) {
    const int64_t length = pool.length();
    if (length < 1)
        return 0;
    return PoolSlotAt(pool, StepRandomInRange(state, 1, length));
}

DrawEngine::DrawEngine(DrawState& state, const ProgramFiles& files, Host& host)
    : state_(state), files_(files), results_(files), host_(host) {}

DrawMode DrawEngine::mode() const { return DrawModeOf(SettingsFile(files_.settingsFile())); }

int64_t DrawEngine::RebuildPool() {
    state_.PrizePool = {};
    // Each file is read once per press, whatever its size.
    const SettingsFile settings(files_.settingsFile());
    if (DrawModeOf(settings) == DrawMode::ByQuantity) {
        const std::array<QString, 8> won = results_.ReadWonCounts();
        for (int i = 0; i < 8; ++i)
            state_.SlotCounts[i] = UnitsLeft(settings.read(keys::kUnitCounts[i]), won[i]);
    }
    for (int i = 0; i < 8; ++i)
        state_.PrizePool.units[i] = std::max<int64_t>(state_.SlotCounts[i], 0);
    return state_.PrizePool.length();
}

int DrawEngine::DrawWinner() {
    if (state_.PrizePool.length() < 1)
        return 0;
    SeedRandom();
    return DrawSlotFromPool(state_.PrizePool, state_.RandomState);
}

WriteResult DrawEngine::RecordWin(int slot) {
    return results_.UpdateWonCount(slot, [](const QString& won) { return NumberToText(TextToNumber(won) + 1); });
}

void DrawEngine::SeedRandom() { state_.RandomState = static_cast<int32_t>(host_.uptimeMs()); }

int64_t DrawEngine::RandomInRange(int64_t low, int64_t high) { return StepRandomInRange(state_.RandomState, low, high); }

}  // namespace quillaro
