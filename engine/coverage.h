#pragma once
// Coverage masks: 8-bit planes whose pixels hold coverage 0..255, built from
// a picture (white covered, black not) with an optional feather, edge
// smoothing and box blur.

#include "engine/planerows.h"

#include <QImage>

// Mask flags: bits 0-3 the feather width; smooth the edges after it.
enum : uint32_t {
    kMaskFeatherBits = 0xF,
    kMaskSmoothEdges = 0x100000,
};

// Fills an 8-bit mask of the image's size. A pixel's coverage is the low
// byte of its colour (blue); with feather F a covered pixel at chessboard
// distance g <= F from the nearest uncovered pixel (or the image's border)
// gets g * v / (F + 1).
void BuildCoverageMask(const PlaneRows& mask, const QImage& image, uint32_t flags);

// Halves the outer pixel of each single-pixel step of a staircase edge.
void SmoothMaskEdges(const PlaneRows& mask);

// Box blur of b = r + 1 pixels on a side, divided by b * b also where the
// window is cut by the border; pixels whose source value is 0 are left
// alone. The window starts r / 2 pixels before the pixel on each axis, so it
// is centred for even r and reaches one pixel further right and down for odd r.
void BlurMask(const PlaneRows& target, const PlaneRows& source, int r);
