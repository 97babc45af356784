#pragma once
// The host's own random numbers (not the draw's generator): seeded from the
// tick count plus a counter that grows at every seeding, r in 0..32767.
#include <cstdint>

namespace quillaro {

class HostRandom {
public:
    // Seeds with tick + counter, then grows the counter by
    // ((tick + counter) AND 255) + 100.
    void seedFromTick(uint32_t tick);
    void seed(uint32_t value) { state_ = value; }
    // Next raw value, 0 .. 32767.
    int next();
    // min + (r mod (max - min + 1)); both bounds included.
    int inRange(int min, int max);

private:
    uint32_t state_ = 1;
    uint32_t counter_ = 0;
};

}  // namespace quillaro
