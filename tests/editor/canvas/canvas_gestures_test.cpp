// Every drag of every tool interrupted by what can arrive while the button is
// held: a right click, Escape, Ctrl+Z, a tool key, Space (the hand while it is
// held), a menu command (Ctrl+A, and Ctrl+V, which chooses the placement tool),
// another frame (Ctrl+PageUp) or the alpha plane (Ctrl+Alt+A), Ctrl+Z followed
// by another step, a zoom changed under the hand, a turn or flip of a dragged
// selection, and every other key of the canvas's keyboard and of the image
// window's direct commands. Each drag goes on after the interruption, and is
// also released where it was with no move in between. Each case is driven
// through the real image window and ends as the tool's and the interruption's
// own rules say: the pixels, the selection, the undo list (whose every step
// gives back every frame and plane as they were when it was begun, down to the
// picture the case began with), the frame's place and the view, and the tool
// then current. What the uninterrupted drag gives is found by driving it in a
// window of its own.

#include "canvas_tools_fixture.h"

#include "controls/minislider.h"
#include "dialogs/dlgrotate.h"
#include "editor/cabinets/cabinetbrush.h"
#include "editor/cabinets/tooltable.h"
#include "engine/pencode.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <map>
#include <optional>

namespace {

using Cmd = COrvelCmd;

// What the window holds at one moment.
struct Shot {
    QImage pixels;
    int kind = 0;
    CGeoRect rect;
    QImage mask;
    bool floating = false;
    CGeoPoint offset;
    int zoom = 0;
    QPoint scroll;
    int steps = 0;
    QString top;
    int tool = 0;
    // The selection's handle the drag holds.
    int handle = 0;
    QSize canvas;
};

// Every plane's pixels, every frame's place and the plane worked on.
struct Planes {
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<CGeoPoint> places;
    int frame = 0;
    int channel = 0;
    bool operator==(const Planes&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Planes& p)
{
    os << "frame " << p.frame << " channel " << p.channel << ", planes";
    // A checksum of each.
    for (const std::vector<uint8_t>& plane : p.pixels) {
        uint32_t sum = 0;
        for (uint8_t byte : plane)
            sum = sum * 31 + byte;
        os << " " << std::hex << sum << std::dec;
    }
    return os;
}

// Key: the case's key, through the window's shortcuts or the canvas's own
// keyboard. Command: a command of the image window's menus, by its id.
enum class Cut { RightClick, Escape, Undo, ToolKey, Space, SelectAll, Paste, PrevFrame, AlphaPlane, UndoThenSelectAll,
                 SelectAllThenUndo, ToolKeyThenBack, ToolKeyThenSpace, Key, Command, SpaceThenRightClick };

// The moment a reference was taken: before the setup's last step, before the
// press, just before and just after the interruption, or the same drag
// without interruption. Held (a place only): the zoom just after the
// interruption, and the point pressed back under the pointer at the release;
// released with no move, the view just after the interruption.
enum class Ref { Prior, Before, AtCut, AfterCut, Whole, Held };

// A selection the case ends with where no moment holds it.
enum class Sel {
    Ref,          // the selection of the case's reference moment
    None,
    All,
    LaterPath,    // the free-hand path of the points after the interruption
    PressedPath,  // the free-hand path of the point pressed and those after the interruption
    FromAnchor,   // a rectangle from the last new rectangle's press to the release
    Ellipse,      // an ellipse from the press to the release
    AllMoved,     // the whole plane, moved by the drag after the interruption
    CutMoved,     // the selection just after the interruption, moved by the drag after it
};

struct Gesture {
    const char* name;
    int tool;
    // The fixed selection made in the setup stays (else Select None drops it).
    bool keepSelection;
    Qt::KeyboardModifiers pressMods;
    // The press and the moves before the interruption; the moves after it,
    // the release at the last.
    std::vector<CGeoPoint> before, after;
    // Clicks before the press (a figure under way) and after the release
    // (what finishes it).
    std::vector<CGeoPoint> clicks = {}, then = {};
    // A zoom, in a view small enough to scroll at it, and the view's place
    // there; 0: as opened.
    int zoom = 0;
    // The bucket's fill kind: the flood fill, or a gradient.
    int bucketMode = 800;
    QPoint scroll = {};
};

constexpr CGeoPoint kA(10, 8), kB(25, 18), kC(40, 30);
// Inside the setup's selection (20, 12) to (39, 27).
constexpr CGeoPoint kIn1(25, 15), kIn2(30, 20), kIn3(35, 25);

enum GestureId { Brush, Stamp, Text, Bucket, HandShift, ZoomBand, RectSel, EllipseSel, FreeSel, Wizard,
                 OutlineMove, LiftedMove, Shape, PolygonSel, Gradient, HandScroll, RectSelStill, HandZoomed,
                 ZoomZoomed, FreeSelStill };

const Gesture kGestures[] = {
    {"brush stroke", Cmd::ToolBrush, false, {}, {kA, kB}, {kC}},
    {"placement stamped along", Cmd::ToolPlacePaste, false, {}, {kA, kB}, {kC}},
    {"text", Cmd::ToolText, false, {}, {kA, kB}, {kC}},
    {"bucket fill", Cmd::ToolBucket, false, {}, {kA, kB}, {kC}},
    {"hand shifting the frame", Cmd::ToolHand, false, Qt::ControlModifier, {kA, kB}, {kC}},
    {"zoom rectangle", Cmd::ToolZoom, false, {}, {kA, kB}, {kC}},
    {"rectangle selection", Cmd::ToolSelectRect, false, {}, {kA, kB}, {kC}},
    {"ellipse selection", Cmd::ToolSelectEllipse, false, {}, {kA, kB}, {kC}},
    {"free-hand selection", Cmd::ToolSelectFree, false, {}, {{8, 5}, {30, 4}, {50, 12}}, {{45, 34}, {20, 30}, {6, 18}}},
    {"select wizard", Cmd::ToolSelectWizard, false, {}, {kA, kB}, {kC}},
    {"selection outline moved", Cmd::ToolSelectRect, true, {}, {kIn1, kIn2}, {kIn3}},
    {"lifted pixels moved", Cmd::ToolSelectRect, true, Qt::ControlModifier, {kIn1, kIn2}, {kIn3}},
    {"filled rectangle", Cmd::ToolRectFilled, false, {}, {kA, kB}, {kC}},
    // Two vertices placed, the press places the third, a click on the first closes it.
    {"polygon selection under way", Cmd::ToolSelectPolygon, false, {}, {{40, 30}, {38, 28}}, {{35, 32}},
     {{10, 8}, {45, 6}}, {{10, 8}}},
    // The press is the first click, a click after the release the second.
    {"gradient waiting for its second click", Cmd::ToolBucket, false, {}, {kA, kB}, {kC}, {}, {{50, 35}}, 0, 801},
    // Up and left: the view scrolls right and down under the pointer.
    {"hand scrolling at 400 percent", Cmd::ToolHand, false, {}, {kC, kB}, {kA}, {}, {}, 400},
    // No move between the interruption and the release.
    {"rectangle selection released where it was", Cmd::ToolSelectRect, false, {}, {kA, kC}, {kC}},
    // Short moves in the middle of a view that scrolls both ways at 500, 800
    // and 1000 percent.
    {"hand scrolling at 800 percent", Cmd::ToolHand, false, {}, {{30, 20}, {29, 19}}, {{28, 18}}, {}, {}, 800, 800,
     {140, 84}},
    {"zoom rectangle at 800 percent", Cmd::ToolZoom, false, {}, {{30, 20}, {29, 19}}, {{28, 18}}, {}, {}, 800, 800,
     {140, 84}},
    // No move between the press and the interruption.
    {"free-hand selection interrupted at its press", Cmd::ToolSelectFree, false, {}, {{8, 5}},
     {{45, 34}, {20, 30}, {6, 18}}},
};

struct StillEnd {
    Sel selection;
    int steps;
    const char* top;
};

struct Case {
    GestureId gesture;
    Cut cut;
    Ref pixels;
    Ref selectionAt;
    Sel selection;
    // Undo steps the case adds to those before the press, and the newest one's name.
    int steps;
    const char* top;
    // The frame's place and the view: as before the press or as the whole drag leaves them.
    Ref place = Ref::Before;
    // The tool key pressed (ToolKey) and the tool current at the end (0: the gesture's).
    QKeyCombination key = Qt::Key_unknown;
    int tool = 0;
    // The command given (Command).
    int command = 0;
    // Where the release with no move after the interruption ends otherwise:
    // a drop or an undo left no shape for it to select, which only a move
    // draws again.
    std::optional<StillEnd> still = std::nullopt;
};

constexpr Sel R = Sel::Ref;
constexpr QKeyCombination kNoKey = Qt::Key_unknown;

// clang-format off
const Case kCases[] = {
    // A right click or Escape leaves a stroke going on. It paints only while
    // the top undo step is its own: Ctrl+Z takes it back and ends it, and
    // every other step (Ctrl+A, another frame or plane, a step after Ctrl+Z)
    // ends it there. After a tool key, Space or Paste the hand or the
    // placement has the rest of the drag, and paints nothing of it.
    {Brush, Cut::RightClick, Ref::Whole, Ref::Before, R, 1, "DrawBrush"},
    {Brush, Cut::Escape, Ref::Whole, Ref::Before, R, 1, "DrawBrush"},
    {Brush, Cut::Undo, Ref::Before, Ref::Before, R, 0, "FreeSelect"},
    {Brush, Cut::ToolKey, Ref::AtCut, Ref::Before, R, 1, "DrawBrush", Ref::Before, Qt::Key_V, Cmd::ToolHand},
    {Brush, Cut::Space, Ref::AtCut, Ref::Before, R, 1, "DrawBrush"},
    {Brush, Cut::SelectAll, Ref::AtCut, Ref::Before, Sel::All, 2, "SelectAll"},
    {Brush, Cut::Paste, Ref::AtCut, Ref::Before, R, 1, "DrawBrush", Ref::Before, Qt::Key_unknown, Cmd::ToolPlacePaste},
    // Frame 0 shows as frame 1 did before the press.
    {Brush, Cut::PrevFrame, Ref::Before, Ref::Before, R, 2, "GotoFrame"},
    {Brush, Cut::AlphaPlane, Ref::AtCut, Ref::Before, R, 2, "ChangeChannel"},
    {Brush, Cut::UndoThenSelectAll, Ref::Before, Ref::Before, Sel::All, 1, "SelectAll"},
    // Its own step on top again, the stroke goes on.
    {Brush, Cut::SelectAllThenUndo, Ref::Whole, Ref::Before, R, 1, "DrawBrush"},
    // A right click ends the placement and hands over to the brush, which
    // paints nothing of a stroke it did not begin; so does a tool key after
    // the text tool's or the bucket's press.
    {Stamp, Cut::RightClick, Ref::AtCut, Ref::Before, R, 1, "Paste", Ref::Before, Qt::Key_unknown, Cmd::ToolBrush},
    {Stamp, Cut::Escape, Ref::Whole, Ref::Before, R, 1, "Paste"},
    {Stamp, Cut::Undo, Ref::Before, Ref::Before, R, 0, "FreeSelect"},
    {Stamp, Cut::ToolKey, Ref::AtCut, Ref::Before, R, 1, "Paste", Ref::Before, Qt::Key_V, Cmd::ToolHand},
    {Stamp, Cut::SelectAll, Ref::AtCut, Ref::Before, Sel::All, 2, "SelectAll"},
    // Paste chooses the placement again: its drag goes on.
    {Stamp, Cut::Paste, Ref::Whole, Ref::Before, R, 1, "Paste"},
    {Stamp, Cut::PrevFrame, Ref::Before, Ref::Before, R, 2, "GotoFrame"},
    {Stamp, Cut::AlphaPlane, Ref::AtCut, Ref::Before, R, 2, "ChangeChannel"},
    {Stamp, Cut::UndoThenSelectAll, Ref::Before, Ref::Before, Sel::All, 1, "SelectAll"},
    {Stamp, Cut::SelectAllThenUndo, Ref::Whole, Ref::Before, R, 1, "Paste"},
    {Text, Cut::RightClick, Ref::AtCut, Ref::Before, R, 1, "DrawText", Ref::Before, Qt::Key_unknown, Cmd::ToolBrush},
    {Text, Cut::Escape, Ref::Whole, Ref::Before, R, 1, "DrawText"},
    {Text, Cut::Undo, Ref::Before, Ref::Before, R, 0, "FreeSelect"},
    {Text, Cut::ToolKey, Ref::AtCut, Ref::Before, R, 1, "DrawText", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    {Text, Cut::SelectAll, Ref::Whole, Ref::Before, Sel::All, 2, "SelectAll"},
    {Text, Cut::PrevFrame, Ref::Before, Ref::Before, R, 2, "GotoFrame"},
    {Text, Cut::AlphaPlane, Ref::Whole, Ref::Before, R, 2, "ChangeChannel"},
    {Text, Cut::UndoThenSelectAll, Ref::Before, Ref::Before, Sel::All, 1, "SelectAll"},
    {Bucket, Cut::RightClick, Ref::Whole, Ref::Before, R, 1, "BucketFill"},
    {Bucket, Cut::Escape, Ref::Whole, Ref::Before, R, 1, "BucketFill"},
    {Bucket, Cut::Undo, Ref::Before, Ref::Before, R, 0, "FreeSelect"},
    {Bucket, Cut::ToolKey, Ref::Whole, Ref::Before, R, 1, "BucketFill", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    {Bucket, Cut::SelectAll, Ref::Whole, Ref::Before, Sel::All, 2, "SelectAll"},
    // The hand's Ctrl drag shifts the frame on release unless Ctrl+Z reset
    // it or another tool took the drag.
    {HandShift, Cut::RightClick, Ref::Whole, Ref::Before, R, 1, "MoveFrameOffset", Ref::Whole},
    {HandShift, Cut::Escape, Ref::Whole, Ref::Before, R, 1, "MoveFrameOffset", Ref::Whole},
    {HandShift, Cut::Undo, Ref::Before, Ref::Prior, R, -1, "Select"},
    {HandShift, Cut::ToolKey, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    // The hand chosen again keeps its drag.
    {HandShift, Cut::ToolKey, Ref::Whole, Ref::Before, R, 1, "MoveFrameOffset", Ref::Whole, Qt::Key_V, Cmd::ToolHand},
    // Another tool, then the hand again: the shift is taken up again.
    {HandShift, Cut::ToolKeyThenBack, Ref::Whole, Ref::Before, R, 1, "MoveFrameOffset", Ref::Whole, Qt::Key_D,
     Cmd::ToolHand},
    {HandShift, Cut::ToolKeyThenSpace, Ref::Whole, Ref::Before, R, 1, "MoveFrameOffset", Ref::Whole, Qt::Key_D,
     Cmd::ToolBrush},
    {HandShift, Cut::Space, Ref::Whole, Ref::Before, R, 1, "MoveFrameOffset", Ref::Whole},
    {HandShift, Cut::SelectAll, Ref::Whole, Ref::Before, Sel::All, 2, "MoveFrameOffset", Ref::Whole},
    // The zoom tool zooms to the dragged rectangle on release, whatever the
    // zoom a right click gave meanwhile.
    {ZoomBand, Cut::RightClick, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Whole},
    {ZoomBand, Cut::Escape, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Whole},
    {ZoomBand, Cut::Undo, Ref::Before, Ref::Prior, R, -1, "Select", Ref::Whole},
    {ZoomBand, Cut::ToolKey, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    {ZoomBand, Cut::SelectAll, Ref::Before, Ref::Before, Sel::All, 1, "SelectAll", Ref::Whole},
    // A new rectangle or ellipse goes on from its press whatever was dropped,
    // undone or selected meanwhile, and replaces it on release.
    {RectSel, Cut::RightClick, Ref::Before, Ref::Whole, R, 1, "Select", Ref::Before, kNoKey, 0, 0,
     StillEnd{Sel::None, 0, "FreeSelect"}},
    {RectSel, Cut::Escape, Ref::Before, Ref::Whole, R, 1, "Select"},
    {RectSel, Cut::Undo, Ref::Before, Ref::Whole, R, 0, "Select"},
    {RectSel, Cut::ToolKey, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    {RectSel, Cut::Space, Ref::Before, Ref::Before, R, 0, "FreeSelect"},
    {RectSel, Cut::SelectAll, Ref::Before, Ref::Whole, R, 2, "Select"},
    {RectSel, Cut::Paste, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Before, Qt::Key_unknown, Cmd::ToolPlacePaste},
    // The rectangle tool chosen again, or the ellipse after it (the next
    // kind), takes the shape still being drawn: its release selects it.
    {RectSelStill, Cut::ToolKey, Ref::Before, Ref::Whole, R, 1, "Select", Ref::Before, Qt::Key_M, Cmd::ToolSelectRect},
    {RectSel, Cut::ToolKeyThenBack, Ref::Before, Ref::Whole, R, 1, "Select", Ref::Before, Qt::Key_D,
     Cmd::ToolSelectRect},
    {RectSelStill, Cut::ToolKey, Ref::Before, Ref::Before, Sel::Ellipse, 1, "Select", Ref::Before,
     Qt::SHIFT | Qt::Key_M, Cmd::ToolSelectEllipse},
    {EllipseSel, Cut::RightClick, Ref::Before, Ref::Whole, R, 1, "Select", Ref::Before, kNoKey, 0, 0,
     StillEnd{Sel::None, 0, "FreeSelect"}},
    {EllipseSel, Cut::Escape, Ref::Before, Ref::Whole, R, 1, "Select"},
    {EllipseSel, Cut::Undo, Ref::Before, Ref::Whole, R, 0, "Select"},
    {EllipseSel, Cut::ToolKey, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    {EllipseSel, Cut::SelectAll, Ref::Before, Ref::Whole, R, 2, "Select"},
    // A right click drops the free-hand path and Ctrl+Z empties it: the drag
    // goes on with a fresh path, which the release selects.
    {FreeSel, Cut::RightClick, Ref::Before, Ref::Before, Sel::LaterPath, 1, "Select", Ref::Before, kNoKey, 0, 0,
     StillEnd{Sel::None, 0, "FreeSelect"}},
    {FreeSel, Cut::Escape, Ref::Before, Ref::Whole, R, 1, "Select"},
    {FreeSel, Cut::Undo, Ref::Before, Ref::Before, Sel::LaterPath, 0, "Select"},
    {FreeSel, Cut::ToolKey, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    {FreeSel, Cut::SelectAll, Ref::Before, Ref::Whole, R, 2, "Select"},
    // A path of the press point alone is not a shape: a right click keeps
    // it, and the drag goes on from it.
    {FreeSelStill, Cut::RightClick, Ref::Before, Ref::Before, Sel::PressedPath, 1, "Select", Ref::Before, kNoKey, 0,
     0, StillEnd{Sel::None, 0, "FreeSelect"}},
    // The wizard selects on its press; a right click or Escape drops that,
    // and the release takes back its step, which would give back nothing.
    {Wizard, Cut::RightClick, Ref::Before, Ref::Before, Sel::None, 0, "FreeSelect"},
    {Wizard, Cut::Escape, Ref::Before, Ref::Before, Sel::None, 0, "FreeSelect"},
    {Wizard, Cut::Undo, Ref::Before, Ref::Before, R, 0, "FreeSelect"},
    {Wizard, Cut::ToolKey, Ref::Before, Ref::Whole, R, 1, "SelectWizard", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    {Wizard, Cut::SelectAll, Ref::Before, Ref::Before, Sel::All, 2, "SelectAll"},
    // A selection's outline dragged: what drops or undoes the selection
    // leaves nothing to move; a new selection moves with the rest of the
    // drag; the hand takes the rest without shifting the frame.
    {OutlineMove, Cut::RightClick, Ref::Before, Ref::Before, Sel::None, 0, "Select"},
    {OutlineMove, Cut::Escape, Ref::Before, Ref::Before, Sel::None, 0, "Select"},
    {OutlineMove, Cut::Undo, Ref::Before, Ref::Prior, R, -1, ""},
    {OutlineMove, Cut::ToolKey, Ref::Before, Ref::AtCut, R, 0, "Select", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    {OutlineMove, Cut::ToolKey, Ref::Before, Ref::AtCut, R, 0, "Select", Ref::Before, Qt::Key_V, Cmd::ToolHand},
    {OutlineMove, Cut::Space, Ref::Before, Ref::AtCut, R, 0, "Select"},
    {OutlineMove, Cut::SelectAll, Ref::Before, Ref::Before, Sel::AllMoved, 1, "SelectAll"},
    // Lifted pixels dragged: a right click or Escape drops them, Ctrl+Z takes
    // the lift back, Ctrl+A puts them down; the rest of the drag is then the
    // rectangle tool's, from the anchor of its last new rectangle. The hand
    // (V or Space) takes the rest of the drag without shifting the frame.
    {LiftedMove, Cut::RightClick, Ref::AtCut, Ref::Before, Sel::FromAnchor, 2, "Select", Ref::Before, kNoKey, 0, 0,
     StillEnd{Sel::None, 1, "MoveBlock"}},
    {LiftedMove, Cut::Escape, Ref::AtCut, Ref::Before, Sel::FromAnchor, 2, "Select", Ref::Before, kNoKey, 0, 0,
     StillEnd{Sel::None, 1, "MoveBlock"}},
    {LiftedMove, Cut::Undo, Ref::Before, Ref::Before, Sel::FromAnchor, 1, "Select", Ref::Before, kNoKey, 0, 0,
     StillEnd{Sel::None, 1, "Select"}},
    {LiftedMove, Cut::ToolKey, Ref::AtCut, Ref::AtCut, R, 1, "MoveBlock", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    {LiftedMove, Cut::ToolKey, Ref::AtCut, Ref::AtCut, R, 1, "MoveBlock", Ref::Before, Qt::Key_V, Cmd::ToolHand},
    {LiftedMove, Cut::Space, Ref::AtCut, Ref::AtCut, R, 1, "MoveBlock"},
    {LiftedMove, Cut::SelectAll, Ref::AfterCut, Ref::Before, Sel::FromAnchor, 4, "Select", Ref::Before, kNoKey, 0, 0,
     StillEnd{Sel::None, 4, "Select"}},
    // A shape is drawn on release whatever came between.
    {Shape, Cut::RightClick, Ref::Whole, Ref::Before, R, 1, "DrawRectangle"},
    {Shape, Cut::Escape, Ref::Whole, Ref::Before, R, 1, "DrawRectangle"},
    {Shape, Cut::Undo, Ref::Whole, Ref::Prior, R, 0, "DrawRectangle"},
    {Shape, Cut::ToolKey, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Before, Qt::Key_D, Cmd::ToolBrush},
    {Shape, Cut::SelectAll, Ref::Whole, Ref::Before, Sel::All, 2, "DrawRectangle"},
    {Shape, Cut::Paste, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Before, Qt::Key_unknown, Cmd::ToolPlacePaste},
    // On the frame then current, whose pixels were those of the first.
    {Shape, Cut::PrevFrame, Ref::Whole, Ref::Before, R, 2, "DrawRectangle"},
    {Shape, Cut::UndoThenSelectAll, Ref::Whole, Ref::Before, Sel::All, 1, "DrawRectangle"},
    // A polygon under way: a right click abandons it and Ctrl+Z ends it, so
    // the click on its first vertex begins another; what else comes leaves
    // it to close.
    {PolygonSel, Cut::RightClick, Ref::Before, Ref::Before, R, 0, "FreeSelect"},
    {PolygonSel, Cut::Escape, Ref::Before, Ref::Whole, R, 1, "SelectPolygon"},
    {PolygonSel, Cut::Undo, Ref::Before, Ref::Prior, R, -1, "Select"},
    {PolygonSel, Cut::Space, Ref::Before, Ref::Whole, R, 1, "SelectPolygon"},
    {PolygonSel, Cut::SelectAll, Ref::Before, Ref::Whole, R, 2, "SelectPolygon"},
    // The first click of a gradient: a right click, Escape or Ctrl+Z end the
    // wait, so the next click is a first click again; another tool takes the
    // next click; what else comes leaves the gradient to its second click.
    {Gradient, Cut::RightClick, Ref::Before, Ref::Before, R, 0, "FreeSelect"},
    {Gradient, Cut::Escape, Ref::Before, Ref::Before, R, 0, "FreeSelect"},
    {Gradient, Cut::Undo, Ref::Before, Ref::Prior, R, -1, "Select"},
    {Gradient, Cut::ToolKey, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Before, Qt::Key_V, Cmd::ToolHand},
    {Gradient, Cut::Space, Ref::Whole, Ref::Before, R, 1, "BucketFill"},
    {Gradient, Cut::SelectAll, Ref::Whole, Ref::Before, Sel::All, 2, "BucketFill"},
    // The hand scrolls on whatever comes, until another tool takes the drag.
    {HandScroll, Cut::RightClick, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Whole},
    {HandScroll, Cut::Escape, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Whole},
    {HandScroll, Cut::Undo, Ref::Before, Ref::Prior, R, -1, "Select", Ref::Whole},
    {HandScroll, Cut::ToolKey, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::AtCut, Qt::Key_D, Cmd::ToolBrush},
    {HandScroll, Cut::Space, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Whole},
    {HandScroll, Cut::SelectAll, Ref::Before, Ref::Before, Sel::All, 1, "SelectAll", Ref::Whole},
    // A zoom changed while the hand scrolls ("+", "-", View > Zoom, the zoom
    // tool's right click while Space holds the hand): the next move brings
    // the point pressed back under the pointer at the new zoom.
    {HandZoomed, Cut::Key, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Held, Qt::Key_Plus},
    {HandZoomed, Cut::Key, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Held, Qt::Key_Minus},
    {HandZoomed, Cut::Command, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Held, Qt::Key_unknown, 0,
     COrvelSubView::IdViewZoomIn},
    {ZoomZoomed, Cut::SpaceThenRightClick, Ref::Before, Ref::Before, R, 0, "FreeSelect", Ref::Held},
    // A turn or flip of the selection whose outline is dragged lifts a copy
    // of its pixels, which the rest of the drag moves on from the pointer;
    // lifted already, the pixels turn and go on.
    {OutlineMove, Cut::Key, Ref::Before, Ref::Before, Sel::CutMoved, 1, "MoveBlock", Ref::Before,
     Qt::CTRL | Qt::SHIFT | Qt::Key_At},
    {OutlineMove, Cut::Key, Ref::Before, Ref::Before, Sel::CutMoved, 1, "MoveBlock", Ref::Before,
     Qt::ALT | Qt::Key_5},
    {OutlineMove, Cut::Key, Ref::Before, Ref::Before, Sel::CutMoved, 1, "MoveBlock", Ref::Before,
     Qt::CTRL | Qt::SHIFT | Qt::Key_1},
    // The free rotation, its dialog accepted at 30 degrees.
    {OutlineMove, Cut::Key, Ref::Before, Ref::Before, Sel::CutMoved, 1, "MoveBlock", Ref::Before,
     Qt::ALT | Qt::Key_4},
    {LiftedMove, Cut::Key, Ref::AtCut, Ref::Before, Sel::CutMoved, 1, "MoveBlock", Ref::Before, Qt::CTRL | Qt::Key_1},
};
// clang-format on

const char* CutName(Cut cut)
{
    switch (cut) {
    case Cut::RightClick:
        return "right click";
    case Cut::Escape:
        return "Escape";
    case Cut::Undo:
        return "Ctrl+Z";
    case Cut::ToolKey:
        return "tool key ";
    case Cut::Space:
        return "Space";
    case Cut::SelectAll:
        return "Ctrl+A";
    case Cut::Paste:
        return "Ctrl+V";
    case Cut::PrevFrame:
        return "Ctrl+PageUp";
    case Cut::AlphaPlane:
        return "Ctrl+Alt+A";
    case Cut::UndoThenSelectAll:
        return "Ctrl+Z, Ctrl+A";
    case Cut::SelectAllThenUndo:
        return "Ctrl+A, Ctrl+Z";
    case Cut::ToolKeyThenBack:
        return "the gesture's tool again after the tool key ";
    case Cut::ToolKeyThenSpace:
        return "Space held after the tool key ";
    case Cut::Key:
        return "";
    case Cut::Command:
        return "a menu command";
    case Cut::SpaceThenRightClick:
        return "Space, then the zoom tool's right click";
    }
    return "";
}

class CanvasInterruptedGestures : public CanvasToolTest {
protected:
    // The setup's selection, dragged from (20, 12).
    static constexpr CGeoPoint kSelectionAnchor{20, 12};
    static constexpr CGeoPoint kSelectionCorner{39, 27};

    void SetUp() override
    {
        CanvasToolTest::SetUp();
        if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
            GTEST_SKIP() << "the DejaVu fonts are not installed";
        edit().SetBrushFlag(int(PenCode::Make(BrushPen, 3)));
        SetColors(0x2040C0);
        m_canvas->setTextAndFont(QFont(QStringLiteral("DejaVu Sans"), 9), QStringLiteral("Ab"));
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(qRgb(200, 30, 90));
        QGuiApplication::clipboard()->setImage(picture);
        Discard();
    }

    // The window goes without asking about its changes.
    void Discard()
    {
        // With any window a key opened (Ctrl+Alt+V).
        for (COrvelViewBase* view : m_window->views()) {
            if (view != m_view)
                m_window->closeChild(view, false);
        }
        m_window->closeChild(m_view, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_view = nullptr;
        m_canvas = nullptr;
    }

    // A fresh window on the pattern, active, the canvas taking the keys.
    void OpenWindow()
    {
        // The tool cabinet's selection tool back at the rectangle, which a
        // case's Shift+M moved on.
        auto* tools = qobject_cast<CCabinetBrush*>(m_window->leftBoard()->cabinet(LeftBoard::Tool));
        ASSERT_NE(tools, nullptr);
        tools->OnSelectIconList(0, Cmd::ToolSelectRect);
        m_window->selectTool(Cmd::ToolBrush, 0);
        m_window->selectTool(ToolSelect, 0);
        QCoreApplication::sendPostedEvents();
        OpenPatternWindow();
        // A second frame, which the hand's Ctrl drag can shift against.
        ASSERT_EQ(Document().InsertFrame(true, 1, 1, true), 1);
        AddOpaqueAlpha(Document());
        m_canvas->updateFrameOffset();
        m_canvas->markAllChanged(false);
        Activate(m_view);
        m_canvas->setFocus();
        EngineRandom::Shared().Seed(1);
    }

    // An opaque alpha plane on the current frame, which Ctrl+Alt+A makes the
    // one worked on; the image plane stays current.
    static void AddOpaqueAlpha(ImageBoard& board)
    {
        ASSERT_EQ(board.AddChannel(-1, 1, true), 1);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                board.SetPixel(x, y, 0xFF);
        }
        ASSERT_EQ(board.ChangeChannel(0), 1);
    }

    Shot Take()
    {
        QCoreApplication::sendPostedEvents();
        Shot s;
        s.pixels = Pixels(Document());
        const CSelection& sel = m_canvas->selection();
        s.kind = sel.kind;
        s.rect = sel.rect;
        s.mask = sel.mask;
        s.floating = sel.IsFloating();
        Document().GetFrameOffset(s.offset, -1);
        s.zoom = m_canvas->zoom();
        s.scroll = m_canvas->scrollPosition();
        s.steps = Document().UndoCount();
        s.top = m_canvas->undoName();
        s.tool = edit().GetDrawTool();
        s.handle = m_canvas->handle();
        s.canvas = QSize(Document().CanvasWidth(), Document().CanvasHeight());
        return s;
    }

    Planes TakePlanes()
    {
        Planes p;
        ImageBoard& d = Document();
        for (int i = 0; i < d.PlaneCount(); ++i)
            p.pixels.push_back(d.Plane(i)->pixels);
        for (int f = 0; f < d.FrameCount(); ++f) {
            CGeoPoint place;
            d.GetFrameOffset(place, f);
            p.places.push_back(place);
        }
        p.frame = d.CurrentFrame();
        p.channel = d.CurrentChannel();
        return p;
    }

    // Sends one event; for each undo step it begins, the planes as they were
    // before it (unknown for a second step of one event), and for each it
    // undoes, that record goes.
    template <class Send>
    void Event(Send send)
    {
        const Planes planes = TakePlanes();
        const int count = Document().UndoCount();
        send();
        QCoreApplication::sendPostedEvents();
        const int now = Document().UndoCount();
        for (int n = count; n < now; ++n)
            m_begun.push_back(n == count ? std::optional<Planes>(planes) : std::nullopt);
        for (int n = now; n < count && !m_begun.empty(); ++n)
            m_begun.pop_back();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(m_canvas, key, mods);
        QCoreApplication::sendPostedEvents();
    }

    // The selection made with the rectangle tool, kept or dropped by Select
    // None; the picture before the setup's last step is prior.
    void Setup(const Gesture& g, Shot& prior)
    {
        UseTool(Cmd::ToolSelectRect);
        Hover(kSelectionAnchor);
        if (g.keepSelection)
            prior = Take();
        Drag({kSelectionAnchor, kSelectionCorner});
        if (!g.keepSelection) {
            prior = Take();
            Key(Qt::Key_D, Qt::ControlModifier);
        }
        UseTool(g.tool);
        edit().SetBucketMode(g.bucketMode);
        for (const CGeoPoint& p : g.clicks) {
            Hover(p);
            Click(p);
        }
        Hover(g.before.front());
    }

    // The drag goes on after the interruption, or (still) is released where
    // it was, with no move in between.
    void Run(const Gesture& g, const Case* c, bool still, Shot& prior, Shot& before, Shot& atCut, Shot& afterCut)
    {
        OpenWindow();
        if (g.zoom) {
            m_view->resize(220, 170);
            Zoom(g.zoom);
            QCoreApplication::processEvents();
            ASSERT_GT(m_canvas->horizontalScrollBar()->maximum(), 0);
            ASSERT_GT(m_canvas->verticalScrollBar()->maximum(), 0);
            m_canvas->horizontalScrollBar()->setValue(g.scroll.x());
            m_canvas->verticalScrollBar()->setValue(g.scroll.y());
            ASSERT_EQ(m_canvas->scrollPosition(), g.scroll);
        }
        Setup(g, prior);
        before = Take();
        m_begun.assign(size_t(std::max(before.steps, 0)), std::nullopt);
        Event([&] { Press(g.before.front(), Qt::LeftButton, g.pressMods); });
        for (size_t i = 1; i < g.before.size(); ++i)
            Event([&] { MoveTo(g.before[i]); });
        atCut = Take();
        if (c)
            Event([&] { Interrupt(*c, g.before.back()); });
        if (c && c->cut == Cut::UndoThenSelectAll)
            Event([&] { Key(Qt::Key_A, Qt::ControlModifier); });
        if (c && c->cut == Cut::SelectAllThenUndo)
            Event([&] { Key(Qt::Key_Z, Qt::ControlModifier); });
        if (c && c->cut == Cut::ToolKeyThenBack)
            Event([&] { Key(g.tool == Cmd::ToolHand ? Qt::Key_V : Qt::Key_M); });
        if (c && c->cut == Cut::ToolKeyThenSpace)
            Event([&] { QTest::keyPress(m_canvas, Qt::Key_Space); });
        afterCut = Take();
        m_pointer = At(g.before.back());
        for (const CGeoPoint& p : Later(g, still)) {
            m_pointer = At(p);
            Event([&] { MoveTo(p); });
        }
        m_release = At(ReleasePoint(g, still));
        Event([&] { Release(ReleasePoint(g, still)); });
        if (c && (c->cut == Cut::Space || c->cut == Cut::ToolKeyThenSpace || c->cut == Cut::SpaceThenRightClick))
            QTest::keyRelease(m_canvas, Qt::Key_Space);
        for (const CGeoPoint& p : g.then) {
            Hover(p);
            Event([&] { Click(p); });
        }
    }

    // What comes while the button is held at the point.
    void Interrupt(const Case& c, const CGeoPoint& at)
    {
        switch (c.cut) {
        case Cut::RightClick:
            RightClickWhileHeld(at);
            break;
        case Cut::Escape:
            Key(Qt::Key_Escape);
            break;
        case Cut::Undo:
        case Cut::UndoThenSelectAll:
            Key(Qt::Key_Z, Qt::ControlModifier);
            break;
        case Cut::ToolKey:
        case Cut::ToolKeyThenBack:
        case Cut::ToolKeyThenSpace:
            Key(c.key.key(), c.key.keyboardModifiers());
            break;
        case Cut::Space:
            // Held to the end of the drag.
            QTest::keyPress(m_canvas, Qt::Key_Space);
            break;
        case Cut::SelectAll:
        case Cut::SelectAllThenUndo:
            Key(Qt::Key_A, Qt::ControlModifier);
            break;
        case Cut::Paste:
            Key(Qt::Key_V, Qt::ControlModifier);
            break;
        case Cut::PrevFrame:
            Key(Qt::Key_PageUp, Qt::ControlModifier);
            break;
        case Cut::AlphaPlane:
            Key(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
            break;
        case Cut::Key:
            if (c.key == (Qt::ALT | Qt::Key_4))
                AcceptRotation(30);
            Key(c.key.key(), c.key.keyboardModifiers());
            break;
        case Cut::Command:
            m_view->commands().action(c.command)->trigger();
            break;
        case Cut::SpaceThenRightClick:
            QTest::keyPress(m_canvas, Qt::Key_Space);
            RightClickWhileHeld(at);
            break;
        }
    }

    // The free rotation's dialog, accepted at the angle.
    void AcceptRotation(int degrees)
    {
        ui().dialogs.push_back([degrees](QDialog* d) {
            auto* dialog = qobject_cast<CDlgRotate*>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            QLineEdit* edit = dialog->AngleSlider()->editBox();
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(degrees));
            return 1;
        });
    }

    // The same selection; where there is none, whatever rectangle it keeps.
    static void ExpectSelection(const Shot& end, const Shot& expected)
    {
        EXPECT_EQ(end.kind, expected.kind) << "selection";
        if (expected.kind == CSelection::KindNone)
            return;
        EXPECT_EQ(end.rect, expected.rect);
        EXPECT_EQ(end.mask, expected.mask);
        EXPECT_EQ(end.floating, expected.floating);
    }

    // The selection the engine makes of a shape on an empty selection.
    static CSelection Joined(CSelection shape)
    {
        CSelection s;
        s.Combine(shape, Cmd::CombineReplace, kWidth, kHeight);
        return s;
    }

    // Each undo gives back every plane as it was when its step was begun,
    // down to the picture the case began with, unselected.
    void ExpectUndoneToTheStart(bool showPlanes = false)
    {
        for (int n = 1; m_canvas->canUndo(); ++n) {
            const std::optional<Planes> expected = m_begun.empty() ? std::nullopt : m_begun.back();
            if (!m_begun.empty())
                m_begun.pop_back();
            const QString name = m_canvas->undoName();
            m_canvas->undoLast();
            if (expected) {
                EXPECT_EQ(TakePlanes(), *expected) << "after undo " << n << " (" << name.toStdString() << ")";
            }
        }
        ImageBoard start;
        canvastest::MakePattern(start, kWidth, kHeight);
        ASSERT_EQ(start.InsertFrame(true, 1, 1, true), 1);
        AddOpaqueAlpha(start);
        if (showPlanes) {
            for (int plane : {0, 1})
                Document().SetChannelVisible(plane, true);
        }
        const Shot undone = Take();
        EXPECT_TRUE(SameImage(undone.pixels, Pixels(start))) << "after undo";
        EXPECT_FALSE(m_canvas->hasSelection());
        EXPECT_EQ(undone.offset, CGeoPoint());
    }

    std::vector<std::optional<Planes>> m_begun;
    // The viewport position of the drag's last move, and of its release.
    QPoint m_pointer;
    QPoint m_release;

    static std::vector<CGeoPoint> Later(const Gesture& g, bool still)
    {
        return still ? std::vector<CGeoPoint>() : g.after;
    }
    static CGeoPoint ReleasePoint(const Gesture& g, bool still)
    {
        return still ? g.before.back() : g.after.back();
    }

    CSelection Expected(Sel selection, const Gesture& g, bool still)
    {
        const CGeoPoint release = ReleasePoint(g, still);
        CSelection s;
        switch (selection) {
        case Sel::All:
            s.SetRect(0, 0, kWidth - 1, kHeight - 1, CSelection::KindRect);
            return s;
        case Sel::AllMoved: {
            s.SetRect(0, 0, kWidth - 1, kHeight - 1, CSelection::KindRect);
            const CGeoPoint d(release.x - g.before.back().x, release.y - g.before.back().y);
            s.ResizeEdges(d.x, d.y, d.x, d.y, false);
            return s;
        }
        case Sel::LaterPath:
        case Sel::PressedPath: {
            CPolyPath path;
            if (selection == Sel::PressedPath)
                path.AddPointAutoClose(g.before.front(), 0);
            for (const CGeoPoint& p : Later(g, still))
                path.AddPointAutoClose(p, 0);
            path.ClosePolygon();
            path.EndPolygon();
            s.SetPolygon(path);
            return Joined(std::move(s));
        }
        case Sel::FromAnchor:
            s.SetRect(kSelectionAnchor.x, kSelectionAnchor.y, release.x, release.y, CSelection::KindRect);
            return Joined(std::move(s));
        case Sel::Ellipse:
            s.SetRect(g.before.front().x, g.before.front().y, release.x, release.y, CSelection::KindEllipse);
            return Joined(std::move(s));
        default:
            return s;
        }
    }
};

} // namespace

TEST_F(CanvasInterruptedGestures, EachDragEndsAsItsToolAndTheInterruptionSay)
{
    std::map<std::pair<int, bool>, Shot> whole;
    for (const Case& c : kCases) {
        for (const bool still : {false, true}) {
            const Gesture& g = kGestures[c.gesture];
            const bool keyed = c.cut == Cut::ToolKey || c.cut == Cut::ToolKeyThenBack
                || c.cut == Cut::ToolKeyThenSpace || c.cut == Cut::Key;
            SCOPED_TRACE(testing::Message() << g.name << ", " << CutName(c.cut)
                                            << (keyed ? QKeySequence(c.key).toString().toStdString() : "")
                                            << (still ? ", released with no move" : ""));
            Shot prior, before, atCut, afterCut;
            const std::pair<int, bool> key(c.gesture, still);
            if (!whole.count(key)) {
                Run(g, nullptr, still, prior, before, atCut, afterCut);
                whole[key] = Take();
                Discard();
            }
            Run(g, &c, still, prior, before, atCut, afterCut);
            const Shot end = Take();
            auto pick = [&](Ref r) -> const Shot& {
                switch (r) {
                case Ref::Prior:
                    return prior;
                case Ref::Before:
                    return before;
                case Ref::AtCut:
                    return atCut;
                case Ref::AfterCut:
                case Ref::Held:
                    return afterCut;
                case Ref::Whole:
                    break;
                }
                return whole[key];
            };
            EXPECT_TRUE(SameImage(end.pixels, pick(c.pixels).pixels)) << "pixels";
            const bool other = still && c.still;
            const Sel selection = other ? c.still->selection : c.selection;
            if (selection == Sel::Ref) {
                ExpectSelection(end, pick(c.selectionAt));
            } else if (selection == Sel::CutMoved) {
                Shot moved = afterCut;
                const CGeoPoint release = ReleasePoint(g, still);
                moved.rect.Offset(CGeoPoint(release.x - g.before.back().x, release.y - g.before.back().y));
                ExpectSelection(end, moved);
            } else {
                const CSelection s = Expected(selection, g, still);
                ExpectSelection(end, Shot{QImage(), s.kind, s.rect, s.mask, false});
            }
            EXPECT_EQ(end.steps - before.steps, other ? c.still->steps : c.steps);
            EXPECT_EQ(end.top, QString::fromLatin1(other ? c.still->top : c.top));
            const Shot& place = pick(c.place);
            EXPECT_EQ(end.offset, place.offset);
            EXPECT_EQ(end.zoom, place.zoom);
            if (c.place == Ref::Held && !still) {
                const QPoint contents = m_pointer + end.scroll;
                EXPECT_EQ(m_canvas->viewToImage(CGeoPoint(contents.x(), contents.y())), g.before.front())
                    << "under the pointer";
            } else {
                EXPECT_EQ(end.scroll, place.scroll);
            }
            EXPECT_EQ(end.tool, c.tool ? c.tool : g.tool);
            ExpectUndoneToTheStart();
            Discard();
        }
    }
}

namespace {

// Every key of the canvas's own keyboard and the shortcut of every direct
// command of the image window (the tool letters are the table's above).
const QKeyCombination kKeys[] = {
    // The canvas's keyboard.
    Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Left, Qt::Key_Up, Qt::SHIFT | Qt::Key_Right,
    Qt::CTRL | Qt::Key_Down, Qt::CTRL | Qt::ALT | Qt::Key_Left, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter,
    Qt::Key_PageUp, Qt::Key_PageDown, Qt::SHIFT | Qt::Key_PageDown, Qt::ALT | Qt::Key_PageUp,
    Qt::ALT | Qt::SHIFT | Qt::Key_PageDown, Qt::CTRL | Qt::SHIFT | Qt::Key_Exclam, Qt::CTRL | Qt::SHIFT | Qt::Key_At,
    Qt::CTRL | Qt::Key_Equal, Qt::CTRL | Qt::ALT | Qt::Key_A, Qt::CTRL | Qt::ALT | Qt::Key_I,
    Qt::CTRL | Qt::ALT | Qt::Key_M, Qt::CTRL | Qt::ALT | Qt::Key_N, Qt::CTRL | Qt::ALT | Qt::Key_D,
    // Brightness, levels and curves open their dialogs, which are cancelled.
    Qt::CTRL | Qt::ALT | Qt::Key_C, Qt::CTRL | Qt::ALT | Qt::Key_H, Qt::CTRL | Qt::ALT | Qt::Key_L,
    Qt::CTRL | Qt::ALT | Qt::Key_V,
    // The image window's commands that act at once.
    Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_V, Qt::Key_Delete,
    Qt::CTRL | Qt::Key_T, Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_R, Qt::CTRL | Qt::Key_Plus,
    Qt::CTRL | Qt::Key_Minus, Qt::Key_Plus, Qt::Key_Minus, Qt::ALT | Qt::Key_1, Qt::ALT | Qt::Key_2,
    Qt::ALT | Qt::Key_3, Qt::ALT | Qt::Key_4, Qt::ALT | Qt::Key_5, Qt::ALT | Qt::Key_6, Qt::CTRL | Qt::Key_1,
    Qt::CTRL | Qt::Key_2, Qt::CTRL | Qt::SHIFT | Qt::Key_1, Qt::CTRL | Qt::SHIFT | Qt::Key_2,
    Qt::CTRL | Qt::Key_PageUp, Qt::CTRL | Qt::Key_PageDown, Qt::CTRL | Qt::ALT | Qt::Key_PageUp,
    Qt::CTRL | Qt::ALT | Qt::Key_PageDown, Qt::CTRL | Qt::Key_Insert, Qt::CTRL | Qt::ALT | Qt::Key_Insert,
    Qt::CTRL | Qt::Key_Delete, Qt::ALT | Qt::Key_Insert, Qt::ALT | Qt::Key_Delete,
};

class CanvasKeysMidDrag : public CanvasInterruptedGestures, public testing::WithParamInterface<GestureId> {};

std::string GestureName(const testing::TestParamInfo<GestureId>& info)
{
    std::string name = kGestures[info.param].name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
}

} // namespace

// Each key while the drag is held, then the drag moved on or released where
// it was: every step it leaves gives back every plane as it was begun, down
// to the picture the drag began on; a selection the drag still holds goes on
// from the pointer (moved by the rest of the drag, not to the pointer); the
// hand brings the point pressed back under the pointer, at whatever zoom the
// key left, where the canvas kept its size.
TEST_P(CanvasKeysMidDrag, EachKeyLeavesTheStepsWholeAndTheHeldPointUnderThePointer)
{
    const GestureId id = GetParam();
    const Gesture& g = kGestures[id];
    for (const QKeyCombination key : kKeys) {
        for (const bool still : {false, true}) {
            SCOPED_TRACE(testing::Message() << QKeySequence(key).toString().toStdString()
                                            << (still ? ", released with no move" : ""));
            Case c{id, Cut::Key, Ref::Before, Ref::Before, R, 0, ""};
            c.key = key;
            Shot prior, before, atCut, afterCut;
            Run(g, &c, still, prior, before, atCut, afterCut);
            const Shot end = Take();
            // Where the release lands: below 100 percent a view pixel spans
            // more than one image pixel.
            const CGeoPoint release = m_canvas->viewToImage(
                CGeoPoint(m_release.x() + end.scroll.x(), m_release.y() + end.scroll.y()));
            const CGeoPoint d(release.x - g.before.back().x, release.y - g.before.back().y);
            // Another tool (the placement, for Ctrl+V) takes the rest of the drag.
            const bool sameTool = end.tool == g.tool;
            if ((id == OutlineMove || id == LiftedMove) && afterCut.kind != CSelection::KindNone && afterCut.handle
                && end.kind != CSelection::KindNone) {
                Shot moved = afterCut;
                if (sameTool)
                    moved.rect.Offset(d);
                ExpectSelection(end, moved);
            }
            if (id == HandZoomed && !still && sameTool && end.canvas == before.canvas
                && end.offset == before.offset) {
                const QPoint contents = m_pointer + end.scroll;
                EXPECT_EQ(m_canvas->viewToImage(CGeoPoint(contents.x(), contents.y())), g.before.front())
                    << "under the pointer";
            }
            // A plane shown or hidden keeps no step: shown again at the start.
            ExpectUndoneToTheStart(key == (Qt::CTRL | Qt::ALT | Qt::Key_N) || key == (Qt::CTRL | Qt::ALT | Qt::Key_M));
            Discard();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDrag, CanvasKeysMidDrag,
                         testing::Values(Brush, Stamp, Text, Bucket, HandShift, ZoomBand, RectSel, EllipseSel, FreeSel,
                                         Wizard, OutlineMove, LiftedMove, Shape, PolygonSel, Gradient, HandZoomed,
                                         ZoomZoomed),
                         GestureName);
