#pragma once
// The smoothing of brush strokes: every four buffered pointer positions give
// a piece of uniform cubic B-spline, sampled more densely the shorter the
// piece, so that a quick drag paints a curve instead of a zigzag.

#include "foundation/core/geometry.h"

#include <array>
#include <cstdint>
#include <vector>

// The basis B0..B3 at u = k / 50 in 16-bit fixed point, floor(65536 x B).
const std::array<std::array<int32_t, 4>, 51>& StrokeSplineWeights();

// The samples of the piece p0..p3 (appended to out, which is cleared first);
// 0 when the piece is straight in x or y or shorter than 5 and is drawn as a
// straight segment to p3 instead.
int StrokeSplineSamples(const CGeoPoint (&p)[4], std::vector<CGeoPoint>& out);
