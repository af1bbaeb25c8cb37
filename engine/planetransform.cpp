/*
 * Geometry kernels on PlaneRows views. Flips and the half turn swap pixels in place, a quarter
 * turn copies into a plane of swapped size, and RotateBlockPlane maps each pixel of the area that
 * RotatedArea bounds back into the source by the inverse turn. Pixels with a whole byte count move
 * by memcpy, the others by Get and Put. The canvas helpers only compute rectangles.
 */
#include "engine/planetransform.h"

#include "engine/planerecord.h"
#include "engine/polypath.h"
#include "engine/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Positive values gain 0.1 and values below -0.1 lose 0.1 before truncation, so 2.93 gives 3 and
// -2.93 gives -3; anything in (-0.1, 0] gives 0.
int NudgeTruncate(double v)
{
    if (v > 0)
        v += 0.1;
    else if (v < -0.1)
        v -= 0.1;
    return int(v);
}

// The temporary holds four bytes, so nb must be 1 to 4.
void SwapPixels(uint8_t* a, uint8_t* b, int nb)
{
    uint8_t t[4];
    std::memcpy(t, a, size_t(nb));
    std::memcpy(a, b, size_t(nb));
    std::memcpy(b, t, size_t(nb));
}

} // namespace

void HalfTurnPlane(const PlaneRows& plane)
{
    const int W = plane.width, H = plane.height;
    const int nb = plane.BytesPerPixel();
    // Pairs (x, y) and (W-1-x, H-1-y) in reading order, each exchanged once.
    const int64_t total = int64_t(W) * H;
    // Index i pairs with total - 1 - i, so stopping at total / 2 swaps each pair once; in a 3 x 3
    // plane the middle pixel, index 4, stays where it is.
    for (int64_t i = 0; i < total / 2; ++i) {
        const int x = int(i % W), y = int(i / W);
        const int ox = W - 1 - x, oy = H - 1 - y;
        if (nb) {
            SwapPixels(plane.Row(y) + int64_t(x) * nb, plane.Row(oy) + int64_t(ox) * nb, nb);
        } else {
            const uint32_t a = plane.Get(x, y);
            plane.Put(x, y, plane.Get(ox, oy));
            plane.Put(ox, oy, a);
        }
    }
}

void MirrorPlaneLeftRight(const PlaneRows& plane)
{
    const int W = plane.width;
    const int nb = plane.BytesPerPixel();
    for (int y = 0; y < plane.height; ++y) {
        uint8_t* row = plane.Row(y);
        for (int x = 0; x < W / 2; ++x) {
            if (nb) {
                SwapPixels(row + int64_t(x) * nb, row + int64_t(W - 1 - x) * nb, nb);
            } else {
                const uint32_t a = plane.Get(x, y);
                plane.Put(x, y, plane.Get(W - 1 - x, y));
                plane.Put(W - 1 - x, y, a);
            }
        }
    }
}

void MirrorPlaneTopBottom(const PlaneRows& plane)
{
    // Whole rows of stride bytes, padding included, swap the same way for any pixel size; an odd
    // height leaves the middle row in place.
    const int64_t rowBytes = plane.stride;
    std::vector<uint8_t> t(static_cast<size_t>(rowBytes));
    for (int y = 0; y < plane.height / 2; ++y) {
        uint8_t* a = plane.Row(y);
        uint8_t* b = plane.Row(plane.height - 1 - y);
        std::memcpy(t.data(), a, size_t(rowBytes));
        std::memcpy(a, b, size_t(rowBytes));
        std::memcpy(b, t.data(), size_t(rowBytes));
    }
}

void QuarterTurnPlane(const PlaneRows& dst, const PlaneRows& src, bool clockwise)
{
    const int W = src.width, H = src.height;
    const int nb = src.BytesPerPixel();
    // With a 4 x 3 src turning clockwise, dst (0, 0) reads src (0, 2), so the bottom-left corner
    // becomes the top-left. Pixels of a larger dst beyond H x W keep their values.
    for (int y = 0; y < dst.height && y < W; ++y) {
        uint8_t* out = dst.Row(y);
        for (int x = 0; x < dst.width && x < H; ++x) {
            // Clockwise: new (x, y) = old (y, H-1-x); counter-clockwise: old (W-1-y, x).
            const int sx = clockwise ? y : W - 1 - y;
            const int sy = clockwise ? H - 1 - x : x;
            if (nb)
                std::memcpy(out + int64_t(x) * nb, src.Row(sy) + int64_t(sx) * nb, size_t(nb));
            else
                dst.Put(x, y, src.Get(sx, sy));
        }
    }
}

// CPolyPath::Rotate's factor equals kTenthRadians, and its forward turn is the one
// RotateBlockPlane inverts.
CGeoRect RotatedArea(const CGeoRect& R, int angle, int width, int height)
{
    CPolyPath outline;
    outline.AddRect(R);
    outline.Rotate(R, angle);
    CGeoRect area;
    outline.GetBounds(area);
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    // A block turned wholly off the plane gives an empty area, never an inverted one.
    area.right = std::max(std::min(area.right, width), area.left);
    area.bottom = std::max(std::min(area.bottom, height), area.top);
    return area;
}

CGeoRect RotateBlockPlane(const PlaneRows& dst, const PlaneRows& src, const PlaneRows* mask,
                          const CGeoRect& R, int angle, bool smooth,
                          std::optional<std::pair<double, double>> centre,
                          const PlaneRows* coverage)
{
    // The default pivot is the middle of R's pixel centres: R from 0 to 10 gives 4.5.
    const double cx = centre ? centre->first : (double(R.left) + R.right - 1) / 2;
    const double cy = centre ? centre->second : (double(R.top) + R.bottom - 1) / 2;

    const CGeoRect area = RotatedArea(R, angle, dst.width, dst.height);
    if (mask && mask->IsEmpty())
        mask = nullptr;

    const double theta = angle * kTenthRadians;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const int bw = R.Width(), bh = R.Height();
    // Each destination pixel is traced back by the inverse turn, so the result has no holes.
    for (int y = area.top; y < area.bottom; ++y) {
        const double dy = y - cy;
        for (int x = area.left; x < area.right; ++x) {
            const double dx = x - cx;
            const double sx = cx + dx * c - dy * s;
            const double sy = cy + dx * s + dy * c;
            int m, n;
            uint32_t value = 0;
            if (smooth) {
                // Positions are in tenths of a pixel from R's origin: sx 12.37 with R.left 10
                // gives X 23 and m 2.
                const int X = int(10 * sx - 10.0 * R.left);
                const int Y = int(10 * sy - 10.0 * R.top);
                m = X / 10;
                n = Y / 10;
                if (m < 0 || n < 0 || m >= bw || n >= bh)
                    continue;
                value = SampleBilinear(src, X, Y);
            } else {
                // R's origin is subtracted because src's (0, 0) is R's top-left.
                m = NudgeTruncate(sx) - R.left;
                n = NudgeTruncate(sy) - R.top;
                if (m < 0 || n < 0 || m >= bw || n >= bh)
                    continue;
                value = src.Get(m, n);
            }
            // The mask uses block coordinates like src; a 0 there leaves both the destination and
            // the coverage pixel unchanged.
            if (mask && mask->Get(m, n) == 0)
                continue;
            dst.Put(x, y, value);
            if (coverage)
                coverage->Put(x, y, 255);
        }
    }
    return area;
}

void ApplySizePercent(int W, int H, int& w, int& h, uint32_t flags)
{
    if (flags & kWidthPercent)
        w = PercentOfSize(W, w);
    if (flags & kHeightPercent)
        h = PercentOfSize(H, h);
}

// With W 100 and w 60, the left anchor gives 0 to 60, the centre anchor 20 to 80, and neither
// gives 40 to 100; w 140 centred gives -20 to 120.
bool CanvasSizeRect(int W, int H, int w, int h, uint32_t flags, CGeoRect& out)
{
    ApplySizePercent(W, H, w, h, flags);
    if (w == W && h == H)
        return false;
    // Only a side a plane can have keeps the edges below within the int range.
    if (w < 1 || h < 1 || w > kMaxPlaneSide || h > kMaxPlaneSide)
        return false;
    const int l = (flags & kAnchorLeft) ? 0 : (flags & kAnchorCentre) ? (W - w) / 2 : W - w;
    const int t = (flags & kAnchorTop) ? 0 : (flags & kAnchorMiddle) ? (H - h) / 2 : H - h;
    out.Set(l, t, l + w, t + h);
    return true;
}

// Extending R from -20 to 120 over an old width of 100 gives s 0 to 100 and d 20 to 120; cropping
// to 10 to 50 gives s 10 to 50 and d 0 to 40.
bool OffsetCopyRects(const CGeoRect& R, int W, int H, CGeoRect& s, CGeoRect& d)
{
    s = R;
    d.Set(0, 0, R.Width(), R.Height());
    if (R.left < 0) {
        d.left = -R.left;
        d.right = W - R.left;
        s.left = 0;
    }
    if (R.top < 0) {
        d.top = -R.top;
        d.bottom = H - R.top;
        s.top = 0;
    }
    // s is clipped to the old plane, then whichever of s and d is larger is trimmed so both copy
    // the same size.
    s.right = std::min(s.right, W);
    s.bottom = std::min(s.bottom, H);
    // A rectangle beside the old plane keeps none of its pixels.
    if (s.Width() <= 0 || s.Height() <= 0 || d.Width() <= 0 || d.Height() <= 0)
        return false;
    if (s.Width() > d.Width())
        s.right = s.left + d.Width();
    else
        d.right = d.left + s.Width();
    if (s.Height() > d.Height())
        s.bottom = s.top + d.Height();
    else
        d.bottom = d.top + s.Height();
    return true;
}
