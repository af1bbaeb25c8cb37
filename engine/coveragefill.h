#pragma once
// Coverage helpers of the text, fill and water-colour routes.

#include "engine/planerows.h"
#include "foundation/core/geometry.h"

#include <cstdint>

class ImageBoard;
class QImage;

// 3 x 3 softening: every pixel of rect whose own value is not 0 becomes the
// sum of its window (cut by the rect's right and bottom and by 0) over 9,
// twice squared down when below 255; others become 0. Source and target are
// 8-bit views at least rect's size; they must not be the same plane.
void SoftenCoverage(const PlaneRows& source, const CGeoRect& rect, const PlaneRows& target);
// The same over the low bytes of an image.
void SoftenCoverage(const QImage& source, const CGeoRect& rect, const PlaneRows& target);

// The pixels of an 8-bit board; empty for any other board.
PlaneRows CoverageView(const ImageBoard& board);

// The pen code with its transparency field replaced (clamped to 0..100).
constexpr uint32_t WithTransparency(uint32_t pen, int transparency)
{
    const uint32_t t = uint32_t(transparency < 0 ? 0 : transparency > 100 ? 100 : transparency);
    return (pen & ~(uint32_t(0x7F) << 17)) | (t << 17);
}

// Transparency of a pixel of coverage c (0..255) under a pen of transparency t.
constexpr int CoverageTransparency(int t, int c)
{
    return 100 - (100 - t) * c / 255;
}
