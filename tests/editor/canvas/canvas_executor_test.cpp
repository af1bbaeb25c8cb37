// The command executor against the engine's own calls: for each command a
// block that works gives the pixels and geometry the engine gives for the
// same call, and its undo step brings back image and selection exactly;
// blocks that are short or out of range change nothing and push nothing.

#include "canvas_fixture.h"

#include "dialogs/tonecurve.h"
#include "editor/canvas/canvas_command.h"
#include "engine/colordepth.h"
#include "engine/undostep.h"

#include <functional>

using namespace canvastest;

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr int32_t kPen = 0x164C005;
const CGeoRect kSelection(6, 5, 25, 20);

// What a document looks like, as far as the commands can change it.
struct Snapshot {
    QImage picture;
    int width = 0;
    int height = 0;
    int canvasWidth = 0;
    int canvasHeight = 0;
    int frames = 0;
    int frame = 0;
    int channel = 0;
    int paletteCount = 0;
    bool hasAlpha = false;
    CGeoPoint offset;

    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(ImageBoard& board)
{
    Snapshot s;
    s.picture = EngineRender(board);
    s.width = board.Width();
    s.height = board.Height();
    s.canvasWidth = board.CanvasWidth();
    s.canvasHeight = board.CanvasHeight();
    s.frames = board.FrameCount();
    s.frame = board.CurrentFrame();
    s.channel = board.CurrentChannel();
    s.paletteCount = board.PaletteCount();
    s.hasAlpha = board.HasChannel(-1);
    board.GetFrameOffset(s.offset, -1);
    return s;
}

std::ostream& operator<<(std::ostream& os, const Snapshot& s)
{
    return os << s.width << "x" << s.height << " on " << s.canvasWidth << "x" << s.canvasHeight << " frame "
              << s.frame << "/" << s.frames << " channel " << s.channel << " palette " << s.paletteCount;
}

enum Fixture { Plain, Selected, Palette16, TwoFrames };

void MakeDocument(ImageBoard& board, Fixture fixture)
{
    MakePattern(board, kWidth, kHeight);
    if (fixture == Palette16)
        ConvertColorDepth(board, 16, nullptr, 0, 0);
    if (fixture == TwoFrames) {
        board.InsertFrame(false, 1, 1, true);
        board.Fill(0x00FF00);
    }
}

// A selection like the canvas's, for the reference calls.
CSelection Selection()
{
    CSelection s;
    s.SetRect(kSelection.left, kSelection.top, kSelection.right - 1, kSelection.bottom - 1, CSelection::KindEllipse);
    return s;
}

std::vector<int32_t> CurveBlock(int mask, ToneCurve& curve)
{
    std::vector<int32_t> block(size_t(1 + curve.SerializeCurve(nullptr, 0) / 4));
    block[0] = mask;
    curve.SerializeCurve(block.data() + 1, int(block.size() - 1) * 4);
    return block;
}

ToneCurve Spline()
{
    ToneCurve curve;
    curve.SetCurveKind(ToneCurve::KindBSpline);
    curve.InsertPoint(1, CGeoPoint(60, 200));
    curve.InsertPoint(2, CGeoPoint(200, 40));
    curve.BuildCurve();
    return curve;
}

struct Good {
    const char* name;
    Fixture fixture;
    int code;
    std::vector<int32_t> block;
    int undoId;   // 0: the executor begins its own step
    int undoFlags;
    // The engine's own call on a copy of the document.
    std::function<void(ImageBoard&, CSelection&)> reference;
};

std::vector<Good> GoodRows()
{
    ToneCurve spline = Spline();
    ToneCurve gamma;
    gamma.SetCurveKind(ToneCurve::KindGamma);
    gamma.SetCurveParam(-40);
    return {
        {"fill the canvas", Plain, CanvasFill, {kPen, 0x3366CC, 0}, UndoFillArea, UndoPixels,
         [](ImageBoard& b, CSelection&) {
             CGeoRect r(0, 0, kWidth, kHeight);
             b.DrawRectangle(r, kPen, 0x3366CC, true);
         }},
        {"fill the selection", Selected, CanvasFill, {kPen, 0x3366CC, 2}, UndoFillArea, UndoPixels,
         [](ImageBoard& b, CSelection& s) {
             s.BuildMask();
             CGeoRect out;
             b.FillMask(&s.mask, s.OrderedRect(), kPen, 0x3366CC, 2, out);
         }},
        {"crop", Selected, CanvasCrop, {3, 2, 31, 22}, UndoCrop, 0x1000b,
         [](ImageBoard& b, CSelection& s) {
             b.OffsetCanvas(CGeoRect(3, 2, 31, 22));
             s.SetRect(0, 0, 27, 19, CSelection::KindRect);
         }},
        {"border grows the canvas", Plain, CanvasBorder, {0, 1, 300}, UndoDrawBorder, 0x1000b,
         [](ImageBoard& b, CSelection&) {
             CGeoRect insets;
             g_mainEdit->m_borderList.GetInsets(insets, 0, 300);
             b.OffsetCanvas(CGeoRect(-insets.left, -insets.top, kWidth + insets.right, kHeight + insets.bottom));
             BoardBorderTarget target(b);
             g_mainEdit->m_borderList.DrawBorder(target, 0, CGeoRect(insets.left, insets.top, insets.left + kWidth,
                                                                     insets.top + kHeight),
                                                 300, nullptr, 16);
         }},
        {"shadow", Selected, CanvasShadow, {1, 6, 45, 30}, UndoDrawShadow, UndoPixels,
         [](ImageBoard& b, CSelection& s) {
             s.BuildMask();
             CGeoRect out;
             b.DrawShadowInRect(s.OrderedRect(), &s.mask, 1, 6, 45, 30, out);
         }},
        {"16 colours", Selected, CanvasColorModel, {16, 0x100}, Undo16Color, 0xf,
         [](ImageBoard& b, CSelection&) { ConvertColorDepth(b, 16, nullptr, 0x100, 0); }},
        {"paper size", Plain, CanvasPaperSize, {50, 36, 0}, UndoPaperSize, 0x1000b,
         [](ImageBoard& b, CSelection&) { b.SetCanvasSize(50, 36, 0); }},
        {"image size", Plain, CanvasImageSize, {20, 12, 0}, UndoImageSize, 0x1000b,
         [](ImageBoard& b, CSelection&) { b.ScaleImage(20, 12, 0); }},
        {"image size of 700 percent", Plain, CanvasImageSize, {70000, 70000, 0x30000}, UndoImageSize, 0x1000b,
         [](ImageBoard& b, CSelection&) { b.ScaleImage(70000, 70000, 0x30000); }},
        {"add a frame copy", Plain, CanvasFrame, {FrameCmdInsert, 1}, UndoAddFrame, UndoStructural,
         [](ImageBoard& b, CSelection&) { b.InsertFrame(true, 1, 1, true); }},
        {"brightness", Selected, CanvasBrightness, {30, -20, 0}, UndoBrightContrast, UndoPixels,
         [](ImageBoard& b, CSelection&) { BrightnessContrast(b, 30, -20, 0); }},
        {"levels", Plain, CanvasLevels, {0x011, 10, 0, 200, 5, 250}, UndoColorLevel, UndoPixels,
         [](ImageBoard& b, CSelection&) {
             LevelRecord l;
             l.inputBlack = 10;
             l.inputWhite = 200;
             l.outputBlack = 5;
             l.outputWhite = 250;
             Levels(b, 0x011, l);
         }},
        {"tone curve, spline", Plain, CanvasToneCurve, CurveBlock(0x111, spline), UndoColorGraph, UndoPixels,
         [spline](ImageBoard& b, CSelection&) {
             uint8_t table[256];
             spline.MakeLookupTable(table);
             ApplyCurve(b, 0x111, table);
         }},
        {"tone curve, gamma", Palette16, CanvasToneCurve, CurveBlock(0x100, gamma), UndoColorGraph, UndoPalette,
         [gamma](ImageBoard& b, CSelection&) {
             uint8_t table[256];
             gamma.MakeLookupTable(table);
             ApplyCurve(b, 0x100, table);
         }},
        {"emboss", Selected, CanvasEmboss, {2, 4, 135, 0}, UndoDrawEmboss, UndoPixels,
         [](ImageBoard& b, CSelection& s) {
             s.BuildMask();
             CGeoRect out;
             b.DrawEmbossInRect(s.OrderedRect(), &s.mask, 2, 4, 135, 0, out);
         }},
        {"select all", Selected, CanvasSelect, {SelectAllKind}, UndoSelectAll, UndoSelection,
         [](ImageBoard&, CSelection& s) { s.SetRect(0, 0, kWidth - 1, kHeight - 1, CSelection::KindRect); }},
        {"invert", Selected, CanvasSelect, {SelectInvertKind}, UndoReverseSelect, UndoSelection,
         [](ImageBoard&, CSelection& s) { s.Invert(kWidth, kHeight); }},
        {"quarter turn", Plain, CanvasRotate, {RotateQuarter}, 0, 0,
         [](ImageBoard& b, CSelection&) { b.Transform(RotateQuarter); }},
        {"one degree", Plain, CanvasRotate, {RotateOne}, 0, 0,
         [](ImageBoard& b, CSelection&) { b.Transform(3590); }},
        {"45 degrees", Plain, CanvasRotate, {450}, 0, 0, [](ImageBoard& b, CSelection&) { b.Transform(450); }},
        {"set palette", Palette16, CanvasSetPalette, {0x0000FF, 0x00FF00, 0xFF0000}, UndoEditPalette, UndoPalette,
         [](ImageBoard& b, CSelection&) {
             const PaletteEntry e[3] = {{0xFF, 0, 0, 0}, {0, 0xFF, 0, 0}, {0, 0, 0xFF, 0}};
             b.SetPalette(3, e);
         }},
        {"add alpha", Plain, CanvasChannel, {ChannelCmdAdd, 1}, UndoAddChannel, UndoStructural,
         [](ImageBoard& b, CSelection&) { b.AddChannelToCurrent(); }},
        {"shift frame", TwoFrames, CanvasShiftFrame, {3, 2}, UndoMoveFrameOffset, UndoPosition,
         [](ImageBoard& b, CSelection&) {
             CGeoPoint p;
             b.GetFrameOffset(p, -1);
             p.x += 3;
             p.y += 2;
             b.SetFrameOffset(p);
         }},
        {"stroke", Selected, CanvasStroke, {kPen, 0x0000FF, 0}, UndoStroke, UndoPixels,
         [](ImageBoard& b, CSelection& s) {
             CPolyPath path;
             s.GetOutline(path);
             std::vector<CGeoPoint> points;
             for (int i = 0; i < path.pointCount(); ++i)
                 points.emplace_back(path.point(i).x / path.scale, path.point(i).y / path.scale);
             CGeoRect out;
             const int count = int(points.size());
             b.DrawPolyPolyline(points.data(), &count, 1, uint32_t(g_mainEdit->GetBrushFlag()), 0x0000FF, out);
         }},
    };
}

class Executor : public ImageWindowTest {
protected:
    void Prepare(Fixture fixture)
    {
        edit().m_borderList.SetBaseDir(QStringLiteral(ORVEL_SOURCE_DIR "/resources"));
        edit().m_borderList.ScanBorders();
        m_view = m_window->createSubView(CDocumentSource::blank(nullptr), QString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
        // After the window's activation, which hands the colour cabinet's colours to the editor state.
        edit().SetBrushFlag(kPen);
        edit().SetForeColor(0x0000FF);
        m_canvas = m_view->canvas();
        MakeDocument(*m_canvas->document(), fixture);
        m_canvas->refreshAfterResize();
        if (fixture == Selected)
            m_canvas->selection().Copy(Selection());
    }

    int Run(int code, const std::vector<int32_t>& words, int length = -1)
    {
        if (length < 0)
            length = int(words.size() * 4);
        return m_canvas->executeCommand(code, words.empty() ? nullptr : words.data(), length);
    }

    COrvelSubView* m_view = nullptr;
    COrvelCmd* m_canvas = nullptr;
};

} // namespace

TEST_F(Executor, EachCommandDoesWhatTheEngineDoesAndUndoesExactly)
{
    for (const Good& row : GoodRows()) {
        SCOPED_TRACE(row.name);
        Prepare(row.fixture);
        ImageBoard& document = *m_canvas->document();
        ImageBoard reference;
        MakeDocument(reference, row.fixture);
        CSelection referenceSelection;
        if (row.fixture == Selected)
            referenceSelection = Selection();
        row.reference(reference, referenceSelection);

        const Snapshot before = Take(document);
        const CSelection selectionBefore(m_canvas->selection());
        const int steps = document.UndoCount();
        if (row.undoId)
            m_canvas->beginUndoStep(row.undoId, row.undoFlags);
        Run(row.code, row.block);

        EXPECT_EQ(Take(document), Take(reference));
        EXPECT_EQ(m_canvas->hasSelection(), referenceSelection.IsValid());
        if (referenceSelection.IsValid()) {
            EXPECT_EQ(m_canvas->selection().kind, referenceSelection.kind);
            EXPECT_EQ(m_canvas->selection().OrderedRect(), referenceSelection.OrderedRect());
        }
        EXPECT_EQ(document.UndoCount(), steps + 1);
        EXPECT_EQ(m_canvas->isModified(), row.code != CanvasSelect);

        m_canvas->undoLast();
        EXPECT_EQ(Take(document), before);
        ASSERT_EQ(m_canvas->hasSelection(), selectionBefore.IsValid());
        if (selectionBefore.IsValid()) {
            EXPECT_EQ(m_canvas->selection().kind, selectionBefore.kind);
            EXPECT_EQ(m_canvas->selection().rect, selectionBefore.rect);
        }
        EXPECT_EQ(document.UndoCount(), steps);
        m_view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Executor, BadBlocksChangeNothingAndPushNothing)
{
    ToneCurve spline = Spline();
    std::vector<int32_t> shortSpline = CurveBlock(0x111, spline);
    shortSpline.pop_back();
    std::vector<int32_t> tooManyPoints = CurveBlock(0x111, spline);
    tooManyPoints[7] = 33;
    std::vector<int32_t> badKind = CurveBlock(0x111, spline);
    badKind[5] = 9;
    std::vector<int32_t> offCurve = CurveBlock(0x111, spline);
    offCurve[1] = 300;
    std::vector<int32_t> properties(21, 0);
    properties[0] = FrameCmdProperties;

    struct Bad {
        const char* name;
        Fixture fixture;
        int code;
        std::vector<int32_t> block;
        int length;   // -1: the whole block
    };
    const Bad rows[] = {
        {"fill short", Selected, CanvasFill, {kPen, 0xFF}, -1},
        {"fill soft edge 6", Selected, CanvasFill, {kPen, 0xFF, 6}, -1},
        {"crop short", Selected, CanvasCrop, {1, 1, 5}, -1},
        {"crop off the image", Selected, CanvasCrop, {50, 40, 60, 50}, -1},
        {"crop inverted", Selected, CanvasCrop, {20, 20, 10, 10}, -1},
        {"crop the whole image", Selected, CanvasCrop, {-5, -5, 100, 100}, -1},
        {"border short", Plain, CanvasBorder, {0, 1}, -1},
        {"border not in the library", Plain, CanvasBorder, {999, 1, 100}, -1},
        {"border scale 0", Plain, CanvasBorder, {0, 1, 0}, -1},
        {"shadow short", Selected, CanvasShadow, {1, 6, 45}, -1},
        {"shadow without a selection", Plain, CanvasShadow, {1, 6, 45, 30}, -1},
        {"colour model short", Plain, CanvasColorModel, {16}, -1},
        {"seven colours", Plain, CanvasColorModel, {7, 0}, -1},
        {"paper size 11 bytes", Plain, CanvasPaperSize, {50, 36, 0}, 11},
        {"paper size 13 bytes", Plain, CanvasPaperSize, {50, 36, 0, 0}, 13},
        {"paper width 0", Plain, CanvasPaperSize, {0, 36, 0}, -1},
        {"image size 16 bytes", Plain, CanvasImageSize, {20, 12, 0, 0}, -1},
        {"image height 70000", Plain, CanvasImageSize, {20, 70000, 0}, -1},
        {"image width above 65535 percent", Plain, CanvasImageSize, {6553501, 100, 0x10000}, -1},
        {"frame short", Plain, CanvasFrame, {FrameCmdInsert}, -1},
        {"frame sub-command 7", Plain, CanvasFrame, {7, 0}, -1},
        {"goto a missing frame", Plain, CanvasFrame, {FrameCmdGoto, 3}, -1},
        {"frame properties short", Plain, CanvasFrame, properties, 80},
        {"brightness 16 bytes", Plain, CanvasBrightness, {30, 20, 0, 0}, -1},
        {"brightness 8 bytes", Plain, CanvasBrightness, {30, 20}, -1},
        {"brightness 101", Plain, CanvasBrightness, {101, 20, 0}, -1},
        {"brightness -100", Plain, CanvasBrightness, {-100, 20, 0}, -1},
        {"contrast 150", Plain, CanvasBrightness, {30, 150, 0}, -1},
        {"levels 20 bytes", Plain, CanvasLevels, {0x111, 10, 0, 200, 5}, -1},
        {"levels mask 0", Plain, CanvasLevels, {0, 10, 0, 200, 5, 250}, -1},
        {"levels mask 0x1000", Plain, CanvasLevels, {0x1000, 10, 0, 200, 5, 250}, -1},
        {"levels value 256", Plain, CanvasLevels, {0x111, 10, 0, 256, 5, 250}, -1},
        {"curve 27 bytes", Plain, CanvasToneCurve, {0x111, 0, 0, 255, 255, 0, 0}, 27},
        {"curve short of its points", Plain, CanvasToneCurve, shortSpline, -1},
        {"curve of 33 points", Plain, CanvasToneCurve, tooManyPoints, -1},
        {"curve kind 9", Plain, CanvasToneCurve, badKind, -1},
        {"curve start at 300", Plain, CanvasToneCurve, offCurve, -1},
        {"emboss short", Selected, CanvasEmboss, {2, 4, 135}, -1},
        {"select nothing", Selected, CanvasSelect, {}, 0},
        {"select 3 bytes", Selected, CanvasSelect, {1}, 3},
        {"rotate nothing", Plain, CanvasRotate, {}, 0},
        {"rotate 0", Plain, CanvasRotate, {0}, -1},
        {"rotate 3600", Plain, CanvasRotate, {3600}, -1},
        {"rotate 10010", Plain, CanvasRotate, {10010}, -1},
        {"palette of 3 bytes", Palette16, CanvasSetPalette, {0xFF}, 3},
        {"palette on true colour", Plain, CanvasSetPalette, {0xFF, 0xFF00}, -1},
        {"channel short", Plain, CanvasChannel, {ChannelCmdAdd}, -1},
        {"channel plane 2", Plain, CanvasChannel, {ChannelCmdAdd, 2}, -1},
        {"channel colour missing", Plain, CanvasChannel, {ChannelCmdProperty, 1}, -1},
        {"shift 4 bytes", Plain, CanvasShiftFrame, {3}, -1},
        {"shift 12 bytes", Plain, CanvasShiftFrame, {3, 2, 0}, -1},
        {"stroke short", Selected, CanvasStroke, {kPen, 0xFF}, -1},
        {"code 99", Plain, 99, {1, 2, 3, 4}, -1},
        {"code 118", Plain, 118, {1, 2, 3, 4}, -1},
    };
    for (const Bad& row : rows) {
        SCOPED_TRACE(row.name);
        Prepare(row.fixture);
        ImageBoard& document = *m_canvas->document();
        const Snapshot before = Take(document);
        const CSelection selection(m_canvas->selection());
        const int steps = document.UndoCount();

        EXPECT_EQ(Run(row.code, row.block, row.length), 0);

        EXPECT_EQ(Take(document), before);
        EXPECT_EQ(document.UndoCount(), steps);
        EXPECT_FALSE(m_canvas->isModified());
        EXPECT_EQ(m_canvas->selection().kind, selection.kind);
        EXPECT_EQ(m_canvas->selection().rect, selection.rect);
        m_view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Executor, ColourModelPassesThePaletteOnlyWhenItIsWhole)
{
    std::vector<int32_t> block(2 + 16, 0);
    block[0] = 16;
    for (int i = 0; i < 16; ++i)
        block[size_t(2 + i)] = i * 0x101010;
    // Sixty bytes of entries are not sixteen: the engine builds its own palette.
    Prepare(Plain);
    Run(CanvasColorModel, block, 8 + 60);
    ImageBoard built;
    MakeDocument(built, Plain);
    ConvertColorDepth(built, 16, nullptr, 0, 0);
    EXPECT_EQ(Take(*m_canvas->document()), Take(built));
    m_view->close();

    Prepare(Plain);
    Run(CanvasColorModel, block, 8 + 64);
    ASSERT_EQ(m_canvas->document()->PaletteCount(), 16);
    EXPECT_EQ(m_canvas->document()->Palette()[5].Color(), 0x505050u);
}

TEST_F(Executor, GoingToAFrameRepaintsWithoutMarkingTheDocument)
{
    Prepare(Plain);
    ImageBoard& document = *m_canvas->document();
    ASSERT_TRUE(document.InsertFrame(true, 1, 1, true));
    document.GotoFrame(0, 0);
    const int32_t go[2] = {FrameCmdGoto, 1};
    EXPECT_NE(m_canvas->executeCommand(CanvasFrame, go, sizeof go), 0);
    EXPECT_EQ(document.CurrentFrame(), 1);
    EXPECT_FALSE(m_canvas->isModified());
}

TEST_F(Executor, ShowingAHiddenAlphaChannelReturnsTheEnginesResult)
{
    Prepare(Plain);
    ImageBoard& document = *m_canvas->document();
    ASSERT_TRUE(document.AddChannelToCurrent());
    document.ChangeChannel(0);
    ASSERT_TRUE(document.SetChannelVisible(1, false));
    const int32_t show[2] = {ChannelCmdShow, 1};
    EXPECT_EQ(m_canvas->executeCommand(CanvasChannel, show, sizeof show), 1);
    EXPECT_TRUE(document.GetPlaneFlags(-1, 1) & PlaneShown);
}

TEST_F(Executor, TurningASelectionLiftsItOnceAndTurnsOnlyTheFloatingPixels)
{
    Prepare(Plain);
    m_canvas->selection().SetRect(4, 4, 13, 9, CSelection::KindRect);
    const QImage before = EngineRender(*m_canvas->document());
    const int steps = m_canvas->document()->UndoCount();
    const int32_t word = RotateOne;
    m_canvas->executeCommand(CanvasRotate, &word, sizeof word);
    // The only step is the lift, which keeps the pixels under the selection.
    EXPECT_EQ(m_canvas->document()->UndoCount(), steps + 1);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("MoveBlock"));
    EXPECT_TRUE(m_canvas->hasFloatingSelection());
    EXPECT_EQ(m_canvas->selection().angle, 3590);
    EXPECT_EQ(EngineRender(*m_canvas->document()), before);

    m_canvas->executeCommand(CanvasRotate, &word, sizeof word);
    EXPECT_EQ(m_canvas->document()->UndoCount(), steps + 1);
    EXPECT_EQ(m_canvas->selection().angle, 3580);
}

TEST_F(Executor, BordersAroundASelectionThatLeavesTheImageGrowTheCanvasOverBoth)
{
    Prepare(Plain);
    // A border with a left side.
    CGeoRect insets;
    int index = 0;
    while (index < edit().m_borderList.GetCount()
           && !(edit().m_borderList.GetInsets(insets, index, 300) && insets.left > 0))
        ++index;
    ASSERT_LT(index, edit().m_borderList.GetCount());
    // Touches the left edge only: the canvas grows to the left, nothing is cut.
    m_canvas->selection().SetRect(0, 10, 19, 19, CSelection::KindRect);
    const QImage before = EngineRender(*m_canvas->document());
    m_canvas->beginUndoStep(UndoDrawBorder, 0x1000b);
    const int32_t block[3] = {index, 1, 300};
    m_canvas->executeCommand(CanvasBorder, block, sizeof block);
    ImageBoard& document = *m_canvas->document();
    EXPECT_EQ(document.Width(), kWidth + insets.left);
    EXPECT_EQ(document.Height(), kHeight);
    // The image keeps its place right of the new margin, untouched outside the border.
    EXPECT_EQ(EngineRender(document).copy(insets.left + 30, 0, 10, kHeight), before.copy(30, 0, 10, kHeight));
    EXPECT_EQ(m_canvas->selection().OrderedRect(), CGeoRect(insets.left, 10, insets.left + 20, 20));
}
