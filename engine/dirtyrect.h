#pragma once
// The rectangles drawing operations hand back for repainting, grown by the
// margin that the plane's style word calls for.

#include "foundation/core/geometry.h"

#include <cstdint>

// Clamps to the plane; a rectangle wholly outside comes back empty
// (right = left or bottom = top), never inverted.
void ClipRectToPlane(CGeoRect& r, int width, int height);

CGeoRect DabDirtyRect(const CGeoPoint& p, uint32_t pen, int style);
CGeoRect SegmentDirtyRect(const CGeoPoint& a, const CGeoPoint& b, uint32_t pen, int style);
void InflateForStyle(uint32_t pen, CGeoRect& r, int style);
