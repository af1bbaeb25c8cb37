// The canvas as windows come and go: the pointer preview of the placement
// tool shows only in the active window and ends with a tool-state reset;
// closing a window that is not the active one leaves the active one, its
// canvas and the cabinets as they were; a frame beyond the limit is refused
// before its undo step.

#include "canvas_tools_fixture.h"

#include "controls/minislider.h"
#include "editor/cabinets/cabinetframe.h"

namespace {

class CanvasActivation : public CanvasToolTest {
protected:
    // A picture on the clipboard, the placement tool taking it, and the
    // pointer resting over the image at (40, 20).
    void PlaceWithPreview()
    {
        picture = QImage(7, 5, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        QGuiApplication::clipboard()->setPixmap(QPixmap::fromImage(picture));
        UseTool(COrvelCmd::ToolPlacePaste);
        RestAt({40, 20});
    }
    // The pointer moved to p and seen there by the watcher, whose timer
    // then stops: its ticks are called here, never left to the clock.
    void RestAt(const CGeoPoint& p)
    {
        Hover(p);
        m_canvas->stopTimers();
        m_canvas->watchPointer(At(p));
    }
    // Whether the placement picture shows around the pointer at (40, 20).
    bool PreviewShown() const
    {
        return canvastest::Grab(*m_canvas).pixel(At({37, 18})) == picture.pixel(0, 0)
            && canvastest::Grab(*m_canvas).pixel(At({43, 22})) == picture.pixel(0, 0);
    }
    COrvelSubView* NewWindow(int frames)
    {
        COrvelSubView* view = NewBlankWindow(12, 9);
        for (int i = 1; i < frames; ++i)
            EXPECT_NE(view->canvas()->addBlankFrame(), 0);
        return view;
    }
    int FramesShown() const
    {
        auto* frames = static_cast<CCabinetFrame*>(m_window->leftBoard()->cabinet(LeftBoard::Frame));
        return frames->frameSlider()->maximum();
    }

    QImage picture;
};

} // namespace

TEST_F(CanvasActivation, ThePointerPreviewShowsOnlyInTheActiveWindow)
{
    Activate(m_view);
    PlaceWithPreview();
    ASSERT_TRUE(PreviewShown());

    // Another window becomes active: the preview goes, the tool stays ready.
    COrvelSubView* other = NewWindow(1);
    Activate(other);
    EXPECT_FALSE(m_canvas->isActive());
    EXPECT_TRUE(m_canvas->overlayActive());
    EXPECT_FALSE(PreviewShown());

    // Back again: the preview is where the pointer was.
    Activate(m_view);
    EXPECT_TRUE(m_canvas->isActive());
    EXPECT_TRUE(PreviewShown());
}

TEST_F(CanvasActivation, TheResetAfterAnUndoEndsThePlacementPreview)
{
    Activate(m_view);
    PlaceWithPreview();
    Click({10, 10});
    ASSERT_TRUE(m_canvas->canUndo());
    RestAt({40, 20});
    ASSERT_TRUE(PreviewShown());

    m_canvas->undoLast();
    EXPECT_FALSE(m_canvas->overlayActive());
    EXPECT_FALSE(PreviewShown());
    // Neither hovering nor the watcher brings it back, nor a new activation.
    RestAt({41, 21});
    RestAt({40, 20});
    m_canvas->setActive(true, m_view, nullptr);
    EXPECT_FALSE(PreviewShown());
    // The placement itself goes on: a click still stamps.
    Click({20, 30});
    EXPECT_TRUE(m_canvas->canUndo());
    // Choosing the tool again shows the preview again.
    UseTool(COrvelCmd::ToolPlacePaste);
    RestAt({41, 21});
    RestAt({40, 20});
    EXPECT_TRUE(PreviewShown());
}

TEST_F(CanvasActivation, ClosingAWindowThatIsNotActiveKeepsTheActiveOne)
{
    COrvelSubView* three = NewWindow(3);
    COrvelSubView* one = NewWindow(1);
    Activate(three);
    ASSERT_EQ(FramesShown(), 3);

    one->close();
    QCoreApplication::sendPostedEvents(m_window.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_window->views().contains(one));
    EXPECT_EQ(m_window->activeView(), three);
    EXPECT_TRUE(three->canvas()->isActive());
    // The cabinets still show and reach the active window.
    EXPECT_EQ(FramesShown(), 3);
    edit().ZoomCommand(COrvelCmd::ZoomIn);
    EXPECT_EQ(three->canvas()->zoom(), 200);
}

TEST_F(CanvasActivation, AFrameBeyondTheLimitIsRefusedBeforeItsUndoStep)
{
    COrvelSubView* full = NewWindow(ImageBoard::kMaxFrames);
    ImageBoard& document = *full->canvas()->document();
    ASSERT_EQ(document.FrameCount(), ImageBoard::kMaxFrames);
    // An empty stack, since a full one would keep its count on a new step.
    document.ClearUndo();
    EXPECT_EQ(full->canvas()->addBlankFrame(), 0);
    EXPECT_EQ(full->canvas()->addFrameCopy(), 0);
    EXPECT_EQ(document.FrameCount(), ImageBoard::kMaxFrames);
    EXPECT_FALSE(full->canvas()->canUndo());
    // The menu items, their tool buttons and keys are not offered at the
    // bound, and are again once a frame is gone.
    const auto offered = [full] {
        return std::pair(full->commands().action(COrvelSubView::IdFrameAdd)->isEnabled(),
                         full->commands().action(COrvelSubView::IdFrameAddCopy)->isEnabled());
    };
    EXPECT_EQ(offered(), std::pair(false, false));
    full->commands().action(COrvelSubView::IdFrameDelete)->trigger();
    ASSERT_EQ(document.FrameCount(), ImageBoard::kMaxFrames - 1);
    EXPECT_EQ(offered(), std::pair(true, true));
}
