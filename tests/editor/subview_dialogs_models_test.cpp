// The Image menu's colour models, palette load and multiple crop through a
// real image window: the palette selection dialog and the all-frames
// question scripted through UiServices, palette files written by our own
// codecs, and the cells of a grid opened as windows.

#include "subview_dialogs_fixture.h"

#include "dialogs/dlgmulticrop.h"
#include "dialogs/dlgselectpal.h"
#include "engine/codecs/codec_support.h"
#include "engine/codecs/codecerrors.h"
#include "engine/colordepth.h"
#include "engine/palettes.h"
#include "engine/undostep.h"
#include "foundation/core/pathutil.h"

#include <QFile>
#include <cstring>

using namespace dialogcmdtest;
using namespace dlgtest;

namespace {

// Undo flags expected when a colour-model step covers only the current frame; kEveryPlane adds
// UndoAllPlanes, and the cases below pair it with every conversion that carries ReduceAllFrames.
constexpr int kWholePlane = UndoPixels | UndoGeometry | UndoPalette | UndoPosition;
constexpr int kEveryPlane = UndoAllPlanes | kWholePlane;

// A second frame of its own pattern, the first one current.
void TwoFrames(COrvelCmd& canvas)
{
    // The second frame gets a pattern that differs from the first, so a conversion over all frames
    // visibly changes both; e.g. pixel (2, 3) is 0x12 | 0x0F00 | 0x400000 = 0x400F12.
    ImageBoard& d = *canvas.document();
    d.InsertFrame(false, 1, 1, true);
    for (int y = 0; y < d.Height(); ++y) {
        for (int x = 0; x < d.Width(); ++x)
            d.SetPixel(x, y, uint32_t(x * 9) | uint32_t(y * 5) << 8 | 0x400000);
    }
    // Makes frame 0 current again, so the commands act on the first frame while a second one
    // exists for the all-frames choice.
    d.GotoFrame(0, 0);
}

void Reduce(COrvelCmd& canvas, int count, const PaletteEntry* palette, int flags)
{
    // ConvertColorDepth must return 1 for the setup to count; a failed conversion stops the helper
    // with a fatal failure under the caller's trace.
    ASSERT_EQ(ConvertColorDepth(*canvas.document(), count, palette, flags, 0), 1);
}

void Mono(COrvelCmd& canvas) { Reduce(canvas, 2, nullptr, ReduceBuildPalette); }
void Palette16(COrvelCmd& canvas) { Reduce(canvas, 16, nullptr, ReduceBuildPalette); }
void Palette256(COrvelCmd& canvas) { Reduce(canvas, 256, nullptr, ReduceBuildPalette); }
void Grey(COrvelCmd& canvas) { Reduce(canvas, 256, nullptr, ReduceGrey); }
// Both frames become 16-colour palette frames, so a true-colour conversion has other frames to ask
// about.
void TwoPaletteFrames(COrvelCmd& canvas)
{
    TwoFrames(canvas);
    Reduce(canvas, 16, nullptr, ReduceBuildPalette | ReduceAllFrames);
}

std::vector<PaletteEntry> BuiltinEntries(BuiltinPaletteKind kind, int count)
{
    // Sized to count before the builtin table fills it, so the Macintosh case can compare all 256
    // entries word for word.
    std::vector<PaletteEntry> entries(static_cast<size_t>(count));
    BuiltinPalette(kind, entries.data(), count);
    return entries;
}

// The colour-model block: count, flags, then the entries when there are any.
Words ModelBlock(int count, int flags, const std::vector<PaletteEntry>& palette)
{
    // The first two words are the header; an empty palette gives a 2-word block, as in the
    // computed-colours case where the entries are not sent.
    Words block{count, flags};
    for (const PaletteEntry& e : palette) {
        int32_t word;
        // Each 4-byte PaletteEntry is copied bit for bit into one word, so the block's layout
        // follows the struct's byte order; blackWhite gives {2, flags, black, white}.
        std::memcpy(&word, &e, sizeof word);
        block.push_back(word);
    }
    return block;
}

std::vector<PaletteEntry> GreyRamp()
{
    std::vector<PaletteEntry> ramp;
    // 256 entries whose three colour bytes all equal the index, the fourth byte 0: entry 128 is
    // {128, 128, 128, 0}.
    for (int i = 0; i < 256; ++i)
        ramp.push_back({uint8_t(i), uint8_t(i), uint8_t(i), 0});
    return ramp;
}

void ChooseSource(QDialog* d, const char* name)
{
    // Picks a palette source radio by object name with a click at a fixed point near the button's
    // top left.
    QTest::mouseClick(d->findChild<QRadioButton*>(QString::fromLatin1(name)), Qt::LeftButton, {}, QPoint(6, 7));
}

class ColourModels : public DialogCommandTest {};

} // namespace

// The state the command would only repeat: no dialog, no question, no step.
TEST_F(ColourModels, NothingHappensWhenTheDocumentIsAlreadyInTheModel)
{
    // In every row the document must end as before, with no all-frames question; "asks" tells only
    // whether the palette dialog runs on the way.
    const struct {
        const char* what;
        int id;
        Prepare setup;
        bool asks;
    } rows[] = {
        {"mono of 2 colours", V::IdImageMono, Mono, false},
        {"grey of a grey ramp", V::IdImageGray, Grey, false},
        {"16 colours of 16", V::IdImage16Color, Palette16, false},
        {"256 colours of 256", V::IdImage256Color, Palette256, false},
        {"true colour of true colour", V::IdImage24BitColor, nullptr, false},
        // Still asked: a grey ramp is no 256-colour palette, 2 colours are not 16.
        {"256 colours of a grey ramp", V::IdImage256Color, Grey, true},
        {"16 colours of 2", V::IdImage16Color, Mono, true},
        {"mono of 16 colours", V::IdImageMono, Palette16, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        COrvelSubView* view = Window(row.setup);
        const DocState before = Observe(*view->canvas());
        // Reset per row so the count checked below is this row's alone.
        ui().dialogsRun = 0;
        Trigger(view, row.id);
        EXPECT_EQ(ui().dialogsRun, row.asks ? 1 : 0);
        EXPECT_TRUE(ui().questions.empty());
        EXPECT_EQ(Observe(*view->canvas()), before);
    }
}

TEST_F(ColourModels, ThePaletteDialogChoosesPaletteFramesAndDithering)
{
    // The 2-colour palette the mono conversion is expected to send as its entries.
    const std::vector<PaletteEntry> blackWhite{{0, 0, 0, 0}, {255, 255, 255, 0}};
    const struct {
        const char* what;
        int id;
        Controls set;
        int undoId;
        int undoFlags;
        Words block;
    } cases[] = {
        // Two frames: all of them, sharing the Windows palette of 2 colours.
        {"mono", V::IdImageMono, nullptr, UndoIdMono, kEveryPlane,
         ModelBlock(2, ReduceSharedPalette | ReduceAllFrames, blackWhite)},
        {"16 computed colours, this frame", V::IdImage16Color,
         [](QDialog* d) {
             ChooseSource(d, "ORDER");
             // ALLFRAME starts checked, as the mono case shows with no controls set; toggling it
             // clears ReduceAllFrames and narrows the step to kWholePlane.
             Toggle(d->findChild<QCheckBox*>(QStringLiteral("ALLFRAME")));
         },
         UndoId16Color, kWholePlane, ModelBlock(16, ReduceSharedPalette | ReduceBuildPalette, {})},
        {"256 Macintosh colours, dithered", V::IdImage256Color,
         [](QDialog* d) {
             ChooseSource(d, "MAC");
             // Row 1 of the dither list is expected to add ReduceFloydSteinberg to the block.
             ChooseRow(d->findChild<QComboBox*>(QStringLiteral("DITHERTYPECOMBOBOX")), 1);
         },
         UndoId256Color, kEveryPlane,
         ModelBlock(256, ReduceSharedPalette | ReduceAllFrames | ReduceFloydSteinberg,
                    BuiltinEntries(PaletteMacintosh, 256))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The twin is built with the same setup and receives the expected command directly, so the
        // two windows must end equal.
        COrvelSubView* twin = Twin(TwoFrames);
        COrvelSubView* view = Window(TwoFrames);
        const DocState before = Observe(*view->canvas());
        // Runs inside the dialog before its button is pressed: both frames must be counted, the
        // colour count must match the block's first word, then the case's own controls are set; c
        // is captured by reference and used only within this iteration.
        const Controls check = [&c](QDialog* d) {
            CDlgSelectPal* dialog = As<CDlgSelectPal>(d);
            EXPECT_EQ(dialog->frameCount, 2);
            EXPECT_EQ(dialog->colorCount, c.block[0]);
            if (c.set)
                c.set(d);
        };

        // Cancel first with a bare script: the document must stay unchanged before the same
        // command is run with OK.
        ui().dialogs.push_back(Script(check, "CANCELBUTTON"));
        Trigger(view, c.id);
        EXPECT_EQ(Observe(*view->canvas()), before);

        ui().dialogs.push_back(Script(check, "OKBUTTON"));
        Trigger(view, c.id);
        // Applies the expected undo id, flags, command and block to the twin; any difference in
        // what the dialog produced shows up as unequal states below.
        Send(twin, c.undoId, c.undoFlags, CanvasColorModel, c.block);
        const DocState after = Observe(*view->canvas());
        // The resulting palette holds exactly the requested count, e.g. 2 entries for mono.
        EXPECT_EQ(after.palette.size(), size_t(c.block[0]));
        EXPECT_EQ(after, Observe(*twin->canvas()));
        Trigger(view, V::IdEditUndo);
        EXPECT_EQ(Observe(*view->canvas()), before);
    }
}

// Grey and true colour ask about the other frames only when there are some.
TEST_F(ColourModels, GreyAndTrueColourAskAboutAllFrames)
{
    using B = UiServices::Button;
    // A case with answer NoButton expects no question at all; converts is false only for the
    // Cancel answers, which must leave the document as it was.
    const struct {
        const char* what;
        int id;
        Prepare setup;
        B answer;           // NoButton: no question expected
        bool converts;
        int undoId;
        int undoFlags;
        Words block;
    } cases[] = {
        {"grey of one frame", V::IdImageGray, nullptr, UiServices::NoButton, true, UndoIdGray, kWholePlane,
         ModelBlock(256, ReduceGrey, GreyRamp())},
        {"grey of all frames", V::IdImageGray, TwoFrames, UiServices::Yes, true, UndoIdGray, kEveryPlane,
         ModelBlock(256, ReduceGrey | ReduceAllFrames, GreyRamp())},
        {"grey of this frame", V::IdImageGray, TwoFrames, UiServices::No, true, UndoIdGray, kWholePlane,
         ModelBlock(256, ReduceGrey, GreyRamp())},
        {"grey cancelled", V::IdImageGray, TwoFrames, UiServices::Cancel, false, 0, 0, {}},
        {"true colour of this frame", V::IdImage24BitColor, TwoPaletteFrames, UiServices::No, true,
         UndoId24BitColor, kWholePlane, {0, 0}},
        {"true colour of all frames", V::IdImage24BitColor, TwoPaletteFrames, UiServices::Yes, true,
         UndoId24BitColor, kEveryPlane, {0, ReduceAllFrames}},
        {"true colour cancelled", V::IdImage24BitColor, TwoPaletteFrames, UiServices::Cancel, false, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COrvelSubView* twin = Twin(c.setup);
        COrvelSubView* view = Window(c.setup);
        const DocState before = Observe(*view->canvas());
        // Cleared so the question list and dialog count reflect this case alone.
        ui().questions.clear();
        ui().dialogsRun = 0;
        if (c.answer != UiServices::NoButton)
            ui().answers.push_back(c.answer);
        Trigger(view, c.id);
        // Grey and true colour never open the palette dialog; they only ask the question.
        EXPECT_EQ(ui().dialogsRun, 0);
        if (c.answer == UiServices::NoButton) {
            EXPECT_TRUE(ui().questions.empty());
        } else {
            ASSERT_EQ(ui().questions.size(), 1u);
            EXPECT_EQ(ui().questions[0].caption, QStringLiteral("Orvel"));
            // Both grey and true colour are expected to ask with the same text key.
            EXPECT_EQ(ui().questions[0].text, QStringLiteral("SIDS_CHECK_ALLFRAMEGRAY"));
        }
        if (!c.converts) {
            EXPECT_EQ(Observe(*view->canvas()), before);
            continue;
        }
        Send(twin, c.undoId, c.undoFlags, CanvasColorModel, c.block);
        EXPECT_EQ(Observe(*view->canvas()), Observe(*twin->canvas()));
        // The per-frame colour counts must actually change, so an equal twin cannot hide a
        // conversion that did nothing.
        EXPECT_NE(Observe(*view->canvas()).frameColours, before.frameColours);
        Trigger(view, V::IdEditUndo);
        EXPECT_EQ(Observe(*view->canvas()), before);
    }
}

// ---- Palette load ----

namespace {

// A small palette image of count entries, saved by our own writer.
std::vector<PaletteEntry> WritePaletteFile(const QString& path, int count, int seed)
{
    // Entry i is {i*13 + seed, 200 - i*7, seed*3 + i, 0}, truncated to bytes; for count 16 and
    // seed 5, entry 0 is {5, 200, 15, 0} and entry 15 is {200, 95, 30, 0}.
    std::vector<PaletteEntry> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        entries[size_t(i)] = {uint8_t(i * 13 + seed), uint8_t(200 - i * 7), uint8_t(seed * 3 + i), 0};
    ImageBoard board;
    // A 4 x 4 board of 8 bits per pixel when more than 16 entries are needed, otherwise 4 bits, so
    // the saved file carries exactly count palette entries.
    board.Create(4, 4, count > 16 ? 8 : 4, 0, 0, StyleDefault, false, count, entries.data());
    EXPECT_EQ(board.SaveFile(path, FileTypeFromName(path)), CodecError::Ok);
    return entries;
}

} // namespace

TEST_F(ColourModels, PaletteLoadTakesTheFilesFirstPalette)
{
    const QString gif16 = Path(QStringLiteral("sixteen.gif"));
    const QString gif4 = Path(QStringLiteral("four.gif"));
    const QString broken = Path(QStringLiteral("broken.gif"));
    const QString photo = Path(QStringLiteral("photo.jpg"));
    const std::vector<PaletteEntry> sixteen = WritePaletteFile(gif16, 16, 5);
    // A hand-made GIF whose global palette has only 4 entries.
    QFile small(gif4);
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    // The 2 x 2 image uses indexes 0 to 3, all within the 4-entry palette.
    small.write(codectest::GifBuilder().Header(2, 2, 2).Image(0, 0, 2, 2, {0, 1, 2, 3}).Trailer().Data());
    small.close();
    std::vector<PaletteEntry> four;
    // The entries the loaded palette is expected to hold for this file.
    for (int i = 0; i < 4; ++i)
        four.push_back({uint8_t(255 - i), uint8_t(i * 3), uint8_t(i * 7), 0});
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Text content with a .gif name: expected to raise the no-palette warning naming the file.
    file.write("not a picture");
    file.close();
    QFile jpeg(photo);
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
    // A few bytes under a .jpg name; the case expects neither a warning nor a change.
    jpeg.write("\xFF\xD8\xFF\xE0");
    jpeg.close();

    // With two files chosen only the first is read; entries null means the document must stay as
    // before.
    const struct {
        const char* what;
        QStringList chosen;
        const std::vector<PaletteEntry>* entries;   // none: nothing changes
        bool warns;
    } cases[] = {
        {"16 entries", {gif16, gif4}, &sixteen, false},
        // Only as many entries as the file has; the others stay.
        {"4 entries", {gif4}, &four, false},
        {"a file that cannot be read", {broken}, nullptr, true},
        {"another type", {photo}, nullptr, false},
        {"nothing chosen", {}, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COrvelSubView* twin = Twin(Palette16);
        COrvelSubView* view = Window(Palette16);
        const DocState before = Observe(*view->canvas());
        ui().warnings.clear();
        // The list the file dialog will return for this case; an empty list stands for no file
        // chosen.
        ui().fileNameLists.push_back(c.chosen);
        // Cleared so exactly one file dialog is recorded per command.
        ui().fileDialogs.clear();
        Trigger(view, V::IdPaletteLoad);
        // The key names the dialog; the caption is the toolkit's own.
        ASSERT_EQ(ui().fileDialogs.size(), 1u);
        EXPECT_EQ(ui().fileDialogs[0].caption, QString());
        EXPECT_EQ(ui().fileDialogs[0].objectName, QStringLiteral("IDS_OPENPAL_TITLE"));
        if (c.warns) {
            ASSERT_EQ(ui().warnings.size(), 1u);
            EXPECT_EQ(ui().warnings[0].caption, QStringLiteral("Orvel"));
            EXPECT_EQ(ui().warnings[0].text, SubstituteArg(QStringLiteral("IDS_NOPALETTE_INFILE"), broken));
        } else {
            EXPECT_TRUE(ui().warnings.empty());
        }
        if (!c.entries) {
            EXPECT_EQ(Observe(*view->canvas()), before);
            continue;
        }
        // ModelBlock's two header words are dropped, leaving just the entries that
        // CanvasSetPalette takes.
        const Words withHeader = ModelBlock(0, 0, *c.entries);
        Send(twin, UndoIdEditPalette, UndoPalette, CanvasSetPalette, Words(withHeader.begin() + 2, withHeader.end()));
        const DocState after = Observe(*view->canvas());
        EXPECT_EQ(after, Observe(*twin->canvas()));
        ASSERT_EQ(after.palette.size(), 16u);
        for (size_t i = 0; i < 16; ++i)
            EXPECT_EQ(after.palette[i], i < c.entries->size() ? (*c.entries)[i].Color() : before.palette[i]) << i;
        Trigger(view, V::IdEditUndo);
        EXPECT_EQ(Observe(*view->canvas()), before);
    }
}

// A palette given to a frame that holds it already changes nothing: no
// step, the image left unmodified; a frame of another palette still takes it.
TEST_F(ColourModels, TheirOwnPaletteGivenToGreyFramesChangesNothing)
{
    const QString rampFile = Path(QStringLiteral("ramp.gif"));
    {
        ImageBoard board;
        const std::vector<PaletteEntry> ramp = GreyRamp();
        // An 8-bit board of 256 grey entries saved as the palette file, scoped so the board is
        // gone before the windows open.
        ASSERT_EQ(board.Create(4, 4, 8, 0, 0, StyleDefault, false, 256, ramp.data()), 1);
        ASSERT_EQ(board.SaveFile(rampFile, FileTypeFromName(rampFile)), CodecError::Ok);
    }
    const auto greyFrames = [](COrvelCmd& canvas) {
        TwoFrames(canvas);
        Reduce(canvas, 256, nullptr, ReduceGrey | ReduceAllFrames);
    };
    // Only frame 0 is reduced to grey; the second frame stays true colour.
    const auto greyBesideTrueColour = [](COrvelCmd& canvas) {
        TwoFrames(canvas);
        Grey(canvas);
    };
    const struct {
        const char* what;
        Prepare setup;
        bool allFrames;
        bool changes;
    } cases[] = {
        {"one grey frame", Grey, false, false},
        {"every grey frame", greyFrames, true, false},
        {"this grey frame", greyBesideTrueColour, false, false},
        {"every frame, one of them true colour", greyBesideTrueColour, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COrvelSubView* view = Window(c.setup);
        COrvelCmd& canvas = *view->canvas();
        const DocState before = Observe(canvas);
        ui().fileNameLists.push_back({rampFile});
        // The USR source with LOADBUTTON opens the file dialog, which returns rampFile; ALLFRAME
        // is toggled only when enabled and not already as the case wants.
        ui().dialogs.push_back(Script([&c](QDialog* d) {
            ChooseSource(d, "USR");
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("LOADBUTTON")), Qt::LeftButton);
            auto* all = d->findChild<QCheckBox*>(QStringLiteral("ALLFRAME"));
            if (all->isEnabled() && all->isChecked() != c.allFrames)
                Toggle(all);
        }, "OKBUTTON"));
        Trigger(view, V::IdImage256Color);
        // At least one dialog ran; the palette dialog and the file dialog may both be counted.
        EXPECT_GT(ui().dialogsRun, 0);
        if (!c.changes) {
            EXPECT_EQ(Observe(canvas), before);
            // Neither a step nor the modified flag: the frames already hold this palette.
            EXPECT_FALSE(canvas.isModified());
            continue;
        }
        EXPECT_EQ(canvas.document()->UndoCount(), before.undoCount + 1);
        // The true-colour second frame also took the 256-entry palette.
        EXPECT_EQ(Observe(canvas).frameColours, std::vector<int>({256, 256}));
        EXPECT_TRUE(canvas.isModified());
    }
}

// ---- Multiple crop ----

namespace {

class MultipleCrop : public DialogCommandTest {
protected:
    // The grid dialog scripted to columns x rows, each cell a window or not.
    void ScriptGrid(const char* columns, const char* rows, bool separate)
    {
        // Captured by value because the script runs later, after ScriptGrid has returned; the
        // pointers are string literals.
        ui().dialogs.push_back(Script([=](QDialog* d) {
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("NcolumnsEdit")), QString::fromLatin1(columns));
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("NrowsEdit")), QString::fromLatin1(rows));
            // FILEDIV starts unchecked: checked gives one window per cell, unchecked one window
            // with a frame per cell, as the tests below show.
            if (separate)
                Toggle(d->findChild<QCheckBox*>(QStringLiteral("FILEDIV")));
        }, "OKBUTTON"));
    }
    // The windows opened after the first count ones.
    std::vector<COrvelSubView*> OpenedAfter(qsizetype count) const
    {
        std::vector<COrvelSubView*> views;
        const QList<COrvelViewBase*> all = m_window->views();
        // Relies on new windows being appended to views(); qobject_cast yields null for a view
        // that is not a COrvelSubView, which the callers check.
        for (qsizetype i = count; i < all.size(); ++i)
            views.push_back(qobject_cast<COrvelSubView*>(all[i]));
        return views;
    }
};

void AlphaWorked(COrvelCmd& canvas)
{
    // Adds an alpha channel, which becomes the working plane as the multiple crop test below
    // expects.
    canvas.document()->AddChannelToCurrent();
}

} // namespace

TEST_F(MultipleCrop, AThreeByTwoGridOpensSixWindowsOfTheCells)
{
    // Worked on in its alpha channel: the cells still come from the picture.
    COrvelSubView* view = Window(AlphaWorked, 300, 200);
    ImageBoard& document = *view->canvas()->document();
    // The picture is rendered from channel 0, then channel 1 (the alpha channel) is made current
    // again before the snapshot.
    document.ChangeChannel(0);
    const QImage picture = EngineRender(document);
    document.ChangeChannel(1);
    const DocState before = Observe(*view->canvas());
    const qsizetype windows = m_window->views().size();

    ui().dialogs.push_back(Script(nullptr, "CANCELBUTTON"));
    Trigger(view, V::IdImageMultiCrop);
    // Cancel opens no window.
    EXPECT_EQ(m_window->views().size(), windows);

    ScriptGrid("3", "2", true);
    Trigger(view, V::IdImageMultiCrop);
    const std::vector<COrvelSubView*> cells = OpenedAfter(windows);
    ASSERT_EQ(cells.size(), 6u);
    // Cell captions are the caption without its extension plus "-row-column", counted from 1.
    QString base = view->caption();
    RemoveExtension(base);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            COrvelSubView* cell = cells[size_t(r * 3 + c)];
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->caption(), base + QString::asprintf("-%d-%d", r + 1, c + 1));
            // A 300 x 200 image in 3 x 2 cells gives 100 x 100 cells; cell r = 1, c = 2 is "-2-3"
            // and starts at (200, 100).
            EXPECT_EQ(EngineRender(*cell->canvas()->document()), picture.copy(c * 100, r * 100, 100, 100))
                << r << "," << c;
        }
    }
    // The document is as it was, its alpha channel still worked on, no step.
    EXPECT_EQ(Observe(*view->canvas()), before);
}

TEST_F(MultipleCrop, OneWindowHoldsTheCellsAsFrames)
{
    COrvelSubView* view = Window(nullptr, 300, 200);
    const qsizetype windows = m_window->views().size();
    ScriptGrid("3", "2", false);
    Trigger(view, V::IdImageMultiCrop);
    const std::vector<COrvelSubView*> opened = OpenedAfter(windows);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->canvas()->document()->FrameCount(), 6);
}

// Cells past the frame limit are left out, and the window still opens on
// the first cell: 20 x 20 cells of 15 x 10 pixels give 257 frames.
TEST_F(MultipleCrop, OneWindowStopsAtTheFrameLimitOnItsFirstFrame)
{
    COrvelSubView* view = Window(nullptr, 300, 200);
    const QImage picture = EngineRender(*view->canvas()->document());
    const qsizetype windows = m_window->views().size();
    // 300 / 20 = 15 and 200 / 20 = 10, so 400 cells of 15 x 10 pixels, more than the frame limit.
    ScriptGrid("20", "20", false);
    Trigger(view, V::IdImageMultiCrop);
    const std::vector<COrvelSubView*> opened = OpenedAfter(windows);
    ASSERT_EQ(opened.size(), 1u);
    ImageBoard& frames = *opened[0]->canvas()->document();
    ASSERT_EQ(frames.FrameCount(), ImageBoard::kMaxFrames);
    EXPECT_EQ(frames.CurrentFrame(), 0);
    EXPECT_EQ(EngineRender(frames), picture.copy(0, 0, 15, 10));
    // The last frame is cell 256: row 12, column 16.
    frames.GotoFrame(ImageBoard::kMaxFrames - 1, 0);
    // With 20 cells per row, index 256 is row 256 / 20 = 12, column 256 % 20 = 16, starting at
    // (240, 120).
    EXPECT_EQ(EngineRender(frames), picture.copy(16 * 15, 12 * 10, 15, 10));
}

// More than 64 windows are asked for first; No opens none.
TEST_F(MultipleCrop, ManyWindowsAreAskedFor)
{
    COrvelSubView* view = Window(nullptr, 300, 200);
    const qsizetype windows = m_window->views().size();
    ui().answers.push_back(UiServices::No);
    // 9 x 8 = 72 separate windows, over 64, so the question is raised before any window opens.
    ScriptGrid("9", "8", true);
    Trigger(view, V::IdImageMultiCrop);
    ASSERT_EQ(ui().questions.size(), 1u);
    // Only the start is checked, the text being followed by more after the key.
    EXPECT_TRUE(ui().questions[0].text.startsWith(QLatin1String("SIDS_MULTICROP_MANYWINDOWS")));
    EXPECT_EQ(m_window->views().size(), windows);
}

// Without a palette on the working plane there is nothing to load into: the
// file is still asked for and read, but no undo step is made, even when the
// slot is called (the menu item is disabled then).
TEST_F(ColourModels, PaletteLoadNeedsAPaletteOnTheWorkingPlane)
{
    const QString gif16 = Path(QStringLiteral("sixteen.gif"));
    WritePaletteFile(gif16, 16, 5);
    // A palette image whose working plane is its alpha channel, beside the true-colour default
    // setup.
    const Prepare alphaOfPalette = [](COrvelCmd& canvas) {
        Palette16(canvas);
        canvas.document()->AddChannelToCurrent();
    };
    for (const Prepare& setup : {Prepare(), alphaOfPalette}) {
        COrvelSubView* view = Window(setup);
        const DocState before = Observe(*view->canvas());
        ui().fileNameLists.clear();
        ui().fileNameLists.push_back({gif16});
        // The slot is called directly, since the menu action is disabled for both setups.
        view->slotImagePaletteLoad();
        // The queued file name was consumed, so the file dialog still ran.
        EXPECT_TRUE(ui().fileNameLists.empty());
        EXPECT_TRUE(ui().warnings.empty());
        EXPECT_EQ(Observe(*view->canvas()), before);
    }
}
