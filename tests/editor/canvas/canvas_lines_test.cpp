// The exclusive-or outlines and the one-pixel line previews show the same
// pixels however a repaint is cut into rectangles: the view painted tile by
// tile, or left on the screen by the many small repaints of a moving
// pointer, equals a fresh paint of the whole, pixel for pixel, at every zoom.
// An exclusive-or polyline inverts each of its pixels once; the polyline's
// and the polygon's line previews show the pixels of the line the polyline's
// click then draws, and the polygon selection's rubber line 4 of every 6.

#include "canvas_tools_fixture.h"

#include "editor/canvas/canvas_overlay.h"
#include "engine/pencode.h"

#include <QScreen>
#include <cstring>
#include <functional>
#include <random>

namespace {

constexpr int kZooms[] = {50, 100, 200, 400};

class CanvasLines : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        SetColors(0x0000C0);
        edit().SetBrushFlag(int(PenCode::Make(BrushPen, 1)));
        // The gradient's two clicks.
        edit().SetBucketMode(802);
    }

    // A point of the document, from the test's own generator.
    CGeoPoint AnyPoint() { return {int(m_random() % kWidth), int(m_random() % kHeight)}; }
    // Two points at least 8 pixels apart in x and in y, in either order.
    std::pair<CGeoPoint, CGeoPoint> AnyCorners()
    {
        const CGeoPoint a(int(m_random() % 25), int(m_random() % 15));
        const CGeoPoint b(a.x + 8 + int(m_random() % unsigned(kWidth - 8 - a.x)),
                          a.y + 8 + int(m_random() % unsigned(kHeight - 8 - a.y)));
        if (m_random() % 2)
            return {a, b};
        return {b, a};
    }

    // The viewport's area painted tile by tile, each tile a paint of its own,
    // the tiles' grid shifted by phase; the rest of the view magenta.
    QImage PaintedInTiles(const QRect& area, const QSize& tile, const QPoint& phase)
    {
        QImage view(Viewport()->size(), QImage::Format_RGB32);
        view.fill(0xFF00FF);
        for (int y = area.top() - phase.y(); y <= area.bottom(); y += tile.height())
            for (int x = area.left() - phase.x(); x <= area.right(); x += tile.width()) {
                const QRect part = QRect(QPoint(x, y), tile) & area;
                if (!part.isEmpty())
                    Viewport()->render(&view, part.topLeft(), QRegion(part));
            }
        return view.copy(area).convertToFormat(QImage::Format_RGB32);
    }

    // What the window's backing store holds of the viewport: what the
    // repaints so far have left on the screen.
    QImage Screen() const
    {
        QCoreApplication::processEvents();
        QWidget* window = Viewport()->window();
        const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
        const QPoint at = Viewport()->mapTo(window, QPoint(0, 0));
        return shot.copy(QRect(at, Viewport()->size())).convertToFormat(QImage::Format_RGB32);
    }

    // The pointer moved to p, then a click there.
    void PointAndClick(const CGeoPoint& p)
    {
        Hover(p);
        Click(p);
    }

    // The pointer moved to points of the document, each move repainted
    // before the next.
    void Wander(int moves, Qt::MouseButtons held)
    {
        for (int i = 0; i < moves; ++i) {
            MoveTo(AnyPoint(), held);
            QCoreApplication::processEvents();
        }
    }

    void ExpectScreenIsAFreshPaint(const char* moment)
    {
        EXPECT_TRUE(SameImage(Screen(), canvastest::Grab(*m_canvas))) << moment;
    }

    std::mt19937 m_random{7};
};

// Where two views differ, grown by margin and cut to the viewport; empty
// where they do not.
QRect Differing(const QImage& a, const QImage& b, int margin)
{
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r.isEmpty() ? r : r.adjusted(-margin, -margin, margin, margin) & a.rect();
}

} // namespace

// Each outline and line preview, set up by its tool at points of a fixed
// seed, painted in tiles of several sizes and offsets at 50, 100, 200 and 400
// percent, shows what a fresh paint of the whole view shows.
TEST_F(CanvasLines, EachLineShowsTheSamePixelsHoweverTheRepaintIsCut)
{
    struct Case {
        const char* what;
        int tool;
        std::function<void()> show;
        std::function<void()> end;
    };
    CGeoPoint a, b;
    auto drag = [&] { Drag({a, b}); };
    auto rightClick = [&] { Click(b, Qt::RightButton); };
    const Case cases[] = {
        {"rectangle selection", COrvelCmd::ToolSelectRect, drag, rightClick},
        {"ellipse selection", COrvelCmd::ToolSelectEllipse, drag, rightClick},
        {"ellipse being dragged", COrvelCmd::ToolSelectEllipse,
         [&] {
             Press(a);
             MoveTo(CGeoPoint((a.x + b.x) / 2, b.y));
             MoveTo(b);
         },
         [&] {
             Release(b);
             rightClick();
         }},
        {"free-hand path being drawn", COrvelCmd::ToolSelectFree,
         [&] {
             Press(a);
             MoveTo(b);
             MoveTo(CGeoPoint(a.x, b.y));
             MoveTo(AnyPoint());
         },
         [&] {
             Release(a);
             rightClick();
         }},
        {"free-hand selection", COrvelCmd::ToolSelectFree, [&] { Drag({a, b, CGeoPoint(b.x, a.y)}); }, rightClick},
        {"polygon selection and its rubber line", COrvelCmd::ToolSelectPolygon,
         [&] {
             Click(a);
             Click(b);
             Hover(AnyPoint());
         },
         [&] {
             rightClick();
             rightClick();
         }},
        {"polyline preview", COrvelCmd::ToolPolyline,
         [&] {
             Click(a);
             Hover(b);
         },
         rightClick},
        {"polygon's line", COrvelCmd::ToolPolygon,
         [&] {
             Click(a);
             Hover(CGeoPoint(a.x + 20 < kWidth ? a.x + 20 : a.x - 20, b.y));
         },
         rightClick},
        {"gradient guide", COrvelCmd::ToolBucket,
         [&] {
             Click(a);
             Hover(b);
         },
         rightClick},
        {"zoom rubber band", COrvelCmd::ToolZoom,
         [&] {
             Press(a);
             MoveTo(b);
         },
         [&] { Release(b); }},
    };
    for (const int zoom : kZooms) {
        for (const Case& c : cases) {
            for (int shape = 0; shape < 3; ++shape) {
                SCOPED_TRACE(testing::Message() << c.what << " at " << zoom << "%, shape " << shape);
                Zoom(zoom);
                UseTool(c.tool);
                std::tie(a, b) = AnyCorners();
                const QImage before = canvastest::Grab(*m_canvas);
                c.show();
                const QImage fresh = canvastest::Grab(*m_canvas);
                const QRect area = Differing(before, fresh, 12);
                ASSERT_FALSE(area.isEmpty()) << "nothing shows";
                for (int cut = 0; cut < 3; ++cut) {
                    const QSize tile(3 + int(m_random() % 22), 3 + int(m_random() % 22));
                    const QPoint phase(int(m_random() % unsigned(tile.width())), int(m_random() % unsigned(tile.height())));
                    EXPECT_TRUE(SameImage(PaintedInTiles(area, tile, phase), fresh.copy(area)))
                        << "tiles " << tile.width() << " by " << tile.height() << " from " << phase.x() << ","
                        << phase.y();
                }
                c.end();
            }
        }
    }
}

// The user's road: the pointer moves in small steps, each repainting only
// what changed; what the screen is left with is what a fresh paint shows,
// during each gesture and after it.
TEST_F(CanvasLines, SmallRepaintsAsThePointerMovesLeaveWhatAFreshPaintShows)
{
    for (const int zoom : kZooms) {
        SCOPED_TRACE(zoom);
        Zoom(zoom);
        QCoreApplication::processEvents();

        UseTool(COrvelCmd::ToolPolyline);
        Click(AnyPoint());
        Wander(40, Qt::NoButton);
        ExpectScreenIsAFreshPaint("polyline preview");
        Click(AnyPoint(), Qt::RightButton);

        for (const int tool : {COrvelCmd::ToolSelectEllipse, COrvelCmd::ToolSelectRect}) {
            UseTool(tool);
            for (int drag = 0; drag < 4; ++drag) {
                const auto [a, b] = AnyCorners();
                Press(a);
                for (int i = 1; i <= 6; ++i) {
                    MoveTo(CGeoPoint(a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6));
                    QCoreApplication::processEvents();
                }
                ExpectScreenIsAFreshPaint(tool == COrvelCmd::ToolSelectRect ? "rectangle dragged" : "ellipse dragged");
                Release(b);
                ExpectScreenIsAFreshPaint(tool == COrvelCmd::ToolSelectRect ? "rectangle selected" : "ellipse selected");
            }
            Click(AnyPoint(), Qt::RightButton);
        }

        UseTool(COrvelCmd::ToolSelectFree);
        Press(AnyPoint());
        Wander(12, Qt::LeftButton);
        ExpectScreenIsAFreshPaint("free-hand path");
        Release(AnyPoint());
        ExpectScreenIsAFreshPaint("free-hand selection");
        Click(AnyPoint(), Qt::RightButton);

        UseTool(COrvelCmd::ToolSelectPolygon);
        for (int vertex = 0; vertex < 3; ++vertex) {
            Click(AnyPoint());
            Wander(8, Qt::NoButton);
        }
        ExpectScreenIsAFreshPaint("polygon selection's rubber line");
        Click(AnyPoint(), Qt::RightButton);
        Click(AnyPoint(), Qt::RightButton);

        UseTool(COrvelCmd::ToolBucket);
        Click(AnyPoint());
        Wander(10, Qt::NoButton);
        ExpectScreenIsAFreshPaint("gradient guide");
        Click(AnyPoint(), Qt::RightButton);

        UseTool(COrvelCmd::ToolZoom);
        const CGeoPoint press = AnyPoint();
        Press(press);
        Wander(10, Qt::LeftButton);
        ExpectScreenIsAFreshPaint("zoom rubber band");
        Release(press);
    }
}

// Drawn on white from the origin (0, 0): '#' inverted (black), '.' left.
TEST_F(CanvasLines, AnExclusiveOrPolylineInvertsEachOfItsPixelsOnce)
{
    using Dash = CCanvasPaint::Dash;
    struct Case {
        const char* what;
        QPolygon points;
        bool closed;
        Dash dash;
        std::vector<const char*> rows;
    };
    const Case cases[] = {
        {"a square: each corner once",
         QPolygon({{1, 1}, {6, 1}, {6, 6}, {1, 6}}),
         true,
         Dash::Solid,
         {"........", ".######.", ".#....#.", ".#....#.", ".#....#.", ".#....#.", ".######.", "........"}},
        {"two lines, the last point included",
         QPolygon({{1, 1}, {8, 4}, {2, 8}}),
         false,
         Dash::Solid,
         {"..........", ".##.......", "...##.....", ".....##...", ".......##.", "......##..", ".....#....",
          "...##.....", "..#.......", ".........."}},
        {"back over itself: twice is none",
         QPolygon({{1, 1}, {8, 1}, {4, 1}}),
         false,
         Dash::Solid,
         {"..........", ".###....#.", ".........."}},
        {"repeated points add nothing",
         QPolygon({{1, 1}, {1, 1}, {4, 1}, {4, 1}, {4, 3}}),
         true,
         Dash::Solid,
         {"......", ".####.", "..###.", "....#.", "......"}},
        {"dashed: 4 of 6",
         QPolygon({{0, 1}, {13, 1}}),
         false,
         Dash::Dashed,
         {"..............", "####..####..##", ".............."}},
        {"dashed round a corner",
         QPolygon({{0, 1}, {4, 1}, {4, 6}}),
         false,
         Dash::Dashed,
         {"......", "####..", "......", "....#.", "....#.", "....#.", "....#.", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = int(std::strlen(c.rows[0]));
        const int height = int(c.rows.size());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            CCanvasPaint paint(image, QPoint(0, 0), *m_canvas);
            paint.xorPolyline(c.points, c.closed, c.dash);
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(image.pixel(x, y), c.rows[size_t(y)][x] == '#' ? 0xFF000000u : 0xFFFFFFFFu)
                    << x << "," << y;
        {
            CCanvasPaint paint(image, QPoint(0, 0), *m_canvas);
            paint.xorPolyline(c.points, c.closed, c.dash);
        }
        QImage white(width, height, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(image, white) << "drawn twice, it is gone";
    }
}

// At 100 percent with a one-pixel pen, the polyline's preview of a segment,
// and the polygon's line between its first point and the pointer, cover
// exactly the pixels the polyline's click then draws, in every direction; the
// polygon selection's rubber line inverts 4 of every 6 of those pixels from
// its last vertex on.
TEST_F(CanvasLines, TheLinePreviewsShowThePixelsOfTheLineAClickDraws)
{
    Zoom(100);
    // Each segment, and a point from which the polygon selection's path
    // reaches its first point in a straight line that meets it there only.
    struct Segment {
        CGeoPoint a, b, side;
    };
    const Segment segments[] = {
        {{3, 4}, {40, 17}, {3, 14}},  {{50, 2}, {10, 30}, {50, 12}},  {{5, 5}, {9, 35}, {15, 5}},
        {{55, 38}, {20, 1}, {55, 28}}, {{30, 20}, {30, 3}, {40, 20}},
    };
    const QImage before = canvastest::Grab(*m_canvas);
    for (const auto& [a, b, side] : segments) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " to " << b.x << "," << b.y);
        UseTool(COrvelCmd::ToolPolyline);
        Click(a);
        Click(b);
        Click(b, Qt::RightButton);
        const QImage drawn = canvastest::Grab(*m_canvas);
        ASSERT_NE(drawn, before);
        m_canvas->undoLast();
        ASSERT_EQ(canvastest::Grab(*m_canvas), before);

        for (const int tool : {COrvelCmd::ToolPolyline, COrvelCmd::ToolPolygon}) {
            UseTool(tool);
            PointAndClick(a);
            Hover(b);
            EXPECT_TRUE(SameImage(canvastest::Grab(*m_canvas), drawn))
                << (tool == COrvelCmd::ToolPolygon ? "polygon" : "polyline");
            Click(b, Qt::RightButton);
        }

        UseTool(COrvelCmd::ToolSelectPolygon);
        PointAndClick(side);
        PointAndClick(a);
        Hover(b);
        const QImage rubber = canvastest::Grab(*m_canvas);
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                const QPoint v(x, y);
                const CGeoPoint p(x - At({0, 0}).x(), y - At({0, 0}).y());
                const int along = std::max(std::abs(p.x - a.x), std::abs(p.y - a.y));
                if (drawn.pixel(v) == before.pixel(v) || along == 0)
                    continue;
                const bool inverted = rubber.pixel(v) == (before.pixel(v) ^ 0xFFFFFFu);
                EXPECT_EQ(inverted, along % 6 < 4) << p.x << "," << p.y;
            }
        Click(b, Qt::RightButton);
        Click(b, Qt::RightButton);
    }
}
