// The command executor against the engine's own calls: for each command a
// block that works gives the pixels and geometry the engine gives for the
// same call, and its undo step brings back image and selection exactly;
// blocks that are short or out of range change nothing and push nothing.

#include "canvas_fixture.h"

#include "editor/canvas/canvas_command.h"
#include "engine/colordepth.h"
#include "engine/pencode.h"
#include "engine/shadow.h"
#include "engine/tonecurve.h"
#include "engine/undostep.h"

#include <QLabel>
#include <functional>

using namespace canvastest;

namespace {

// The pattern every fixture starts from is 40 by 30. The fill and select-all references, the
// FarFrames offset and the frame-shift ranges are all written against these two, so changing them
// moves those expected values too.
constexpr int kWidth = 40;
constexpr int kHeight = 30;
// Prepare gives this pen word to the editor, and most fill and stroke blocks carry it. It is
// passed unchanged to both the executor and the reference call, so its fields never need reading
// here.
constexpr int32_t kPen = 0x164C005;
// This stroke pen differs from kPen on purpose. The stroke row can match its reference only if the
// executor draws with the block's pen rather than the editor's.
constexpr uint32_t kStrokePen = 0x1000003;
// The right and bottom are one past the last pixel. Selection() passes right - 1 and bottom - 1,
// so the ellipse's inclusive corners are (6,5) and (24,19).
const CGeoRect kSelection(6, 5, 25, 20);

// What a document looks like, as far as the commands can change it.
struct Snapshot {
    // Filled by EngineRender, so the pixels are compared as the engine draws them rather than as
    // the widget paints them.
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

    // The defaulted equality compares every field, the QImage included. One EXPECT_EQ on two
    // snapshots therefore checks pixels, sizes, frame, channel, palette and offset together.
    bool operator==(const Snapshot&) const = default;
};

// Only reads the board. Taken before a command and again after its undo, the two snapshots must
// come out equal field for field.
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
    // The offset is written through GetFrameOffset's reference argument, not returned.
    board.GetFrameOffset(s.offset, -1);
    return s;
}

// Gives gtest a readable failure message. It prints sizes, frame, channel and palette count but
// leaves out the picture, alpha flag and offset, so snapshots that differ only there print alike.
std::ostream& operator<<(std::ostream& os, const Snapshot& s)
{
    return os << s.width << "x" << s.height << " on " << s.canvasWidth << "x" << s.canvasHeight << " frame "
              << s.frame << "/" << s.frames << " channel " << s.channel << " palette " << s.paletteCount;
}

// FarFrames: two frames as far apart, one above the other, as a canvas may hold.
// Alpha: the alpha channel worked on. Mono: two colours, 1 bit a pixel;
// MonoAlpha with an alpha channel beside its image plane.
enum Fixture { Plain, Selected, Palette16, TwoFrames, FarFrames, Alpha, Mono, MonoAlpha };

// Builds the fixture in a fixed order: the pattern, any colour-depth change, an alpha channel,
// then frames. Each good row calls it twice, once on the canvas's document and once on a bare
// reference board, so both start equal.
void MakeDocument(ImageBoard& board, Fixture fixture)
{
    MakePattern(board, kWidth, kHeight);
    if (fixture == Palette16)
        ConvertColorDepth(board, 16, nullptr, 0, 0);
    if (fixture == Mono || fixture == MonoAlpha)
        ConvertColorDepth(board, 2, nullptr, 0, 0);
    // The alpha levels are (x * 6 + y) & 0xFF. Pixel (10,3) gets 63, and pixel (39,29) gets 263,
    // which wraps to 7, so the channel is not one flat level.
    if (fixture == Alpha || fixture == MonoAlpha) {
        board.AddChannelToCurrent();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                board.SetPixel(x, y, uint32_t(x * 6 + y) & 0xFF);
    }
    // MonoAlpha switches back to channel 0, so commands work on the two-colour image plane. Alpha
    // stays on the channel just filled, as the enum's comment says.
    if (fixture == MonoAlpha)
        board.ChangeChannel(0);
    // InsertFrame adds a second frame and Fill then paints the current frame green, so frame
    // commands and shifts act on pixels unlike the pattern.
    if (fixture == TwoFrames || fixture == FarFrames) {
        board.InsertFrame(false, 1, 1, true);
        board.Fill(0x00FF00);
    }
    // The offset puts this frame's bottom exactly on kMaxPlaneSide, and the far-frames test
    // asserts that canvas height. Any move or growth of one more pixel downward would pass a
    // plane's side.
    if (fixture == FarFrames) {
        CGeoPoint offset(0, kMaxPlaneSide - kHeight);
        board.SetFrameOffset(offset);
    }
}

// A selection like the canvas's, for the reference calls.
CSelection Selection()
{
    // Kept in step with the canvas: Prepare copies this same selection into the canvas, and the
    // good test hands it to the reference call.
    CSelection s;
    // SetRect takes inclusive corners, so one is taken off the half-open kSelection. The ellipse
    // kind makes mask-based rows fill, shadow and emboss an ellipse, not the whole rectangle.
    s.SetRect(kSelection.left, kSelection.top, kSelection.right - 1, kSelection.bottom - 1, CSelection::KindEllipse);
    return s;
}

// The first SerializeCurve call, with no buffer, gives the byte size. The block is one mask word
// followed by size / 4 words, which the second call fills. The bad-block test overwrites single
// words of the result.
std::vector<int32_t> CurveBlock(int mask, ToneCurve& curve)
{
    // A serialized size of N bytes gives 1 + N / 4 words. The buffer length passed back below is
    // the word count after the mask, times 4.
    std::vector<int32_t> block(size_t(1 + curve.SerializeCurve(nullptr, 0) / 4));
    block[0] = mask;
    curve.SerializeCurve(block.data() + 1, int(block.size() - 1) * 4);
    return block;
}

// Both the curve block and the reference lookup table come from this one curve, so executor and
// engine read identical points. BuildCurve must run before either one uses it.
ToneCurve Spline()
{
    ToneCurve curve;
    curve.SetCurveKind(ToneCurve::KindBSpline);
    curve.InsertPoint(1, CGeoPoint(60, 200));
    curve.InsertPoint(2, CGeoPoint(200, 40));
    curve.BuildCurve();
    return curve;
}

// One command that must succeed: the fixture it runs on, the code and block sent to
// executeCommand, the undo step to begin first, and the engine call expected to match it.
struct Good {
    const char* name;
    Fixture fixture;
    int code;
    std::vector<int32_t> block;
    // When this is not 0, the test begins the step with undoId and undoFlags before Run, as a menu
    // would. The rotation rows use 0.
    int undoId;   // 0: the executor begins its own step
    // Passed unchanged to beginUndoStep. Only the final undo check shows whether these flags saved
    // enough to restore the image and selection.
    int undoFlags;
    // The engine's own call on a copy of the document.
    std::function<void(ImageBoard&, CSelection&)> reference;
};

// Each row's reference lambda runs on a board built apart from the canvas. The curves are captured
// by value, so the lambdas still hold them after this function returns.
std::vector<Good> GoodRows()
{
    // Built once and shared by the curve blocks and the lookup tables the references make, so both
    // sides use the same points and parameters.
    ToneCurve spline = Spline();
    ToneCurve gamma;
    gamma.SetCurveKind(ToneCurve::KindGamma);
    gamma.SetCurveParam(-40);
    return {
        {"fill the canvas", Plain, CanvasFill, {kPen, 0x3366CC, 0}, UndoIdFillArea, UndoPixels,
         [](ImageBoard& b, CSelection&) {
             // Half-open and the size of the whole plane. With no selection, the canvas fill
             // covers every pixel, as this one rectangle does.
             CGeoRect r(0, 0, kWidth, kHeight);
             b.DrawRectangle(r, kPen, 0x3366CC, true);
         }},
        {"fill the selection", Selected, CanvasFill, {kPen, 0x3366CC, 2}, UndoIdFillArea, UndoPixels,
         [](ImageBoard& b, CSelection& s) {
             // The mask is built before FillMask reads it. The changed rectangle written to out is
             // not compared; only the resulting pixels are.
             s.BuildMask();
             CGeoRect out;
             b.FillMask(&s.mask, s.OrderedRect(), kPen, 0x3366CC, 2, out);
         }},
        {"crop", Selected, CanvasCrop, {3, 2, 31, 22}, UndoIdCrop, 0x1000b,
         [](ImageBoard& b, CSelection& s) {
             // Cropping to (3,2)-(31,22) leaves 28 by 20 pixels. The selection then spans the
             // whole result with inclusive corners (0,0) and (27,19), as a rectangle.
             b.OffsetCanvas(CGeoRect(3, 2, 31, 22));
             s.SetRect(0, 0, 27, 19, CSelection::KindRect);
         }},
        {"border grows the canvas", Plain, CanvasBorder, {0, 1, 300}, UndoIdDrawBorder, 0x1000b,
         [](ImageBoard& b, CSelection&) {
             CGeoRect insets;
             // The block's words are border index 0, enlarge 1 and scale 300. The insets read for
             // that border and scale grow the canvas on every side: an inset of 5 on the left puts
             // the old image at x 5 to 44.
             g_mainEdit->m_borderList.GetInsets(insets, 0, 300);
             b.OffsetCanvas(CGeoRect(-insets.left, -insets.top, kWidth + insets.right, kHeight + insets.bottom));
             BoardBorderTarget target(b);
             // The border is drawn around the frame rectangle where the old image now sits, that
             // is, inside the grown canvas and offset by the left and top insets.
             g_mainEdit->m_borderList.DrawBorder(target, 0, CGeoRect(insets.left, insets.top, insets.left + kWidth,
                                                                     insets.top + kHeight),
                                                 300, nullptr, 16);
         }},
        {"shadow", Selected, CanvasShadow, {1, 6, 45, 30}, UndoIdDrawShadow, UndoPixels,
         [](ImageBoard& b, CSelection& s) {
             s.BuildMask();
             CGeoRect out;
             // The block's words are type, depth, angle and transparency, and they reach
             // DrawShadowInRect in that order, with the ellipse mask and its rectangle.
             b.DrawShadowInRect(s.OrderedRect(), &s.mask, 1, 6, 45, 30, out);
         }},
        // Values the shadow dialog hands on as they are: a type outside the
        // four profiles, 360 from a drag, a remembered negative depth.
        {"shadow of type 7 at 360 degrees, cast back", Selected, CanvasShadow, {7, -6, 360, 30}, UndoIdDrawShadow,
         UndoPixels,
         [](ImageBoard& b, CSelection& s) {
             s.BuildMask();
             CGeoRect out;
             // The block's values reach the engine unchanged; the executor does not fold the type,
             // the angle or the sign of the depth first.
             b.DrawShadowInRect(s.OrderedRect(), &s.mask, 7, -6, 360, 30, out);
         }},
        {"hard shadow at 725 degrees, transparency below 0", Selected, CanvasShadow, {0, 5, 725, -20},
         UndoIdDrawShadow, UndoPixels,
         [](ImageBoard& b, CSelection& s) {
             s.BuildMask();
             CGeoRect out;
             // A transparency below 0 and an angle past two full turns are also passed as they
             // are; only the drawn pixels have to match.
             b.DrawShadowInRect(s.OrderedRect(), &s.mask, 0, 5, 725, -20, out);
         }},
        {"16 colours", Selected, CanvasColorModel, {16, 0x100}, UndoId16Color, 0xf,
         [](ImageBoard& b, CSelection&) { ConvertColorDepth(b, 16, nullptr, 0x100, 0); }},
        {"paper size", Plain, CanvasPaperSize, {50, 36, 0}, UndoIdPaperSize, 0x1000b,
         [](ImageBoard& b, CSelection&) { b.SetCanvasSize(50, 36, 0); }},
        {"image size", Plain, CanvasImageSize, {20, 12, 0}, UndoIdImageSize, 0x1000b,
         [](ImageBoard& b, CSelection&) { b.ScaleImage(20, 12, 0); }},
        {"image size of 700 percent", Plain, CanvasImageSize, {70000, 70000, 0x30000}, UndoIdImageSize, 0x1000b,
         [](ImageBoard& b, CSelection&) { b.ScaleImage(70000, 70000, 0x30000); }},
        // The anchor picker's bottom right cell, in percent, past 65535 percent.
        {"paper size anchored bottom right", Plain, CanvasPaperSize, {7000000, 12000, 0x30044}, UndoIdPaperSize,
         0x1000b, [](ImageBoard& b, CSelection&) { b.SetCanvasSize(7000000, 12000, 0x30044); }},
        {"image size of 70000 percent", Plain, CanvasImageSize, {7000000, 10000, 0x130000}, UndoIdImageSize, 0x1000b,
         [](ImageBoard& b, CSelection&) { b.ScaleImage(7000000, 10000, 0x130000); }},
        {"paper size of a plane with its alpha channel", Alpha, CanvasPaperSize, {50, 20, 0x41}, UndoIdPaperSize,
         kUndoEveryPlaneWhole, [](ImageBoard& b, CSelection&) { b.SetCanvasSize(50, 20, 0x41); }},
        {"add a frame copy", Plain, CanvasFrame, {FrameCmdInsert, 1}, UndoIdAddFrame, UndoStructural,
         [](ImageBoard& b, CSelection&) { b.InsertFrame(true, 1, 1, true); }},
        {"brightness", Selected, CanvasBrightness, {30, -20, 0}, UndoIdBrightContrast, UndoPixels,
         [](ImageBoard& b, CSelection&) { BrightnessContrast(b, 30, -20, 0); }},
        {"levels", Plain, CanvasLevels, {0x011, 10, 0, 200, 5, 250}, UndoIdColorLevel, UndoPixels,
         [](ImageBoard& b, CSelection&) {
             // The block's mask 0x011 goes first, and its words after the mask fill the record:
             // input black 10, input white 200, output black 5, output white 250.
             LevelRecord l;
             l.inputBlack = 10;
             l.inputWhite = 200;
             l.outputBlack = 5;
             l.outputWhite = 250;
             // Sent to the Alpha fixture, whose worked plane is the alpha channel. Mask 0x1000 is
             // refused on a plain image in the bad rows but is taken here.
             Levels(b, 0x011, l);
         }},
        // An alpha channel's one-byte pixels take the levels whatever mask
        // was remembered.
        {"levels of an alpha channel under a mask of no colour", Alpha, CanvasLevels, {0x1000, 10, 0, 200, 5, 250},
         UndoIdColorLevel, UndoPixels,
         [](ImageBoard& b, CSelection&) { Levels(b, 0x1000, LevelRecord{10, 0, 200, 5, 250}); }},
        {"tone curve of an alpha channel under mask 0", Alpha, CanvasToneCurve, CurveBlock(0, gamma), UndoIdColorGraph,
         UndoPixels,
         [gamma](ImageBoard& b, CSelection&) {
             // The same 256-entry table the engine would build, applied with mask 0 to the alpha
             // channel the Alpha fixture works on.
             uint8_t table[256];
             gamma.MakeLookupTable(table);
             ApplyCurve(b, 0, table);
         }},
        {"tone curve, spline", Plain, CanvasToneCurve, CurveBlock(0x111, spline), UndoIdColorGraph, UndoPixels,
         [spline](ImageBoard& b, CSelection&) {
             // Mask 0x111 on the true-colour pattern. The executor has to turn the serialized
             // block back into the same curve for the lookup tables to match.
             uint8_t table[256];
             spline.MakeLookupTable(table);
             ApplyCurve(b, 0x111, table);
         }},
        {"tone curve, gamma", Palette16, CanvasToneCurve, CurveBlock(0x100, gamma), UndoIdColorGraph, UndoPalette,
         [gamma](ImageBoard& b, CSelection&) {
             // On 16 colours the step is begun with UndoPalette, and the final undo check shows
             // that this step alone brings the picture back.
             uint8_t table[256];
             gamma.MakeLookupTable(table);
             ApplyCurve(b, 0x100, table);
         }},
        {"emboss", Selected, CanvasEmboss, {2, 4, 135, 0}, UndoIdDrawEmboss, UndoPixels,
         [](ImageBoard& b, CSelection& s) {
             // Same order as the shadow rows: the mask is built, then the block's four words go to
             // DrawEmbossInRect unchanged.
             s.BuildMask();
             CGeoRect out;
             b.DrawEmbossInRect(s.OrderedRect(), &s.mask, 2, 4, 135, 0, out);
         }},
        {"emboss of type -1 at -90 degrees, cast back", Selected, CanvasEmboss, {-1, -4, -90, 20}, UndoIdDrawEmboss,
         UndoPixels,
         [](ImageBoard& b, CSelection& s) {
             // A negative type and angle and a negative depth also reach the engine as they are.
             s.BuildMask();
             CGeoRect out;
             b.DrawEmbossInRect(s.OrderedRect(), &s.mask, -1, -4, -90, 20, out);
         }},
        {"select all", Selected, CanvasSelect, {SelectAllKind}, UndoIdSelectAll, UndoSelection,
         [](ImageBoard&, CSelection& s) { s.SetRect(0, 0, kWidth - 1, kHeight - 1, CSelection::KindRect); }},
        {"invert", Selected, CanvasSelect, {SelectInvertKind}, UndoIdReverseSelect, UndoSelection,
         [](ImageBoard&, CSelection& s) { s.Invert(kWidth, kHeight); }},
        {"quarter turn", Plain, CanvasRotate, {RotateQuarter}, 0, 0,
         [](ImageBoard& b, CSelection&) { b.Transform(RotateQuarter); }},
        {"quarter turn of a plane with its alpha channel", Alpha, CanvasRotate, {RotateQuarterCounter}, 0, 0,
         [](ImageBoard& b, CSelection&) { b.Transform(RotateQuarterCounter); }},
        {"one degree", Plain, CanvasRotate, {RotateOne}, 0, 0,
         [](ImageBoard& b, CSelection&) { b.Transform(3590); }},
        {"45 degrees", Plain, CanvasRotate, {450}, 0, 0, [](ImageBoard& b, CSelection&) { b.Transform(450); }},
        {"set palette", Palette16, CanvasSetPalette, {0x0000FF, 0x00FF00, 0xFF0000}, UndoIdEditPalette, UndoPalette,
         [](ImageBoard& b, CSelection&) {
             // Each block word becomes one entry, its low byte in the entry's first field:
             // 0x0000FF gives {0xFF, 0, 0, 0}, and 0xFF0000 gives {0, 0, 0xFF, 0}.
             const PaletteEntry e[3] = {{0xFF, 0, 0, 0}, {0, 0xFF, 0, 0}, {0, 0, 0xFF, 0}};
             b.SetPalette(3, e);
         }},
        {"add alpha", Plain, CanvasChannel, {ChannelCmdAdd, 1}, UndoIdAddChannel, UndoStructural,
         [](ImageBoard& b, CSelection&) { b.AddChannelToCurrent(); }},
        {"shift frame", TwoFrames, CanvasShiftFrame, {3, 2}, UndoIdMoveFrameOffset, UndoPosition, ShiftedBy(3, 2)},
        // A drag straight across or straight down moves the frame too.
        {"shift frame across", TwoFrames, CanvasShiftFrame, {-5, 0}, UndoIdMoveFrameOffset, UndoPosition,
         ShiftedBy(-5, 0)},
        {"shift frame down", TwoFrames, CanvasShiftFrame, {0, 4}, UndoIdMoveFrameOffset, UndoPosition,
         ShiftedBy(0, 4)},
        // The block's own pen and colour, not the editor's (kPen, blue): a
        // recorded stroke draws again as it first did.
        {"stroke", Selected, CanvasStroke, {kStrokePen, 0x00FF00, 2}, UndoIdStroke, UndoPixels,
         [](ImageBoard& b, CSelection& s) { StrokeOutline(b, s, kStrokePen, 0x00FF00); }},
    };
}

// Each Prepare opens a fresh sub-view on a blank document and loads a fixture into it. Every loop
// iteration ends with Close, so no row sees another row's steps or selection.
class Executor : public ImageWindowTest {
protected:
    void Prepare(Fixture fixture)
    {
        // The border library is rescanned from the source tree's resources on each Prepare, so the
        // border rows and the border-index search find borders to draw.
        edit().m_borderList.SetBaseDir(QStringLiteral(ORVEL_SOURCE_DIR "/resources"));
        edit().m_borderList.ScanBorders();
        m_view = m_window->createSubView(CDocumentSource::blank(nullptr), QString());
        // Waits for exposure because the window's activation hands the cabinet's colours to the
        // editor. Setting pen and colour before it would have them overwritten.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
        // After the window's activation, which hands the colour cabinet's colours to the editor state.
        edit().SetBrushFlag(kPen);
        edit().SetForeColor(0x0000FF);
        m_canvas = m_view->canvas();
        // The fixture is built straight into the canvas's document with engine calls.
        // refreshAfterResize makes the canvas take its new size before any command runs.
        MakeDocument(*m_canvas->document(), fixture);
        m_canvas->refreshAfterResize();
        // Copied after the document is built, so the canvas's selection equals the one the
        // reference gets.
        if (fixture == Selected)
            m_canvas->selection().Copy(Selection());
    }

    // Sends the block as executeCommand takes it. The length defaults to 4 bytes a word, and an
    // empty block passes a null pointer with its length. The return value is what the bad rows
    // expect to be 0.
    int Run(int code, const std::vector<int32_t>& words, int length = -1)
    {
        if (length < 0)
            length = int(words.size() * 4);
        return m_canvas->executeCommand(code, words.empty() ? nullptr : words.data(), length);
    }

    // Created and owned by the main window; each test loop closes it again through Close.
    COrvelSubView* m_view = nullptr;
    COrvelCmd* m_canvas = nullptr;
};

} // namespace

TEST_F(Executor, EachCommandDoesWhatTheEngineDoesAndUndoesExactly)
{
    // Each row gets a fresh window, its own reference board and selection, and one command run,
    // compare and undo.
    for (const Good& row : GoodRows()) {
        SCOPED_TRACE(row.name);
        Prepare(row.fixture);
        ImageBoard& document = *m_canvas->document();
        ImageBoard reference;
        MakeDocument(reference, row.fixture);
        CSelection referenceSelection;
        if (row.fixture == Selected)
            referenceSelection = Selection();
        // The engine's own call, run only on the copy, gives the pixels and geometry the executor
        // must match.
        row.reference(reference, referenceSelection);

        const Snapshot before = Take(document);
        const CSelection selectionBefore(m_canvas->selection());
        const int steps = document.UndoCount();
        // Rows with an id begin their step here, before the command; with 0 the executor has to
        // begin a step itself. Either way, exactly one step must be added.
        if (row.undoId)
            m_canvas->beginUndoStep(row.undoId, row.undoFlags);
        Run(row.code, row.block);

        // The whole snapshot is compared, so a wrong canvas size, frame, offset or palette count
        // fails as surely as wrong pixels.
        EXPECT_EQ(Take(document), Take(reference));
        EXPECT_EQ(m_canvas->hasSelection(), referenceSelection.IsValid());
        if (referenceSelection.IsValid()) {
            EXPECT_EQ(m_canvas->selection().kind, referenceSelection.kind);
            // Compared as ordered rectangles because the executor and the reference may store the
            // corners in different orders.
            EXPECT_EQ(m_canvas->selection().OrderedRect(), referenceSelection.OrderedRect());
        }
        EXPECT_EQ(document.UndoCount(), steps + 1);
        // Select All and Invert change only the selection, so they alone leave the document
        // unmarked.
        EXPECT_EQ(m_canvas->isModified(), row.code != CanvasSelect);

        // The single undo has to restore image, geometry and selection. A step whose flags saved
        // too little shows up as a snapshot or selection mismatch here.
        m_canvas->undoLast();
        EXPECT_EQ(Take(document), before);
        ASSERT_EQ(m_canvas->hasSelection(), selectionBefore.IsValid());
        if (selectionBefore.IsValid()) {
            EXPECT_EQ(m_canvas->selection().kind, selectionBefore.kind);
            // Compared as the raw rect, not the ordered one: after the undo, the corners must be
            // back in the order they had before.
            EXPECT_EQ(m_canvas->selection().rect, selectionBefore.rect);
        }
        EXPECT_EQ(document.UndoCount(), steps);
        Close(m_view);
    }
}

TEST_F(Executor, BadBlocksChangeNothingAndPushNothing)
{
    ToneCurve spline = Spline();
    // Variants of one good spline block, each breaking one thing: the first loses its last word,
    // the others overwrite words 7, 5 and 1 as the row names give them.
    std::vector<int32_t> shortSpline = CurveBlock(0x111, spline);
    shortSpline.pop_back();
    std::vector<int32_t> tooManyPoints = CurveBlock(0x111, spline);
    tooManyPoints[7] = 33;
    std::vector<int32_t> badKind = CurveBlock(0x111, spline);
    badKind[5] = 9;
    std::vector<int32_t> offCurve = CurveBlock(0x111, spline);
    offCurve[1] = 300;
    // A frame-properties block of 21 words is 84 bytes. Its row sends 80, one word short.
    std::vector<int32_t> properties(21, 0);
    properties[0] = FrameCmdProperties;

    struct Bad {
        const char* name;
        Fixture fixture;
        int code;
        std::vector<int32_t> block;
        // Lengths that are not a multiple of 4, such as 11, 13, 27 and 3, check that the executor
        // goes by the byte count, not the vector.
        int length;   // -1: the whole block
    };
    const Bad rows[] = {
        {"fill short", Selected, CanvasFill, {kPen, 0xFF}, -1},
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
        {"image width in percent past a plane's side", Plain, CanvasImageSize, {16384000, 100, 0x10000}, -1},
        {"paper size no plane of the alpha channel can have", MonoAlpha, CanvasPaperSize, {32769, 32769, 0x11}, -1},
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
        {"channel plane 2", Alpha, CanvasChannel, {ChannelCmdActivate, 2}, -1},
        {"channel colour missing", Plain, CanvasChannel, {ChannelCmdProperty, 1}, -1},
        {"shift 4 bytes", TwoFrames, CanvasShiftFrame, {3}, -1},
        {"shift 12 bytes", TwoFrames, CanvasShiftFrame, {3, 2, 0}, -1},
        {"stroke short", Selected, CanvasStroke, {kPen, 0xFF}, -1},
        {"code 99", Plain, 99, {1, 2, 3, 4}, -1},
        {"code 118", Plain, 118, {1, 2, 3, 4}, -1},
    };
    // Every bad row must return 0 and leave everything as it was: snapshot, step count, modified
    // flag and selection.
    for (const Bad& row : rows) {
        SCOPED_TRACE(row.name);
        Prepare(row.fixture);
        ImageBoard& document = *m_canvas->document();
        const Snapshot before = Take(document);
        const CSelection selection(m_canvas->selection());
        const int steps = document.UndoCount();

        // Run is given no undo step beforehand, so any step found afterwards could only be one the
        // executor began for a block it should have refused.
        EXPECT_EQ(Run(row.code, row.block, row.length), 0);

        EXPECT_EQ(Take(document), before);
        EXPECT_EQ(document.UndoCount(), steps);
        EXPECT_FALSE(m_canvas->isModified());
        EXPECT_EQ(m_canvas->selection().kind, selection.kind);
        EXPECT_EQ(m_canvas->selection().rect, selection.rect);
        Close(m_view);
    }
}

// Two frames as far apart as a canvas may hold them: what would move or grow
// one past that is refused before its undo step, as the menus send it.
TEST_F(Executor, NoCommandStretchesTheCanvasPastAPlanesSide)
{
    // Words 5 and 7 of the frame record are the resolution and the vertical offset.
    std::vector<int32_t> farther(21, 0);
    farther[0] = FrameCmdProperties;
    farther[1 + 5] = 72;
    farther[1 + 7] = kMaxPlaneSide - kHeight + 1;
    // Each row would make the canvas taller than a plane's side. For example, a quarter turn keeps
    // the frame's offset but makes its 30 rows 40, so its bottom would reach kMaxPlaneSide + 10.
    const struct {
        const char* name;
        int undoId;
        int undoFlags;
        int code;
        std::vector<int32_t> block;
    } rows[] = {
        {"frame properties", UndoIdFrameProperty, UndoAllPlanes | UndoPosition, CanvasFrame, farther},
        {"frame shifted", UndoIdMoveFrameOffset, UndoAllPlanes | UndoPosition, CanvasShiftFrame, {1, 1}},
        {"quarter turn", 0, 0, CanvasRotate, {RotateQuarter}},
        {"image size", UndoIdImageSize, kUndoEveryPlaneWhole, CanvasImageSize, {kWidth, kHeight + 2, 0}},
        {"paper size", UndoIdPaperSize, kUndoEveryPlaneWhole, CanvasPaperSize, {kWidth, kHeight + 1, 0x11}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Prepare(FarFrames);
        ImageBoard& document = *m_canvas->document();
        // Confirms the starting point: the far frame already reaches a plane's side, so any of
        // these rows would go past it.
        ASSERT_EQ(document.CanvasHeight(), kMaxPlaneSide);
        const Snapshot before = Take(document);
        // The command must be refused both when asked and when run with its undo id. runCommand
        // returning 0 with no step shows the check comes before the step begins.
        EXPECT_FALSE(m_canvas->acceptsCommand(row.code, row.block.data(), int(row.block.size() * 4)));
        EXPECT_EQ(m_canvas->runCommand(row.undoId, row.undoFlags, row.code, row.block.data(), int(row.block.size() * 4)),
                  0);
        // The fixture is built with direct engine calls, which the test expects to leave no steps,
        // so any step found here came from runCommand.
        EXPECT_EQ(document.UndoCount(), 0);
        EXPECT_EQ(Take(document), before);
        EXPECT_EQ(document.CanvasHeight(), kMaxPlaneSide);
        Close(m_view);
    }
}

namespace {

// Word w of the block holds low..high; everything else in the block is good.
struct WordRange {
    // The bounds are 64-bit so that low - 1 and high + 1 can be computed at the ends of the int32
    // range. The loop skips those that fall outside it.
    size_t word;
    int64_t low;
    int64_t high;
};

struct Checked {
    const char* name;
    Fixture fixture;
    int code;
    std::vector<int32_t> block;
    std::vector<WordRange> ranges;
};

// Each row's block must be taken as it stands. The listed word is then set to each end of its
// range, which must be taken, and to one past each end, which must be refused.
std::vector<Checked> CheckedBlocks()
{
    constexpr int64_t kSide = kMaxPlaneSide;
    return {
        // Of the soft edge only whether it is 0 counts.
        // A deep plane writes the word's colour bytes, whatever its top byte.
        {"fill", Plain, CanvasFill, {kPen, 0x3366CC, 0}, {{1, INT32_MIN, INT32_MAX}, {2, INT32_MIN, INT32_MAX}}},
        {"fill of 16 colours", Palette16, CanvasFill, {kPen, 3, 0}, {{1, 0, 15}}},
        // Clamped to the plane, any rectangle that leaves part of it.
        {"crop", Selected, CanvasCrop, {3, 2, 31, 22},
         {{0, INT32_MIN, 30}, {1, INT32_MIN, 21}, {2, 4, INT32_MAX}, {3, 3, INT32_MAX}}},
        // Any enlarge word but 0 enlarges.
        {"border", Plain, CanvasBorder, {0, 1, 300}, {{1, INT32_MIN, INT32_MAX}, {2, kBorderScaleMin, kBorderScaleMax}}},
        // Any type and any angle; a depth of either sign, and a transparency
        // that leaves something to draw.
        {"shadow", Selected, CanvasShadow, {1, 6, 45, 30},
         {{0, INT32_MIN, INT32_MAX}, {1, -kMaxReliefDepth, kMaxReliefDepth}, {2, INT32_MIN, INT32_MAX}, {3, INT32_MIN, 99}}},
        {"emboss", Selected, CanvasEmboss, {2, 4, 135, 0},
         {{0, INT32_MIN, INT32_MAX}, {1, -kMaxReliefDepth, kMaxReliefDepth}, {2, INT32_MIN, INT32_MAX}, {3, INT32_MIN, 99}}},
        {"paper size", Plain, CanvasPaperSize, {50, 36, 0}, {{0, 1, kSide}, {1, 1, kSide}}},
        {"image size", Plain, CanvasImageSize, {20, 12, 0}, {{0, 1, kSide}, {1, 1, kSide}}},
        {"go to a frame", TwoFrames, CanvasFrame, {FrameCmdGoto, 0}, {{1, 0, 0}}},
        {"add a frame", TwoFrames, CanvasFrame, {FrameCmdInsert, 1}, {{1, INT32_MIN, INT32_MAX}}},
        {"delete a frame", TwoFrames, CanvasFrame, {FrameCmdDelete, 0}, {{1, INT32_MIN, INT32_MAX}}},
        {"brightness", Plain, CanvasBrightness, {30, -20, 0}, {{0, -99, 100}, {1, -99, 100}, {2, INT32_MIN, INT32_MAX}}},
        // The engine maps levels of any value.
        {"levels", Plain, CanvasLevels, {0x011, 10, 0, 200, 5, 250},
         {{1, INT32_MIN, INT32_MAX}, {2, INT32_MIN, INT32_MAX}, {3, INT32_MIN, INT32_MAX}, {4, INT32_MIN, INT32_MAX},
          {5, INT32_MIN, INT32_MAX}}},
        {"select", Selected, CanvasSelect, {SelectAllKind}, {{0, SelectAllKind, SelectInvertKind}}},
        {"rotate", Plain, CanvasRotate, {450}, {{0, 1, 3599}}},
        {"quarter turn", Plain, CanvasRotate, {RotateQuarter}, {{0, RotateHalfTurn, RotateTenCounter}}},
        {"add alpha", Plain, CanvasChannel, {ChannelCmdAdd, 1}, {{1, INT32_MIN, INT32_MAX}}},
        {"delete alpha", Alpha, CanvasChannel, {ChannelCmdDelete, 1}, {{1, INT32_MIN, INT32_MAX}}},
        {"rotate a selection", Selected, CanvasRotate, {450}, {{0, 0, 3599}}},
        {"image plane colour", Plain, CanvasChannel, {ChannelCmdProperty, 0, 0x808080}, {{2, 0, 0xFFFFFF}}},
        // As far as the canvas of both frames keeps within a plane's side.
        {"shift a frame", TwoFrames, CanvasShiftFrame, {3, 2},
         {{0, -(kMaxPlaneSide - kWidth), kMaxPlaneSide - kWidth}, {1, -(kMaxPlaneSide - kHeight), kMaxPlaneSide - kHeight}}},
        {"shift a frame across", TwoFrames, CanvasShiftFrame, {3, 0}, {{0, -(kMaxPlaneSide - kWidth), kMaxPlaneSide - kWidth}}},
        {"shift a frame down", TwoFrames, CanvasShiftFrame, {0, 2}, {{1, -(kMaxPlaneSide - kHeight), kMaxPlaneSide - kHeight}}},
        {"stroke", Selected, CanvasStroke, {kPen, 0x0000FF, 0}, {{1, INT32_MIN, INT32_MAX}, {2, INT32_MIN, INT32_MAX}}},
    };
}

// Words whose good values are not one range.
struct Variant {
    // For values that a range cannot describe: the row states outright whether the block is taken.
    const char* name;
    Fixture fixture;
    int code;
    std::vector<int32_t> block;
    bool accepted;
    // Set only for the 6-byte palette row, which sends a length shorter than its two words.
    int length = -1;
};

std::vector<Variant> Variants()
{
    // Built with the smudge kind, the last kind per the row that uses it. kind15 is the same word
    // with every bit under mask 0x0F000000 set.
    const int32_t kind14 = int32_t(PenCode::Make(BrushSmudge, 5, 30));
    const int32_t kind15 = int32_t((uint32_t(kind14) & ~0x0F000000u) | 0x0F000000u);
    const int32_t opaque = int32_t(PenCode::Make(BrushPen, 5, 100));
    // opaque is Make's word for a transparency of 100. beyond clears the 7 bits under 0xFE0000 and
    // writes 101 there: 101 << 17 is 0xCA0000.
    const int32_t beyond = int32_t((uint32_t(opaque) & ~0xFE0000u) | (101u << 17));
    // 256 entries fill a palette. A 257th is still taken, because the engine takes only as many
    // entries as the palette holds.
    std::vector<int32_t> palette(256, 0x102030);
    std::vector<int32_t> tooMany(257, 0x102030);
    return {
        // The engine decodes every field of any pen code, as a remembered
        // brush word hands it on: a kind past the smudge plots plainly, a
        // transparency past 100 counts as 100, other bits are not read.
        {"pen of the last kind", Plain, CanvasFill, {kind14, 0xFF, 0}, true},
        {"pen of no kind", Plain, CanvasFill, {kind15, 0xFF, 0}, true},
        {"pen fully transparent", Plain, CanvasFill, {opaque, 0xFF, 0}, true},
        {"pen past fully transparent", Plain, CanvasFill, {beyond, 0xFF, 0}, true},
        {"pen with the fill's own bit", Plain, CanvasFill, {int32_t(uint32_t(kPen) | PenCode::kFillFlag), 0xFF, 0}, true},
        {"pen with an unused bit", Plain, CanvasFill, {kPen | 0x40, 0xFF, 0}, true},
        {"stroke pen of no kind", Selected, CanvasStroke, {kind15, 0xFF, 0}, true},
        {"fill of the last of 16 colours", Palette16, CanvasFill, {kPen, 15, 0}, true},
        {"fill of an index past 16 colours", Palette16, CanvasFill, {kPen, 16, 0}, false},
        {"fill of an index past two colours", Mono, CanvasFill, {kPen, 2, 0}, false},
        // The alpha plane takes the low byte of a grey word as its level.
        {"fill of a grey word on an alpha channel", Alpha, CanvasFill, {kPen, 0x333333, 0}, true},
        {"two colours", Plain, CanvasColorModel, {2, 0}, true},
        {"256 colours", Plain, CanvasColorModel, {256, 0}, true},
        {"true colour", Palette16, CanvasColorModel, {0, 0}, true},
        {"three colours", Plain, CanvasColorModel, {3, 0}, false},
        {"257 colours", Plain, CanvasColorModel, {257, 0}, false},
        {"every reduce flag", Plain, CanvasColorModel, {16, 0x100 | 0x200 | 0x10000 | 0x20000 | 0x40000 | 0x100000 | 0x200000}, true},
        {"an unknown reduce flag", Plain, CanvasColorModel, {16, 0x400}, false},
        // Every cell of the anchor picker, in pixels and in percent, and the
        // anchors a remembered value hands on: bits the engine does not
        // read anchor right and bottom.
        {"paper size anchored in the middle", Plain, CanvasPaperSize, {50, 36, 0x22}, true},
        {"paper size anchored top right", Plain, CanvasPaperSize, {50, 36, 0x14}, true},
        {"paper size anchored middle right", Plain, CanvasPaperSize, {50, 36, 0x24}, true},
        {"paper size anchored bottom left", Plain, CanvasPaperSize, {50, 36, 0x41}, true},
        {"paper size anchored bottom centre", Plain, CanvasPaperSize, {50, 36, 0x42}, true},
        {"paper size anchored bottom right", Plain, CanvasPaperSize, {50, 36, 0x44}, true},
        {"paper size in percent anchored bottom right", Plain, CanvasPaperSize, {12000, 12000, 0x30044}, true},
        {"paper size in percent anchored top right", Plain, CanvasPaperSize, {12000, 12000, 0x30014}, true},
        {"paper size of a remembered anchor 0x08", Plain, CanvasPaperSize, {50, 36, 0x08}, true},
        {"paper size of a remembered anchor 0x80", Plain, CanvasPaperSize, {50, 36, 0x80}, true},
        {"paper size of a remembered anchor 0x77", Plain, CanvasPaperSize, {50, 36, 0x77}, true},
        {"paper size of a remembered anchor 0", Plain, CanvasPaperSize, {50, 36, 0}, true},
        {"paper size smoothed", Plain, CanvasPaperSize, {50, 36, 0x100000}, true},
        {"paper size of 70000 percent", Plain, CanvasPaperSize, {7000000, 10000, 0x30000}, true},
        {"image size smoothed", Plain, CanvasImageSize, {20, 12, 0x100000}, true},
        {"image size anchored", Plain, CanvasImageSize, {20, 12, 0x1}, true},
        {"image size of 70000 percent", Plain, CanvasImageSize, {7000000, 10000, 0x30000}, true},
        {"the size it has", Plain, CanvasImageSize, {kWidth, kHeight, 0}, false},
        {"the size it has, in percent", Plain, CanvasPaperSize, {10000, 10000, 0x30044}, false},
        // The 1 GiB limit at each plane's own depth: 134 MB of two colours,
        // but not beside an alpha channel of 8 bits a pixel.
        {"two colours of 32769 x 32769", Mono, CanvasPaperSize, {32769, 32769, 0x11}, true},
        {"two colours of 32769 x 32769, scaled", Mono, CanvasImageSize, {32769, 32769, 0}, true},
        {"true colour of 32769 x 32769", Plain, CanvasPaperSize, {32769, 32769, 0x11}, false},
        {"two colours of 32769 x 32769 beside an alpha channel", MonoAlpha, CanvasImageSize, {32769, 32769, 0}, false},
        {"frame sub-command 0", TwoFrames, CanvasFrame, {0, 0}, false},
        {"frame sub-command 7", TwoFrames, CanvasFrame, {7, 0}, false},
        {"levels of all channels", Plain, CanvasLevels, {0x111, 10, 0, 200, 5, 250}, true},
        {"levels of no channel", Plain, CanvasLevels, {0, 10, 0, 200, 5, 250}, false},
        {"levels of a palette mask", Plain, CanvasLevels, {0x1000, 10, 0, 200, 5, 250}, false},
        {"levels of red and a palette mask", Plain, CanvasLevels, {0x1001, 10, 0, 200, 5, 250}, true},
        {"levels of a 16 colour palette's blue", Palette16, CanvasLevels, {0x100, 10, 0, 200, 5, 250}, true},
        {"levels of a 16 colour palette, no channel", Palette16, CanvasLevels, {0x1000, 10, 0, 200, 5, 250}, false},
        // An alpha channel's one-byte pixels take any mask a remembered value hands on.
        {"levels of an alpha channel, mask 0", Alpha, CanvasLevels, {0, 10, 0, 200, 5, 250}, true},
        {"levels of an alpha channel, mask 0x1000", Alpha, CanvasLevels, {0x1000, 10, 0, 200, 5, 250}, true},
        {"levels of an alpha channel, mask -1", Alpha, CanvasLevels, {-1, 10, 0, 200, 5, 250}, true},
        {"rotate 0", Plain, CanvasRotate, {0}, false},
        {"rotate a selection by 0", Selected, CanvasRotate, {0}, true},
        {"rotate a selection by 3600", Selected, CanvasRotate, {3600}, false},
        {"quarter turn of a selection", Selected, CanvasRotate, {RotateQuarter}, true},
        {"quarter turn of two colours beside an alpha channel", MonoAlpha, CanvasRotate, {RotateQuarter}, true},
        {"rotate 3600", Plain, CanvasRotate, {3600}, false},
        {"rotate 10000", Plain, CanvasRotate, {10000}, false},
        {"256 palette entries", Palette16, CanvasSetPalette, palette, true},
        // As many entries as whole words; the engine takes as many as the
        // palette holds.
        {"257 palette entries", Palette16, CanvasSetPalette, tooMany, true},
        {"palette of 6 bytes", Palette16, CanvasSetPalette, {0xFF, 0xFF}, true, 6},
        {"palette of an alpha channel", Alpha, CanvasSetPalette, {0xFF, 0xFF}, false},
        {"channel sub-command 0", Plain, CanvasChannel, {0, 1}, false},
        {"channel sub-command 7", Plain, CanvasChannel, {7, 1}, false},
        {"select none without a selection", Plain, CanvasSelect, {SelectNoneKind}, false},
        {"stroke without a selection", Plain, CanvasStroke, {kPen, 0xFF, 0}, false},
        // A shadow or emboss without an offset draws nothing.
        {"shadow of depth 0", Selected, CanvasShadow, {1, 0, 45, 30}, false},
        {"emboss of depth 0", Selected, CanvasEmboss, {2, 0, 135, 0}, false},
        {"shadow of depth 1 at 45 degrees, no whole pixel away", Selected, CanvasShadow, {1, 1, 45, 30}, false},
        {"shadow of depth -1 at 45 degrees", Selected, CanvasShadow, {1, -1, 45, 30}, false},
        {"shadow of depth 1 at 0 degrees", Selected, CanvasShadow, {1, 1, 0, 30}, true},
        // 360 degrees fall just short of a full turn, so one pixel there
        // truncates to none; two reach one.
        {"shadow of depth 1 at 360 degrees", Selected, CanvasShadow, {1, 1, 360, 30}, false},
        {"shadow of depth 2 at 360 degrees", Selected, CanvasShadow, {1, 2, 360, 30}, true},
        {"shift by nothing", TwoFrames, CanvasShiftFrame, {0, 0}, false},
        {"shift the only frame", Plain, CanvasShiftFrame, {3, 2}, false},
    };
}

} // namespace

// Each word of each block at both ends of its range is taken, one past
// either end refused: refused through runCommand, it changes nothing and
// begins no undo step.
TEST_F(Executor, EveryWordOfEveryBlockIsCheckedAtBothEndsOfItsRange)
{
    // Only asks the executor; nothing runs and the document is untouched.
    const auto accepts = [this](int code, const std::vector<int32_t>& block, int length = -1) {
        return m_canvas->acceptsCommand(code, block.data(), length < 0 ? int(block.size() * 4) : length);
    };
    // Runs the block with a fill step id, whatever the code. A refused block must return 0 before
    // any step begins, so the id never matters.
    const auto refused = [this](int code, const std::vector<int32_t>& block, int length = -1) {
        ImageBoard& document = *m_canvas->document();
        const Snapshot before = Take(document);
        const int steps = document.UndoCount();
        // A refusal that still began a step would raise UndoCount even though the pixels did not
        // change.
        EXPECT_EQ(m_canvas->runCommand(UndoIdFillArea, UndoPixels, code, block.data(),
                                       length < 0 ? int(block.size() * 4) : length),
                  0);
        EXPECT_EQ(document.UndoCount(), steps);
        EXPECT_EQ(Take(document), before);
    };
    for (const Checked& row : CheckedBlocks()) {
        SCOPED_TRACE(row.name);
        Prepare(row.fixture);
        // The row's own block must pass before its words are varied, or every edge below would
        // test a block that was already bad.
        EXPECT_TRUE(accepts(row.code, row.block));
        for (const WordRange& range : row.ranges) {
            SCOPED_TRACE("word " + std::to_string(range.word));
            for (int64_t inside : {range.low, range.high}) {
                std::vector<int32_t> block = row.block;
                block[range.word] = int32_t(inside);
                EXPECT_TRUE(accepts(row.code, block)) << inside;
            }
            for (int64_t outside : {range.low - 1, range.high + 1}) {
                // A bound at the int32 limit has no int32 value past it, so that side is not
                // tried.
                if (outside < INT32_MIN || outside > INT32_MAX)
                    continue;
                std::vector<int32_t> block = row.block;
                block[range.word] = int32_t(outside);
                EXPECT_FALSE(accepts(row.code, block)) << outside;
                // Each refused edge is also run, to check that acceptsCommand and runCommand
                // agree.
                refused(row.code, block);
            }
        }
        Close(m_view);
    }
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        Prepare(v.fixture);
        // The same checks for the variants, which give a fixed answer instead of a range.
        EXPECT_EQ(accepts(v.code, v.block, v.length), v.accepted);
        if (!v.accepted)
            refused(v.code, v.block, v.length);
        Close(m_view);
    }
}

// A command run through executeCommand has no step of its own (its caller
// began any): one that leaves the pixels as the top step saved them, a fill
// back to the colour an earlier command's fill covered, takes back no step.
TEST_F(Executor, ACommandWithoutAStepOfItsOwnTakesBackNone)
{
    Prepare(Plain);
    ImageBoard& document = *m_canvas->document();
    const std::vector<int32_t> first = {kPen, 0x3366CC, 0};
    const std::vector<int32_t> second = {kPen, 0x0000FF, 0};
    // Two fills through runCommand push two steps. The top step saved the pixels as the first fill
    // left them, the state snapshotted in filled.
    m_canvas->runCommand(UndoIdFillArea, UndoPixels, CanvasFill, first.data(), int(first.size() * 4));
    const Snapshot filled = Take(document);
    m_canvas->runCommand(UndoIdFillArea, UndoPixels, CanvasFill, second.data(), int(second.size() * 4));
    ASSERT_EQ(document.UndoCount(), 2);
    ASSERT_FALSE(document.PixelsAsSaved());

    // The executor, with no step of its own, fills back to exactly what the top step saved. It
    // must still pop nothing: the count stays 2.
    Run(CanvasFill, first);
    EXPECT_EQ(Take(document), filled);
    EXPECT_EQ(document.UndoCount(), 2);
}

TEST_F(Executor, ColourModelPassesThePaletteOnlyWhenItIsWhole)
{
    // Word 0 asks for 16 colours and word 1 holds the flags. Sixteen palette words follow, entry i
    // being i * 0x101010, so entry 5 is 0x505050.
    std::vector<int32_t> block(2 + 16, 0);
    block[0] = 16;
    for (int i = 0; i < 16; ++i)
        block[size_t(2 + i)] = i * 0x101010;
    // Sixty bytes of entries are not sixteen: the engine builds its own palette.
    Prepare(Plain);
    // 8 + 60 bytes hold 15 entries. The result must match a conversion given no palette, which
    // shows the partial list is dropped.
    Run(CanvasColorModel, block, 8 + 60);
    ImageBoard built;
    MakeDocument(built, Plain);
    ConvertColorDepth(built, 16, nullptr, 0, 0);
    EXPECT_EQ(Take(*m_canvas->document()), Take(built));
    m_view->close();

    Prepare(Plain);
    // 8 + 64 bytes hold all 16 entries, and they must be used as given, as entry 5 shows.
    Run(CanvasColorModel, block, 8 + 64);
    ASSERT_EQ(m_canvas->document()->PaletteCount(), 16);
    EXPECT_EQ(m_canvas->document()->Palette()[5].Color(), 0x505050u);
}

TEST_F(Executor, GoingToAFrameRepaintsWithoutMarkingTheDocument)
{
    Prepare(Plain);
    ImageBoard& document = *m_canvas->document();
    // Inserted straight through the engine so that no undo step exists, then the first frame is
    // made current again.
    ASSERT_TRUE(document.InsertFrame(true, 1, 1, true));
    document.GotoFrame(0, 0);
    const int32_t go[2] = {FrameCmdGoto, 1};
    // Going to a frame is expected to return non-zero, move the current frame and repaint, but not
    // to mark the document modified.
    EXPECT_NE(m_canvas->executeCommand(CanvasFrame, go, sizeof go), 0);
    EXPECT_EQ(document.CurrentFrame(), 1);
    EXPECT_FALSE(m_canvas->isModified());
}

TEST_F(Executor, ShowingAHiddenAlphaChannelReturnsTheEnginesResult)
{
    Prepare(Plain);
    ImageBoard& document = *m_canvas->document();
    ASSERT_TRUE(document.AddChannelToCurrent());
    // The channel is added and then hidden while the image plane is worked on, so showing it
    // changes only the plane's flags.
    document.ChangeChannel(0);
    ASSERT_TRUE(document.SetChannelVisible(1, false));
    const int32_t show[2] = {ChannelCmdShow, 1};
    // The command's result must equal the engine's, 1 here, and the shown flag must be set
    // afterwards.
    EXPECT_EQ(m_canvas->executeCommand(CanvasChannel, show, sizeof show), 1);
    EXPECT_TRUE(document.GetPlaneFlags(-1, 1) & PlaneShown);
}

TEST_F(Executor, TurningASelectionLiftsItOnceAndTurnsOnlyTheFloatingPixels)
{
    Prepare(Plain);
    // Inclusive corners (4,4) and (13,9): a 10 by 6 rectangle in the pattern.
    m_canvas->selection().SetRect(4, 4, 13, 9, CSelection::KindRect);
    const QImage before = EngineRender(*m_canvas->document());
    const int steps = m_canvas->document()->UndoCount();
    const int32_t word = RotateOne;
    // The first turn lifts the pixels into a floating selection, the MoveBlock step, and sets its
    // angle. Each turn by RotateOne takes 10 off it: 0 becomes 3590.
    m_canvas->executeCommand(CanvasRotate, &word, sizeof word);
    // The only step is the lift, which keeps the pixels under the selection.
    EXPECT_EQ(m_canvas->document()->UndoCount(), steps + 1);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("MoveBlock"));
    EXPECT_TRUE(m_canvas->hasFloatingSelection());
    EXPECT_EQ(m_canvas->selection().angle, 3590);
    // The render is unchanged because the lift keeps the pixels under the selection, and the angle
    // is held on the floating selection.
    EXPECT_EQ(EngineRender(*m_canvas->document()), before);

    // A second turn adds no step and only changes the angle again, from 3590 to 3580.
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
    // Looks for the first border whose left inset at scale 300 is above 0. GetInsets must also
    // succeed for that index; the assert below fails if no border qualifies.
    while (index < edit().m_borderList.GetCount()
           && !(edit().m_borderList.GetInsets(insets, index, 300) && insets.left > 0))
        ++index;
    ASSERT_LT(index, edit().m_borderList.GetCount());
    // Touches the left edge only: the canvas grows to the left, nothing is cut.
    m_canvas->selection().SetRect(0, 10, 19, 19, CSelection::KindRect);
    const QImage before = EngineRender(*m_canvas->document());
    m_canvas->beginUndoStep(UndoIdDrawBorder, 0x1000b);
    const int32_t block[3] = {index, 1, 300};
    m_canvas->executeCommand(CanvasBorder, block, sizeof block);
    ImageBoard& document = *m_canvas->document();
    // The width grows by exactly the left inset and the height does not, so the right, top and
    // bottom insets added nothing.
    EXPECT_EQ(document.Width(), kWidth + insets.left);
    EXPECT_EQ(document.Height(), kHeight);
    // The image keeps its place right of the new margin, untouched outside the border.
    EXPECT_EQ(EngineRender(document).copy(insets.left + 30, 0, 10, kHeight), before.copy(30, 0, 10, kHeight));
    // The ordered rect is half-open: the inclusive 0..19 becomes left to left + 20, shifted right
    // by the same inset.
    EXPECT_EQ(m_canvas->selection().OrderedRect(), CGeoRect(insets.left, 10, insets.left + 20, 20));
}

// A quarter turn of a frame inside a larger canvas leaves the canvas as it
// was, but the frame's rectangle in the status panes turns with it.
TEST_F(Executor, AQuarterTurnShowsTheTurnedFrameInTheStatusPanes)
{
    Prepare(Plain);
    Activate(m_view);
    ImageBoard& document = *m_canvas->document();
    ASSERT_TRUE(document.InsertFrame(false, 1, 1, true));
    ASSERT_EQ(document.CurrentFrame(), 1);
    // Gives the current frame, the second one, a 10 by 4 image, smaller than the 40 by 30 canvas.
    ASSERT_EQ(document.Create(10, 4, 24), 1);
    CGeoPoint offset(3, 5);
    ASSERT_EQ(document.SetFrameOffset(offset), 1);
    m_canvas->refreshAfterResize();
    // Pane 1 shows the frame's rectangle as left, top, right, bottom (the right and bottom one
    // past the last pixel), then its size: 3 + 10 is 13 and 5 + 4 is 9.
    ASSERT_EQ(m_view->pane(1)->text(), QStringLiteral("(3,5,13,9), (10,4)"));
    for (const int word : {int(RotateQuarter), int(RotateQuarterCounter)}) {
        SCOPED_TRACE(word);
        const int32_t block = word;
        // Run with undo id 0 and flags 0, as the rotation rows are. The loop order matters: the
        // counter turn undoes the first, so the second check expects the original pane text.
        m_canvas->runCommand(0, 0, CanvasRotate, &block, sizeof block);
        EXPECT_EQ(document.CanvasWidth(), kWidth);
        EXPECT_EQ(document.CanvasHeight(), kHeight);
        // After the quarter turn the frame is 4 by 10 at the same offset, so 3 + 4 gives 7 and 5 +
        // 10 gives 15, while the canvas stays 40 by 30.
        EXPECT_EQ(m_view->pane(1)->text(), word == RotateQuarter ? QStringLiteral("(3,5,7,15), (4,10)")
                                                                : QStringLiteral("(3,5,13,9), (10,4)"));
    }
}
