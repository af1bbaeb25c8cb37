/*
 * Tests how ImageBoard keeps frames and their alpha planes in one plane array, and the properties,
 * offsets and sizes that go with them. The board edits a working copy of one plane. StorePlane
 * writes it back to its record, and SelectPlane, GotoFrame or ChangeChannel load another, so the
 * helpers store before selecting whenever the record must hold the edits. A frame's alpha plane
 * comes right after its image plane, and PlaneIndex maps a frame and a channel to a record. Frame
 * offsets decide a canvas that fits every frame, and no operation here may stretch it past
 * kMaxPlaneSide.
 */
#include "engine/codecs/imagefileinfo.h"
#include "engine/imageboard.h"
#include "engine/planetransform.h"

#include "foundation/core/global.h"
#include "support/locale_kind.h"
#include "support/plane_walk.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

// Frames A (24-bit 4 x 3, with an alpha channel) and B (8-bit 2 x 2).
void MakeTwoFrames(ImageBoard& board)
{
    ASSERT_EQ(board.Create(4, 3, 24, 0xFFFFFF), 1);
    board.Fill(0x0000AA);
    // AddChannelToCurrent makes the new alpha plane current, so the next Fill paints the alpha.
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    board.Fill(0x11);
    // Stores the alpha before going back to A's image plane.
    board.StorePlane();
    board.SelectPlane(0, 0, true);
    // Adds a frame after the last one and makes it current, so the Create that follows shapes
    // frame B; the array then holds A, A's alpha and B.
    ASSERT_EQ(board.InsertFrame(false, -1, 1, false), 1);
    ASSERT_EQ(board.Create(2, 2, 8, 0), 1);
    board.Fill(0xBB);
    board.StorePlane();
    // Leaves frame A's image plane current.
    board.SelectPlane(0, 0, true);
}

// Two frames, the second 1 x 3 at the right end of a canvas as wide as a
// plane may be, current.
void MakeFarFrame(ImageBoard& board)
{
    MakeTwoFrames(board);
    board.StorePlane();
    ASSERT_EQ(board.SelectPlane(1, 0, true), 1);
    ASSERT_EQ(board.Create(1, 3, 8, 0), 1);
    // B is 1 wide, so at kMaxPlaneSide - 1 its right edge is kMaxPlaneSide, and the canvas, with A
    // at 0, is exactly a plane's side wide.
    CGeoPoint offset(kMaxPlaneSide - 1, 0);
    ASSERT_EQ(board.SetFrameOffset(offset), 1);
}

TEST(Frames, InsertAtZeroMakesAWhiteFrame)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(4, 4, 8, 0), 1);
    // The new frame 0, white and 100 x 100 at 24 bits, becomes current, and the old 4 x 4 frame
    // moves to record 1.
    ASSERT_EQ(board.InsertFrame(false, 0, 1, true), 1);
    EXPECT_EQ(board.CurrentFrame(), 0);
    EXPECT_EQ(board.Width(), 100);
    EXPECT_EQ(board.BitsPerPixel(), 24);
    EXPECT_EQ(board.GetPixel(50, 50), 0xFFFFFFu);
    EXPECT_EQ(board.Plane(1)->width, 4);
}

TEST(Frames, InsertAfterAFrameWithAlphaCopiesBothPlanes)
{
    ImageBoard board;
    MakeTwoFrames(board);
    // Copies the current frame A, alpha included, to position 1; the array becomes A, A's alpha,
    // the copy, its alpha, B.
    ASSERT_EQ(board.InsertFrame(true, 1, 1, true), 1);
    EXPECT_EQ(board.FrameCount(), 3);
    EXPECT_EQ(board.CurrentFrame(), 1);
    EXPECT_EQ(board.CurrentChannel(), 0);
    EXPECT_TRUE(board.HasChannel(1));
    EXPECT_EQ(board.GetPixel(3, 2), 0x0000AAu);
    EXPECT_EQ(board.GetPlanePixel(board.PlaneIndex(1, 1), 0, 0), 0x11u);
    EXPECT_EQ(board.PlaneCount(), 5);
    EXPECT_EQ(board.Plane(4)->width, 2);   // frame B moved behind
}

TEST(Frames, NoMoreThan257Frames)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(1, 1, 8, 0), 1);
    // 256 more inserts reach 257 frames; the next one is refused and changes nothing.
    for (int i = 1; i < 257; ++i)
        ASSERT_EQ(board.InsertFrame(false, -1, 1, true), 1) << i;
    EXPECT_EQ(board.FrameCount(), 257);
    EXPECT_EQ(board.InsertFrame(false, -1, 1, true), 0);
    EXPECT_EQ(board.FrameCount(), 257);
}

TEST(Frames, DeletingTheLastFrameSelectsThePreviousOne)
{
    ImageBoard board;
    MakeTwoFrames(board);
    // Goes to B, the last frame, so deleting it leaves A current.
    board.GotoFrame(1, 0);
    ASSERT_EQ(board.DeleteFrame(), 1);
    EXPECT_EQ(board.CurrentFrame(), 0);
    EXPECT_EQ(board.Width(), 4);
    // A single frame is never deleted.
    EXPECT_EQ(board.DeleteFrame(), 0);
}

TEST(Frames, DeletingAFrameWithAlphaRemovesTwoRecords)
{
    ImageBoard board;
    MakeTwoFrames(board);
    // Appends a copy of B, which has no alpha: A, A's alpha, B, B's copy.
    ASSERT_EQ(board.InsertFrame(true, 2, 1, true), 1);   // a copy of B at the end
    board.GotoFrame(0, 0);
    // Deleting A removes its image and alpha records, and the first B becomes frame 0.
    ASSERT_EQ(board.DeleteFrame(), 1);
    EXPECT_EQ(board.PlaneCount(), 2);
    EXPECT_EQ(board.CurrentFrame(), 0);
    EXPECT_EQ(board.Width(), 2);
    EXPECT_EQ(board.GetPixel(0, 0), 0xBBu);
}

TEST(Frames, MovingAFrameKeepsItsAlphaBehindIt)
{
    ImageBoard board;
    MakeTwoFrames(board);
    // From frame 0, A moves behind B with its alpha record: B, A, A's alpha.
    ASSERT_EQ(board.MoveFrameForward(), 1);
    EXPECT_EQ(board.CurrentFrame(), 1);
    EXPECT_EQ(board.Plane(0)->width, 2);
    EXPECT_EQ(board.Plane(1)->width, 4);
    EXPECT_TRUE(board.Plane(2)->flags & PlaneIsChannel);
    EXPECT_EQ(board.Width(), 4);
    // The moved frame is current and last, so another forward move is refused; one backward move
    // restores the order, and a second is refused at the front.
    EXPECT_EQ(board.MoveFrameForward(), 0);
    ASSERT_EQ(board.MoveFrameBackward(), 1);
    EXPECT_EQ(board.Plane(0)->width, 4);
    EXPECT_EQ(board.MoveFrameBackward(), 0);
}

TEST(Frames, SwapFramesInAllFourCases)
{
    for (int alphaA = 0; alphaA < 2; ++alphaA) {
        for (int alphaB = 0; alphaB < 2; ++alphaB) {
            ImageBoard board;
            ASSERT_EQ(board.Create(1, 1, 8, 0), 1);
            // Pixel values 1 and 2 tell the frames apart after the swap.
            board.Fill(1);
            if (alphaA)
                board.AddChannelToCurrent();
            board.StorePlane();
            board.SelectPlane(0, 0, true);
            board.InsertFrame(false, -1, 1, false);
            board.Create(2, 2, 8, 0);
            board.Fill(2);
            if (alphaB)
                board.AddChannelToCurrent();
            board.StorePlane();
            board.SelectPlane(0, 0, true);
            // Swaps frames 0 and 1 while frame 0 is current; each alpha plane travels with its
            // frame.
            ASSERT_EQ(board.SwapFrames(0), 1);
            EXPECT_EQ(board.PlaneCount(), 2 + alphaA + alphaB);
            EXPECT_EQ(board.GetPlanePixel(board.PlaneIndex(0, 0), 0, 0), 2u);
            EXPECT_EQ(board.GetPlanePixel(board.PlaneIndex(1, 0), 0, 0), 1u);
            EXPECT_EQ(board.HasChannel(0), alphaB == 1);
            EXPECT_EQ(board.HasChannel(1), alphaA == 1);
            // The working copy followed its frame.
            EXPECT_EQ(board.CurrentFrame(), 1);
            EXPECT_EQ(board.GetPixel(0, 0), 1u);
            // Frame 1 has no frame after it to swap with.
            EXPECT_EQ(board.SwapFrames(1), 0);
        }
    }
}

TEST(Frames, GotoFrameRefusesCurrentAndMissingFrames)
{
    ImageBoard board;
    MakeTwoFrames(board);
    // The current frame, a frame past the last and a negative frame are each refused.
    EXPECT_EQ(board.GotoFrame(0, 0), 0);
    EXPECT_EQ(board.GotoFrame(2, 0), 0);
    EXPECT_EQ(board.GotoFrame(-1, 0), 0);
    EXPECT_EQ(board.GotoFrame(1, 0), 1);
    EXPECT_EQ(board.Width(), 2);
}

TEST(Channels, AddedChannelIsATransparentGreyPlane)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 2, 24), 1);
    // The new alpha of a 3 x 2 frame becomes the working copy: 8 bits, grey and all zero.
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    EXPECT_EQ(board.CurrentChannel(), 1);
    EXPECT_EQ(board.BitsPerPixel(), 8);
    EXPECT_EQ(board.Flags(), 0x111000);
    EXPECT_EQ(board.Style(), 0x1010);
    EXPECT_TRUE(board.IsGreyScale());
    EXPECT_EQ(board.GetPixel(2, 1), 0u);
    const PlaneRecord* image = board.Plane(0);
    // The image record gains PlaneHasChannel and loses PlaneActive while the alpha is worked on.
    EXPECT_TRUE(image->flags & PlaneHasChannel);
    EXPECT_FALSE(image->flags & PlaneActive);
    int32_t flags[2] = {};
    // GetChannelFlags returns the frame's plane count and fills one flag word per plane.
    EXPECT_EQ(board.GetChannelFlags(flags), 2);
    EXPECT_EQ(flags[1], 0x111000);
    EXPECT_TRUE(board.IsChannelPlane());
}

TEST(Channels, SelectingChannelOneOfAFrameWithoutAlphaStaysOnTheImage)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 2, 24), 1);
    board.StorePlane();
    // Channel 1 is asked for on a frame without alpha; the call succeeds and stays on the image.
    EXPECT_EQ(board.SelectPlane(0, 1, false), 1);
    EXPECT_EQ(board.CurrentChannel(), 0);
}

TEST(Channels, ChangeDeleteShowAndHide)
{
    ImageBoard board;
    MakeTwoFrames(board);
    // Changing to the channel already current is refused.
    EXPECT_EQ(board.ChangeChannel(0), 0);
    ASSERT_EQ(board.ChangeChannel(1), 1);
    EXPECT_EQ(board.GetPixel(0, 0), 0x11u);
    ASSERT_EQ(board.SetChannelVisible(1, false), 1);
    EXPECT_FALSE(board.Flags() & PlaneShown);
    ASSERT_EQ(board.SetChannelVisible(1, true), 1);
    board.SetChannelProperty(1, 0x00FF00);
    // The alpha's property is the colour BackgroundColor then returns.
    EXPECT_EQ(board.BackgroundColor(), 0x00FF00u);
    // Deleting the alpha leaves A and B, two records; a second delete, and visibility on the
    // missing channel, are refused.
    ASSERT_EQ(board.DeleteChannel(), 1);
    EXPECT_EQ(board.CurrentChannel(), 0);
    EXPECT_EQ(board.PlaneCount(), 2);
    EXPECT_EQ(board.DeleteChannel(), 0);
    EXPECT_EQ(board.SetChannelVisible(1, false), 0);
}

TEST(Properties, NamesAreCutAndAlwaysEnd)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(1, 1, 8, 0), 1);
    const QString forty = QString(40, QChar('x'));
    ASSERT_EQ(board.SetName(0, forty), 1);
    QString name;
    board.GetName(0, name);
    EXPECT_EQ(name, QString(30, QChar('x')));
    // A one-frame board has no plane 3.
    EXPECT_EQ(board.SetName(3, "no plane"), 0);
    EXPECT_EQ(board.GetName(3, name), 0);

    FramePropRecord record;
    board.FrameProperties(record, false);
    // Fills the whole name array with no terminator; the stored name is still cut to 30
    // characters, and its bytes 30 and 31 are zero.
    std::memset(record.name.data(), 'y', record.name.size());
    ASSERT_EQ(board.FrameProperties(record, true), 1);
    board.GetName(0, name);
    EXPECT_EQ(name, QString(30, QChar('y')));
    EXPECT_EQ(board.Plane(0)->name[30], 0);
    EXPECT_EQ(board.Plane(0)->name[31], 0);
}

// The image name is local text kept a byte a character: its first 30 bytes,
// cut where a character of local text ends, whether set directly or as the
// image's properties.
TEST(Properties, TheImageNameIsItsFirstThirtyBytes)
{
    // fromLatin1 turns each byte into one character, so toLatin1 below gives back the same bytes.
    const auto local = [](const QByteArray& bytes) { return QString::fromLatin1(bytes); };
    const QByteArray x29(29, 'x'), x28(28, 'x');
    const QByteArray hanUtf8("\xED\x95\x9C"), hanEucKr("\xC7\xD1"), eUtf8("\xC3\xA9");
    const QByteArray latin1("\xAB\xA9\xBB");
    const struct {
        const char* what;
        int localeKind;
        QByteArray text;
        QByteArray kept;
    } cases[] = {
        {"forty characters", CGlobal::LocaleDefault, QByteArray(40, 'x'), QByteArray(30, 'x')},
        {"thirty characters", CGlobal::LocaleDefault, QByteArray(30, 'x'), QByteArray(30, 'x')},
        {"a UTF-8 character across the end", CGlobal::LocaleDefault, x29 + eUtf8, x29},
        {"a UTF-8 character of three bytes across the end", CGlobal::LocaleDefault, x28 + hanUtf8, x28},
        {"a UTF-8 character ending at the end", CGlobal::LocaleDefault, x28 + eUtf8 + "yy", x28 + eUtf8},
        {"an EUC-KR character across the end", CGlobal::LocaleKorean, x29 + hanEucKr, x29},
        {"EUC-KR characters up to the end", CGlobal::LocaleKorean, x28 + hanEucKr + hanEucKr, x28 + hanEucKr},
        // Bytes that are no text of the local encoding (Latin-1 "«©»") are
        // cut where the field ends.
        {"Latin-1 across the end", CGlobal::LocaleDefault, x28 + latin1, x28 + latin1.left(2)},
        {"Latin-1 across the end under the Korean kind", CGlobal::LocaleKorean, x28 + latin1, x28 + latin1.left(2)},
        {"empty", CGlobal::LocaleDefault, QByteArray(), QByteArray()},
    };
    for (const auto& c : cases) {
        // Chooses the local encoding kind for this case, as its name says.
        LocaleKind locale(c.localeKind);
        ImageBoard board;
        ASSERT_EQ(board.Create(1, 1, 8, 0), 1);
        // Index -1 addresses the image's name rather than a plane's.
        EXPECT_EQ(board.SetName(-1, local(c.text)), 1);
        QString name;
        board.GetName(-1, name);
        EXPECT_EQ(name.toLatin1(), c.kept) << c.what;

        ImageBoard other;
        ASSERT_EQ(other.Create(1, 1, 8, 0), 1);
        ImagePropRecord record;
        other.ImageProperties(record, false);
        record.name = local(c.text);
        // Writes the properties, then reads them back into the same record.
        other.ImageProperties(record, true);
        other.ImageProperties(record, false);
        // The properties keep the description whole; a GIF's comment holds
        // the first bytes of it.
        EXPECT_EQ(record.name.toLatin1(), c.text) << c.what << " as the image's properties";
        IMAGEFILEINFO info;
        ASSERT_EQ(other.ExportFileInfo(info, true), 1);
        EXPECT_EQ(info.comment, c.kept) << c.what << " as a GIF's comment";
    }
}

TEST(Properties, LoopWordHoldsSixteenBitsOfTheCount)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(1, 1, 8, 0), 1);
    ImagePropRecord record;
    record.name = "animation";
    record.looping = 1;
    // 65537 is 0x10001, and only its low 16 bits, 1, come back as the count.
    record.loopCount = 65537;
    board.ImageProperties(record, true);
    EXPECT_EQ(board.LoopWord(), 0x10000001u);
    ImagePropRecord read;
    board.ImageProperties(read, false);
    EXPECT_EQ(read.name, "animation");
    // frameCount comes back as text.
    EXPECT_EQ(read.frameCount, "1");
    EXPECT_EQ(read.looping, 1);
    EXPECT_EQ(read.loopCount, 1);
}

TEST(Properties, FramePropertiesRoundTripAndCheckIndexes)
{
    ImageBoard board;
    MakeTwoFrames(board);
    FramePropRecord record;
    ASSERT_EQ(board.FrameProperties(record, false), 1);
    EXPECT_EQ(record.frameCount, 2);
    EXPECT_EQ(record.flags & 1, 1);
    record.delay = 120;
    record.disposal = 8;
    record.offsetX = 7;
    record.offsetY = 2;
    record.resolution = 300;
    // On the 24-bit frame A the background index is kept as the colour itself.
    record.backgroundIndex = 0x123456;
    ASSERT_EQ(board.FrameProperties(record, true), 1);
    EXPECT_EQ(board.Delay(), 120);
    EXPECT_EQ(board.BackgroundColor(), 0x123456u);
    EXPECT_EQ(board.GetResolution(), 300);
    // The alpha plane stays with its image plane.
    EXPECT_EQ(board.Plane(1)->offsetX, board.Plane(0)->offsetX);
    EXPECT_EQ(board.Plane(1)->resolution, 300);
    // Another frame's properties do not leak into the working copy.
    FramePropRecord other;
    // The last argument addresses plane record 2, frame B's image plane, not the current frame A.
    board.FrameProperties(other, false, 2);
    other.delay = 999;
    other.backgroundIndex = 300;   // beyond the palette
    ASSERT_EQ(board.FrameProperties(other, true, 2), 1);
    EXPECT_EQ(board.Delay(), 120);
    EXPECT_EQ(board.Plane(2)->delay, 999);
    // 300 lies beyond B's palette, and the stored background colour is 0.
    EXPECT_EQ(board.Plane(2)->backgroundColor, 0u);
    // No record 9 exists: writes to a missing record are refused, and its background index, flags
    // and alpha come back empty.
    EXPECT_EQ(board.FrameProperties(other, true, 9), 0);
    EXPECT_EQ(board.SetFrameDelay(5, 7), 0);
    EXPECT_EQ(board.GetBackgroundIndex(7), 0u);
    EXPECT_EQ(board.GetPlaneFlags(7, 0), 0);
    EXPECT_FALSE(board.HasChannel(7));
}

// The record as read changes nothing; each field it sets, one off, does,
// and so does the timing the worked-on alpha plane would take from it.
TEST(Properties, FramePropertiesChangeWhenAFieldTheySetWould)
{
    ImageBoard board;
    MakeTwoFrames(board);
    // Starts at frame B; the loop then checks B, and A with its alpha.
    board.GotoFrame(1, 0);
    const auto tweaks = std::vector<std::function<void(FramePropRecord&)>>{
        [](FramePropRecord& r) { ++r.offsetX; },          [](FramePropRecord& r) { ++r.offsetY; },
        [](FramePropRecord& r) { ++r.delay; },            [](FramePropRecord& r) { r.disposal ^= 8; },
        [](FramePropRecord& r) { ++r.resolution; },       [](FramePropRecord& r) { ++r.backgroundIndex; },
        [](FramePropRecord& r) { ++r.transparentIndex; }, [](FramePropRecord& r) { r.name[29] = 'x'; },
    };
    for (const int frame : {1, 0}) {
        board.GotoFrame(frame, 0);
        FramePropRecord record;
        ASSERT_EQ(board.FrameProperties(record, false), 1);
        // A record just read changes nothing when written back.
        EXPECT_FALSE(board.FramePropertiesChange(record)) << frame;
        // Fields the record does not set.
        record.frameCount = 9;
        record.canvasWidth = 1;
        EXPECT_FALSE(board.FramePropertiesChange(record)) << frame;
        for (size_t i = 0; i < tweaks.size(); ++i) {
            FramePropRecord changed = record;
            tweaks[i](changed);
            // Each tweak alters one field the record sets, which must count as a change.
            EXPECT_TRUE(board.FramePropertiesChange(changed)) << frame << " field " << i;
        }
    }
    // A background index of the palette with a colour that is not its entry's.
    FramePropRecord record;
    board.GotoFrame(0, 0);
    // With frame 0 current, B's stored record is edited directly, so its background colour no
    // longer equals its index's palette entry, and writing that index back would change it.
    board.MutablePlane(2)->backgroundColor ^= 1;
    board.GotoFrame(1, 0);
    ASSERT_EQ(board.FrameProperties(record, false), 1);
    EXPECT_TRUE(board.FramePropertiesChange(record));

    // Frame 0's alpha plane worked on: its indexes and timing become the
    // frame's, and then the same record changes nothing until the frame's
    // delay is its own.
    board.GotoFrame(0, 0);
    board.ChangeChannel(1);
    // Read from the alpha plane, the record holds what the frame would give it, and writing it
    // changes the alpha's own fields.
    ASSERT_EQ(board.FrameProperties(record, false), 1);
    EXPECT_TRUE(board.FramePropertiesChange(record));
    ASSERT_EQ(board.FrameProperties(record, true), 1);
    // After the write the alpha holds the frame's values, so the same record is no change.
    EXPECT_FALSE(board.FramePropertiesChange(record));
    board.ChangeChannel(0);
    // The image plane gets a new delay, so the alpha's delay no longer matches it.
    board.SetFrameDelay(record.delay + 5);
    board.ChangeChannel(1);
    ASSERT_EQ(board.FrameProperties(record, false), 1);
    EXPECT_TRUE(board.FramePropertiesChange(record));
}

// An offset changes a frame only where the canvas, fitted to the frames
// again, leaves it somewhere new: a lone frame always goes back to the
// corner, with its alpha plane worked on too, while a frame among others
// moves against them. The predicate says exactly what the set then does.
TEST(Properties, AnOffsetChangesAFrameOnlyWhereTheFittedCanvasLeavesItMoved)
{
    // A lone 4 x 3 frame with alpha, its image plane worked on.
    const auto lone = [](ImageBoard& b) {
        ASSERT_EQ(b.Create(4, 3, 24, 0xFFFFFF), 1);
        ASSERT_EQ(b.AddChannelToCurrent(), 1);
        b.ChangeChannel(0);
    };
    // Stores the working copy and lists the canvas size and every record's offset, to compare
    // before and after a write.
    const auto places = [](ImageBoard& b) {
        b.StorePlane();
        std::vector<int> out = {b.CanvasWidth(), b.CanvasHeight()};
        for (int i = 0; i < b.PlaneCount(); ++i) {
            out.push_back(b.Plane(i)->offsetX);
            out.push_back(b.Plane(i)->offsetY);
        }
        return out;
    };
    // A lone frame's canvas is fitted back to it wherever it goes, so no offset moves it. With two
    // frames the canvas refits around both, and B moved by (2, 1) still changes though it stays
    // inside A.
    const struct {
        const char* what;
        std::function<void(ImageBoard&)> make;
        int frame;
        int channel;
        CGeoPoint offset;
        bool changes;
    } cases[] = {
        {"a lone frame", lone, 0, 0, {5, -3}, false},
        {"a lone frame far off", lone, 0, 0, {kMaxPlaneSide, 0}, false},
        {"a lone frame, its alpha plane worked on", lone, 0, 1, {5, -3}, false},
        {"a lone frame where it is", lone, 0, 0, {0, 0}, false},
        {"the small frame of two", MakeTwoFrames, 1, 0, {1, 0}, true},
        {"the small frame of two, within the large", MakeTwoFrames, 1, 0, {2, 1}, true},
        {"the small frame of two, where it is", MakeTwoFrames, 1, 0, {0, 0}, false},
        {"the large frame of two, left", MakeTwoFrames, 0, 0, {-1, 0}, true},
        {"the large frame of two, its alpha plane worked on", MakeTwoFrames, 0, 1, {0, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBoard board;
        c.make(board);
        board.GotoFrame(c.frame, c.channel);
        FramePropRecord record;
        ASSERT_EQ(board.FrameProperties(record, false), 1);
        record.offsetX = c.offset.x;
        record.offsetY = c.offset.y;
        // The predicate must agree with whether the write alters the canvas or any offset.
        EXPECT_EQ(board.FramePropertiesChange(record), c.changes);
        const std::vector<int> before = places(board);
        ASSERT_EQ(board.FrameProperties(record, true), 1);
        EXPECT_EQ(places(board) != before, c.changes);
    }
}

TEST(Properties, FrameOffsetMovesBothPlanesAndNormalises)
{
    ImageBoard board;
    MakeTwoFrames(board);
    CGeoPoint offset(-3, 5);
    // A is current, and (-3, 5) puts it left of B, so the canvas refits: A's x becomes 0, B moves
    // to x 3, and the call hands back A's new offset (0, 5).
    ASSERT_EQ(board.SetFrameOffset(offset), 1);
    EXPECT_EQ(offset, CGeoPoint(0, 5));
    EXPECT_EQ(board.Plane(1)->offsetY, 5);
    EXPECT_EQ(board.Plane(2)->offsetX, 3);
    // Width is max(0 + 4, 3 + 2) = 5, and height is 5 + 3 = 8.
    EXPECT_EQ(board.CanvasWidth(), 5);
    EXPECT_EQ(board.CanvasHeight(), 8);
    // SetFrameDelay returns the delay held before the call: 0 first, then 40.
    EXPECT_EQ(board.SetFrameDelay(40), 0);
    EXPECT_EQ(board.SetFrameDelay(-1), 40);
}

// Frame A (4 x 3, with its alpha plane) and B (2 x 2) may lie up to a
// plane's side apart, either way, by an offset or by the frame properties;
// one pixel further is refused and changes nothing.
TEST(Properties, NoFrameIsPlacedWhereTheCanvasWouldPassAPlanesSide)
{
    // B, 2 wide, at kMaxPlaneSide - 2 ends at kMaxPlaneSide and fits, and one further does not. B,
    // 2 tall, moved up by kMaxPlaneSide - 3, and A's 3 rows at 0 span kMaxPlaneSide rows. A at
    // -(kMaxPlaneSide - 1) and B, 2 wide, at 0 span kMaxPlaneSide + 1. The extreme offsets must be
    // refused too.
    const struct {
        int frame;
        CGeoPoint offset;
        int canvasWidth;    // 0: refused
        int canvasHeight;
    } cases[] = {
        {1, {kMaxPlaneSide - 2, 0}, kMaxPlaneSide, 3},
        {1, {kMaxPlaneSide - 1, 0}, 0, 0},
        {1, {0, -(kMaxPlaneSide - 3)}, 4, kMaxPlaneSide},
        {1, {0, -(kMaxPlaneSide - 2)}, 0, 0},
        {0, {kMaxPlaneSide - 4, 1}, kMaxPlaneSide, 4},
        {0, {-(kMaxPlaneSide - 1), 0}, 0, 0},
        {0, {INT_MIN, INT_MAX}, 0, 0},
    };
    for (const auto& c : cases) {
        for (bool byProperties : {false, true}) {
            SCOPED_TRACE(testing::Message() << "frame " << c.frame << " to " << c.offset.x << "," << c.offset.y
                                            << (byProperties ? " by its properties" : " by its offset"));
            ImageBoard board;
            MakeTwoFrames(board);
            board.StorePlane();
            // Stores the working copy, then makes the case's frame current.
            ASSERT_EQ(board.SelectPlane(c.frame, 0, true), 1);
            FramePropRecord record;
            ASSERT_EQ(board.FrameProperties(record, false), 1);
            record.offsetX = c.offset.x;
            record.offsetY = c.offset.y;
            // A delay in the record shows whether a refused write left anything changed.
            record.delay = 70;
            CGeoPoint offset = c.offset;
            // The predicate takes the offset as asked, before any normalising.
            EXPECT_EQ(board.FrameOffsetFits(c.offset), c.canvasWidth > 0);
            const int done = byProperties ? board.FrameProperties(record, true) : board.SetFrameOffset(offset);
            EXPECT_EQ(done, c.canvasWidth > 0 ? 1 : 0);
            // A refused placement keeps the 4 x 3 canvas, the old delay and every offset at 0.
            if (c.canvasWidth == 0) {
                EXPECT_EQ(board.CanvasWidth(), 4);
                EXPECT_EQ(board.CanvasHeight(), 3);
                EXPECT_NE(board.Delay(), 70);
                for (int plane = 0; plane < board.PlaneCount(); ++plane)
                    EXPECT_EQ(CGeoPoint(board.Plane(plane)->offsetX, board.Plane(plane)->offsetY), CGeoPoint(0, 0));
                continue;
            }
            EXPECT_EQ(board.CanvasWidth(), c.canvasWidth);
            EXPECT_EQ(board.CanvasHeight(), c.canvasHeight);
            // A's alpha keeps A's x offset.
            EXPECT_EQ(board.Plane(1)->offsetX, board.Plane(0)->offsetX);
        }
    }
}

// Frame B, 1 x 3, at the right end of a canvas as wide as a plane may be:
// it may change its size where that keeps the canvas so, and nowhere else.
TEST(Properties, NoSizeChangeStretchesTheCanvasPastAPlanesSide)
{
    // A quarter turn makes B 3 x 1, and a scale to 3 x 3 widens it; both pass the canvas's right
    // edge. A half turn and a scale to 1 x 5 keep B 1 wide. A 2 x 3 canvas anchored left and top
    // adds a column on the right and is refused, while with no anchor flags it is expected to fit.
    const struct {
        const char* name;
        std::function<bool(const ImageBoard&)> fits;
        std::function<int(ImageBoard&)> change;
        bool done;
    } cases[] = {
        {"quarter turn", [](const ImageBoard& b) { return b.TransformFits(kTurnClockwise); },
         [](ImageBoard& b) { return b.Transform(kTurnClockwise); }, false},
        {"half turn", [](const ImageBoard& b) { return b.TransformFits(kTurnHalf); },
         [](ImageBoard& b) { return b.Transform(kTurnHalf); }, true},
        {"taller", [](const ImageBoard& b) { return b.ScaleFits(1, 5, 0); },
         [](ImageBoard& b) { return b.ScaleImage(1, 5, 0); }, true},
        {"wider", [](const ImageBoard& b) { return b.ScaleFits(3, 3, 0); },
         [](ImageBoard& b) { return b.ScaleImage(3, 3, 0); }, false},
        {"paper to the right", [](const ImageBoard& b) { return b.CanvasSizeFits(2, 3, kAnchorLeft | kAnchorTop); },
         [](ImageBoard& b) { return b.SetCanvasSize(2, 3, kAnchorLeft | kAnchorTop); }, false},
        {"paper to the left", [](const ImageBoard& b) { return b.CanvasSizeFits(2, 3, 0); },
         [](ImageBoard& b) { return b.SetCanvasSize(2, 3, 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBoard board;
        MakeFarFrame(board);
        ASSERT_EQ(board.CanvasWidth(), kMaxPlaneSide);
        // The Fits predicate must say beforehand what the change does.
        EXPECT_EQ(c.fits(board), c.done);
        EXPECT_EQ(c.change(board) != 0, c.done);
        EXPECT_LE(board.CanvasWidth(), kMaxPlaneSide);
        // A refused change leaves B's size and offset as they were.
        if (!c.done) {
            EXPECT_EQ(board.Width(), 1);
            EXPECT_EQ(board.Height(), 3);
            EXPECT_EQ(board.Offset(), CGeoPoint(kMaxPlaneSide - 1, 0));
        }
    }
}

// What the size dialogs are told: a new size the frame's planes could have
// that the canvas of every frame could not hold. A size the frame has, one
// no plane can have, or one placed where the canvas keeps, is no stretch.
TEST(Properties, ASizeThatOnlyTheFramesCanvasRefusesIsToldApart)
{
    // True only when the planes could take the new size and the canvas of all frames could not.
    // B's present 1 x 3, a side past kMaxPlaneSide, and an anchoring that keeps the canvas all
    // give false.
    const struct {
        const char* name;
        std::function<bool(const ImageBoard&)> stretches;
        bool expected;
    } cases[] = {
        {"paper to the right", [](const ImageBoard& b) { return b.CanvasSizeStretches(2, 3, kAnchorLeft | kAnchorTop); }, true},
        {"paper to the left", [](const ImageBoard& b) { return b.CanvasSizeStretches(2, 3, 0); }, false},
        {"paper as it is", [](const ImageBoard& b) { return b.CanvasSizeStretches(1, 3, kAnchorLeft | kAnchorTop); }, false},
        {"paper past a plane", [](const ImageBoard& b) { return b.CanvasSizeStretches(kMaxPlaneSide + 1, 3, kAnchorLeft); }, false},
        {"paper in percent", [](const ImageBoard& b) { return b.CanvasSizeStretches(30000, 10000, kAnchorLeft | kWidthPercent | kHeightPercent); }, true},
        {"wider", [](const ImageBoard& b) { return b.ScaleStretches(3, 3, 0); }, true},
        {"taller", [](const ImageBoard& b) { return b.ScaleStretches(1, 5, 0); }, false},
        {"scaled as it is", [](const ImageBoard& b) { return b.ScaleStretches(1, 3, 0); }, false},
        {"scaled past a plane", [](const ImageBoard& b) { return b.ScaleStretches(kMaxPlaneSide + 2, 3, 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBoard board;
        MakeFarFrame(board);
        EXPECT_EQ(c.stretches(board), c.expected);
    }
    // The frame at the canvas's left edge scales about its centre: two
    // pixels wider reach one past that edge and move the far frame right.
    ImageBoard board;
    MakeFarFrame(board);
    board.GotoFrame(0, 0);
    EXPECT_TRUE(board.ScaleStretches(6, 3, 0));
    EXPECT_FALSE(board.ScaleStretches(5, 3, 0));
    // A lone frame has no other frames to stretch the canvas past.
    ImageBoard lone;
    ASSERT_EQ(lone.Create(1, 3, 8, 0), 1);
    // Even kMaxPlaneSide wide is no stretch for a lone frame.
    EXPECT_FALSE(lone.CanvasSizeStretches(kMaxPlaneSide, 3, kAnchorLeft | kAnchorTop));
    EXPECT_FALSE(lone.ScaleStretches(kMaxPlaneSide, 3, 0));
}

} // namespace

namespace {

TEST(Channels, ForFramePlanesVisitsImageThenAlphaAndKeepsTheChannel)
{
    ImageBoard board;
    MakeTwoFrames(board);
    // Puts A's alpha plane to work before the walk.
    board.ChangeChannel(1);
    std::vector<int> visited;
    // A quarter turn's size change done to both planes.
    const int result = board.ForFramePlanes([&board, &visited] {
        visited.push_back(board.CurrentChannel());
        // Swaps width and height, passing CurrentChannel() != 0 as the last argument; afterwards
        // record 1 still carries PlaneIsChannel.
        return board.Create(board.Height(), board.Width(), board.BitsPerPixel(), 0, 0, board.Style(),
                            board.CurrentChannel() != 0);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(visited, (std::vector<int>{0, 1}));
    // The channel current before the walk is current again after it.
    EXPECT_EQ(board.CurrentChannel(), 1);
    EXPECT_EQ(board.Plane(0)->width, 3);
    EXPECT_EQ(board.Plane(0)->height, 4);
    EXPECT_EQ(board.Plane(1)->width, 3);
    EXPECT_EQ(board.Plane(1)->height, 4);
    EXPECT_TRUE(board.Plane(1)->flags & PlaneIsChannel);
    EXPECT_TRUE(board.IsGreyScale());

    // Frame B has no alpha, so only its image plane is visited.
    board.GotoFrame(1, 0);
    visited.clear();
    board.ForFramePlanes([&board, &visited] {
        visited.push_back(board.CurrentChannel());
        return 1;
    });
    EXPECT_EQ(visited, (std::vector<int>{0}));
}

} // namespace

namespace {

// An initialised frame gets its alpha plane from its model, never an empty
// record that the plane walk would take for a frame.
TEST(Frames, InitialisedFrameHasOnlyThePlanesItsModelHas)
{
    for (bool modelAlpha : {false, true}) {
        ImageBoard board;
        ASSERT_EQ(board.Create(3, 2, 8, 0), 1);
        if (modelAlpha) {
            ASSERT_EQ(board.AddChannelToCurrent(), 1);
            board.StorePlane();
            board.SelectPlane(0, 0, true);
        }
        // Inserts an initialised frame after the current one, which serves as its model; every
        // record, the new ones included, is 3 wide.
        ASSERT_EQ(board.InsertFrame(false, -1, 2, true), 1);
        EXPECT_EQ(board.FrameCount(), 2);
        EXPECT_EQ(board.PlaneCount(), modelAlpha ? 4 : 2) << modelAlpha;
        EXPECT_EQ(board.HasChannel(1), modelAlpha);
        // With alpha the first frame takes records 0 and 1, so frame 1 starts at record 2.
        EXPECT_EQ(board.PlaneIndex(1, 0), modelAlpha ? 2 : 1);
        for (int plane = 0; plane < board.PlaneCount(); ++plane)
            EXPECT_EQ(board.Plane(plane)->width, 3) << plane;
    }
}

} // namespace

// Every operation that adds, removes, moves or re-flags planes, and the undo
// of each, in a seeded order: the frame index always agrees with a plain
// walk of the plane array.
TEST(Frames, PlaneIndexAgreesWithAWalkOfThePlanesThroughEveryFrameOperation)
{
    ScopedScriptedUi ui;
    // The undo depth of 8 lets several pushed steps be undone in a row.
    g_global.m_undoDepth = 8;
    // A fixed seed replays the same 600 steps, so a failing step can be reached again.
    std::mt19937 random(1);
    // pick(n) gives a number from 0 to n - 1.
    auto pick = [&random](int count) { return int(random() % uint32_t(count)); };
    ImageBoard board;
    ASSERT_EQ(board.Create(3, 2, 8, 0), 1);
    CGeoRect dirty;
    for (int step = 0; step < 600; ++step) {
        const int frames = board.FrameCount();
        const int operation = pick(9);
        switch (operation) {
        case 0:
            // Frames are capped at 12 here; the insert position runs from -1 to the frame count.
            if (frames < 12) {
                board.PushUndo(UndoIdAddFrame, UndoStructural);
                board.InsertFrame(pick(2) != 0, pick(frames + 2) - 1, 1, true);
            }
            break;
        case 1:
            // Each undo step is pushed before its change, whether or not the change is then
            // refused.
            board.PushUndo(UndoIdDeleteFrame, 0x50FFF);
            board.DeleteFrame();
            break;
        case 2: {
            // A refused move leaves its step, whose undo moves a frame all the same.
            const bool forward = pick(2) != 0;
            board.PushUndo(forward ? UndoIdMoveFrameForward : UndoIdMoveFrameBackward, UndoStructural);
            if (forward)
                board.MoveFrameForward();
            else
                board.MoveFrameBackward();
            break;
        }
        case 3:
            // Frame indexes up to the count, and channel 1 on frames without alpha, are asked for
            // too, so refused calls are exercised as well.
            board.GotoFrame(pick(frames + 1), pick(2));
            break;
        case 4:
            board.PushUndo(UndoIdAddChannel, UndoStructural);
            board.AddChannelToCurrent();
            break;
        case 5:
            board.PushUndo(UndoIdDeleteChannel, 0x60FFF);
            board.DeleteChannel();
            break;
        case 6:
            board.ChangeChannel(pick(2));
            break;
        case 7:
            // Index -1 and the last frame have no pair to swap with.
            board.SwapFrames(pick(frames + 1) - 1);
            break;
        default:
            board.Undo(dirty);
            break;
        }
        const std::string disagreement = planewalk::PlaneIndexDisagreement(board);
        // The message names the step and the operation that broke the agreement.
        ASSERT_TRUE(disagreement.empty()) << "step " << step << ", operation " << operation << ": " << disagreement;
    }
}

// A flag word stored from the working copy moves the frames after its plane
// as a flag set on the record does.
TEST(Frames, PlaneIndexFollowsAnAlphaFlagStoredFromTheWorkingCopy)
{
    // A one-frame board with alpha, its image plane current, to copy from.
    ImageBoard withAlpha;
    ASSERT_EQ(withAlpha.Create(2, 2, 8, 0), 1);
    ASSERT_EQ(withAlpha.AddChannelToCurrent(), 1);
    withAlpha.StorePlane();
    ASSERT_EQ(withAlpha.SelectPlane(0, 0, true), 1);
    ImageBoard board;
    ASSERT_EQ(board.Create(2, 2, 8, 0), 1);
    // Two frames without alpha, so frame 1 starts at record 1.
    ASSERT_EQ(board.InsertFrame(false, 1, 1, true), 1);
    board.StorePlane();
    ASSERT_EQ(board.SelectPlane(0, 0, true), 1);
    ASSERT_EQ(board.PlaneIndex(1, 0), 1);
    // After the copy, frame 0's record carries PlaneHasChannel, and the index must move frame 1 as
    // if the flag had been set on the record directly.
    ASSERT_EQ(board.Copy(withAlpha, true), 1);
    ASSERT_TRUE(board.Plane(0)->flags & PlaneHasChannel);
    EXPECT_EQ(planewalk::PlaneIndexDisagreement(board), "");
}
