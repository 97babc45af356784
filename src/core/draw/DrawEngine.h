#pragma once
// Which prize wins: the box of prize units, the two draw modes, the draw's
// own pseudo-random generator and the recording of a win in jieguo.a.
#include <cstdint>

#include "core/draw/DrawRules.h"
#include "core/draw/DrawState.h"
#include "core/draw/PrizePool.h"
#include "core/store/ProgramFiles.h"
#include "core/store/ResultsStore.h"
#include "core/host/Host.h"

namespace quillaro {

// The slot (1..8) of entry k (1 .. pool.length()) of the box laid out as a list:
// all units of slot 1, then all of slot 2, and so on. 0 when k is outside.
int PoolSlotAt(const PrizePool& pool, int64_t k);

// The draw's generator, without any state of its own: steps `state` and
// returns a number in [low, high]. For ranges up to 2^31 numbers one step
// decides it; wider ranges (boxes of more than 2^31 units) take two steps so
// that every number can come up. Gives low when high < low (one step taken).
int64_t StepRandomInRange(int32_t& state, int64_t low, int64_t high);

// One unit drawn from pool with the generator started at `state` (the seed):
// its slot 1..8, or 0 when the pool is empty (state then left as it is). On
// return `state` is the generator's state after the draw. The local draw
// (DrawEngine::DrawWinner) and the shared stock's draw both come here, so a
// seed and a box give the same prize wherever they are drawn.
int DrawSlotFromPool(const PrizePool& pool, int32_t& state);

class DrawEngine {
public:
    DrawEngine(DrawState& state, const ProgramFiles& files, Host& host);

    // Refills state.PrizePool and returns the number of units in it. In
    // quantity mode SlotCounts are first recomputed from config.a ("一".."八")
    // minus jieguo.a ("j1".."j8"), read from the files now; in probability
    // mode SlotCounts are used as they are. Slot N holds max(SlotCounts[N], 0)
    // units. 0 means the box is empty: the caller shows kEmptyBoxMessage.
    int64_t RebuildPool();

    // Reseeds from the uptime counter and draws one unit from the current
    // pool; returns its slot 1..8, or 0 when the pool is empty.
    int DrawWinner();

    // Adds 1 to the won count of slot 1..8 in jieguo.a. Returns false when it
    // could not be written (the caller shows kWinNotSavedMessage).
    WriteResult RecordWin(int slot);

    // RandomState becomes the uptime counter's 32-bit pattern. (A test that
    // wants a known sequence sets DrawState::RandomState itself.)
    void SeedRandom();

    // StepRandomInRange on RandomState.
    int64_t RandomInRange(int64_t low, int64_t high);

    DrawMode mode() const;

private:
    DrawState& state_;
    ProgramFiles files_;
    ResultsStore results_;
    Host& host_;
};

}  // namespace quillaro
