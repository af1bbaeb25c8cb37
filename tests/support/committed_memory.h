#pragma once
// What the system has committed to the process: the peak of its resident
// memory since a reset, as /proc/self tells it.

#include <cstdint>

namespace committed {

// A line of /proc/self/status in bytes; -1 without it.
int64_t StatusBytes(const char* field);

// Starts the peak of committed memory again from now; false where the
// system cannot.
bool ResetPeak();

// The peak committed above what was resident when it was reset; -1 where it
// cannot be told.
class Peak {
public:
    Peak();
    int64_t Rise() const;

private:
    bool m_reset;
    int64_t m_resident;
};

} // namespace committed
