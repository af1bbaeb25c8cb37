#pragma once
// The engine's one random generator (spray, airbrush, smudge weights, hairy
// edges, textures). It reproduces the classic additive-feedback sequence of
// the C library's rand() seeded with 1, so the same input gives the same
// pixels in every run; tests re-seed it to make each case independent.

#include <array>
#include <cstdint>

class EngineRandom {
public:
    static constexpr int32_t kMax = 2147483647;

    explicit EngineRandom(uint32_t seed = 1) { Seed(seed); }

    void Seed(uint32_t seed);
    // 0..kMax.
    int32_t Next();

    // floor(Next() * range / kMax), computed in floating point as the brush
    // kinds expect: Percent() is r100, Next20() r20, Next10() r10.
    int Scaled(int range) { return int(double(Next()) * range / double(kMax)); }
    int Percent() { return Scaled(100); }
    int Next20() { return Scaled(20); }
    int Next10() { return Scaled(10); }

    // The generator every engine operation draws from.
    static EngineRandom& Shared();

private:
    std::array<uint32_t, 34> m_state{};
    int m_front = 0;
};
