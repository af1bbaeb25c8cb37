/*
 * Failing assertions show the fields of geometry values instead of raw bytes: points print as (x,
 * y), sizes as [cx x cy], and rects as (left, top, right, bottom).
 */
#pragma once
// Readable GoogleTest output for the geometry value types.

#include "foundation/core/geometry.h"

#include <ostream>

inline void PrintTo(const CGeoPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const CGeoSize& s, std::ostream* os) { *os << "[" << s.cx << " x " << s.cy << "]"; }
inline void PrintTo(const CGeoRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
