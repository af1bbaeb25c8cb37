#include "engine/colordepth.h"
#include "engine/imageboard.h"
#include "engine/planealloc.h"

#include "foundation/core/global.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numeric>
#include <ostream>
#include <vector>

namespace {

// Everything a plane holds, for comparing boards before and after.
struct PlaneSnapshot {
    std::vector<int64_t> fields;
    std::vector<uint8_t> pixels;
    std::vector<PaletteEntry> palette;
    std::string name;
    bool operator==(const PlaneSnapshot&) const = default;
};

void PrintTo(const PlaneSnapshot& plane, std::ostream* out)
{
    *out << "{fields";
    for (int64_t field : plane.fields)
        *out << ' ' << field;
    *out << ", " << plane.pixels.size() << " bytes, sum " << std::accumulate(plane.pixels.begin(), plane.pixels.end(), 0)
         << ", " << plane.palette.size() << " entries, name \"" << plane.name << "\"}";
}

std::vector<PlaneSnapshot> Snapshot(ImageBoard& board)
{
    board.StorePlane();
    std::vector<PlaneSnapshot> planes;
    for (int i = 0; i < board.PlaneCount(); ++i) {
        const PlaneRecord& r = *board.Plane(i);
        // Shown and active flags follow the selection, not the data.
        planes.push_back({{r.kind, r.flags & ~(PlaneShown | PlaneActive), r.style, r.bitsPerPixel,
                           r.bytesPerPixel, r.paletteCount, r.width, r.height, r.stride,
                           r.byteCount, r.offsetX, r.offsetY, r.delay, r.backgroundColor,
                           r.backgroundIndex, r.transparentIndex, r.resolution, r.disposal},
                          r.pixels, r.palette, std::string(r.name.data())});
    }
    return planes;
}

// A 24-bit frame of 5 x 4 with a pattern, an 8-bit frame with an alpha channel.
void MakeAnimation(ImageBoard& board)
{
    ASSERT_EQ(board.Create(5, 4, 24, 0x102030), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            board.SetPixel(x, y, uint32_t(x * 40 + y * 7));
    board.SetName(0, "first");
    ASSERT_EQ(board.InsertFrame(false, -1, 1, false), 1);
    ASSERT_EQ(board.Create(3, 2, 8, 0), 1);
    board.SetPixel(1, 1, 9);
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    board.SetPixel(2, 0, 200);
    board.SetName(2, "mask");
    board.StorePlane();
    ASSERT_EQ(board.SelectPlane(1, 0, true), 1);
}

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override { g_global.m_undoDepth = 10; }
    ScopedScriptedUi m_ui;
    ImageBoard m_board;
    CGeoRect m_dirty;
};

TEST_F(UndoTest, PixelStepRestoresIdenticalBytesAndServesAsPreStrokeCopy)
{
    MakeAnimation(m_board);
    const auto before = Snapshot(m_board);
    ASSERT_EQ(m_board.PushUndo(UndoIdDrawBrush, UndoPixels | UndoSelection), 1);
    ASSERT_NE(m_board.GetOriginalPixels(), nullptr);
    m_board.Fill(77);
    EXPECT_EQ(m_board.GetOriginalPixel(1, 1), 9u);
    EXPECT_EQ(m_board.GetPixel(1, 1), 77u);
    EXPECT_EQ(m_board.Undo(m_dirty), 1);
    EXPECT_EQ(Snapshot(m_board), before);
    EXPECT_EQ(m_dirty, CGeoRect(0, 0, 3, 2));
    EXPECT_FALSE(m_board.CanUndo());
    EXPECT_EQ(m_board.Undo(m_dirty), 0);
}

TEST_F(UndoTest, OnlyPixelStepsOfTheCurrentPlaneGiveAPreStrokeCopy)
{
    MakeAnimation(m_board);
    m_board.PushUndo(UndoIdDrawBrush, UndoPalette);
    EXPECT_EQ(m_board.GetOriginalPixels(), nullptr);
    m_board.PushUndo(4010, UndoSelection);
    EXPECT_EQ(m_board.GetOriginalPixels(), nullptr);
    m_board.PushUndo(UndoIdDrawBrush, UndoPixels);
    EXPECT_NE(m_board.GetOriginalPixels(), nullptr);
    m_board.StorePlane();
    m_board.SelectPlane(0, 0, true);
    EXPECT_EQ(m_board.GetOriginalPixels(), nullptr);
}

TEST_F(UndoTest, PaletteStepRestoresEntriesAndGreyFlag)
{
    MakeAnimation(m_board);
    m_board.SetGreyPalette();
    m_board.StorePlane();
    const auto before = Snapshot(m_board);
    m_board.PushUndo(4036, UndoPalette);
    const PaletteEntry red{0, 0, 255, 0};
    m_board.SetPalette(1, &red);
    EXPECT_FALSE(m_board.IsGreyScale());
    EXPECT_EQ(m_board.Undo(m_dirty), 1);
    EXPECT_TRUE(m_board.IsGreyScale());
    EXPECT_EQ(Snapshot(m_board), before);
}

TEST_F(UndoTest, GeometryStepBringsBackSizeDepthAndPixels)
{
    MakeAnimation(m_board);
    m_board.StorePlane();
    m_board.SelectPlane(0, 0, true);
    const auto before = Snapshot(m_board);
    m_board.PushUndo(4029, 0x1F);
    ASSERT_EQ(m_board.Create(9, 7, 8, 0), 1);
    CGeoRect dirty;
    EXPECT_EQ(m_board.Undo(dirty), 3);
    EXPECT_EQ(dirty, CGeoRect(0, 0, 9, 7));
    EXPECT_EQ(m_board.Width(), 5);
    EXPECT_EQ(m_board.BitsPerPixel(), 24);
    EXPECT_EQ(Snapshot(m_board), before);
}

TEST_F(UndoTest, CropOfAFrameWithAlphaRestoresBothPlanes)
{
    MakeAnimation(m_board);
    const auto before = Snapshot(m_board);
    m_board.PushUndo(4016, 0x1000B);
    ASSERT_EQ(m_board.Create(2, 1, 8, 0), 1);
    m_board.StorePlane();
    m_board.SelectPlane(1, 1, true);
    ASSERT_EQ(m_board.Create(2, 1, 8, 0, 0, 16, true), 1);
    m_board.StorePlane();
    m_board.SelectPlane(1, 0, true);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(m_dirty, CGeoRect(0, 0, 3, 2));
    EXPECT_EQ(Snapshot(m_board), before);
    EXPECT_EQ(m_board.CurrentChannel(), 0);
}

TEST_F(UndoTest, AlphaOnlyStepRestoresTheAlphaPlane)
{
    MakeAnimation(m_board);
    const auto before = Snapshot(m_board);
    m_board.PushUndo(4026, UndoAlphaOnly | UndoPixels);
    m_board.StorePlane();
    m_board.SelectPlane(1, 1, true);
    m_board.Fill(1);
    m_board.StorePlane();
    m_board.SelectPlane(1, 0, true);
    EXPECT_EQ(m_board.Undo(m_dirty), 1);
    EXPECT_EQ(Snapshot(m_board), before);
}

TEST_F(UndoTest, AllPlanesStepRestoresEveryFrame)
{
    MakeAnimation(m_board);
    const auto before = Snapshot(m_board);
    m_board.PushUndo(4023, UndoAllPlanes | UndoPlaneData);
    m_board.Fill(3);
    m_board.StorePlane();
    m_board.SelectPlane(0, 0, true);
    m_board.Fill(0xFFFFFF);
    m_board.StorePlane();
    m_board.SelectPlane(1, 0, true);
    EXPECT_GE(m_board.Undo(m_dirty), 1);
    EXPECT_EQ(Snapshot(m_board), before);
    EXPECT_EQ(m_board.CurrentFrame(), 1);
}

TEST_F(UndoTest, AllPlanesPositionStepBringsBackEveryFramesPlaceAndLeavesPixelsAlone)
{
    MakeAnimation(m_board);
    const auto before = Snapshot(m_board);
    const int width = m_board.CanvasWidth();
    m_board.PushUndo(4058, UndoAllPlanes | UndoPosition);
    // Past the left edge: the other frame moves right and the canvas grows.
    CGeoPoint offset(-4, 0);
    ASSERT_EQ(m_board.SetFrameOffset(offset), 1);
    CGeoPoint other;
    m_board.GetFrameOffset(other, 0);
    ASSERT_EQ(other, CGeoPoint(4, 0));
    ASSERT_EQ(m_board.CanvasWidth(), width + 4);
    EXPECT_GE(m_board.Undo(m_dirty), 1);
    EXPECT_EQ(Snapshot(m_board), before);
    EXPECT_EQ(m_board.CanvasWidth(), width);
}

// A step over every plane reports the most it brought back, as a step of one
// plane does, so that the canvas fits its view again after a canvas size is
// undone.
TEST_F(UndoTest, AnAllPlanesStepReportsTheMostItBroughtBack)
{
    const struct {
        const char* what;
        int flags;
        int result;
    } cases[] = {
        {"pixels", UndoAllPlanes | UndoPixels, 1},
        {"palette", UndoAllPlanes | UndoPalette, 1},
        {"size", UndoAllPlanes | UndoPixels | UndoGeometry, 2},
        {"size and place", UndoAllPlanes | UndoPixels | UndoGeometry | UndoPosition | UndoStyle, 3},
    };
    for (const auto& c : cases) {
        ImageBoard board;
        MakeAnimation(board);
        const auto before = Snapshot(board);
        board.PushUndo(UndoIdPaperSize, c.flags);
        ASSERT_EQ(board.SetCanvasSize(9, 7, 0x22), 1) << c.what;
        CGeoRect dirty;
        EXPECT_EQ(board.Undo(dirty), c.result) << c.what;
        if (c.result == 3) {
            EXPECT_EQ(Snapshot(board), before);
        }
    }
}

// Undoing a step over every plane gives back what it saved and nothing more:
// an image channel hidden in another frame stays hidden.
TEST_F(UndoTest, AllPlanesStepLeavesTheChannelsShownAsTheyWere)
{
    MakeAnimation(m_board);
    ASSERT_EQ(m_board.SetChannelVisible(0, false), 1);
    m_board.StorePlane();
    ASSERT_EQ(m_board.SelectPlane(0, 0, true), 1);
    m_board.PushUndo(UndoIdMoveFrameOffset, UndoAllPlanes | UndoPosition);
    CGeoPoint offset(2, 1);
    ASSERT_EQ(m_board.SetFrameOffset(offset), 1);
    EXPECT_GE(m_board.Undo(m_dirty), 1);
    EXPECT_EQ(m_board.GetPlaneFlags(1, 0) & PlaneShown, 0);
    EXPECT_NE(m_board.GetPlaneFlags(1, 1) & PlaneShown, 0);
}

TEST_F(UndoTest, AllPlanesStepOverAnotherPlaneCountFails)
{
    MakeAnimation(m_board);
    m_board.PushUndo(4023, UndoAllPlanes | UndoPlaneData);
    m_board.DeleteChannel();
    EXPECT_EQ(m_board.Undo(m_dirty), 0);
    ASSERT_EQ(m_ui.ui.warnings.size(), 1u);
    EXPECT_EQ(m_ui.ui.warnings[0].text, "Missmatch frame or channels in UNDO");
}

TEST_F(UndoTest, StepOfAnotherFrameWarnsAndIsLost)
{
    MakeAnimation(m_board);
    m_board.PushUndo(UndoIdGotoFrame, UndoStructural);
    m_board.PushUndo(UndoIdDrawBrush, UndoPixels);
    m_board.Fill(5);
    m_board.StorePlane();
    const auto painted = Snapshot(m_board);
    m_board.SelectPlane(0, 0, true);
    EXPECT_EQ(m_board.Undo(m_dirty), 0);
    ASSERT_EQ(m_ui.ui.warnings.size(), 1u);
    EXPECT_EQ(m_ui.ui.warnings[0].text, "Missmatch frame or channels in UNDO");
    // The drawing step is gone, the one below it is the top now.
    QString name;
    ASSERT_EQ(m_board.GetUndoName(name), 1);
    EXPECT_EQ(name, "GotoFrame");
    m_board.StorePlane();
    m_board.SelectPlane(1, 0, true);
    EXPECT_EQ(Snapshot(m_board), painted);
}

TEST_F(UndoTest, StructuralStepsRunTheirInverse)
{
    MakeAnimation(m_board);
    const auto before = Snapshot(m_board);

    m_board.PushUndo(UndoIdGotoFrame, UndoStructural);
    m_board.GotoFrame(0, 0);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(m_board.CurrentFrame(), 1);

    m_board.PushUndo(UndoIdAddFrame, UndoStructural);
    m_board.InsertFrame(true, -1, 1, true);
    EXPECT_EQ(m_board.FrameCount(), 3);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(m_board.FrameCount(), 2);

    m_board.PushUndo(UndoIdMoveFrameBackward, UndoStructural);
    m_board.MoveFrameBackward();
    EXPECT_EQ(m_board.CurrentFrame(), 0);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(m_board.CurrentFrame(), 1);

    m_board.PushUndo(UndoIdChangeChannel, UndoStructural);
    m_board.ChangeChannel(1);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(m_board.CurrentChannel(), 0);

    EXPECT_EQ(Snapshot(m_board), before);
}

TEST_F(UndoTest, MoveFrameForwardIsUndone)
{
    MakeAnimation(m_board);
    m_board.StorePlane();
    m_board.SelectPlane(0, 0, true);
    const auto before = Snapshot(m_board);
    m_board.PushUndo(UndoIdMoveFrameForward, UndoStructural);
    ASSERT_EQ(m_board.MoveFrameForward(), 1);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(Snapshot(m_board), before);
    EXPECT_EQ(m_board.CurrentFrame(), 0);
}

TEST_F(UndoTest, DeletedFramesComeBackWithPixelsAlphaAndName)
{
    for (int frame : {0, 1}) {
        ImageBoard board;
        MakeAnimation(board);
        board.StorePlane();
        board.SelectPlane(frame, 0, true);
        const auto before = Snapshot(board);
        board.PushUndo(UndoIdDeleteFrame, 0x50FFF);
        ASSERT_EQ(board.DeleteFrame(), 1);
        EXPECT_EQ(board.FrameCount(), 1);
        EXPECT_EQ(board.Undo(m_dirty), 3);
        EXPECT_EQ(board.CurrentFrame(), frame);
        EXPECT_EQ(Snapshot(board), before) << "frame " << frame;
    }
}

TEST_F(UndoTest, DeletedChannelComesBackWithItsPixels)
{
    MakeAnimation(m_board);
    const auto before = Snapshot(m_board);
    m_board.PushUndo(UndoIdDeleteChannel, 0x60FFF);
    ASSERT_EQ(m_board.DeleteChannel(), 1);
    EXPECT_EQ(m_board.PlaneCount(), 2);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(Snapshot(m_board), before);
    EXPECT_EQ(m_board.CurrentChannel(), 0);
}

TEST_F(UndoTest, AddedChannelIsDeleted)
{
    MakeAnimation(m_board);
    m_board.StorePlane();
    m_board.SelectPlane(0, 0, true);
    const auto before = Snapshot(m_board);
    m_board.PushUndo(UndoIdAddChannel, UndoStructural);
    ASSERT_EQ(m_board.AddChannelToCurrent(), 1);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(Snapshot(m_board), before);
}

TEST_F(UndoTest, ChannelPropertyReadsTheBlobsSecondWord)
{
    MakeAnimation(m_board);
    const uint32_t blob[2] = {1, 0x00ABCDEF};
    m_board.PushUndo(UndoIdChannelProperty, UndoStructural | UndoBlob, {}, blob, sizeof blob);
    m_board.SetChannelProperty(0, 0x123456);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(m_board.BackgroundColor(), 0x00ABCDEFu);
    // A blob too short for the word is refused, not read past its end.
    m_board.PushUndo(UndoIdChannelProperty, UndoStructural | UndoBlob, {}, blob, 4);
    EXPECT_EQ(m_board.Undo(m_dirty), 0);
}

TEST_F(UndoTest, InverseThatIsRefusedReportsFailure)
{
    ASSERT_EQ(m_board.Create(4, 4, 24), 1);
    m_board.PushUndo(UndoIdAddFrame, UndoStructural);
    EXPECT_EQ(m_board.Undo(m_dirty), 0);   // one frame cannot be deleted
    m_board.PushUndo(UndoIdAddChannel, UndoStructural);
    EXPECT_EQ(m_board.Undo(m_dirty), 0);   // there is no channel
    m_board.PushUndo(4999, UndoStructural);
    EXPECT_EQ(m_board.Undo(m_dirty), 0);
}

TEST_F(UndoTest, SelectionOnlyStepChangesNoPixel)
{
    MakeAnimation(m_board);
    const auto before = Snapshot(m_board);
    m_board.PushUndo(4010, UndoSelection);
    bool saved = false;
    EXPECT_EQ(m_board.GetUndoSelection(saved), nullptr);
    EXPECT_TRUE(saved);
    EXPECT_EQ(m_board.Undo(m_dirty), 1);
    EXPECT_EQ(Snapshot(m_board), before);
    m_board.PushUndo(UndoIdDrawBrush, UndoPixels);
    saved = false;
    m_board.GetUndoSelection(saved);
    EXPECT_FALSE(saved);
}

TEST_F(UndoTest, DepthDropsTheOldestStep)
{
    ASSERT_EQ(m_board.Create(2, 2, 8, 0), 1);
    for (int i = 0; i < 11; ++i) {
        m_board.PushUndo(UndoIdDrawBrush, UndoPixels);
        m_board.Fill(uint32_t(i + 1));
    }
    EXPECT_EQ(m_board.UndoCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m_board.Undo(m_dirty), 1);
    EXPECT_EQ(m_board.Undo(m_dirty), 0);
    // The first step was dropped: the board shows what the second saved.
    EXPECT_EQ(m_board.GetPixel(0, 0), 1u);
}

TEST_F(UndoTest, DepthComesFromTheGlobalSettings)
{
    g_global.m_undoDepth = 3;
    ASSERT_EQ(m_board.Create(2, 2, 8, 0), 1);
    for (int i = 0; i < 5; ++i)
        m_board.PushUndo(UndoIdDrawBrush, UndoPixels);
    EXPECT_EQ(m_board.UndoCount(), 3);
    g_global.m_undoDepth = 0;
    ImageBoard other;
    other.Create(1, 1, 8, 0);
    other.PushUndo(UndoIdDrawBrush, UndoPixels);
    EXPECT_EQ(other.UndoCount(), 1);
}

TEST_F(UndoTest, Names)
{
    QString name = "untouched";
    EXPECT_EQ(m_board.GetUndoName(name), 0);
    EXPECT_EQ(name, "untouched");
    ASSERT_EQ(m_board.Create(2, 2, 8, 0), 1);
    m_board.PushUndo(UndoIdBrightContrast, 0);
    m_board.GetUndoName(name);
    EXPECT_EQ(name, "BrightContrast");
    m_board.PushUndo(4100, 0);
    m_board.GetUndoName(name);
    EXPECT_EQ(name, "");
    EXPECT_STREQ(UndoLabel(4000), "DrawBrush");
    EXPECT_STREQ(UndoLabel(4058), "MoveFrameOffset");
    EXPECT_STREQ(UndoLabel(3999), "");
}

} // namespace

namespace {

TEST_F(UndoTest, PreStrokeCopyIsTheSavedCopyOfTheWorkingPlane)
{
    // Frame 1 has an 8-bit image and an 8-bit alpha plane of the same size.
    MakeAnimation(m_board);
    m_board.ChangeChannel(1);
    m_board.PushUndo(UndoIdDrawBrush, UndoBothPlanes | UndoPixels);
    EXPECT_EQ(m_board.GetOriginalPixel(2, 0), 200u);
    m_board.PushUndo(UndoIdDrawBrush, UndoAllPlanes | UndoPixels);
    EXPECT_EQ(m_board.GetOriginalPixel(2, 0), 200u);
    m_board.ChangeChannel(0);
    m_board.PushUndo(UndoIdDrawBrush, UndoAlphaOnly | UndoPixels);
    EXPECT_EQ(m_board.GetOriginalPixels(), nullptr);
    m_board.PushUndo(UndoIdDrawBrush, UndoBothPlanes | UndoPixels);
    EXPECT_EQ(m_board.GetOriginalPixel(1, 1), 9u);
}

} // namespace

namespace {

TEST_F(UndoTest, GeometryWithoutPixelsLeavesNoUninitialisedBytes)
{
    ASSERT_EQ(m_board.Create(2, 2, 8, 0), 1);
    m_board.Fill(7);
    m_board.PushUndo(4029, UndoGeometry);
    ASSERT_EQ(m_board.Create(5, 5, 8, 0), 1);
    m_board.Fill(9);
    EXPECT_EQ(m_board.Undo(m_dirty), 2);
    EXPECT_EQ(m_board.Width(), 2);
    EXPECT_EQ(m_board.ByteCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m_board.Pixels()[i], 0);
}

} // namespace

namespace {

// Undoing a frame step puts back the frame and channel it was begun on, so
// the drawing step below it applies without a warning.
TEST_F(UndoTest, FrameStepsGiveBackThePlaneTheyWereBegunOn)
{
    // An added frame in the middle: deleting it would leave the following
    // frame current.
    MakeAnimation(m_board);
    ASSERT_EQ(m_board.InsertFrame(false, -1, 1, true), 1);
    m_board.StorePlane();
    m_board.SelectPlane(0, 0, true);
    auto before = Snapshot(m_board);
    m_board.PushUndo(UndoIdDrawBrush, UndoPixels);
    m_board.Fill(0x445566);
    m_board.PushUndo(UndoIdAddFrame, UndoStructural);
    ASSERT_EQ(m_board.InsertFrame(true, -1, 1, true), 1);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(m_board.FrameCount(), 3);
    EXPECT_EQ(m_board.CurrentFrame(), 0);
    EXPECT_EQ(m_board.Undo(m_dirty), 1);
    EXPECT_EQ(Snapshot(m_board), before);

    // A frame moved while its alpha channel was current.
    ImageBoard board;
    MakeAnimation(board);
    ASSERT_EQ(board.ChangeChannel(1), 1);
    before = Snapshot(board);
    board.PushUndo(UndoIdDrawBrush, UndoPixels);
    board.Fill(3);
    board.PushUndo(UndoIdMoveFrameBackward, UndoStructural);
    ASSERT_EQ(board.MoveFrameBackward(), 1);
    EXPECT_EQ(board.CurrentChannel(), 0);
    EXPECT_EQ(board.Undo(m_dirty), 3);
    EXPECT_EQ(board.CurrentFrame(), 1);
    EXPECT_EQ(board.CurrentChannel(), 1);
    EXPECT_EQ(board.Undo(m_dirty), 1);
    EXPECT_EQ(Snapshot(board), before);
    EXPECT_TRUE(m_ui.ui.warnings.empty());
}

TEST_F(UndoTest, DeletedFrameComesBackAtTheEndWhenFramesBeforeItWentToo)
{
    MakeAnimation(m_board);
    ASSERT_EQ(m_board.InsertFrame(true, -1, 1, true), 1);
    ASSERT_EQ(m_board.CurrentFrame(), 2);
    m_board.SetPixel(0, 0, 42);
    const auto saved = Snapshot(m_board);
    m_board.PushUndo(UndoIdDeleteFrame, 0x50FFF);
    ASSERT_EQ(m_board.DeleteFrame(), 1);
    ASSERT_EQ(m_board.DeleteFrame(), 1);
    ASSERT_EQ(m_board.FrameCount(), 1);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(m_board.FrameCount(), 2);
    EXPECT_EQ(m_board.CurrentFrame(), 1);
    EXPECT_EQ(m_board.GetPixel(0, 0), 42u);
    const auto after = Snapshot(m_board);
    EXPECT_EQ(after.back(), saved.back());
}

} // namespace

namespace {

// A frame shift moves the alpha plane with its image plane; undoing it
// must bring both back, or the mask would sit beside its picture.
TEST_F(UndoTest, UndoingAFrameShiftMovesTheAlphaPlaneBackToo)
{
    for (int channel : {0, 1}) {
        ImageBoard board;
        MakeAnimation(board);
        // The image plane's resolution is its own; the alpha plane's never
        // overrides it.
        board.SetResolution(300);
        board.ChangeChannel(channel);
        const auto before = Snapshot(board);
        board.PushUndo(UndoIdMoveFrameOffset, UndoPosition);
        CGeoPoint offset(5, 3);
        ASSERT_EQ(board.SetFrameOffset(offset), 1);
        EXPECT_EQ(board.CanvasWidth(), 8);
        EXPECT_EQ(board.Undo(m_dirty), 3);
        EXPECT_EQ(Snapshot(board), before) << "channel " << channel;
        EXPECT_EQ(board.CanvasWidth(), 5);
        EXPECT_EQ(board.CanvasHeight(), 4);
    }
}

} // namespace

namespace {

// A style step begun before an alpha channel came (without a step of its
// own) must not take the channel flag away from the image plane.
TEST_F(UndoTest, RestoredFlagsKeepThePlaneWalkWhole)
{
    ASSERT_EQ(m_board.Create(3, 2, 24), 1);
    m_board.PushUndo(4029, UndoStyle);
    ASSERT_EQ(m_board.AddChannelToCurrent(), 1);
    ASSERT_EQ(m_board.ChangeChannel(0), 1);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_TRUE(m_board.HasChannel());
    EXPECT_EQ(m_board.FrameCount(), 1);
    EXPECT_EQ(m_board.PlaneIndex(0, 1), 1);
    ASSERT_EQ(m_board.ChangeChannel(1), 1);
    EXPECT_TRUE(m_board.IsChannelPlane());
}

} // namespace

namespace {

// The frame dialog's step saves the position group; undoing it brings back
// every field the dialog set, the name and the alpha plane's included.
TEST_F(UndoTest, FramePropertyStepBringsBackWhatTheDialogSet)
{
    MakeAnimation(m_board);
    const auto before = Snapshot(m_board);
    m_board.PushUndo(UndoIdFrameProperty, UndoPosition);
    FramePropRecord record;
    ASSERT_EQ(m_board.FrameProperties(record, false), 1);
    record.offsetX = 4;
    record.offsetY = 1;
    record.delay = 250;
    record.disposal = 2;
    record.resolution = 150;
    record.transparentIndex = 7;
    std::strcpy(record.name.data(), "renamed");
    ASSERT_EQ(m_board.FrameProperties(record, true), 1);
    EXPECT_EQ(m_board.Undo(m_dirty), 3);
    EXPECT_EQ(Snapshot(m_board), before);
}

} // namespace

namespace {

// A step over every plane goes back only onto planes of the same kinds: an
// image plane's copy never lands in an alpha plane.
TEST_F(UndoTest, AllPlanesStepOverOtherKindsOfPlanesFails)
{
    ASSERT_EQ(m_board.Create(3, 2, 24), 1);
    ASSERT_EQ(m_board.InsertFrame(false, -1, 1, true), 1);
    m_board.Fill(0x123456);
    m_board.PushUndo(4023, UndoAllPlanes | 0xF);
    ASSERT_EQ(m_board.DeleteFrame(), 1);
    ASSERT_EQ(m_board.AddChannelToCurrent(), 1);
    ASSERT_EQ(m_board.PlaneCount(), 2);
    const auto before = Snapshot(m_board);
    EXPECT_EQ(m_board.Undo(m_dirty), 0);
    EXPECT_EQ(m_ui.ui.warnings.size(), 1u);
    EXPECT_EQ(Snapshot(m_board), before);
    EXPECT_EQ(m_board.FrameCount(), 1);
}

} // namespace

namespace {

// The colour model command saves pixels, geometry, palette and position
// (0xF); undoing a reduction gives back a true-colour plane as it was,
// continuous tone included.
TEST_F(UndoTest, ColourModelChangesAreUndoneWhole)
{
    // A true-colour frame reduced to a palette, and a 16-colour frame made
    // true colour: each comes back with the tone of its depth.
    for (int frame : {0, 1}) {
        ImageBoard board;
        MakeAnimation(board);
        if (frame == 1) {
            ASSERT_EQ(ConvertColorDepth(board, 16, nullptr, 0), 1);
        }
        board.StorePlane();
        board.SelectPlane(frame, 0, true);
        const bool continuous = board.IsContinuousTone();
        EXPECT_EQ(continuous, frame == 0);
        const auto before = Snapshot(board);
        board.PushUndo(frame == 0 ? 4023 : 4024, 0xF);
        ASSERT_EQ(ConvertColorDepth(board, frame == 0 ? 256 : 0, nullptr, ReduceBuildPalette), 1);
        ASSERT_EQ(board.BitsPerPixel() > 8, frame == 1);
        EXPECT_EQ(board.Undo(m_dirty), 3);
        EXPECT_EQ(board.IsContinuousTone(), continuous) << "frame " << frame;
        EXPECT_EQ(Snapshot(board), before) << "frame " << frame;
    }
}

} // namespace

namespace {

// A crop's step keeps no style: undoing it leaves the plane's tone as it
// is, here the tone bit that a "bi" file may give any 8-bit plane.
TEST_F(UndoTest, UndoingACropLeavesTheToneOfAnUnchangedDepth)
{
    for (const bool tone : {true, false}) {
        ImageBoard board;
        ASSERT_EQ(board.Create(6, 4, 8, 0), 1);
        board.SetStyle(tone ? StyleDefault | StyleContinuousTone : StyleDefault);
        board.StorePlane();
        const auto before = Snapshot(board);
        board.PushUndo(UndoIdCrop, UndoBlob | UndoPosition | UndoGeometry | UndoPixels);
        ASSERT_EQ(board.OffsetCanvas(CGeoRect(1, 1, 4, 3)), 1);
        EXPECT_EQ(board.Undo(m_dirty), 3);
        EXPECT_EQ(board.IsContinuousTone(), tone);
        EXPECT_EQ(Snapshot(board), before) << tone;
    }
}

// A step holding an alpha plane's copy needs that alpha plane: after the
// channel went (without a step of its own) it is refused, and the image
// plane never receives the mask.
TEST_F(UndoTest, AlphaCopyWithoutItsChannelIsRefused)
{
    for (int flags : {UndoBothPlanes | UndoPixels | UndoGeometry, UndoAlphaOnly | UndoPixels | UndoGeometry}) {
        ImageBoard board;
        MakeAnimation(board);
        board.PushUndo(UndoIdDrawBrush, flags);
        ASSERT_EQ(board.DeleteChannel(), 1);
        const auto before = Snapshot(board);
        EXPECT_EQ(board.Undo(m_dirty), 0) << flags;
        EXPECT_EQ(Snapshot(board), before) << flags;
        EXPECT_FALSE(board.CanUndo()) << flags;
    }
    EXPECT_EQ(m_ui.ui.warnings.size(), 2u);
}

} // namespace

namespace {

// A command that changed nothing is told by its own step: the working
// plane's bytes against the copy the step saved of that very plane.
TEST_F(UndoTest, PixelsAreAsSavedUntilAByteOfTheWorkingPlaneChanges)
{
    const struct {
        const char* what;
        int flags;
        int channel;
        std::function<void(ImageBoard&)> change;
        bool asSaved;
    } cases[] = {
        {"nothing drawn", UndoPixels, 0, [](ImageBoard&) {}, true},
        {"a pixel written as it was", UndoPixels, 0, [](ImageBoard& b) { b.SetPixel(1, 1, 9); }, true},
        {"the last pixel changed", UndoPixels, 0, [](ImageBoard& b) { b.SetPixel(2, 1, 1); }, false},
        {"the first pixel changed", UndoPixels, 0, [](ImageBoard& b) { b.SetPixel(0, 0, 1); }, false},
        {"the alpha plane drawn on", UndoPixels, 1, [](ImageBoard&) {}, true},
        {"an alpha pixel changed", UndoPixels, 1, [](ImageBoard& b) { b.SetPixel(2, 0, 201); }, false},
        {"every plane saved", UndoAllPlanes | UndoPixels | UndoGeometry, 0, [](ImageBoard&) {}, true},
        {"both planes saved", UndoBothPlanes | UndoPixels, 1, [](ImageBoard&) {}, true},
        {"no pixels saved", UndoPalette, 0, [](ImageBoard&) {}, false},
        {"the alpha plane saved for the image plane", UndoAlphaOnly | UndoPixels, 0, [](ImageBoard&) {}, false},
        {"another size since", UndoPixels, 0, [](ImageBoard& b) { b.Create(9, 2, 8, 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBoard board;
        MakeAnimation(board);
        board.ChangeChannel(c.channel);
        ASSERT_EQ(board.PushUndo(UndoIdFillArea, c.flags), 1);
        c.change(board);
        EXPECT_EQ(board.PixelsAsSaved(), c.asSaved);
    }
    ImageBoard empty;
    EXPECT_FALSE(empty.PixelsAsSaved());
}

// A command's step is as saved when everything it saved is: every plane
// and the canvas for a step of every plane's pixels, the working plane's
// pixels for a step of them alone; a step that saved no plane (the
// selection's alone) gives back none. Other steps are not compared.
TEST_F(UndoTest, TheTopStepIsAsSavedWhenEverythingItSavedIs)
{
    constexpr int everyPlane = UndoAllPlanes | UndoPixels | UndoGeometry | UndoPalette | UndoPosition | UndoStyle;
    const auto moveFrame = [](ImageBoard& b) {
        CGeoPoint offset(4, 1);
        ASSERT_EQ(b.SetFrameOffset(offset), 1);
    };
    const struct {
        const char* what;
        int flags;
        std::function<void(ImageBoard&)> change;
        bool asSaved;
    } cases[] = {
        {"pixels saved, nothing changed", UndoPixels, [](ImageBoard&) {}, true},
        {"pixels saved, the frame moved", UndoPixels, moveFrame, true},
        {"pixels saved, a pixel changed", UndoPixels, [](ImageBoard& b) { b.SetPixel(0, 0, 1); }, false},
        {"every plane saved, nothing changed", everyPlane, [](ImageBoard&) {}, true},
        {"every plane saved, the frame moved", everyPlane, moveFrame, false},
        {"every plane saved, a pixel changed", everyPlane, [](ImageBoard& b) { b.SetPixel(0, 0, 1); }, false},
        {"every plane's places saved", UndoAllPlanes | UndoPosition, [](ImageBoard&) {}, false},
        {"the selection alone saved", UndoSelection, [](ImageBoard&) {}, true},
        {"the selection alone saved, a pixel changed", UndoSelection, [](ImageBoard& b) { b.SetPixel(0, 0, 1); },
         true},
        {"pixels and palette saved", UndoPixels | UndoPalette, [](ImageBoard&) {}, false},
        {"both planes' pixels saved", UndoBothPlanes | UndoPixels, [](ImageBoard&) {}, false},
        {"a structural step", UndoStructural, [](ImageBoard&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBoard board;
        MakeAnimation(board);
        ASSERT_EQ(board.PushUndo(UndoIdFillArea, c.flags), 1);
        c.change(board);
        EXPECT_EQ(board.TopStepAsSaved(), c.asSaved);
    }
    ImageBoard empty;
    EXPECT_FALSE(empty.TopStepAsSaved());
}

TEST_F(UndoTest, ADiscardedStepLeavesTheStackAsItWasBeforeItsPush)
{
    g_global.m_undoDepth = 3;
    ASSERT_EQ(m_board.Create(2, 2, 8, 0), 1);
    for (int i = 0; i < 3; ++i) {
        m_board.PushUndo(UndoIdDrawBrush + i, UndoPixels);
        m_board.Fill(uint32_t(i + 1));
    }
    // The full stack's push drops the oldest; discarding the new step
    // brings that one back, applied by nothing.
    const auto before = Snapshot(m_board);
    m_board.PushUndo(UndoIdFillArea, UndoPixels);
    EXPECT_EQ(m_board.UndoCount(), 3);
    m_board.DiscardUndoStep();
    EXPECT_EQ(Snapshot(m_board), before);
    EXPECT_EQ(m_board.UndoCount(), 3);
    QString name;
    m_board.GetUndoName(name);
    EXPECT_EQ(name, UndoLabel(UndoIdDrawBrush + 2));
    for (const uint32_t pixel : {2u, 1u, 0u}) {
        EXPECT_EQ(m_board.Undo(m_dirty), 1);
        EXPECT_EQ(m_board.GetPixel(0, 0), pixel);
    }
    EXPECT_FALSE(m_board.CanUndo());

    // A push that memory refuses leaves the stack as it was, its oldest
    // step included.
    m_board.PushUndo(UndoIdFillArea, UndoPixels);
    m_board.PushUndo(UndoIdFillArea, UndoPixels);
    m_board.PushUndo(UndoIdStroke, UndoPixels);
    LimitPlaneAllocations(0);
    EXPECT_EQ(m_board.PushUndo(UndoIdDrawBrush, UndoPixels), 0);
    LimitPlaneAllocations(-1);
    EXPECT_EQ(m_board.UndoCount(), 3);
    m_board.GetUndoName(name);
    EXPECT_EQ(name, "Stroke");
    m_board.ClearUndo();

    // Once the stack changed again the dropped step is gone for good: a
    // later discard takes off the top step alone.
    for (int i = 0; i < 4; ++i)
        m_board.PushUndo(UndoIdDrawBrush, UndoPixels);
    EXPECT_EQ(m_board.Undo(m_dirty), 1);
    m_board.DiscardUndoStep();
    EXPECT_EQ(m_board.UndoCount(), 1);
    m_board.DiscardUndoStep();
    m_board.DiscardUndoStep();
    EXPECT_FALSE(m_board.CanUndo());
}

// While the dropped steps are kept, steps pushed one over another and
// discarded in any order, an undo between them included, leave the stack as
// the steps that stay alone would have left it.
TEST_F(UndoTest, KeptDroppedStepsComeBackForEveryStepDiscarded)
{
    g_global.m_undoDepth = 3;
    ASSERT_EQ(m_board.Create(2, 2, 8, 0), 1);
    // The names on the stack, oldest first (undone to read them).
    const auto names = [this] {
        std::vector<std::string> out;
        for (QString name; m_board.GetUndoName(name) && m_board.Undo(m_dirty);)
            out.insert(out.begin(), name.toStdString());
        return out;
    };
    const auto full = [this] {
        m_board.ClearUndo();
        for (int id : {UndoIdDrawBrush, UndoIdStroke, UndoIdStamp})
            m_board.PushUndo(id, UndoPixels);
    };
    const std::vector<std::string> all = {"DrawBrush", "Stroke", "Stamp"};

    // Both discarded, the top first: the stack as it was.
    full();
    m_board.KeepDroppedSteps(true);
    m_board.PushUndo(UndoIdFillArea, UndoPixels);
    m_board.PushUndo(UndoIdEraseAll, UndoPixels);
    m_board.DiscardUndoStep();
    m_board.DiscardUndoStep();
    m_board.KeepDroppedSteps(false);
    EXPECT_EQ(names(), all);

    // The lower one discarded: as the top's push alone leaves it.
    full();
    m_board.KeepDroppedSteps(true);
    m_board.PushUndo(UndoIdFillArea, UndoPixels);
    const int64_t lower = m_board.TopUndoSerial();
    m_board.PushUndo(UndoIdEraseAll, UndoPixels);
    EXPECT_TRUE(m_board.DiscardUndoStepUnderTop(lower));
    m_board.KeepDroppedSteps(false);
    EXPECT_EQ(names(), std::vector<std::string>({"Stroke", "Stamp", "EraseAll"}));

    // The top undone, then the lower one discarded: the undone one's push
    // still dropped the oldest.
    full();
    m_board.KeepDroppedSteps(true);
    m_board.PushUndo(UndoIdFillArea, UndoPixels);
    m_board.PushUndo(UndoIdEraseAll, UndoPixels);
    EXPECT_EQ(m_board.Undo(m_dirty), 1);
    m_board.DiscardUndoStep();
    m_board.KeepDroppedSteps(false);
    EXPECT_EQ(names(), std::vector<std::string>({"Stroke", "Stamp"}));

    // Not kept, a push releases what the one before dropped.
    full();
    m_board.PushUndo(UndoIdFillArea, UndoPixels);
    m_board.PushUndo(UndoIdEraseAll, UndoPixels);
    m_board.DiscardUndoStep();
    m_board.DiscardUndoStep();
    EXPECT_EQ(names(), std::vector<std::string>({"Stroke", "Stamp"}));
}

} // namespace

// A stroke tells its own step from any other by the serial: a step pushed
// where an undone one was, or past the depth, never takes an old serial.
TEST_F(UndoTest, EveryPushedStepHasASerialOfItsOwn)
{
    g_global.m_undoDepth = 2;
    MakeAnimation(m_board);
    EXPECT_EQ(m_board.TopUndoSerial(), 0);
    ASSERT_EQ(m_board.PushUndo(UndoIdDrawBrush, UndoPixels), 1);
    const int64_t first = m_board.TopUndoSerial();
    ASSERT_EQ(m_board.PushUndo(UndoIdSelectAll, UndoSelection), 1);
    const int64_t second = m_board.TopUndoSerial();
    EXPECT_NE(second, first);
    ASSERT_EQ(m_board.Undo(m_dirty), 1);
    EXPECT_EQ(m_board.TopUndoSerial(), first);
    ASSERT_EQ(m_board.PushUndo(UndoIdSelectAll, UndoSelection), 1);
    const int64_t third = m_board.TopUndoSerial();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // The oldest step goes to make room; the new one is still new.
    ASSERT_EQ(m_board.PushUndo(UndoIdDrawBrush, UndoPixels), 1);
    EXPECT_EQ(m_board.UndoCount(), 2);
    const int64_t fourth = m_board.TopUndoSerial();
    EXPECT_TRUE(fourth != first && fourth != second && fourth != third);
    m_board.ClearUndo();
    EXPECT_EQ(m_board.TopUndoSerial(), 0);
    ASSERT_EQ(m_board.PushUndo(UndoIdDrawBrush, UndoPixels), 1);
    EXPECT_TRUE(m_board.TopUndoSerial() > fourth);
}
