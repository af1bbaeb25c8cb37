// Navigation and picking with the mouse: the hand moves the view by the
// pointer's view pixels, the zoom tool steps and fits, the picker gives the
// pixel's colour to the edited side of the colour cabinet, presses in the
// grey margin pick and flood nothing; the tools' cursors and notices.

#include "canvas_tools_fixture.h"

#include "controls/pickcolor.h"
#include "engine/pencode.h"

#include <functional>

namespace {

class CanvasMouse : public CanvasToolTest {
protected:
    QPoint Scroll() const { return m_canvas->scrollPosition(); }
    void ScrollTo(int x, int y)
    {
        m_canvas->horizontalScrollBar()->setValue(x);
        m_canvas->verticalScrollBar()->setValue(y);
        ASSERT_EQ(Scroll(), QPoint(x, y));
    }
    // Events at viewport positions, for the tools that work in view pixels.
    void PressAt(QPoint pos, Qt::KeyboardModifiers mods = {})
    {
        testmouse::Send(Viewport(), QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void MoveAt(QPoint pos, Qt::KeyboardModifiers mods = {})
    {
        testmouse::Send(Viewport(), QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, mods);
    }
    void ReleaseAt(QPoint pos, Qt::KeyboardModifiers mods = {})
    {
        testmouse::Send(Viewport(), QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, mods);
    }
    CPickColor* Picker() const { return m_window->leftBoard()->colorCabinet()->picker(); }
    // Where the pointer is, for what comes while the button is held.
    QPoint m_pointer;
};

} // namespace

TEST_F(CanvasMouse, TheHandMovesTheViewByTheViewPixelsThePointerMoves)
{
    UseTool(COrvelCmd::ToolHand);
    for (int zoom : {400, 1600}) {
        SCOPED_TRACE(zoom);
        Zoom(zoom);
        if (zoom == 400) {
            // The whole picture fits: nothing to scroll.
            PressAt({300, 200});
            MoveAt({250, 180});
            ReleaseAt({250, 180});
            EXPECT_EQ(Scroll(), QPoint(0, 0));
            continue;
        }
        ScrollTo(100, 40);
        PressAt({300, 300});
        MoveAt({250, 280});
        EXPECT_EQ(Scroll(), QPoint(150, 60));
        // Below one image pixel the view still follows.
        MoveAt({247, 281});
        EXPECT_EQ(Scroll(), QPoint(153, 59));
        MoveAt({300, 300});
        EXPECT_EQ(Scroll(), QPoint(100, 40));
        ReleaseAt({300, 300});
        EXPECT_FALSE(m_canvas->canUndo());
        // Held at the view's edge, the pressed point stays where the pointer
        // left it: the picture moves again only once the pointer is back there.
        ScrollTo(0, 0);
        PressAt({300, 300});
        MoveAt({350, 300});
        MoveAt({340, 300});
        EXPECT_EQ(Scroll(), QPoint(0, 0));
        MoveAt({290, 300});
        EXPECT_EQ(Scroll(), QPoint(10, 0));
        ReleaseAt({290, 300});
        ScrollTo(100, 40);
    }
    // Space makes any tool the hand for as long as it is held.
    UseTool(COrvelCmd::ToolBrush);
    m_canvas->setTemporaryHand(true);
    const QImage pixels = Pixels(Document());
    PressAt({300, 300});
    MoveAt({280, 300});
    ReleaseAt({280, 300});
    m_canvas->setTemporaryHand(false);
    EXPECT_EQ(Scroll(), QPoint(120, 40));
    EXPECT_EQ(Pixels(Document()), pixels);
}

TEST_F(CanvasMouse, TheHandHoldsThePointTheDragLastTook)
{
    // The hand takes over a drag at the image point it last held: a shape's
    // corner that moved on (Space held), the frame's outline of its own Ctrl
    // shift (Ctrl+Z ends the shift, the drag scrolls on). A one-pixel move
    // then moves the view by that pixel, not back to the point pressed.
    struct Row {
        const char* name;
        int tool;
        Qt::KeyboardModifiers mods;
        std::function<void()> cut;
    };
    const Row rows[] = {
        {"Space on a filled rectangle's drag", COrvelCmd::ToolRectFilled, {},
         [&] { QTest::keyPress(m_canvas, Qt::Key_Space); }},
        {"Ctrl+Z on the hand's Ctrl shift", COrvelCmd::ToolHand, Qt::ControlModifier, [&] { m_canvas->undoLast(); }},
    };
    Zoom(1600);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UseTool(row.tool);
        ScrollTo(100, 20);
        PressAt({300, 300}, row.mods);
        MoveAt({252, 290}, row.mods);
        EXPECT_EQ(Scroll(), QPoint(100, 20));
        row.cut();
        MoveAt({251, 290}, row.mods);
        EXPECT_EQ(Scroll(), QPoint(101, 20));
        MoveAt({251, 293}, row.mods);
        EXPECT_EQ(Scroll(), QPoint(101, 17));
        ReleaseAt({251, 293}, row.mods);
        QTest::keyRelease(m_canvas, Qt::Key_Space);
        EXPECT_FALSE(m_canvas->canUndo());
        EXPECT_EQ(Document().CanvasWidth(), kWidth);
    }
}

TEST_F(CanvasMouse, AZoomChangedDuringTheHandsDragKeepsThePressedPointUnderThePointer)
{
    // The view scrolls at 800 and 1000 percent.
    m_view->resize(320, 280);
    QCoreApplication::processEvents();
    auto zoomAction = [&](int id) { return [this, id] { m_view->commands().action(id)->trigger(); }; };
    struct Row {
        const char* name;
        int tool;
        int from;
        std::function<void()> change;
        int to;
    };
    const Row rows[] = {
        {"+", COrvelCmd::ToolHand, 800, [&] { QTest::keyClick(m_canvas, Qt::Key_Plus); }, 1000},
        {"-", COrvelCmd::ToolHand, 1000, [&] { QTest::keyClick(m_canvas, Qt::Key_Minus); }, 800},
        {"View > Zoom > 800", COrvelCmd::ToolHand, 1000, zoomAction(COrvelSubView::IdViewZoom800), 800},
        {"View > Zoom > Zoom In", COrvelCmd::ToolHand, 800, zoomAction(COrvelSubView::IdViewZoomIn), 1000},
        // Space holds the hand; the right button is the zoom tool's.
        {"the zoom tool's right click", COrvelCmd::ToolZoom, 1000,
         [&] {
             testmouse::Send(Viewport(), QEvent::MouseButtonPress, m_pointer, Qt::RightButton,
                             Qt::LeftButton | Qt::RightButton);
             testmouse::Send(Viewport(), QEvent::MouseButtonRelease, m_pointer, Qt::RightButton, Qt::LeftButton);
         },
         800},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UseTool(row.tool);
        Zoom(row.from);
        ScrollTo(m_canvas->horizontalScrollBar()->maximum() / 2, m_canvas->verticalScrollBar()->maximum() / 2);
        const bool space = row.tool != COrvelCmd::ToolHand;
        if (space)
            QTest::keyPress(m_canvas, Qt::Key_Space);
        const QPoint press(150, 120);
        const CGeoPoint pressed = m_canvas->viewToImage(CGeoPoint(press.x() + Scroll().x(), press.y() + Scroll().y()));
        PressAt(press);
        m_pointer = press - QPoint(5, 3);
        MoveAt(m_pointer);
        row.change();
        ASSERT_EQ(m_canvas->zoom(), row.to);
        m_pointer -= QPoint(2, 1);
        MoveAt(m_pointer);
        const QPoint contents = m_pointer + Scroll();
        EXPECT_EQ(m_canvas->viewToImage(CGeoPoint(contents.x(), contents.y())), pressed);
        ReleaseAt(m_pointer);
        if (space)
            QTest::keyRelease(m_canvas, Qt::Key_Space);
        EXPECT_FALSE(m_canvas->canUndo());
    }
}

TEST_F(CanvasMouse, TheHandsCtrlDragShiftsTheFrameAndUndoPutsEveryFrameBack)
{
    UseTool(COrvelCmd::ToolHand);
    Zoom(100);
    ASSERT_EQ(m_canvas->addFrameCopy(), 1);
    ImageBoard& document = Document();
    ASSERT_EQ(document.FrameCount(), 2);
    const auto Offset = [&](int frame) {
        CGeoPoint p;
        document.GetFrameOffset(p, frame);
        return p;
    };
    const int steps = document.UndoCount();

    // Right and down: only the current frame moves.
    const QPoint from = At(CGeoPoint(20, 20));
    PressAt(from, Qt::ControlModifier);
    MoveAt(from + QPoint(7, 3), Qt::ControlModifier);
    ReleaseAt(from + QPoint(7, 3), Qt::ControlModifier);
    EXPECT_EQ(Offset(1), CGeoPoint(7, 3));
    EXPECT_EQ(Offset(0), CGeoPoint(0, 0));
    EXPECT_EQ(document.UndoCount(), steps + 1);
    EXPECT_TRUE(m_canvas->isModified());

    // Past the top left: the other frame moves the other way and the canvas grows.
    const QPoint back = At(CGeoPoint(30, 30));
    PressAt(back, Qt::ControlModifier);
    MoveAt(back - QPoint(17, 9), Qt::ControlModifier);
    ReleaseAt(back - QPoint(17, 9), Qt::ControlModifier);
    EXPECT_EQ(Offset(1), CGeoPoint(0, 0));
    EXPECT_EQ(Offset(0), CGeoPoint(10, 6));
    EXPECT_EQ(document.CanvasWidth(), kWidth + 10);
    EXPECT_EQ(document.CanvasHeight(), kHeight + 6);

    m_canvas->undoLast();
    EXPECT_EQ(Offset(1), CGeoPoint(7, 3));
    EXPECT_EQ(Offset(0), CGeoPoint(0, 0));
    EXPECT_EQ(document.CanvasWidth(), kWidth + 7);
    EXPECT_EQ(document.CanvasHeight(), kHeight + 3);
    m_canvas->undoLast();
    EXPECT_EQ(Offset(1), CGeoPoint(0, 0));
    EXPECT_EQ(document.CanvasWidth(), kWidth);

    // A drag that ends where it began shifts nothing and so records no step.
    PressAt(from, Qt::ControlModifier);
    ReleaseAt(from, Qt::ControlModifier);
    EXPECT_EQ(document.UndoCount(), steps);
    EXPECT_EQ(Offset(1), CGeoPoint(0, 0));

    // Space held makes any tool's Ctrl drag the hand's.
    UseTool(COrvelCmd::ToolSelectRect);
    QTest::keyPress(m_canvas, Qt::Key_Space);
    PressAt(from, Qt::ControlModifier);
    MoveAt(from + QPoint(4, 2), Qt::ControlModifier);
    ReleaseAt(from + QPoint(4, 2), Qt::ControlModifier);
    QTest::keyRelease(m_canvas, Qt::Key_Space);
    EXPECT_EQ(Offset(1), CGeoPoint(4, 2));
    EXPECT_EQ(document.UndoCount(), steps + 1);
    EXPECT_FALSE(m_canvas->hasSelection());
}

TEST_F(CanvasMouse, TheZoomToolStepsOnAClickAndFitsADraggedRectangle)
{
    UseTool(COrvelCmd::ToolZoom);
    Zoom(100);
    Click({30, 20});
    EXPECT_EQ(m_canvas->zoom(), 200);
    // A release that keeps its x or its y is a click too.
    Drag({{30, 20}, {40, 20}});
    EXPECT_EQ(m_canvas->zoom(), 300);
    Click({30, 20}, Qt::RightButton);
    EXPECT_EQ(m_canvas->zoom(), 200);

    // The dragged rectangle is fitted and brought to the middle of the view.
    Press({25, 17});
    MoveTo({31, 21});
    EXPECT_FALSE(m_canvas->rubberBand().rect.IsEmpty());
    Release({35, 24});
    const CGeoRect v = m_canvas->viewportRect();
    const int expected = COrvelCmd::snapZoom(std::clamp(std::min(v.Width() * 100 / 10, v.Height() * 100 / 7), 1, 1600));
    EXPECT_EQ(m_canvas->zoom(), expected);
    EXPECT_TRUE(m_canvas->rubberBand().rect.IsEmpty());
    const CGeoPoint centre = m_canvas->viewToImage(
        CGeoPoint(Scroll().x() + v.Width() / 2, Scroll().y() + v.Height() / 2));
    EXPECT_NEAR(centre.x, 30, 1);
    EXPECT_NEAR(centre.y, 20, 1);

    // At the ends of the presets a click and a right click stay.
    Zoom(1600);
    Click({45, 28});
    EXPECT_EQ(m_canvas->zoom(), 1600);
    Zoom(1);
    testmouse::Send(Viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(m_canvas->zoom(), 1);

    // A rectangle whose fit is the zoom shown already leaves the view as it is.
    Zoom(1600);
    ScrollTo(100, 40);
    Drag({{20, 10}, {22, 11}, {23, 12}});
    EXPECT_EQ(m_canvas->zoom(), 1600);
    EXPECT_EQ(Scroll(), QPoint(100, 40));
}

TEST_F(CanvasMouse, ThePickerGivesThePixelToTheEditedSideOfTheColourCabinet)
{
    SetColors(0x000000, 0xFFFFFF);
    UseTool(COrvelCmd::ToolPicker);
    Zoom(400);
    Click({12, 7});
    EXPECT_EQ(edit().GetForeColor(), canvastest::Pattern(12, 7));
    EXPECT_EQ(edit().GetBackColor(), 0xFFFFFFu);
    Click({40, 30}, Qt::RightButton);
    EXPECT_EQ(edit().GetForeColor(), canvastest::Pattern(40, 30));
    // Once the background swatch was chosen, the background takes it.
    QTest::mouseClick(Picker(), Qt::LeftButton, {}, Picker()->backSwatch().center());
    ASSERT_EQ(Picker()->editedSide(), CPickColor::Background);
    Click({5, 33});
    EXPECT_EQ(edit().GetBackColor(), canvastest::Pattern(5, 33));
    EXPECT_EQ(edit().GetForeColor(), canvastest::Pattern(40, 30));
    EXPECT_FALSE(m_canvas->canUndo());
}

TEST_F(CanvasMouse, APressInTheGreyMarginPicksAndFloodsNothing)
{
    Zoom(100);
    const QPoint margin(3, 3);
    ASSERT_FALSE(Document().IsInside(m_canvas->viewToImage(CGeoPoint(margin.x(), margin.y())).x, 0));
    SetColors(0x123456, 0x654321);
    const QImage pixels = Pixels(Document());
    UseTool(COrvelCmd::ToolPicker);
    PressAt(margin);
    ReleaseAt(margin);
    EXPECT_EQ(edit().GetForeColor(), 0x123456u);
    UseTool(COrvelCmd::ToolBucket);
    PressAt(margin);
    ReleaseAt(margin);
    EXPECT_EQ(Pixels(Document()), pixels);
    EXPECT_FALSE(m_canvas->canUndo());
}

// The mapping truncates: above 100 percent the last view pixels of the grey
// margin left of or above the picture reach column or row 0, and at a zoom
// that does not divide the picture evenly the first one right of or below it
// can reach the last column or row. Brush and bucket presses there act on
// that edge; the picker, whose press in the margin picks nothing, takes
// nothing from any view pixel off the picture.
TEST_F(CanvasMouse, APressJustOutsideThePictureReachesItsEdgeButPicksNothing)
{
    SetColors(0x123456, 0x654321);
    const QImage pixels = Pixels(Document());
    const CGeoPoint last(Document().Width() - 1, Document().Height() - 1);
    for (int zoom : {24, 100, 150, 200, 400, 800}) {
        Zoom(zoom);
        const QPoint corner = At(CGeoPoint(0, 0));
        const QPoint past = At(CGeoPoint(last.x + 1, last.y + 1));
        const auto imageAt = [&](const QPoint& at) {
            return m_canvas->viewToImage(CGeoPoint(at.x(), at.y()) + CGeoPoint(Scroll().x(), Scroll().y()));
        };
        std::vector<QPoint> outside;
        for (int away = 1; away <= std::max(1, zoom / 100); ++away) {
            for (const QPoint& step : {QPoint(away, 0), QPoint(0, away), QPoint(away, away)})
                outside.push_back(corner - step);
        }
        // The first view pixels right of and below the picture.
        for (const QPoint& at : {QPoint(past.x(), corner.y()), QPoint(corner.x(), past.y())})
            outside.push_back(at);
        for (const QPoint& at : outside) {
            SCOPED_TRACE(QString::asprintf("%d%%, view %d,%d", zoom, at.x(), at.y()).toStdString());
            const CGeoPoint image = imageAt(at);
            UseTool(COrvelCmd::ToolPicker);
            PressAt(at);
            ReleaseAt(at);
            EXPECT_EQ(edit().GetForeColor(), 0x123456u);
            // The bucket fills from the pixel the mapping gives, if any.
            UseTool(COrvelCmd::ToolBucket);
            PressAt(at);
            ReleaseAt(at);
            EXPECT_EQ(m_canvas->canUndo(), Document().IsInside(image.x, image.y));
            if (m_canvas->canUndo())
                m_canvas->undoLast();
        }
        // The margin's last view pixels above 100 percent do reach column 0.
        if (zoom >= 200) {
            EXPECT_EQ(imageAt(corner - QPoint(1, 1)), CGeoPoint(0, 0));
        }
        // The picture's own first pixel is picked.
        UseTool(COrvelCmd::ToolPicker);
        PressAt(corner);
        ReleaseAt(corner);
        EXPECT_EQ(edit().GetForeColor(), Document().GetPixelColor(0, 0));
        SetColors(0x123456, 0x654321);
    }
    EXPECT_EQ(Pixels(Document()), pixels);
    // A brush press a view pixel off the corner at 400 percent paints the
    // picture's corner pixel.
    Zoom(400);
    UseTool(COrvelCmd::ToolBrush);
    const QPoint off = At(CGeoPoint(0, 0)) - QPoint(1, 1);
    PressAt(off);
    ReleaseAt(off);
    EXPECT_TRUE(m_canvas->canUndo());
    EXPECT_EQ(Document().GetPixelColor(0, 0), 0x123456u);
}

TEST_F(CanvasMouse, EachToolShowsItsCursor)
{
    const int tool = COrvelCmd::CursorTool;
    const struct {
        int tool;
        Qt::KeyboardModifiers mods;
        int choice;
    } cases[] = {
        {COrvelCmd::ToolBrush, {}, tool + 6},       {COrvelCmd::ToolText, {}, tool + 6},
        {COrvelCmd::ToolRect, {}, tool + 6},        {COrvelCmd::ToolPolygon, {}, tool + 6},
        {COrvelCmd::ToolBucket, {}, tool + 8},      {COrvelCmd::ToolPicker, {}, tool + 9},
        {COrvelCmd::ToolZoom, {}, tool + 10},       {COrvelCmd::ToolHand, {}, tool + 26},
        {COrvelCmd::ToolHand, Qt::ControlModifier, COrvelCmd::CursorUpArrow},
        {COrvelCmd::ToolArrow, {}, COrvelCmd::CursorArrow},
        {COrvelCmd::ToolPlacePaste, {}, COrvelCmd::CursorArrow},
        {COrvelCmd::ToolSelectRect, {}, tool + 21}, {COrvelCmd::ToolSelectRect, Qt::ShiftModifier, tool + 22},
        {COrvelCmd::ToolSelectFree, Qt::AltModifier, tool + 23},
    };
    for (const auto& c : cases) {
        UseTool(c.tool);
        Hover({30, 20}, c.mods);
        Hover({31, 20}, c.mods);
        EXPECT_EQ(m_canvas->currentCursor(), c.choice) << c.tool;
        EXPECT_EQ(Viewport()->cursor().shape(), COrvelCmd::cursorOfChoice(c.choice).shape()) << c.tool;
    }
    // Over a fixed selection: the toolkit's arrows by handle; with Ctrl the
    // lifting pictures; a lifted selection's handles show those too.
    UseTool(COrvelCmd::ToolSelectRect);
    Drag({{10, 5}, {49, 34}});
    const struct {
        CGeoPoint p;
        Qt::KeyboardModifiers mods;
        int choice;
    } handles[] = {
        {{30, 20}, {}, COrvelCmd::CursorSizeAll},   {{5, 20}, {}, COrvelCmd::CursorSizeHor},
        {{30, 0}, {}, COrvelCmd::CursorSizeVer},    {{5, 0}, {}, COrvelCmd::CursorSizeFDiag},
        {{55, 0}, {}, COrvelCmd::CursorSizeBDiag},  {{30, 20}, Qt::ShiftModifier, tool + 22},
        {{30, 20}, Qt::ControlModifier, tool + 15}, {{5, 20}, Qt::ControlModifier, tool + 11},
        {{30, 20}, Qt::ControlModifier | Qt::AltModifier, tool + 20},
    };
    for (const auto& h : handles) {
        Hover({h.p.x, h.p.y + 1}, h.mods);
        Hover(h.p, h.mods);
        EXPECT_EQ(m_canvas->currentCursor(), h.choice) << h.p.x << ", " << h.p.y;
    }
}

TEST_F(CanvasMouse, ChangingTheToolRemovesWhatTheOldOneShowed)
{
    Zoom(400);
    const QImage before = canvastest::Grab(*m_canvas);
    UseTool(COrvelCmd::ToolPolyline);
    Click({10, 10});
    Hover({30, 20});
    EXPECT_NE(canvastest::Grab(*m_canvas), before);
    UseTool(COrvelCmd::ToolPolygon);
    EXPECT_EQ(m_canvas->clickState(), 0);
    EXPECT_EQ(canvastest::Grab(*m_canvas), before);
    Click({10, 10});
    Click({30, 12});
    Hover({25, 30});
    EXPECT_NE(canvastest::Grab(*m_canvas), before);
    UseTool(COrvelCmd::ToolSelectPolygon);
    EXPECT_EQ(m_canvas->polygonPath().pointCount(), 0);
    EXPECT_EQ(canvastest::Grab(*m_canvas), before);
    Click({10, 10});
    Click({30, 12});
    Hover({25, 30});
    EXPECT_NE(canvastest::Grab(*m_canvas), before);
    UseTool(COrvelCmd::ToolBrush);
    EXPECT_EQ(m_canvas->selectionPath().pointCount(), 0);
    EXPECT_EQ(canvastest::Grab(*m_canvas), before);
    EXPECT_FALSE(m_canvas->canUndo());
}
