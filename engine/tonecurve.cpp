/*
 * Builds a tone curve's points from its kind, endpoints and parameter, reads them into a 256-entry
 * table, and packs the curve into 32-bit words and back. The elliptic kind and the B-spline sample
 * cubic segments at 51 steps through weight tables computed at compile time; the other kinds
 * compute their points directly. MakeLookupTable reads m_points, so the table is only as current
 * as the last BuildCurve.
 */
#include "engine/tonecurve.h"

#include "foundation/core/units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// floor(65536 * numerator / denominator) for each weight, in integers, so
// the tables are exact whatever the floating point.
constexpr int Weight(long long numerator, long long denominator)
{
    return int(65536 * numerator / denominator);
}

constexpr ToneCurve::WeightTable MakeBernstein()
{
    ToneCurve::WeightTable t{};
    // Step k stands for t = k / 50 and each cubic Bernstein weight is scaled by 50^3; at k = 25
    // the row is 8192, 24576, 24576, 8192, exactly 65536.
    for (long long k = 0; k <= 50; ++k) {
        const long long u = 50 - k;
        t[size_t(k)] = {Weight(u * u * u, 125000), Weight(3 * k * u * u, 125000),
                        Weight(3 * k * k * u, 125000), Weight(k * k * k, 125000)};
    }
    return t;
}

constexpr ToneCurve::WeightTable MakeBSpline()
{
    // t = k / 50; each basis function times 6 * 50^3.
    ToneCurve::WeightTable t{};
    for (long long k = 0; k <= 50; ++k) {
        const long long u = 50 - k;
        // Each weight truncates on its own, so a row may sum short: k = 0 gives 10922, 43690,
        // 10922, 0, which is 65534. Row 50 on points j..j+3 equals row 0 on j+1..j+4, so
        // neighbouring segments share their joint point.
        t[size_t(k)] = {Weight(u * u * u, 750000), Weight(3 * k * k * k - 300 * k * k + 500000, 750000),
                        Weight(-3 * k * k * k + 150 * k * k + 7500 * k + 125000, 750000),
                        Weight(k * k * k, 750000)};
    }
    return t;
}

constexpr ToneCurve::WeightTable kBernstein = MakeBernstein();
constexpr ToneCurve::WeightTable kBSpline = MakeBSpline();

CGeoPoint Weighted(const std::array<int, 4>& row, const CGeoPoint* q)
{
    double sx = 0;
    double sy = 0;
    for (size_t j = 0; j < 4; ++j) {
        sx += double(row[j]) * q[j].x;
        sy += double(row[j]) * q[j].y;
    }
    // Adding 0.5 before the truncating conversion rounds a non-negative sum to the nearest
    // integer.
    return CGeoPoint(int(0.5 + sx / 65536), int(0.5 + sy / 65536));
}

bool InByteRange(const CGeoPoint& p)
{
    return p.x >= 0 && p.x <= 255 && p.y >= 0 && p.y <= 255;
}

int32_t ReadWord(const uint8_t* blob, int offset)
{
    int32_t v;
    // memcpy reads at any offset without alignment, in the machine's own byte order.
    std::memcpy(&v, blob + offset, sizeof v);
    return v;
}

void WriteWord(uint8_t* blob, int offset, int32_t v)
{
    std::memcpy(blob + offset, &v, sizeof v);
}

} // namespace

const ToneCurve::WeightTable& ToneCurve::BernsteinWeights()
{
    return kBernstein;
}

const ToneCurve::WeightTable& ToneCurve::BSplineWeights()
{
    return kBSpline;
}

void ToneCurve::ParamRange(int kind, int& minimum, int& maximum)
{
    switch (kind) {
    case KindElliptic:
    case KindGamma: minimum = -100; maximum = 100; break;
    case KindSine: minimum = 45; maximum = 720; break;
    case KindSaw:
    case KindStep:
    case KindTriangle: minimum = 1; maximum = 20; break;
    default: minimum = maximum = 0; break;
    }
}

int ToneCurve::Param(int kind) const
{
    return kind > KindLine && kind < KindBSpline ? m_params[size_t(kind)] : 0;
}

void ToneCurve::SetParam(int kind, int value)
{
    if (kind > KindLine && kind < KindBSpline)
        m_params[size_t(kind)] = value;
}

void ToneCurve::SetControlPointCount(int count)
{
    m_controlCount = std::clamp(count, 0, kMaxControlPoints);
}

int ToneCurve::SetCurveKind(int kind)
{
    // Kinds are clamped, not refused: 9 gives the B-spline, and with start (0, 0) and end (255,
    // 255) its new control point is (127, 127).
    m_kind = std::clamp(kind, 0, kKindCount - 1);
    if (m_kind == KindBSpline && m_controlCount == 0) {
        m_control[0] = CGeoPoint((m_start.x + m_end.x) / 2, (m_start.y + m_end.y) / 2);
        m_controlCount = 1;
    }
    BuildCurve();
    return 1;
}

int ToneCurve::SetCurveParam(int value)
{
    if (m_kind == KindLine || m_kind == KindBSpline) {
        BuildCurve();
        return 0;
    }
    int minimum, maximum;
    ParamRange(m_kind, minimum, maximum);
    int& stored = m_params[size_t(m_kind)];
    const int old = stored;
    stored = std::clamp(value, minimum, maximum);
    BuildCurve();
    return stored != old ? 1 : 0;
}

int ToneCurve::GetCurveParam() const
{
    return Param(m_kind);
}

void ToneCurve::Append(const CGeoPoint& p)
{
    // Equal neighbours are dropped, among them the joint that two B-spline segments both produce.
    if (m_points.empty() || !(m_points.back() == p))
        m_points.push_back(p);
}

template <class Visit>
int ToneCurve::WalkSpline(Visit&& visit) const
{
    const int n = m_controlCount;
    std::vector<CGeoPoint> q;
    q.reserve(size_t(n) + 4);
    // Doubled ends make n + 4 points, so n + 1 windows of four. Window 0 begins at about 5/6 of
    // the start plus 1/6 of the first control point, not on the start, so BuildCurve appends the
    // exact endpoints around the walk.
    q.push_back(m_start);
    q.push_back(m_start);
    q.insert(q.end(), m_control.begin(), m_control.begin() + n);
    q.push_back(m_end);
    q.push_back(m_end);
    for (int m = 0; m <= n; ++m) {
        for (const auto& row : kBSpline) {
            if (visit(Weighted(row, q.data() + m)))
                return m;
        }
    }
    return -1;
}

void ToneCurve::BuildCurve()
{
    m_points.clear();
    const int x0 = m_start.x, y0 = m_start.y, x1 = m_end.x, y1 = m_end.y;
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    switch (m_kind) {
    case KindElliptic: {
        // p is a reference, so an out-of-range value stored by SetParam is corrected in m_params
        // here.
        int& p = m_params[KindElliptic];
        p = std::clamp(p, -100, 100);
        CGeoPoint q[4] = {m_start, {}, {}, m_end};
        // p > 0 pulls the handles toward the lower right, p < 0 toward the upper left, p = 0 onto
        // the endpoints, a straight line. Start (0, 0), end (255, 255), p = 20: handles (51, 0)
        // and (255, 204), and the middle row gives (147, 108).
        if (p > 0) {
            q[1] = CGeoPoint(x0 + p * dx / 100, y0);
            q[2] = CGeoPoint(x1, y1 - p * dy / 100);
        } else {
            q[1] = CGeoPoint(x0, y0 - p * dy / 100);
            q[2] = CGeoPoint(x1 + p * dx / 100, y1);
        }
        for (const auto& row : kBernstein)
            Append(Weighted(row, q));
        break;
    }
    case KindGamma: {
        int& p = m_params[KindGamma];
        p = std::clamp(p, -100, 100);
        // At -100 the formula would give exponent 0, making every power 1, so 0.01 stands there; p
        // = 50 gives exponent 2, so at i = dx / 2 the curve has risen by a quarter of dy.
        const double e = p >= 0 ? p / 50.0 + 1 : p > -100 ? (p + 100) / 100.0 : 0.01;
        // No points for dx <= 0; the table gives x0 its level itself.
        for (int i = 1; i <= dx; ++i) {
            const double f = std::pow(double(i) / dx, e);
            Append(CGeoPoint(x0 + i, y0 + int(dy * f)));
        }
        break;
    }
    case KindSine: {
        // Start and end on one column would divide by zero: no wave then,
        // only the end point.
        const int degrees = std::clamp(m_params[KindSine], 45, 720);
        for (int i = 0; dx != 0 && i <= dx; ++i) {
            // The degrees span the whole width: 90 ends on a crest at y1, while 720 swings twice
            // between y0 - dy and y0 + dy, an overshoot the table clamps.
            const double a = (double(degrees) * i / dx) * kRadiansPerDegree;
            Append(CGeoPoint(x0 + i, y0 + int(dy * std::sin(a) + 0.5)));
        }
        // Unless the wave ends on a crest this is a vertical jump at x1, where the table takes y1
        // anyway.
        Append(m_end);
        break;
    }
    case KindSaw:
    case KindStep:
    case KindTriangle: {
        const int n = std::clamp(m_params[size_t(m_kind)], 1, 20);
        // With x0 = 0, x1 = 255 and n = 6, xk(1) = 42 and half = 21, so the first triangle peaks
        // at x = 21.
        auto xk = [&](int k) { return x0 + k * dx / n; };
        const int half = dx / (2 * n);
        for (int k = 1; k <= n; ++k) {
            if (m_kind == KindSaw) {
                // Each saw tooth falls back to y0 vertically at the next tooth's first x.
                Append(CGeoPoint(xk(k - 1), y0));
                Append(CGeoPoint(xk(k), y1));
            } else if (m_kind == KindStep) {
                const int yk = y0 + k * dy / n;
                Append(CGeoPoint(xk(k - 1), yk));
                Append(CGeoPoint(xk(k), yk));
            } else {
                Append(CGeoPoint(xk(k - 1), y0));
                Append(CGeoPoint(xk(k) - half, y1));
            }
        }
        if (m_kind == KindTriangle) {
            Append(CGeoPoint(xk(n), y0));
            Append(m_end);
        }
        break;
    }
    case KindBSpline:
        Append(m_start);
        if (m_controlCount >= 1) {
            WalkSpline([this](const CGeoPoint& p) {
                Append(p);
                return false;
            });
        }
        Append(m_end);
        break;
    default: // the line needs no points
        break;
    }
}

int ToneCurve::CurveValueAt(int i, int& cursor) const
{
    const int count = int(m_points.size());
    if (count == 0)
        return 0;
    // Calls must come with non-decreasing i: the cursor stays on the segment found, and segments
    // left behind are not searched again.
    while (cursor + 1 < count) {
        const CGeoPoint& a = m_points[size_t(cursor)];
        const CGeoPoint& b = m_points[size_t(cursor) + 1];
        // Leftward segments never match. With a.x == b.x the checks below return a.y, so the
        // division runs only when b.x - a.x >= 2: a = (0, 0), b = (10, 5), i = 3 gives 15 / 10 =
        // 1.
        if (a.x <= i && i <= b.x) {
            if (i == a.x)
                return a.y;
            if (i == b.x)
                return b.y;
            return a.y + (i - a.x) * (b.y - a.y) / (b.x - a.x);
        }
        ++cursor;
    }
    return m_points.back().y;
}

void ToneCurve::MakeLookupTable(uint8_t table[256]) const
{
    const int x0 = m_start.x, y0 = m_start.y, x1 = m_end.x, y1 = m_end.y;
    // Curves that overshoot hold at black or white rather than keep a low
    // byte, which would turn a peak dark and a dip bright.
    auto byte = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
    int cursor = 0;
    // i <= x0 is tested first, so with x0 = 200 and x1 = 50 entries 0..200 take y0 and the rest
    // y1.
    for (int i = 0; i < 256; ++i) {
        if (i <= x0)
            table[i] = byte(y0);
        else if (i >= x1)
            table[i] = byte(y1);
        else if (m_kind == KindLine)
            table[i] = byte(y0 + (y1 - y0) * (i - x0) / (x1 - x0));
        else
            table[i] = byte(CurveValueAt(i, cursor));
    }
}

int ToneCurve::SerializeCurve(void* buffer, int size) const
{
    const bool spline = m_kind == KindBSpline;
    const int length = spline ? kBlobSplineHeader + 8 * m_controlCount : kBlobHeader;
    // A null or short buffer only asks the size: a B-spline with 3 control points needs 28 + 24 =
    // 52 bytes.
    if (!buffer || size < length)
        return length;
    auto* out = static_cast<uint8_t*>(buffer);
    WriteWord(out, 0, m_start.x);
    WriteWord(out, 4, m_start.y);
    WriteWord(out, 8, m_end.x);
    WriteWord(out, 12, m_end.y);
    WriteWord(out, 16, m_kind);
    WriteWord(out, 20, GetCurveParam());
    if (spline) {
        WriteWord(out, 24, m_controlCount);
        for (int i = 0; i < m_controlCount; ++i) {
            WriteWord(out, 28 + 8 * i, m_control[size_t(i)].x);
            WriteWord(out, 32 + 8 * i, m_control[size_t(i)].y);
        }
    }
    return length;
}

int ToneCurve::DeserializeCurve(const void* blob, int length)
{
    if (!blob || length < kBlobHeader)
        return 0;
    const auto* in = static_cast<const uint8_t*>(blob);
    const CGeoPoint start(ReadWord(in, 0), ReadWord(in, 4));
    const CGeoPoint end(ReadWord(in, 8), ReadWord(in, 12));
    const int kind = ReadWord(in, 16);
    const int param = ReadWord(in, 20);
    // A start right of the end still makes a table (the start's level up to
    // it, the end's after); coordinates outside the square are refused.
    if (kind < 0 || kind >= kKindCount || !InByteRange(start) || !InByteRange(end))
        return 0;
    std::array<CGeoPoint, kMaxControlPoints> control{};
    int count = 0;
    if (kind == KindBSpline) {
        if (length < kBlobSplineHeader)
            return 0;
        count = ReadWord(in, 24);
        // count is bounded before 8 * count is formed; 0 is accepted and builds a straight line
        // from start to end.
        if (count < 0 || count > kMaxControlPoints || length < kBlobSplineHeader + 8 * count)
            return 0;
        for (int i = 0; i < count; ++i) {
            control[size_t(i)] = CGeoPoint(ReadWord(in, 28 + 8 * i), ReadWord(in, 32 + 8 * i));
            if (!InByteRange(control[size_t(i)]))
                return 0;
        }
    }
    m_start = start;
    m_end = end;
    m_kind = kind;
    if (kind == KindBSpline) {
        m_control = control;
        m_controlCount = count;
    }
    SetCurveParam(param);
    return 1;
}

bool ToneCurve::NearSegment(const CGeoPoint& a, const CGeoPoint& b, const CGeoPoint& p, int tolerance)
{
    if (p.x < std::min(a.x, b.x) - tolerance || p.x > std::max(a.x, b.x) + tolerance
        || p.y < std::min(a.y, b.y) - tolerance || p.y > std::max(a.y, b.y) + tolerance)
        return false;
    if (a.y == b.y || a.x == b.x)
        return true;
    // s is nonzero because a.y != b.y. v is the vertical gap to the line at p.x, u the horizontal
    // gap at p.y: a = (0, 0), b = (10, 10), p = (5, 8) gives 3 for both.
    const double s = double(b.y - a.y) / (b.x - a.x);
    const int v = std::abs(int((p.y - a.y) - s * (p.x - a.x)));
    const int u = std::abs(int((p.x - a.x) - (p.y - a.y) / s));
    return std::min(v, u) <= tolerance;
}

int ToneCurve::FindSplineSegment(const CGeoPoint& c) const
{
    if (m_controlCount < 1)
        return -1;
    // Pieces run from each spline point's predecessor to it, starting at m_start; the last piece
    // into m_end is not tested.
    CGeoPoint previous = m_start;
    return WalkSpline([&](const CGeoPoint& p) {
        if (NearSegment(previous, p, c, 3))
            return true;
        previous = p;
        return false;
    });
}

int ToneCurve::InsertPoint(int index, const CGeoPoint& point)
{
    if (m_controlCount >= kMaxControlPoints)
        return kListFull;
    // An index past the end appends; inserting at 1 among 3 points moves points 1 and 2 up to 2
    // and 3. Nothing is rebuilt.
    index = std::clamp(index, 0, m_controlCount);
    std::copy_backward(m_control.begin() + index, m_control.begin() + m_controlCount,
                       m_control.begin() + m_controlCount + 1);
    m_control[size_t(index)] = point;
    ++m_controlCount;
    return index;
}
