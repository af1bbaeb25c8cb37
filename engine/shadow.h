#pragma once
// Shared pieces of the drop shadow and the emboss: the steps of an offset,
// the falloff of a soft edge and the shape a mask describes.

#include "foundation/core/geometry.h"

#include <cstdint>
#include <vector>

class QImage;

enum ShadowType {
    ShadowHard = 0,
    ShadowLinear = 1,
    ShadowSquareRoot = 2,
    ShadowSquare = 3,
};

// The work of a shadow or an emboss grows with its depth: further from 0
// than this it is not taken.
constexpr int kMaxReliefDepth = 100;

// The offset a shadow or an emboss of this depth and angle (whole degrees,
// any value) casts.
CGeoPoint ReliefOffset(int depth, int angle);

// Whether a shadow or an emboss of these values draws anything: a zero
// offset, like a transparency of 100 (or more), draws nothing.
bool ReliefDraws(int depth, int angle, int transparency);

// Cumulative Bresenham steps from (0, 0) to (dx, dy), the origin excluded and
// (dx, dy) included; max(|dx|, |dy|) entries, none for a zero offset.
std::vector<CGeoPoint> OffsetSteps(int dx, int dy);

// Opacity at k of n steps: o for n <= 1, else o * f(k / n) truncated, f the
// identity, the square root (type 2) or the square (type 3).
int ShadowFalloff(int opacity, int type, int n, int k);

// The pixels of a w x h shape: covered where the picture's low byte is not
// 0; without a picture the whole box. Beyond the picture nothing is covered.
class ShadowShape {
public:
    ShadowShape(const QImage* picture, int w, int h);
    // (x, y) relative to the shape's top-left corner; any value is allowed.
    bool Covers(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_cells[size_t(y) * size_t(m_width) + size_t(x)];
    }

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_cells;
};

// The number of the first step from (x, y) (going the steps' way for sign
// 1, against it for -1) that lands in the shape; steps.size() + 1 when none.
int StepsToShape(const ShadowShape& shape, int x, int y, const std::vector<CGeoPoint>& steps, int sign);

// Opacity mask (0..100) of a shadow of the shape placed at origin inside a
// w x h area (row-major, top row first).
std::vector<uint8_t> BuildShadowMask(const ShadowShape& shape, const CGeoPoint& origin, int w, int h, int dx,
                                     int dy, int type, int opacity);
// Emboss mask: 0 nothing, 1..100 shadow opacity, 121..220 highlight + 120.
constexpr int kEmbossHighlight = 120;
// What a shadow or emboss mask value m draws: 121..220 the white highlight
// at transparency 220 - m, 1..100 the black shadow at 100 - m; any other
// value nothing (false). 120 is a lit rim whose opacity fell to 0.
bool ReliefPaintOf(int m, uint32_t& value, int& transparency);
std::vector<uint8_t> BuildEmbossMask(const ShadowShape& shape, const CGeoPoint& origin, int w, int h, int dx,
                                     int dy, int type, int opacity);
