// The Image menu's adjustment, size and rotation dialogs through a real
// image window, each scripted through UiServices with its own controls: OK
// changes the document exactly as the canvas command does on a twin, undo
// brings it back; Cancel changes nothing and pushes no undo step.

#include "subview_dialogs_fixture.h"

#include "controls/graphctrl.h"
#include "controls/marginctrl.h"
#include "controls/multislider.h"
#include "controls/rotatectrl.h"
#include "dialogs/dlgbright.h"
#include "dialogs/dlgcolorgraph.h"
#include "dialogs/dlgimagesize.h"
#include "dialogs/dlglevel.h"
#include "dialogs/dlgpapersize.h"
#include "dialogs/dlgrotate.h"
#include "engine/colordepth.h"
#include "engine/undostep.h"

using namespace dialogcmdtest;
using namespace dlgtest;

namespace {

// Reduces to 16 colours with no flags; unlike the models tests, the result is not checked.
void Palette16(COrvelCmd& canvas)
{
    ConvertColorDepth(*canvas.document(), 16, nullptr, 0, 0);
}

// Fills the working plane, an alpha channel, with a ramp.
void AlphaRamp(ImageBoard& d)
{
    // The value wraps at 256: (10, 5) gives 75, (40, 10) gives 270 & 0xFF = 14.
    for (int y = 0; y < d.Height(); ++y) {
        for (int x = 0; x < d.Width(); ++x)
            d.SetPixel(x, y, uint32_t((x * 6 + y * 3) & 0xFF));
    }
}

// A palette image worked on in its alpha channel.
void PaletteAlphaPlane(COrvelCmd& canvas)
{
    // After AddChannelToCurrent the alpha channel is the working plane, so the ramp is written
    // into it.
    Palette16(canvas);
    canvas.document()->AddChannelToCurrent();
    AlphaRamp(*canvas.document());
}

// The image plane current, beside an alpha channel.
void WithAlpha(COrvelCmd& canvas)
{
    PaletteAlphaPlane(canvas);
    // Switches back to the image plane, leaving the alpha channel beside it for size changes to
    // carry along.
    canvas.document()->ChangeChannel(0);
}

// Drags a thumb from its place to the value's place.
void DragThumb(CMultiSlider* slider, int thumb, int value)
{
    // The orientation is taken from the slider's shape, and ValueToPoint gives the coordinate
    // along it.
    const bool vertical = slider->height() > slider->width();
    auto at = [&](int v) {
        const int along = slider->ValueToPoint(v);
        return vertical ? QPoint(slider->width() / 2, along) : QPoint(along, slider->height() / 2);
    };
    // The drag ends one pixel past the value's point, along the slider.
    const QPoint to = at(value) + (vertical ? QPoint(0, 1) : QPoint(1, 0));
    // Presses on the thumb where its current value lies, so the slider grabs that thumb.
    Press(slider, at(slider->Value(thumb)));
    Move(slider, to);
    Release(slider, to);
}

Words CurveBlock(int mask, int kind, int parameter)
{
    ToneCurve curve;
    curve.SetCurveKind(kind);
    curve.SetCurveParam(parameter);
    // SerializeCurve with no buffer gives the byte size; the block holds the mask word plus that
    // many bytes as words, e.g. a 12-byte curve gives 4 words.
    Words block(1 + size_t(curve.SerializeCurve(nullptr, 0)) / 4);
    block[0] = mask;
    // The capacity passed is in bytes: the block's words after the mask, times 4.
    curve.SerializeCurve(block.data() + 1, int(block.size() - 1) * 4);
    return block;
}

// ok and cancel are the button object names, which differ between dialogs; code and block are the
// canvas command and payload the twin receives.
struct DialogCase {
    const char* what;
    int id;
    Prepare setup;
    const char* ok;
    const char* cancel;
    Controls set;
    int code;
    int undoId;
    int undoFlags;
    Words block;
};

std::vector<DialogCase> Cases()
{
    // Expected to send {40, -20, 0} as CanvasBrightness.
    const Controls bright = [](QDialog* d) {
        TypeInto(SliderOf(d, CDlgBright::kBrightnessSlider)->editBox(), QStringLiteral("40"));
        TypeInto(SliderOf(d, CDlgBright::kContrastSlider)->editBox(), QStringLiteral("-20"));
    };
    // Channel row 0 gives mask 0x001; the middle input stays 127 and the output black 0, as the
    // check at the end confirms before OK.
    const Controls levels = [](QDialog* d) {
        CDlgLevel* level = As<CDlgLevel>(d);
        ChooseRow(d->findChild<QComboBox*>(QStringLiteral("CHANNELCOMBOBOX")), 0);
        DragThumb(level->InputSlider(), 1, 50);
        DragThumb(level->InputSlider(), 3, 200);
        DragThumb(level->OutputSlider(), 3, 180);
        EXPECT_EQ((Words{level->channelMask, level->inputBlack, level->inputMiddle, level->inputWhite,
                         level->outputBlack, level->outputWhite}),
                  (Words{0x001, 50, 127, 200, 0, 180}));
    };
    // On the alpha plane the channel list has a single row, and the block's mask becomes 0x111.
    const Controls alphaLevels = [](QDialog* d) {
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("CHANNELCOMBOBOX"))->count(), 1);
        DragThumb(As<CDlgLevel>(d)->InputSlider(), 3, 128);
        EXPECT_EQ(As<CDlgLevel>(d)->inputWhite, 128);
    };
    // Channel row 1 is expected to give mask 0x010 in the curve block.
    const Controls curve = [](QDialog* d) {
        ChooseRow(d->findChild<QComboBox*>(QStringLiteral("CHANNELCOMBOBOX")), 1);
        ChooseRow(d->findChild<QComboBox*>(QStringLiteral("GRAPHCOMBOBOX")), ToneCurve::KindGamma);
        TypeInto(As<CDlgColorGraph>(d)->ParameterSlider()->editBox(), QStringLiteral("-50"));
    };
    // Width and height apart, the picture kept at the top left.
    const Controls canvasSize = [](QDialog* d) {
        Toggle(ByText(d, "RATIO2"));
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("WIDTH")), QStringLiteral("50"));
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("HEIGHT")), QStringLiteral("20"));
        CMarginCtrl* anchor = d->findChild<CMarginCtrl*>();
        QTest::mouseClick(anchor, Qt::LeftButton, {}, QPoint(anchor->width() / 6, anchor->height() / 6));
    };
    // Only the width is typed; the block's height of 15 is what the dialog derives from it.
    const Controls imageSize = [](QDialog* d) {
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("WIDTH")), QStringLiteral("20"));
    };
    // Unit row 5 is expected to give kPercent, and 700 typed becomes 70000 in both width and
    // height.
    const Controls sevenTimes = [](QDialog* d) {
        ChooseRow(d->findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 5);
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("WIDTH")), QStringLiteral("700"));
    };
    constexpr int kResized = UndoBothPlanes | UndoPosition | UndoGeometry | UndoPixels;
    return {
        {"brightness", V::IdImageBrightness, nullptr, "OKBUTTON", "CANCELBUTTON", bright, CanvasBrightness,
         UndoIdBrightContrast, UndoPixels, {40, -20, 0}},
        {"brightness of a palette", V::IdImageBrightness, Palette16, "OKBUTTON", "CANCELBUTTON", bright,
         CanvasBrightness, UndoIdBrightContrast, UndoPalette, {40, -20, 0}},
        {"levels", V::IdImageLevel, nullptr, "OK", "CANCEL", levels, CanvasLevels, UndoIdColorLevel, UndoPixels,
         {0x001, 50, 127, 200, 0, 180}},
        {"levels of a palette's alpha channel", V::IdImageLevel, PaletteAlphaPlane, "OK", "CANCEL", alphaLevels,
         CanvasLevels, UndoIdColorLevel, UndoPixels, {0x111, 0, 127, 128, 0, 255}},
        {"tone curve", V::IdImageColor, nullptr, "OKBUTTON", "CANCELBUTTON", curve, CanvasToneCurve,
         UndoIdColorGraph, UndoPixels, CurveBlock(0x010, ToneCurve::KindGamma, -50)},
        {"tone curve of a palette", V::IdImageColor, Palette16, "OKBUTTON", "CANCELBUTTON", curve, CanvasToneCurve,
         UndoIdColorGraph, UndoPalette, CurveBlock(0x010, ToneCurve::KindGamma, -50)},
        {"canvas size", V::IdImagePaperSize, WithAlpha, "OK", "CANCEL", canvasSize, CanvasPaperSize, UndoIdPaperSize,
         kResized, {50, 20, 1 | 16}},
        {"image size", V::IdImageSize, WithAlpha, "OKBUTTON", "CANCELBUTTON", imageSize, CanvasImageSize,
         UndoIdImageSize, kResized, {20, 15, CDlgImageSize::kResample}},
        {"image size of 700 percent", V::IdImageSize, nullptr, "OKBUTTON", "CANCELBUTTON", sevenTimes,
         CanvasImageSize, UndoIdImageSize, kResized, {70000, 70000, CDlgImageSize::kPercent | CDlgImageSize::kResample}},
    };
}

class DialogCommands : public DialogCommandTest {};

} // namespace

TEST_F(DialogCommands, OkDoesWhatTheCommandDoesUndoBringsItBackCancelDoesNothing)
{
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Each dialog opens as on first use.
        DestroyGlobalSettings();
        CreateGlobalSettings();
        COrvelSubView* twin = Twin(c.setup);
        COrvelSubView* view = Window(c.setup);
        const DocState before = Observe(*view->canvas());

        // The cancel run sets the same controls as the OK run, so it is the button alone that
        // keeps the document unchanged.
        ui().dialogs.push_back(Script(c.set, c.cancel));
        Trigger(view, c.id);
        EXPECT_EQ(ui().dialogsRun, 1);
        EXPECT_EQ(Observe(*view->canvas()), before);

        ui().dialogs.push_back(Script(c.set, c.ok));
        Trigger(view, c.id);
        Send(twin, c.undoId, c.undoFlags, c.code, c.block);
        const DocState after = Observe(*view->canvas());
        // The frames must differ, so an OK that did nothing cannot pass by matching an unchanged
        // twin.
        EXPECT_NE(after.frames, before.frames);
        EXPECT_EQ(after.undoCount, before.undoCount + 1);
        EXPECT_EQ(after, Observe(*twin->canvas()));

        Trigger(view, V::IdEditUndo);
        EXPECT_EQ(Observe(*view->canvas()), before);
        // Reset because the check after the cancel run expects a count of exactly 1 in the next
        // case.
        ui().dialogsRun = 0;
    }
}

// The canvas's Ctrl+Alt keys reach the adjustment dialogs once each.
TEST_F(DialogCommands, CanvasKeysOpenTheAdjustmentDialogs)
{
    const struct {
        Qt::Key key;
        const char* dialog;
    } keys[] = {{Qt::Key_C, "CDlgBright"}, {Qt::Key_H, "CDlgLevel"}, {Qt::Key_L, "CDlgColorGraph"}};
    COrvelSubView* view = Window(nullptr);
    for (const auto& k : keys) {
        QString shown;
        ui().dialogsRun = 0;
        // Records which dialog class opened and rejects it, so no key changes the document.
        ui().dialogs.push_back([&shown](QDialog* d) {
            shown = QString::fromLatin1(d->metaObject()->className());
            return int(QDialog::Rejected);
        });
        QTest::keyClick(view->canvas(), k.key, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(ui().dialogsRun, 1) << k.dialog;
        EXPECT_EQ(shown, QLatin1String(k.dialog));
    }
}

TEST_F(DialogCommands, ItemsAreEnabledAsTheDocumentAllows)
{
    const int always[] = {V::IdImageBrightness, V::IdImageLevel, V::IdImageColor, V::IdImagePaperSize,
                          V::IdImageSize, V::IdImageMultiCrop, V::IdImageRotate};
    const int modes[] = {V::IdImageMono, V::IdImageGray, V::IdImage16Color, V::IdImage256Color,
                         V::IdImage24BitColor};
    // On the alpha plane of a palette image the colour modes are disabled; palette load is enabled
    // only while a palette plane is worked on.
    const struct {
        const char* what;
        Prepare setup;
        bool modes;
        bool paletteLoad;
    } rows[] = {{"true colour", nullptr, true, false},
                {"palette", Palette16, true, true},
                {"alpha channel of a palette image", PaletteAlphaPlane, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        COrvelSubView* view = Window(row.setup);
        for (int id : always)
            EXPECT_TRUE(view->commands().action(id)->isEnabled()) << id;
        for (int id : modes)
            EXPECT_EQ(view->commands().action(id)->isEnabled(), row.modes) << id;
        EXPECT_EQ(view->commands().action(V::IdPaletteLoad)->isEnabled(), row.paletteLoad);
    }
}

// ---- Free rotation ----

namespace {

// The selection used by both setups below, given as left, top, right, bottom.
const CGeoRect kSelected(4, 3, 20, 15);

void Floating(COrvelCmd& canvas)
{
    canvas.selection().SetRect(kSelected.left, kSelected.top, kSelected.right, kSelected.bottom,
                               CSelection::KindRect);
    canvas.floatSelection(true, kSelected.TopLeft());
    // Lifted and turned by 300 tenths, so the rotate dialog opens at 30 degrees.
    canvas.rotateSelection(300);
}

void FixedEllipse(COrvelCmd& canvas)
{
    canvas.selection().SetRect(kSelected.left, kSelected.top, kSelected.right, kSelected.bottom,
                               CSelection::KindEllipse);
    // An ellipse left fixed in place, so rotation must lift it first.
    canvas.toggleOutline(canvas.selection(), true);
}

} // namespace

TEST_F(DialogCommands, RotationTurnsTheDocumentOrTheSelection)
{
    // opensAt is in degrees and tenths is the angle sent to the canvas; a floating selection's
    // turn is not expected to be undone.
    const struct {
        const char* what;
        Prepare setup;
        int opensAt;
        const char* typed;
        int tenths;
        bool undoable;
    } cases[] = {
        {"no selection", nullptr, 0, "30", 300, true},
        {"a floating selection", Floating, 30, "45", 450, false},
        {"a fixed selection", FixedEllipse, 0, "90", 900, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COrvelSubView* twin = Twin(c.setup);
        COrvelSubView* view = Window(c.setup);
        COrvelCmd& canvas = *view->canvas();
        const DocState before = Observe(canvas);
        ImageBoard* document = canvas.document();
        // Checks what the rotate control shows: the document itself, the floating block, or a
        // lifted copy of a fixed selection.
        const Controls set = [&](QDialog* d) {
            CDlgRotate* rotate = As<CDlgRotate>(d);
            EXPECT_EQ(rotate->angle, c.opensAt);
            EXPECT_EQ(rotate->AngleSlider()->editBox()->text(), QString::number(c.opensAt));
            // What turns: the document, the floating pixels, or those a
            // fixed selection lifts, white outside its shape.
            ImageBoard* shown = rotate->RotateControl()->Image();
            const CGeoRect r = canvas.selection().OrderedRect();
            if (!canvas.hasSelection()) {
                EXPECT_EQ(shown, document);
            } else if (canvas.hasFloatingSelection()) {
                EXPECT_EQ(shown, canvas.selection().floating.get());
            } else if (shown) {
                EXPECT_EQ(QSize(shown->Width(), shown->Height()), QSize(r.Width(), r.Height()));
                // The corner lies outside the ellipse, so the lifted copy is white there, while
                // its centre matches the document.
                EXPECT_EQ(shown->GetPixelColor(0, 0), 0xFFFFFFu);
                const int cx = r.Width() / 2;
                const int cy = r.Height() / 2;
                EXPECT_EQ(shown->GetPixelColor(cx, cy), document->GetPixelColor(r.left + cx, r.top + cy));
            } else {
                ADD_FAILURE() << "no picture to turn";
            }
            TypeInto(rotate->AngleSlider()->editBox(), QString::fromLatin1(c.typed));
        };

        ui().dialogs.push_back(Script(set, "CANCELBUTTON"));
        Trigger(view, V::IdImageRotate);
        EXPECT_EQ(Observe(canvas), before);

        ui().dialogs.push_back(Script(set, "OKBUTTON"));
        Trigger(view, V::IdImageRotate);
        // The twin receives the angle in tenths as a single word.
        const int32_t word = c.tenths;
        twin->canvas()->executeCommand(CanvasRotate, &word, sizeof word);
        const DocState after = Observe(canvas);
        EXPECT_NE(after, before);
        EXPECT_EQ(after, Observe(*twin->canvas()));
        // A selection ends floating at the new angle, whether it started fixed or floating.
        if (canvas.hasSelection()) {
            EXPECT_TRUE(after.floating);
            EXPECT_EQ(after.angle, c.tenths);
        }
        if (c.undoable) {
            Trigger(view, V::IdEditUndo);
            EXPECT_EQ(Observe(canvas), before);
        }
    }
}

// Zero degrees turns no image. A selection is lifted into a floating block
// (one step, "MoveBlock") and set straight: a fixed one as the canvas lifts
// it for any other angle, a floating one turned before without a step.
TEST_F(DialogCommands, RotationByZeroDegrees)
{
    for (const Prepare& setup : {Prepare(), Prepare(Floating), Prepare(FixedEllipse)}) {
        COrvelSubView* view = Window(setup);
        COrvelCmd& canvas = *view->canvas();
        const DocState before = Observe(canvas);
        // Taken before the command, which lifts a fixed selection.
        const bool fixed = canvas.hasSelection() && !canvas.hasFloatingSelection();
        ui().dialogs.push_back(Script([](QDialog* d) {
            TypeInto(As<CDlgRotate>(d)->AngleSlider()->editBox(), QStringLiteral("0"));
        }, "OKBUTTON"));
        Trigger(view, V::IdImageRotate);
        DocState expected = before;
        if (canvas.hasSelection()) {
            // The expected state comes from a twin lifted and set straight by hand, as the canvas
            // does it.
            COrvelSubView* twin = Twin(setup);
            COrvelCmd& other = *twin->canvas();
            if (!other.hasFloatingSelection())
                other.floatSelection(true, other.selection().OrderedRect().TopLeft());
            other.rotateSelection(0);
            expected = Observe(other);
            EXPECT_TRUE(expected.floating);
            EXPECT_EQ(expected.angle, 0);
        }
        EXPECT_EQ(Observe(canvas), expected);
        if (fixed) {
            EXPECT_EQ(canvas.document()->UndoCount(), before.undoCount + 1);
            // A fixed selection makes one step named "MoveBlock", and undo returns the state from
            // before the lift.
            EXPECT_EQ(canvas.undoName(), QStringLiteral("MoveBlock"));
            Trigger(view, V::IdEditUndo);
            EXPECT_EQ(Observe(canvas), before);
        }
    }
}
