#pragma once
// Segments of strokes and lines: clipping against the board grown by the tip
// radius, and the Bresenham walk every stroke route shares.

#include "foundation/core/geometry.h"

#include <algorithm>
#include <cstdint>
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

// The points of the same walk, a included, that lie inside box (right and
// bottom exclusive), in order: step(point, index), index 0 being a and the
// largest index b. Each point is computed from its index alone, so the
// points inside any box are those of the whole walk, and only the indexes
// whose major coordinate falls in the box are visited.
template <class Step>
void WalkBresenhamWithin(const CGeoPoint& a, const CGeoPoint& b, const CGeoRect& box, Step&& step)
{
    const int dx = std::abs(b.x - a.x);
    const int dy = std::abs(b.y - a.y);
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int majorStart = xMajor ? a.x : a.y;
    const int minorStart = xMajor ? a.y : a.x;
    const int majorSign = (xMajor ? b.x >= a.x : b.y >= a.y) ? 1 : -1;
    const int minorSign = (xMajor ? b.y >= a.y : b.x >= a.x) ? 1 : -1;
    const int majorLow = xMajor ? box.left : box.top;
    const int majorHigh = xMajor ? box.right : box.bottom;
    const int minorLow = xMajor ? box.top : box.left;
    const int minorHigh = xMajor ? box.bottom : box.right;
    // Indexes whose major coordinate lies in majorLow .. majorHigh - 1.
    const int first = std::max(0, majorSign > 0 ? majorLow - majorStart : majorStart - (majorHigh - 1));
    const int last = std::min(major, majorSign > 0 ? majorHigh - 1 - majorStart : majorStart - majorLow);
    for (int i = first; i <= last; ++i) {
        // The minor steps WalkBresenham has taken after i steps.
        const int taken = major == 0 ? 0 : int((int64_t(major / 2) + int64_t(i) * minor) / major);
        const int m = minorStart + minorSign * taken;
        if (m < minorLow || m >= minorHigh)
            continue;
        const int j = majorStart + majorSign * i;
        step(xMajor ? CGeoPoint(j, m) : CGeoPoint(m, j), i);
    }
}
