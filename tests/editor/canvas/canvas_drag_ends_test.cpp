// How a drag ends when something else ends it: a command's step taken while
// the button is held, a release that went to a modal dialog. Nothing paints
// once its own step is no longer the top one or no button is held.

#include "canvas_tools_fixture.h"

#include "dialogs/dlgbright.h"
#include "engine/pencode.h"

#include <QDialog>
#include <QFontDatabase>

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
        struct End {
            QImage pixels;
            int kind = 0;
            CGeoRect rect;
            QImage mask;
            int steps = 0;
            int zoom = 0;
            QPoint scroll;
        } ends[2];
        for (int lost = 0; lost < 2; ++lost) {
            Reopen();
            UseTool(tool);
            Hover(kA);
            Press(kA);
            MoveTo(kB);
            MoveTo(kC);
            if (!lost)
                Release(kC);
            Hover(kD);
            Hover(kB);
            QCoreApplication::sendPostedEvents();
            const CSelection& s = m_canvas->selection();
            ends[lost] = {Pixels(Document()), s.kind, s.rect, s.mask, Document().UndoCount(), m_canvas->zoom(),
                          m_canvas->scrollPosition()};
        }
        EXPECT_TRUE(SameImage(ends[1].pixels, ends[0].pixels));
        EXPECT_EQ(ends[1].kind, ends[0].kind);
        EXPECT_EQ(ends[1].rect, ends[0].rect);
        EXPECT_EQ(ends[1].mask, ends[0].mask);
        EXPECT_EQ(ends[1].steps, ends[0].steps);
        EXPECT_EQ(ends[1].zoom, ends[0].zoom);
        EXPECT_EQ(ends[1].scroll, ends[0].scroll);
    }
}
