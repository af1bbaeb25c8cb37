#pragma once
// Bucket modes of the fill tool.

#include <algorithm>
#include <climits>
#include <cstdint>

enum FillKind {
    FillSolid = 800,
    FillLinear = 801,
    FillRectangle = 802,
    FillEllipse = 803,
    FillRadial = 804,
    FillSpiral = 805,
};

// Tolerance percent as a limit on |dR| + |dG| + |dB| (0..765). A stored
// tolerance may be any int: past 100 percent every distance passes, below 0
// none; the product is taken in 64 bits so that no value overflows.
constexpr int ToleranceThreshold(int tolerancePercent)
{
    return int(std::clamp<int64_t>(int64_t(tolerancePercent) * 765 / 100, INT_MIN, INT_MAX));
}
