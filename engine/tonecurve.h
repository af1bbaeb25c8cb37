#pragma once
// A tone curve: a function from input values 0..255 to output values 0..255,
// flat before its start point and after its end point, of one of eight kinds
// between them. It builds its list of curve points, a 256-entry lookup table,
// and the compact blob of integers that travels with the tone-curve command.
// Plain data: the curve control shows one, and the canvas's command executor
// turns a blob into a table with one.
//
// Curve coordinates run from 0 to 255 on both axes, y upward. Integer
// divisions truncate toward zero, the multiplication done first.

#include "foundation/core/geometry.h"

#include <array>
#include <cstdint>
#include <vector>

class ToneCurve {
public:
    enum Kind : int {
        KindLine = 0,
        KindElliptic = 1,
        KindGamma = 2,
        KindSine = 3,
        KindSaw = 4,
        KindStep = 5,
        KindTriangle = 6,
        KindBSpline = 7,
    };
    static constexpr int kKindCount = 8;
    static constexpr int kMaxControlPoints = 32;
    // Blob: start x, start y, end x, end y, kind, parameter (24 bytes), then
    // for the B-spline the control point count and the points' x and y.
    static constexpr int kBlobHeader = 24;
    static constexpr int kBlobSplineHeader = 28;
    // InsertPoint's answer when the control points are full.
    static constexpr int kListFull = -3;

    // Four weights of one of 51 steps along a segment, in 1/65536.
    using WeightTable = std::array<std::array<int, 4>, 51>;
    static const WeightTable& BernsteinWeights();
    static const WeightTable& BSplineWeights();

    // Stores the kind, rebuilds, and gives a B-spline without control points
    // one at the middle of the start and end points. Returns 1.
    int SetCurveKind(int kind);
    // Clamps the value to the kind's range and stores it as the kind's
    // parameter; rebuilds. 1 when the stored value changed; always 0 for the
    // line and the B-spline.
    int SetCurveParam(int value);
    // The current kind's parameter; 0 for the line and the B-spline.
    int GetCurveParam() const;
    void BuildCurve();
    // Every entry lies in 0..255: curves that overshoot are clamped.
    void MakeLookupTable(uint8_t table[256]) const;
    // The curve's value at i, reading the curve points from the cursor on
    // (start a table with cursor 0; it only moves forward).
    int CurveValueAt(int i, int& cursor) const;

    // The blob's length in bytes; with a buffer of at least that size the
    // blob is written into it.
    int SerializeCurve(void* buffer, int size) const;
    // 0 and nothing changed for a missing, short or malformed blob: a kind
    // outside 0..7, more than 32 control points, a length short of
    // 28 + 8 n for the B-spline, or any coordinate outside 0..255 (whose
    // curve could take any time to build). Otherwise takes it, rebuilds and
    // returns 1; a start right of the end gives a table of its two levels.
    int DeserializeCurve(const void* blob, int length);

    // The B-spline segment (0..n) whose drawn piece passes within 3 of c, or -1.
    int FindSplineSegment(const CGeoPoint& c) const;
    // Whether p lies within tolerance of the segment from a to b.
    static bool NearSegment(const CGeoPoint& a, const CGeoPoint& b, const CGeoPoint& p, int tolerance);
    // Inserts a control point at index; kListFull when there are 32 already.
    int InsertPoint(int index, const CGeoPoint& point);

    int Kind() const { return m_kind; }
    const CGeoPoint& Start() const { return m_start; }
    const CGeoPoint& End() const { return m_end; }
    // The setters below store without rebuilding (settings are loaded that
    // way and the curve built once afterwards); BuildCurve brings the points
    // up to date.
    void SetStart(const CGeoPoint& p) { m_start = p; }
    void SetEnd(const CGeoPoint& p) { m_end = p; }
    int Param(int kind) const;
    void SetParam(int kind, int value);
    int ControlPointCount() const { return m_controlCount; }
    const CGeoPoint& ControlPoint(int i) const { return m_control[size_t(i)]; }
    void SetControlPoint(int i, const CGeoPoint& p) { m_control[size_t(i)] = p; }
    // count is held to 0..32.
    void SetControlPointCount(int count);
    const std::vector<CGeoPoint>& CurvePoints() const { return m_points; }

    // The kind's parameter range: (-100, 100), (45, 720), (1, 20), or
    // (0, 0) for the line and the B-spline.
    static void ParamRange(int kind, int& minimum, int& maximum);

private:
    void Append(const CGeoPoint& p);
    // The B-spline's points from the start on (not the final end point),
    // each passed to visit until it returns true; the segment of that point.
    template <class Visit>
    int WalkSpline(Visit&& visit) const;

    CGeoPoint m_start{0, 0};
    CGeoPoint m_end{255, 255};
    std::vector<CGeoPoint> m_points;
    // By kind: elliptic, gamma, sine (degrees), saw, step, triangle (teeth).
    std::array<int, kKindCount> m_params{0, 20, 20, 90, 6, 6, 6, 0};
    int m_kind = KindLine;
    std::array<CGeoPoint, kMaxControlPoints> m_control{};
    int m_controlCount = 0;
};
