#include "core/draw/SlowLanding.h"

#include <algorithm>
#include <cmath>

namespace quillaro {

namespace {
// A very fast wheel slows down in at most this many steps (at 1920 × 1080
// a step shorter than a frame is not seen anyway).
constexpr int kMostSteps = 160;
}  // namespace

std::vector<int> SlowLandingIntervals(int from, int winner, int rollingInterval) {
    from = std::clamp(from, 0, 8);
    winner = std::clamp(winner, 1, 8);
    // The fewest steps that reach the winner: 1 to 8.
    const int nearest = ((winner - from - 1) % 8 + 8) % 8 + 1;
    // A cubic ease-out over T ms starts at 3n/T steps per ms: pick the
    // number of whole laps that starts the slowing nearest the rolling speed.
    const double ideal = std::min<double>(kMostSteps, kSlowLandingMs / (3.0 * std::max(1, rollingInterval)));
    const int laps = std::max(0, static_cast<int>(std::lround((ideal - nearest) / 8.0)));
    const int steps = nearest + 8 * laps;
    // Step k comes when the eased position reaches k: t = T (1 − (1 − k/n)^(1/3)).
    std::vector<int> waits;
    waits.reserve(steps);
    long before = 0;
    for (int k = 1; k <= steps; ++k) {
        const double t = kSlowLandingMs * (1.0 - std::cbrt(1.0 - static_cast<double>(k) / steps));
        const long at = std::lround(t);
        int wait = static_cast<int>(at - before);
        if (!waits.empty())
            wait = std::max(wait, waits.back());
        wait = std::max(wait, 1);
        waits.push_back(wait);
        before += wait;
    }
    return waits;
}

}  // namespace quillaro
