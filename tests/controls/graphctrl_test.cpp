#include "dialog_fixture.h"

#include "controls/graphctrl.h"

#include <QSignalSpy>

using namespace dlgtest;

namespace {

// The tone-curve dialog's control: 216 by 198, curve area 206 by 188.
struct Graph {
    Graph()
    {
        graph.resize(216, 198);
    }
    QPoint At(int x, int y) const
    {
        const CGeoPoint w = graph.CurveToWidget(CGeoPoint(x, y));
        return QPoint(w.x, w.y);
    }
    CGraphCtrl graph;
    QSignalSpy spy{&graph, &CGraphCtrl::onChangeGraph};
};

} // namespace

TEST(GraphCtrl, CurveAndWidgetCoordinates)
{
    Graph g;
    EXPECT_EQ(g.At(0, 0), QPoint(5, 193));
    EXPECT_EQ(g.At(255, 255), QPoint(211, 5));
    EXPECT_EQ(g.graph.WidgetToCurve(CGeoPoint(0, 300)), CGeoPoint(0, 0));
    EXPECT_EQ(g.graph.WidgetToCurve(CGeoPoint(211, 5)), CGeoPoint(255, 255));
    EXPECT_EQ(g.graph.WidgetToCurve(CGeoPoint(108, 99)), CGeoPoint(127, 127));
}

TEST(GraphCtrl, DraggingTheStartPointReportsItsPositionAndRebuilds)
{
    Graph g;
    g.graph.SetCurveKind(ToneCurve::KindGamma);
    Press(&g.graph, QPoint(6, 192)); // within 3 pixels of the start handle
    EXPECT_EQ(g.graph.DraggedHandle(), CGraphCtrl::HandleStart);
    EXPECT_TRUE(g.spy.isEmpty());
    Move(&g.graph, QPoint(105, 100));
    ASSERT_EQ(g.spy.size(), 1);
    EXPECT_EQ(g.spy[0][0].toInt(), 1);
    const CGeoPoint start = g.graph.Curve().Start();
    EXPECT_EQ(start, CGeoPoint(123, 126));
    EXPECT_EQ(g.spy[0][1].toInt(), (126 << 16) | 123);
    EXPECT_EQ(g.graph.Curve().CurvePoints().front().x, 124); // rebuilt from the new start
    // The start cannot pass the end point.
    Move(&g.graph, QPoint(400, 100));
    EXPECT_EQ(g.graph.Curve().Start().x, 255);
    Release(&g.graph, QPoint(400, 100));
    EXPECT_EQ(g.graph.DraggedHandle(), CGraphCtrl::HandleNone);
    Move(&g.graph, QPoint(20, 20));
    EXPECT_EQ(g.spy.size(), 2);
}

TEST(GraphCtrl, APressOnTheSplineInsertsAPointThatTheDragMoves)
{
    Graph g;
    g.graph.SetCurveKind(ToneCurve::KindBSpline);
    const size_t built = g.graph.Curve().CurvePoints().size();
    Press(&g.graph, g.At(60, 60));
    EXPECT_EQ(g.graph.Curve().ControlPointCount(), 2);
    EXPECT_EQ(g.graph.DraggedHandle(), CGraphCtrl::HandleControl + 0);
    // The press alone rebuilds nothing and says nothing.
    EXPECT_EQ(g.graph.Curve().CurvePoints().size(), built);
    EXPECT_TRUE(g.spy.isEmpty());
    Move(&g.graph, g.At(60, 150));
    ASSERT_EQ(g.spy.size(), 1);
    EXPECT_EQ(g.spy[0][0].toInt(), 3);
    EXPECT_EQ(g.graph.Curve().ControlPoint(0), g.graph.WidgetToCurve(CGeoPoint(g.At(60, 150).x(), g.At(60, 150).y())));
    EXPECT_NE(g.graph.Curve().CurvePoints().size(), built);
    Release(&g.graph, g.At(60, 150));

    // A press away from the curve and the handles drags nothing.
    Press(&g.graph, g.At(230, 20));
    EXPECT_EQ(g.graph.DraggedHandle(), CGraphCtrl::HandleNone);
    EXPECT_EQ(g.graph.Curve().ControlPointCount(), 2);
}

TEST(GraphCtrl, WithThirtyTwoPointsAPressOnTheCurveDragsNothing)
{
    Graph g;
    ToneCurve& curve = g.graph.Curve();
    for (int i = 0; i < ToneCurve::kMaxControlPoints; ++i)
        curve.InsertPoint(i, CGeoPoint(4 + i * 8, 4 + i * 8));
    g.graph.SetCurveKind(ToneCurve::KindBSpline);
    Press(&g.graph, g.At(130, 130));
    EXPECT_EQ(curve.ControlPointCount(), 32);
    // The press may land on an existing handle; never on a new point.
    EXPECT_LT(g.graph.DraggedHandle(), CGraphCtrl::HandleControl + 32);
}

TEST(GraphCtrl, PaintsTheHandlesAndTheCurve)
{
    Graph g;
    g.graph.SetCurveKind(ToneCurve::KindStep);
    const QImage shot = Grab(&g.graph);
    auto black = [&](QPoint p) { return (shot.pixel(p) & 0xFFFFFF) == 0; };
    EXPECT_TRUE(black(g.At(0, 0) + QPoint(-2, -2)));  // the start handle
    EXPECT_TRUE(black(g.At(255, 255) + QPoint(1, 1))); // the end handle
    EXPECT_TRUE(black(g.At(20, 42)));                  // the first step
    EXPECT_FALSE(black(g.At(20, 150)));
}

TEST(GraphCtrl, ACurveWithoutPointsIsDrawnAsItsTableRuns)
{
    // A gamma curve whose ends share a column has no curve points: the table
    // steps from the start's value to the end's at that column, and so does
    // the line, through the end point, never slanting across to the edge.
    Graph g;
    g.graph.Curve().SetStart(CGeoPoint(100, 10));
    g.graph.Curve().SetEnd(CGeoPoint(100, 240));
    g.graph.SetCurveKind(ToneCurve::KindGamma);
    ASSERT_TRUE(g.graph.Curve().CurvePoints().empty());
    const QImage shot = Grab(&g.graph);
    auto black = [&](int x, int y) { return (shot.pixel(x, y) & 0xFFFFFF) == 0; };
    const QPoint start = g.At(100, 10), end = g.At(100, 240);
    EXPECT_TRUE(black(40, start.y()));       // from x = 2 to the start
    EXPECT_TRUE(black(start.x(), 120));      // the step
    EXPECT_TRUE(black(180, end.y()));        // from the end to x = width - 2
    EXPECT_TRUE(black(2, start.y()));
    EXPECT_TRUE(black(213, end.y()));
    EXPECT_FALSE(black(1, start.y()));
    EXPECT_FALSE(black(215, end.y()));
    const int mx = (start.x() + 214) / 2, my = (start.y() + end.y()) / 2;
    for (int y = my - 1; y <= my + 3; ++y)
        for (int x = mx - 2; x <= mx + 2; ++x)
            EXPECT_FALSE(black(x, y)) << x << "," << y;
}

TEST(GraphCtrl, AParentlessControlTurnsABlobIntoATable)
{
    ToneCurve source;
    source.SetCurveKind(ToneCurve::KindTriangle);
    source.SetCurveParam(3);
    std::vector<uint8_t> blob(size_t(source.SerializeCurve(nullptr, 0)));
    source.SerializeCurve(blob.data(), int(blob.size()));

    CGraphCtrl executor;
    ASSERT_EQ(executor.DeserializeCurve(blob.data(), int(blob.size())), 1);
    uint8_t fromControl[256], fromCurve[256];
    executor.MakeLookupTable(fromControl);
    source.MakeLookupTable(fromCurve);
    EXPECT_TRUE(std::equal(fromControl, fromControl + 256, fromCurve));
    EXPECT_EQ(executor.DeserializeCurve(blob.data(), 20), 0);
}
