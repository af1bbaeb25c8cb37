#include "engine/imageboard.h"
#include "engine/planealloc.h"
#include "engine/planetransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// Column x of every row holds x + 1 in red (never the white background).
void FillColumns(ImageBoard& board)
{
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            board.SetPixel(x, y, uint32_t(x + 1));
}

TEST(BoardTransform, CanvasSizeAnchorsKeepTheOldColumns)
{
    struct Case { int width; uint32_t flags; int firstOld; int oldColumn; };
    // Where old column oldColumn lands, for a 100 x 50 plane.
    const Case cases[] = {{120, kAnchorLeft | kAnchorTop, 0, 0},
                          {120, kAnchorTop, 20, 0},
                          {120, kAnchorCentre | kAnchorTop, 10, 0},
                          {80, kAnchorCentre | kAnchorTop, 0, 10}};
    for (const Case& c : cases) {
        ImageBoard board;
        ASSERT_EQ(board.Create(100, 50, 24), 1);
        FillColumns(board);
        ASSERT_EQ(board.SetCanvasSize(c.width, 50, c.flags), 1);
        ASSERT_EQ(board.Width(), c.width);
        for (int x = 0; x < c.width; ++x) {
            const int old = x - c.firstOld + c.oldColumn;
            const uint32_t expected = old >= 0 && old < 100 ? uint32_t(old + 1) : kWhite;
            ASSERT_EQ(board.GetPixel(x, 25), expected) << c.width << " flags " << c.flags << " x " << x;
        }
    }
    ImageBoard same;
    same.Create(100, 50, 24);
    EXPECT_EQ(same.SetCanvasSize(100, 50, 0), 0);
    EXPECT_EQ(same.SetCanvasSize(10000, 10000, kWidthPercent | kHeightPercent), 0);
    EXPECT_EQ(same.SetCanvasSize(0, 50, 0), 0);
}

TEST(BoardTransform, OffsetCanvasAddsABorder)
{
    ImageBoard board;
    board.Create(30, 20, 24);
    FillColumns(board);
    ASSERT_EQ(board.OffsetCanvas({-10, -10, 40, 30}), 1);
    EXPECT_EQ(board.Width(), 50);
    EXPECT_EQ(board.Height(), 40);
    EXPECT_EQ(board.CanvasWidth(), 50);
    EXPECT_EQ(board.CanvasHeight(), 40);
    EXPECT_EQ(board.Offset(), CGeoPoint(0, 0));
    EXPECT_EQ(board.GetPixel(9, 10), kWhite);
    EXPECT_EQ(board.GetPixel(10, 10), 1u);
    EXPECT_EQ(board.GetPixel(39, 29), 30u);
    EXPECT_EQ(board.GetPixel(40, 29), kWhite);
    // A rectangle beside the plane keeps no pixel but is no fault.
    ASSERT_EQ(board.OffsetCanvas({100, 0, 110, 5}), 1);
    EXPECT_EQ(board.GetPixel(5, 2), kWhite);
}

// A rectangle of the plane's own size that lies elsewhere still leaves
// background where no old pixel lands, as a rectangle of another size does;
// in the plane's own place it keeps every pixel.
TEST(BoardTransform, OffsetCanvasOfTheSameSizeFillsWhatItUncovers)
{
    for (const int shift : {0, 5, -3}) {
        ImageBoard board;
        board.Create(30, 20, 24);
        FillColumns(board);
        ASSERT_EQ(board.OffsetCanvas({shift, 0, 30 + shift, 20}), 1);
        EXPECT_EQ(board.Width(), 30);
        for (int x = 0; x < 30; ++x) {
            const int old = x + shift;
            const uint32_t expected = old >= 0 && old < 30 ? uint32_t(old + 1) : kWhite;
            EXPECT_EQ(board.GetPixel(x, 7), expected) << "shift " << shift << " column " << x;
        }
    }
}

TEST(BoardTransform, ScaleImageByPercentAndSmoothPaletteSampling)
{
    ImageBoard board;
    board.Create(101, 101, 24);
    EXPECT_EQ(board.ScaleImage(5000, 5000, kWidthPercent | kHeightPercent), 1);
    EXPECT_EQ(board.Width(), 51);
    EXPECT_EQ(board.Height(), 51);
    EXPECT_EQ(board.ScaleImage(51, 51, kSmoothResample), 0);

    ImageBoard palette;
    palette.Create(4, 1, 8);
    for (int x = 0; x < 4; ++x)
        palette.SetPixel(x, 0, uint32_t(10 * x + 10));
    palette.Resample(2, 1, kSmoothResample);
    EXPECT_EQ(palette.GetPixel(0, 0), 10u);
    EXPECT_EQ(palette.GetPixel(1, 0), 30u);

    ImageBoard deep;
    deep.Create(4, 1, 24);
    for (int x = 0; x < 4; ++x)
        deep.SetPixel(x, 0, uint32_t(10 * x + 10));
    deep.Resample(2, 1, kSmoothResample);
    EXPECT_EQ(deep.GetPixel(0, 0), 15u);
    EXPECT_EQ(deep.GetPixel(1, 0), 35u);
}

// A turned or scaled plane of one colour is byte for byte the plane made at
// its new size in that colour: the bytes of a row that hold no pixel (its
// padding, the bits after a packed row's last pixel) take the background as
// they do in a new plane, so a turn that gives back the same picture gives
// back the same bytes.
TEST(BoardTransform, TurnedAndScaledPlanesKeepTheBackgroundWhereNoPixelIs)
{
    const struct {
        const char* name;
        std::function<int(ImageBoard&)> change;
    } changes[] = {
        {"quarter turn", [](ImageBoard& b) { return b.Transform(kTurnClockwise); }},
        {"counter-clockwise turn", [](ImageBoard& b) { return b.Transform(kTurnCounterClockwise); }},
        {"enlarged", [](ImageBoard& b) { return b.ScaleImage(7, 2, 0); }},
        {"enlarged smoothly", [](ImageBoard& b) { return b.ScaleImage(7, 2, kSmoothResample); }},
        {"shrunk smoothly", [](ImageBoard& b) { return b.ScaleImage(2, 1, kSmoothResample); }},
    };
    const auto plain = [](ImageBoard& b, int width, int height, int bits) {
        ASSERT_EQ(b.Create(width, height, bits, 0x5A6B7C), 1);
        b.SetBackground(bits > 8 ? 0x5A6B7Cu : 1u, bits > 8 ? 0x5A6B7Cu : 1u);
        b.Clear();
    };
    for (const int bits : {1, 4, 8, 24}) {
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(bits) + " bits");
            ImageBoard board;
            plain(board, 3, 3, bits);
            ASSERT_EQ(c.change(board), 1);
            ImageBoard made;
            plain(made, board.Width(), board.Height(), bits);
            EXPECT_EQ(std::vector<uint8_t>(board.Pixels(), board.Pixels() + board.ByteCount()),
                      std::vector<uint8_t>(made.Pixels(), made.Pixels() + made.ByteCount()));
        }
    }
}

TEST(BoardTransform, QuarterTurnsTurnTheAlphaChannelToo)
{
    for (int code : {kTurnClockwise, kTurnCounterClockwise}) {
        ImageBoard board;
        board.Create(3, 2, 24);
        board.SetPixel(0, 0, 0x123456);
        ASSERT_EQ(board.AddChannelToCurrent(), 1);
        ASSERT_TRUE(board.HasChannel());
        board.SelectPlane(0, 1, true);
        board.SetPixel(0, 0, 200);
        board.StorePlane();
        board.SelectPlane(0, 0, true);
        ASSERT_EQ(board.Transform(code), 1);
        EXPECT_EQ(board.Width(), 2);
        EXPECT_EQ(board.Height(), 3);
        const CGeoPoint corner = code == kTurnClockwise ? CGeoPoint(1, 0) : CGeoPoint(0, 2);
        EXPECT_EQ(board.GetPixel(corner.x, corner.y), 0x123456u);
        const PlaneRecord* alpha = board.Plane(board.PlaneIndex(0, 1));
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(alpha->width, 2);
        EXPECT_EQ(alpha->height, 3);
        EXPECT_EQ(board.GetPlanePixel(board.PlaneIndex(0, 1), corner.x, corner.y), 200u);
        EXPECT_EQ(board.CurrentChannel(), 0);
    }
}

// A turn or flip goes through both planes of the frame and leaves each shown
// or hidden as it was: a hidden alpha channel is not brought up over the
// picture, nor a hidden image plane under the channel worked on.
TEST(BoardTransform, TurnsAndFlipsLeaveEachPlaneShownOrHiddenAsItWas)
{
    for (int code : {int(kMirrorLeftRight), int(kMirrorTopBottom), int(kTurnHalf), int(kTurnClockwise),
                     int(kTurnCounterClockwise), 450}) {
        for (int hidden : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", hidden plane " << hidden);
            ImageBoard board;
            board.Create(4, 3, 24);
            ASSERT_EQ(board.AddChannelToCurrent(), 1);
            const int worked = 1 - hidden;
            board.SelectPlane(0, worked, true);
            ASSERT_EQ(board.SetChannelVisible(hidden, false), 1);
            ASSERT_EQ(board.Transform(code), 1);
            int32_t flags[2] = {0, 0};
            ASSERT_EQ(board.GetChannelFlags(flags), 2);
            EXPECT_EQ(flags[hidden] & PlaneShown, 0);
            EXPECT_NE(flags[worked] & PlaneShown, 0);
            EXPECT_EQ(board.CurrentChannel(), worked);
        }
    }
}

TEST(BoardTransform, CodesOutsideTheTableAreRefused)
{
    ImageBoard board;
    board.Create(4, 4, 24);
    for (int code : {0, 3600, 10000, 10006, -5})
        EXPECT_EQ(board.Transform(code), 0) << code;
    board.SetPixel(0, 0, 7);
    EXPECT_EQ(board.Transform(kMirrorLeftRight), 1);
    EXPECT_EQ(board.GetPixel(3, 0), 7u);
    EXPECT_EQ(board.Transform(kMirrorTopBottom), 1);
    EXPECT_EQ(board.GetPixel(3, 3), 7u);
    EXPECT_EQ(board.Transform(kTurnHalf), 1);
    EXPECT_EQ(board.GetPixel(0, 0), 7u);
}

TEST(BoardTransform, RotateBlockMarksCoverageWhereItWrites)
{
    ImageBoard dest, source, cover;
    dest.Create(40, 40, 24);
    source.Create(20, 10, 24);
    source.Fill(0x112233);
    cover.Create(40, 40, 8);
    cover.Fill(0);
    CGeoRect rect(10, 15, 30, 25);
    ASSERT_EQ(ImageBoard::RotateBlock(dest, source, nullptr, rect, 300, true, nullptr, &cover), 1);
    int written = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool painted = dest.GetPixel(x, y) != kWhite;
            ASSERT_EQ(cover.GetPixel(x, y) == 255, painted) << x << "," << y;
            written += painted;
            if (painted) {
                ASSERT_TRUE(rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom);
            }
        }
    EXPECT_GT(written, 150);

    // Turned wholly beyond the destination: nothing written, an empty area.
    for (const CGeoRect& beyond : {CGeoRect(60, 5, 80, 15), CGeoRect(5, 60, 25, 70),
                                   CGeoRect(-40, -30, -20, -20)}) {
        dest.Fill(kWhite);
        CGeoRect r = beyond;
        ASSERT_EQ(ImageBoard::RotateBlock(dest, source, nullptr, r, 300, false, nullptr, nullptr), 1);
        EXPECT_TRUE(r.Width() == 0 || r.Height() == 0) << r.left << "," << r.top << "," << r.right << ","
                                                       << r.bottom;
        EXPECT_GE(r.Width(), 0);
        EXPECT_GE(r.Height(), 0);
        EXPECT_EQ(dest.GetPixel(39, 39), kWhite);
        EXPECT_EQ(dest.GetPixel(0, 0), kWhite);
    }
}

} // namespace

namespace {

// Both planes of a frame with an alpha channel keep one size and place.
TEST(BoardTransform, CanvasChangesAndRotationsReachTheAlphaChannel)
{
    ImageBoard board;
    board.Create(100, 100, 24);
    board.Fill(0x000001);
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    board.SelectPlane(0, 1, true);
    board.Fill(9);
    board.StorePlane();
    board.SelectPlane(0, 0, true);
    const int alpha = board.PlaneIndex(0, 1);

    ASSERT_EQ(board.Transform(450), 1);
    for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}})
        EXPECT_EQ(board.GetPlanePixel(alpha, x, y), 9u);
    EXPECT_EQ(board.GetPixel(50, 50), 1u);

    ASSERT_EQ(board.SetCanvasSize(120, 80, kAnchorLeft | kAnchorTop), 1);
    const PlaneRecord* a = board.Plane(alpha);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 120);
    EXPECT_EQ(a->height, 80);
    EXPECT_EQ(board.Width(), 120);
    EXPECT_EQ(board.GetPlanePixel(alpha, 50, 50), 9u);

    ASSERT_EQ(board.ScaleImage(60, 40, kSmoothResample), 1);
    EXPECT_EQ(board.Plane(alpha)->width, 60);
    EXPECT_EQ(board.Plane(alpha)->height, 40);
    EXPECT_EQ(board.Plane(board.PlaneIndex(0, 0))->width, 60);
}

TEST(BoardTransform, RotateBlockCarriesOnlyMaskedPixels)
{
    ImageBoard dest, source, mask;
    dest.Create(10, 10, 24);
    source.Create(4, 4, 24);
    source.Fill(0x000005);
    mask.Create(4, 4, 8);
    mask.SetGreyPalette();
    mask.Fill(0);
    mask.SetPixel(0, 0, 255);
    mask.SetPixel(3, 3, 255);
    CGeoRect rect(3, 3, 7, 7);
    ASSERT_EQ(ImageBoard::RotateBlock(dest, source, &mask, rect, 1800, false, nullptr, nullptr), 1);
    EXPECT_EQ(dest.GetPixel(6, 6), 5u);
    EXPECT_EQ(dest.GetPixel(3, 3), 5u);
    EXPECT_EQ(dest.GetPixel(4, 3), 0xFFFFFFu);
    // The exclusive corners turn about the middle pixel: the area grows by one.
    EXPECT_EQ(rect, CGeoRect(2, 2, 7, 7));
}

} // namespace

namespace {

// A width x height plane of the depth, with an 8-bit alpha channel when asked;
// the image plane current.
void MakeFrame(ImageBoard& board, int width, int height, int bits, bool alpha)
{
    ASSERT_EQ(board.Create(width, height, bits), 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            board.SetPixel(x, y, uint32_t((x + y) & 1));
    if (!alpha)
        return;
    ASSERT_EQ(board.AddChannelToCurrent(), 1);
    board.SelectPlane(0, 1, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            board.SetPixel(x, y, uint32_t(x * 16 + y));
    board.StorePlane();
    board.SelectPlane(0, 0, true);
}

struct PlaneBytes {
    int width = 0;
    int height = 0;
    CGeoPoint offset;
    std::vector<uint8_t> pixels;

    bool operator==(const PlaneBytes&) const = default;
};

std::vector<PlaneBytes> Planes(ImageBoard& board)
{
    board.StorePlane();
    std::vector<PlaneBytes> planes;
    for (int i = 0; i < board.PlaneCount(); ++i) {
        const PlaneRecord& r = *board.Plane(i);
        planes.push_back({r.width, r.height, CGeoPoint(r.offsetX, r.offsetY), r.pixels});
    }
    return planes;
}

} // namespace

// The 1 GiB limit counts each plane at its own depth, and the alpha plane
// (8 bits a pixel) reaches it long before a 1-bit image plane does: a size
// either plane cannot have changes neither, and the result says so.
TEST(BoardTransform, EachPlaneOfTheFrameIsCountedAtItsOwnDepth)
{
    const struct {
        int bits;
        bool alpha;
        int width;
        int height;
        bool fits;
    } cases[] = {
        {1, false, 65535, 65535, true},   // 512 MiB
        {1, true, 32768, 32768, true},    // the alpha plane exactly 1 GiB
        {1, true, 32769, 32768, false},   // its rows padded past it
        {1, true, 32769, 32769, false},
        {4, false, 65535, 32768, true},
        {4, false, 65535, 32769, false},
        {4, true, 32769, 32769, false},
        {8, false, 32768, 32768, true},
        {8, false, 32769, 32769, false},
        {24, false, 65535, 5461, true},
        {24, false, 65535, 5462, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + (c.alpha ? " bits with alpha " : " bits ") + std::to_string(c.width)
                     + "x" + std::to_string(c.height));
        ImageBoard board;
        MakeFrame(board, 8, 6, c.bits, c.alpha);
        EXPECT_EQ(board.CanvasSizeFits(c.width, c.height, kAnchorLeft | kAnchorTop), c.fits);
        EXPECT_EQ(board.ScaleFits(c.width, c.height, 0), c.fits);
        if (c.fits)
            continue;
        // Refused before a plane is touched.
        const std::vector<PlaneBytes> before = Planes(board);
        EXPECT_EQ(board.SetCanvasSize(c.width, c.height, kAnchorLeft | kAnchorTop), 0);
        EXPECT_EQ(Planes(board), before);
        EXPECT_EQ(board.ScaleImage(c.width, c.height, 0), 0);
        EXPECT_EQ(Planes(board), before);
        EXPECT_EQ(board.OffsetCanvas(CGeoRect(0, 0, c.width, c.height)), 0);
        EXPECT_EQ(Planes(board), before);
        EXPECT_EQ(board.Width(), 8);
        EXPECT_EQ(board.CanvasWidth(), 8);
    }

    // A size both planes can have changes both, and says so.
    ImageBoard board;
    MakeFrame(board, 8, 6, 1, true);
    ASSERT_EQ(board.SetCanvasSize(20, 10, kAnchorLeft | kAnchorTop), 1);
    ASSERT_EQ(board.ScaleImage(10, 5, 0), 1);
    for (const PlaneBytes& plane : Planes(board)) {
        EXPECT_EQ(plane.width, 10);
        EXPECT_EQ(plane.height, 5);
    }
}

// Memory that runs out once the limits have passed: the planes change
// together (1) or neither does (0), whichever plane's buffer cannot be had,
// on either depth and with either plane current. Each plane that changes
// size or turns takes one new buffer; flips work in place.
TEST(BoardTransform, AFailedAllocationChangesNeitherPlane)
{
    const struct {
        const char* what;
        std::function<int(ImageBoard&)> run;
        int allocations;
    } cases[] = {
        {"canvas size", [](ImageBoard& b) { return b.SetCanvasSize(13, 4, kAnchorCentre | kAnchorMiddle); }, 2},
        {"offset canvas", [](ImageBoard& b) { return b.OffsetCanvas(CGeoRect(-2, 1, 7, 9)); }, 2},
        {"offset canvas of the same size", [](ImageBoard& b) { return b.OffsetCanvas(CGeoRect(3, -1, 11, 5)); }, 2},
        {"scale", [](ImageBoard& b) { return b.ScaleImage(13, 4, 0); }, 2},
        {"smooth scale", [](ImageBoard& b) { return b.ScaleImage(5, 11, kSmoothResample); }, 2},
        {"quarter turn", [](ImageBoard& b) { return b.Transform(kTurnClockwise); }, 2},
        {"quarter turn back", [](ImageBoard& b) { return b.Transform(kTurnCounterClockwise); }, 2},
        {"rotation", [](ImageBoard& b) { return b.Transform(300); }, 2},
        {"half turn", [](ImageBoard& b) { return b.Transform(kTurnHalf); }, 0},
        {"mirror", [](ImageBoard& b) { return b.Transform(kMirrorTopBottom); }, 0},
    };
    for (const auto& c : cases) {
        for (const int bits : {1, 24}) {
            for (const int channel : {0, 1}) {
                SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(bits) + " bits, channel "
                             + std::to_string(channel));
                const auto make = [&](ImageBoard& board) {
                    MakeFrame(board, 8, 6, bits, true);
                    board.SelectPlane(0, channel, true);
                };
                ImageBoard done;
                make(done);
                ASSERT_EQ(c.run(done), 1);
                const std::vector<PlaneBytes> after = Planes(done);
                for (int allowed = 0;; ++allowed) {
                    ImageBoard board;
                    make(board);
                    const std::vector<PlaneBytes> before = Planes(board);
                    LimitPlaneAllocations(allowed);
                    const int result = c.run(board);
                    const int refused = RefusedPlaneAllocations();
                    LimitPlaneAllocations(-1);
                    EXPECT_EQ(board.CurrentChannel(), channel) << allowed;
                    if (refused == 0) {
                        EXPECT_EQ(result, 1) << allowed;
                        EXPECT_EQ(Planes(board), after) << allowed;
                        EXPECT_EQ(board.CanvasWidth(), done.CanvasWidth());
                        EXPECT_EQ(board.CanvasHeight(), done.CanvasHeight());
                        EXPECT_EQ(allowed, c.allocations);
                        break;
                    }
                    EXPECT_EQ(result, 0) << allowed;
                    EXPECT_EQ(Planes(board), before) << allowed;
                    EXPECT_EQ(board.CanvasWidth(), 8) << allowed;
                    EXPECT_EQ(board.CanvasHeight(), 6) << allowed;
                    ASSERT_LT(allowed, 10);
                }
            }
        }
    }
}

// Sizes and percentages of any value are answered, never wrapped: past a
// plane's side they are refused, and a large percentage of a small plane is
// a size like any other.
TEST(BoardTransform, SizesOfAnyWordAreAnsweredWithoutWrapping)
{
    const struct {
        int width;
        int height;
        uint32_t flags;
        bool fits;
        int newWidth;
    } cases[] = {
        {7000000, 10000, kWidthPercent | kHeightPercent, true, 2800},      // 70000 percent
        {163837500, 10000, kWidthPercent | kHeightPercent, true, 65535},   // the widest there is
        {163840000, 10000, kWidthPercent | kHeightPercent, false, 0},
        {INT32_MAX, 3, kWidthPercent, false, 0},
        {INT32_MIN, 3, kWidthPercent, false, 0},
        {INT32_MIN, 3, 0, false, 0},
        {INT32_MAX, INT32_MIN, 0, false, 0},
        {0, 3, 0, false, 0},
        {-4, 3, 0, false, 0},
        {4, 3, 0, false, 0},   // the size it has
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " flags " + std::to_string(c.flags));
        for (const bool scale : {false, true}) {
            ImageBoard board;
            MakeFrame(board, 4, 3, 24, false);
            EXPECT_EQ(scale ? board.ScaleFits(c.width, c.height, c.flags) : board.CanvasSizeFits(c.width, c.height, c.flags),
                      c.fits);
            const int done = scale ? board.ScaleImage(c.width, c.height, c.flags)
                                   : board.SetCanvasSize(c.width, c.height, c.flags);
            EXPECT_EQ(done, c.fits ? 1 : 0);
            EXPECT_EQ(board.Width(), c.fits ? c.newWidth : 4);
            EXPECT_EQ(board.Height(), 3);
        }
    }
}
