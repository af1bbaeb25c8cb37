#pragma once
// Segments of strokes and lines: clipping against the board grown by the tip
// radius, and the Bresenham walk every stroke route shares.

#include "foundation/core/geometry.h"

#include <cstdlib>

// Cohen-Sutherland against x in -r..width + r and y in -r..height + r (both
// ends included); false when the segment lies wholly outside.
bool ClipSegmentToBox(CGeoPoint& a, CGeoPoint& b, int width, int height, int r);

// Walks a to b: major axis first, the error starting at half the major extent
// and the minor coordinate stepping when the error reaches the major extent.
// step(point, diagonal, viaMajor) is called for every point after a, b
// included; viaMajor is the pixel a diagonal step passes along the major axis.
template <class Step>
void WalkBresenham(const CGeoPoint& a, const CGeoPoint& b, Step&& step)
{
    const int dx = std::abs(b.x - a.x);
    const int dy = std::abs(b.y - a.y);
    const int sx = b.x >= a.x ? 1 : -1;
    const int sy = b.y >= a.y ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    int err = major / 2;
    CGeoPoint p = a;
    for (int i = 0; i < major; ++i) {
        if (xMajor)
            p.x += sx;
        else
            p.y += sy;
        const CGeoPoint viaMajor = p;
        err += minor;
        bool diagonal = false;
        if (err >= major) {
            err -= major;
            diagonal = true;
            if (xMajor)
                p.y += sy;
            else
                p.x += sx;
        }
        step(p, diagonal, viaMajor);
    }
}
