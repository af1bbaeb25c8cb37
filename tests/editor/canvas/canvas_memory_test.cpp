// Memory that runs out: every command that allocates, from its menu item,
// dialog, cabinet button or tool, on documents of every kind, with the
// planes' allocations allowed one by one from none. Each run either
// completes as it does with all the memory it needs, in its one step, or
// leaves every plane and frame exactly as it was, adds no step (the oldest
// of a full list stays), leaves the modified mark and says nothing.

#include "../executor_senders_fixture.h"

#include "dialogs/dlgborder.h"
#include "dialogs/dlgbright.h"
#include "dialogs/dlgcolor.h"
#include "dialogs/dlgcolorgraph.h"
#include "dialogs/dlgframeprop.h"
#include "dialogs/dlgimagesize.h"
#include "dialogs/dlglevel.h"
#include "dialogs/dlgnewimage.h"
#include "dialogs/dlgpaledit.h"
#include "dialogs/dlgpapersize.h"
#include "dialogs/dlgrotate.h"
#include "dialogs/dlgselectpal.h"
#include "dialogs/dlgshadow.h"
#include "controls/graphctrl.h"
#include "editor/cabinets/cabinetframe.h"
#include "editor/cuttable.h"
#include "engine/pencode.h"
#include "engine/planealloc.h"
#include "support/mouse_events.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

using namespace dialogcmdtest;
using namespace senderstest;

namespace {

constexpr int kFullList = 10;

// The document, the selection and the clipboard as a command may leave
// them, every field of every plane included.
struct Whole {
    Look look;
    std::vector<PlaneRecord> planes;
    bool floating = false;
    QImage clipboard;

    bool operator==(const Whole&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Whole& w)
{
    os << w.look << (w.floating ? " floating" : "") << " clipboard " << w.clipboard.width() << "x"
       << w.clipboard.height() << " records";
    // Sums stand for the buffers.
    const auto sum = [](const auto& bytes) {
        uint32_t h = 0;
        for (const auto& b : bytes)
            h = h * 31 + uint32_t(reinterpret_cast<const uint8_t&>(b));
        return h;
    };
    for (const PlaneRecord& p : w.planes) {
        os << " [" << p.width << "x" << p.height << "@" << p.bitsPerPixel << " (" << p.offsetX << "," << p.offsetY
           << ") flags " << std::hex << p.flags << " style " << p.style << " kind " << p.kind << " colours "
           << p.backgroundColor << "/" << p.backgroundIndex << "/" << p.transparentIndex << std::dec << " delay "
           << p.delay << " disposal " << p.disposal << " dpi " << p.resolution << " palette " << p.paletteCount
           << ":" << sum(p.palette) << " pixels " << p.pixels.size() << ":" << sum(p.pixels) << " name "
           << p.name.data() << "]";
    }
    return os;
}

Whole WholeOf(COrvelCmd& canvas)
{
    ImageBoard& d = *canvas.document();
    Whole w;
    w.look = LookAt(d, canvas.selection());
    for (int i = 0; i < d.PlaneCount(); ++i)
        w.planes.push_back(*d.Plane(i));
    w.floating = canvas.selection().IsFloating();
    w.clipboard = QGuiApplication::clipboard()->image();
    return w;
}

// Three frames: the pattern, a 10 x 6 palette frame at (5, 4), current, and
// a copy of the pattern with its alpha plane.
void ThreeFrames(ImageBoard& d, CSelection&)
{
    d.InsertFrame(true, 1, 1, true);
    d.AddChannelToCurrent();
    AlphaRamp(d);
    d.ChangeChannel(0);
    d.InsertFrame(true, 1, 1, true);
    d.ScaleImage(10, 6, 0);
    ConvertColorDepth(d, 256, nullptr, 0, 0);
    CGeoPoint offset(5, 4);
    d.SetFrameOffset(offset);
}

// The same, the last frame, with its alpha plane, current.
void ThreeFramesTheLastCurrent(ImageBoard& d, CSelection& s)
{
    ThreeFrames(d, s);
    d.GotoFrame(2, 0);
}

struct Kind {
    const char* what;
    DocSetup setUp;
};

const Kind kKinds[] = {
    {"true colour", nullptr},
    {"256 colours", Palette256},
    {"16 colours", Palette16},
    {"an image plane with its alpha plane", WithAlpha},
    {"the alpha plane worked on", AlphaPlane},
    {"three frames", ThreeFrames},
    {"three frames, the last with its alpha plane current", ThreeFramesTheLastCurrent},
};

struct Command {
    std::string what;
    Drive drive;
    // Run with a fixed ellipse selection.
    bool selected = false;
    // Whether it takes planes' memory on some kind of document (its step's
    // copies included); the others move, select or change a palette only.
    bool allocates = true;
    // The selection a rectangle (erased without a mask), not an ellipse.
    bool rectangle = false;
    // The selected pixels lifted, a copy left under them.
    bool floating = false;
};

// The allowance of the run: the command's own allocations count from the
// moment it starts, after any dialog has been set up and accepted (its
// preview is not the command).
int s_allowed = -1;

void LimitFromHere()
{
    LimitPlaneAllocations(s_allowed);
}

ScriptedUiServices& Scripted()
{
    return static_cast<ScriptedUiServices&>(UiServices::instance());
}

// The item's action when it is enabled, as its menu item, button and key run it.
void Trigger(COrvelSubView& view, int id)
{
    QAction* action = view.commands().action(id);
    ASSERT_NE(action, nullptr) << id;
    if (action->isEnabled())
        action->trigger();
}

Drive ItemOf(int id)
{
    return [id](COrvelSubView& view) {
        LimitFromHere();
        Trigger(view, id);
    };
}

// The item's dialog accepted, its result fields set as its OK leaves them.
template <class Dialog>
Drive DialogOf(int id, std::function<void(Dialog&, ImageBoard&)> set)
{
    return [id, set](COrvelSubView& view) {
        ImageBoard& document = *view.canvas()->document();
        Scripted().dialogs.push_back([set, &document](QDialog* d) {
            if (auto* dialog = As<Dialog>(d))
                set(*dialog, document);
            LimitFromHere();
            return int(QDialog::Accepted);
        });
        Trigger(view, id);
    };
}

// A grey or true-colour model asks about all frames when there are several.
Drive AskedOf(int id, bool allFrames)
{
    return [id, allFrames](COrvelSubView& view) {
        Scripted().answers.push_back(allFrames ? UiServices::Yes : UiServices::No);
        ItemOf(id)(view);
    };
}

void UseTool(COrvelCmd& canvas, int tool)
{
    g_mainEdit->m_drawTool = tool;
    for (int notice = 0; notice < 3; ++notice)
        canvas.toolStateChanged(notice, tool);
}

// A click of the placement tool on the picture on the clipboard.
void PasteAt(COrvelSubView& view)
{
    COrvelCmd& canvas = *view.canvas();
    UseTool(canvas, COrvelCmd::ToolPlacePaste);
    const QPoint at = canvastest::ViewPixel(canvas, 3, 2);
    LimitFromHere();
    testmouse::Press(canvas.viewport(), at);
    testmouse::Release(canvas.viewport(), at);
}

// The hand tool's Ctrl drag of the current frame.
void ShiftFrame(COrvelSubView& view)
{
    COrvelCmd& canvas = *view.canvas();
    UseTool(canvas, COrvelCmd::ToolHand);
    QWidget* viewport = canvas.viewport();
    const QPoint from = canvastest::ViewPixel(canvas, 2, 2);
    LimitFromHere();
    testmouse::Press(viewport, from, Qt::LeftButton, Qt::ControlModifier);
    testmouse::Send(viewport, QEvent::MouseMove, from + QPoint(3, 2), Qt::NoButton, Qt::LeftButton,
                    Qt::ControlModifier);
    testmouse::Send(viewport, QEvent::MouseButtonRelease, from + QPoint(3, 2), Qt::LeftButton, Qt::NoButton,
                    Qt::ControlModifier);
}

// A tool's gesture, from the tool, pen and colours set; the allowance
// counts from its first event. Steps: 'h' a move with no button, 'p' a
// press, 'm' a move with the button held, 'r' a release, 'c' a click, 'R'
// a right click; Ctrl held where asked.
struct Step {
    char what;
    int x, y;
};

Drive GestureOf(int tool, uint32_t pen, std::vector<Step> steps, bool ctrl = false)
{
    return [tool, pen, steps, ctrl](COrvelSubView& view) {
        COrvelCmd& canvas = *view.canvas();
        g_mainEdit->SetBrushFlag(int32_t(pen));
        g_mainEdit->SetBrushType(int32_t(pen & 0xFF000000u));
        g_mainEdit->SetForeColor(1);
        g_mainEdit->SetBackColor(2);
        g_mainEdit->SetTolerance(0);
        UseTool(canvas, tool);
        QWidget* viewport = canvas.viewport();
        const Qt::KeyboardModifiers keys = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        LimitFromHere();
        for (const Step& step : steps) {
            const QPoint at = canvastest::ViewPixel(canvas, step.x, step.y);
            switch (step.what) {
            case 'h':
                testmouse::Send(viewport, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, keys);
                break;
            case 'p':
                testmouse::Press(viewport, at, Qt::LeftButton, keys);
                break;
            case 'm':
                testmouse::Send(viewport, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, keys);
                break;
            case 'r':
                testmouse::Send(viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, keys);
                break;
            case 'c':
                testmouse::Press(viewport, at, Qt::LeftButton, keys);
                testmouse::Send(viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, keys);
                break;
            case 'R':
                testmouse::Press(viewport, at, Qt::RightButton, keys);
                testmouse::Release(viewport, at, Qt::RightButton);
                break;
            default:
                break;
            }
        }
        g_mainEdit->SetBucketMode(800);
    };
}

std::vector<Command> Commands()
{
    const auto colourModel = [](int id, int flags) {
        return DialogOf<CDlgSelectPal>(id, [flags](CDlgSelectPal& d, ImageBoard&) { d.resultFlags = flags; });
    };
    const auto border = [](int enlarge) {
        return DialogOf<CDlgBorder>(V::IdEditBorder, [enlarge](CDlgBorder& d, ImageBoard&) {
            d.borderIndex = 0;
            d.enlarge = enlarge;
            d.borderWidth = 1000;
        });
    };
    const auto relief = [](int id) {
        return DialogOf<CDlgShadow>(id, [](CDlgShadow& d, ImageBoard&) {
            d.type = 1;
            d.depth = 3;
            d.angle = 315;
            d.trans = 0;
        });
    };
    const Drive fill = [](COrvelSubView& view) {
        g_mainEdit->SetBrushFlag(int32_t(PenCode::Make(BrushPen, 4)));
        DialogOf<CDlgColor>(V::IdEditFill, [](CDlgColor& d, ImageBoard& b) {
            d.m_color = b.PaletteCount() > 0 ? 1 : 0x3060C0;
        })(view);
    };
    const Drive stroke = [](COrvelSubView& view) {
        g_mainEdit->SetBrushFlag(int32_t(PenCode::Make(BrushPen, 2)));
        g_mainEdit->SetForeColor(1);
        ItemOf(V::IdEditStroke)(view);
    };
    const auto cabinet = [](std::function<void()> command) {
        return [command](COrvelSubView&) {
            LimitFromHere();
            command();
        };
    };
    const std::vector<Step> drag = {{'p', 3, 2}, {'m', 8, 6}, {'m', 14, 10}, {'r', 14, 10}};
    const Drive curve = DialogOf<CDlgColorGraph>(V::IdImageColor, [](CDlgColorGraph& d, ImageBoard&) {
        const int32_t inverted[6] = {0, 255, 255, 0, 0, 0};
        d.channelMask = d.channelsAvailable;
        d.curve->DeserializeCurve(inverted, int(sizeof inverted));
    });
    return {
        // Sizes and turns of the current frame.
        {"canvas size", DialogOf<CDlgPaperSize>(V::IdImagePaperSize,
                                                [](CDlgPaperSize& d, ImageBoard&) {
                                                    d.newWidth = d.imageSize.cx + 6;
                                                    d.newHeight = d.imageSize.cy - 2;
                                                    d.anchorWord = 0x22;
                                                })},
        {"image size", DialogOf<CDlgImageSize>(V::IdImageSize,
                                               [](CDlgImageSize& d, ImageBoard&) {
                                                   d.newWidth = d.imageSize.cx * 2;
                                                   d.newHeight = d.imageSize.cy + 3;
                                                   d.samplingWord = 0;
                                               })},
        {"smooth image size", DialogOf<CDlgImageSize>(V::IdImageSize,
                                                      [](CDlgImageSize& d, ImageBoard&) {
                                                          d.newWidth = d.imageSize.cx - 3;
                                                          d.newHeight = d.imageSize.cy + 5;
                                                          d.samplingWord = CDlgImageSize::kResample;
                                                      })},
        {"crop", ItemOf(V::IdEditCrop), true},
        {"quarter turn", ItemOf(V::IdImageRotate90)},
        {"quarter turn back", ItemOf(V::IdImageRotate90c)},
        {"half turn", ItemOf(V::IdImageMirror)},
        {"left-right flip", ItemOf(V::IdImageHFlip)},
        {"top-bottom flip", ItemOf(V::IdImageVFlip)},
        {"one degree", [](COrvelSubView& view) {
             LimitFromHere();
             view.canvas()->rotate1();
         }},
        {"thirty degrees", DialogOf<CDlgRotate>(V::IdImageRotate, [](CDlgRotate& d, ImageBoard&) { d.angle = 30; })},
        {"a selection's quarter turn", ItemOf(V::IdImageRotate90), true},
        {"a selection's flip", ItemOf(V::IdImageHFlip), true},
        {"a border", border(0)},
        {"a border that enlarges", border(1)},
        // Colour models and palettes.
        {"two colours", colourModel(V::IdImageMono, ReduceBuildPalette)},
        {"16 colours", colourModel(V::IdImage16Color, ReduceBuildPalette)},
        {"16 colours, every frame", colourModel(V::IdImage16Color, ReduceBuildPalette | ReduceAllFrames)},
        {"256 colours, every frame", colourModel(V::IdImage256Color, ReduceBuildPalette | ReduceAllFrames)},
        {"256 colours, one palette for every frame",
         colourModel(V::IdImage256Color, ReduceBuildPalette | ReduceSharedPalette | ReduceAllFrames)},
        {"grey", AskedOf(V::IdImageGray, false)},
        {"grey, every frame", AskedOf(V::IdImageGray, true)},
        {"24 bits", AskedOf(V::IdImage24BitColor, false)},
        {"24 bits, every frame", AskedOf(V::IdImage24BitColor, true)},
        {"the Windows palette", ItemOf(V::IdPaletteWindows), false, false},
        {"the Web palette", ItemOf(V::IdPaletteWeb), false, false},
        {"an edited palette", DialogOf<CDlgPalEdit>(V::IdPaletteEdit,
                                                    [](CDlgPalEdit& d, ImageBoard&) {
                                                        d.palette[0].red = uint8_t(d.palette[0].red ^ 0x55);
                                                    }),
         false, false},
        // Adjustments and drawing.
        {"brightness", DialogOf<CDlgBright>(V::IdImageBrightness,
                                            [](CDlgBright& d, ImageBoard&) {
                                                d.brightness = 20;
                                                d.contrast = 10;
                                            })},
        {"levels", DialogOf<CDlgLevel>(V::IdImageLevel,
                                       [](CDlgLevel& d, ImageBoard&) {
                                           d.channelMask = d.channelsAvailable;
                                           d.inputBlack = 30;
                                           d.inputWhite = 200;
                                       })},
        {"a tone curve", curve},
        {"fill", fill},
        {"fill a selection", fill, true},
        {"stroke", stroke, true},
        {"shadow", relief(V::IdEditShadow), true},
        {"emboss", relief(V::IdEditEmboss), true},
        {"cut", ItemOf(V::IdEditCut), true},
        {"Ctrl+Right moves a rectangle's pixels",
         [](COrvelSubView& view) {
             LimitFromHere();
             QTest::keyClick(view.canvas(), Qt::Key_Right, Qt::ControlModifier);
         },
         true, true, true},
        {"Ctrl+Right moves an ellipse's pixels",
         [](COrvelSubView& view) {
             LimitFromHere();
             QTest::keyClick(view.canvas(), Qt::Key_Right, Qt::ControlModifier);
         },
         true},
        {"delete a selection", ItemOf(V::IdEditDelete), true},
        {"delete everything", ItemOf(V::IdEditDelete)},
        {"paste", PasteAt},
        // Selections.
        {"select all", ItemOf(V::IdSelectAll), false, false},
        {"select the inverse", ItemOf(V::IdSelectReverse), true, false},
        {"select none", ItemOf(V::IdSelectFree), true, false},
        // Frames and channels.
        {"add a frame", ItemOf(V::IdFrameAdd)},
        {"add a copy", ItemOf(V::IdFrameAddCopy)},
        {"the cabinet's add", cabinet([] { g_mainEdit->FrameCommand(CCabinetFrame::FrameAdd, 0); })},
        {"the cabinet's add a copy", cabinet([] { g_mainEdit->FrameCommand(CCabinetFrame::FrameAdd, 8); })},
        {"delete the frame", ItemOf(V::IdFrameDelete)},
        {"move the frame forward", ItemOf(V::IdFrameMoveForward), false, false},
        {"move the frame backward", ItemOf(V::IdFrameMoveBackward), false, false},
        {"the next frame", ItemOf(V::IdFrameNext), false, false},
        {"frame properties", DialogOf<CDlgFrameProp>(V::IdFrameProperty,
                                                     [](CDlgFrameProp& d, ImageBoard&) { d.record.delay += 10; }),
         false, false},
        {"shift the frame", ShiftFrame, false, false},
        {"insert alpha", ItemOf(V::IdChannelInsertAlpha)},
        {"the cabinet's insert alpha", cabinet([] { g_mainEdit->ChannelCommand(ChannelCmdAdd, 1); })},
        {"delete alpha", ItemOf(V::IdChannelDeleteAlpha)},
        {"work on the alpha plane", ItemOf(V::IdChannelAlphaActive), false, false},
        {"work on the image plane", ItemOf(V::IdChannelImageActive), false, false},
        {"hide the alpha plane", ItemOf(V::IdChannelShowAlpha), false, false},
        // Lifted pixels, which every step keeps with the selection.
        {"select all over lifted pixels", ItemOf(V::IdSelectAll), true, true, true, true},
        {"select none with lifted pixels", ItemOf(V::IdSelectFree), true, true, true, true},
        {"the next frame with lifted pixels", ItemOf(V::IdFrameNext), true, true, true, true},
        {"work on the alpha plane with lifted pixels", ItemOf(V::IdChannelAlphaActive), true, true, true, true},
        {"Return puts lifted pixels down",
         [](COrvelSubView& view) {
             LimitFromHere();
             QTest::keyClick(view.canvas(), Qt::Key_Return);
         },
         true, true, true, true},
        // Tool gestures.
        {"a pen drag", GestureOf(COrvelCmd::ToolBrush, PenCode::Make(BrushPen, 2), drag)},
        {"a half-transparent brush drag",
         GestureOf(COrvelCmd::ToolBrush, PenCode::Make(BrushBrush, 4, 50), drag)},
        {"a filled rectangle drag", GestureOf(COrvelCmd::ToolRectFilled, PenCode::Make(BrushPen, 1), drag)},
        {"an outlined ellipse drag", GestureOf(COrvelCmd::ToolEllipse, PenCode::Make(BrushPen, 2), drag)},
        {"a polyline ended by a right click",
         GestureOf(COrvelCmd::ToolPolyline, PenCode::Make(BrushPen, 2),
                   {{'c', 2, 2}, {'c', 15, 10}, {'c', 20, 3}, {'R', 20, 3}})},
        {"a polygon closed on its first point",
         GestureOf(COrvelCmd::ToolPolygon, PenCode::Make(BrushPen, 1),
                   {{'c', 2, 2}, {'c', 18, 3}, {'c', 10, 13}, {'c', 2, 2}})},
        {"text", [](COrvelSubView& view) {
             view.canvas()->setTextAndFont(QFont(), QStringLiteral("Ab"));
             GestureOf(COrvelCmd::ToolText, PenCode::Make(BrushPen, 1), {{'c', 12, 8}})(view);
         }},
        {"a flood fill", GestureOf(COrvelCmd::ToolBucket, PenCode::Make(BrushPen, 1), {{'c', 5, 5}})},
        {"a gradient", [](COrvelSubView& view) {
             g_mainEdit->SetBucketMode(801);
             GestureOf(COrvelCmd::ToolBucket, PenCode::Make(BrushPen, 1), {{'c', 2, 2}, {'c', 20, 12}})(view);
         }},
        {"a Ctrl drag lifts a rectangle's pixels",
         GestureOf(COrvelCmd::ToolSelectRect, PenCode::Make(BrushPen, 1),
                   {{'h', 6, 5}, {'p', 6, 5}, {'m', 9, 7}, {'m', 11, 9}, {'r', 11, 9}}, true),
         true, true, true},
        {"a rectangle selection drag", GestureOf(COrvelCmd::ToolSelectRect, PenCode::Make(BrushPen, 1), drag),
         false, false},
        {"a wizard click", GestureOf(COrvelCmd::ToolSelectWizard, PenCode::Make(BrushPen, 1), {{'c', 5, 5}}),
         false, false},
    };
}

class CanvasMemory : public ExecutorSenders {
protected:
    // The kind's document afresh, with its selection when asked for and a
    // full list of real steps, unmodified, and a picture on the clipboard.
    void Reset(COrvelSubView& view, const Kind& kind, const Command& command)
    {
        QImage picture(5, 4, QImage::Format_RGB32);
        picture.fill(qRgb(200, 30, 90));
        QGuiApplication::clipboard()->setImage(picture);
        COrvelCmd& canvas = *view.canvas();
        UseTool(canvas, COrvelCmd::ToolSelectRect);
        canvas.resetToolState();
        if (canvas.selection().IsValid())
            canvas.toggleOutline(canvas.selection(), false);
        canvas.selection().Clear();
        canvas.initDocument(CDocumentSource::blank(nullptr));
        ImageBoard& d = *canvas.document();
        // What the released board's working copy kept of the last run.
        d.SetFrameDelay(0);
        d.SetDisposal(0);
        d.SetTransparentIndex(0);
        d.StorePlane();
        MakePattern(d, kW, kH);
        CSelection selection;
        if (kind.setUp)
            kind.setUp(d, selection);
        if (command.rectangle)
            selection.SetRect(3, 2, 12, 9, CSelection::KindRect);
        else if (command.selected)
            Ellipse(d, selection);
        if (selection.IsValid()) {
            canvas.selection().Copy(selection);
            canvas.toggleOutline(canvas.selection(), true);
        }
        if (command.floating) {
            canvas.liftSelection(true);
            ASSERT_TRUE(canvas.selection().IsFloating());
        }
        for (int i = 0; i < kFullList; ++i) {
            ASSERT_TRUE(canvas.beginUndoStep(UndoIdDrawBrush, UndoPixels));
            const int x = i % d.Width();
            d.SetPixel(x, 0, d.GetPixel(x, 0) ^ 1);
        }
        ASSERT_EQ(d.UndoCount(), kFullList);
        canvas.refreshAfterResize();
        canvas.markAllChanged(false);
        canvas.stateChanged();
        ASSERT_FALSE(canvas.isModified());
    }

    // The command with the allowance, a dialog it did not open dropped.
    int RunWith(COrvelSubView& view, const Command& command, int allowed)
    {
        EngineRandom::Shared().Seed(1);
        s_allowed = allowed;
        LimitPlaneAllocations(-1);
        command.drive(view);
        const int refused = RefusedPlaneAllocations();
        LimitPlaneAllocations(-1);
        ui().dialogs.clear();
        ui().answers.clear();
        return refused;
    }
};

} // namespace

TEST_F(CanvasMemory, ACommandRefusedForMemoryChangesNothingAndKeepsNoStep)
{
    COrvelSubView* view = Open(nullptr);
    COrvelCmd& canvas = *view->canvas();
    ImageBoard& d = *canvas.document();
    for (const Command& command : Commands()) {
        bool refusedOnce = false;
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(command.what + " on " + kind.what);
            // What the command does with all the memory it needs.
            Reset(*view, kind, command);
            const Whole fresh = WholeOf(canvas);
            const int64_t top = d.TopUndoSerial();
            ASSERT_EQ(RunWith(*view, command, -1), 0);
            const Whole done = WholeOf(canvas);
            const bool stepped = d.TopUndoSerial() != top;
            const QString name = canvas.undoName();
            const bool modified = canvas.isModified();
            EXPECT_EQ(d.UndoCount(), kFullList);
            for (int allowed = 0;; ++allowed) {
                SCOPED_TRACE("allowed " + std::to_string(allowed));
                Reset(*view, kind, command);
                const Whole before = WholeOf(canvas);
                ASSERT_EQ(before, fresh);
                const int64_t serial = d.TopUndoSerial();
                ui().warnings.clear();
                const int refused = RunWith(*view, command, allowed);
                EXPECT_TRUE(ui().warnings.empty());
                EXPECT_EQ(d.UndoCount(), kFullList);
                if (refused == 0) {
                    EXPECT_EQ(WholeOf(canvas), done);
                    EXPECT_EQ(d.TopUndoSerial() != serial, stepped);
                    EXPECT_EQ(canvas.undoName(), name);
                    EXPECT_EQ(canvas.isModified(), modified);
                    break;
                }
                refusedOnce = true;
                EXPECT_EQ(WholeOf(canvas), before);
                EXPECT_EQ(d.TopUndoSerial(), serial) << canvas.undoName().toStdString();
                EXPECT_FALSE(canvas.isModified());
                ASSERT_LT(allowed, 40);
            }
        }
        // A command that allocates is refused somewhere, so its row is tried.
        EXPECT_EQ(refusedOnce, command.allocates) << command.what;
    }
    Close(view);
}

// The commands that open a window on a new document: File > New, Paste as New Image
// from the image window's item, and a multiple crop's grid in one window of
// frames, of an image plane alone and with its alpha plane. What memory
// cannot hold opens no window (never a blank image in its place); with the
// memory it needs, one window of the whole picture or of every cell.
TEST_F(CanvasMemory, ANewDocumentMemoryCannotHoldOpensNoWindow)
{
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 30, y * 40, 90));
    CutTable grid;
    grid.columns = 2;
    grid.rows = 2;
    grid.edges = {10, kW, 6, kH};
    const struct {
        const char* what;
        DocSetup setUp;
        std::function<void(COrvelMainWindow&, COrvelSubView&)> open;
        int frames;
        // The window shows the picture on the clipboard (else a blank 9 x 6).
        bool pasted = true;
    } cases[] = {
        {"File > New", nullptr,
         [](COrvelMainWindow& w, COrvelSubView&) {
             Scripted().dialogs.push_back([](QDialog* d) {
                 if (auto* dialog = As<CDlgNewImage>(d)) {
                     dialog->width = 9;
                     dialog->height = 6;
                 }
                 return int(QDialog::Accepted);
             });
             w.slotFileNew();
         },
         1, false},
        {"paste as new image", nullptr,
         [](COrvelMainWindow&, COrvelSubView& view) { Trigger(&view, V::IdEditPasteNew); }, 1},
        {"a grid of cells", nullptr,
         [&grid](COrvelMainWindow& w, COrvelSubView& view) {
             w.openMultiCropWindows(view.canvas()->document(), grid, false, QStringLiteral("grid"));
         },
         4},
        {"a grid of cells with their alpha planes", WithAlpha,
         [&grid](COrvelMainWindow& w, COrvelSubView& view) {
             w.openMultiCropWindows(view.canvas()->document(), grid, false, QStringLiteral("grid"));
         },
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COrvelSubView* view = Open(c.setUp);
        QGuiApplication::clipboard()->setImage(picture);
        const qsizetype windows = m_window->views().size();
        ui().warnings.clear();
        for (int allowed = 0;; ++allowed) {
            SCOPED_TRACE("allowed " + std::to_string(allowed));
            LimitPlaneAllocations(allowed);
            c.open(*m_window, *view);
            const int refused = RefusedPlaneAllocations();
            LimitPlaneAllocations(-1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(ui().warnings.empty());
            if (refused == 0) {
                ASSERT_EQ(m_window->views().size(), windows + 1);
                auto* opened = qobject_cast<COrvelSubView*>(m_window->views().last());
                ASSERT_NE(opened, nullptr);
                ImageBoard& made = *opened->canvas()->document();
                EXPECT_EQ(made.FrameCount(), c.frames);
                for (int f = 0; f < made.FrameCount(); ++f)
                    EXPECT_EQ(made.HasChannel(f), c.setUp != nullptr) << f;
                if (!c.pasted) {
                    EXPECT_EQ(QSize(made.Width(), made.Height()), QSize(9, 6));
                } else if (c.frames == 1) {
                    EXPECT_EQ(EngineRender(made), picture);
                }
                EXPECT_FALSE(opened->canvas()->isModified());
                Close(opened);
                break;
            }
            EXPECT_EQ(m_window->views().size(), windows);
            ASSERT_LT(allowed, 20);
        }
        Close(view);
    }
}

// Edit > Undo of a step that gives the planes back another size, with the
// planes' allocations allowed one by one from none: it completes as it does
// with all the memory it needs, or leaves the document, the selection and
// its step exactly as they were, and an undo with the memory then completes.
TEST_F(CanvasMemory, AnUndoMemoryCutsShortCompletesOrLeavesTheStep)
{
    COrvelSubView* view = Open(nullptr);
    COrvelCmd& canvas = *view->canvas();
    ImageBoard& d = *canvas.document();
    const auto imageSize = DialogOf<CDlgImageSize>(V::IdImageSize, [](CDlgImageSize& dialog, ImageBoard&) {
        dialog.newWidth = 30;
        dialog.newHeight = 11;
    });
    const auto canvasSize = DialogOf<CDlgPaperSize>(V::IdImagePaperSize, [](CDlgPaperSize& dialog, ImageBoard&) {
        dialog.newWidth = dialog.imageSize.cx + 6;
        dialog.newHeight = dialog.imageSize.cy + 3;
    });
    const struct {
        const char* what;
        Kind kind;
        Drive step;
        bool selected;
    } cases[] = {
        {"image size", kKinds[0], imageSize, false},
        {"image size of both planes", kKinds[3], imageSize, true},
        {"image size of a palette frame among three", kKinds[5], imageSize, false},
        {"canvas size", kKinds[1], canvasSize, true},
        {"canvas size of the alpha plane worked on", kKinds[4], canvasSize, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Command command{c.what, c.step, c.selected};
        Reset(*view, c.kind, command);
        const Whole fresh = WholeOf(canvas);
        // The step on top of a full list, then undone with all the memory.
        const auto stepped = [&] {
            Reset(*view, c.kind, command);
            RunWith(*view, command, -1);
        };
        stepped();
        const Whole before = WholeOf(canvas);
        ASSERT_NE(before, fresh) << "the step changes nothing";
        ASSERT_EQ(d.UndoCount(), kFullList);
        Trigger(view, V::IdEditUndo);
        const Whole undone = WholeOf(canvas);
        ASSERT_EQ(d.UndoCount(), kFullList - 1);
        bool refusedOnce = false;
        for (int allowed = 0;; ++allowed) {
            SCOPED_TRACE("allowed " + std::to_string(allowed));
            stepped();
            ASSERT_EQ(WholeOf(canvas), before);
            const int64_t serial = d.TopUndoSerial();
            const int refused = RunWith(*view, {c.what, ItemOf(V::IdEditUndo)}, allowed);
            if (refused == 0) {
                EXPECT_EQ(WholeOf(canvas), undone);
                EXPECT_EQ(d.UndoCount(), kFullList - 1);
                break;
            }
            refusedOnce = true;
            EXPECT_EQ(WholeOf(canvas), before);
            EXPECT_EQ(d.TopUndoSerial(), serial);
            EXPECT_EQ(d.UndoCount(), kFullList);
            // With the memory, the same step is undone.
            Trigger(view, V::IdEditUndo);
            EXPECT_EQ(WholeOf(canvas), undone);
            ASSERT_LT(allowed, 40);
        }
        EXPECT_TRUE(refusedOnce);
    }
    Close(view);
}
