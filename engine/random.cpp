#include "engine/random.h"

void EngineRandom::Seed(uint32_t seed)
{
    // Lagged Fibonacci generator r[i] = r[i-31] + r[i-3] over a table
    // initialised by a Lehmer sequence; the first 310 outputs are discarded.
    std::array<int32_t, 34> init{};
    init[0] = int32_t(seed == 0 ? 1 : seed);
    for (int i = 1; i < 31; ++i) {
        const int64_t word = (16807LL * init[i - 1]) % 2147483647LL;
        init[i] = int32_t(word < 0 ? word + 2147483647LL : word);
    }
    for (int i = 31; i < 34; ++i)
        init[i] = init[i - 31];
    for (int i = 0; i < 34; ++i)
        m_state[i] = uint32_t(init[i]);
    m_front = 0;
    for (int i = 34; i < 344; ++i)
        Next();
}

int32_t EngineRandom::Next()
{
    // m_state is a ring of the last 34 words; m_front is the oldest.
    const uint32_t word = m_state[(m_front + 3) % 34] + m_state[(m_front + 31) % 34];
    m_state[m_front] = word;
    m_front = (m_front + 1) % 34;
    return int32_t(word >> 1);
}

EngineRandom& EngineRandom::Shared()
{
    static EngineRandom generator;
    return generator;
}
