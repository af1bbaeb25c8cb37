// The image window's direct commands through its one command table: the
// action and its shortcut on an active window do the same thing; where the
// enable rule is false, both do nothing; each item's status help is its own.

#include "canvas/canvas_fixture.h"

#include "editor/canvas/canvas_command.h"
#include "engine/colordepth.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>

using namespace canvastest;

namespace {

// Each value names a set-up that Window builds on the same 20 x 16 pattern. Each row below pairs a
// set-up that enables its command with one that disables it.
enum Fixture {
    Bare,        // one frame, 24 bits, no selection, no alpha channel
    Selected,    // a fixed rectangle selection
    Frames,      // three frames, the middle one current, with an alpha channel
    OnAlpha,     // as Frames, the alpha plane current
    Palette16,   // 16 colours
    Undoable,    // one undo step
};

// What a command can change, seen from outside.
struct State {
    // The picture is rendered by the engine, so a command that only moves pixels still changes the
    // observed state.
    QImage picture;
    int width = 0;
    int height = 0;
    int frames = 0;
    int frame = 0;
    int channel = 0;
    bool hasAlpha = false;
    int planeFlags = 0;
    int alphaFlags = 0;
    // Colours are copied entry by entry, so the vector is empty when the document has no palette
    // entries.
    std::vector<uint32_t> palette;
    int undoCount = 0;
    QString undoName;
    int selectionKind = 0;
    CGeoRect selection;
    bool floating = false;
    int angle = 0;
    int zoom = 0;
    // The test clears the clipboard before every window it builds, so Cut and Copy show up only in
    // this field.
    QImage clipboard;

    // The defaulted equality compares member by member. Two observations match only when every
    // field matches, and the two QImage fields must match pixel for pixel.
    bool operator==(const State&) const = default;
};

// Gathers from the document, the canvas's selection and zoom, and the clipboard everything a
// command could change. Comparing one call before a command with one after shows whether the
// command acted.
State Observe(COrvelCmd& canvas)
{
    ImageBoard& d = *canvas.document();
    State s;
    s.picture = EngineRender(d);
    s.width = d.Width();
    s.height = d.Height();
    s.frames = d.FrameCount();
    s.frame = d.CurrentFrame();
    s.channel = d.CurrentChannel();
    s.hasAlpha = d.HasChannel(-1);
    s.planeFlags = d.GetPlaneFlags(-1, 0);
    // Flags are read only when the alpha channel exists; otherwise the field stays 0, so two
    // windows without alpha compare equal here.
    s.alphaFlags = s.hasAlpha ? d.GetPlaneFlags(-1, 1) : 0;
    for (int i = 0; i < d.PaletteCount(); ++i)
        s.palette.push_back(d.Palette()[i].Color());
    s.undoCount = d.UndoCount();
    s.undoName = canvas.undoName();
    s.selectionKind = canvas.selection().kind;
    s.selection = canvas.selection().rect;
    s.floating = canvas.selection().IsFloating();
    s.angle = canvas.selection().angle;
    s.zoom = canvas.zoom();
    s.clipboard = QGuiApplication::clipboard()->image();
    return s;
}

// Googletest prints this when a State expectation fails. The images and the palette are left out,
// so two states can print alike and still differ.
std::ostream& operator<<(std::ostream& os, const State& s)
{
    return os << s.width << "x" << s.height << " frame " << s.frame << "/" << s.frames << " channel " << s.channel
              << " undo " << s.undoCount << " " << s.undoName.toStdString() << " selection " << s.selectionKind
              << " (" << s.selection.left << "," << s.selection.top << "," << s.selection.right << ","
              << s.selection.bottom << ") floating " << s.floating << " angle " << s.angle << " zoom " << s.zoom;
}

struct Row {
    int id;
    const char* status;      // the status help key; nullptr for an accelerator
    // Both fixtures are built fresh by Window for every check, so no row depends on what an
    // earlier row left behind.
    Fixture enabledOn;
    Fixture disabledOn;      // the same fixture when the command is always enabled
};

using V = COrvelSubView;

// Where disabledOn equals enabledOn, the first test skips its disabled check. The status test
// skips rows from IdAcceleratorFirst upward. IdImageRotate90, the one other row with a null key,
// expects TITLE VERSION.
const Row kRows[] = {
    {V::IdEditUndo, "SID_EDIT_UNDO", Undoable, Bare},
    {V::IdEditCut, "SID_EDIT_CUT", Selected, Bare},
    {V::IdEditCopy, "SID_EDIT_COPY", Selected, Bare},
    {V::IdEditDelete, "SID_EDIT_DELETE", Selected, Selected},
    {V::IdEditCrop, "SID_EDIT_CROP", Selected, Bare},
    {V::IdEditStroke, "SID_EDIT_STROKE", Selected, Bare},
    {V::IdViewZoomIn, "SID_VIEW_ZOOM_IN", Bare, Bare},
    {V::IdViewZoomOut, "SID_VIEW_ZOOM_OUT", Bare, Bare},
    {V::IdSelectFree, "SID_SELECT_FREE", Selected, Bare},
    {V::IdSelectAll, "SID_SELECT_ALL", Bare, Bare},
    {V::IdSelectReverse, "SID_SELECT_REVERSE", Selected, Selected},
    {V::IdSelectEnlarge, "SID_SELECT_ENLARGE", Selected, Bare},
    {V::IdSelectDislarge, "SID_SELECT_DISLARGE", Selected, Bare},
    {V::IdImageRotate90c, "SID_IMAGE_ROTATE90C", Bare, Bare},
    {V::IdImageRotate90, nullptr, Bare, Bare},
    {V::IdImageMirror, "SID_IMAGE_MIRROR", Bare, Bare},
    {V::IdImageHFlip, "SID_IMAGE_HFLIP", Bare, Bare},
    {V::IdImageVFlip, "SID_IMAGE_VFLIP", Selected, Selected},
    {V::IdAcceleratorFirst + 0, nullptr, Bare, Bare},   // Ctrl+1
    {V::IdAcceleratorFirst + 1, nullptr, Selected, Selected},   // Ctrl+2
    {V::IdAcceleratorFirst + 2, nullptr, Bare, Bare},   // Ctrl+Shift+1
    {V::IdAcceleratorFirst + 3, nullptr, Bare, Bare},   // Ctrl+Shift+2
    {V::IdPaletteWindows, "SID_IMAGE_PALETTE_WINDOW", Palette16, Bare},
    {V::IdPaletteMac, "SID_IMAGE_PALETTE_MAC", Palette16, Bare},
    {V::IdPaletteWeb, "SID_IMAGE_PALETTE_WEB", Palette16, Bare},
    {V::IdFrameBefore, "SID_FRAME_BEFORE", Frames, Bare},
    {V::IdFrameNext, "SID_FRAME_NEXT", Frames, Bare},
    {V::IdFrameAdd, "SID_FRAME_ADD", Bare, Bare},
    {V::IdFrameAddCopy, "SID_FRAME_ADDCOPY", Frames, Frames},
    {V::IdFrameDelete, "SID_FRAME_DELETE", Frames, Bare},
    {V::IdFrameMoveBackward, "SID_FRAME_MOVEBWD", Frames, Bare},
    {V::IdFrameMoveForward, "SID_FRAME_MOVEFWD", Frames, Bare},
    {V::IdChannelInsertAlpha, "SID_CHANNEL_INSERTALPHA", Bare, Frames},
    {V::IdChannelDeleteAlpha, "SID_CHANNEL_DELETEALPHA", Frames, Bare},
    {V::IdChannelImageActive, "SID_CHANNEL_IMAGE_ACTIVE", OnAlpha, Bare},
    {V::IdChannelAlphaActive, "SID_CHANNEL_ALPHA_ACTIVE", Frames, Bare},
    {V::IdChannelShow, "SID_CHANNEL_SHOW", Frames, Bare},
    {V::IdChannelShowAlpha, "SID_CHANNEL_SHOWALPHA", Frames, Bare},
};

class DirectCommands : public ImageWindowTest {
protected:
    // Makes a new blank window, paints the pattern and adds the fixture's extra state. It then
    // clears the changed marks and refreshes the command state, so each action's enable rule reads
    // this fixture. Finally it activates the window and focuses its canvas, the only place the
    // shortcuts are delivered.
    COrvelSubView* Window(Fixture fixture)
    {
        COrvelSubView* view = m_window->createSubView(CDocumentSource::blank(nullptr), QString());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        COrvelCmd& canvas = *view->canvas();
        ImageBoard& d = *canvas.document();
        MakePattern(d, 20, 16);
        canvas.refreshAfterResize();
        switch (fixture) {
        case Selected:
            canvas.selection().SetRect(3, 2, 12, 9, CSelection::KindRect);
            canvas.toggleOutline(canvas.selection(), true);
            break;
        case Frames:
            // Frames are inserted at 1 and 2, filled green and then red. GotoFrame(1, 0) returns
            // to the middle frame, which alone gets the alpha channel. ChangeChannel(0) then makes
            // the image plane current again.
            d.InsertFrame(false, 1, 1, true);
            d.Fill(0x00FF00);
            d.InsertFrame(false, 2, 1, true);
            d.Fill(0xFF0000);
            d.GotoFrame(1, 0);
            d.AddChannelToCurrent();
            d.ChangeChannel(0);
            break;
        case OnAlpha:
            d.InsertFrame(false, 1, 1, true);
            d.AddChannelToCurrent();
            break;
        case Palette16:
            ConvertColorDepth(d, 16, nullptr, 0, 0);
            break;
        case Undoable:
            // The undo step is opened before the fill, so the fill becomes the one step that Undo
            // can take back.
            canvas.beginUndoStep(UndoIdFillArea, UndoPixels);
            d.Fill(0x123456);
            break;
        case Bare:
            break;
        }
        canvas.markAllChanged(false);
        canvas.stateChanged();
        Activate(view);
        view->canvas()->setFocus();
        return view;
    }
};

} // namespace

// For each row, the test triggers the action on an enabling window and expects a change. It
// presses the shortcut, if there is one, on a second identical window and expects exactly the
// action's result. Where the disabling fixture differs, it expects neither the action nor the
// shortcut to change anything.
TEST_F(DirectCommands, ActionAndShortcutDoTheSameAndNothingWhileDisabled)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.id);
        // Triggered from the menu or tool bar.
        QGuiApplication::clipboard()->clear();
        COrvelSubView* byAction = Window(row.enabledOn);
        QAction* action = byAction->commands().action(row.id);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        const State initial = Observe(*byAction->canvas());
        action->trigger();
        const State acted = Observe(*byAction->canvas());
        EXPECT_NE(acted, initial) << "the command changed nothing";
        Close(byAction);

        // Pressed on the canvas of the active window.
        const QKeySequence keys = action->shortcut();
        if (!keys.isEmpty()) {
            QGuiApplication::clipboard()->clear();
            // The shortcut gets its own fresh window, so it starts from the same fixture rather
            // than from the action's result.
            COrvelSubView* byKey = Window(row.enabledOn);
            QTest::keySequence(byKey->canvas(), keys);
            // Comparing with the action's result, not the initial state, means both paths must
            // make the same change, clipboard included.
            EXPECT_EQ(Observe(*byKey->canvas()), acted) << keys.toString().toStdString();
            Close(byKey);
        }

        // Disabled: neither reaches the document.
        if (row.disabledOn != row.enabledOn) {
            QGuiApplication::clipboard()->clear();
            COrvelSubView* disabled = Window(row.disabledOn);
            QAction* off = disabled->commands().action(row.id);
            EXPECT_FALSE(off->isEnabled());
            const State before = Observe(*disabled->canvas());
            // Both the action and the shortcut are tried on one window. The single comparison
            // after both shows that neither one reached the document.
            off->trigger();
            if (!keys.isEmpty())
                QTest::keySequence(disabled->canvas(), keys);
            EXPECT_EQ(Observe(*disabled->canvas()), before);
            Close(disabled);
        }
    }
}

// Asks each menu item for its status help on one Bare window and expects pane 0 to show that
// item's own key.
TEST_F(DirectCommands, EachItemExplainsItselfInPaneZero)
{
    COrvelSubView* view = Window(Bare);
    for (const Row& row : kRows) {
        if (row.id >= V::IdAcceleratorFirst)
            continue;
        view->statusCallback(row.id);
        // A row with a null key below the accelerator range expects the TITLE VERSION text instead
        // of a key.
        const QString expected = row.status ? QString::fromLatin1(row.status) : QStringLiteral("TITLE VERSION");
        EXPECT_EQ(view->pane(0)->text(), expected) << row.id;
    }
}
