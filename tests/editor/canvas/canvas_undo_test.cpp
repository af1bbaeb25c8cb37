// Undo steps: the image and the selection together, through the canvas and
// through Edit > Undo with its text.

#include "canvas_fixture.h"

#include "editor/newimagerecord.h"
#include "engine/undostep.h"

#include <QAction>

using namespace canvastest;

namespace {

// Each test gets a 12 by 9, 24-bit blank image in its own sub-view of the window, painted with the
// test pattern, so it starts from a known picture and an empty undo stack.
class CanvasUndo : public ImageWindowTest {
protected:
    void SetUp() override
    {
        ImageWindowTest::SetUp();
        NewImageRecord record;
        record.width = 12;
        record.height = 9;
        record.colorBits = 24;
        m_view = m_window->createSubView(CDocumentSource::blank(&record), QString());
        // The view is exposed before its canvas is taken, so the grabs in the tests read a window
        // that has been painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
        m_canvas = m_view->canvas();
        MakePattern(*m_canvas->document(), 12, 9);
    }

    // The Edit > Undo action from this view's command table; its text and enabled state follow the
    // canvas's undo stack.
    QAction* Undo() const { return m_view->commands().action(COrvelSubView::IdEditUndo); }

    COrvelSubView* m_view = nullptr;
    COrvelCmd* m_canvas = nullptr;
};

} // namespace

TEST_F(CanvasUndo, AStepBringsBackThePixelsAndTheSelection)
{
    const QImage before = EngineRender(*m_canvas->document());
    m_canvas->selection().SetRect(2, 2, 5, 6, CSelection::KindRect);
    // The step begins after the selection is made, so it saves both the pattern and the selection;
    // the fill and the clear that follow are what undoLast must roll back.
    m_canvas->beginUndoStep(UndoIdDrawBrush, UndoPixels);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("DrawBrush"));
    m_canvas->document()->Fill(0x0000FF);
    m_canvas->selection().Clear();
    m_canvas->markAllChanged(true);

    // undoLast returns 1 here, but it also returns 1 on an empty stack, as the next test shows, so
    // the result alone does not prove a step was undone.
    EXPECT_EQ(m_canvas->undoLast(), 1);
    EXPECT_EQ(EngineRender(*m_canvas->document()), before);
    ASSERT_TRUE(m_canvas->hasSelection());
    // SetRect takes inclusive corners, while rect holds an exclusive right and bottom: (2, 2)-(5,
    // 6) becomes CGeoRect(2, 2, 6, 7).
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(2, 2, 6, 7));
    // The outline is shown again: exclusive-or on the picture, gone when hidden.
    EXPECT_EQ(m_canvas->selection().outlineVisible, 1);
    // Pixel (2, 4) lies on the outline's left edge, so it is inverted. Pixel (3, 4) lies inside
    // the selection and keeps its colour.
    EXPECT_EQ(Grab(*m_canvas).pixel(ViewPixel(*m_canvas, 2, 4)), before.pixel(2, 4) ^ 0xFFFFFF);
    EXPECT_EQ(Grab(*m_canvas).pixel(ViewPixel(*m_canvas, 3, 4)), before.pixel(3, 4));
    m_canvas->toggleOutline(m_canvas->selection(), false);
    // With the outline hidden, the image area of the view matches the engine's render exactly.
    EXPECT_EQ(Grab(*m_canvas).copy(QRect(ViewPixel(*m_canvas, 0, 0), QSize(12, 9))), before);
    EXPECT_TRUE(m_canvas->isModified());
    // The only step was used up, so the document stays modified but has nothing left to undo.
    EXPECT_FALSE(m_canvas->canUndo());
}

TEST_F(CanvasUndo, TheSavedSelectionReplacesTheCurrentOne)
{
    // A step begun without a selection clears the one made since.
    m_canvas->beginUndoStep(4040, UndoSelection);
    // The selection is made after the step began, so the step's saved state has none.
    m_canvas->selection().SetRect(0, 0, 11, 8, CSelection::KindRect);
    m_canvas->toggleOutline(m_canvas->selection(), true);
    m_canvas->undoLast();
    EXPECT_FALSE(m_canvas->hasSelection());

    // Undoing a select-all brings back the selection before it.
    m_canvas->selection().SetRect(1, 1, 3, 3, CSelection::KindEllipse);
    // This step saves the ellipse selection over (1, 1)-(3, 3).
    m_canvas->beginUndoStep(4040, UndoSelection);
    m_canvas->selection().SetRect(0, 0, 11, 8, CSelection::KindRect);
    m_canvas->undoLast();
    EXPECT_EQ(m_canvas->selection().kind, CSelection::KindEllipse);
    // The inclusive corner (3, 3) comes back as the exclusive (4, 4).
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(1, 1, 4, 4));

    // An empty stack changes nothing.
    const QImage now = EngineRender(*m_canvas->document());
    // The stack is empty after the undo above, so this call leaves the pixels and the ellipse
    // unchanged.
    EXPECT_EQ(m_canvas->undoLast(), 1);
    EXPECT_EQ(m_canvas->selection().kind, CSelection::KindEllipse);
    EXPECT_EQ(EngineRender(*m_canvas->document()), now);
}

TEST_F(CanvasUndo, UndoLeavesNoRubberBandBehind)
{
    // The band is set through changeOverlay so its drawn outline shows in the grab; the rect
    // reaches past the 12 by 9 image.
    m_canvas->changeOverlay(m_canvas->rubberBand(), [&] { m_canvas->rubberBand().rect = CGeoRect(2, 2, 20, 20); });
    const QImage banded = Grab(*m_canvas);
    m_canvas->undoLast();
    EXPECT_TRUE(m_canvas->rubberBand().rect.IsEmpty());
    // The grab differs from the banded one, so the band's pixels were erased and not just its rect
    // emptied.
    EXPECT_NE(Grab(*m_canvas), banded);
}

TEST_F(CanvasUndo, TheUndoItemNamesTheStepAndFollowsTheStack)
{
    // With an empty stack, the item shows only the catalogue key, with no step name in front of
    // it.
    EXPECT_EQ(Undo()->text(), QStringLiteral("ID_EDIT_UNDONAME"));
    EXPECT_FALSE(Undo()->isEnabled());
    m_canvas->beginUndoStep(UndoIdBrightContrast, UndoPixels);
    m_canvas->document()->Fill(0);
    m_canvas->markAllChanged(true);
    // The step's name is put in front of the key, separated by one space.
    EXPECT_EQ(Undo()->text(), QStringLiteral("BrightContrast ID_EDIT_UNDONAME"));
    EXPECT_TRUE(Undo()->isEnabled());
    // Ctrl+Z reaches it while the window is active.
    Activate(m_view);
    // The undo runs through the window's shortcut, not a direct call, and brings back the pattern
    // pixel that Fill(0) overwrote.
    QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_canvas->document()->GetPixel(3, 4), Pattern(3, 4));
    EXPECT_EQ(Undo()->text(), QStringLiteral("ID_EDIT_UNDONAME"));
    EXPECT_FALSE(Undo()->isEnabled());
}
