// The canvas commands: built-in palettes, frame and channel steps that
// refuse before their undo step, selection commands, the edit commands on
// fixed and floating selections, turning a floating selection, and the
// clipboard round trip through Qt's clipboard to Paste as New Image.

#include "canvas_fixture.h"

#include "editor/canvas/canvas_command.h"
#include "engine/colordepth.h"
#include "engine/palettes.h"
#include "foundation/core/colormodels.h"

#include <QClipboard>

using namespace canvastest;

namespace {

class CanvasCommands : public ImageWindowTest {
protected:
    void SetUp() override
    {
        ImageWindowTest::SetUp();
        QGuiApplication::clipboard()->clear();
        m_view = NewWindow(24, 16);
        m_canvas = m_view->canvas();
    }

    COrvelSubView* NewWindow(int width, int height)
    {
        COrvelSubView* view = m_window->createSubView(CDocumentSource::blank(nullptr), QString());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        MakePattern(*view->canvas()->document(), width, height);
        view->canvas()->refreshAfterResize();
        return view;
    }
    ImageBoard& Doc() { return *m_canvas->document(); }
    void Select(int l, int t, int r, int b, int kind = CSelection::KindRect)
    {
        m_canvas->selection().SetRect(l, t, r - 1, b - 1, kind);
        m_canvas->toggleOutline(m_canvas->selection(), true);
    }
    std::vector<uint32_t> Palette()
    {
        std::vector<uint32_t> colours;
        for (int i = 0; i < Doc().PaletteCount(); ++i)
            colours.push_back(Doc().Palette()[i].Color());
        return colours;
    }
    static std::vector<uint32_t> Table(BuiltinPaletteKind kind, int count)
    {
        std::vector<PaletteEntry> entries(size_t(BuiltinPaletteSize(kind)));
        BuiltinPalette(kind, entries.data(), int(entries.size()));
        std::vector<uint32_t> colours;
        for (int i = 0; i < count; ++i)
            colours.push_back(entries[size_t(i)].Color());
        return colours;
    }

    COrvelSubView* m_view = nullptr;
    COrvelCmd* m_canvas = nullptr;
};

} // namespace

TEST_F(CanvasCommands, BuiltInPalettesReplaceAsManyEntriesAsBothPalettesHold)
{
    ConvertColorDepth(Doc(), 256, nullptr, 0, 0);
    ASSERT_EQ(Doc().PaletteCount(), 256);
    const std::vector<uint32_t> before = Palette();
    m_canvas->useWebPalette();
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("ChangetoWebPalette"));
    std::vector<uint32_t> expected = Table(PaletteWeb, 216);
    expected.insert(expected.end(), before.begin() + 216, before.end());
    EXPECT_EQ(Palette(), expected);
    m_canvas->useWindowsPalette();
    EXPECT_EQ(Palette(), Table(PaletteWindows, 256));
    // Entry 9 of the Windows table is sky blue.
    EXPECT_EQ(Palette()[9], 0xF0CAA6u);
    m_canvas->useMacPalette();
    EXPECT_EQ(Palette(), Table(PaletteMacintosh, 256));
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("ChangetoMacPalette"));
    m_canvas->undoLast();
    EXPECT_EQ(Palette(), Table(PaletteWindows, 256));
}

TEST_F(CanvasCommands, SmallPalettesTakeTheSixteenColourTableAndTrueColourPushesNothing)
{
    ConvertColorDepth(Doc(), 16, nullptr, 0, 0);
    m_canvas->useWebPalette();
    EXPECT_EQ(Palette(), Table(Palette16Colors, 16));
    // Entry 1 is maroon: red 128, written blue, green, red.
    EXPECT_EQ(Palette()[1], 0x000080u);

    COrvelSubView* mono = NewWindow(8, 8);
    ConvertColorDepth(*mono->canvas()->document(), 2, nullptr, 0, 0);
    mono->canvas()->useMacPalette();
    const PaletteEntry* entries = mono->canvas()->document()->Palette();
    EXPECT_EQ(entries[0].Color(), Table(Palette16Colors, 2)[0]);
    EXPECT_EQ(entries[1].Color(), Table(Palette16Colors, 2)[1]);

    COrvelSubView* full = NewWindow(8, 8);
    full->canvas()->useMacPalette();
    EXPECT_FALSE(full->canvas()->canUndo());
}

TEST_F(CanvasCommands, FrameStepsRefuseBeforeTheirUndoStep)
{
    EXPECT_EQ(m_canvas->deleteFrame(), 0);
    EXPECT_EQ(m_canvas->nextFrame(), 0);
    EXPECT_EQ(m_canvas->moveFrameForward(0), 0);
    EXPECT_EQ(m_canvas->moveFrameBackward(0), 0);
    EXPECT_FALSE(m_canvas->canUndo());

    // A new frame follows the current one and becomes current.
    EXPECT_NE(m_canvas->addFrameCopy(), 0);
    EXPECT_NE(m_canvas->addBlankFrame(), 0);
    EXPECT_EQ(Doc().FrameCount(), 3);
    EXPECT_EQ(Doc().CurrentFrame(), 2);
    const int steps = Doc().UndoCount();
    EXPECT_EQ(m_canvas->gotoFrame(2), 0);
    EXPECT_EQ(m_canvas->gotoFrame(3), 0);
    EXPECT_EQ(m_canvas->gotoFrame(-1), 0);
    EXPECT_EQ(m_canvas->nextFrame(), 0);
    EXPECT_EQ(m_canvas->moveFrameForward(0), 0);
    EXPECT_EQ(Doc().UndoCount(), steps);

    EXPECT_NE(m_canvas->moveFrameBackward(0), 0);
    EXPECT_EQ(Doc().CurrentFrame(), 1);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("MoveFrameBackward"));
    EXPECT_NE(m_canvas->deleteFrame(), 0);
    EXPECT_EQ(Doc().FrameCount(), 2);
    m_canvas->undoLast();
    EXPECT_EQ(Doc().FrameCount(), 3);
}

TEST_F(CanvasCommands, ChannelStepsAndTheirRefusals)
{
    EXPECT_EQ(m_canvas->channelCommand(3, 1), 0);
    EXPECT_EQ(m_canvas->deleteAlpha(), 0);
    EXPECT_EQ(m_canvas->activateAlphaChannel(), 0);
    EXPECT_EQ(m_canvas->toggleAlphaShown(), 0);
    EXPECT_FALSE(Doc().HasChannel(-1));
    EXPECT_FALSE(m_canvas->canUndo());

    EXPECT_NE(m_canvas->insertAlpha(), 0);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("AddChannel"));
    EXPECT_TRUE(Doc().HasChannel(-1));
    EXPECT_EQ(m_canvas->insertAlpha(), 0);
    // The new alpha plane is the working plane.
    EXPECT_EQ(Doc().CurrentChannel(), 1);
    EXPECT_EQ(m_canvas->activateAlphaChannel(), 0);
    EXPECT_NE(m_canvas->activateImageChannel(), 0);
    EXPECT_EQ(Doc().CurrentChannel(), 0);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("ChangeChannel"));
    const int steps = Doc().UndoCount();
    EXPECT_NE(m_canvas->toggleImageShown(), 0);
    EXPECT_FALSE(Doc().GetPlaneFlags(-1, 0) & PlaneShown);
    EXPECT_EQ(Doc().UndoCount(), steps);
    EXPECT_NE(m_canvas->deleteAlpha(), 0);
    EXPECT_FALSE(Doc().HasChannel(-1));
    m_canvas->undoLast();
    EXPECT_TRUE(Doc().HasChannel(-1));
}

TEST_F(CanvasCommands, SelectionCommands)
{
    Select(10, 10, 21, 21);
    m_canvas->enlargeSelection();
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(9, 9, 22, 22));
    m_canvas->shrinkSelection();
    m_canvas->shrinkSelection();
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(11, 11, 20, 20));
    EXPECT_FALSE(m_canvas->canUndo());

    m_canvas->selectAll();
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("SelectAll"));
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(0, 0, 24, 16));
    m_canvas->selectNone();
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("FreeSelect"));
    EXPECT_FALSE(m_canvas->hasSelection());
    m_canvas->undoLast();
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(0, 0, 24, 16));
    m_canvas->undoLast();
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(11, 11, 20, 20));
}

// Select All on a selection that already is the image's whole rectangle,
// fixed, changes nothing: no step. Any other selection (another shape, a
// rectangle past the plane or short of it) takes its step; lifted pixels
// are put down in a step of their own, after which the whole rectangle
// selected is left as it is.
TEST_F(CanvasCommands, SelectAllOfTheWholeImageSelectedAddsNoStep)
{
    const struct {
        const char* what;
        CGeoRect rect;
        int kind;
        bool floating;
        // Turned while lifted: put down, it keeps its angle.
        bool turned;
        int steps;
    } cases[] = {
        {"the whole rectangle", CGeoRect(0, 0, 24, 16), CSelection::KindRect, false, false, 0},
        {"the whole rectangle lifted", CGeoRect(0, 0, 24, 16), CSelection::KindRect, true, false, 1},
        {"the whole rectangle lifted and turned", CGeoRect(0, 0, 24, 16), CSelection::KindRect, true, true, 2},
        {"an ellipse over the whole", CGeoRect(0, 0, 24, 16), CSelection::KindEllipse, false, false, 1},
        {"a rectangle past the plane", CGeoRect(-1, 0, 24, 16), CSelection::KindRect, false, false, 1},
        {"a rectangle a pixel short", CGeoRect(0, 0, 24, 15), CSelection::KindRect, false, false, 1},
        {"a rectangle a pixel narrow", CGeoRect(1, 0, 24, 16), CSelection::KindRect, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Doc().ClearUndo();
        Select(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, c.kind);
        if (c.floating)
            m_canvas->floatSelection(false, c.rect.TopLeft());
        if (c.turned)
            m_canvas->rotate180();
        ASSERT_EQ(m_canvas->hasFloatingSelection(), c.floating);
        const int steps = Doc().UndoCount();
        const bool modified = m_canvas->isModified();
        m_canvas->selectAll();
        EXPECT_EQ(Doc().UndoCount(), steps + c.steps);
        if (c.steps > 0) {
            EXPECT_EQ(m_canvas->undoName(), c.floating && !c.turned ? QStringLiteral("MoveBlock") : QStringLiteral("SelectAll"));
        }
        EXPECT_EQ(m_canvas->selection().kind, int(CSelection::KindRect));
        EXPECT_EQ(m_canvas->selection().rect, CGeoRect(0, 0, 24, 16));
        EXPECT_EQ(m_canvas->selection().angle, 0);
        EXPECT_FALSE(m_canvas->hasFloatingSelection());
        EXPECT_EQ(m_canvas->isModified(), modified || c.floating);
        // Ctrl+A again: the whole image is selected now.
        m_canvas->selectAll();
        EXPECT_EQ(Doc().UndoCount(), steps + c.steps);
    }
    // Sent to the executor with the whole rectangle lifted, it puts the
    // pixels down.
    Select(0, 0, 24, 16);
    m_canvas->floatSelection(false, CGeoPoint(0, 0));
    const int32_t all = SelectAllKind;
    m_canvas->runCommand(UndoIdSelectAll, UndoSelection, CanvasSelect, &all, int(sizeof all));
    EXPECT_FALSE(m_canvas->hasFloatingSelection());
}

TEST_F(CanvasCommands, ClearingAFloatingSelectionPastesItsPixelsFirst)
{
    Select(2, 2, 6, 6);
    m_canvas->floatSelection(false, CGeoPoint(2, 2));
    m_canvas->moveFloating(10, 0);
    m_canvas->selectNone();
    EXPECT_FALSE(m_canvas->hasSelection());
    EXPECT_EQ(Doc().GetPixel(12, 3), Pattern(2, 3));
    EXPECT_EQ(Doc().GetPixel(3, 3), Doc().GetBackgroundIndex(-1));
}

TEST_F(CanvasCommands, EditCommandsOnFixedFloatingAndNoSelection)
{
    EXPECT_EQ(m_canvas->cutSelection(), 0);
    EXPECT_EQ(m_canvas->cropToSelection(), 0);
    EXPECT_EQ(m_canvas->strokeSelection(), 0);
    EXPECT_FALSE(m_canvas->canUndo());

    Select(4, 3, 10, 8);
    EXPECT_EQ(m_canvas->cutSelection(), 1);
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("Erase"));
    const QImage cut = QGuiApplication::clipboard()->image();
    ASSERT_EQ(cut.size(), QSize(6, 5));
    EXPECT_EQ(cut.pixel(0, 0) & 0xFFFFFF, QColor(Pattern(4, 3) & 0xFF, (Pattern(4, 3) >> 8) & 0xFF,
                                                 Pattern(4, 3) >> 16).rgb() & 0xFFFFFF);
    EXPECT_EQ(Doc().GetPixel(4, 3), Doc().GetBackgroundIndex(-1));

    // A floating selection is neither cut nor cropped; Delete drops it without a step.
    m_canvas->floatSelection(true, CGeoPoint(4, 3));
    const int steps = Doc().UndoCount();
    EXPECT_EQ(m_canvas->cutSelection(), 0);
    EXPECT_EQ(m_canvas->cropToSelection(), 0);
    EXPECT_EQ(Doc().UndoCount(), steps);
    m_canvas->deleteSelection();
    EXPECT_FALSE(m_canvas->hasSelection());
    EXPECT_EQ(Doc().UndoCount(), steps);

    // Delete without a selection erases the whole frame in one step.
    m_canvas->deleteSelection();
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("EraseAll"));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(Doc().GetPixel(x, y), Doc().GetBackgroundIndex(-1));
    }
}

TEST_F(CanvasCommands, CropKeepsTheSelectedAreaAlsoOfAMirroredSelection)
{
    // The right edge dragged past the left one: the selection covers 6..9.
    Select(10, 3, 14, 8);
    m_canvas->moveSelectionEdges(0, 0, -8, 0);
    ASSERT_EQ(m_canvas->selection().rect, CGeoRect(10, 3, 6, 8));
    Activate(m_view);
    m_view->commands().action(COrvelSubView::IdEditCrop)->trigger();
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("Crop"));
    ASSERT_EQ(Doc().Width(), 4);
    ASSERT_EQ(Doc().Height(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(Doc().GetPixel(x, y), Pattern(x + 6, y + 3)) << x << "," << y;
    }
}

TEST_F(CanvasCommands, CopyTakesTheLiftedPictureAndLeavesAnySelectionAsItWas)
{
    // Lifted and moved, the selection copies the pixels it lifted.
    Select(4, 3, 10, 8);
    m_canvas->floatSelection(true, CGeoPoint(4, 3));
    m_canvas->moveFloating(5, 2);
    const int steps = Doc().UndoCount();
    m_canvas->copySelection();
    QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_EQ(picture.size(), QSize(6, 5));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(picture.pixel(x, y) & 0xFFFFFF, QColor(Pattern(x + 4, y + 3) & 0xFF, (Pattern(x + 4, y + 3) >> 8) & 0xFF,
                                                             Pattern(x + 4, y + 3) >> 16).rgb() & 0xFFFFFF);
    }
    EXPECT_TRUE(m_canvas->hasFloatingSelection());
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(9, 5, 15, 10));
    EXPECT_EQ(Doc().UndoCount(), steps);
    m_canvas->anchorSelection(true);
    m_canvas->selectNone();

    // One reaching past the image copies the part on it and keeps its rectangle.
    Select(20, 10, 30, 20);
    m_canvas->copySelection();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(4, 6));
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(20, 10, 30, 20));
    EXPECT_FALSE(m_canvas->hasFloatingSelection());

    // A selection of a mask (the select wizard's) is still there after Copy,
    // and Cut then erases the pixels of its mask and no others.
    QImage mask(8, 6, QImage::Format_Grayscale8);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x)
            mask.scanLine(y)[x] = (x + y) % 3 ? 255 : 0;
    }
    m_canvas->selection().SetMask(mask, CGeoRect(12, 6, 20, 12));
    m_canvas->toggleOutline(m_canvas->selection(), true);
    const CSelection before(m_canvas->selection());
    m_canvas->copySelection();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(8, 6));
    ASSERT_TRUE(m_canvas->hasSelection());
    EXPECT_EQ(m_canvas->selection().kind, before.kind);
    EXPECT_EQ(m_canvas->selection().rect, before.rect);
    EXPECT_EQ(m_canvas->selection().mask, before.mask);
    EXPECT_EQ(m_canvas->cutSelection(), 1);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint32_t expected = mask.scanLine(y)[x] ? Doc().GetBackgroundIndex(-1) : Pattern(x + 12, y + 6);
            ASSERT_EQ(Doc().GetPixel(x + 12, y + 6), expected) << x << "," << y;
        }
    }
}

TEST_F(CanvasCommands, FloatingSelectionsTurnByTheirAngleAndFlipTheirEdges)
{
    Select(4, 4, 12, 10);
    m_canvas->rotate10Counter();
    ASSERT_TRUE(m_canvas->hasFloatingSelection());
    const int steps = Doc().UndoCount();
    EXPECT_EQ(m_canvas->selection().angle, 100);
    m_canvas->selection().SetAngle(3595, 0, true);
    m_canvas->rotate1Counter();
    EXPECT_EQ(m_canvas->selection().angle, 5);
    m_canvas->selection().SetAngle(50, 0, true);
    m_canvas->rotate10();
    EXPECT_EQ(m_canvas->selection().angle, 3550);
    EXPECT_EQ(m_canvas->rotateSelection(3550), 0);
    EXPECT_EQ(m_canvas->selection().angle, 3550);
    EXPECT_EQ(Doc().UndoCount(), steps);

    m_canvas->selection().SetAngle(0, 0, true);
    m_canvas->flipHorizontal();
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(12, 4, 4, 10));
    m_canvas->flipHorizontal();
    EXPECT_EQ(m_canvas->selection().rect, CGeoRect(4, 4, 12, 10));
    m_canvas->flipVertical();
    // Anchored, the mirrored pixels land upside down.
    m_canvas->anchorSelection(false);
    EXPECT_EQ(Doc().GetPixel(5, 4), Pattern(5, 9));
    EXPECT_EQ(Doc().GetPixel(5, 9), Pattern(5, 4));
}

TEST_F(CanvasCommands, QuarterTurnsOfTheImageRefreshItsSize)
{
    m_view->commands().action(COrvelSubView::IdImageRotate90)->trigger();
    EXPECT_EQ(m_canvas->undoName(), QStringLiteral("Rotate90"));
    EXPECT_EQ(Doc().Width(), 16);
    EXPECT_EQ(Doc().Height(), 24);
    EXPECT_EQ(m_canvas->pictureViewRect().size(), QSize(16, 24) * m_canvas->zoom() / 100);
}

// Copy in one window, Paste as New Image: the clipboard holds the picture as
// the floating selection shows it, transparent only outside the selection's
// shape whatever the alpha plane holds; the new document takes its pixels.
TEST_F(CanvasCommands, ClipboardRoundTripToPasteAsNewImage)
{
    Doc().AddChannelToCurrent();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x)
            Doc().SetPixel(x, y, uint32_t((x * 40 + y * 7) % 256));
    }
    Doc().ChangeChannel(0);
    Select(3, 2, 17, 13, CSelection::KindEllipse);
    Activate(m_view);
    m_view->commands().action(COrvelSubView::IdEditCopy)->trigger();
    EXPECT_FALSE(m_canvas->hasFloatingSelection());
    const QImage picture = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(14, 11));
    CSelection shape;
    shape.SetRect(3, 2, 16, 12, CSelection::KindEllipse);
    ASSERT_TRUE(shape.BuildMask());
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 14; ++x) {
            const bool inside = shape.mask.constScanLine(y)[x] != 0;
            ASSERT_EQ(qAlpha(picture.pixel(x, y)), inside ? 255 : 0) << x << "," << y;
        }
    }

    QAction* pasteNew = m_view->commands().action(COrvelSubView::IdEditPasteNew);
    ASSERT_TRUE(pasteNew->isEnabled());
    pasteNew->trigger();
    COrvelSubView* pasted = LastView();
    ASSERT_NE(pasted, m_view);
    ImageBoard& copy = *pasted->canvas()->document();
    ASSERT_EQ(copy.Width(), 14);
    ASSERT_EQ(copy.Height(), 11);
    EXPECT_FALSE(copy.HasChannel(-1));
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 14; ++x) {
            const bool inside = shape.mask.constScanLine(y)[x] != 0;
            ASSERT_EQ(copy.GetPixel(x, y), inside ? Pattern(x + 3, y + 2) : 0u) << x << "," << y;
        }
    }
}

// The copy of a palette image keeps its depth and palette through the
// clipboard: Paste as New Image makes an 8-bit image of the same indexes
// and colours.
TEST_F(CanvasCommands, APaletteImagesCopyPastesAsAPaletteImage)
{
    // Each palette depth, and a palette shorter than its depth holds: the
    // new image has the copy's depth, indexes and entries, no more.
    for (const int colours : {2, 16, 100, 256}) {
        SCOPED_TRACE(colours);
        ConvertColorDepth(Doc(), colours, nullptr, 0, 0);
        const int bits = Doc().BitsPerPixel();
        ASSERT_LE(bits, 8);
        Select(5, 4, 11, 9);
        m_canvas->copySelection();
        m_window->slotFilePasteNew();
        ImageBoard& copy = *LastView()->canvas()->document();
        ASSERT_EQ(copy.Width(), 6);
        ASSERT_EQ(copy.Height(), 5);
        EXPECT_EQ(copy.BitsPerPixel(), bits);
        ASSERT_EQ(copy.PaletteCount(), Doc().PaletteCount());
        for (int i = 0; i < copy.PaletteCount(); ++i)
            ASSERT_EQ(copy.Palette()[size_t(i)].Color(), Doc().Palette()[size_t(i)].Color()) << i;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(copy.GetPixel(x, y), Doc().GetPixel(x + 5, y + 4)) << x << "," << y;
        }
        Close(LastView());
    }
}

// Outside an ellipse the copy is transparent but keeps each pixel's own
// colour, not a premultiplied black: on a palette image the lifted pixels
// there are entry 0, and Paste as New Image shows that entry's colour.
TEST_F(CanvasCommands, AShapesCopyKeepsTheColourOfThePixelsItLeavesOut)
{
    ConvertColorDepth(Doc(), 256, nullptr, 0, 0);
    PaletteEntry red = PaletteEntry::FromColor(MakeColorWord(255, 0, 0));
    Doc().SetPalette(1, &red);
    Select(3, 2, 17, 13, CSelection::KindEllipse);
    m_canvas->copySelection();
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_EQ(picture.format(), QImage::Format_ARGB32);
    EXPECT_EQ(picture.pixel(0, 0), qRgba(255, 0, 0, 0));
    m_window->slotFilePasteNew();
    ImageBoard& copy = *LastView()->canvas()->document();
    ASSERT_EQ(copy.Width(), picture.width());
    EXPECT_EQ(copy.GetPixelColor(0, 0), MakeColorWord(255, 0, 0));
    const uint32_t inside = Doc().GetPixelColor(10, 7);
    EXPECT_EQ(copy.GetPixelColor(7, 5), inside);
}

TEST_F(CanvasCommands, ARectangleWithoutAlphaPastesAsAnOpaqueImage)
{
    Select(5, 4, 9, 7);
    m_canvas->copySelection();
    m_window->slotFilePasteNew();
    ImageBoard& copy = *LastView()->canvas()->document();
    ASSERT_EQ(copy.Width(), 4);
    EXPECT_FALSE(copy.HasChannel(-1));
    EXPECT_EQ(copy.GetPixel(3, 2), Pattern(8, 6));
}
