#pragma once
// The box of prize units the winner is drawn from.
#include <array>
#include <cstdint>

namespace quillaro {

struct PrizePool {
    // Units of slot 1..8 in the box (index 0 = slot 1), never negative.
    std::array<int64_t, 8> units{};
    int64_t length() const {
        int64_t sum = 0;
        for (int64_t u : units)
            sum += u;
        return sum;
    }
};

}  // namespace quillaro
