// The painting tools driven by the mouse on a real canvas at 100 and 400
// percent: every brush kind, the shapes, the polyline, the polygon, the
// bucket's fills and gradients and the placement of a pasted picture each
// leave the pixels the engine gives for the same points, brush word and
// colours, and Undo brings the image back.

#include "canvas_tools_fixture.h"

#include "editor/canvas/strokespline.h"
#include "engine/pencode.h"
#include "engine/undostep.h"
#include "foundation/core/units.h"

#include <cmath>

namespace {

// The smoothing weights computed from the basis polynomials in floating point.
std::array<int32_t, 4> ReferenceWeights(int k)
{
    const double u = k / 50.0;
    const double b[4] = {(1 - u) * (1 - u) * (1 - u) / 6, (3 * u * u * u - 6 * u * u + 4) / 6,
                         (-3 * u * u * u + 3 * u * u + 3 * u + 1) / 6, u * u * u / 6};
    std::array<int32_t, 4> w{};
    for (int i = 0; i < 4; ++i)
        w[size_t(i)] = int32_t(std::floor(65536 * b[i]));
    return w;
}

// The samples of one piece, as the stroke smoothing describes them.
std::vector<CGeoPoint> ReferenceSamples(const std::vector<CGeoPoint>& p)
{
    int64_t sx = 0, sy = 0;
    for (int i = 0; i < 3; ++i) {
        sx += std::abs(p[size_t(i)].x - p[size_t(i + 1)].x);
        sy += std::abs(p[size_t(i)].y - p[size_t(i + 1)].y);
    }
    const int64_t len = int64_t(std::sqrt(double(sx * sx + sy * sy)));
    std::vector<CGeoPoint> out;
    if (sx == 0 || sy == 0 || len <= 4)
        return out;
    const int step = int(200 / len) + 1;
    for (int k = step;; k += step) {
        const int at = std::min(k, 50);
        const auto w = ReferenceWeights(at);
        double x = 0, y = 0;
        for (int i = 0; i < 4; ++i) {
            x += double(w[size_t(i)]) * p[size_t(i)].x;
            y += double(w[size_t(i)]) * p[size_t(i)].y;
        }
        out.push_back({int(std::trunc(x / 65536 + 0.5)), int(std::trunc(y / 65536 + 0.5))});
        if (at == 50)
            break;
    }
    return out;
}

// A brush stroke through the points called on the engine directly.
void EngineStroke(ImageBoard& board, const std::vector<CGeoPoint>& points, uint32_t pen, uint32_t fore)
{
    board.PushUndo(UndoIdDrawBrush, UndoPixels | UndoSelection);
    const bool erase = pen & PenCode::kBackgroundFlag;
    CGeoRect d;
    if (erase)
        board.StrokeBegin(points[0], (pen & 0xFFFFFF) | PenCode::kEraser, board.GetBackgroundIndex(-1), d);
    else
        board.StrokeBegin(points[0], pen, fore, d);
    std::vector<CGeoPoint> q(3, points[0]);
    CGeoPoint erasedTo = points[0];
    auto take = [&](const CGeoPoint& p) {
        q.push_back(p);
        const std::vector<CGeoPoint> samples = ReferenceSamples(q);
        if (!samples.empty()) {
            if (erase)
                board.ErasePolyline(samples.data(), int(samples.size()), pen, d);
            else
                board.DrawPolyline(samples.data(), int(samples.size()), pen, fore, d);
        } else {
            if (!erase)
                board.StrokeTo(q[3], pen, fore, d);
            else if (q[3] != erasedTo)
                board.EraseTo(q[3], pen, d), erasedTo = q[3];
            q[0] = q[1] = q[2] = q[3];
        }
        q.erase(q.begin());
    };
    for (size_t i = 1; i < points.size(); ++i)
        take(points[i]);
    const CGeoPoint last = points.back();
    if (!(q[0] == last && q[1] == last && q[2] == last)) {
        for (int i = 0; i < 3; ++i)
            take(last);
    }
}

class CanvasPaintingTools : public CanvasToolTest {
protected:
    // The tool's drag at each zoom gives the engine's pixels, and Undo the original.
    template <class Drive, class Engine>
    void ExpectEngineResult(int tool, Drive drive, Engine engine, const char* what)
    {
        UseTool(tool);
        for (int zoom : {100, 400}) {
            SCOPED_TRACE(testing::Message() << what << " at " << zoom << "%");
            Zoom(zoom);
            const QImage original = Pixels(Document());
            std::unique_ptr<ImageBoard> expected = Copy();
            EngineRandom::Shared().Seed(7);
            engine(*expected);
            EngineRandom::Shared().Seed(7);
            drive();
            EXPECT_NE(Pixels(*expected), original) << "the case paints nothing";
            EXPECT_TRUE(SameImage(Pixels(Document()), Pixels(*expected)));
            EXPECT_TRUE(m_canvas->isModified());
            ASSERT_TRUE(m_canvas->canUndo());
            m_canvas->undoLast();
            EXPECT_TRUE(SameImage(Pixels(Document()), original));
            EXPECT_FALSE(m_canvas->canUndo());
        }
    }
};

const std::vector<CGeoPoint> kStroke = {{5, 5},   {9, 7},   {14, 10}, {20, 14}, {27, 16},
                                        {33, 16}, {40, 16}, {46, 20}, {50, 27}, {52, 33}};

} // namespace

TEST(StrokeSpline, WeightsAndSampleCountsFollowTheBasis)
{
    const auto& w = StrokeSplineWeights();
    EXPECT_EQ(w[0], (std::array<int32_t, 4>{10922, 43690, 10922, 0}));
    EXPECT_EQ(w[25], (std::array<int32_t, 4>{1365, 31402, 31402, 1365}));
    EXPECT_EQ(w[50], (std::array<int32_t, 4>{0, 10922, 43690, 10922}));
    for (int k = 0; k <= 50; ++k)
        EXPECT_EQ(w[size_t(k)], ReferenceWeights(k)) << k;

    // Path sums of 6 and 8 give length 10: samples at 21, 42 and 50.
    std::vector<CGeoPoint> out;
    const CGeoPoint ten[4] = {{0, 0}, {2, 3}, {4, 5}, {6, 8}};
    EXPECT_EQ(StrokeSplineSamples(ten, out), 3);
    EXPECT_EQ(out, ReferenceSamples({ten[0], ten[1], ten[2], ten[3]}));
    const struct {
        CGeoPoint p[4];
        int samples;
    } cases[] = {
        {{{0, 0}, {30, 40}, {60, 80}, {60, 80}}, 17},         // length 100: step 3
        {{{0, 0}, {60, 80}, {120, 160}, {120, 160}}, 25},     // length 200: step 2
        {{{0, 0}, {60, 80}, {120, 160}, {121, 161}}, 50},     // length 201: every step
        {{{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 0},             // straight in x
        {{{0, 0}, {1, 1}, {2, 2}, {3, 2}}, 0},                // shorter than 5
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrokeSplineSamples(c.p, out), c.samples) << c.p[3].x;
    // Far from the origin the sums need 64 bits: the curve stays on its points.
    const CGeoPoint far[4] = {{60000, 60000}, {60010, 60000}, {60020, 60010}, {60030, 60030}};
    ASSERT_GT(StrokeSplineSamples(far, out), 0);
    EXPECT_EQ(out, ReferenceSamples({far[0], far[1], far[2], far[3]}));
    for (const CGeoPoint& p : out) {
        EXPECT_GE(p.x, 60000);
        EXPECT_LE(p.x, 60030);
    }
}

TEST_F(CanvasPaintingTools, EveryBrushKindPaintsTheEnginesStroke)
{
    const struct {
        const char* name;
        uint32_t word;
    } brushes[] = {
        {"pen", PenCode::Make(BrushPen, 5)},
        {"marker", PenCode::Make(BrushMarker, 7, 30)},
        {"spray", PenCode::Make(BrushSpray, 9)},
        {"airbrush", PenCode::Make(BrushAirbrush, 9, 20, EdgeCosine)},
        {"brush", PenCode::Make(BrushBrush, 11, 0, EdgeCosine | 0x300)},
        {"pastel", PenCode::Make(BrushPastel, 8, 0, PenCode::kTextureFlag | 0x200)},
        {"crayon", PenCode::Make(BrushCrayon, 8)},
        {"burn", PenCode::Make(BrushBurn, 10, 40)},
        {"dodge", PenCode::Make(BrushDodge, 10, 40)},
        {"saturate", PenCode::Make(BrushSaturate, 10)},
        {"desaturate", PenCode::Make(BrushDesaturate, 10)},
        {"water", PenCode::Make(BrushWater, 10)},
        {"blur", PenCode::Make(BrushBlur, 10)},
        {"smudge", PenCode::Make(BrushSmudge, 10)},
        {"eraser", PenCode::kEraser | 9},
        {"one pixel", PenCode::Make(BrushPen, 0)},
    };
    SetColors(0x2040C0);
    for (const auto& b : brushes) {
        edit().SetBrushFlag(int(b.word));
        // Pastel and crayon take their texture map with their kind.
        edit().SetBrushType(int(b.word));
        ExpectEngineResult(
            COrvelCmd::ToolBrush, [&] { Drag(kStroke); },
            [&](ImageBoard& board) { EngineStroke(board, kStroke, b.word, 0x2040C0); }, b.name);
        EXPECT_EQ(m_canvas->sprayTimer(), 0);
    }
}

TEST_F(CanvasPaintingTools, AClickPaintsThePressDabOnly)
{
    edit().SetBrushFlag(int(PenCode::Make(BrushPen, 6)));
    SetColors(0x0000FF);
    ExpectEngineResult(
        COrvelCmd::ToolBrush, [&] { Click({30, 20}); },
        [](ImageBoard& board) {
            board.PushUndo(UndoIdDrawBrush, UndoPixels);
            CGeoRect d;
            board.StrokeBegin({30, 20}, PenCode::Make(BrushPen, 6), 0x0000FF, d);
        },
        "click");
}

TEST_F(CanvasPaintingTools, TheSprayRepeatsWhileTheButtonIsHeld)
{
    edit().SetBrushFlag(int(PenCode::Make(BrushSpray, 8)));
    UseTool(COrvelCmd::ToolBrush);
    Press({20, 20});
    ASSERT_NE(m_canvas->sprayTimer(), 0);
    std::unique_ptr<ImageBoard> expected = Copy();
    EngineRandom::Shared().Seed(3);
    m_canvas->sprayStep(At({25, 22}));
    EngineRandom::Shared().Seed(3);
    CGeoRect d;
    expected->DabAt({25, 22}, PenCode::Make(BrushSpray, 8), edit().GetForeColor(), d);
    EXPECT_EQ(Pixels(Document()), Pixels(*expected));
    Release({20, 20});
    EXPECT_EQ(m_canvas->sprayTimer(), 0);
    // A tick that finds the button up paints nothing.
    const QImage now = Pixels(Document());
    m_canvas->sprayStep(At({30, 30}));
    EXPECT_EQ(Pixels(Document()), now);
}
