// How a drag ends when something else ends it: a command's step taken while
// the button is held, a release that went to a modal dialog, a right click,
// Space or a tool key. Nothing paints once its own step is no longer the top
// one or no button is held, the pointer preview comes back once the button
// is up, what the drag drew on the screen goes with it, and what it hands on
// to the tool that takes over starts afresh.

#include "canvas_tools_fixture.h"

#include "dialogs/dlgbright.h"
#include "engine/pencode.h"

#include <QCursor>
#include <QDialog>
#include <QFontDatabase>
#include <QWindow>

namespace {

using Cmd = COrvelCmd;

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr CGeoPoint kA(10, 8), kB(25, 18), kC(40, 30), kD(52, 12);
// A selection to lift, and points inside it.
constexpr CGeoPoint kCorner1(20, 12), kCorner2(39, 27);
constexpr CGeoPoint kIn1(25, 15), kIn2(30, 20), kIn3(35, 25);

class CanvasDragEnds : public CanvasToolTest {
protected:
    void Reopen()
    {
        m_window->closeChild(m_view, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenPatternWindow();
        Activate(m_view);
        m_canvas->setFocus();
        EngineRandom::Shared().Seed(1);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(m_canvas, key, mods);
        QCoreApplication::sendPostedEvents();
    }

    // The placement picture on the clipboard, one colour.
    static void ClipboardPicture(QRgb color)
    {
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(color);
        QGuiApplication::clipboard()->setImage(picture);
    }

    void Select(const CGeoPoint& a, const CGeoPoint& b)
    {
        UseTool(Cmd::ToolSelectRect);
        Hover(a);
        Drag({a, b});
    }

    // What a window holds.
    struct End {
        QImage pixels;
        int kind = 0;
        CGeoRect rect;
        QImage mask;
        int steps = 0;
        int zoom = 0;
        QPoint scroll;
    };

    // A fresh window, a drag of the tool from kA through kB to kC, released
    // there unless its release is lost, then what comes after.
    template <class After>
    End DragThen(int tool, bool released, After after)
    {
        Reopen();
        UseTool(tool);
        Hover(kA);
        Press(kA);
        MoveTo(kB);
        MoveTo(kC);
        if (released)
            Release(kC);
        after();
        QCoreApplication::sendPostedEvents();
        const CSelection& s = m_canvas->selection();
        return {Pixels(Document()), s.kind, s.rect, s.mask, Document().UndoCount(), m_canvas->zoom(),
                m_canvas->scrollPosition()};
    }

    // The selection's top-left corner after a drag of it from kIn1 through
    // kIn2 to kIn3 with Right pressed at kIn2, in a fresh window on a
    // rectangle from kCorner1 to kCorner2: as the drag and the key move it.
    void ExpectArrowAddsToTheDrag(Qt::KeyboardModifiers pressMods, Qt::KeyboardModifiers keyMods)
    {
        Reopen();
        Select(kCorner1, kCorner2);
        Hover(kIn1);
        Press(kIn1, Qt::LeftButton, pressMods);
        MoveTo(kIn2);
        ASSERT_EQ(m_canvas->hasFloatingSelection(), (pressMods & kCtrl) != 0);
        Key(Qt::Key_Right, keyMods);
        ASSERT_TRUE(m_canvas->hasFloatingSelection());
        MoveTo(kIn3);
        Release(kIn3);
        const CGeoRect r = m_canvas->selection().OrderedRect();
        const int dx = kIn3.x - kIn1.x + 1;
        const int dy = kIn3.y - kIn1.y;
        EXPECT_EQ(r.TopLeft(), CGeoPoint(kCorner1.x + dx, kCorner1.y + dy));
    }

    static void ExpectSameEnd(const End& end, const End& expected)
    {
        EXPECT_TRUE(SameImage(end.pixels, expected.pixels));
        EXPECT_EQ(end.kind, expected.kind);
        EXPECT_EQ(end.rect, expected.rect);
        EXPECT_EQ(end.mask, expected.mask);
        EXPECT_EQ(end.steps, expected.steps);
        EXPECT_EQ(end.zoom, expected.zoom);
        EXPECT_EQ(end.scroll, expected.scroll);
    }
};

} // namespace

// A 50 percent stroke on grey with Brightness +50 accepted while the button is
// held: the adjustment lightens what the stroke had painted, the rest of the
// drag paints nothing over it (its pixels would blend against the picture as
// it was before the adjustment), and each undo gives back what its step began on.
TEST_F(CanvasDragEnds, AnAdjustmentMadeWhileTheButtonIsHeldEndsTheStroke)
{
    Reopen();
    ASSERT_EQ(Document().Fill(0x808080), 1);
    m_canvas->markAllChanged(false);
    edit().SetBrushFlag(int(PenCode::Make(BrushPen, 3, 50)));
    SetColors(0x000000);
    const QImage grey = Pixels(Document());
    UseTool(Cmd::ToolBrush);
    Hover(kA);
    Press(kA);
    MoveTo(kB);
    const QImage stroked = Pixels(Document());
    ASSERT_FALSE(SameImage(stroked, grey));
    m_scripted.ui.dialogs.push_back([](QDialog* dialog) {
        static_cast<CDlgBright*>(dialog)->brightness = 50;
        return int(QDialog::Accepted);
    });
    Key(Qt::Key_C, kCtrl | Qt::AltModifier);
    ASSERT_EQ(m_scripted.ui.dialogsRun, 1);
    ASSERT_EQ(m_canvas->undoName(), QStringLiteral("BrightContrast"));
    const QImage adjusted = Pixels(Document());
    ASSERT_FALSE(SameImage(adjusted, stroked));
    MoveTo(kC);
    MoveTo(kD);
    Release(kD);
    EXPECT_TRUE(SameImage(Pixels(Document()), adjusted));
    EXPECT_EQ(Document().UndoCount(), 2);
    m_canvas->undoLast();
    EXPECT_TRUE(SameImage(Pixels(Document()), stroked));
    m_canvas->undoLast();
    EXPECT_TRUE(SameImage(Pixels(Document()), grey));
}

// A release that went elsewhere (to a dialog opened mid-drag): the first move
// without the button ends the drag as a release where the button was last
// held, and nothing after it paints, selects or zooms. The same drag
// released there is the reference.
TEST_F(CanvasDragEnds, AMoveWithoutTheButtonEndsTheDragAsItsRelease)
{
    ClipboardPicture(qRgb(200, 30, 90));
    edit().SetBrushFlag(int(PenCode::Make(BrushPen, 3)));
    SetColors(0x2040C0);
    const int tools[] = {Cmd::ToolBrush, Cmd::ToolPlacePaste, Cmd::ToolSelectRect, Cmd::ToolSelectFree,
                         Cmd::ToolRectFilled, Cmd::ToolZoom};
    for (int tool : tools) {
        SCOPED_TRACE(testing::Message() << "tool " << tool);
        // The keys held at the first move without the button are that
        // move's, pressed there or before it: the drag, let go without
        // Ctrl, is not made square.
        for (const int ctrl : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << (ctrl == 0 ? "no key" : ctrl == 1 ? "Ctrl on the move" : "Ctrl pressed"));
            const auto hovers = [&] {
                if (ctrl == 2)
                    QTest::keyPress(m_canvas, Qt::Key_Control, kCtrl);
                Hover(kD, ctrl ? kCtrl : Qt::KeyboardModifiers());
                if (ctrl == 2)
                    QTest::keyRelease(m_canvas, Qt::Key_Control);
                Hover(kB);
            };
            ExpectSameEnd(DragThen(tool, false, hovers), DragThen(tool, true, hovers));
        }
    }
}

// The pointer preview is off only while the button is down: after a drag of
// the placement or the text tool that a right click, Space or a tool key
// took over, the tool chosen again shows its preview at the pointer.
TEST_F(CanvasDragEnds, ThePointerPreviewComesBackHoweverTheDragEnded)
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    enum class Cut { RightClick, Space, ToolKey };
    const struct {
        int tool;
        Cut cut;
    } cases[] = {
        {Cmd::ToolPlacePaste, Cut::RightClick}, {Cmd::ToolPlacePaste, Cut::Space}, {Cmd::ToolPlacePaste, Cut::ToolKey},
        {Cmd::ToolText, Cut::RightClick},       {Cmd::ToolText, Cut::Space},       {Cmd::ToolText, Cut::ToolKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << ", cut " << int(c.cut));
        Reopen();
        ClipboardPicture(qRgb(200, 30, 90));
        m_canvas->setTextAndFont(QFont(QStringLiteral("DejaVu Sans"), 12), QStringLiteral("Ab"));
        SetColors(0x2040C0);
        UseTool(c.tool);
        Hover(kA);
        Press(kA);
        MoveTo(kB);
        switch (c.cut) {
        case Cut::RightClick:
            RightClickWhileHeld(kB);
            break;
        case Cut::Space:
            QTest::keyPress(m_canvas, Qt::Key_Space);
            break;
        case Cut::ToolKey:
            Key(Qt::Key_V);
            break;
        }
        MoveTo(kC);
        Release(kC);
        if (c.cut == Cut::Space)
            QTest::keyRelease(m_canvas, Qt::Key_Space);
        // Chosen again: the placement by Paste, the text tool as the cabinet does.
        if (c.tool == Cmd::ToolPlacePaste)
            Key(Qt::Key_V, kCtrl);
        else
            UseTool(c.tool);
        ASSERT_EQ(edit().GetDrawTool(), c.tool);
        m_canvas->watchPointer(QPoint(-5, -5));
        const QImage away = canvastest::Grab(*m_canvas);
        Hover(kD);
        m_canvas->watchPointer(At(kD));
        ASSERT_TRUE(m_canvas->pointerInside());
        EXPECT_FALSE(SameImage(canvastest::Grab(*m_canvas), away)) << "no preview at the pointer";
    }
}

// A drag's pictures go when the drag ends, also when Space or a tool key
// took the rest of it: the zoom band, the rectangle or ellipse drawn, the
// free-hand path, a shape's preview. The screen then shows the picture alone,
// as a fresh paint does.
TEST_F(CanvasDragEnds, WhatADragDrewGoesWhenItEnds)
{
    enum class Cut { Space, ToolKey };
    const struct {
        int tool;
        Cut cut;
    } cases[] = {
        {Cmd::ToolZoom, Cut::Space},          {Cmd::ToolSelectRect, Cut::ToolKey},
        {Cmd::ToolSelectRect, Cut::Space},    {Cmd::ToolSelectEllipse, Cut::Space},
        {Cmd::ToolSelectFree, Cut::Space},    {Cmd::ToolSelectFree, Cut::ToolKey},
        {Cmd::ToolZoom, Cut::ToolKey},        {Cmd::ToolHand, Cut::ToolKey},
        {Cmd::ToolRectFilled, Cut::Space},    {Cmd::ToolEllipse, Cut::Space},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << (c.cut == Cut::Space ? ", Space" : ", D"));
        Reopen();
        UseTool(c.tool);
        Hover(kA);
        // The hand's drag with Ctrl shows the outline of the frame it shifts.
        const Qt::KeyboardModifiers mods = c.tool == Cmd::ToolHand ? kCtrl : Qt::NoModifier;
        Press(kA, Qt::LeftButton, mods);
        MoveTo(kB, Qt::LeftButton, mods);
        MoveTo(kC, Qt::LeftButton, mods);
        if (c.cut == Cut::Space) {
            QTest::keyPress(m_canvas, Qt::Key_Space);
        } else {
            // The tool's pictures go with the tool.
            Key(Qt::Key_D);
            EXPECT_TRUE(SameImage(canvastest::OnScreen(Viewport()),
                                  canvastest::ShownView(*m_canvas, Pixels(Document()))))
                << "after the tool key";
        }
        MoveTo(kD);
        Release(kD);
        if (c.cut == Cut::Space)
            QTest::keyRelease(m_canvas, Qt::Key_Space);
        Hover(kB);
        ASSERT_FALSE(m_canvas->hasSelection());
        const QImage picture = canvastest::ShownView(*m_canvas, Pixels(Document()));
        EXPECT_TRUE(SameImage(canvastest::OnScreen(Viewport()), picture)) << "on the screen";
        EXPECT_TRUE(SameImage(canvastest::Grab(*m_canvas), picture)) << "painted afresh";
    }
}

// Lifted pixels of a free-hand selection dragged, and a right click: the
// lifted pixels are dropped and the rest of the drag draws a fresh free-hand
// path, which the release selects alone.
TEST_F(CanvasDragEnds, ARightClickOnAFreeHandMoveLeavesAFreshPath)
{
    const std::vector<CGeoPoint> later = {{45, 34}, {20, 30}, {6, 18}};
    Reopen();
    UseTool(Cmd::ToolSelectFree);
    Hover({8, 5});
    Drag({{8, 5}, {30, 4}, {50, 12}, {45, 30}, {12, 28}});
    ASSERT_TRUE(m_canvas->hasSelection());
    Hover({20, 15});
    Press({20, 15}, Qt::LeftButton, kCtrl);
    MoveTo({22, 16});
    ASSERT_TRUE(m_canvas->hasFloatingSelection());
    RightClickWhileHeld({22, 16});
    ASSERT_FALSE(m_canvas->hasSelection());
    for (const CGeoPoint& p : later)
        MoveTo(p);
    Release(later.back());

    CPolyPath path;
    for (const CGeoPoint& p : later)
        path.AddPointAutoClose(p, 0);
    path.ClosePolygon();
    path.EndPolygon();
    CSelection shape;
    shape.SetPolygon(path);
    CSelection expected;
    expected.Combine(shape, Cmd::CombineReplace, kWidth, kHeight);
    const CSelection& s = m_canvas->selection();
    EXPECT_EQ(s.kind, expected.kind);
    EXPECT_EQ(s.rect, expected.rect);
    EXPECT_EQ(s.mask, expected.mask);
}

// An arrow key while lifted pixels are dragged moves them by its step, and
// the drag goes on from where the pointer is: the two add up.
TEST_F(CanvasDragEnds, AnArrowKeyDuringALiftedMoveAddsItsStepToTheDrag)
{
    ExpectArrowAddsToTheDrag(kCtrl, {});
}

// A press that comes before any move also ends a drag whose release was lost,
// as its release where the button was last held, before it does what it
// does itself. The same drag released there is the reference.
TEST_F(CanvasDragEnds, APressEndsADragWhoseReleaseWasLost)
{
    edit().SetBrushFlag(int(PenCode::Make(BrushPen, 3)));
    SetColors(0x2040C0);
    // Ctrl held at the later press is that press's: the drag, let go
    // without it, is not made square.
    const struct {
        int tool;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {Cmd::ToolBrush, Qt::LeftButton, {}},       {Cmd::ToolRectFilled, Qt::LeftButton, {}},
        {Cmd::ToolEllipse, Qt::LeftButton, {}},     {Cmd::ToolSelectRect, Qt::LeftButton, {}},
        {Cmd::ToolRectFilled, Qt::RightButton, {}}, {Cmd::ToolSelectEllipse, Qt::RightButton, {}},
        {Cmd::ToolRectFilled, Qt::RightButton, kCtrl}, {Cmd::ToolSelectRect, Qt::LeftButton, kCtrl},
        {Cmd::ToolZoom, Qt::RightButton, kCtrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << ", button " << int(c.button) << ", modifiers "
                                        << int(c.mods));
        // The press at rest: no move comes before it.
        const auto click = [&] { Click(kD, c.button, c.mods); };
        ExpectSameEnd(DragThen(c.tool, false, click), DragThen(c.tool, true, click));
    }
}

// A spray tick that finds the button up (let go over a dialog) ends the
// stroke as its release where the button was last held: nothing sprays at
// the pointer then or at later ticks, and the timer stops. The same stroke
// released there is the reference.
TEST_F(CanvasDragEnds, ASprayTickWithoutTheButtonEndsTheStrokeAsItsRelease)
{
    edit().SetBrushFlag(int(PenCode::Make(BrushSpray, 8)));
    SetColors(0x2040C0);
    QImage ends[2];
    int steps[2] = {};
    for (int lost = 0; lost < 2; ++lost) {
        Reopen();
        UseTool(Cmd::ToolBrush);
        Hover(kA);
        Press(kA);
        MoveTo(kB);
        m_canvas->sprayStep(At(kB), Qt::LeftButton);
        ASSERT_NE(m_canvas->sprayTimer(), 0);
        if (!lost)
            Release(kB);
        m_canvas->sprayStep(At(kC), Qt::NoButton);
        EXPECT_EQ(m_canvas->sprayTimer(), 0);
        m_canvas->sprayStep(At(kD), Qt::NoButton);
        Hover(kD);
        ends[lost] = Pixels(Document());
        steps[lost] = Document().UndoCount();
    }
    EXPECT_TRUE(SameImage(ends[1], ends[0]));
    EXPECT_EQ(steps[1], steps[0]);
}

// The polyline's second click begins its stroke: with the spray kind held
// there, each tick sprays at the pointer into the figure's step, and the
// first tick after the release ends the repeat.
TEST_F(CanvasDragEnds, AHeldSecondPolylineClickSprays)
{
    Reopen();
    edit().SetBrushFlag(int(PenCode::Make(BrushSpray, 8)));
    SetColors(0x2040C0);
    UseTool(Cmd::ToolPolyline);
    Hover(kA);
    Press(kA);
    Release(kA);
    Hover(kB);
    Press(kB);
    ASSERT_NE(m_canvas->sprayTimer(), 0);
    const QImage clicked = Pixels(Document());
    const int steps = Document().UndoCount();
    for (int i = 0; i < 5; ++i)
        m_canvas->sprayStep(At(kD), Qt::LeftButton);
    const QImage sprayed = Pixels(Document());
    EXPECT_FALSE(SameImage(sprayed, clicked));
    EXPECT_EQ(Document().UndoCount(), steps);
    Release(kB);
    m_canvas->sprayStep(At(kC), Qt::NoButton);
    EXPECT_EQ(m_canvas->sprayTimer(), 0);
    EXPECT_TRUE(SameImage(Pixels(Document()), sprayed));
}

// While another step is on top (a Select All made while the spray is held
// still) the ticks spray nothing and the repeat goes on; once that step is
// undone the held spray sprays again, into its own step.
TEST_F(CanvasDragEnds, AHeldSprayGoesOnOnceItsOwnStepIsBackOnTop)
{
    Reopen();
    edit().SetBrushFlag(int(PenCode::Make(BrushSpray, 8)));
    SetColors(0x2040C0);
    UseTool(Cmd::ToolBrush);
    const QImage pattern = Pixels(Document());
    Hover(kB);
    Press(kB);
    ASSERT_NE(m_canvas->sprayTimer(), 0);
    Key(Qt::Key_A, kCtrl);
    const QImage selected = Pixels(Document());
    m_canvas->sprayStep(At(kB), Qt::LeftButton);
    EXPECT_TRUE(SameImage(Pixels(Document()), selected));
    EXPECT_NE(m_canvas->sprayTimer(), 0);
    Key(Qt::Key_Z, kCtrl);
    const QImage undone = Pixels(Document());
    for (int i = 0; i < 4; ++i)
        m_canvas->sprayStep(At(kC), Qt::LeftButton);
    EXPECT_FALSE(SameImage(Pixels(Document()), undone));
    Release(kC);
    EXPECT_EQ(Document().UndoCount(), 1);
    m_canvas->undoLast();
    EXPECT_TRUE(SameImage(Pixels(Document()), pattern));
}

// The ticks of the real timer ask the application whether the button is
// held: a release that a modal dialog keeps from the picture's window ends
// the spray at the first tick after it.
TEST_F(CanvasDragEnds, TheSprayTimerStopsOnceTheButtonIsLetGoOverADialog)
{
    Reopen();
    edit().SetBrushFlag(int(PenCode::Make(BrushSpray, 8)));
    SetColors(0x2040C0);
    UseTool(Cmd::ToolBrush);
    QWindow* window = m_view->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    // The ticks spray where the pointer is.
    const QPoint global = Viewport()->mapToGlobal(At(kB));
    QCursor::setPos(global);
    const QPoint at = window->mapFromGlobal(global);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
    ASSERT_NE(m_canvas->sprayTimer(), 0);
    const QImage pressed = Pixels(Document());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !SameImage(Pixels(Document()), pressed); }));

    QDialog dialog(m_view);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_canvas->sprayTimer() == 0; }, 1000));
    const QImage ended = Pixels(Document());
    QTest::qWait(3 * Cmd::kSprayInterval);
    EXPECT_TRUE(SameImage(Pixels(Document()), ended));
}

// Ctrl+arrow while a selection's outline is dragged lifts its pixels and
// moves them by the step; the drag then moves the lifted pixels on from
// where the pointer is, the step added (Alt keeps a copy under them).
TEST_F(CanvasDragEnds, ACtrlArrowDuringAnOutlineDragLiftsThePixelsWithoutAJump)
{
    for (const Qt::KeyboardModifiers mods : {kCtrl, kCtrl | Qt::AltModifier}) {
        SCOPED_TRACE(testing::Message() << "modifiers " << int(mods));
        ExpectArrowAddsToTheDrag({}, mods);
    }
}
