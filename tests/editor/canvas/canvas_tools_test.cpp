// The painting tools driven by the mouse on a real canvas at 100 and 400
// percent: every brush kind, the shapes, the polyline, the polygon, the
// bucket's fills and gradients and the placement of a pasted picture each
// leave the pixels the engine gives for the same points, brush word and
// colours, and Undo brings the image back.

#include "canvas_tools_fixture.h"

#include "dialogs/dlgtext.h"
#include "editor/cabinets/cabinetbrush.h"
#include "editor/canvas/canvas_command.h"
#include "editor/canvas/strokespline.h"
#include "engine/fontservice.h"
#include "engine/palettes.h"
#include "engine/planealloc.h"
#include "engine/pencode.h"
#include "engine/undostep.h"
#include "foundation/core/colormodels.h"
#include "foundation/core/units.h"

#include <QBuffer>
#include <QLineEdit>
#include <QMimeData>
#include <cmath>
#include <functional>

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
        edit().SetBrushType(int(b.word & 0xFF000000u));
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
    m_canvas->sprayStep(At({25, 22}), Qt::LeftButton);
    EngineRandom::Shared().Seed(3);
    CGeoRect d;
    expected->DabAt({25, 22}, PenCode::Make(BrushSpray, 8), edit().GetForeColor(), d);
    EXPECT_EQ(Pixels(Document()), Pixels(*expected));
    Release({20, 20});
    EXPECT_EQ(m_canvas->sprayTimer(), 0);
    // A tick that finds the button up paints nothing.
    const QImage now = Pixels(Document());
    m_canvas->sprayStep(At({30, 30}), Qt::NoButton);
    EXPECT_EQ(Pixels(Document()), now);
}

// Ctrl+Z while the spray is held takes the stroke back and ends it: the ticks,
// moves and release that follow paint nothing and leave no step. Undoing a
// step begun after the stroke's (Select All mid-stroke) leaves the stroke
// going on in its own step.
TEST_F(CanvasPaintingTools, AnUndoOfItsStepEndsAStrokeInProgress)
{
    const uint32_t pen = PenCode::Make(BrushSpray, 8);
    edit().SetBrushFlag(int(pen));
    UseTool(COrvelCmd::ToolBrush);
    // A stroke before, whose saved pixels the spray would blend with.
    Drag({{5, 30}, {12, 36}});
    const QImage original = Pixels(Document());
    ASSERT_EQ(Document().UndoCount(), 1);
    Press({20, 20});
    MoveTo({26, 22});
    ASSERT_NE(Pixels(Document()), original);
    m_canvas->undoLast();
    ASSERT_EQ(Pixels(Document()), original);
    m_canvas->sprayStep(At({30, 25}), Qt::LeftButton);
    MoveTo({34, 28});
    MoveTo({40, 30});
    Release({40, 30});
    EXPECT_EQ(Pixels(Document()), original);
    EXPECT_EQ(Document().UndoCount(), 1);

    Press({20, 20});
    m_canvas->selectAll();
    m_canvas->undoLast();
    ASSERT_EQ(m_canvas->undoName(), QStringLiteral("DrawBrush"));
    std::unique_ptr<ImageBoard> expected = Copy();
    EngineRandom::Shared().Seed(3);
    m_canvas->sprayStep(At({30, 25}), Qt::LeftButton);
    EngineRandom::Shared().Seed(3);
    CGeoRect d;
    expected->DabAt({30, 25}, pen, edit().GetForeColor(), d);
    EXPECT_EQ(Pixels(Document()), Pixels(*expected));
    Release({20, 20});
    m_canvas->undoLast();
    EXPECT_EQ(Pixels(Document()), original);
    EXPECT_EQ(Document().UndoCount(), 1);
}

// A fill that changes no pixel, sent mid-stroke, takes its own step back:
// the stroke's step is again the press's own, so Ctrl+Z that undoes it ends
// the stroke as it would have without the fill.
TEST_F(CanvasPaintingTools, AFillThatChangesNothingMidStrokeLeavesTheStrokeItsOwnStep)
{
    const uint32_t pen = PenCode::Make(BrushPen, 6);
    edit().SetBrushFlag(int(pen));
    SetColors(0x0000FF);
    UseTool(COrvelCmd::ToolBrush);
    const QImage original = Pixels(Document());
    Press({20, 20});
    MoveTo({26, 22});
    ASSERT_NE(Pixels(Document()), original);
    const QImage stroked = Pixels(Document());
    // The spray at a transparency of 100 leaves every pixel.
    const int32_t fill[3] = {int32_t(PenCode::Make(BrushSpray, 6, 100)), 0x00FF00, 0};
    m_canvas->runCommand(UndoIdFillArea, UndoPixels, CanvasFill, fill, int(sizeof fill));
    EXPECT_EQ(Pixels(Document()), stroked);
    EXPECT_EQ(Document().UndoCount(), 1);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("DrawBrush"));

    m_canvas->undoLast();
    ASSERT_EQ(Pixels(Document()), original);
    MoveTo({34, 28});
    MoveTo({40, 30});
    Release({40, 30});
    EXPECT_EQ(Pixels(Document()), original);
    EXPECT_EQ(Document().UndoCount(), 0);
}

// Only the command's own step is taken back: when memory refused it, the
// step on top is an older one, which stays even where it saved the pixels
// as they still are.
TEST_F(CanvasPaintingTools, AFillWhoseStepMemoryRefusedTakesBackNoOlderStep)
{
    const uint32_t sprayAt100 = PenCode::Make(BrushSpray, 6, 100);
    edit().SetBrushFlag(int(sprayAt100));
    UseTool(COrvelCmd::ToolBrush);
    // Held: the press's step stays while its stroke goes on.
    Press({20, 20});
    ASSERT_EQ(Document().UndoCount(), 1);
    const int32_t fill[3] = {int32_t(sprayAt100), 0x00FF00, 0};
    LimitPlaneAllocations(0);
    m_canvas->runCommand(UndoIdFillArea, UndoPixels, CanvasFill, fill, int(sizeof fill));
    LimitPlaneAllocations(-1);
    EXPECT_EQ(Document().UndoCount(), 1);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("DrawBrush"));
    // Released, the stroke that painted nothing takes its step back.
    Release({20, 20});
    EXPECT_EQ(Document().UndoCount(), 0);
}

// A stroke or stamping drag whose step memory refused paints nothing, with
// no step, on a fresh image as after other steps,
// whether or not it mixes with a saved copy; once memory is back, the next
// drag paints again in its own step.
TEST_F(CanvasPaintingTools, ADragWhoseStepMemoryRefusedPaintsNothing)
{
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 90));
    QGuiApplication::clipboard()->setImage(picture);
    SetColors(0x000000);
    const uint32_t blend = PenCode::Make(BrushBrush, 4, 50);
    const uint32_t pen = PenCode::Make(BrushPen, 4);
    const uint32_t burn = PenCode::Make(BrushBurn, 4, 50);
    const uint32_t eraser = PenCode::Make(BrushPen, 4) | PenCode::kBackgroundFlag;
    const std::vector<CGeoPoint> drag = {{30, 10}, {30, 20}, {30, 30}};
    const struct {
        const char* what;
        int tool;
        uint32_t pen;
        bool earlierStroke;
    } cases[] = {
        {"the brush kind after a stroke", COrvelCmd::ToolBrush, blend, true},
        {"burn on a fresh image", COrvelCmd::ToolBrush, burn, false},
        {"the eraser after a stroke", COrvelCmd::ToolBrush, eraser, true},
        {"the pen after a stroke", COrvelCmd::ToolBrush, pen, true},
        {"the pen on a fresh image", COrvelCmd::ToolBrush, pen, false},
        {"the placement after a stroke", COrvelCmd::ToolPlacePaste, blend, true},
        {"the placement on a fresh image", COrvelCmd::ToolPlacePaste, blend, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (m_canvas->canUndo())
            m_canvas->undoLast();
        if (c.earlierStroke) {
            edit().SetBrushFlag(int(blend));
            UseTool(COrvelCmd::ToolBrush);
            Drag({{10, 20}, {30, 20}, {50, 20}});
        }
        edit().SetBrushFlag(int(c.pen));
        UseTool(c.tool);
        const bool modified = m_canvas->isModified();
        const QImage before = Pixels(Document());
        const int steps = Document().UndoCount();
        LimitPlaneAllocations(0);
        Drag(drag);
        LimitPlaneAllocations(-1);
        EXPECT_EQ(Document().UndoCount(), steps);
        EXPECT_EQ(Pixels(Document()), before);
        EXPECT_EQ(m_canvas->isModified(), modified);
        Drag(drag);
        EXPECT_EQ(Document().UndoCount(), steps + 1);
        EXPECT_NE(Pixels(Document()), before);
    }
}

TEST_F(CanvasPaintingTools, ShapesAreDrawnOnceOnReleaseOverThePressAndReleaseCorners)
{
    SetColors(0x10C020);
    edit().SetBrushFlag(int(PenCode::Make(BrushPen, 3)));
    const uint32_t pen = PenCode::Make(BrushPen, 3);
    const struct {
        int tool;
        CGeoPoint from, to;
        Qt::KeyboardModifiers mods;
        CGeoRect drawn;  // what the engine is handed
    } cases[] = {
        {COrvelCmd::ToolRectFilled, {10, 10}, {20, 20}, {}, {10, 10, 20, 20}},
        {COrvelCmd::ToolRect, {40, 30}, {8, 4}, {}, {8, 4, 40, 30}},
        {COrvelCmd::ToolEllipseFilled, {5, 6}, {33, 25}, {}, {5, 6, 33, 25}},
        {COrvelCmd::ToolEllipse, {50, 5}, {20, 35}, {}, {20, 5, 50, 35}},
        // Ctrl makes a square from the press point.
        {COrvelCmd::ToolRectFilled, {10, 10}, {30, 20}, Qt::ControlModifier, {10, 10, 20, 20}},
    };
    for (const auto& c : cases) {
        const bool rectangle = c.tool == COrvelCmd::ToolRect || c.tool == COrvelCmd::ToolRectFilled;
        const bool filled = c.tool == COrvelCmd::ToolRectFilled || c.tool == COrvelCmd::ToolEllipseFilled;
        const CGeoPoint mid = {(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2 + 1};
        ExpectEngineResult(
            c.tool, [&] { Drag({c.from, mid, c.to}, c.mods); },
            [&](ImageBoard& board) {
                board.PushUndo(rectangle ? 4008 : 4009, UndoPixels);
                CGeoRect r = c.drawn;
                if (rectangle)
                    board.DrawRectangle(r, pen, 0x10C020, filled);
                else
                    board.DrawEllipse(r, pen, 0x10C020, filled);
            },
            "shape");
        EXPECT_TRUE(m_canvas->previewRect().IsInvalid());
    }
}

TEST_F(CanvasPaintingTools, AShapeDragShowsItsPreviewUntilTheRelease)
{
    SetColors(0x0000FF);
    UseTool(COrvelCmd::ToolRectFilled);
    Zoom(400);
    const QImage before = Pixels(Document());
    Press({10, 10});
    MoveTo({15, 14});
    EXPECT_EQ(m_canvas->previewRect(), CGeoRect(10, 10, 16, 15));
    // Shown over the picture, not drawn into the document.
    const QImage shown = canvastest::Grab(*m_canvas);
    EXPECT_EQ(shown.pixel(At({12, 12})), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(At({15, 14}) + QPoint(3, 3)), 0xFFFF0000u);
    EXPECT_NE(shown.pixel(At({16, 12})), 0xFFFF0000u);
    EXPECT_EQ(Pixels(Document()), before);
    EXPECT_FALSE(m_canvas->canUndo());
    Release({15, 14});
    const QImage after = canvastest::Grab(*m_canvas);
    EXPECT_EQ(after.pixel(At({14, 13})), 0xFFFF0000u);
    // The preview's last row and column go: the shape ends before the release point.
    EXPECT_EQ(after.pixel(At({15, 14})), before.pixel(15, 14));
}

// Lifted pixels lie over a shape's preview, as they lie over the shape once
// it is drawn into the image.
TEST_F(CanvasPaintingTools, AShapePreviewShowsUnderLiftedPixels)
{
    SetColors(0x0000FF);
    const QImage before = Pixels(Document());
    m_canvas->selection().SetRect(20, 10, 29, 19, CSelection::KindRect);
    m_canvas->floatSelection(true, {20, 10});
    ASSERT_TRUE(m_canvas->hasFloatingSelection());
    UseTool(COrvelCmd::ToolRectFilled);
    Zoom(400);
    Press({10, 12});
    MoveTo({35, 16});
    const QImage shown = canvastest::Grab(*m_canvas);
    EXPECT_EQ(shown.pixel(At({15, 13})), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(At({24, 13})), before.pixel(24, 13));
    EXPECT_EQ(shown.pixel(At({32, 13})), 0xFFFF0000u);
}

TEST_F(CanvasPaintingTools, ThePolylineStrokesFromClickToClick)
{
    SetColors(0xC02060);
    edit().SetBrushFlag(int(PenCode::Make(BrushBrush, 4, 0, EdgeCosine)));
    const uint32_t pen = PenCode::Make(BrushBrush, 4, 0, EdgeCosine);
    ExpectEngineResult(
        COrvelCmd::ToolPolyline,
        [&] {
            Click({5, 5});
            Hover({20, 8});
            Click({20, 8});
            Click({30, 30});
            Click({50, 12});
            Click({50, 12}, Qt::RightButton);
        },
        [&](ImageBoard& board) {
            board.PushUndo(4004, UndoPixels);
            CGeoRect d;
            board.StrokeBegin({5, 5}, pen, 0xC02060, d);
            for (CGeoPoint p : {CGeoPoint(20, 8), CGeoPoint(30, 30), CGeoPoint(50, 12)})
                board.StrokeTo(p, pen, 0xC02060, d);
        },
        "polyline");
    EXPECT_EQ(m_canvas->clickState(), 0);

    // One click and a double click draw nothing and record nothing.
    const QImage before = Pixels(Document());
    DoubleClick({12, 12});
    EXPECT_EQ(Pixels(Document()), before);
    EXPECT_FALSE(m_canvas->canUndo());
}

// Finishing a polyline of one point takes its rubber segment off the canvas
// at once and keeps the point: the next move shows the segment again and the
// next click draws from the point, in one step.
TEST_F(CanvasPaintingTools, FinishingAOnePointPolylineRemovesItsSegmentAndKeepsThePoint)
{
    SetColors(0xC02060);
    const uint32_t pen = PenCode::Make(BrushBrush, 4, 0, EdgeCosine);
    edit().SetBrushFlag(int(pen));
    const struct {
        const char* road;
        bool doubleClick;
        std::function<void()> finish;
    } roads[] = {
        {"a brush kind", false, [&] { m_window->leftBoard()->toolCommand(703, CCabinetBrush::BrushKind); }},
        {"a colour", false, [&] { m_window->leftBoard()->colorCabinet()->OnChangeColor(0xC02060, 0x00FFFF); }},
        {"the image window", false, [&] { m_view->finishPolyTool(); }},
        {"a double click", true, [&] {
             testmouse::Send(Viewport(), QEvent::MouseButtonDblClick, At({5, 5}), Qt::LeftButton, Qt::LeftButton);
             Release({5, 5});
         }},
    };
    UseTool(COrvelCmd::ToolPolyline);
    Zoom(400);
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        edit().SetBrushFlag(int(pen));
        const QImage original = Pixels(Document());
        const QImage bare = canvastest::Grab(*m_canvas);
        // A double click's first press is the lone point, with the pointer on it.
        Hover({5, 5});
        Click({5, 5});
        if (!r.doubleClick)
            Hover({30, 20});
        ASSERT_NE(canvastest::Grab(*m_canvas), bare);
        r.finish();
        EXPECT_TRUE(SameImage(canvastest::Grab(*m_canvas), bare));
        EXPECT_EQ(m_canvas->clickState(), 1);
        EXPECT_FALSE(m_canvas->canUndo());
        EXPECT_EQ(Pixels(Document()), original);

        Hover({31, 20});
        EXPECT_NE(canvastest::Grab(*m_canvas), bare);
        const uint32_t drawn = uint32_t(edit().GetBrushFlag());
        std::unique_ptr<ImageBoard> expected = Copy();
        expected->PushUndo(UndoIdDrawPolyline, UndoPixels);
        CGeoRect d;
        expected->StrokeBegin({5, 5}, drawn, 0xC02060, d);
        expected->StrokeTo({31, 20}, drawn, 0xC02060, d);
        Click({31, 20});
        EXPECT_NE(Pixels(*expected), original);
        EXPECT_TRUE(SameImage(Pixels(Document()), Pixels(*expected)));
        EXPECT_EQ(Document().UndoCount(), 1);
        QString name;
        Document().GetUndoName(name);
        EXPECT_EQ(name, QStringLiteral("DrawPolyline"));
        Click({31, 20}, Qt::RightButton);
        m_canvas->undoLast();
        EXPECT_EQ(Pixels(Document()), original);
        EXPECT_FALSE(m_canvas->canUndo());
    }
}

TEST_F(CanvasPaintingTools, APolygonFillsWhenItClosesOrOnADoubleClick)
{
    SetColors(0x3070F0);
    edit().SetBrushFlag(int(PenCode::Make(BrushPen, 1)));
    const uint32_t pen = PenCode::Make(BrushPen, 1);
    auto engineFill = [&](std::vector<CGeoPoint> points) {
        return [=](ImageBoard& board) {
            board.PushUndo(4013, UndoPixels);
            CGeoRect d;
            board.FillPolygon(points.data(), int(points.size()), 0x3070F0, pen, d);
        };
    };
    // A click within four pixels of the first point closes it.
    ExpectEngineResult(
        COrvelCmd::ToolPolygon,
        [&] {
            for (CGeoPoint p : {CGeoPoint(5, 5), CGeoPoint(40, 8), CGeoPoint(30, 35)})
                Click(p);
            EXPECT_EQ(m_canvas->polygonPath().pointCount(), 3);
            Click({7, 6});
        },
        engineFill({{5, 5}, {40, 8}, {30, 35}, {5, 5}}), "closed");
    EXPECT_EQ(m_canvas->polygonPath().pointCount(), 0);
    ExpectEngineResult(
        COrvelCmd::ToolPolygon,
        [&] {
            Click({50, 2});
            Click({58, 30});
            DoubleClick({20, 38});
        },
        engineFill({{50, 2}, {58, 30}, {20, 38}}), "double click");

    // Two points and a double click fill nothing.
    const QImage before = Pixels(Document());
    Click({10, 10});
    DoubleClick({30, 10});
    EXPECT_EQ(Pixels(Document()), before);
    EXPECT_FALSE(m_canvas->canUndo());
    // A right click abandons the polygon.
    Click({10, 10}, Qt::RightButton);
    EXPECT_EQ(m_canvas->polygonPath().pointCount(), 0);
}

TEST_F(CanvasPaintingTools, TheBucketFloodsSoaksAndFillsGradients)
{
    SetColors(0x00FF00, 0xFF0000);
    edit().SetTolerance(40);
    edit().SetBrushFlag(int(PenCode::Make(BrushPen, 1)));
    const uint32_t pen = PenCode::Make(BrushPen, 1);
    // The region a flood from the point reaches, as a mask of its rectangle.
    auto region = [](ImageBoard& board, CGeoPoint seed, CGeoRect& area) {
        QImage mask(board.Width(), board.Height(), QImage::Format_RGB32);
        mask.fill(0);
        EXPECT_EQ(board.FloodFill(seed, 0xFFFFFF, 0x1000000, 40, area, &mask), 1);
        return mask.copy(area.ToQRect());
    };
    ExpectEngineResult(
        COrvelCmd::ToolBucket, [&] { Click({30, 20}); },
        [&](ImageBoard& board) {
            board.PushUndo(4001, UndoPixels);
            CGeoRect d;
            board.FloodFill({30, 20}, 0x00FF00, pen, 40, d);
        },
        "flood");

    const uint32_t water = PenCode::Make(BrushWater, 1);
    edit().SetBrushFlag(int(water));
    ExpectEngineResult(
        COrvelCmd::ToolBucket, [&] { Click({12, 30}); },
        [&](ImageBoard& board) {
            board.PushUndo(4001, UndoPixels);
            CGeoRect area;
            const QImage mask = region(board, {12, 30}, area);
            ImageBoard coverage;
            coverage.CreateFromQImage(mask.convertToFormat(QImage::Format_Grayscale8), true);
            board.WaterMaskFill(coverage, area.left, area.top, water, 0x00FF00);
        },
        "water");

    edit().SetBrushFlag(int(pen));
    for (int kind = 801; kind <= 805; ++kind) {
        edit().SetBucketMode(kind);
        ExpectEngineResult(
            COrvelCmd::ToolBucket,
            [&] {
                Click({20, 10});
                Hover({40, 30});
                EXPECT_EQ(m_canvas->clickState(), 2);
                EXPECT_FALSE(m_canvas->canUndo());
                Click({40, 30});
            },
            [&](ImageBoard& board) {
                board.PushUndo(4001, UndoPixels);
                CGeoRect area;
                const QImage mask = region(board, {20, 10}, area);
                board.GradientFill({20, 10}, {40, 30}, 0x00FF00, 0xFF0000, kind, area, mask);
            },
            "gradient");
        EXPECT_EQ(m_canvas->clickState(), 0);
    }
}

// A first point in the grey margin has no region: the gradient runs from it
// over the whole plane, and a water fill seeded there soaks the whole plane.
TEST_F(CanvasPaintingTools, AGradientOrWaterFillFromTheMarginCoversThePlane)
{
    SetColors(0x00FF00, 0xFF0000);
    const uint32_t pen = PenCode::Make(BrushPen, 1);
    edit().SetBrushFlag(int(pen));
    auto plane = [](ImageBoard& board) {
        QImage all(board.Width(), board.Height(), QImage::Format_Grayscale8);
        all.fill(0xFF);
        return all;
    };
    for (int kind : {801, 804}) {
        edit().SetBucketMode(kind);
        for (const CGeoPoint first : {CGeoPoint(-8, 15), CGeoPoint(25, -3)}) {
            ExpectEngineResult(
                COrvelCmd::ToolBucket,
                [&] {
                    Click(first);
                    EXPECT_EQ(m_canvas->clickState(), 2);
                    Hover({40, 30});
                    Click({40, 30});
                },
                [&](ImageBoard& board) {
                    board.PushUndo(4001, UndoPixels);
                    board.GradientFill(first, {40, 30}, 0x00FF00, 0xFF0000, kind,
                                       CGeoRect(0, 0, board.Width(), board.Height()), plane(board));
                },
                "gradient from the margin");
            EXPECT_EQ(m_canvas->clickState(), 0);
        }
    }

    edit().SetBucketMode(800);
    const uint32_t water = PenCode::Make(BrushWater, 1);
    edit().SetBrushFlag(int(water));
    ExpectEngineResult(
        COrvelCmd::ToolBucket, [&] { Click({-5, 10}); },
        [&](ImageBoard& board) {
            board.PushUndo(4001, UndoPixels);
            ImageBoard coverage;
            coverage.CreateFromQImage(plane(board), true);
            board.WaterMaskFill(coverage, 0, 0, water, 0x00FF00);
        },
        "water from the margin");
}

TEST_F(CanvasPaintingTools, AGradientWaitingForItsSecondClickCanBeCancelled)
{
    edit().SetBucketMode(802);
    UseTool(COrvelCmd::ToolBucket);
    Zoom(400);
    const QImage before = canvastest::Grab(*m_canvas);
    Click({10, 10});
    Hover({30, 20});
    // The guide: a circle around the first point and a line to the pointer, exclusive-or.
    const QImage guided = canvastest::Grab(*m_canvas);
    const QPoint mid = At({20, 15});
    int changed = 0;
    for (int dy = -2; dy <= 2; ++dy)
        changed += guided.pixel(mid + QPoint(0, dy)) != before.pixel(mid + QPoint(0, dy));
    EXPECT_GT(changed, 0);
    Click({10, 10}, Qt::RightButton);
    EXPECT_EQ(m_canvas->clickState(), 0);
    EXPECT_EQ(canvastest::Grab(*m_canvas), before);
    EXPECT_FALSE(m_canvas->canUndo());
}

// A first click waits while the bucket is switched to the solid fill: Escape,
// a right click and the pointer leave it and its guide alone there, and back
// in the gradient kind the next click fills from it.
TEST_F(CanvasPaintingTools, AGradientWaitingOutlivesTheSolidFillsEscapeRightClickAndHover)
{
    edit().SetBucketMode(802);
    UseTool(COrvelCmd::ToolBucket);
    Zoom(400);
    Click({10, 10});
    Hover({30, 20});
    const QImage guided = canvastest::Grab(*m_canvas);
    edit().SetBucketMode(800);
    Hover({5, 25});
    QTest::keyClick(m_canvas, Qt::Key_Escape);
    Click({12, 12}, Qt::RightButton);
    EXPECT_EQ(m_canvas->clickState(), 2);
    EXPECT_EQ(canvastest::Grab(*m_canvas), guided);
    edit().SetBucketMode(802);
    Click({30, 20});
    EXPECT_EQ(m_canvas->clickState(), 0);
    EXPECT_EQ(m_canvas->undoName().toStdString(), "BucketFill");
}

// The guide's circle is 10 by 10 view pixels from 5 before the first point to
// 4 after it, and nothing of it stays behind when the pointer moves on.
TEST_F(CanvasPaintingTools, TheGuideCircleIsTenPixelsAcrossAndLeavesNoTrace)
{
    edit().SetBucketMode(803);
    UseTool(COrvelCmd::ToolBucket);
    for (const int zoom : {100, 50}) {
        SCOPED_TRACE(zoom);
        Zoom(zoom);
        const QImage before = canvastest::Grab(*m_canvas);
        Click({20, 20});
        // Down and to the right: the line leaves the circle's left, top and
        // right ends alone.
        Hover({30, 39});
        const QImage guided = canvastest::Grab(*m_canvas);
        const QPoint a = At({20, 20});
        int left = a.x(), right = a.x(), top = a.y();
        for (int d = -8; d <= 8; ++d) {
            if (guided.pixel(a + QPoint(d, 0)) != before.pixel(a + QPoint(d, 0))) {
                left = std::min(left, a.x() + d);
                right = std::max(right, a.x() + d);
            }
            if (guided.pixel(a + QPoint(0, d)) != before.pixel(a + QPoint(0, d)))
                top = std::min(top, a.y() + d);
        }
        EXPECT_EQ(left, a.x() - 5);
        EXPECT_EQ(right, a.x() + 4);
        EXPECT_EQ(top, a.y() - 5);
        // The pointer moves to the other side: the circle stays, the line turns.
        Hover({5, 5});
        Hover({2, 3});
        Click({20, 20}, Qt::RightButton);
        EXPECT_EQ(canvastest::Grab(*m_canvas), before);
    }
}

TEST_F(CanvasPaintingTools, APastedPictureIsStampedAtTheClickAndAlongTheDrag)
{
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            picture.setPixel(x, y, qRgb(30 * x, 40 * y, 200));
    QGuiApplication::clipboard()->setPixmap(QPixmap::fromImage(picture));
    ExpectEngineResult(
        COrvelCmd::ToolPlacePaste, [&] { Drag({{10, 10}, {18, 12}, {30, 25}}); },
        [&](ImageBoard& board) {
            board.PushUndo(4003, UndoPixels);
            CGeoRect d;
            board.StampAt({10, 10}, picture, d);
            board.StampTo({18, 12}, picture, d);
            board.StampTo({30, 25}, picture, d);
        },
        "placement");
    // The undo's reset ended the preview; the tool chosen again brings it
    // back, and it follows the pointer once the watcher sees it inside.
    UseTool(COrvelCmd::ToolPlacePaste);
    Hover({40, 20});
    m_canvas->watchPointer(At({40, 20}));
    EXPECT_EQ(m_canvas->overlayRect(), CGeoRect(37, 18, 44, 23));
    EXPECT_EQ(canvastest::Grab(*m_canvas).pixel(At({37, 18})), picture.pixel(0, 0));
    m_canvas->watchPointer(QPoint(-5, -5));
    EXPECT_FALSE(m_canvas->pointerInside());
    EXPECT_NE(canvastest::Grab(*m_canvas).pixel(At({37, 18})), picture.pixel(0, 0));

    // A right click ends the placement and hands the tool back to the brush.
    Click({20, 20}, Qt::RightButton);
    EXPECT_FALSE(edit().m_placement);
    EXPECT_FALSE(m_canvas->overlayActive());
    EXPECT_EQ(edit().GetDrawTool(), COrvelCmd::ToolBrush);
}

// A pasted picture keeps every pixel's own colour on each road: pixels of
// alpha 10 and 1 are placed opaque in exactly their colour by Edit > Paste
// (at the click and along the drag) and make the new image of Paste as New
// Image, whether this program put the picture on the clipboard (held in
// memory) or another program did (offered as PNG bytes). Pixels of alpha 0
// leave the image as it was where the picture is placed.
TEST_F(CanvasPaintingTools, APastedPictureKeepsEveryPixelsOwnColour)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[2][3] = {
        {qRgba(200, 100, 50, 10), qRgba(200, 100, 50, 1), qRgba(17, 250, 3, 10)},
        {qRgba(255, 255, 255, 1), qRgba(90, 91, 92, 255), qRgba(1, 2, 3, 0)},
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, pixels[y][x]);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));

    const struct {
        const char* what;
        std::function<QMimeData*()> offer;
    } sources[] = {
        {"this program's picture", [&] {
             auto* data = new QMimeData;
             data->setImageData(picture);
             return data;
         }},
        {"another program's PNG", [&] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("image/png"), png);
             return data;
         }},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.what);
        QGuiApplication::clipboard()->setMimeData(source.offer());
        Zoom(100);
        m_view->commands().action(COrvelSubView::IdEditPaste)->trigger();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(edit().GetDrawTool(), COrvelCmd::ToolPlacePaste);
        const QImage before = Pixels(Document());

        // Centred on the click: the picture's top-left pixel lands on (9, 9).
        Hover({10, 10});
        Click({10, 10});
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const QRgb p = pixels[y][x];
                const QRgb expected = qAlpha(p) ? (p | 0xFF000000) : before.pixel(9 + x, 9 + y);
                EXPECT_EQ(Pixels(Document()).pixel(9 + x, 9 + y), expected) << x << "," << y;
            }
        }

        // Along a drag, stamp after stamp, as the engine places the picture itself.
        std::unique_ptr<ImageBoard> expected = Copy();
        CGeoRect d;
        expected->StampAt({20, 20}, picture, d);
        expected->StampTo({34, 27}, picture, d);
        Hover({20, 20});
        Drag({{20, 20}, {34, 27}});
        EXPECT_TRUE(SameImage(Pixels(Document()), Pixels(*expected)));

        // Paste as New Image: the new document holds each pixel's colour.
        m_window->slotFilePasteNew();
        ImageBoard& pasted = *LastView()->canvas()->document();
        ASSERT_EQ(pasted.Width(), 3);
        ASSERT_EQ(pasted.Height(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(pasted.GetPixelColor(x, y), ColorWordFromRgb(pixels[y][x])) << x << "," << y;
        }
        Close(LastView());
        Activate(m_view);
    }
}

// With nothing on the clipboard there is no picture to place: a click or a
// drag stamps nothing and leaves no step to undo.
TEST_F(CanvasPaintingTools, APlacementWithoutAPictureStampsNothing)
{
    UseTool(COrvelCmd::ToolPlacePaste);
    ASSERT_FALSE(edit().m_placement);
    const QImage before = Pixels(Document());
    Click({10, 10});
    Drag({{20, 12}, {30, 25}});
    EXPECT_EQ(Pixels(Document()), before);
    EXPECT_FALSE(m_canvas->canUndo());
    EXPECT_FALSE(m_canvas->isModified());
}

TEST_F(CanvasPaintingTools, TheTextToolDrawsTheDialogsTextCentredOnThePress)
{
    SetColors(0x0000C0);
    edit().m_lastDrawText = QStringLiteral("old");
    QStringList shownTexts;
    auto accept = [&](QDialog* d) {
        auto* dialog = qobject_cast<CDlgText*>(d);
        EXPECT_NE(dialog, nullptr);
        auto* line = dialog->findChild<QLineEdit*>();
        shownTexts << line->text();
        line->setText(QStringLiteral("Orvel"));
        dialog->OnOk();
        return dialog->result();
    };
    ui().dialogs.push_back(accept);
    // Choosing the tool through the editor state opens the dialog (the ready notice).
    Activate(m_view);
    edit().SetDrawTool(COrvelCmd::ToolText);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui().dialogsRun == 1; }));
    EXPECT_EQ(shownTexts, QStringList{QStringLiteral("old")});
    EXPECT_EQ(edit().m_lastDrawText, QStringLiteral("Orvel"));
    const QFont font = edit().m_textFont;
    // Measured in the font the engine draws the glyphs in.
    const QSize box = FontService::MeasureBlock(font, QStringLiteral("Orvel"));
    ASSERT_GT(box.width(), 0);
    EXPECT_EQ(edit().m_textBoxSize, CGeoSize(box.width(), box.height()));

    ui().dialogs.push_back(accept);
    const CGeoPoint at(30, 20);
    ExpectEngineResult(
        COrvelCmd::ToolText, [&] { Click(at); },
        [&](ImageBoard& board) {
            board.PushUndo(4005, UndoPixels);
            const int left = at.x - box.width() / 2;
            const int top = at.y - box.height() / 2;
            CGeoRect r(left, top, left + box.width(), top + box.height());
            board.DrawText(font, r, QStringLiteral("Orvel"), 0x0000C0, uint32_t(edit().GetBrushFlag()), 0);
        },
        "text");

    // The changed pixels lie around the press point.
    const QImage before = Pixels(Document());
    Click(at);
    const QImage after = Pixels(Document());
    QRect changed;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(changed.adjusted(-1, -1, 1, 1).contains(QPoint(at.x, at.y)));
    EXPECT_LE(std::abs(changed.center().x() - at.x), 3);
    EXPECT_LE(std::abs(changed.center().y() - at.y), box.height() / 2);
}

// A line left empty between two others takes a line's height, as the engine
// draws it.
TEST_F(CanvasPaintingTools, AnEmptyLineBetweenTwoTakesALinesHeight)
{
    const QFont font = edit().m_textFont;
    auto height = [&](const char* text) {
        m_canvas->setTextAndFont(font, QString::fromLatin1(text));
        return edit().m_textBoxSize.cy;
    };
    const int one = height("A");
    ASSERT_GT(one, 0);
    EXPECT_EQ(height("A\nB"), 2 * one);
    EXPECT_EQ(height("A\n\nB"), 3 * one);
}

// On a palette picture the editor's colours are indexes: a shape's preview
// shows the entry's colour.
TEST_F(CanvasPaintingTools, APreviewOnAPalettePictureShowsTheEntrysColour)
{
    std::vector<PaletteEntry> sixteen(16);
    BuiltinPalette(Palette16Colors, sixteen.data(), 16);
    ASSERT_EQ(Document().Create(kWidth, kHeight, 4, 0xFFFFFF, 0, StyleDefault, false, 16, sixteen.data()), 1);
    m_canvas->markAllChanged(false);
    edit().SetForeColor(12);
    UseTool(COrvelCmd::ToolRectFilled);
    Press({10, 10});
    MoveTo({30, 25});
    EXPECT_EQ(canvastest::Grab(*m_canvas).pixel(At({20, 18})), qRgb(0, 0, 255));
    Release({30, 25});
    EXPECT_EQ(Document().GetPixel(20, 18), 12u);
}

TEST_F(CanvasPaintingTools, ACancelledTextDialogOrAnEmptyTextDrawsNothing)
{
    edit().m_lastDrawText.clear();
    UseTool(COrvelCmd::ToolText);
    EXPECT_EQ(ui().dialogsRun, 1);
    const QImage before = Pixels(Document());
    Click({20, 20});
    EXPECT_EQ(Pixels(Document()), before);
    EXPECT_FALSE(m_canvas->canUndo());
}
