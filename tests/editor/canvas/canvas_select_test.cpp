// The selection tools driven by the mouse: each makes the selection the
// engine gives for the same points, Shift adds and Alt subtracts (a polygon
// by its first click); the handles move and resize an outline, or, with
// Ctrl, lift the pixels, which the drag moves, resizes, mirrors or turns and
// a later press puts down as the engine would; a right click drops the
// selection.

#include "canvas_tools_fixture.h"

#include "editor/cabinets/cabinetinfo.h"
#include "engine/pencode.h"
#include "engine/undostep.h"

#include <functional>

namespace {

class CanvasSelectionTools : public CanvasToolTest {
protected:
    // The engine's selection for a shape joined to sel in the mode.
    static void Join(CSelection& sel, CSelection& shape, int mode)
    {
        sel.Combine(shape, mode, kWidth, kHeight);
    }
    static CSelection Rect(int x0, int y0, int x1, int y1, int kind)
    {
        CSelection s;
        s.SetRect(x0, y0, x1, y1, kind);
        return s;
    }
    static CSelection Path(const std::vector<CGeoPoint>& points, bool autoClose)
    {
        CPolyPath path;
        for (size_t i = 0; i < points.size(); ++i)
            path.AddPointAutoClose(points[i], autoClose || i == 0 ? 1 : 0);
        path.ClosePolygon();
        path.EndPolygon();
        CSelection s;
        s.SetPolygon(path);
        return s;
    }
    void ExpectSelection(const CSelection& expected)
    {
        const CSelection& sel = m_canvas->selection();
        EXPECT_EQ(sel.kind, expected.kind);
        EXPECT_EQ(sel.rect, expected.rect);
        EXPECT_EQ(sel.mask, expected.mask);
        EXPECT_FALSE(sel.IsFloating());
    }
    static int SelectedPixels(const CSelection& sel)
    {
        int count = 0;
        for (int y = 0; y < sel.mask.height(); ++y) {
            const uchar* row = sel.mask.constScanLine(y);
            for (int x = 0; x < sel.mask.width(); ++x)
                count += row[x] != 0;
        }
        return count;
    }
    // The width the information cabinet shows: the span, then both corners.
    std::string InfoSizeShown() const
    {
        const auto* info = qobject_cast<CCabinetInfo*>(m_window->leftBoard()->cabinet(LeftBoard::Info));
        const QRect content = info->contentRect();
        for (const CCabinetInfo::Readout& r : info->readouts(content)) {
            if (!r.label && r.rect.top() == content.top() + 4 * CCabinetInfo::kRowHeight)
                return r.text.toStdString();
        }
        return "<none>";
    }
    // A rectangle selection made with the tool, (x0, y0) to (x1, y1) inclusive.
    void SelectRect(int x0, int y0, int x1, int y1)
    {
        UseTool(COrvelCmd::ToolSelectRect);
        Drag({{x0, y0}, {x1, y1}});
        ASSERT_EQ(m_canvas->selection().rect, CGeoRect(x0, y0, x1 + 1, y1 + 1));
    }
    // Which pixels of the picture the selection has the next Fill, Cut or
    // Stroke act on ('#'), row by row.
    static std::vector<std::string> Covered(const CSelection& selection)
    {
        CSelection s(selection);
        s.BuildMask();
        const CGeoRect r = s.OrderedRect();
        std::vector<std::string> rows(kHeight, std::string(kWidth, '.'));
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, kHeight); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, kWidth); ++x)
                if (s.kind == CSelection::KindRect || s.mask.pixel(x - r.left, y - r.top) & 0xFF)
                    rows[size_t(y)][size_t(x)] = '#';
        return rows;
    }
    // The pixels where the document holds something other than the value.
    std::vector<std::string> Unlike(uint32_t value)
    {
        std::vector<std::string> rows(kHeight, std::string(kWidth, '.'));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Document().GetPixel(x, y) != value)
                    rows[size_t(y)][size_t(x)] = '#';
        return rows;
    }
    static std::vector<std::string> Complement(std::vector<std::string> rows)
    {
        for (std::string& row : rows)
            for (char& c : row)
                c = c == '#' ? '.' : '#';
        return rows;
    }
    // Puts lifted pixels down as a step of its own and keeps the selection:
    // a Shift click of the rectangle tool away from it, or Select > Inverse.
    void PutDownKeeping(bool inverse)
    {
        if (inverse) {
            m_view->commands().action(COrvelSubView::IdSelectReverse)->trigger();
        } else {
            Hover({30, 20}, Qt::ShiftModifier);
            Click({30, 20}, Qt::LeftButton, Qt::ShiftModifier);
        }
        ASSERT_FALSE(m_canvas->selection().IsFloating());
    }
};

} // namespace

TEST_F(CanvasSelectionTools, EachToolMakesTheEnginesSelection)
{
    for (int zoom : {100, 400}) {
        SCOPED_TRACE(zoom);
        Zoom(zoom);
        UseTool(COrvelCmd::ToolSelectRect);
        Drag({{10, 8}, {20, 15}, {30, 25}});
        CSelection expected;
        CSelection shape = Rect(10, 8, 30, 25, CSelection::KindRect);
        Join(expected, shape, 0);
        ExpectSelection(expected);
        EXPECT_EQ(m_canvas->undoName(), QStringLiteral("Select"));

        // Ctrl squares it; beyond the picture it is clamped.
        Drag({{10, 8}, {40, 20}}, Qt::ControlModifier);
        shape = Rect(10, 8, 22, 20, CSelection::KindRect);
        expected.Clear();
        Join(expected, shape, 0);
        ExpectSelection(expected);
        Drag({{50, 30}, {70, 50}});
        expected.Clear();
        shape = Rect(50, 30, kWidth - 1, kHeight - 1, CSelection::KindRect);
        Join(expected, shape, 0);
        ExpectSelection(expected);

        UseTool(COrvelCmd::ToolSelectEllipse);
        Drag({{5, 4}, {30, 30}, {44, 33}});
        expected.Clear();
        shape = Rect(5, 4, 44, 33, CSelection::KindEllipse);
        Join(expected, shape, 0);
        ExpectSelection(expected);

        UseTool(COrvelCmd::ToolSelectFree);
        const std::vector<CGeoPoint> lasso = {{8, 5}, {30, 4}, {50, 12}, {45, 34}, {20, 30}, {6, 18}};
        Drag(lasso);
        expected.Clear();
        shape = Path(lasso, false);
        Join(expected, shape, 0);
        ExpectSelection(expected);

        UseTool(COrvelCmd::ToolSelectPolygon);
        const std::vector<CGeoPoint> corners = {{12, 6}, {48, 10}, {36, 34}, {13, 7}};
        for (const CGeoPoint& p : corners)
            Click(p);
        EXPECT_EQ(m_canvas->polygonState(), 0);
        expected.Clear();
        shape = Path(corners, true);
        Join(expected, shape, 256);
        ExpectSelection(expected);
        EXPECT_EQ(m_canvas->undoName(), QStringLiteral("SelectPolygon"));

        // A double click closes it too.
        Click({4, 4});
        Click({25, 36});
        DoubleClick({50, 5});
        expected.Clear();
        shape = Path({{4, 4}, {25, 36}, {50, 5}}, true);
        Join(expected, shape, 256);
        ExpectSelection(expected);

        UseTool(COrvelCmd::ToolSelectWizard);
        Click({30, 20});
        CGeoRect area;
        QImage region(kWidth, kHeight, QImage::Format_RGB32);
        region.fill(0);
        ASSERT_EQ(Document().FloodFill({30, 20}, 0xFFFFFF, 0x1000000, edit().GetTolerance(), area, &region), 1);
        expected.Clear();
        shape.SetMask(region.copy(area.ToQRect()), area);
        Join(expected, shape, 0);
        ExpectSelection(expected);
        EXPECT_EQ(m_canvas->undoName(), QStringLiteral("SelectWizard"));
        while (m_canvas->canUndo())
            m_canvas->undoLast();
    }
}

TEST_F(CanvasSelectionTools, AShapePressedInTheMarginStartsOnTheNearestPixel)
{
    // The ellipse pressed at (-6, -6) and dragged to (20, 20) is the whole
    // ellipse of (0, 0) to (20, 20), not a larger one cut by the plane.
    UseTool(COrvelCmd::ToolSelectEllipse);
    Hover({-6, -6});
    Drag({{-6, -6}, {12, 12}, {20, 20}});
    CSelection expected;
    CSelection shape = Rect(0, 0, 20, 20, CSelection::KindEllipse);
    Join(expected, shape, 0);
    ExpectSelection(expected);
    EXPECT_EQ(SelectedPixels(m_canvas->selection()), 349);

    // The rectangle's corners read from the nearest pixel while it is dragged.
    // (A right click drops the selection before each shape, whose press would
    // otherwise take the handle of the one before.)
    UseTool(COrvelCmd::ToolSelectRect);
    for (const CGeoPoint& press : {CGeoPoint(-6, -6), CGeoPoint(kWidth + 4, kHeight + 9)}) {
        const CGeoPoint corner = press.x < 0 ? CGeoPoint(20, 20) : CGeoPoint(30, 25);
        const CGeoPoint start(press.x < 0 ? 0 : kWidth - 1, press.y < 0 ? 0 : kHeight - 1);
        Click({45, 30}, Qt::RightButton);
        Hover(press);
        Press(press);
        MoveTo(corner);
        const std::string span = std::to_string(std::abs(corner.x - start.x) + 1) + '('
            + std::to_string(start.x) + ',' + std::to_string(corner.x) + ')';
        EXPECT_EQ(InfoSizeShown(), span);
        Release(corner);
        expected.Clear();
        shape = Rect(start.x, start.y, corner.x, corner.y, CSelection::KindRect);
        Join(expected, shape, 0);
        ExpectSelection(expected);
    }

    // The free-hand and polygon paths begin on the plane; later points of a
    // free-hand drag are taken as they come, a polygon's every click on the plane.
    UseTool(COrvelCmd::ToolSelectFree);
    Click({45, 30}, Qt::RightButton);
    Hover({-10, 5});
    Drag({{-10, 5}, {30, -6}, {30, 30}, {2, 30}});
    expected.Clear();
    shape = Path({{0, 5}, {30, -6}, {30, 30}, {2, 30}}, false);
    Join(expected, shape, 0);
    ExpectSelection(expected);

    UseTool(COrvelCmd::ToolSelectPolygon);
    Click({45, 30}, Qt::RightButton);
    Hover({-10, 5});
    Click({-10, 5});
    Hover({kWidth + 10, 12});
    Click({kWidth + 10, 12});
    Hover({30, kHeight + 10});
    DoubleClick({30, kHeight + 10});
    expected.Clear();
    shape = Path({{0, 5}, {kWidth - 1, 12}, {30, kHeight - 1}}, true);
    Join(expected, shape, 256);
    ExpectSelection(expected);
}

// A click that leaves nothing selected where nothing was changes nothing
// and keeps no step; where a selection was, the click drops it as a step.
TEST_F(CanvasSelectionTools, AClickOnNothingSelectedKeepsNoStep)
{
    for (const int tool : {COrvelCmd::ToolSelectRect, COrvelCmd::ToolSelectEllipse, COrvelCmd::ToolSelectFree}) {
        SCOPED_TRACE(tool);
        UseTool(tool);
        Click({30, 20});
        Click({31, 20}, Qt::LeftButton, Qt::AltModifier);
        EXPECT_FALSE(m_canvas->selection().IsValid());
        EXPECT_FALSE(m_canvas->canUndo());
        EXPECT_FALSE(m_canvas->isModified());
    }
    // The select wizard's region taken away from nothing.
    UseTool(COrvelCmd::ToolSelectWizard);
    Click({30, 20}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_FALSE(m_canvas->selection().IsValid());
    EXPECT_FALSE(m_canvas->canUndo());
    SelectRect(5, 5, 25, 20);
    ASSERT_TRUE(m_canvas->canUndo());
    const int steps = Document().UndoCount();
    Click({40, 30});
    EXPECT_FALSE(m_canvas->selection().IsValid());
    EXPECT_EQ(Document().UndoCount(), steps + 1);
}

TEST_F(CanvasSelectionTools, CtrlEqualsWithoutASelectionTellsTheCabinetThereIsNone)
{
    // A rectangle drawn leaves its size in the information cabinet.
    UseTool(COrvelCmd::ToolRect);
    Hover({5, 5});
    Drag({{5, 5}, {15, 12}});
    ASSERT_EQ(InfoSizeShown(), "11(5,15)");
    const int steps = Document().UndoCount();
    QTest::keyClick(m_canvas, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_FALSE(m_canvas->hasSelection());
    EXPECT_EQ(InfoSizeShown(), "");
    EXPECT_EQ(Document().UndoCount(), steps);
}

TEST_F(CanvasSelectionTools, ShiftAddsAltSubtractsAndUndoBringsBackTheSelectionBefore)
{
    SelectRect(5, 5, 25, 20);
    UseTool(COrvelCmd::ToolSelectEllipse);
    Hover({40, 30});
    Drag({{20, 10}, {50, 35}}, Qt::ShiftModifier);
    CSelection expected = Rect(5, 5, 25, 20, CSelection::KindRect);
    CSelection shape = Rect(20, 10, 50, 35, CSelection::KindEllipse);
    Join(expected, shape, 272);
    ExpectSelection(expected);
    // Shift and Alt together add.
    UseTool(COrvelCmd::ToolSelectRect);
    Hover({2, 36});
    Drag({{2, 36}, {8, 38}}, Qt::ShiftModifier | Qt::AltModifier);
    shape = Rect(2, 36, 8, 38, CSelection::KindRect);
    Join(expected, shape, 272);
    ExpectSelection(expected);
    Hover({10, 12});
    Drag({{10, 12}, {30, 16}}, Qt::AltModifier);
    shape = Rect(10, 12, 30, 16, CSelection::KindRect);
    Join(expected, shape, 257);
    ExpectSelection(expected);
    // A polygon takes its mode from its first click and keeps it to the
    // click that closes it.
    UseTool(COrvelCmd::ToolSelectPolygon);
    const std::vector<CGeoPoint> corners = {{40, 2}, {57, 6}, {50, 22}, {41, 3}};
    Hover(corners[0], Qt::ShiftModifier);
    Click(corners[0], Qt::LeftButton, Qt::ShiftModifier);
    for (size_t i = 1; i < corners.size(); ++i) {
        Hover(corners[i]);
        Click(corners[i]);
    }
    ASSERT_EQ(m_canvas->polygonState(), 0);
    shape = Path(corners, true);
    Join(expected, shape, 272);
    ExpectSelection(expected);

    for (int step = 0; step < 4; ++step)
        m_canvas->undoLast();
    ExpectSelection(Rect(5, 5, 25, 20, CSelection::KindRect));
}

TEST_F(CanvasSelectionTools, TheOutlineShowsOverThePictureExclusiveOr)
{
    Zoom(400);
    const QImage before = canvastest::Grab(*m_canvas);
    SelectRect(10, 10, 20, 15);
    const QImage shown = canvastest::Grab(*m_canvas);
    const QPoint corner = At({10, 10});
    EXPECT_EQ(shown.pixel(corner), before.pixel(corner) ^ 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(corner + QPoint(2, 2)), before.pixel(corner + QPoint(2, 2)));
    // A right click drops it, with nothing left on the screen and no undo step.
    const int steps = Document().UndoCount();
    Click({30, 30}, Qt::RightButton);
    EXPECT_FALSE(m_canvas->hasSelection());
    EXPECT_EQ(canvastest::Grab(*m_canvas), before);
    EXPECT_EQ(Document().UndoCount(), steps);
}

TEST_F(CanvasSelectionTools, HandlesLieInABandOfTenScreenPixels)
{
    SelectRect(10, 5, 49, 34);  // (10, 5, 50, 35)
    const struct {
        int zoom;
        CGeoPoint p;
        int handle;
    } cases[] = {
        {100, {30, 20}, 15}, {100, {5, 0}, 5},    {100, {55, 0}, 9},    {100, {5, 38}, 6},   {100, {55, 38}, 10},
        {100, {5, 20}, 4},   {100, {55, 20}, 8},  {100, {30, 0}, 1},    {100, {30, 38}, 2},  {100, {-1, 20}, 0},
        {100, {60, 20}, 0},  {400, {8, 20}, 4},   {400, {7, 20}, 0},    {400, {51, 36}, 10}, {400, {52, 20}, 0},
        {1600, {9, 20}, 4},  {1600, {8, 20}, 0},  {1600, {50, 20}, 8},
    };
    for (const auto& c : cases) {
        Zoom(c.zoom);
        EXPECT_EQ(m_canvas->hitTestHandle(c.p), c.handle) << c.zoom << " (" << c.p.x << ", " << c.p.y << ")";
    }
    // An ellipse: inside it the whole, beyond its quarters the corners and edges.
    UseTool(COrvelCmd::ToolSelectEllipse);
    Zoom(400);
    Hover({0, 0});
    Drag({{10, 5}, {49, 34}});
    // The traced ellipse fills the rectangle dragged: (10, 5, 50, 35).
    ASSERT_EQ(m_canvas->selection().kind, CSelection::KindEllipse);
    ASSERT_EQ(m_canvas->selection().rect, CGeoRect(10, 5, 50, 35));
    EXPECT_EQ(m_canvas->hitTestHandle({30, 20}), 15);
    EXPECT_EQ(m_canvas->hitTestHandle({14, 8}), 5);
    EXPECT_EQ(m_canvas->hitTestHandle({45, 32}), 10);
    EXPECT_EQ(m_canvas->hitTestHandle({51, 20}), 8);
    EXPECT_EQ(m_canvas->hitTestHandle({30, 4}), 1);
    EXPECT_EQ(m_canvas->hitTestHandle({2, 20}), 0);
}

// Without a selection no point is on a handle, the image's corner included:
// a drag from there makes a new selection.
TEST_F(CanvasSelectionTools, WithoutASelectionNoPointIsAHandle)
{
    for (int zoom : {100, 400}) {
        Zoom(zoom);
        for (const CGeoPoint p : {CGeoPoint(0, 0), CGeoPoint(-3, -3), CGeoPoint(2, 1)})
            EXPECT_EQ(m_canvas->hitTestHandle(p), 0) << zoom << " (" << p.x << ", " << p.y << ")";
    }
    Zoom(100);
    SelectRect(1, 1, 12, 9);
}

TEST_F(CanvasSelectionTools, DraggingAFixedSelectionMovesAndResizesItsOutlineOnly)
{
    SelectRect(5, 5, 34, 29);
    const QImage pixels = Pixels(Document());
    const int steps = Document().UndoCount();
    Hover({15, 15});
    EXPECT_EQ(m_canvas->handle(), 15);
    Drag({{15, 15}, {20, 18}, {25, 20}});
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(15, 10, 45, 35));
    // The bottom-right corner.
    Hover({45, 35});
    EXPECT_EQ(m_canvas->handle(), 10);
    Drag({{45, 35}, {51, 38}});
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(15, 10, 51, 38));
    // The right edge past the left edge mirrors it; the handle under the pointer still moves that edge.
    Hover({53, 24});
    EXPECT_EQ(m_canvas->handle(), 8);
    Drag({{53, 24}, {5, 24}});
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(15, 10, 3, 38));
    Hover({1, 24});
    EXPECT_EQ(m_canvas->handle(), 8);
    EXPECT_EQ(Pixels(Document()), pixels);
    EXPECT_EQ(Document().UndoCount(), steps);
    EXPECT_FALSE(m_canvas->selection().IsFloating());
}

TEST_F(CanvasSelectionTools, APressWhereADroppedSelectionWasStartsANewShape)
{
    // The pointer rests over the selection's inside while it is dropped, so
    // the press that follows comes without a move in between.
    const std::vector<std::pair<const char*, std::function<void()>>> drops = {
        {"right click", [this] { Click({20, 20}, Qt::RightButton); }},
        {"Escape", [this] { QTest::keyClick(m_canvas, Qt::Key_Escape); }},
    };
    // With Ctrl the new shape is a square from the press, not from the
    // corner where the dropped selection began.
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        for (const auto& [name, drop] : drops) {
            SCOPED_TRACE(testing::Message() << name << " " << int(mods));
            SelectRect(10, 10, 30, 25);
            Hover({20, 20});
            ASSERT_EQ(m_canvas->handle(), 15);
            drop();
            ASSERT_FALSE(m_canvas->hasSelection());
            Drag({{20, 20}, {40, 35}}, mods);
            CSelection expected;
            CSelection shape = Rect(20, 20, mods ? 35 : 40, 35, CSelection::KindRect);
            Join(expected, shape, 0);
            ExpectSelection(expected);
            Click({5, 5}, Qt::RightButton);
            Hover({5, 5});
        }
    }
}

// A right click during a free-hand drag drops what it finds: the selection,
// else the path so far. Ctrl+Z undoes the last step and empties the path.
// Either way the drag goes on, its path shown as it grows, and the release
// selects the path it then has.
TEST_F(CanvasSelectionTools, AFreeHandDragGoesOnAfterARightClickOrAnUndo)
{
    Zoom(400);
    const std::vector<CGeoPoint> early = {{8, 5}, {30, 5}, {50, 12}};
    const std::vector<CGeoPoint> later = {{50, 34}, {20, 34}, {6, 18}};
    const struct {
        const char* name;
        Qt::KeyboardModifiers mods;
        bool undo;
        bool wholePath;  // the path from the press, else from the interruption
        int mode;
        bool keepsSelectionBefore;
    } cases[] = {
        {"right click on no selection", {}, false, false, 0, false},
        {"right click while adding to a selection", Qt::ShiftModifier, false, true, 272, false},
        {"Ctrl+Z while replacing", {}, true, false, 0, false},
        {"Ctrl+Z while adding", Qt::ShiftModifier, true, false, 272, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection before: made, then a second one the undo takes back,
        // or dropped again (a right click with nothing pressed).
        SelectRect(40, 2, 55, 9);
        const CSelection before = m_canvas->selection();
        if (c.undo)
            SelectRect(2, 30, 12, 38);
        if (!c.mods && !c.undo)
            Click({58, 38}, Qt::RightButton);
        const QImage shown = canvastest::Grab(*m_canvas);
        const int steps = Document().UndoCount();

        UseTool(COrvelCmd::ToolSelectFree);
        Hover(early[0], c.mods);
        Press(early[0], Qt::LeftButton, c.mods);
        for (size_t i = 1; i < early.size(); ++i)
            MoveTo(early[i], Qt::LeftButton, c.mods);
        if (c.undo) {
            m_canvas->undoLast();
        } else {
            RightClickWhileHeld(early.back());
        }
        for (size_t i = 0; i + 1 < later.size(); ++i)
            MoveTo(later[i], Qt::LeftButton, c.mods);
        // The path being drawn shows; a dropped part of it does not.
        const QImage drawing = canvastest::Grab(*m_canvas);
        EXPECT_NE(drawing.pixel(At({35, 34})), shown.pixel(At({35, 34})));
        if (!c.wholePath) {
            EXPECT_EQ(drawing.pixel(At({20, 5})), shown.pixel(At({20, 5})));
        }
        MoveTo(later.back(), Qt::LeftButton, c.mods);
        Release(later.back(), Qt::LeftButton, c.mods);

        std::vector<CGeoPoint> points = later;
        if (c.wholePath)
            points.insert(points.begin(), early.begin(), early.end());
        CSelection shape = Path(points, false);
        CSelection expected;
        if (c.keepsSelectionBefore)
            expected.Copy(before);
        Join(expected, shape, c.mode);
        ExpectSelection(expected);
        EXPECT_EQ(m_canvas->undoName(), QStringLiteral("Select"));
        EXPECT_EQ(Document().UndoCount(), c.undo ? steps : steps + 1);
        EXPECT_EQ(m_canvas->polygonState(), 0);
        while (m_canvas->canUndo())
            m_canvas->undoLast();
        UseTool(COrvelCmd::ToolSelectRect);
    }
}

TEST_F(CanvasSelectionTools, ADoubleClickClosesOnlyAPolygonInProgress)
{
    // A free-hand selection leaves its path behind; moved with the polygon
    // tool, then double-clicked, the selection stays where it was moved.
    UseTool(COrvelCmd::ToolSelectFree);
    Hover({8, 5});
    Drag({{8, 5}, {30, 4}, {40, 20}, {10, 25}});
    UseTool(COrvelCmd::ToolSelectPolygon);
    Hover({20, 12});
    Drag({{20, 12}, {25, 15}});
    const CSelection moved(m_canvas->selection());
    Hover({22, 14});
    DoubleClick({22, 14});
    EXPECT_EQ(m_canvas->polygonState(), 0);
    ExpectSelection(moved);
}

TEST_F(CanvasSelectionTools, MovingASelectionDrawsNoShapeFromTheLastPress)
{
    // The rectangle tool's last shape began at (5, 5); dragging the outline or
    // the lifted pixels afterwards shows the selection and nothing else.
    Zoom(400);
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        SCOPED_TRACE(int(mods));
        const int steps = Document().UndoCount();
        SelectRect(5, 5, 15, 12);
        Hover({10, 8});
        Drag({{10, 8}, {20, 14}, {30, 20}}, mods);
        ASSERT_EQ(m_canvas->selection().rect, CGeoRect(25, 17, 36, 25));
        const QImage moved = canvastest::Grab(*m_canvas);
        const bool lifted = m_canvas->selection().IsFloating();
        EXPECT_EQ(lifted, mods != Qt::KeyboardModifiers());
        // The same picture with the selection made where it now lies.
        if (lifted) {
            m_canvas->anchorSelection(false);
        } else {
            Click({50, 35}, Qt::RightButton);
            Hover({25, 17});
            SelectRect(25, 17, 35, 24);
        }
        EXPECT_TRUE(SameImage(moved, canvastest::Grab(*m_canvas)));
        while (Document().UndoCount() > steps)
            m_canvas->undoLast();
        Click({50, 35}, Qt::RightButton);
    }
}

TEST_F(CanvasSelectionTools, LiftedPixelsMovedResizedMirroredOrTurnedAreThoseTheEnginePutsDown)
{
    const struct {
        const char* name;
        CGeoPoint grab;             // where the drag takes the selection
        std::vector<CGeoPoint> to;  // the drag
        Qt::KeyboardModifiers mods;
        int angle;                  // turned before the drag, as the rotate command does
        int dl, dt, dr, db;         // what the engine's edges move by
        bool keepSource;
    } cases[] = {
        {"move", {15, 15}, {{20, 18}, {27, 23}}, Qt::ControlModifier, 0, 12, 8, 12, 8, false},
        {"copy", {15, 15}, {{27, 23}}, Qt::ControlModifier | Qt::AltModifier, 0, 12, 8, 12, 8, true},
        {"Shift does not stop Ctrl lifting", {15, 15}, {{27, 23}}, Qt::ControlModifier | Qt::ShiftModifier, 0, 12, 8, 12, 8, false},
        {"resize", {20, 20}, {{24, 22}, {26, 24}}, Qt::ControlModifier, 0, 0, 0, 6, 4, false},
        {"mirror", {20, 14}, {{4, 14}}, Qt::ControlModifier, 0, 0, 0, -16, 0, false},
        {"turned", {15, 15}, {{21, 17}}, Qt::ControlModifier, 300, 6, 2, 6, 2, false},
    };
    for (int zoom : {100, 400}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << zoom << "%");
            Zoom(zoom);
            const QImage original = Pixels(Document());
            const int steps = Document().UndoCount();
            SelectRect(10, 10, 19, 19);

            std::unique_ptr<ImageBoard> expected = Copy();
            CSelection lifted = Rect(10, 10, 19, 19, CSelection::KindRect);
            expected->PushUndo(4012, UndoPixels);
            ASSERT_EQ(lifted.FloatPixels(*expected, CGeoRect(10, 10, 20, 20), 0), 1);
            if (!c.keepSource) {
                CGeoRect r(10, 10, 20, 20);
                expected->DrawRectangle(r, PenCode::kEraser, expected->GetBackgroundIndex(-1), true);
            }

            Hover(c.grab);
            Press(c.grab, Qt::LeftButton, c.mods);
            ASSERT_TRUE(m_canvas->selection().IsFloating());
            if (c.angle) {
                m_canvas->selection().SetAngle(c.angle, 0, true);
                lifted.SetAngle(c.angle, 0, true);
            }
            for (const CGeoPoint& p : c.to)
                MoveTo(p, Qt::LeftButton, c.mods);
            Release(c.to.back(), Qt::LeftButton, c.mods);
            EXPECT_TRUE(m_canvas->selection().IsFloating());

            // A press away from it puts it down and starts a new shape.
            Hover({55, 37});
            Click({55, 37});
            EXPECT_FALSE(m_canvas->hasSelection());
            lifted.ResizeEdges(c.dl, c.dt, c.dr, c.db, false);
            ASSERT_TRUE(lifted.ApplyTransform());
            CGeoRect out;
            expected->PasteSelection(lifted, out, 0);
            EXPECT_TRUE(SameImage(Pixels(Document()), Pixels(*expected)));

            while (Document().UndoCount() > steps)
                m_canvas->undoLast();
            EXPECT_TRUE(SameImage(Pixels(Document()), original));
        }
    }
}

// A rectangle mirrored by dragging an edge past the other, moved partly off
// the picture and lifted, shrinks to what was lifted and comes down mirrored
// there, in x, in y or both, past each edge; the selection left is the
// pixels put down (their complement after Select > Inverse).
TEST_F(CanvasSelectionTools, AMirroredRectangleLiftedPastAnEdgeComesDownMirrored)
{
    Zoom(400);
    const struct {
        const char* what;
        CGeoPoint grab, to;
        bool x, y;
    } mirrors[] = {
        {"across", {30, 17}, {10, 17}, true, false},
        {"down", {25, 22}, {25, 2}, false, true},
        {"both", {30, 22}, {10, 2}, true, true},
    };
    // Where the mirrored rectangle's ordered left or top edge is moved to.
    const struct {
        const char* what;
        bool across;
        int to;
    } edges[] = {{"left", true, -4}, {"top", false, -4}, {"right", true, 54}, {"bottom", false, 34}};
    for (const auto& m : mirrors) {
        for (const auto& e : edges) {
            for (const bool inverse : {false, true}) {
                SCOPED_TRACE(testing::Message() << m.what << " past the " << e.what << (inverse ? ", inverted" : ""));
                m_canvas->selection().Clear();
                canvastest::MakePattern(Document(), kWidth, kHeight);
                m_canvas->markAllChanged(false);
                SelectRect(20, 12, 29, 21);
                Hover(m.grab);
                Drag({m.grab, m.to});
                const CGeoRect mirrored = m_canvas->selection().rect;
                ASSERT_EQ(mirrored.right < mirrored.left, m.x);
                ASSERT_EQ(mirrored.bottom < mirrored.top, m.y);
                CGeoRect o = m_canvas->selection().OrderedRect();
                const CGeoPoint centre((o.left + o.right) / 2, (o.top + o.bottom) / 2);
                const CGeoPoint shift(e.across ? e.to - o.left : 0, e.across ? 0 : e.to - o.top);
                Hover(centre);
                Drag({centre, {centre.x + shift.x, centre.y + shift.y}});
                o = m_canvas->selection().OrderedRect();
                const CGeoRect r = o & CGeoRect(0, 0, kWidth, kHeight);
                ASSERT_LT(r.Width() * r.Height(), o.Width() * o.Height());
                const CGeoPoint inside((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                Hover(inside, Qt::ControlModifier);
                Click(inside, Qt::LeftButton, Qt::ControlModifier);
                ASSERT_TRUE(m_canvas->selection().IsFloating());
                ASSERT_NO_FATAL_FAILURE(PutDownKeeping(inverse));

                // Each pixel lifted comes down at its mirror image in r.
                std::vector<std::string> putDown(kHeight, std::string(kWidth, '.'));
                int misplaced = 0;
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                        const int fromX = in && m.x ? r.left + r.right - 1 - x : x;
                        const int fromY = in && m.y ? r.top + r.bottom - 1 - y : y;
                        misplaced += Document().GetPixel(x, y) != canvastest::Pattern(fromX, fromY);
                        if (in)
                            putDown[size_t(y)][size_t(x)] = '#';
                    }
                }
                EXPECT_EQ(misplaced, 0);
                EXPECT_EQ(Covered(m_canvas->selection()), inverse ? Complement(putDown) : putDown);
            }
        }
    }
}

// A mask selection lifted, turned (and flipped) and put down keeps the mask
// of the pixels put down, where they lie: the selection left selects them
// (their complement after Select > Inverse), and Delete then takes exactly
// them away.
TEST_F(CanvasSelectionTools, ATurnedMaskSelectionPutDownSelectsThePixelsPutDown)
{
    Zoom(400);
    const struct {
        const char* what;
        std::function<void(COrvelCmd&)> turn;
    } turns[] = {
        {"a quarter turn", [](COrvelCmd& c) { c.rotate90(); }},
        {"ten degrees", [](COrvelCmd& c) { c.rotate10(); }},
        {"flipped, then one degree", [](COrvelCmd& c) { c.flipHorizontal(); c.rotate1(); }},
    };
    for (const auto& t : turns) {
        for (const bool inverse : {false, true}) {
            SCOPED_TRACE(testing::Message() << t.what << (inverse ? ", inverted" : ""));
            m_canvas->selection().Clear();
            const uint32_t background = Document().GetBackgroundIndex(-1);
            Document().Fill(background);
            // Two squares joined: an L of pixels of their own, on the background.
            SelectRect(12, 8, 21, 17);
            Hover({17, 13}, Qt::ShiftModifier);
            Drag({{17, 13}, {26, 24}}, Qt::ShiftModifier);
            ASSERT_EQ(m_canvas->selection().kind, CSelection::KindMask);
            const std::vector<std::string> lShape = Covered(m_canvas->selection());
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (lShape[size_t(y)][size_t(x)] == '#')
                        Document().SetPixel(x, y, canvastest::Pattern(x, y) & 0x7F7F7F);
            m_canvas->markAllChanged(false);

            Hover({14, 10}, Qt::ControlModifier);
            Click({14, 10}, Qt::LeftButton, Qt::ControlModifier);
            ASSERT_TRUE(m_canvas->selection().IsFloating());
            ASSERT_EQ(Unlike(background), std::vector<std::string>(kHeight, std::string(kWidth, '.')));
            t.turn(*m_canvas);
            ASSERT_NE(m_canvas->selection().angle, 0);
            ASSERT_NO_FATAL_FAILURE(PutDownKeeping(inverse));

            const std::vector<std::string> putDown = Unlike(background);
            ASSERT_NE(putDown, lShape);
            EXPECT_EQ(Covered(m_canvas->selection()), inverse ? Complement(putDown) : putDown);
            if (!inverse) {
                m_view->commands().action(COrvelSubView::IdEditDelete)->trigger();
                EXPECT_EQ(Unlike(background), std::vector<std::string>(kHeight, std::string(kWidth, '.')));
            }
        }
    }
}

TEST_F(CanvasSelectionTools, ARightClickDropsALiftedSelectionWithoutPuttingItDown)
{
    SelectRect(10, 10, 19, 19);
    std::unique_ptr<ImageBoard> expected = Copy();
    CGeoRect r(10, 10, 20, 20);
    expected->DrawRectangle(r, PenCode::kEraser, expected->GetBackgroundIndex(-1), true);
    Hover({15, 15});
    Drag({{15, 15}, {30, 25}}, Qt::ControlModifier);
    ASSERT_TRUE(m_canvas->selection().IsFloating());
    Click({30, 25}, Qt::RightButton);
    EXPECT_FALSE(m_canvas->hasSelection());
    EXPECT_TRUE(SameImage(Pixels(Document()), Pixels(*expected)));
    // Undo brings back the pixels under the lifted area.
    m_canvas->undoLast();
    EXPECT_EQ(Document().GetPixel(12, 12), canvastest::Pattern(12, 12));
}

TEST_F(CanvasSelectionTools, APolygonInProgressShowsItsRubberLineAndARightClickAbandonsIt)
{
    Zoom(400);
    const QImage before = canvastest::Grab(*m_canvas);
    UseTool(COrvelCmd::ToolSelectPolygon);
    Click({10, 10});
    Click({30, 12});
    Hover({30, 30});
    EXPECT_TRUE(m_canvas->rubberLineShown());
    EXPECT_EQ(m_canvas->polygonState(), 1);
    EXPECT_NE(canvastest::Grab(*m_canvas), before);
    Click({30, 30}, Qt::RightButton);
    EXPECT_EQ(m_canvas->polygonState(), 0);
    EXPECT_EQ(m_canvas->selectionPath().pointCount(), 0);
    EXPECT_FALSE(m_canvas->rubberLineShown());
    EXPECT_FALSE(m_canvas->hasSelection());
    EXPECT_EQ(canvastest::Grab(*m_canvas), before);
}

TEST_F(CanvasSelectionTools, WhatALiftedSelectionHidesIsNotDrawnYetEverythingShowsAsBefore)
{
    // An area of the view that opaque floating pixels cover whole is painted
    // without the picture under it: painted alone it must show what the whole
    // view shows there. Pixels with transparent corners (an ellipse) or turned
    // hide nothing, and everything is drawn.
    const struct {
        const char* name;
        int tool;
        int zoom;
        int dl, dt, dr, db;  // edges moved after lifting
        int angle;
    } cases[] = {
        {"rectangle", COrvelCmd::ToolSelectRect, 400, 3, 2, 3, 2, 0},
        {"rectangle at 150 percent", COrvelCmd::ToolSelectRect, 150, 1, 1, 1, 1, 0},
        {"rectangle resized", COrvelCmd::ToolSelectRect, 400, 0, 0, 4, 3, 0},
        {"rectangle mirrored", COrvelCmd::ToolSelectRect, 400, 0, 0, -24, 0, 0},
        {"ellipse", COrvelCmd::ToolSelectEllipse, 400, 3, 2, 3, 2, 0},
        {"rectangle turned", COrvelCmd::ToolSelectRect, 400, 3, 2, 3, 2, 450},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Zoom(c.zoom);
        UseTool(c.tool);
        Drag({{10, 10}, {29, 24}});
        ASSERT_TRUE(m_canvas->hasSelection());
        Hover({20, 17});
        Press({20, 17}, Qt::LeftButton, Qt::ControlModifier);
        Release({20, 17}, Qt::LeftButton, Qt::ControlModifier);
        ASSERT_TRUE(m_canvas->selection().IsFloating());
        if (c.angle)
            m_canvas->selection().SetAngle(c.angle, 0, true);
        m_canvas->resizeSelection(c.dl, c.dt, c.dr, c.db);
        // The outline of an ellipse or a turned rectangle crosses the inside;
        // it is not what is compared here.
        m_canvas->toggleOutline(m_canvas->selection(), false);
        QCoreApplication::processEvents();

        const QImage whole = canvastest::Grab(*m_canvas);
        CGeoRect b;
        m_canvas->selection().GetBoundingRect(b);
        b.Normalize();
        const CGeoRect v = m_canvas->imageToView(b);
        const QPoint scroll = m_canvas->scrollPosition();
        // Inside the floating pixels by two and by one view pixels, exactly
        // them, and them and the column and row after.
        for (int inset : {2, 1, 0, -1}) {
            const QRect area = QRect(QPoint(v.left + std::max(inset, 0), v.top + std::max(inset, 0)),
                                     QPoint(v.right - 1 - inset, v.bottom - 1 - inset))
                                   .translated(-scroll);
            const QImage alone = m_canvas->viewport()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(SameImage(alone, whole.copy(area))) << "inset " << inset;
        }
        m_canvas->anchorSelection(true);
        m_canvas->undoLast();
        QCoreApplication::processEvents();
    }
}
