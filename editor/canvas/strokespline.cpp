/*
 * Samples the uniform cubic B-spline segment of four control points as points for a stroke.
 * BuildWeights fills, once, a 51-row fixed-point table of the four basis weights at t = k/50, each
 * row summing to about 65536. StrokeSplineSamples chooses a row stride from the control polygon's
 * length and blends from that stride up to row 50.
 */
#include "editor/canvas/strokespline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kSteps = 50;

// floor(65536 x numerator / 750000): the basis polynomials times 6 x 50^3.
int32_t Weight(int64_t numerator)
{
    return int32_t(numerator * 65536 / 750000);
}

std::array<std::array<int32_t, 4>, 51> BuildWeights()
{
    std::array<std::array<int32_t, 4>, 51> table{};
    for (int64_t k = 0; k <= kSteps; ++k) {
        const int64_t k2 = k * k;
        const int64_t k3 = k2 * k;
        const int64_t j = kSteps - k;
        table[size_t(k)] = {Weight(j * j * j), Weight(3 * k3 - 300 * k2 + 500000),
                            Weight(-3 * k3 + 150 * k2 + 7500 * k + 125000), Weight(k3)};
    }
    return table;
}

// The weighted sum rounded as the stroke expects; 64 bits, so coordinates
// of any plane size cannot overflow it.
int Blend(const std::array<int32_t, 4>& w, int a, int b, int c, int d)
{
    const int64_t sum = int64_t(w[0]) * a + int64_t(w[1]) * b + int64_t(w[2]) * c + int64_t(w[3]) * d;
    return int(std::trunc(double(sum) / 65536.0 + 0.5));
}

} // namespace

const std::array<std::array<int32_t, 4>, 51>& StrokeSplineWeights()
{
    static const auto table = BuildWeights();
    return table;
}

int StrokeSplineSamples(const CGeoPoint (&p)[4], std::vector<CGeoPoint>& out)
{
    out.clear();
    const int64_t sx = std::llabs(int64_t(p[0].x) - p[1].x) + std::llabs(int64_t(p[1].x) - p[2].x)
        + std::llabs(int64_t(p[2].x) - p[3].x);
    const int64_t sy = std::llabs(int64_t(p[0].y) - p[1].y) + std::llabs(int64_t(p[1].y) - p[2].y)
        + std::llabs(int64_t(p[2].y) - p[3].y);
    const int64_t length = int64_t(std::sqrt(double(sx * sx + sy * sy)));
    // Out stays empty when the points share one x or one y throughout, or the summed length is 4
    // or less.
    if (sx == 0 || sy == 0 || length <= 4)
        return 0;
    // A length of 5 gives stride 41, so rows 41 and 50; a length of 200 or more gives stride 1, so
    // 50 points.
    const int step = int(200 / length) + 1;
    const auto& weights = StrokeSplineWeights();
    for (int k = step;; k += step) {
        // The last sample is pinned to row 50, so the segment's end point is always produced.
        const int at = std::min(k, kSteps);
        const auto& w = weights[size_t(at)];
        out.push_back({Blend(w, p[0].x, p[1].x, p[2].x, p[3].x), Blend(w, p[0].y, p[1].y, p[2].y, p[3].y)});
        if (at == kSteps)
            break;
    }
    return int(out.size());
}
