// The tone curve against a plain reference: each kind's values computed
// straight from its formula (or, for the two kinds built from weighted
// points, from points made with floating-point weights and a first-segment
// search), then flattened outside the end points and clamped to 0..255.

#include "engine/tonecurve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Table = std::array<uint8_t, 256>;

// One test curve. The end points default to the rising diagonal, and control points are read only
// for the sampled spline.
struct Curve {
    int kind;
    int param;
    CGeoPoint start{0, 0};
    CGeoPoint end{255, 255};
    std::vector<CGeoPoint> control;
};

// The cubic Bernstein weights at t, which sum to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8,
// which become 8192, 24576, 24576 and 8192 in the check row 25.
std::array<double, 4> Bernstein(double t)
{
    const double u = 1 - t;
    return {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
}

// The uniform cubic B-spline weights. At t = 0 they are 1/6, 4/6, 1/6 and 0, which become 10922,
// 43690, 10922 and 0.
std::array<double, 4> BSpline(double t)
{
    return {(1 - t) * (1 - t) * (1 - t) / 6, (3 * t * t * t - 6 * t * t + 4) / 6,
            (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6, t * t * t / 6};
}

// Each weight is first floored to a fraction of 65536, as the engine's tables hold it. The
// weighted sum is then rounded by adding 0.5 and truncating.
CGeoPoint WeightedRef(const std::array<double, 4>& b, const CGeoPoint* q)
{
    double x = 0, y = 0;
    for (int j = 0; j < 4; ++j) {
        const double w = std::floor(65536 * b[j]);
        x += w * q[j].x;
        y += w * q[j].y;
    }
    return {int(0.5 + x / 65536), int(0.5 + y / 65536)};
}

std::vector<CGeoPoint> ParametricPoints(const Curve& c)
{
    std::vector<CGeoPoint> points;
    const int dx = c.end.x - c.start.x, dy = c.end.y - c.start.y;
    if (c.kind == 1) {
        const int p = c.param;
        CGeoPoint q[4] = {c.start, {}, {}, c.end};
        // Parameter 20 on the diagonal gives q1 = (51,0) and q2 = (255,204). Parameter -20 gives
        // q1 = (0,51) and q2 = (204,255).
        q[1] = p > 0 ? CGeoPoint(c.start.x + p * dx / 100, c.start.y) : CGeoPoint(c.start.x, c.start.y - p * dy / 100);
        q[2] = p > 0 ? CGeoPoint(c.end.x, c.end.y - p * dy / 100) : CGeoPoint(c.end.x + p * dx / 100, c.end.y);
        // 51 samples at t = 0, 0.02, …, 1, one for each row of the weight tables.
        for (int k = 0; k <= 50; ++k)
            points.push_back(WeightedRef(Bernstein(k / 50.0), q));
        return points;
    }
    // Doubling both ends gives n + 4 points for n control points, so the loop below takes n + 1
    // windows of four, each sampled 51 times. With one control point the list is s, s, c, e, e,
    // giving two windows.
    std::vector<CGeoPoint> q = {c.start, c.start};
    q.insert(q.end(), c.control.begin(), c.control.end());
    q.push_back(c.end);
    q.push_back(c.end);
    points.push_back(c.start);
    // With no control points, only the start and end are pushed.
    for (size_t m = 0; !c.control.empty() && m <= c.control.size(); ++m) {
        for (int k = 0; k <= 50; ++k)
            points.push_back(WeightedRef(BSpline(k / 50.0), q.data() + m));
    }
    points.push_back(c.end);
    return points;
}

// The first segment that holds i decides; past every segment, the last y.
int FirstSegmentValue(const std::vector<CGeoPoint>& p, int i)
{
    // Points are scanned in order, so where the curve folds back the first segment that holds i
    // wins. For the saw's (0,0), (42,255), (42,0), entry 42 takes 255 from the first segment.
    for (size_t k = 0; k + 1 < p.size(); ++k) {
        if (p[k].x <= i && i <= p[k + 1].x) {
            if (i == p[k].x)
                return p[k].y;
            if (i == p[k + 1].x)
                return p[k + 1].y;
            // Integer division truncates toward zero, so on falling segments the interpolated
            // value rounds up.
            return p[k].y + (i - p[k].x) * (p[k + 1].y - p[k].y) / (p[k + 1].x - p[k].x);
        }
    }
    return p.back().y;
}

// The curve's value at i for x0 < i < x1.
int ReferenceValue(const Curve& c, int i)
{
    // Only reached for x0 < i < x1, so dx is positive.
    const int x0 = c.start.x, y0 = c.start.y, x1 = c.end.x, y1 = c.end.y;
    const int dx = x1 - x0, dy = y1 - y0;
    const int n = c.param;
    // The k-th of n division points, in integer steps. For n = 6 over 0..255 they are 42, 85, 127,
    // 170 and so on.
    auto xk = [&](int k) { return x0 + k * dx / n; };
    switch (c.kind) {
    case 0:
        return y0 + dy * (i - x0) / dx;
    case 2: {
        // Parameter 20 gives e = 1.4, 0 gives 1, -50 gives 0.5, and -100 or below gives 0.01. With
        // 20, entry 128 is 255·(128/255)^1.4 ≈ 97.2, which becomes 97.
        const double e = c.param >= 0 ? c.param / 50.0 + 1 : c.param > -100 ? (c.param + 100) / 100.0 : 0.01;
        return y0 + int(dy * std::pow(double(i - x0) / dx, e));
    }
    case 3:
        // Adding 0.5 before truncating rounds positive values to nearest, but moves negative
        // values toward zero. Parameter 90 gives 181 at entry 128 and 98 at entry 64, the values
        // TheDesignsOwnValues expects.
        return y0 + int(dy * std::sin((c.param * double(i - x0) / dx) * 0.01745328888888889) + 0.5);
    case 4: { // rises from y0 at x(k-1) to y1 at xk
        int k = 1;
        // Stops at the first division point at or right of i. It always stops, because xk(n)
        // equals x1, which is greater than i.
        while (i > xk(k))
            ++k;
        // For the saw with n = 6 at entry 128: k = 4, so the value is (128 − 127)·255/(170 − 127)
        // = 5.
        return y0 + (i - xk(k - 1)) * dy / (xk(k) - xk(k - 1));
    }
    case 5: { // stands at y0 + k dy / n over (x(k-1), xk]
        int k = 1;
        while (i > xk(k))
            ++k;
        // For the step with n = 6: entry 64 falls in (42,85], so k = 2 and the value is 85. Entry
        // 128 gives k = 4 and 170.
        return y0 + k * dy / n;
    }
    case 6: { // up to the peak at xk - half, down to xk
        // Half a segment's width. For n = 6 over 255 it is 21.
        const int half = dx / (2 * n);
        int k = 1;
        while (i > xk(k))
            ++k;
        const int peak = xk(k) - half;
        if (i <= peak)
            return y0 + (i - xk(k - 1)) * dy / (peak - xk(k - 1));
        // Falls from y1 at the peak back to y0 at xk.
        return y1 + (i - peak) * (y0 - y1) / (xk(k) - peak);
    }
    default:
        // Kind 1 and the spline are built from sampled points.
        return FirstSegmentValue(ParametricPoints(c), i);
    }
}

// The table is flat at the start's level up to and including start.x, and at the end's level from
// end.x on. With the start right of the end, entries up to start.x take the start's level and
// later ones the end's. Values are clamped, not wrapped.
Table ReferenceTable(const Curve& c)
{
    Table t{};
    for (int i = 0; i < 256; ++i) {
        int v;
        if (i <= c.start.x)
            v = c.start.y;
        else if (i >= c.end.x)
            v = c.end.y;
        else
            v = ReferenceValue(c, i);
        t[size_t(i)] = uint8_t(std::clamp(v, 0, 255));
    }
    return t;
}

// Control points are placed before the kind is chosen. Choosing the B-spline with none adds a
// midpoint, which the reference's point list would not hold.
void Apply(ToneCurve& tone, const Curve& c)
{
    tone.SetStart(c.start);
    tone.SetEnd(c.end);
    tone.SetControlPointCount(int(c.control.size()));
    for (size_t i = 0; i < c.control.size(); ++i)
        tone.SetControlPoint(int(i), c.control[i]);
    tone.SetCurveKind(c.kind);
    tone.SetCurveParam(c.param);
}

Table TableOf(const ToneCurve& tone)
{
    Table t{};
    tone.MakeLookupTable(t.data());
    return t;
}

Table Identity()
{
    Table t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = uint8_t(i);
    return t;
}

// End points of the falling diagonal, used to test inverted curves.
const CGeoPoint kFallStart(0, 255);
const CGeoPoint kFallEnd(255, 0);

} // namespace

TEST(ToneCurve, EveryKindMatchesTheReference)
{
    // Each kind from 0 to 7 is covered with default ends, extreme parameters, the falling diagonal
    // and moved ends. The spline cases hold 1, 2 and 4 control points.
    const Curve cases[] = {
        {0, 0},
        {0, 0, {30, 200}, {220, 10}},
        {1, 20},
        {1, -20},
        {1, 100},
        {1, -100, kFallStart, kFallEnd},
        {1, 55, {40, 60}, {200, 230}},
        {2, 20},
        {2, 0},
        {2, -50},
        {2, -100},
        {2, 100, kFallStart, kFallEnd},
        {2, 35, {12, 90}, {250, 180}},
        {3, 90},
        {3, 45},
        {3, 360},
        {3, 720},
        {3, 360, kFallStart, kFallEnd},
        {3, 270, {60, 100}, {190, 140}},
        {4, 6},
        {4, 1},
        {4, 20},
        {4, 7, kFallStart, kFallEnd},
        {5, 6},
        {5, 3, {20, 200}, {240, 30}},
        {6, 6},
        {6, 2},
        {6, 5, {10, 250}, {245, 5}},
        {7, 0, {0, 0}, {255, 255}, {{127, 127}}},
        {7, 0, {0, 0}, {255, 255}, {{64, 200}, {190, 40}}},
        {7, 0, {20, 10}, {230, 240}, {{50, 240}, {90, 30}, {140, 250}, {200, 0}}},
    };
    for (const Curve& c : cases) {
        ToneCurve tone;
        Apply(tone, c);
        EXPECT_EQ(TableOf(tone), ReferenceTable(c)) << "kind " << c.kind << " parameter " << c.param << " from ("
                                                    << c.start.x << "," << c.start.y << ")";
    }
}

TEST(ToneCurve, TheDesignsOwnValues)
{
    ToneCurve tone;
    EXPECT_EQ(TableOf(tone), Identity());

    tone.SetCurveKind(ToneCurve::KindElliptic);
    tone.SetCurveParam(20);
    ASSERT_GT(tone.CurvePoints().size(), 25u);
    // Sample 25 is t = 0.5 on the points (0,0), (51,0), (255,204), (255,255). x = (51·24576 +
    // 255·24576 + 255·8192)/65536 = 146.625, which rounds to 147. y = (204·24576 + 255·8192)/65536
    // = 108.375, which rounds to 108.
    EXPECT_EQ(tone.CurvePoints()[25], CGeoPoint(147, 108));
    Table t = TableOf(tone);
    EXPECT_EQ((std::array<int, 3>{t[64], t[128], t[192]}), (std::array<int, 3>{34, 90, 157}));

    tone.SetCurveKind(ToneCurve::KindGamma);
    // 97 is the gamma reference for parameter 20, where e = 1.4.
    EXPECT_EQ(TableOf(tone)[128], 97);
    tone.SetCurveParam(0);
    EXPECT_EQ(TableOf(tone), Identity());

    tone.SetCurveKind(ToneCurve::KindSine);
    t = TableOf(tone);
    // Both values agree with the sine reference for parameter 90.
    EXPECT_EQ(t[128], 181);
    EXPECT_EQ(t[64], 98);

    tone.SetCurveKind(ToneCurve::KindSaw);
    const std::vector<CGeoPoint> saw(tone.CurvePoints().begin(), tone.CurvePoints().begin() + 4);
    // The repeated x of 42 is the saw's vertical drop.
    EXPECT_EQ(saw, (std::vector<CGeoPoint>{{0, 0}, {42, 255}, {42, 0}, {85, 255}}));
    EXPECT_EQ(TableOf(tone)[128], 5);

    tone.SetCurveKind(ToneCurve::KindStep);
    const std::vector<CGeoPoint> step(tone.CurvePoints().begin(), tone.CurvePoints().begin() + 4);
    // Flat runs joined by vertical rises at each division point.
    EXPECT_EQ(step, (std::vector<CGeoPoint>{{0, 42}, {42, 42}, {42, 85}, {85, 85}}));
    t = TableOf(tone);
    EXPECT_EQ(t[64], 85);
    EXPECT_EQ(t[128], 170);

    // The first B-spline choice adds the midpoint: still the identity.
    tone.SetCurveKind(ToneCurve::KindBSpline);
    EXPECT_EQ(tone.ControlPointCount(), 1);
    // (0 + 255)/2 is 127, a point on the diagonal, so the spline stays the identity.
    EXPECT_EQ(tone.ControlPoint(0), CGeoPoint(127, 127));
    EXPECT_EQ(TableOf(tone), Identity());
}

TEST(ToneCurve, ASplineChosenWithoutPointsIsBuiltThroughItsNewMidpoint)
{
    // What the dialog shows the moment the B-spline is chosen is what the
    // command makes of the curve's blob, which carries the midpoint.
    const Curve ends[] = {{7, 0, {0, 0}, {255, 100}}, {7, 0, {10, 200}, {240, 30}}};
    for (const Curve& c : ends) {
        ToneCurve chosen;
        chosen.SetStart(c.start);
        chosen.SetEnd(c.end);
        chosen.SetCurveKind(ToneCurve::KindBSpline);
        ASSERT_EQ(chosen.ControlPointCount(), 1);
        // For the two cases the midpoints are (127,50) and (125,115).
        const CGeoPoint mid((c.start.x + c.end.x) / 2, (c.start.y + c.end.y) / 2);
        EXPECT_EQ(chosen.ControlPoint(0), mid);
        Curve through = c;
        through.control = {mid};
        EXPECT_EQ(TableOf(chosen), ReferenceTable(through));
        EXPECT_NE(TableOf(chosen), ReferenceTable(Curve{0, 0, c.start, c.end})) << "the straight line differs";

        // With a null buffer the call returns the length it needs, and the second call fills the
        // buffer.
        std::vector<uint8_t> blob(size_t(chosen.SerializeCurve(nullptr, 0)));
        chosen.SerializeCurve(blob.data(), int(blob.size()));
        ToneCurve command;
        ASSERT_EQ(command.DeserializeCurve(blob.data(), int(blob.size())), 1);
        EXPECT_EQ(TableOf(command), TableOf(chosen));
    }
}

TEST(ToneCurve, CurvesThatOvershootAreClampedNotWrappedNorMirrored)
{
    ToneCurve tone;
    tone.SetCurveKind(ToneCurve::KindSine);
    tone.SetCurveParam(360);
    Table t = TableOf(tone);
    EXPECT_EQ(t[128], 0); // the curve dips to -2
    EXPECT_EQ(t[192], 0); // ... and to -254
    EXPECT_EQ(t, ReferenceTable({3, 360}));
    EXPECT_TRUE(std::all_of(t.begin() + 129, t.begin() + 255, [](uint8_t v) { return v == 0; }))
        << "the whole dip below 0 is black, none of it turned bright";

    tone.SetStart(kFallStart);
    tone.SetEnd(kFallEnd);
    // Rebuilt after both ends move, so the table reflects the new ends.
    tone.BuildCurve();
    t = TableOf(tone);
    // The falling wave reaches 510 here: white, not the 254 of its low byte.
    EXPECT_EQ(t[192], 255);
    const Table reference = ReferenceTable({3, 360, kFallStart, kFallEnd});
    EXPECT_EQ(t, reference);
    EXPECT_TRUE(std::all_of(t.begin() + 150, t.begin() + 230, [](uint8_t v) { return v >= 200; }))
        << "no entry of the peak wraps to a dark value";
}

TEST(ToneCurve, ADraggedStartFlattensTheTableBeforeIt)
{
    for (int kind = 0; kind < ToneCurve::kKindCount; ++kind) {
        ToneCurve tone;
        tone.SetStart(CGeoPoint(100, 30));
        tone.SetCurveKind(kind);
        // For each kind, entries 0 to 100 must hold the start's level.
        const Table t = TableOf(tone);
        for (int i = 0; i <= 100; ++i)
            ASSERT_EQ(t[size_t(i)], 30) << "kind " << kind << " entry " << i;
    }
}

TEST(ToneCurve, StartAndEndOnOneColumnDivideByNothing)
{
    for (int kind = 0; kind < ToneCurve::kKindCount; ++kind) {
        ToneCurve tone;
        tone.SetStart(CGeoPoint(128, 10));
        tone.SetEnd(CGeoPoint(128, 240));
        tone.SetCurveKind(kind);
        const Table t = TableOf(tone);
        // With dx = 0, entry 128 takes the start's level and entry 129 the end's, and every curve
        // point stays in a bounded range.
        EXPECT_EQ(t[0], 10);
        EXPECT_EQ(t[128], 10);
        EXPECT_EQ(t[129], 240);
        for (const CGeoPoint& p : tone.CurvePoints())
            EXPECT_TRUE(p.x >= 0 && p.x <= 255 && p.y >= -1000 && p.y <= 1000) << "kind " << kind;
    }
    // The sine leaves out only the point it cannot compute: the end point
    // follows, as it does after a start right of the end.
    for (const int startX : {128, 140}) {
        ToneCurve sine;
        sine.SetStart(CGeoPoint(startX, 10));
        sine.SetEnd(CGeoPoint(128, 240));
        sine.SetCurveKind(ToneCurve::KindSine);
        EXPECT_EQ(sine.CurvePoints(), std::vector<CGeoPoint>{CGeoPoint(128, 240)}) << startX;
    }
}

TEST(ToneCurve, WeightTablesHoldTheirCheckRows)
{
    using Row = std::array<int, 4>;
    const auto& b = ToneCurve::BernsteinWeights();
    EXPECT_EQ(b[0], (Row{65536, 0, 0, 0}));
    EXPECT_EQ(b[1], (Row{61681, 3776, 77, 0}));
    EXPECT_EQ(b[25], (Row{8192, 24576, 24576, 8192}));
    EXPECT_EQ(b[50], (Row{0, 0, 0, 65536}));
    const auto& s = ToneCurve::BSplineWeights();
    EXPECT_EQ(s[0], (Row{10922, 43690, 10922, 0}));
    EXPECT_EQ(s[25], (Row{1365, 31402, 31402, 1365}));
    EXPECT_EQ(s[50], (Row{0, 10922, 43690, 10922}));
    for (int k = 0; k <= 50; ++k) {
        for (int j = 0; j < 4; ++j) {
            // Each table entry equals the floored double weight, the same rounding that
            // WeightedRef uses.
            EXPECT_EQ(b[size_t(k)][size_t(j)], int(std::floor(65536 * Bernstein(k / 50.0)[size_t(j)]))) << k;
            EXPECT_EQ(s[size_t(k)][size_t(j)], int(std::floor(65536 * BSpline(k / 50.0)[size_t(j)]))) << k;
        }
    }
}

TEST(ToneCurve, BlobsRoundTripAndMalformedOnesAreRefused)
{
    ToneCurve tone;
    tone.SetStart(CGeoPoint(10, 20));
    tone.SetEnd(CGeoPoint(240, 230));
    tone.SetCurveKind(ToneCurve::KindBSpline); // the midpoint
    // Inserted before and after the midpoint (125,125), giving three control points in order.
    tone.InsertPoint(0, CGeoPoint(40, 200));
    tone.InsertPoint(2, CGeoPoint(200, 60));
    tone.BuildCurve();
    const int length = tone.SerializeCurve(nullptr, 0);
    // 52 bytes is seven words of 4 bytes plus three points of 8. In the offsets the bad cases use,
    // the start is at 0 and 4, the end at 8 and 12, the kind at 16, the parameter at 20, the count
    // at 24 and the points from 28.
    ASSERT_EQ(length, 52);
    std::vector<uint8_t> blob(static_cast<size_t>(length));
    ASSERT_EQ(tone.SerializeCurve(blob.data(), length), 52);

    ToneCurve copy;
    ASSERT_EQ(copy.DeserializeCurve(blob.data(), length), 1);
    EXPECT_EQ(copy.ControlPointCount(), 3);
    EXPECT_EQ(TableOf(copy), TableOf(tone));

    // A line blob: 24 bytes, the parameter word 0.
    ToneCurve gamma;
    gamma.SetCurveKind(ToneCurve::KindGamma);
    gamma.SetCurveParam(-40);
    // 24 bytes is six words: no count and no points, which a gamma curve is accepted without.
    std::vector<uint8_t> short24(24);
    ASSERT_EQ(gamma.SerializeCurve(short24.data(), 24), 24);
    ASSERT_EQ(copy.DeserializeCurve(short24.data(), 24), 1);
    EXPECT_EQ(copy.GetCurveParam(), -40);
    EXPECT_EQ(TableOf(copy), TableOf(gamma));

    auto word = [](std::vector<uint8_t>& b, int offset, int32_t v) { std::memcpy(b.data() + offset, &v, 4); };
    struct Bad {
        const char* what;
        int offset;
        int32_t value;
        int length;
    };
    // Each case overwrites one word in a copy of the good blob or shortens its length. Four points
    // would need 60 bytes, more than 52. A 24-byte blob with the spline kind lacks its count word.
    const Bad bad[] = {
        {"20 bytes", 0, 10, 20},
        {"kind 8", 16, 8, 52},
        {"kind -1", 16, -1, 52},
        {"33 points", 24, 33, 52},
        {"negative count", 24, -1, 52},
        {"count beyond the length", 24, 4, 52},
        {"no count word", 0, 10, 24},
        {"start x 256", 0, 256, 52},
        {"end y -1", 12, -1, 52},
        {"control point x 300", 28, 300, 52},
        {"control point y -5", 48, -5, 52},
    };
    const Table before = TableOf(copy);
    for (const Bad& b : bad) {
        std::vector<uint8_t> broken = blob;
        word(broken, b.offset, b.value);
        EXPECT_EQ(copy.DeserializeCurve(broken.data(), b.length), 0) << b.what;
        // A refused blob leaves the curve as the last good load made it.
        EXPECT_EQ(TableOf(copy), before) << b.what;
        EXPECT_EQ(copy.Kind(), ToneCurve::KindGamma) << b.what;
    }
    EXPECT_EQ(copy.DeserializeCurve(nullptr, 52), 0);

    // A start right of the end is no malformed blob: its table holds the
    // start's level up to the start and the end's beyond it.
    for (int kind = 0; kind < ToneCurve::kKindCount; ++kind) {
        std::vector<uint8_t> crossed = blob;
        // Start (200,90), end (50,160). The parametric kinds get parameter 5, and the spline keeps
        // its three points.
        word(crossed, 0, 200);
        word(crossed, 4, 90);
        word(crossed, 8, 50);
        word(crossed, 12, 160);
        word(crossed, 16, kind);
        word(crossed, 20, kind == ToneCurve::KindBSpline ? 0 : 5);
        ToneCurve taken;
        ASSERT_EQ(taken.DeserializeCurve(crossed.data(), length), 1) << kind;
        const Table t = TableOf(taken);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(t[size_t(i)], i <= 200 ? 90 : 160) << "kind " << kind << " entry " << i;
    }
}

TEST(ToneCurve, ParametersAreClampedAndKeptPerKind)
{
    ToneCurve tone;
    tone.SetCurveKind(ToneCurve::KindGamma);
    // The return value is 1 when the value changes and 0 when it is set again unchanged.
    EXPECT_EQ(tone.SetCurveParam(50), 1);
    EXPECT_EQ(tone.SetCurveParam(50), 0);
    tone.SetCurveKind(ToneCurve::KindSaw);
    // Saw starts at 6, and 99 is clamped to 20. Gamma's 50 survives the switch, sine's 10 is
    // raised to 45, and Line refuses any value and stays at 0.
    EXPECT_EQ(tone.GetCurveParam(), 6);
    tone.SetCurveParam(99);
    EXPECT_EQ(tone.GetCurveParam(), 20);
    tone.SetCurveKind(ToneCurve::KindGamma);
    EXPECT_EQ(tone.GetCurveParam(), 50);
    tone.SetCurveKind(ToneCurve::KindSine);
    tone.SetCurveParam(10);
    EXPECT_EQ(tone.GetCurveParam(), 45);
    tone.SetCurveKind(ToneCurve::KindLine);
    EXPECT_EQ(tone.SetCurveParam(7), 0);
    EXPECT_EQ(tone.GetCurveParam(), 0);
}

TEST(ToneCurve, AThirtyThirdControlPointIsRefused)
{
    ToneCurve tone;
    for (int i = 0; i < ToneCurve::kMaxControlPoints; ++i)
        ASSERT_EQ(tone.InsertPoint(i, CGeoPoint(i * 8, i % 2 * 255)), i);
    // The refused insert leaves the list untouched, so point 5 is still (40,255).
    EXPECT_EQ(tone.InsertPoint(5, CGeoPoint(1, 1)), ToneCurve::kListFull);
    EXPECT_EQ(tone.ControlPointCount(), 32);
    EXPECT_EQ(tone.ControlPoint(5), CGeoPoint(40, 255));
    tone.SetCurveKind(ToneCurve::KindBSpline);
    // 33 windows of 51 samples each, plus both ends.
    EXPECT_GT(tone.CurvePoints().size(), 260u); // more points than the first array held
}

TEST(ToneCurve, NearSegmentAndTheSplineSegmentUnderAPoint)
{
    // (50,52) is about 1.4 from the diagonal and (50,60) about 7.1, against a tolerance of 3.
    EXPECT_TRUE(ToneCurve::NearSegment({0, 0}, {100, 100}, {50, 52}, 3));
    EXPECT_FALSE(ToneCurve::NearSegment({0, 0}, {100, 100}, {50, 60}, 3));
    EXPECT_FALSE(ToneCurve::NearSegment({0, 0}, {10, 10}, {20, 20}, 3)); // beyond the box
    EXPECT_TRUE(ToneCurve::NearSegment({0, 5}, {10, 5}, {4, 8}, 3));

    ToneCurve tone;
    EXPECT_EQ(tone.FindSplineSegment(CGeoPoint(60, 60)), -1); // no control point
    tone.SetCurveKind(ToneCurve::KindBSpline);
    // With the midpoint (127,127), the two spline segments lie below and above it. (30,200) is
    // near neither, so the result is -1.
    EXPECT_EQ(tone.FindSplineSegment(CGeoPoint(30, 30)), 0);
    EXPECT_EQ(tone.FindSplineSegment(CGeoPoint(220, 220)), 1);
    EXPECT_EQ(tone.FindSplineSegment(CGeoPoint(30, 200)), -1);
}
