#include "dialog_fixture.h"

#include "controls/previewboard.h"
#include "controls/rotatectrl.h"

#include <QSignalSpy>

using namespace dlgtest;

namespace {

// The picture area of a grabbed control.
QImage Picture(QWidget* w, const CGeoRect& r)
{
    return Grab(w).copy(r.ToQRect());
}

// The whole of source turned by 30 degrees on a fresh board's background.
QImage TurnedBy30(const ImageBoard& source)
{
    ImageBoard turned;
    turned.CreateLike(source.Width(), source.Height(), &source);
    CGeoRect area(0, 0, source.Width(), source.Height());
    ImageBoard::RotateBlock(turned, source, nullptr, area, 300, false, nullptr, nullptr);
    return turned.Render();
}

// Every pixel of the picture shown in r is the expected one, save near the
// marker around the centre c.
void ExpectSameAwayFromTheMarker(const QImage& shown, const QImage& expected, const CGeoRect& r, const CGeoPoint& c)
{
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (std::abs(r.left + x - c.x) <= 22 && std::abs(r.top + y - c.y) <= 22)
                continue;
            ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
        }
    }
}

} // namespace

TEST(PrvwCtrl, FitsTheImageInsideTheMarginCentred)
{
    const struct {
        int w, h;
        CGeoRect fitted;
    } cases[] = {
        {100, 50, {20, 91, 232, 197}},  // small and wide: enlarged, centred vertically
        {50, 200, {95, 20, 157, 269}},  // tall: centred horizontally
        {800, 400, {20, 91, 232, 197}}, // large: reduced
    };
    for (const auto& c : cases) {
        ImageBoard board;
        MakeRampBoard(board, c.w, c.h);
        CPrvwCtrl control(nullptr, 0);
        control.resize(252, 289);
        control.SetImage(&board);
        // Conversions work before any paint.
        EXPECT_EQ(control.FittedRect(), c.fitted) << c.w << "x" << c.h;
        CGeoPoint corner(c.w, c.h);
        control.ImageToWidget(corner);
        EXPECT_NEAR(corner.x, c.fitted.right, 1);
        EXPECT_NEAR(corner.y, c.fitted.bottom, 1);
        CGeoPoint back(c.fitted.left + 1, c.fitted.top + 1);
        control.WidgetToImage(back);
        EXPECT_EQ(back, CGeoPoint(int(1 / control.Scale()), int(1 / control.Scale())));
    }
}

TEST(PrvwCtrl, ShowsTheNearestPixelsOnGrey)
{
    ImageBoard board;
    MakeRampBoard(board, 800, 400);
    CPrvwCtrl control(nullptr, 0);
    control.resize(252, 289);
    control.SetImage(&board);
    const CGeoRect r = control.FittedRect();
    const QImage shot = Grab(&control);
    EXPECT_EQ(shot.pixel(10, 10), qRgb(0x99, 0x99, 0x99));
    EXPECT_EQ(shot.pixel(r.left + 5, r.top - 3), qRgb(0x99, 0x99, 0x99));
    const QImage full = board.Render();
    for (const QPoint p : {QPoint(0, 0), QPoint(17, 33), QPoint(211, 105), QPoint(100, 50)}) {
        const int sx = (2 * p.x() + 1) * 800 / (2 * r.Width());
        const int sy = (2 * p.y() + 1) * 400 / (2 * r.Height());
        EXPECT_EQ(shot.pixel(r.left + p.x(), r.top + p.y()), full.pixel(sx, sy)) << p.x() << "," << p.y();
    }
}

TEST(PrvwCtrl, WithoutAnImageTheFieldIsGrey)
{
    CPrvwCtrl control(nullptr, 0);
    control.resize(100, 80);
    const QImage shot = Grab(&control);
    EXPECT_EQ(shot.pixel(50, 40), qRgb(0x99, 0x99, 0x99));
    EXPECT_EQ(control.Scale(), 0.0);
    CGeoPoint p(50, 40);
    control.WidgetToImage(p);
    EXPECT_EQ(p, CGeoPoint(0, 0));
}

TEST(RotateCtrl, DragRounding)
{
    const struct {
        int start, a, b, expected;
    } cases[] = {
        {0, 1000, 986, 0},   // -14 tenths
        {0, 1000, 985, 359}, // -15: one degree clockwise
        {10, 1000, 976, 9},  // -24
        {10, 1000, 975, 8},  // -25
        {0, 1000, 1004, 0},  // +4
        {0, 1000, 1005, 1},  // +5
        {355, 100, 200, 5},  // counter-clockwise over 0
        {3, 200, 100, 354},  // clockwise over 0: -95 / 10 truncates to -9
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRotateCtrl::DragAngle(c.start, c.a, c.b), c.expected) << c.start << " " << c.a << " " << c.b;
}

TEST(RotateCtrl, ADragAroundTheCentreSetsTheAngle)
{
    ImageBoard board;
    MakeRampBoard(board, 100, 100);
    CRotateCtrl control(nullptr, 270);
    control.resize(252, 289);
    control.SetImage(&board);
    QSignalSpy spy(&control, &CRotateCtrl::onChangeAngle);
    CGeoPoint c(50, 50);
    control.ImageToWidget(c);
    const QPoint centre(c.x, c.y);

    // A press and release on the spot changes nothing.
    Press(&control, centre + QPoint(60, 0));
    Release(&control, centre + QPoint(60, 0));
    EXPECT_TRUE(spy.isEmpty());

    // A quarter turn counter-clockwise: from the right of the centre to above it.
    Press(&control, centre + QPoint(60, 0));
    Move(&control, centre + QPoint(60, -60));
    Move(&control, centre + QPoint(0, -60));
    Release(&control, centre + QPoint(0, -60));
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[0][0].toInt(), 45);
    EXPECT_EQ(spy[1][0].toInt(), 90);
    EXPECT_EQ(spy[1][1].toInt(), 270);
    EXPECT_EQ(control.Angle(), 90);
}

TEST(RotateCtrl, ThePictureIsTheImageTurnedThenScaledAndTheMarkerIsExclusiveOr)
{
    ImageBoard board;
    MakeRampBoard(board, 600, 400);
    CRotateCtrl control(nullptr, 270);
    control.resize(252, 289);
    control.SetImage(&board);
    const CGeoRect r = control.FittedRect();

    // Angle 0: the picture of the plain preview, and the marker drawn over it
    // by exclusive-or, only near the centre.
    CPrvwCtrl plain(nullptr, 0);
    plain.resize(252, 289);
    plain.SetImage(&board);
    const QImage without = Picture(&plain, CGeoRect(0, 0, 252, 289));
    const QImage with = Picture(&control, CGeoRect(0, 0, 252, 289));
    CGeoPoint c(300, 200);
    control.ImageToWidget(c);
    int inverted = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            EXPECT_TRUE(std::abs(x - c.x) <= 21 && std::abs(y - c.y) <= 21) << x << "," << y;
            EXPECT_EQ(with.pixel(x, y) & 0xFFFFFF, ~without.pixel(x, y) & 0xFFFFFF);
            ++inverted;
        }
    }
    EXPECT_GT(inverted, 40);

    // Turned: the whole plane rotated on a fresh board's background, then
    // scaled to the fitted size by the nearest pixels.
    control.SetAngle(30, true);
    const QImage expected = TurnedBy30(board)
                                .scaled(r.Width(), r.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    const QImage shown = Picture(&control, r);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAwayFromTheMarker(shown, expected, r, c));
    EXPECT_NE(shown.pixel(3, 3), Picture(&plain, r).pixel(3, 3)); // the corner is turned away
}

// The marker's circle lies in the box (c.x - 7, c.y - 7, 14, 14) at every
// angle: the dashed pixels it inverts on a one-colour picture span exactly
// 14 by 14. The strokes through the centre are left out: along its column
// and row unturned, along the diagonals at 45 degrees.
TEST(RotateCtrl, TheMarkerCircleFillsItsFourteenPixelBox)
{
    ImageBoard board;
    ASSERT_EQ(board.Create(600, 400, 24, 0x404040), 1);
    CRotateCtrl control(nullptr, 270);
    control.resize(252, 289);
    control.SetImage(&board);
    for (const int angle : {0, 45, 135}) {
        SCOPED_TRACE(angle);
        control.SetAngle(angle, true);
        const QImage with = Grab(&control);
        CGeoPoint c(300, 200);
        control.ImageToWidget(c);
        const auto onStroke = [angle](int dx, int dy) {
            return angle == 0 ? dx == 0 || dy == 0 : std::abs(std::abs(dx) - std::abs(dy)) <= 1;
        };
        QRect box;
        for (int dy = -9; dy <= 9; ++dy) {
            for (int dx = -9; dx <= 9; ++dx) {
                if (!onStroke(dx, dy) && with.pixel(c.x + dx, c.y + dy) != qRgb(0x40, 0x40, 0x40))
                    box |= QRect(c.x + dx, c.y + dy, 1, 1);
            }
        }
        EXPECT_EQ(box, QRect(c.x - 7, c.y - 7, 14, 14));
    }
}

// Past a megapixel a full turn at every angle step would hold the window:
// the picture reduced to the preview is turned instead.
TEST(RotateCtrl, ALargePictureIsReducedBeforeItIsTurned)
{
    ImageBoard board;
    MakeRampBoard(board, 1400, 800);
    ASSERT_GT(int64_t(board.Width()) * board.Height(), CRotateCtrl::kMostTurnedPixels);
    CRotateCtrl control(nullptr, 270);
    control.resize(252, 289);
    control.SetImage(&board);
    control.SetAngle(30, true);
    const CGeoRect r = control.FittedRect();
    ImageBoard reduced;
    ASSERT_TRUE(MakeReducedBoard(reduced, board, CGeoSize(r.Width(), r.Height())));
    const QImage expected = TurnedBy30(reduced).convertToFormat(QImage::Format_RGB32);
    CGeoPoint c(700, 400);
    control.ImageToWidget(c);
    ExpectSameAwayFromTheMarker(Picture(&control, r), expected, r, c);
}
