/*
 * A linear congruential generator whose seeding adds a growing counter to the tick, so two
 * seedings within one tick start from different states.
 */
#include "core/host/HostRandom.h"

namespace quillaro {

void HostRandom::seedFromTick(uint32_t tick) {
    state_ = tick + counter_;
    counter_ += ((tick + counter_) & 255u) + 100u;
}

int HostRandom::next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7fffu);
}

int HostRandom::inRange(int min, int max) {
    const int64_t span = static_cast<int64_t>(max) - min + 1;
    if (span <= 0)
        return min;
    // With a span above 32768, results stop at min + 32767.
    return static_cast<int>(min + next() % span);
}

}  // namespace quillaro
