#pragma once
// The rolling's working state: the box, the highlight and the generator.
// The draw model owns it (DrawModel.h), with the draw's phase.
#include <array>
#include <cstdint>

#include "core/draw/PrizePool.h"
#include "core/picture/Picture.h"

namespace quillaro {

struct DrawState {
    Picture SavedPicture;               // picture taken out of the highlighted slot
    quillaro::PrizePool PrizePool;      // the box, rebuilt on every press
    std::array<int32_t, 8> SlotCounts{};  // units of each prize, slot 1 at index 0
    int32_t StepBudget = 0;             // steps left before the highlight lands
    int32_t HighlightSlot = 0;          // 1..8, 0 = none
    int32_t RandomState = 0;            // the draw's own generator
};

}  // namespace quillaro
