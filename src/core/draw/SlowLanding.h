#pragma once
// The slowing landing: the prize is drawn at the stop press, as for the
// immediate landing; then the highlight runs on for about kSlowLandingMs,
// each step a little later than the one before (a cubic ease-out), and its
// last step reaches the drawn prize. The slowing only shows a result that is
// already fixed.
#include <vector>

namespace quillaro {

inline constexpr int kSlowLandingMs = 2500;

// The slot the highlight reaches after `steps` steps from slot `from`
// (0 = none lit yet, the first step lights slot 1).
inline int SlotAfterSteps(int from, int steps) { return (from + steps - 1) % 8 + 1; }

// The waits, in milliseconds, before each step of the slowing from slot
// `from` (0..8) to `winner` (1..8); the last step lands. The first waits
// come close to the rolling interval, each wait is at least as long as the
// one before and at least 1 ms, and they add up to about kSlowLandingMs.
std::vector<int> SlowLandingIntervals(int from, int winner, int rollingInterval);

}  // namespace quillaro
