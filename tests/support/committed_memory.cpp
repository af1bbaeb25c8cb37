/*
 * Measures how far peak resident memory rises: Peak resets the kernel's high-water mark and then
 * records VmRSS, and Rise subtracts that from the later VmHWM.
 */
#include "committed_memory.h"

#include <cstring>
#include <fstream>
#include <string>

namespace committed {

int64_t StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    // The status values are in kB, so the parsed number is shifted left by 10 to give bytes.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::strlen(field) + 1)) << 10;
    return -1;
}

bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    // Writing 5 resets VmHWM to the current resident size.
    clear << "5";
    clear.flush();
    return bool(clear);
}

Peak::Peak() : m_reset(ResetPeak()), m_resident(StatusBytes("VmRSS:")) {}

int64_t Peak::Rise() const
{
    if (!m_reset || m_resident < 0)
        return -1;
    return StatusBytes("VmHWM:") - m_resident;
}

} // namespace committed
