/*
 * Tests the ellipse rasteriser and the coverage-mask helpers directly, without a board.
 * EllipseSpans reports a filled ellipse as horizontal spans (x1 to x2 inclusive on row y) and
 * EllipsePoints reports single outline points, both over a rect whose right and bottom are
 * included; the tests rebuild them into text grids or point sets and check shape, symmetry and
 * connectedness. The mask tests build 8-bit PlaneBuffers and check BuildCoverageMask's feathering,
 * SmoothMaskEdges' halving of single steps, and BlurMask against box sums worked out by hand.
 */
#include "engine/coverage.h"
#include "engine/ellipse.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Rows of a filled ellipse as text, '#' covered.
std::vector<std::string> FilledRows(const CGeoRect& r)
{
    // Height + 1 rows of Width + 1 characters, because spans include the right and bottom edges:
    // (0, 0, 4, 4) gives a 5 by 5 grid, and y - r.top, x - r.left index into it.
    std::vector<std::string> rows(size_t(r.Height() + 1), std::string(size_t(r.Width() + 1), '.'));
    EllipseSpans(r, [&](int x1, int x2, int y) {
        for (int x = x1; x <= x2; ++x)
            rows[size_t(y - r.top)][size_t(x - r.left)] = '#';
    });
    return rows;
}

TEST(Ellipse, FilledSpansOfSmallRects)
{
    // Only the four corner pixels are cut from the 5 by 5 grid; the 5 by 3 rect gives 6 columns by
    // 4 rows.
    EXPECT_EQ(FilledRows({0, 0, 4, 4}),
              (std::vector<std::string>{".###.", "#####", "#####", "#####", ".###."}));
    EXPECT_EQ(FilledRows({0, 0, 5, 3}),
              (std::vector<std::string>{".####.", "######", "######", ".####."}));
    int count = 0;
    for (const std::string& row : FilledRows({0, 0, 10, 10}))
        for (char c : row)
            count += c == '#';
    EXPECT_EQ(count, 97);
    // The top row of the 10 by 10 ellipse is five pixels wide, columns 3..7, centred on 5.
    EXPECT_EQ(FilledRows({0, 0, 10, 10}).front(), "...#####...");
}

TEST(Ellipse, OutlineOfTenByTenIsASymmetricRing)
{
    std::set<std::pair<int, int>> points;
    // A set, so a point reported twice is counted once; the ring's top row matches the filled top
    // row.
    EllipsePoints({0, 0, 10, 10}, [&](int x, int y) { points.insert({x, y}); });
    const std::vector<std::string> expected = {
        "...#####...", "..#.....#..", ".#.......#.", "#.........#", "#.........#",
        "#.........#", "#.........#", "#.........#", ".#.......#.", "..#.....#..",
        "...#####..."};
    std::vector<std::string> got(11, std::string(11, '.'));
    for (auto [x, y] : points)
        got[size_t(y)][size_t(x)] = '#';
    EXPECT_EQ(got, expected);
}

// Decision values pass 2^31 here: a 32-bit rasteriser comes apart.
TEST(Ellipse, LargeEllipseIsSymmetricAndClosed)
{
    // A square and a rect with an odd height, both large enough that the rasteriser's decision
    // values grow past 2^31.
    for (const CGeoRect& r : {CGeoRect(0, 0, 2000, 2000), CGeoRect(0, 0, 2000, 1501)}) {
        std::map<int, std::pair<int, int>> extent;
        EllipseSpans(r, [&](int x1, int x2, int y) {
            // A row may be reported by several spans; the first inserts its extent and later ones
            // only widen it.
            auto [it, fresh] = extent.try_emplace(y, x1, x2);
            if (!fresh) {
                it->second.first = std::min(it->second.first, x1);
                it->second.second = std::max(it->second.second, x2);
            }
        });
        // Every row from top to bottom inclusive has at least one span.
        ASSERT_EQ(int(extent.size()), r.Height() + 1);
        EXPECT_EQ(extent.begin()->first, r.top);
        EXPECT_EQ(extent.rbegin()->first, r.bottom);
        int widest = 0;
        for (auto [y, span] : extent) {
            EXPECT_EQ(span.first + span.second, r.left + r.right) << "row " << y;
            // Vertical mirror: row y and row top + bottom - y have the same extent.
            const auto mirror = extent.at(r.top + r.bottom - y);
            EXPECT_EQ(mirror, span) << "row " << y;
            widest = std::max(widest, span.second - span.first);
        }
        // The widest span reaches from left to right, Width pixels apart.
        EXPECT_EQ(widest, r.Width());

        std::set<std::pair<int, int>> ring;
        EllipsePoints(r, [&](int x, int y) { ring.insert({x, y}); });
        for (auto [y, span] : extent) {
            // Each row's outermost filled pixels are also outline points, so fill and outline
            // agree.
            EXPECT_TRUE(ring.count({span.first, y})) << y;
            EXPECT_TRUE(ring.count({span.second, y})) << y;
        }
        // One 8-connected ring.
        std::set<std::pair<int, int>> seen{*ring.begin()};
        // A depth-first walk over the eight neighbours from one outline point; reaching as many
        // points as the ring holds means no piece is cut off.
        std::vector<std::pair<int, int>> todo{*ring.begin()};
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (ring.count({x + dx, y + dy}) && seen.insert({x + dx, y + dy}).second)
                        todo.push_back({x + dx, y + dy});
        }
        EXPECT_EQ(seen.size(), ring.size());
    }
}

// Row y of the mask as ints, so comparisons print numbers rather than characters.
std::vector<int> MaskRow(const PlaneRows& mask, int y)
{
    std::vector<int> out;
    for (int x = 0; x < mask.width; ++x)
        out.push_back(int(mask.Get(x, y)));
    return out;
}

TEST(CoverageMask, FeatherSteps)
{
    // A white square on opaque black: black's top byte is 0xFF, yet it is uncovered.
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    PlaneBuffer mask(20, 20, 8, false);
    BuildCoverageMask(mask.view, image, 3);
    // Feather 3: a covered pixel d = 1..3 steps in from the uncovered ones gets 255 * d / 4, so
    // 63, 127, 191 at x = 5, 6, 7, and 255 from x = 8 to x = 11.
    EXPECT_EQ(MaskRow(mask.view, 10),
              (std::vector<int>{0, 0, 0, 0, 0, 63, 127, 191, 255, 255, 255, 255, 191, 127, 63, 0,
                                0, 0, 0, 0}));
    EXPECT_EQ(MaskRow(mask.view, 5)[10], 63);
    // (6, 6) lies two pixels in from both the top and the left edge and gets the two-step value
    // 127.
    EXPECT_EQ(MaskRow(mask.view, 6)[6], 127);

    // The image border counts as uncovered; without feather the blue byte is copied.
    QImage full(6, 1, QImage::Format_RGB32);
    for (int x = 0; x < 6; ++x)
        full.setPixel(x, 0, qRgb(9, 9, 40 * x + 40));
    PlaneBuffer plain(6, 1, 8, false);
    BuildCoverageMask(plain.view, full, 0);
    // Feather 0 copies the blue byte: 40 * x + 40 gives 40..240.
    EXPECT_EQ(MaskRow(plain.view, 0), (std::vector<int>{40, 80, 120, 160, 200, 240}));
    BuildCoverageMask(plain.view, full, 1);
    // On a one-row image every pixel touches the border, so with feather 1 each value is scaled by
    // 1 / 2: 40 becomes 20, 240 becomes 120.
    EXPECT_EQ(MaskRow(plain.view, 0), (std::vector<int>{20, 40, 60, 80, 100, 120}));
}

// Builds an 8-bit mask from text, 255 for '#' and 0 otherwise; the width comes from the first row,
// so all rows must be as long.
PlaneBuffer MaskFromRows(const std::vector<std::string>& rows)
{
    PlaneBuffer mask(int(rows[0].size()), int(rows.size()), 8, false);
    for (int y = 0; y < mask.view.height; ++y)
        for (int x = 0; x < mask.view.width; ++x)
            mask.view.Put(x, y, rows[size_t(y)][size_t(x)] == '#' ? 255 : 0);
    return mask;
}

TEST(CoverageMask, EdgeSmoothingHalvesSingleSteps)
{
    PlaneBuffer band = MaskFromRows({"........", "........", "########", "########", "........"});
    SmoothMaskEdges(band.view);
    // A straight horizontal band has no step along its edge and stays 255.
    EXPECT_EQ(MaskRow(band.view, 2), std::vector<int>(8, 255));

    PlaneBuffer wall = MaskFromRows({"...#####", "...#####", "...#####", "...#####"});
    SmoothMaskEdges(wall.view);
    // A straight vertical edge is left alone too: (3, 1) keeps 255.
    EXPECT_EQ(MaskRow(wall.view, 1)[3], 255);

    PlaneBuffer step = MaskFromRows({"....####", "....####", "....####", "...#####", "...#####",
                                     "...#####"});
    SmoothMaskEdges(step.view);
    int halved = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            halved += step.view.Get(x, y) == 127;
    EXPECT_EQ(halved, 1);
    // The edge steps from column 4 to column 3 at row 3; only the pixel at the step, (3, 3), is
    // halved, to 255 / 2 = 127.
    EXPECT_EQ(step.view.Get(3, 3), 127u);
}

TEST(CoverageMask, BlurMatchesTheWindowSums)
{
    PlaneBuffer source = MaskFromRows({"..........", "..######..", ".########.", ".###..###.",
                                       ".########.", "..######..", "......#..."});
    for (int r = 0; r <= 4; ++r) {
        PlaneBuffer target(10, 7, 8, false);
        // The target starts at 7 so pixels where the source is 0 can be seen to be left untouched.
        std::fill(target.data.begin(), target.data.end(), uint8_t(7));
        BlurMask(target.view, source.view, r);
        const int b = r + 1;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 10; ++x) {
                if (source.view.Get(x, y) == 0) {
                    ASSERT_EQ(target.view.Get(x, y), 7u);
                    continue;
                }
                int sum = 0;
                // The window is b = r + 1 wide, starting r / 2 before the pixel: for r = 3 it
                // spans x - 1..x + 2. Pixels off the image add nothing but still count in the
                // divisor b * b; r = 0 copies the source.
                for (int j = y - r / 2; j < y - r / 2 + b; ++j)
                    for (int i = x - r / 2; i < x - r / 2 + b; ++i)
                        if (i >= 0 && j >= 0 && i < 10 && j < 7)
                            sum += int(source.view.Get(i, j));
                ASSERT_EQ(int(target.view.Get(x, y)), sum / (b * b)) << r << " " << x << "," << y;
            }
    }
    // Blurring a mask into itself reads the pixels as they were.
    PlaneBuffer same = MaskFromRows({"###", "###", "###"});
    BlurMask(same.view, same.view, 2);
    // Radius 2 gives a 3 by 3 window; the corner sees four in-bounds 255s, 4 * 255 / 9 = 113, and
    // the centre nine. Both values show the pixels were read before being overwritten.
    EXPECT_EQ(same.view.Get(0, 0), uint32_t(4 * 255 / 9));
    EXPECT_EQ(same.view.Get(1, 1), 255u);
}

} // namespace
