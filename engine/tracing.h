#pragma once
// Outline tracing: turns the white (0xFFFFFF) pixels of a 24-bit CImagePrime
// into closed polygons whose vertices are pixel corners, stored at scale 8.
// Filled by the even-odd rule with the pixel-centre rule, the polygons cover
// exactly the white pixels: outer boundaries of the white regions first, then
// the boundaries of the holes inside them, then the islands inside those
// holes, and so on. Regions are 4-connected and every polygon runs clockwise
// on the screen, starting at the top-right corner of its first pixel.
//
// The trace is destructive: it marks the buffer's pixels, and the caller
// drops the buffer afterwards.

#include "foundation/core/geometry.h"

class CImagePrime;
class CPolyPath;

// Directions of the walk: 1 east, 2 south, 3 west, 4 north.
enum TraceDirection : int { kTraceEast = 1, kTraceSouth = 2, kTraceWest = 3, kTraceNorth = 4 };

inline constexpr int kTraceScale = 8;

// Appends the outline polygons of the white pixels of the area (0, 0, w, h)
// (cut to the buffer) and sets the scale to 8. The caller resets the path
// first and translates it afterwards. Pixels outside the buffer are not white.
void TraceMask(CPolyPath& path, CImagePrime& buffer, int w, int h);

// One step in direction d; false when it would leave the bounds.
bool StepAhead(int d, CGeoPoint& p, const CGeoRect& bounds);
// One step to the left of direction d; false when it would leave the bounds.
bool StepLeft(int d, CGeoPoint& p, const CGeoRect& bounds);
// The corner at the far end of p's outer edge when walking in d, times scale.
CGeoPoint CornerPoint(int d, const CGeoPoint& p, int scale = kTraceScale);

class QImage;

// Fills the outline's polygons white into an 8-bit mask by the even-odd rule
// across all polygons, without a pen, each point divided by the path's scale
// and moved by (-dx, -dy): the pixel-centre rule then gives exactly the pixels
// a traced outline came from. Returns false when the mask is not Grayscale8.
bool FillOutline(QImage& mask, const CPolyPath& path, int dx, int dy);
