#pragma once
// Bytes the process holds from malloc and its relatives, counted by standing
// in for the C library's allocator (whose own functions do the work), and the
// peak since the last reset. Not in a sanitizer build, whose runtime stands
// in for the allocator itself.

#include <cstdint>

namespace allocation {

// false in a sanitizer build: nothing is counted.
bool Counting();
int64_t CurrentBytes();
int64_t PeakBytes();
// The peak starts again from what is held now.
void ResetPeak();

} // namespace allocation
