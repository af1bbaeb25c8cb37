// The canvas's own keys, pressed with QTest::keyClick on a canvas that has
// the keyboard: scrolling, frames, channels, selection nudges, Escape and
// Return, the shortcuts that reach the image window, the temporary hand.

#include "canvas_fixture.h"

#include "editor/canvas/canvas_command.h"

#include <QClipboard>
#include <functional>

using namespace canvastest;

namespace {

// Stands in for the image window: records the dialog commands the keys ask for.
class RecordingWindow : public QWidget {
    Q_OBJECT
public:
    // Each slot appends one fixed word, so a test can compare the whole list to check which
    // dialogs the keys asked for and in what order.
    QStringList calls;
public slots:
    void slotImageBrightness() { calls << QStringLiteral("brightness"); }
    void slotImageLevel() { calls << QStringLiteral("level"); }
    void slotImageColor() { calls << QStringLiteral("color"); }
};

// Modifier sets shared by the key clicks below, so each test names only the combination it
// presses.
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

// Builds a 400 by 400 host holding a canvas over a 600 by 600 pattern, with scroll bars off, zoom
// at 100 and the keyboard on the canvas. The page arithmetic in the tests below starts from this
// layout.
class CanvasKeys : public ImageWindowTest {
protected:
    void SetUp() override
    {
        ImageWindowTest::SetUp();
        // The canvas gets the host as its Qt parent, so resetting the host in TearDown deletes the
        // canvas with it.
        m_host = std::make_unique<RecordingWindow>();
        m_host->resize(400, 400);
        m_canvas = new COrvelCmd(m_host.get());
        m_canvas->initDocument(CDocumentSource::blank(nullptr));
        MakePattern(*m_canvas->document(), 600, 600);
        // The canvas is refreshed after its document's size changes; the tests that call Create
        // repeat this for the same reason.
        m_canvas->refreshAfterResize();
        m_canvas->setGeometry(0, 0, 400, 400);
        // With both bars off the viewport is the whole 400 by 400 widget, which the expected
        // scroll positions rely on.
        m_canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_host->show();
        // Key events are only meaningful on a shown window; if it never appears, the test stops
        // here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
        m_canvas->setZoom(100, 0);
        // The canvas takes the keyboard, as every key test in this file assumes.
        m_canvas->setFocus();
        // Each test starts with this draw tool; the Escape and modifier tests switch to 601 and
        // back to compare the two.
        edit().m_drawTool = 651;
    }
    void TearDown() override
    {
        // The host, and with it the canvas, is destroyed before the base fixture tears down.
        m_host.reset();
        ImageWindowTest::TearDown();
    }

    ImageBoard& Doc() { return *m_canvas->document(); }
    // SetRect is given the last column and row included, so Select's right and bottom are one past
    // the edge: Select(10, 10, 20, 20) passes 10, 10, 19, 19.
    void Select(int l, int t, int r, int b)
    {
        m_canvas->selection().SetRect(l, t, r - 1, b - 1, CSelection::KindRect);
        // The outline is shown so the selection behaves as one the user drew.
        m_canvas->toggleOutline(m_canvas->selection(), true);
    }
    // Two inserted frames make three in all; going back to frame 0 leaves room to step forward
    // twice.
    void ThreeFrames()
    {
        Doc().InsertFrame(true, 1, 1, true);
        Doc().InsertFrame(true, 2, 1, true);
        Doc().GotoFrame(0, 0);
    }

    std::unique_ptr<RecordingWindow> m_host;
    COrvelCmd* m_canvas = nullptr;
};

// One scroll case: the zoom in percent, the key and modifiers pressed, the scroll position before
// the key and the one expected after it.
struct ScrollRow {
    const char* name;
    int zoom;
    int key;
    Qt::KeyboardModifiers modifiers;
    QPoint start;
    QPoint end;
};

// At the row's zoom and scrolled to its start, the row's key scrolls to its end.
void ExpectScroll(COrvelCmd* canvas, const ScrollRow& row)
{
    canvas->setZoom(row.zoom, 0);
    // The large negative scroll is meant to reach the top-left corner, so the next scroll is
    // measured from the origin; the ASSERT then confirms the start was reached before any key is
    // pressed.
    canvas->scrollByPixels(-100000, -100000);
    canvas->scrollByPixels(row.start.x(), row.start.y());
    ASSERT_EQ(canvas->scrollPosition(), row.start);
    QTest::keyClick(canvas, Qt::Key(row.key), row.modifiers);
    EXPECT_EQ(canvas->scrollPosition(), row.end);
}

} // namespace

// A page is the canvas's length in image units, scrolled as view pixels: a
// 400-pixel canvas at 200 percent pages by 200, a tenth of that with Shift.
TEST_F(CanvasKeys, PageKeysScrollByAPageOrATenthOfOne)
{
    // At 200 percent a page is 200 image units, so 200 pixels; a tenth is 20. At 400 it is 100; at
    // 1600 a page is 25 units and a tenth truncates to 2. At 100 the 600-pixel image can only
    // scroll 200, and at 50 it fits the view, so nothing moves. Alt turns the same keys into left
    // and right.
    const ScrollRow rows[] = {
        {"page down at 200", 200, Qt::Key_PageDown, kNone, {0, 0}, {0, 200}},
        {"tenth down at 200", 200, Qt::Key_PageDown, Qt::ShiftModifier, {0, 0}, {0, 20}},
        {"page up at 200", 200, Qt::Key_PageUp, kNone, {0, 600}, {0, 400}},
        {"tenth up at 200", 200, Qt::Key_PageUp, Qt::ShiftModifier, {0, 600}, {0, 580}},
        {"page right", 200, Qt::Key_PageDown, Qt::AltModifier, {0, 0}, {200, 0}},
        {"tenth left", 200, Qt::Key_PageUp, Qt::AltModifier | Qt::ShiftModifier, {100, 0}, {80, 0}},
        {"page down at 400", 400, Qt::Key_PageDown, kNone, {0, 0}, {0, 100}},
        {"tenth down at 1600", 1600, Qt::Key_PageDown, Qt::ShiftModifier, {0, 0}, {0, 2}},
        {"page down at 100", 100, Qt::Key_PageDown, kNone, {0, 0}, {0, 200}},
        {"page down at 50", 50, Qt::Key_PageDown, kNone, {0, 0}, {0, 0}},
    };
    for (const ScrollRow& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(ExpectScroll(m_canvas, row));
    }
}

// Across, a page is the canvas's width; down, its height: on a canvas wider
// than high (and one higher than wide) the two steps differ.
TEST_F(CanvasKeys, APageAcrossIsTheWidthAndAPageDownTheHeight)
{
    // Each case pairs a canvas size with a row. At 600 by 400 and 200 percent a page across is 300
    // and its tenth 30 (100 to 70), while a page down stays 200.
    const struct {
        QSize canvas;
        ScrollRow row;
    } cases[] = {
        {{600, 400}, {"page right, wide", 200, Qt::Key_PageDown, Qt::AltModifier, {0, 0}, {300, 0}}},
        {{600, 400}, {"tenth left, wide", 200, Qt::Key_PageUp, Qt::AltModifier | Qt::ShiftModifier, {100, 0}, {70, 0}}},
        {{600, 400}, {"page down, wide", 200, Qt::Key_PageDown, kNone, {0, 0}, {0, 200}}},
        {{600, 400}, {"tenth down, wide", 200, Qt::Key_PageDown, Qt::ShiftModifier, {0, 0}, {0, 20}}},
        {{400, 600}, {"page right, tall", 200, Qt::Key_PageDown, Qt::AltModifier, {0, 0}, {200, 0}}},
        {{400, 600}, {"page up, tall", 200, Qt::Key_PageUp, kNone, {0, 600}, {0, 300}}},
    };
    // Create returns 1 on success here; a 3000-pixel square leaves room to scroll so no row is cut
    // short by the image's end.
    ASSERT_EQ(Doc().Create(3000, 3000, 24), 1);
    m_canvas->refreshAfterResize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.name);
        m_host->resize(c.canvas);
        m_canvas->setGeometry(QRect(QPoint(0, 0), c.canvas));
        // Events are processed so the resize has settled before the viewport size is checked.
        QApplication::processEvents();
        ASSERT_EQ(m_canvas->viewport()->size(), c.canvas);
        ASSERT_NO_FATAL_FAILURE(ExpectScroll(m_canvas, c.row));
    }
}

// Where a page in image units is more than the view shows (below 100
// percent), the step is what the view shows, so nothing is passed over.
TEST_F(CanvasKeys, PageKeysNeverPassOverWhatTheViewDidNotShow)
{
    // At 50 percent a page is 800 image units but the view shows only 400 pixels, so the step is
    // 400. A tenth of 800 is 80, below 400, so it stands. At 5 percent a tenth is 800, capped at
    // the 400 shown.
    const struct {
        int width, height;
        ScrollRow row;
    } cases[] = {
        {3000, 3000, {"page down at 50", 50, Qt::Key_PageDown, kNone, {0, 0}, {0, 400}}},
        {3000, 3000, {"page left at 50", 50, Qt::Key_PageUp, Qt::AltModifier, {1000, 0}, {600, 0}}},
        {3000, 3000, {"tenth down at 50", 50, Qt::Key_PageDown, Qt::ShiftModifier, {0, 0}, {0, 80}}},
        {100, 30000, {"tenth down at 5", 5, Qt::Key_PageDown, Qt::ShiftModifier, {0, 0}, {0, 400}}},
        {100, 30000, {"tenth up at 5", 5, Qt::Key_PageUp, Qt::ShiftModifier, {0, 1000}, {0, 600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.name);
        // Each case builds its own document, because the image size is what makes room for the
        // step.
        ASSERT_EQ(Doc().Create(c.width, c.height, 24), 1);
        m_canvas->refreshAfterResize();
        ASSERT_NO_FATAL_FAILURE(ExpectScroll(m_canvas, c.row));
    }
}

// The page is the canvas widget's length, scroll bars included; only where
// that is more than the view shows does the view's own length stand in.
TEST_F(CanvasKeys, APageIsTheCanvasLengthWithItsScrollBars)
{
    ASSERT_EQ(Doc().Create(3000, 3000, 24), 1);
    m_canvas->refreshAfterResize();
    // Bars that are always on shrink the viewport below the widget's 400, which the next asserts
    // confirm.
    m_canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QApplication::processEvents();
    const int visible = m_canvas->viewport()->height();
    ASSERT_LT(visible, 400);
    ASSERT_EQ(m_canvas->height(), 400);
    // At 200 percent the 400-pixel widget gives 200 image units, 200 pixels, which the shorter
    // viewport still shows, so the bars do not change the step.
    m_canvas->setZoom(200, 0);
    m_canvas->scrollByPixels(-100000, -100000);
    QTest::keyClick(m_canvas, Qt::Key_PageDown);
    EXPECT_EQ(m_canvas->scrollPosition(), QPoint(0, 200));
    // At 100 percent the page would be 400 pixels, more than the viewport shows, so the step
    // becomes the visible height.
    m_canvas->setZoom(100, 0);
    m_canvas->scrollByPixels(-100000, -100000);
    QTest::keyClick(m_canvas, Qt::Key_PageDown);
    EXPECT_EQ(m_canvas->scrollPosition(), QPoint(0, visible));
}

TEST_F(CanvasKeys, CtrlPageKeysStepFramesAndStopAtTheEnds)
{
    // Ctrl+PageUp on the first frame changes neither the frame nor the undo count.
    ThreeFrames();
    const int steps = Doc().UndoCount();
    QTest::keyClick(m_canvas, Qt::Key_PageUp, kCtrl);
    EXPECT_EQ(Doc().CurrentFrame(), 0);
    EXPECT_EQ(Doc().UndoCount(), steps);
    // The two presses, with and without Shift, take frame 0 to 2, each leaving a GotoFrame undo
    // step; a further Ctrl+PageDown on the last frame adds none, so the count ends two above the
    // start.
    QTest::keyClick(m_canvas, Qt::Key_PageDown, kCtrl);
    QTest::keyClick(m_canvas, Qt::Key_PageDown, kCtrl | Qt::ShiftModifier);
    EXPECT_EQ(Doc().CurrentFrame(), 2);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("GotoFrame"));
    QTest::keyClick(m_canvas, Qt::Key_PageDown, kCtrl);
    EXPECT_EQ(Doc().CurrentFrame(), 2);
    EXPECT_EQ(Doc().UndoCount(), steps + 2);
}

TEST_F(CanvasKeys, CtrlAltLettersReachChannelsCropAndTheWindowsDialogs)
{
    Doc().AddChannelToCurrent();
    Doc().ChangeChannel(0);
    QTest::keyClick(m_canvas, Qt::Key_A, kCtrlAlt);
    EXPECT_EQ(Doc().CurrentChannel(), 1);
    QTest::keyClick(m_canvas, Qt::Key_I, kCtrlAlt);
    EXPECT_EQ(Doc().CurrentChannel(), 0);
    // M clears PlaneShown on plane 1 and N on plane 0.
    QTest::keyClick(m_canvas, Qt::Key_M, kCtrlAlt);
    EXPECT_FALSE(Doc().GetPlaneFlags(-1, 1) & PlaneShown);
    QTest::keyClick(m_canvas, Qt::Key_N, kCtrlAlt);
    EXPECT_FALSE(Doc().GetPlaneFlags(-1, 0) & PlaneShown);

    // With Shift added, Ctrl+Alt+C reaches no dialog slot at all.
    QTest::keyClick(m_canvas, Qt::Key_C, kCtrlAlt | Qt::ShiftModifier);
    EXPECT_TRUE(m_host->calls.isEmpty());
    // C, H and L reach the brightness, level and color slots, in that order.
    QTest::keyClick(m_canvas, Qt::Key_C, kCtrlAlt);
    QTest::keyClick(m_canvas, Qt::Key_H, kCtrlAlt);
    QTest::keyClick(m_canvas, Qt::Key_L, kCtrlAlt);
    EXPECT_EQ(m_host->calls, (QStringList{"brightness", "level", "color"}));

    // The selection spans 100 columns and 50 rows, which is the size the crop leaves.
    Select(10, 20, 110, 70);
    QTest::keyClick(m_canvas, Qt::Key_D, kCtrlAlt);
    EXPECT_EQ(Doc().Width(), 100);
    EXPECT_EQ(Doc().Height(), 50);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("Crop"));
}

TEST_F(CanvasKeys, CtrlAltVOpensTheClipboardAsANewImage)
{
    // A 7 by 5 image on the clipboard; the key adds exactly one view, whose document is 7 wide.
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    QGuiApplication::clipboard()->setImage(picture);
    const qsizetype before = m_window->views().size();
    QTest::keyClick(m_canvas, Qt::Key_V, kCtrlAlt);
    ASSERT_EQ(m_window->views().size(), before + 1);
    EXPECT_EQ(LastView()->canvas()->document()->Width(), 7);
}

TEST_F(CanvasKeys, CtrlShiftTurnsAndCtrlEqualsEnlarges)
{
    // Ctrl+Shift with ! and @ record the two rotation undo steps.
    QTest::keyClick(m_canvas, Qt::Key_Exclam, kCtrlShift);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("Rotate10Counter"));
    QTest::keyClick(m_canvas, Qt::Key_At, kCtrlShift);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("Rotate10"));

    // From 10..21 the selection grows one pixel on each side to 9..22, with no undo step.
    Select(10, 10, 21, 21);
    const int steps = Doc().UndoCount();
    QTest::keyClick(m_canvas, Qt::Key_Equal, kCtrl);
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(9, 9, 22, 22));
    EXPECT_EQ(Doc().UndoCount(), steps);
}

TEST_F(CanvasKeys, ArrowsMoveTheOutlineOrLiftAndMoveThePixels)
{
    // A render of the untouched document, to prove below that moving the outline alone changes no
    // pixels.
    const QImage original = EngineRender(Doc());
    // Without a selection nothing moves, not even the view.
    m_canvas->scrollByPixels(50, 50);
    QTest::keyClick(m_canvas, Qt::Key_Right, kNone);
    EXPECT_EQ(m_canvas->scrollPosition(), QPoint(50, 50));

    // The outline alone.
    Select(10, 10, 20, 20);
    // A plain arrow moves the outline by 1 and Shift by 10: 10..20 becomes 11..21 across and
    // 20..30 down, with no undo step and no pixel changed.
    QTest::keyClick(m_canvas, Qt::Key_Right, kNone);
    QTest::keyClick(m_canvas, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(11, 20, 21, 30));
    EXPECT_FALSE(m_canvas->canUndo());
    EXPECT_EQ(EngineRender(Doc()), original);

    // Ctrl lifts the pixels, erasing their place; Shift then moves them by ten.
    QTest::keyClick(m_canvas, Qt::Key_Left, kCtrl);
    EXPECT_TRUE(m_canvas->hasFloatingSelection());
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("MoveBlock"));
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(10, 20, 20, 30));
    EXPECT_EQ(Doc().GetPixel(15, 25), Doc().GetBackgroundIndex(-1));
    QTest::keyClick(m_canvas, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(20, 20, 30, 30));

    // Return pastes them where they are now.
    QTest::keyClick(m_canvas, Qt::Key_Return, kNone);
    EXPECT_FALSE(m_canvas->hasSelection());
    EXPECT_EQ(Doc().GetPixel(20, 20), Pattern(11, 20));
    EXPECT_EQ(Doc().GetPixel(29, 29), Pattern(20, 29));
}

TEST_F(CanvasKeys, CtrlAltArrowLiftsACopy)
{
    Select(10, 10, 20, 20);
    // With Alt added the lift copies: the block moves up one, yet the pixel at 15,15 still holds
    // its pattern value.
    QTest::keyClick(m_canvas, Qt::Key_Up, kCtrlAlt);
    EXPECT_TRUE(m_canvas->hasFloatingSelection());
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(10, 9, 20, 19));
    EXPECT_EQ(Doc().GetPixel(15, 15), Pattern(15, 15));
}

TEST_F(CanvasKeys, EscapeAndReturnEndTheSelection)
{
    // Escape with a selection tool clears a fixed selection without an undo step.
    QTest::keyClick(m_canvas, Qt::Key_Escape, kNone);
    EXPECT_FALSE(m_canvas->canUndo());
    Select(10, 10, 20, 20);
    QTest::keyClick(m_canvas, Qt::Key_Return, kNone);
    EXPECT_TRUE(m_canvas->hasSelection());
    edit().m_drawTool = 601;
    QTest::keyClick(m_canvas, Qt::Key_Escape, kNone);
    EXPECT_TRUE(m_canvas->hasSelection());
    edit().m_drawTool = 651;
    QTest::keyClick(m_canvas, Qt::Key_Escape, kNone);
    EXPECT_FALSE(m_canvas->hasSelection());
    EXPECT_FALSE(m_canvas->canUndo());

    // Escape drops lifted pixels without pasting them.
    Select(10, 10, 20, 20);
    // Ctrl+Alt+Right lifts a copy one column right, over 20,15; after Escape that pixel still
    // holds its own pattern value, so nothing was pasted.
    QTest::keyClick(m_canvas, Qt::Key_Right, kCtrlAlt);
    ASSERT_TRUE(m_canvas->hasFloatingSelection());
    QTest::keyClick(m_canvas, Qt::Key_Escape, kNone);
    EXPECT_FALSE(m_canvas->hasSelection());
    EXPECT_EQ(Doc().GetPixel(20, 15), Pattern(20, 15));
}

TEST_F(CanvasKeys, SpaceHoldsTheHandAndModifiersFollowTheSelectionTool)
{
    // Press and release are sent separately because the hand lasts only while Space is held.
    QTest::keyPress(m_canvas, Qt::Key_Space);
    EXPECT_TRUE(m_canvas->temporaryHand());
    QTest::keyRelease(m_canvas, Qt::Key_Space);
    EXPECT_FALSE(m_canvas->temporaryHand());

    // Shift is reported while held and cleared on release; with tool 601 Alt leaves the modifiers
    // at 0.
    QTest::keyPress(m_canvas, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(m_canvas->modifiers(), 4);
    QTest::keyRelease(m_canvas, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(m_canvas->modifiers(), 0);
    edit().m_drawTool = 601;
    QTest::keyPress(m_canvas, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(m_canvas->modifiers(), 0);
}

#include "canvas_keys_test.moc"
