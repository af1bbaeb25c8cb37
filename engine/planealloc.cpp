#include "engine/planealloc.h"

#include <new>

namespace {

int g_allowed = -1;
int g_refused = 0;

} // namespace

bool AllocatePlaneBytes(std::vector<uint8_t>& bytes, size_t count)
{
    if (g_allowed == 0) {
        ++g_refused;
        return false;
    }
    try {
        std::vector<uint8_t> fresh(count, 0);
        bytes.swap(fresh);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (g_allowed > 0)
        --g_allowed;
    return true;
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
