// Undo gives back exactly what was there, through the image window as the
// user gives the commands: turns and flips of an image with an alpha
// channel, size changes of one frame among others, commands on a floating
// selection, selecting and Return while pixels float; and a command the
// canvas refuses begins no undo step.

#include "subview_dialogs_fixture.h"

#include "controls/marginctrl.h"
#include "dialogs/dlgbright.h"
#include "engine/colordepth.h"
#include "engine/pencode.h"
#include "engine/undostep.h"

#include <QKeyEvent>

using namespace dialogcmdtest;
using namespace dlgtest;

namespace {

uint32_t AlphaAt(int x, int y)
{
    return uint32_t((x * 9 + y * 23) & 0xFF);
}

void PaintAlpha(ImageBoard& d)
{
    for (int y = 0; y < d.Height(); ++y) {
        for (int x = 0; x < d.Width(); ++x)
            d.SetPixel(x, y, AlphaAt(x, y));
    }
}

// The 40 x 30 picture with an alpha channel of its own pattern.
void WithAlpha(COrvelCmd& canvas)
{
    ImageBoard& d = *canvas.document();
    d.AddChannelToCurrent();
    PaintAlpha(d);
    d.ChangeChannel(0);
}

// Three frames of different sizes and places, each with an alpha channel;
// the middle one current.
void ThreeFrames(COrvelCmd& canvas)
{
    ImageBoard& d = *canvas.document();
    WithAlpha(canvas);
    d.InsertFrame(true, 1, 1, true);
    CGeoPoint offset(3, 2);
    d.SetFrameOffset(offset);
    d.InsertFrame(true, 2, 1, true);
    d.SetCanvasSize(20, 15, 0x11);
    CGeoPoint other(5, 7);
    d.SetFrameOffset(other);
    d.GotoFrame(1, 0);
}

// An ellipse's pixels lifted, leaving a hole, and moved.
void Floating(COrvelCmd& canvas)
{
    canvas.selection().SetRect(8, 6, 27, 21, CSelection::KindEllipse);
    canvas.floatSelection(false, CGeoPoint(8, 6));
    canvas.moveFloating(3, 2);
}

void CloseChild(COrvelMainWindow& window, COrvelSubView* view)
{
    window.closeChild(view, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Key(COrvelCmd& canvas, int key, Qt::KeyboardModifiers mods = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(&canvas, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QCoreApplication::sendEvent(&canvas, &release);
}

const Controls kBrighter = [](QDialog* d) {
    TypeInto(SliderOf(d, CDlgBright::kBrightnessSlider)->editBox(), QStringLiteral("40"));
};
const Controls kNarrower = [](QDialog* d) {
    TypeInto(d->findChild<QLineEdit*>(QStringLiteral("WIDTH")), QStringLiteral("20"));
};
// A larger canvas around the picture's middle: the frame moves up and left
// of the others, which then move instead.
const Controls kLargerAroundTheMiddle = [](QDialog* d) {
    Toggle(ByText(d, "RATIO2"));
    TypeInto(d->findChild<QLineEdit*>(QStringLiteral("WIDTH")), QStringLiteral("60"));
    TypeInto(d->findChild<QLineEdit*>(QStringLiteral("HEIGHT")), QStringLiteral("50"));
    CMarginCtrl* anchor = d->findChild<CMarginCtrl*>();
    QTest::mouseClick(anchor, Qt::LeftButton, {}, QPoint(anchor->width() / 2, anchor->height() / 2));
};

// A command as the user gives it: a menu item or accelerator (its dialog
// scripted, OK), or a canvas key.
struct Given {
    const char* what;
    int id;                  // command id, or 0 for the key
    Controls dialog = nullptr;
    int key = 0;
    Qt::KeyboardModifiers mods = {};
    const char* ok = "OKBUTTON";
};

class UndoExact : public DialogCommandTest {
protected:
    void Give(COrvelSubView* view, const Given& g)
    {
        if (g.dialog)
            ui().dialogs.push_back(Script(g.dialog, g.ok));
        if (g.id)
            Trigger(view, g.id);
        else
            Key(*view->canvas(), g.key, g.mods);
        ui().dialogs.clear();
    }
    // On a fresh window of the document each command makes one step, which
    // undo takes back to the document as it was.
    void EachOneStepUndone(const Prepare& setup, std::initializer_list<Given> commands)
    {
        for (const Given& g : commands) {
            SCOPED_TRACE(g.what);
            COrvelSubView* view = Window(setup);
            const DocState before = Observe(*view->canvas());
            Give(view, g);
            ASSERT_EQ(view->canvas()->document()->UndoCount(), before.undoCount + 1);
            EXPECT_NE(Observe(*view->canvas()), before);
            Trigger(view, V::IdEditUndo);
            EXPECT_EQ(Observe(*view->canvas()), before);
            CloseChild(*m_window, view);
        }
    }
    // Undoes until the stack holds steps again.
    void UndoTo(COrvelSubView* view, int steps)
    {
        while (view->canvas()->document()->UndoCount() > steps) {
            const int before = view->canvas()->document()->UndoCount();
            Trigger(view, V::IdEditUndo);
            ASSERT_EQ(view->canvas()->document()->UndoCount(), before - 1);
        }
    }
};

} // namespace

// The step of a turn or flip kept the image plane only: the alpha plane
// stayed turned, 30 x 40 beside a 40 x 30 image.
TEST_F(UndoExact, TurnsAndFlipsGiveBackTheAlphaPlaneToo)
{
    EachOneStepUndone(WithAlpha, {
        {"Alt+1", V::IdImageRotate90c},
        {"Alt+2", V::IdImageRotate90},
        {"Alt+3", V::IdImageMirror},
        {"Alt+5", V::IdImageHFlip},
        {"Alt+6", V::IdImageVFlip},
        {"Ctrl+1", V::IdAcceleratorFirst + 0},
        {"Ctrl+2", V::IdAcceleratorFirst + 1},
        {"Ctrl+Shift+1", V::IdAcceleratorFirst + 2},
        {"Ctrl+Shift+2", V::IdAcceleratorFirst + 3},
        {"the canvas's Ctrl+Shift+!", 0, nullptr, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier},
        {"the canvas's Ctrl+Shift+@", 0, nullptr, Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier},
    });
}

// A change of one frame's size or place moves the other frames when it
// reaches past the top or left; undo put back only the frame's own planes.
TEST_F(UndoExact, SizeChangesOfOneFrameGiveBackEveryFramesPlace)
{
    EachOneStepUndone(ThreeFrames, {
        {"canvas size around the middle", V::IdImagePaperSize, kLargerAroundTheMiddle, 0, {}, "OK"},
        {"image size", V::IdImageSize, kNarrower},
        {"quarter turn", V::IdImageRotate90},
    });
}

// The step kept the selection without its lifted pixels: undo brought back
// the image with its hole and a fixed selection, the pixels nowhere.
TEST_F(UndoExact, CommandsOnAFloatingSelectionUndoBackToItsLiftedPixels)
{
    EachOneStepUndone(Floating, {
        {"image size", V::IdImageSize, kNarrower},
        {"canvas size", V::IdImagePaperSize, kLargerAroundTheMiddle, 0, {}, "OK"},
        {"brightness and contrast", V::IdImageBrightness, kBrighter},
        {"grey", V::IdImageGray},
    });
}

// These put the lifted pixels down inside a step that kept neither them nor
// the image under them: undo left them put down and the selection fixed.
// Now the pixels go down as a step of their own, as Alt+1 lifts a fixed
// selection as a step of its own.
TEST_F(UndoExact, SelectingAndReturnPutFloatingPixelsDownAsAStepOfTheirOwn)
{
    const struct {
        Given given;
        int steps;  // the put-down and, for the selection commands, their own
    } commands[] = {
        {{"Select All", V::IdSelectAll}, 2},
        {{"Select Reverse", V::IdSelectReverse}, 2},
        {{"Ctrl+D", V::IdSelectFree}, 2},
        {{"Return", 0, nullptr, Qt::Key_Return}, 1},
        {{"Enter", 0, nullptr, Qt::Key_Enter}, 1},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.given.what);
        COrvelSubView* view = Window(Floating);
        const DocState before = Observe(*view->canvas());
        Give(view, c.given);
        const DocState after = Observe(*view->canvas());
        EXPECT_FALSE(after.floating);
        EXPECT_NE(after.frames, before.frames);
        ASSERT_EQ(after.undoCount, before.undoCount + c.steps);
        UndoTo(view, before.undoCount + 1);
        EXPECT_EQ(view->canvas()->undoName(), QStringLiteral("MoveBlock"));
        UndoTo(view, before.undoCount);
        EXPECT_EQ(Observe(*view->canvas()), before);
        CloseChild(*m_window, view);
    }
}

// The senders began their step before the canvas looked at the block, so a
// block it refused, or one that changes nothing, left a step behind.
TEST_F(UndoExact, ACommandTheCanvasRefusesBeginsNoStep)
{
    const Controls unchanged = nullptr;
    const struct {
        const char* what;
        Prepare setup;
        std::function<void(COrvelSubView*)> give;
    } refused[] = {
        {"image size OK with the size it has", nullptr,
         [&](COrvelSubView* v) {
             ui().dialogs.push_back(Script(unchanged, "OKBUTTON"));
             Trigger(v, V::IdImageSize);
         }},
        {"canvas size OK with the size it has", nullptr,
         [&](COrvelSubView* v) {
             ui().dialogs.push_back(Script(unchanged, "OK"));
             Trigger(v, V::IdImagePaperSize);
         }},
        {"fill with a colour the palette does not hold",
         [](COrvelCmd& c) { ConvertColorDepth(*c.document(), 16, nullptr, 0, 0); },
         [&](COrvelSubView* v) {
             edit().SetBrushFlag(int32_t(PenCode::Make(BrushDodge, 5)));
             edit().SetForeColor(200);
             Trigger(v, V::IdEditFill);
         }},
        {"stroke with a colour the palette does not hold",
         [](COrvelCmd& c) {
             ConvertColorDepth(*c.document(), 16, nullptr, 0, 0);
             c.selection().SetRect(4, 4, 20, 20, CSelection::KindRect);
         },
         [&](COrvelSubView* v) {
             edit().SetForeColor(200);
             Trigger(v, V::IdEditStroke);
         }},
        {"crop of a selection of the whole image",
         [](COrvelCmd& c) { c.selection().SetRect(-5, -5, 60, 60, CSelection::KindRect); },
         [&](COrvelSubView* v) { Trigger(v, V::IdEditCrop); }},
        {"the Mac palette on true colour", nullptr, [&](COrvelSubView* v) { v->canvas()->useMacPalette(); }},
        {"deleting the only frame", nullptr, [&](COrvelSubView* v) { v->canvas()->deleteFrame(); }},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        COrvelSubView* view = Window(r.setup);
        const DocState before = Observe(*view->canvas());
        r.give(view);
        ui().dialogs.clear();
        EXPECT_EQ(Observe(*view->canvas()), before);
        CloseChild(*m_window, view);
    }
}

// The polyline drew its later segments against the pre-stroke pixels of
// whatever step was newest: after another step, undoing that step left them
// behind. Any other step now ends the polyline.
TEST_F(UndoExact, AnotherStepEndsAPolylineInProgress)
{
    COrvelSubView* view = Window(nullptr);
    COrvelCmd& canvas = *view->canvas();
    edit().m_drawTool = COrvelCmd::ToolPolyline;
    for (int notice = 0; notice < 3; ++notice)
        canvas.toolStateChanged(notice, COrvelCmd::ToolPolyline);
    const auto click = [&](int x, int y) {
        const QPoint at = canvastest::ViewPixel(canvas, x, y);
        testmouse::Send(canvas.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        testmouse::Send(canvas.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    };
    click(5, 5);
    click(20, 10);
    ASSERT_EQ(canvas.clickState(), 2);
    const DocState drawn = Observe(canvas);
    Give(view, {"brightness and contrast", V::IdImageBrightness, kBrighter});
    const DocState brighter = Observe(canvas);
    ASSERT_EQ(brighter.undoCount, drawn.undoCount + 1);
    // A new polyline begins here: one point draws nothing.
    click(30, 20);
    EXPECT_EQ(Observe(canvas), brighter);
    Trigger(view, V::IdEditUndo);
    EXPECT_EQ(Observe(canvas), drawn);
}
