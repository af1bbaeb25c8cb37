// Fill, border, shadow, emboss and the palette editor end to end through
// an image window, each dialog scripted through UiServices and driven
// through its own controls: OK changes the document as the canvas command
// called directly on a copy does, undo brings it back, Cancel changes
// nothing and pushes no undo step.

#include "subview_props_fixture.h"

#include "controls/shadowctrl.h"
#include "support/mouse_events.h"

using namespace propstest;

TEST_F(PropsCommands, EachCommandIsEnabledWhereItCanAct)
{
    const struct {
        int id;
        std::vector<Fixture> enabled;
        std::vector<Fixture> disabled;
    } rows[] = {
        {V::IdEditFill, {Bare, Selected, Palette16}, {Floating}},
        {V::IdEditBorder, {Bare, Selected, Palette16}, {Floating}},
        {V::IdEditShadow, {Selected}, {Bare, Floating}},
        {V::IdEditEmboss, {Selected}, {Bare, Floating}},
        {V::IdPaletteEdit, {Palette16}, {Bare}},
        {V::IdImageProp, {Bare, Floating, Palette16}, {}},
        {V::IdFrameProperty, {Bare, Floating, Palette16}, {}},
        {V::IdAcceleratorFirst + 5, {Bare, Floating}, {}},
    };
    // Every fixture is opened in turn and checked against each row. A fixture that a row lists
    // neither as enabled nor as disabled is not checked for that row; for example, Selected is
    // left out for IdImageProp and IdPaletteEdit.
    for (Fixture fixture : {Bare, Selected, Floating, Palette16}) {
        COrvelSubView* view = Window(fixture);
        for (const auto& row : rows) {
            const bool on = std::find(row.enabled.begin(), row.enabled.end(), fixture) != row.enabled.end();
            const bool off = std::find(row.disabled.begin(), row.disabled.end(), fixture) != row.disabled.end();
            if (on || off) {
                // This reads the command's enabled state rather than triggering it. The streamed
                // id and fixture name the failing row.
                EXPECT_EQ(view->commands().action(row.id)->isEnabled(), on) << row.id << " on fixture " << fixture;
            }
        }
        Close(view);
    }
}

TEST_F(PropsCommands, CancelChangesNothingAndPushesNoUndoStep)
{
    // Each command runs once on a fixture where it is enabled, so that its dialog really opens and
    // the cancel path is the one exercised.
    const struct {
        int id;
        Fixture fixture;
    } rows[] = {
        {V::IdEditFill, Selected},   {V::IdEditBorder, Bare},    {V::IdEditShadow, Selected},
        {V::IdEditEmboss, Selected}, {V::IdPaletteEdit, Palette16}, {V::IdImageProp, Bare},
        {V::IdFrameProperty, Bare},
    };
    // The border library is loaded so that the border dialog has entries to show. Otherwise it
    // might refuse before Cancel is ever reached.
    UseBorders(QStringLiteral(ORVEL_SOURCE_DIR "/resources"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        COrvelSubView* view = Window(row.fixture);
        const State before = Observe(*view->canvas());
        // The counter is reset for each row, so that the expectation of exactly one run counts
        // only this trigger.
        ui().dialogsRun = 0;
        // The user changes something in the dialog, then thinks better of it.
        Script([](QDialog* d) {
            // Only a dialog that has a line edit gets the typed change. Every other dialog is
            // cancelled as it opened.
            if (auto* edit = d->findChild<QLineEdit*>())
                TypeInto(edit, QStringLiteral("7"));
            Click(d, "CANCELBUTTON");
            return Result(d);
        });
        Trigger(view, row.id);
        EXPECT_EQ(ui().dialogsRun, 1);
        // The queued script must have been consumed by the one dialog, leaving nothing to answer a
        // later one.
        EXPECT_TRUE(ui().dialogs.empty());
        // State compares the document and its undo count together, so this covers both "changes
        // nothing" and "pushes no undo step".
        EXPECT_EQ(Observe(*view->canvas()), before);
        Close(view);
    }
}

TEST_F(PropsCommands, FillAsksForItsColourOnlyInTheBrushModesThatTakeOne)
{
    const struct {
        int mode;
        bool asks;
    } rows[] = {{0, true},   {1, true},   {8, true},   {9, false},  {10, false},
                {11, false}, {12, true},  {13, false}, {14, false},
                // No brush kind, as a remembered brush word hands it on: the
                // engine fills plainly.
                {15, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        COrvelSubView* view = Window(Selected);
        // Bits 24 to 27 of the pen word hold the brush mode. They are cleared and replaced, and
        // the shift binds tighter than the OR. Mode 12, for example, puts 0x0C000000 there, and
        // mode 15 fills all four bits.
        const int32_t pen = (kPen & ~0x0F000000) | row.mode << 24;
        edit().SetBrushFlag(pen);
        const State before = Observe(*view->canvas());
        ui().dialogsRun = 0;
        uint32_t shownFirst = 0;
        Script([&](QDialog* d) {
            auto* dialog = As<CDlgColor>(d);
            // This records what the picker shows before the script changes it, to check that the
            // dialog opens on the current foreground.
            shownFirst = dialog->m_picker->foreground().shown;
            // Picking red 0x33, green 0x66, blue 0xCC returns the word 0xCC6633, with red in the
            // lowest byte.
            PickRgb(dialog->m_picker, 0x33, 0x66, 0xCC);
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, V::IdEditFill);
        // Modes that take no colour must fill without any dialog running.
        EXPECT_EQ(ui().dialogsRun, row.asks ? 1 : 0);
        // When no dialog ran, the script is still queued. Clearing it keeps it from answering a
        // dialog in a later row.
        ui().dialogs.clear();
        // A mode that does not ask falls back to the current foreground kFore as the fill colour.
        const uint32_t colour = row.asks ? 0xCC6633u : kFore;
        if (row.asks) {
            EXPECT_EQ(shownFirst, kFore);
        }

        COrvelCmd& canvas = *view->canvas();
        // The expected document comes from running the fill command directly on a copy of the
        // Selected fixture. It uses the same pen, colour and kSoftEdge arguments the view should
        // send.
        const Doc expected = Direct(Selected, CanvasFill, {pen, int32_t(colour), kSoftEdge}, UndoIdFillArea, UndoPixels);
        EXPECT_EQ(Look(*canvas.document()), expected);
        // This guards against a fill that happens to leave the picture as it was, which would make
        // the equality above prove nothing.
        EXPECT_NE(expected, before.doc);
        EXPECT_EQ(canvas.document()->UndoCount(), before.undoCount + 1);
        EXPECT_EQ(canvas.undoName(), "FillArea");
        EXPECT_TRUE(canvas.isModified());
        // One undo must restore both the pixels and the undo count the fill raised by one.
        view->slotEditUndo();
        EXPECT_EQ(Look(*canvas.document()), before.doc);
        EXPECT_EQ(canvas.document()->UndoCount(), before.undoCount);
        Close(view);
    }
}

TEST_F(PropsCommands, FillOnAPaletteImageTakesTheChosenEntrysIndex)
{
    COrvelSubView* view = Window(Palette16);
    ImageBoard& document = *view->canvas()->document();
    // An entry no other entry shares, picked by its exact colour.
    int entry = -1;
    // The search runs from the last entry down to entry 1 and stops at the first entry whose own
    // colour maps back to it. Entry 0 is excluded, so the chosen entry can never be the one the
    // picker shows first.
    for (int i = document.PaletteCount() - 1; i > 0 && entry < 0; --i) {
        const PaletteEntry& e = document.Palette()[i];
        if (document.NearestPaletteIndex(e.red, e.green, e.blue) == i)
            entry = i;
    }
    // Any palette whose entries all share colours leaves entry at -1, and the test cannot go on.
    ASSERT_GT(entry, 0);
    const PaletteEntry chosen = document.Palette()[entry];
    // A foreground word far outside the palette shows entry 0 first.
    edit().SetForeColor(0x00FFFFFF);
    const State before = Observe(*view->canvas());
    uint32_t shownFirst = 1;
    uint32_t returned = 0;
    Script([&](QDialog* d) {
        auto* dialog = As<CDlgColor>(d);
        shownFirst = dialog->m_picker->foreground().shown;
        PickRgb(dialog->m_picker, chosen.red, chosen.green, chosen.blue);
        Click(d, "OKBUTTON");
        returned = dialog->m_color;
        return Result(d);
    });
    Trigger(view, V::IdEditFill);
    EXPECT_EQ(shownFirst, document.Palette()[0].Color());
    // On a palette image the dialog hands back the entry's index, not its colour, and that index
    // is what the fill command receives.
    EXPECT_EQ(returned, uint32_t(entry));
    EXPECT_EQ(Look(document), Direct(Palette16, CanvasFill, {kPen, entry, kSoftEdge}, UndoIdFillArea, UndoPixels));
    // Rendering the filled document must show the chosen entry's exact colour at the top-left
    // pixel.
    EXPECT_EQ(EngineRender(document).pixel(0, 0), qRgb(chosen.red, chosen.green, chosen.blue));
    view->slotEditUndo();
    EXPECT_EQ(Observe(*view->canvas()).doc, before.doc);
    Close(view);
}

TEST_F(PropsCommands, BorderDrawsTheLibrarysBorderAndUndoesIt)
{
    UseBorders(QStringLiteral(ORVEL_SOURCE_DIR "/resources"));
    CBorderList& library = edit().m_borderList;
    // Row 1 must exist, so the library needs at least two borders.
    ASSERT_GE(library.GetCount(), 2);
    const int row = 1;
    // Slider 50: a scale of 100 + 10 * 50 per mille.
    const int scale = 600;
    CGeoRect insets;
    // The insets are computed with the same row and scale that the dialog sends, so the reference
    // drawing below matches.
    ASSERT_TRUE(library.GetInsets(insets, row, scale));
    // Opposite insets must leave a non-empty inner rectangle inside the picture.
    ASSERT_LT(insets.left + insets.right, kWidth);
    ASSERT_LT(insets.top + insets.bottom, kHeight);

    // Both settings of the ENLARGEIMAGE box are covered: drawing over the picture's edge, and
    // growing the canvas around it.
    for (const bool enlarge : {false, true}) {
        SCOPED_TRACE(enlarge);
        COrvelSubView* view = Window(Bare);
        const State before = Observe(*view->canvas());
        QPixmap handed;
        Script([&](QDialog* d) {
            auto* dialog = As<CDlgBorder>(d);
            handed = dialog->imagePixmap;
            QListWidget* list = dialog->BorderList();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(row)).center());
            TypeInto(dialog->WidthSlider()->editBox(), QStringLiteral("50"));
            if (enlarge) {
                for (QCheckBox* box : d->findChildren<QCheckBox*>())
                    if (box->text() == QLatin1String("ENLARGEIMAGE"))
                        Toggle(box);
            }
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, V::IdEditBorder);
        COrvelCmd& canvas = *view->canvas();
        ImageBoard& document = *canvas.document();
        // The preview the dialog is handed must be the unchanged document picture.
        EXPECT_EQ(handed.toImage().convertToFormat(QImage::Format_RGB32), before.doc.picture);

        // The library's own drawing on the picture, over its edge or around it.
        ImageBoard drawn;
        MakePattern(drawn, kWidth, kHeight);
        // Without enlarging, the border is drawn inward from each edge by its inset.
        CGeoRect inner(insets.left, insets.top, kWidth - insets.right, kHeight - insets.bottom);
        if (enlarge) {
            // Enlarging grows the canvas by the insets on every side, from minus left and minus
            // top to width plus right and height plus bottom. The picture then sits at left and
            // top, so the inner rectangle becomes the original picture's area.
            drawn.OffsetCanvas(CGeoRect(-insets.left, -insets.top, kWidth + insets.right, kHeight + insets.bottom));
            inner = CGeoRect(insets.left, insets.top, insets.left + kWidth, insets.top + kHeight);
        }
        BoardBorderTarget target(drawn);
        library.DrawBorder(target, row, inner, scale, nullptr, 16);
        EXPECT_EQ(EngineRender(document), EngineRender(drawn));
        // The expected undo kind differs between the enlarged case and the plain pixel case.
        EXPECT_EQ(Look(document), Direct(Bare, CanvasBorder, {row, enlarge ? 1 : 0, scale}, UndoIdDrawBorder,
                                         enlarge ? 0x1000b : UndoPixels));
        // Only the enlarged case widens the document, by left plus right.
        EXPECT_EQ(document.Width(), kWidth + (enlarge ? insets.left + insets.right : 0));
        EXPECT_EQ(canvas.undoName(), "DrawBorder");

        view->slotEditUndo();
        EXPECT_EQ(Observe(canvas).doc, before.doc);
        EXPECT_EQ(document.UndoCount(), before.undoCount);
        Close(view);
    }
}

TEST_F(PropsCommands, BorderWithAnEmptyLibrarySaysSoAndSendsNothing)
{
    QTemporaryDir dir;
    // An empty Border subdirectory gives a library with no entries, as the next assertion checks.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Border"));
    UseBorders(dir.path());
    ASSERT_EQ(edit().m_borderList.GetCount(), 0);
    ExpectBorderRefused("NOBORDERS");
}

TEST_F(PropsCommands, BorderWhosePicturesCannotBeReadSaysSoAndSendsNothing)
{
    // A border listed by its description whose pictures are cut off.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Border"));
    QFile film(QStringLiteral(ORVEL_SOURCE_DIR "/resources/Border/film.gif"));
    ASSERT_TRUE(film.open(QIODevice::ReadOnly));
    const QByteArray whole = film.readAll();
    QFile cut(dir.path() + "/Border/cut.gif");
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The last 300 bytes are dropped. The file still lists as a border, but its pictures fail to
    // read.
    cut.write(whole.left(whole.size() - 300));
    cut.close();
    UseBorders(dir.path());
    ASSERT_EQ(edit().m_borderList.GetCount(), 1);
    ExpectBorderRefused("BADBORDER");
    // The library's own warning, once, when the dialog tried the border.
    ASSERT_FALSE(ui().warnings.empty());
    // The warning names the cut file, which places it at the end of the text.
    EXPECT_TRUE(ui().warnings[0].text.endsWith(QStringLiteral("cut.gif")));
}

TEST_F(PropsCommands, ShadowAndEmbossDrawAroundTheSelectionOnly)
{
    const struct {
        int id;
        int code;
        int undoId;
        const char* undoName;
        int emboss;
        // A pointer to the slot lets the bare window call it directly. On Bare these commands are
        // disabled, so Trigger would open no dialog.
        void (V::*slot)();
    } rows[] = {
        {V::IdEditShadow, CanvasShadow, UndoIdDrawShadow, "DrawShadow", 0, &V::slotEditShdow},
        {V::IdEditEmboss, CanvasEmboss, UndoIdDrawEmboss, "DrawEmboss", 1, &V::slotEditEmboss},
    };
    // A fresh script is queued for each dialog, because the script runs once per dialog and both
    // windows open one.
    const auto script = [this](int emboss) {
        Script([emboss](QDialog* d) {
            auto* dialog = As<CDlgShadow>(d);
            EXPECT_EQ(dialog->emboss, emboss);
            // The third type button makes the type 2, the first of the four values expected below.
            QTest::mouseClick(dialog->TypeButtons()->button(2), Qt::LeftButton);
            TypeInto(dialog->Slider(CDlgShadow::kDepthSlider)->editBox(), QStringLiteral("7"));
            TypeInto(dialog->Slider(CDlgShadow::kAngleSlider)->editBox(), QStringLiteral("120"));
            TypeInto(dialog->Slider(CDlgShadow::kTransSlider)->editBox(), QStringLiteral("40"));
            Click(d, "OKBUTTON");
            return Result(d);
        });
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.undoName);
        COrvelSubView* view = Window(Selected);
        COrvelCmd& canvas = *view->canvas();
        const State before = Observe(canvas);
        script(row.emboss);
        Trigger(view, row.id);
        // Arguments go in the order type, depth, angle, transparency: the button and the three
        // typed slider values.
        const Doc expected = Direct(Selected, row.code, {2, 7, 120, 40}, row.undoId, UndoPixels);
        EXPECT_NE(expected, before.doc);
        EXPECT_EQ(Look(*canvas.document()), expected);
        EXPECT_EQ(canvas.undoName(), row.undoName);
        view->slotEditUndo();
        EXPECT_EQ(Observe(canvas).doc, before.doc);
        EXPECT_EQ(canvas.document()->UndoCount(), before.undoCount);
        Close(view);

        // Without a selection the dialog runs, and OK changes nothing.
        COrvelSubView* bare = Window(Bare);
        const State unselected = Observe(*bare->canvas());
        ui().dialogsRun = 0;
        script(row.emboss);
        (bare->*row.slot)();
        EXPECT_EQ(ui().dialogsRun, 1);
        // With no selection, OK must leave both the document and the undo count unchanged.
        EXPECT_EQ(Observe(*bare->canvas()), unselected);
        Close(bare);
    }
}

// What the shadow dialog hands on as it stands (a remembered type outside
// the four profiles, a remembered angle past a turn or depth below 0, the
// 360 a drag gives just under the x axis) reaches the document as the
// engine draws it; the centre's depth 0, which draws nothing, adds no step.
TEST_F(PropsCommands, ShadowAndEmbossTakeWhatTheDialogHandsOnAsTheEngineDrawsIt)
{
    const struct {
        const char* name;
        int emboss;
        std::array<int, 4> remembered; // type, depth, angle, transparency
        QPoint click;                  // on the preview, from its centre; (0, 0): none
        std::array<int, 4> sent;
    } rows[] = {
        {"remembered shadow", 0, {4, -7, 725, 40}, {}, {4, -7, 725, 40}},
        {"remembered emboss", 1, {-2, -3, -90, 10}, {}, {-2, -3, -90, 10}},
        // Half a degree under the x axis, 60 pixels of depth.
        {"dragged shadow", 0, {9, 5, 315, 50}, {120, 1}, {9, 60, 360, 50}},
        {"dragged emboss", 1, {2, 5, 315, 0}, {115, 1}, {2, 57, 360, 0}},
    };
    // Each row's click is an offset from this preview point.
    const QPoint centre(92, 89);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::pair<const char*, int> settings[] = {{"ShadowType", row.remembered[0]},
                                                        {"ShadowDepth", row.remembered[1]},
                                                        {"ShadowAngle", row.remembered[2]},
                                                        {"ShadowTrans", row.remembered[3]}};
        // The four values are written under "Previous" before the window opens, so the dialog
        // starts from them.
        for (const auto& [key, value] : settings)
            WriteSettingInt(QStringLiteral("Previous"), QLatin1String(key), value);
        COrvelSubView* view = Window(Selected);
        COrvelCmd& canvas = *view->canvas();
        const State before = Observe(canvas);
        const QPoint click = row.click;
        Script([click, centre](QDialog* d) {
            auto* dialog = As<CDlgShadow>(d);
            // A null click leaves the remembered values untouched, which is why sent equals
            // remembered in the first two rows.
            if (!click.isNull()) {
                testmouse::Press(dialog->Preview(), centre + click);
                testmouse::Release(dialog->Preview(), centre + click);
            }
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, row.emboss ? V::IdEditEmboss : V::IdEditShadow);

        ImageBoard engine;
        MakePattern(engine, kWidth, kHeight);
        CSelection selection;
        // This rebuilds the ellipse selection at 6,5 to 24,19 on a fresh pattern, so the engine's
        // own drawing can be compared with what the window produced.
        selection.SetRect(6, 5, 24, 19, CSelection::KindEllipse);
        selection.BuildMask();
        CGeoRect out;
        const auto& [type, depth, angle, trans] = row.sent;
        if (row.emboss)
            ASSERT_TRUE(engine.DrawEmbossInRect(selection.OrderedRect(), &selection.mask, type, depth, angle, trans, out));
        else
            ASSERT_TRUE(engine.DrawShadowInRect(selection.OrderedRect(), &selection.mask, type, depth, angle, trans, out));
        const QImage drawn = EngineRender(engine);
        // The reference must differ from the starting picture, or matching it would prove nothing.
        ASSERT_NE(drawn, before.doc.picture);
        EXPECT_EQ(Look(*canvas.document()).picture, drawn);
        EXPECT_EQ(canvas.document()->UndoCount(), before.undoCount + 1);
        EXPECT_EQ(canvas.undoName(), row.emboss ? "DrawEmboss" : "DrawShadow");
        view->slotEditUndo();
        EXPECT_EQ(Observe(canvas).doc, before.doc);
        Close(view);
    }

    // A click on the centre: depth 0, handed on and remembered, draws nothing.
    for (const int emboss : {0, 1}) {
        COrvelSubView* view = Window(Selected);
        const State before = Observe(*view->canvas());
        Script([centre](QDialog* d) {
            auto* dialog = As<CDlgShadow>(d);
            testmouse::Press(dialog->Preview(), centre);
            testmouse::Release(dialog->Preview(), centre);
            // A click on the preview's centre sets the depth to 0 before OK.
            EXPECT_EQ(dialog->depth, 0);
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, emboss ? V::IdEditEmboss : V::IdEditShadow);
        // The depth of 0 is still saved. The -1 default would show if nothing had been written.
        EXPECT_EQ(ReadSettingInt(QStringLiteral("Previous"), QStringLiteral("ShadowDepth"), -1), 0);
        // With depth 0 the document and its undo count stay exactly as before.
        EXPECT_EQ(Observe(*view->canvas()), before);
        Close(view);
    }
}

TEST_F(PropsCommands, PaletteEditorChangesThePaletteAndWhatTheWindowShows)
{
    COrvelSubView* view = Window(Palette16);
    COrvelCmd& canvas = *view->canvas();
    ImageBoard& document = *canvas.document();
    // This grabs the canvas widget and crops the picture area from the view position of pixel 0,0.
    // At zoom 100 that area is exactly kWidth by kHeight, which the next assertion ensures.
    const auto shown = [&] { return Grab(canvas).copy(QRect(ViewPixel(canvas, 0, 0), QSize(kWidth, kHeight))); };
    ASSERT_EQ(canvas.zoom(), 100);
    const State before = Observe(canvas);
    const QImage shownBefore = shown();
    // Before the edit, the window must show exactly the document picture, so later differences
    // come from the palette.
    ASSERT_EQ(shownBefore, before.doc.picture);
    // The entry of the top-left pixel becomes magenta, and the last entry
    // (1, 2, 3), so that the whole palette has to reach the image.
    const int entry = int(document.GetPixel(0, 0));
    const int last = 15;
    ASSERT_NE(entry, last);
    // If the entry were already magenta, the edit would not visibly change the window.
    ASSERT_NE(document.Palette()[entry].Color(), 0xFF00FFu);

    Script([&](QDialog* d) {
        auto* dialog = As<CDlgPalEdit>(d);
        EXPECT_EQ(dialog->entryCount, 16);
        // The dialog is shown so that its swatches are laid out and can take the clicks.
        dialog->show();
        CIconList* swatches = dialog->Swatches();
        QTest::mouseClick(swatches, Qt::LeftButton, {}, swatches->cellRect(entry).center());
        PickRgb(dialog->Picker(), 255, 0, 255);
        QTest::mouseClick(swatches, Qt::LeftButton, {}, swatches->cellRect(last).center());
        PickRgb(dialog->Picker(), 1, 2, 3);
        Click(d, "OKBUTTON");
        return Result(d);
    });
    Trigger(view, V::IdPaletteEdit);

    std::vector<int32_t> words;
    for (int i = 0; i < 16; ++i) {
        // Each expected entry starts from the palette before the edit, with only the two edited
        // entries replaced.
        PaletteEntry e = PaletteEntry::FromColor(before.doc.palette[size_t(i)]);
        if (i == entry)
            e = PaletteEntry::FromColor(0xFF00FF);
        if (i == last)
            e = PaletteEntry::FromColor(0x030201);
        int32_t word = 0;
        // The four bytes of each entry are copied raw into one int32. These words are the
        // arguments the set-palette command receives.
        std::memcpy(&word, &e, 4);
        words.push_back(word);
    }
    // All 16 words are sent, not just the two changed entries.
    EXPECT_EQ(Look(document), Direct(Palette16, CanvasSetPalette, words, UndoIdEditPalette, UndoPalette));
    EXPECT_EQ(document.Palette()[entry].Color(), 0xFF00FFu);
    EXPECT_EQ(document.Palette()[last].Color(), 0x030201u);
    EXPECT_EQ(canvas.undoName(), "EditPalette");
    EXPECT_TRUE(canvas.isModified());
    const QImage shownAfter = shown();
    EXPECT_EQ(shownAfter, EngineRender(document));
    // The window's top-left pixel now shows the new magenta of its entry.
    EXPECT_EQ(shownAfter.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_NE(shownAfter, shownBefore);

    view->slotEditUndo();
    // Undo must restore both the palette and what the window shows.
    EXPECT_EQ(Observe(canvas).doc, before.doc);
    EXPECT_EQ(shown(), shownBefore);
    Close(view);
}
