// The canvas as a view: zoom steps, fitting, the mapping both ways, the
// preferred size, what it paints at 100 and 400 percent, the grey margins,
// the tile around a small frame, and which area a change repaints.

#include "canvas_fixture.h"

#include "editor/newimagerecord.h"

#include <QPaintEvent>

using namespace canvastest;

namespace {

// Builds a parentless canvas on its own, outside an image window. Each call replaces the previous
// canvas and destroys it through the unique_ptr, so a reference from an earlier call must not be
// used after the next one.
class CanvasView : public EditorTest {
protected:
    // A document made by the test, on a canvas of the given viewport.
    COrvelCmd& Canvas(int width, int height, const QSize& viewport)
    {
        m_canvas = std::make_unique<COrvelCmd>(nullptr);
        NewImageRecord record;
        record.width = width;
        record.height = height;
        record.colorBits = 24;
        m_canvas->initDocument(CDocumentSource::blank(&record));
        // The viewport size is set by ShowCanvas, and the zoom chosen on first show depends on it,
        // as FirstShowFitsButNeverAbove100 checks.
        ShowCanvas(*m_canvas, viewport);
        return *m_canvas;
    }

    std::unique_ptr<COrvelCmd> m_canvas;
};

} // namespace

TEST(CanvasZoom, PresetsStepFromTheNearestEntry)
{
    // Each case holds a zoom, a direction (+1 up, -1 down, 0 nearest) and the result. The step
    // starts from the nearest preset: 40 is nearest 50, so up gives 100, and 30 is nearest 25, so
    // up gives 50. A tie goes down (75 gives 50, 76 gives 100), and values outside 1..1600 are
    // held at the ends.
    const struct {
        int z, direction, expected;
    } cases[] = {
        {30, +1, 50}, {40, +1, 100}, {1, -1, 1}, {1600, +1, 1600}, {75, 0, 50}, {76, 0, 100},
        {24, 0, 25},  {300, -1, 200}, {0, 0, 1}, {5000, +1, 1600}, {7, +1, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COrvelCmd::zoomPreset(c.z, c.direction), c.expected) << c.z << " " << c.direction;
    // snapZoom rounds by itself, without a preset step: 149 goes to 100 and 150 to 200, so the
    // boundary between 100 and 200 is their midpoint.
    EXPECT_EQ(COrvelCmd::snapZoom(149), 100);
    EXPECT_EQ(COrvelCmd::snapZoom(150), 200);
    EXPECT_EQ(COrvelCmd::snapZoom(80), 100);
    EXPECT_EQ(COrvelCmd::snapZoom(24), 25);
    EXPECT_EQ(COrvelCmd::snapZoom(1249), 1200);
}

TEST_F(CanvasView, FirstShowFitsButNeverAbove100)
{
    // A 20 by 20 image would fit in 400 by 300 far above 100 percent, but the first show holds it
    // at 100. The 4000 by 3000 image fits at exactly 10.
    EXPECT_EQ(Canvas(20, 20, QSize(400, 300)).zoom(), 100);
    EXPECT_EQ(Canvas(4000, 3000, QSize(400, 300)).zoom(), 10);
    EXPECT_EQ(Canvas(1000, 100, QSize(400, 300)).zoom(), 50);  // 40 is nearer 50 than 25
}

TEST_F(CanvasView, FitSnapsToTheSteps)
{
    // Fitting 100 pixels into 149 gives 149 percent, which snaps down to 100; at 150 wide it snaps
    // up to 200.
    COrvelCmd& canvas = Canvas(100, 100, QSize(149, 500));
    canvas.zoomToFit(CGeoRect(0, 0, 100, 100), COrvelCmd::FitWidth);
    EXPECT_EQ(canvas.zoom(), 100);
    canvas.resize(150, 500);
    canvas.zoomToFit(CGeoRect(0, 0, 100, 100), COrvelCmd::FitWidth);
    EXPECT_EQ(canvas.zoom(), 200);
    canvas.resize(80, 500);
    // At 80 wide by 500 high, the width limits the fit to 80 percent, which snaps to 100.
    canvas.zoomToFit(CGeoRect(0, 0, 100, 100), COrvelCmd::FitBoth);
    EXPECT_EQ(canvas.zoom(), 100);
    // By height: 500 / 100 = 500 percent.
    canvas.zoomToFit(CGeoRect(0, 0, 100, 100), COrvelCmd::FitHeight);
    EXPECT_EQ(canvas.zoom(), 500);
    // A rectangle without height leaves the view's height undivided: the limit.
    canvas.zoomToFit(CGeoRect(0, 0, 100, 0), COrvelCmd::FitHeight);
    EXPECT_EQ(canvas.zoom(), 1600);
}

TEST_F(CanvasView, CommandsStepTheZoomAndKeepIt1To1600)
{
    COrvelCmd& canvas = Canvas(200, 150, QSize(400, 300));
    ASSERT_EQ(canvas.zoom(), 100);
    // From 100, ZoomIn steps to 200, and two ZoomOut steps go through 100 to 50.
    canvas.zoomCommand(COrvelCmd::ZoomIn);
    EXPECT_EQ(canvas.zoom(), 200);
    canvas.zoomCommand(COrvelCmd::ZoomOut);
    canvas.zoomCommand(COrvelCmd::ZoomOut);
    EXPECT_EQ(canvas.zoom(), 50);
    // ZoomFit puts 200 by 150 into 400 by 300 at 200 percent, so, unlike the first show, it is not
    // held at 100.
    canvas.zoomCommand(COrvelCmd::ZoomFit);
    EXPECT_EQ(canvas.zoom(), 200);
    // At either end of the 1 to 1600 range, a further step leaves the zoom unchanged.
    canvas.setZoom(1, 0);
    canvas.zoomCommand(COrvelCmd::ZoomOut);
    EXPECT_EQ(canvas.zoom(), 1);
    canvas.setZoom(1600, 0);
    canvas.zoomCommand(COrvelCmd::ZoomIn);
    EXPECT_EQ(canvas.zoom(), 1600);
    canvas.zoomCommand(COrvelCmd::Zoom100);
    EXPECT_EQ(canvas.zoom(), 100);

    // Print size: 7200 / dots per inch, not snapped; a resolution the view
    // cannot show is held inside the range, none counts as 72.
    const struct {
        int dpi, zoom;
    } prints[] = {{300, 24}, {72, 100}, {10000, 1}, {2, 1600}};
    for (const auto& p : prints) {
        canvas.document()->SetResolution(p.dpi);
        canvas.zoomCommand(COrvelCmd::ZoomPrintSize);
        EXPECT_EQ(canvas.zoom(), p.zoom) << p.dpi;
    }
}

TEST_F(CanvasView, ZoomKeepsTheCentreOfTheView)
{
    COrvelCmd& canvas = Canvas(400, 400, QSize(200, 200));
    canvas.setZoom(100, 0);
    canvas.horizontalScrollBar()->setValue(100);
    canvas.verticalScrollBar()->setValue(50);
    // The view's centre shows image point (200, 150).
    canvas.setZoom(200, COrvelCmd::ZoomKeepCentre);
    const CGeoPoint centre = canvas.viewToImage(CGeoPoint(canvas.scrollPosition().x() + 100,
                                                          canvas.scrollPosition().y() + 100));
    EXPECT_EQ(centre, CGeoPoint(200, 150));
}

TEST_F(CanvasView, MapsBothWaysWithOffsetsAndCentring)
{
    COrvelCmd& canvas = Canvas(1000, 1000, QSize(300, 300));
    canvas.setZoom(50, 0);
    // At 50 percent, one view pixel covers two image pixels: view 7 maps to image 14, image 3 to
    // view 1 (rounded down), length 7 to 3, and length 3 to 6.
    EXPECT_EQ(canvas.viewToImage(CGeoPoint(7, 7)), CGeoPoint(14, 14));
    EXPECT_EQ(canvas.imageToView(CGeoPoint(3, 3)), CGeoPoint(1, 1));
    EXPECT_EQ(canvas.toViewLength(7), 3);
    EXPECT_EQ(canvas.toImageLength(3), 6);

    // A 20 by 10 image centred in a 300 by 300 view at 400 percent: 80 by 40
    // view pixels, the margins 110 and 130 view pixels, held as image units.
    COrvelCmd& small = Canvas(20, 10, QSize(300, 300));
    small.setZoom(400, 0);
    // The margins of 110 and 130 view pixels become 27 and 32 image units (rounded down from 27.5
    // and 32.5), which map back to 108 and 128.
    EXPECT_EQ(small.imageToView(CGeoPoint(0, 0)), CGeoPoint(108, 128));
    EXPECT_EQ(small.viewToImage(CGeoPoint(108, 128)), CGeoPoint(0, 0));
    // Each image pixel spans four view pixels, so 108 to 111 all map to image 0, and 112 starts
    // pixel 1.
    EXPECT_EQ(small.viewToImage(CGeoPoint(111, 131)), CGeoPoint(0, 0));
    EXPECT_EQ(small.viewToImage(CGeoPoint(112, 132)), CGeoPoint(1, 1));
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(small.viewToImage(small.imageToView(CGeoPoint(x, x / 2))), CGeoPoint(x, x / 2));
    // A point is clamped to the last pixel, (19, 9) at most, while a rect is clamped to the
    // exclusive bounds (20, 10).
    EXPECT_EQ(small.clampToImage(CGeoPoint(-5, 40)), CGeoPoint(0, 9));
    EXPECT_EQ(small.clampRectToImage(CGeoRect(-3, 2, 30, 40)), CGeoRect(0, 2, 20, 10));
}

TEST_F(CanvasView, PreferredSizeFitsTheDesktop)
{
    COrvelCmd& canvas = Canvas(90, 40, QSize(300, 300));
    // Only the results are checked: 90 by 40 gives 100 by 100, and 20000 by 200 on a 100 by 100
    // desktop keeps its 100 to 1 shape as 200 by 2.
    EXPECT_EQ(canvas.sizeHintFor(QSize(1280, 1024)), QSize(100, 100));
    COrvelCmd& big = Canvas(3000, 2000, QSize(300, 300));
    EXPECT_EQ(big.sizeHintFor(QSize(1280, 1024)), QSize(752, 502));
    COrvelCmd& wide = Canvas(20000, 200, QSize(300, 300));
    EXPECT_EQ(wide.sizeHintFor(QSize(100, 100)), QSize(200, 2));
}

TEST_F(CanvasView, ShowsTheEnginesPixelsAt100PercentOnGrey)
{
    COrvelCmd& canvas = Canvas(33, 17, QSize(120, 90));
    MakePattern(*canvas.document(), 33, 17);
    canvas.markAllChanged(false);
    ASSERT_EQ(canvas.zoom(), 100);
    const QImage shown = Grab(canvas);
    const QImage engine = EngineRender(*canvas.document());
    const QPoint origin = ViewPixel(canvas, 0, 0);
    // The 33 by 17 image is centred in 120 by 90 at (87 / 2, 73 / 2) rounded down, so it ends at
    // 75 and 52, and the margin points checked below sit one pixel outside each edge.
    EXPECT_EQ(origin, QPoint(43, 36));
    EXPECT_EQ(shown.copy(QRect(origin, QSize(33, 17))), engine);
    // Everything else is the margin grey.
    for (const QPoint p : {QPoint(0, 0), QPoint(42, 40), QPoint(76, 40), QPoint(60, 35), QPoint(60, 53),
                           QPoint(119, 89)})
        EXPECT_EQ(shown.pixel(p), 0xFF999999u) << p.x() << "," << p.y();
}

TEST_F(CanvasView, At400PercentEachImagePixelIsAFourByFourBlock)
{
    COrvelCmd& canvas = Canvas(33, 17, QSize(100, 50));
    MakePattern(*canvas.document(), 33, 17);
    canvas.setZoom(400, 0);
    canvas.horizontalScrollBar()->setValue(17);
    canvas.verticalScrollBar()->setValue(9);
    ASSERT_EQ(canvas.scrollPosition(), QPoint(17, 9));
    const QImage shown = Grab(canvas);
    const QImage engine = EngineRender(*canvas.document());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // At 400 percent the image is 132 by 68 view pixels, larger than the viewport, so
            // there is no centring margin and viewport pixel x shows contents pixel x + 17. For
            // example, x = 0 is contents 17, in the block of image column 4 that covers contents
            // 16 to 19.
            const int ix = (x + 17) / 4, iy = (y + 9) / 4;
            ASSERT_EQ(shown.pixel(x, y), engine.pixel(ix, iy)) << x << "," << y;
        }
    }
}

TEST_F(CanvasView, AFrameSmallerThanTheCanvasShowsTheTileAroundIt)
{
    m_canvas = std::make_unique<COrvelCmd>(nullptr);
    ImageBoard* board = nullptr;
    {
        NewImageRecord record;
        record.width = 40;
        record.height = 30;
        record.colorBits = 24;
        m_canvas->initDocument(CDocumentSource::blank(&record));
        board = m_canvas->document();
        // A second frame, 10 by 8, at (13, 5) of the 40 by 30 canvas.
        ASSERT_EQ(board->InsertFrame(false, 1, 1, true), 1);
        ASSERT_EQ(board->Create(10, 8, 24, 0x00FF00), 1);
        CGeoPoint offset(13, 5);
        board->SetFrameOffset(offset);
        board->StorePlane();
    }
    ShowCanvas(*m_canvas, QSize(100, 100));
    m_canvas->refreshAfterResize();
    ASSERT_EQ(m_canvas->zoom(), 100);
    const QImage shown = Grab(*m_canvas);
    const QPoint frame = ViewPixel(*m_canvas, 0, 0);
    // The canvas corner is the frame's view position less its offset (13, 5); a 40 by 30 canvas
    // centred in 100 by 100 puts it at (30, 35).
    const QPoint canvas = frame - QPoint(13, 5);
    EXPECT_EQ(canvas, QPoint(30, 35));
    EXPECT_EQ(shown.pixel(frame), qRgb(0, 255, 0));
    EXPECT_EQ(shown.pixel(frame + QPoint(9, 7)), qRgb(0, 255, 0));
    // The tile, anchored at the frame's corner: row 0 "..+...+.", row 2 "+...+...".
    const QRgb dot = 0xFF0055FF, grey = 0xFF999999;
    // Offsets from the frame corner are taken modulo 8: x = -6 is column 2 of row 0, a dot, and x
    // = -5 is column 3, grey; y = 8 wraps to row 0 and y = -1 to row 7.
    EXPECT_EQ(shown.pixel(frame + QPoint(-6, 0)), dot);
    EXPECT_EQ(shown.pixel(frame + QPoint(-5, 0)), grey);
    EXPECT_EQ(shown.pixel(frame + QPoint(-8, 2)), dot);
    EXPECT_EQ(shown.pixel(frame + QPoint(10, 2)), grey);
    EXPECT_EQ(shown.pixel(frame + QPoint(12, 2)), dot);
    EXPECT_EQ(shown.pixel(frame + QPoint(0, 8)), grey);
    EXPECT_EQ(shown.pixel(frame + QPoint(2, 8)), dot);
    EXPECT_EQ(shown.pixel(frame + QPoint(1, -1)), dot);   // row 7 ".+.+.+.+"
    // The canvas's far corner is tiled too; outside the canvas, the margin.
    EXPECT_EQ(shown.pixel(canvas + QPoint(39, 29)), dot);
    EXPECT_EQ(shown.pixel(canvas - QPoint(1, 1)), grey);
    EXPECT_EQ(shown.pixel(canvas + QPoint(40, 0)), grey);
}

namespace {

// Records the regions painted on a viewport.
class PaintProbe : public QObject {
public:
    QRegion painted;
    // Returns false so the paint still reaches the viewport; the filter only adds each event's
    // region to painted.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

// At scroll 0 contents and viewport coordinates coincide, so a region
// shifted the wrong way by the scroll position shows only when scrolled.
TEST_F(CanvasView, AChangeRepaintsItsOwnAreaOnly)
{
    for (const QPoint scroll : {QPoint(0, 0), QPoint(50, 60)}) {
        SCOPED_TRACE(QString::asprintf("scrolled by %d,%d", scroll.x(), scroll.y()).toStdString());
        COrvelCmd& canvas = Canvas(200, 200, QSize(300, 300));
        canvas.setZoom(200, 0);
        canvas.horizontalScrollBar()->setValue(scroll.x());
        canvas.verticalScrollBar()->setValue(scroll.y());
        ASSERT_EQ(canvas.scrollPosition(), scroll);
        // Paints queued by the scrolling are handled before the probe is installed, so it records
        // only the repaint from the change.
        QCoreApplication::processEvents();
        PaintProbe probe;
        canvas.viewport()->installEventFilter(&probe);
        canvas.document()->SetPixel(40, 50, 0x0000FF);
        // The changed rect is one image pixel, exclusive on the right and bottom, which is 2 by 2
        // view pixels at 200 percent; the bound of 3 allows one pixel of slack.
        canvas.markChanged(CGeoRect(40, 50, 41, 51), true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.painted.isEmpty(); }));
        const QPoint at = ViewPixel(canvas, 40, 50);
        EXPECT_TRUE(probe.painted.contains(QRect(at, QSize(2, 2))));
        EXPECT_LE(probe.painted.boundingRect().width(), 3);
        EXPECT_LE(probe.painted.boundingRect().height(), 3);
        EXPECT_TRUE(canvas.isModified());
        // The document value 0x0000FF shows on screen as pure red.
        EXPECT_EQ(Grab(canvas).pixel(at + QPoint(1, 1)), qRgb(255, 0, 0));
        canvas.viewport()->removeEventFilter(&probe);
    }
}

namespace {

// A canvas whose tool timer is one of its own fields, as the tools keep theirs.
class TimedCanvas : public COrvelCmd {
public:
    TimedCanvas() : COrvelCmd(nullptr) {}
    int timer = 0;
    int ticks = 0;
    // startCanvasTimer writes the new timer id into the field it is given, as the nonzero check
    // shows, and stopTimers sets that field back to 0.
    void Start() { startCanvasTimer(timer, 1); }

protected:
    // Counts every timer event, so ticks stops growing once no timer is left.
    void timerEvent(QTimerEvent*) override { ++ticks; }
};

} // namespace

TEST(CanvasTimers, StopTimersEndsThemAndZeroesTheirIds)
{
    TimedCanvas canvas;
    canvas.Start();
    ASSERT_NE(canvas.timer, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.ticks > 0; }));
    canvas.stopTimers();
    EXPECT_EQ(canvas.timer, 0);
    const int ticks = canvas.ticks;
    // A 1 ms timer still running would add ticks during this 20 ms wait.
    QTest::qWait(20);
    EXPECT_EQ(canvas.ticks, ticks);
}
