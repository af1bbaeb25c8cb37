#pragma once
// Resampling kernels on plane views: whole-plane resizing (nearest pixel, or
// block averages when shrinking and bilinear sampling in tenths of a pixel
// when enlarging) and the scaling of one rectangle into another.

#include "engine/planerows.h"
#include "foundation/core/geometry.h"

// Fills dst (already of the new size, same depth) from src. Smooth shrinking
// averages the three low value bytes and leaves the top byte 0.
void ResamplePlane(const PlaneRows& dst, const PlaneRows& src, bool smooth);

// Value at (X, Y) given in tenths of a pixel, mixed from up to four pixels.
uint32_t SampleBilinear(const PlaneRows& plane, int X, int Y);

// Draws the source rectangle s scaled into the destination rectangle d.
// Callers pass smooth only for planes whose values may be mixed (more than
// 8 bits, or continuous tone): mixing palette indices gives nonsense.
void ScaleRect(const PlaneRows& dst, const PlaneRows& src, const CGeoRect& s, const CGeoRect& d,
               bool smooth);

// A size given in hundredths of a percent of the current one, rounded
// (held within the int range).
int PercentOfSize(int current, int hundredths);
