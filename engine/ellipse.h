#pragma once
// The midpoint rasteriser of ellipses inscribed in a rectangle whose right
// and bottom edges are included (the shape reaches left..right and
// top..bottom). Decision values are 64-bit: they pass 2^31 from a circle of
// a few hundred pixels on.

#include "foundation/core/geometry.h"

#include <functional>

// Span form: span(x1, x2, y) for each run, both ends included.
void EllipseSpans(const CGeoRect& r, const std::function<void(int, int, int)>& span);
// Point form: point(x, y) at the two ends of each run (once when they meet).
void EllipsePoints(const CGeoRect& r, const std::function<void(int, int)>& point);
