/*
 * Routes every pixel-buffer allocation through one helper that turns std::bad_alloc, or a refusal
 * by the test budget, into false and leaves the target vector as it was. All callers share the
 * counters. The budget counts down on each success, and the failure count is never reset, so a
 * caller can compare it before and after a walk.
 */
#include "engine/planealloc.h"

#include "engine/planerecord.h"

#include <new>
#include <utility>

namespace {

// -1 lets everything through, a positive value is the number of successes left, and 0 refuses
// every request.
int g_allowed = -1;
int g_refused = 0;
int g_failures = 0;

// bytes becomes what make gives, where the limit lets an allocation through.
template <class Make>
bool Allocate(std::vector<uint8_t>& bytes, Make make)
{
    if (g_allowed == 0) {
        ++g_refused;
        ++g_failures;
        return false;
    }
    try {
        std::vector<uint8_t> fresh = make();
        // Building into fresh and then swapping means bytes changes only after the allocation has
        // succeeded.
        bytes.swap(fresh);
    } catch (const std::bad_alloc&) {
        ++g_failures;
        return false;
    }
    // Only successes spend the budget: a limit of 2 lets two allocations through and refuses the
    // third.
    if (g_allowed > 0)
        --g_allowed;
    return true;
}

} // namespace

bool AllocatePlaneBytes(std::vector<uint8_t>& bytes, size_t count)
{
    return Allocate(bytes, [count] { return std::vector<uint8_t>(count, 0); });
}

bool CopyPlaneBytes(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& from)
{
    return Allocate(bytes, [&from] { return from; });
}

bool CopyWholePlane(PlaneRecord& to, PlaneRecord& from)
{
    std::vector<uint8_t> pixels;
    if (!from.pixels.empty() && !CopyPlaneBytes(pixels, from.pixels))
        return false;
    // The other fields are copied without the pixels, which come back to
    // from whatever happens.
    std::vector<uint8_t> held = std::move(from.pixels);
    bool copied = true;
    try {
        PlaneRecord copy = from;
        copy.pixels.swap(pixels);
        to = std::move(copy);
    } catch (const std::bad_alloc&) {
        copied = false;
    }
    from.pixels = std::move(held);
    return copied;
}

void LimitPlaneAllocations(int allowed)
{
    g_allowed = allowed < 0 ? -1 : allowed;
    g_refused = 0;
}

int PlaneAllocationFailures()
{
    return g_failures;
}

int RefusedPlaneAllocations()
{
    return g_refused;
}
