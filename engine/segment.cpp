/*
 * Clips segment a–b in place, Cohen–Sutherland style, to the box from -r to width + r across and
 * -r to height + r down. Each end gets an outcode; an outside end is moved onto the border its
 * code names, and the segment is accepted or rejected by its codes.
 */
#include "engine/segment.h"

namespace {

enum Outcode { Below = 1, Above = 2, Right = 4, Left = 8 };

// Zero inside the widened box, borders included: with width 100 and r 5, x = 105 is inside and x =
// 106 is Right.
int OutcodeOf(const CGeoPoint& p, int width, int height, int r)
{
    int code = 0;
    if (p.y > height + r)
        code |= Below;
    else if (p.y < -r)
        code |= Above;
    if (p.x > width + r)
        code |= Right;
    else if (p.x < -r)
        code |= Left;
    return code;
}

} // namespace

bool ClipSegmentToBox(CGeoPoint& a, CGeoPoint& b, int width, int height, int r)
{
    int codeA = OutcodeOf(a, width, height, r);
    int codeB = OutcodeOf(b, width, height, r);
    // Every pass puts one end on a border; truncation cannot make it cycle
    // for long, but the count is capped all the same.
    for (int pass = 0; pass < 16; ++pass) {
        if (!(codeA | codeB))
            return true;
        if (codeA & codeB)
            return false;
        const bool firstOut = codeA != 0;
        CGeoPoint& p = firstOut ? a : b;
        const CGeoPoint& q = firstOut ? b : a;
        const int code = firstOut ? codeA : codeB;
        const double dx = double(q.x) - p.x;
        const double dy = double(q.y) - p.y;
        CGeoPoint moved;
        // dy cannot be zero here, since q is not beyond the same border as p; dx likewise in the
        // Right and Left cases.
        if (code & Below) {
            moved.y = height + r;
            moved.x = int(dx * (moved.y - p.y) / dy + p.x);
        } else if (code & Above) {
            moved.y = -r;
            moved.x = int(dx * (moved.y - p.y) / dy + p.x);
        } else if (code & Right) {
            moved.x = width + r;
            moved.y = int(dy * (moved.x - p.x) / dx + p.y);
        } else {
            moved.x = -r;
            moved.y = int(dy * (moved.x - p.x) / dx + p.y);
        }
        p = moved;
        (firstOut ? codeA : codeB) = OutcodeOf(p, width, height, r);
    }
    // After 16 passes false is returned, with a and b already moved.
    return false;
}
