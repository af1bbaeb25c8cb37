/*
 * Checks the geometry and unit helpers against fixed tables of inputs and results. Angles are in
 * tenths of a degree on a screen whose y grows downward, and offsets, rotations and lengths
 * truncate toward zero. The file also covers the signed point-to-line distance, building and
 * fitting rectangles under alignment flags, ConvertUnit with a resolution and a percent reference,
 * and FormatDecimal's printf-style output. The locale test builds a comma-decimal locale at run
 * time and restores the numeric locale before any assertion can return.
 */
#include "foundation/core/units.h"

#include "support/geometry_printers.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

// A point straight above the origin (negative y) gives 900, so angles run counter-clockwise as
// seen on screen. A zero-length segment gives 0 rather than failing.
TEST(Units, SegmentAngleAxesAndDiagonal)
{
    const CGeoPoint o(0, 0);
    EXPECT_EQ(SegmentAngle(o, {10, 0}), 0);
    EXPECT_EQ(SegmentAngle(o, {0, -10}), 900);
    EXPECT_EQ(SegmentAngle(o, {-10, 0}), 1800);
    EXPECT_EQ(SegmentAngle(o, {0, 10}), 2700);
    EXPECT_EQ(SegmentAngle(o, o), 0);
    // The approximate degree factor leaves the diagonal just under 3150.
    const double diagonal = SegmentAngle(o, {10, 10});
    EXPECT_LT(diagonal, 3150);
    EXPECT_GT(diagonal, 3149.9999);
    EXPECT_EQ(int(diagonal), 3149);
}

// Each coordinate is truncated, not rounded. At 450 both parts are 100 times about 0.7071, which
// gives 70 and -70, and 4500 lands where 900 does.
TEST(Units, PolarOffsetTruncates)
{
    struct Case {
        double angle;
        int radius;
        CGeoPoint expected;
    } cases[] = {
        {0, 100, {100, 0}},
        {900, 100, {0, -99}}, // 3.141592 is a little less than pi
        {450, 100, {70, -70}},
        {1800, 100, {-99, 0}},
        {4500, 100, {0, -99}}, // periodic
    };
    for (const Case& c : cases) {
        CGeoPoint out;
        PolarOffset(c.angle, c.radius, out);
        EXPECT_EQ(out, c.expected) << c.angle;
    }
}

// The length is truncated to an integer, so the unit square's diagonal, about 1.414, gives 1.
TEST(Units, SegmentLengthAndPointAlong)
{
    EXPECT_EQ(SegmentLength({0, 0}, {3, 4}), 5);
    EXPECT_EQ(SegmentLength({0, 0}, {1, 1}), 1);
    EXPECT_EQ(SegmentLength({2, 2}, {2, 2}), 0);

    // Out is preset so the test can see that a refused call leaves it untouched. A distance equal
    // to the segment's length, 10, returns false; 4 along from (5,5) toward (15,5) gives (9,5).
    CGeoPoint out(77, 77);
    EXPECT_FALSE(PointAlongSegment({0, 0}, {10, 0}, out, 10));
    EXPECT_EQ(out, CGeoPoint(77, 77));
    EXPECT_TRUE(PointAlongSegment({5, 5}, {15, 5}, out, 4));
    EXPECT_EQ(out, CGeoPoint(9, 5));
}

// The sign tells the side: (7,3) gives +5 against the line from (2,0) to (2,10), and (3,1) gives
// -3 against the line along y = 4. The diagonal case checks only the magnitude, 10 over the square
// root of 2.
TEST(Units, PointLineDistance)
{
    EXPECT_DOUBLE_EQ(PointLineDistance({2, 0}, {2, 10}, {7, 3}), 5);
    EXPECT_DOUBLE_EQ(PointLineDistance({0, 4}, {10, 4}, {3, 1}), -3);
    EXPECT_NEAR(std::abs(PointLineDistance({0, 0}, {10, 10}, {10, 0})), 7.0710678, 1e-6);
}

// A 900 rotation sends (10,0) to (0,-9) rather than (0,-10), because every result coordinate is
// truncated.
TEST(Units, RotatePoints)
{
    CGeoPoint pts[] = {{10, 0}, {0, 10}, {13, 7}};
    RotatePoints(pts, 3, 900, {0, 0});
    EXPECT_EQ(pts[0], CGeoPoint(0, -9));
    EXPECT_EQ(pts[1], CGeoPoint(9, 0));

    CGeoPoint about[] = {{20, 10}};
    RotatePoints(about, 1, 1800, {10, 10});
    EXPECT_EQ(about[0], CGeoPoint(1, 10)); // 10 * cos(~pi) truncates to -9
}

TEST(Units, RotateNothing)
{
    CGeoPoint p(3, 4);
    RotatePoints(&p, 0, 900, {0, 0});
    EXPECT_EQ(p, CGeoPoint(3, 4));
}

// ExtendRect treats right and bottom as exclusive and an all-zero rectangle as empty. So (3,4)
// gives (3,4,4,5), the same point again changes nothing, and (4,9) pushes right to 5 and bottom to
// 10.
TEST(Units, RectFromPointsAndExtend)
{
    CGeoRect r;
    RectFromPoints({5, 1}, {2, 8}, r);
    EXPECT_EQ(r, CGeoRect(2, 1, 5, 8));

    CGeoRect e(0, 0, 0, 0);
    ExtendRect(e, {3, 4});
    EXPECT_EQ(e, CGeoRect(3, 4, 4, 5));
    ExtendRect(e, {3, 4});
    EXPECT_EQ(e, CGeoRect(3, 4, 4, 5));
    ExtendRect(e, {0, 4});
    EXPECT_EQ(e, CGeoRect(0, 4, 4, 5));
    ExtendRect(e, {4, 9});
    EXPECT_EQ(e, CGeoRect(0, 4, 5, 10));
}

// Without FitKeepSize the size is scaled to the largest copy of its shape that fits: 200 x 100 in
// 100 x 100 becomes 100 x 50, centred at top 25 with no flags. With FitKeepSize plus FitRight and
// FitBottom, left becomes 100 - 200 = -100. When opposite flags are both set, left and top win. A
// zero side gives an empty rectangle at the point the flags select.
TEST(Units, FitRectFlags)
{
    struct Case {
        CGeoRect box;
        CGeoSize size;
        int flags;
        CGeoRect expected;
    } cases[] = {
        {{0, 0, 100, 100}, {200, 100}, 0, {0, 25, 100, 75}},
        {{0, 0, 100, 100}, {200, 100}, FitKeepSize | FitRight | FitBottom, {-100, 0, 100, 100}},
        {{0, 0, 100, 100}, {50, 100}, FitLeft, {0, 0, 50, 100}},
        {{0, 0, 100, 100}, {50, 100}, FitRight, {50, 0, 100, 100}},
        {{0, 0, 100, 100}, {50, 100}, FitLeft | FitRight, {0, 0, 50, 100}}, // left wins
        {{10, 10, 110, 110}, {100, 50}, FitTop, {10, 10, 110, 60}},
        {{10, 10, 110, 110}, {100, 50}, FitBottom, {10, 60, 110, 110}},
        {{10, 10, 110, 110}, {100, 50}, FitTop | FitBottom, {10, 10, 110, 60}},
        {{0, 0, 100, 100}, {10, 5}, 0, {0, 25, 100, 75}}, // scaled up
        {{0, 0, 100, 100}, {30, 30}, FitKeepSize, {35, 35, 65, 65}},
        // No area to scale: an empty rectangle at the placement point.
        {{0, 0, 100, 100}, {0, 50}, 0, {50, 50, 50, 50}},
        {{0, 0, 100, 100}, {40, 0}, FitLeft | FitTop, {0, 0, 0, 0}},
    };
    // FitRect changes the rectangle in place, so each case works on a copy.
    for (const Case& c : cases) {
        CGeoRect box = c.box;
        FitRect(box, c.size, c.flags);
        EXPECT_EQ(box, c.expected) << c.size.cx << "x" << c.size.cy << " flags " << std::hex << c.flags;
    }
}

// Pixels meet physical units through the resolution, so 25.4 mm at 96 dpi is 96 pixels. Percent is
// of the reference: 50 of 400 is 200 pixels. Unit number 9 acts as pixels in either direction.
TEST(Units, ConvertUnit)
{
    struct Case {
        double value;
        int from, to, dpi, reference;
        double expected;
    } cases[] = {
        {1, UnitInch, UnitPixel, 72, 0, 72},
        {72, UnitPixel, UnitPoint, 72, 0, 72},
        {2.54, UnitCentimetre, UnitInch, 300, 0, 1},
        {25.4, UnitMillimetre, UnitPixel, 96, 0, 96},
        {50, UnitPercent, UnitPixel, 0, 400, 200},
        {100, UnitPixel, UnitPercent, 72, 400, 25},
        {7, UnitPixel, 9, 72, 0, 7},
        {7, 9, UnitPixel, 72, 0, 7},
        // Resolution 0: physical targets give 0.
        {100, UnitPixel, UnitCentimetre, 0, 0, 0},
        {100, UnitPixel, UnitMillimetre, 0, 0, 0},
        {100, UnitPixel, UnitInch, 0, 0, 0},
        {100, UnitPixel, UnitPoint, 0, 0, 0},
        // Reference 0: percent gives 0 instead of dividing by zero.
        {100, UnitPixel, UnitPercent, 72, 0, 0},
        // Any other reference divides as it is.
        {100, UnitPixel, UnitPercent, 72, -400, -25},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ConvertUnit(c.value, c.from, c.to, c.dpi, c.reference), c.expected, 1e-9)
            << c.value << " " << c.from << "->" << c.to;
}

// Numbers are written as the C library writes them: a tie in the exact
// binary value goes to the even digit.
TEST(Units, FormatDecimalWritesAsTheCLibrary)
{
    // 1.5625 and 0.125 are exact in binary, so their ties go to the even digit (1.562, 0.12), and
    // 0.375 goes to the even 8. Text around the conversion, as in "%.5f sec", is kept.
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"%.4g", 1.5625, "1.562"}, {"%.4g", 1234.5, "1234"},  {"%.4g", 1235.5, "1236"},
        {"%.4g", 0.1042, "0.1042"}, {"%.4g", 25000, "2.5e+04"}, {"%.2f", 0.125, "0.12"},
        {"%.2f", 0.375, "0.38"},   {"%.0f", 2.5, "2"},        {"%.0f", 3.5, "4"},
        {"%g", 12.5, "12.5"},      {"%.5f sec", 0.5, "0.50000 sec"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.format, c.value), QString::fromLatin1(c.text)) << c.format << " " << c.value;
}

// Under a locale whose decimal point is a comma the numbers keep their point,
// so that the dialogs read back what they wrote (a print margin of "2,54"
// read back as 0). The locale is built for the test from the system's
// definitions.
TEST(Units, FormatDecimalWritesAPointUnderEveryLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString made = dir.filePath(QStringLiteral("de_DE.UTF-8"));
    // The -c flag makes localedef write the locale even when it warns. Its exit code is not
    // checked; the directory's existence decides whether the test goes on.
    QProcess::execute(QStringLiteral("localedef"),
                      {QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                       QStringLiteral("UTF-8"), made});
    ASSERT_TRUE(QDir(made).exists());
    // The locale name is copied into a string because the pointer setlocale returns may be
    // overwritten by the next call.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ::setenv("LOCPATH", dir.path().toLocal8Bit().constData(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    // Copied while the comma locale is still active, since localeconv's data changes once the
    // locale is restored.
    const std::string point = std::localeconv()->decimal_point;
    const QString shown = FormatDecimal("%.4g", 1.5625);
    const QString time = FormatDecimal("%.5f sec", 0.25);
    // The locale and LOCPATH are restored before the assertions below, because a failing ASSERT
    // returns from the test and would leave the process in the comma locale.
    std::setlocale(LC_NUMERIC, before.c_str());
    ::unsetenv("LOCPATH");
    // A comma here proves the formatting really ran under a comma locale, so the point checks
    // below mean something.
    ASSERT_EQ(point, ",");
    EXPECT_EQ(shown, QStringLiteral("1.562"));
    EXPECT_EQ(time, QStringLiteral("0.25000 sec"));
}
