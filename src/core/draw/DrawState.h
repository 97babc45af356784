#pragma once
// The draw's working state, shared by the event handlers of the one
// user-interface thread. Lives from start-up to program end.
#include <array>
#include <cstdint>

#include "core/draw/PrizePool.h"
#include "core/picture/Picture.h"

namespace quillaro {

struct DrawState {
    Picture SavedPicture;               // picture taken out of the highlighted slot
    quillaro::PrizePool PrizePool;      // the box, rebuilt on every press
    std::array<int32_t, 8> SlotCounts{};  // units of each prize, slot 1 at index 0
    bool RollingFlag = false;           // while the wheel rolls
    int32_t StepBudget = 0;             // steps left before the highlight lands
    int32_t HighlightSlot = 0;          // 1..8, 0 = none
    int32_t RandomState = 0;            // the draw's own generator
    // Rehearsal: landings leave jieguo.a and the box alone and are journalled
    // as 演练. Never stored, so every start of the program is for real.
    bool Rehearsal = false;
};

}  // namespace quillaro
