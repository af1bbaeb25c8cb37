#include "engine/planealloc.h"

#include <new>

namespace {

int g_allowed = -1;
int g_refused = 0;

// bytes becomes what make gives, where the limit lets an allocation through.
template <class Make>
bool Allocate(std::vector<uint8_t>& bytes, Make make)
{
    if (g_allowed == 0) {
        ++g_refused;
        return false;
    }
    try {
        std::vector<uint8_t> fresh = make();
        bytes.swap(fresh);
    } catch (const std::bad_alloc&) {
        return false;
    }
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

void LimitPlaneAllocations(int allowed)
{
    g_allowed = allowed < 0 ? -1 : allowed;
    g_refused = 0;
}

int RefusedPlaneAllocations()
{
    return g_refused;
}
