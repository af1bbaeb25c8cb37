#pragma once
// Geometry kernels on plane views: flips, half and quarter turns, rotation of
// a block by any angle, and the rectangles of canvas changes.

#include "engine/planerows.h"
#include "foundation/core/geometry.h"

#include <optional>

// Flags of canvas and image size changes.
enum : uint32_t {
    kAnchorLeft = 0x1,
    kAnchorCentre = 0x2,
    kAnchorTop = 0x10,
    kAnchorMiddle = 0x20,
    kWidthPercent = 0x10000,
    kHeightPercent = 0x20000,
    kSmoothResample = 0x100000,
};

// Transform codes; 1..3599 rotate by that many tenths of a degree.
enum : int {
    kTurnHalf = 10001,
    kMirrorLeftRight = 10002,
    kMirrorTopBottom = 10003,
    kTurnClockwise = 10004,
    kTurnCounterClockwise = 10005,
};

// Tenths of a degree to radians, with pi taken as 3.141592.
inline constexpr double kTenthRadians = 3.141592 / 1800;

void HalfTurnPlane(const PlaneRows& plane);
void MirrorPlaneLeftRight(const PlaneRows& plane);
void MirrorPlaneTopBottom(const PlaneRows& plane);
// dst is src's height wide and src's width high.
void QuarterTurnPlane(const PlaneRows& dst, const PlaneRows& src, bool clockwise);

// The bounding box of R turned by the angle about its middle, clamped to a
// width x height plane (empty when it misses the plane).
CGeoRect RotatedArea(const CGeoRect& R, int angle, int width, int height);

// Rotates the block R of src (whose pixels start at src's (0, 0)) by the angle
// into dst about centre (R's middle by default); pixels of M that are 0 are
// not carried. Each written pixel sets 255 in the coverage plane K. Returns
// the destination area, clamped to dst (empty when it misses dst).
CGeoRect RotateBlockPlane(const PlaneRows& dst, const PlaneRows& src, const PlaneRows* mask,
                          const CGeoRect& R, int angle, bool smooth,
                          std::optional<std::pair<double, double>> centre,
                          const PlaneRows* coverage);

// Applies the percent flags to a requested size.
void ApplySizePercent(int W, int H, int& w, int& h, uint32_t flags);

// The rectangle, in the old plane's coordinates, that a canvas of w x h
// anchored by the flags occupies; false when the size does not change or
// is no plane's (a side outside 1..kMaxPlaneSide). Only the anchor and
// percent bits above are read: neither left nor centre anchors right, and
// neither top nor middle anchors bottom.
bool CanvasSizeRect(int W, int H, int w, int h, uint32_t flags, CGeoRect& out);

// Source rectangle s in the old W x H plane and destination d in the new
// plane for cropping or extending to R; false when no old pixel remains.
bool OffsetCopyRects(const CGeoRect& R, int W, int H, CGeoRect& s, CGeoRect& d);
