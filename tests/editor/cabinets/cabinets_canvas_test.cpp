// The cabinets with real image windows: what the active canvas pushes to
// them when it is activated, zoomed and undone, and what they ask of it.

#include "cabinets_canvas_fixture.h"

#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "editor/cabinets/cabinetbrush.h"
#include "editor/cabinets/cabinetframe.h"
#include "editor/cabinets/cabinetinfo.h"
#include "editor/cabinets/channellist.h"
#include "editor/cabinets/leftboard.h"
#include "editor/newimagerecord.h"

#include <QAction>
#include <QKeySequence>

using cabinetcanvas::Column;

namespace {

QString ZoomShown(const CCabinetInfo& info)
{
    for (const CCabinetInfo::Readout& r : info.readouts(info.contentRect())) {
        if (!r.label && r.text.endsWith(QLatin1Char('%')))
            return r.text;
    }
    return QString();
}

QString SizeShown(const CCabinetInfo& info, int row)
{
    const QRect content = info.contentRect();
    for (const CCabinetInfo::Readout& r : info.readouts(content)) {
        if (!r.label && r.rect.top() == content.top() + row * CCabinetInfo::kRowHeight)
            return r.text;
    }
    return QStringLiteral("<none>");
}

} // namespace

TEST_F(CabinetsWithCanvas, TheImageWindowsToolLettersPickToolsAndBrushKinds)
{
    COrvelSubView* view = FiveFrames();
    Activate(view);
    const auto Key = [&](const char* keys) {
        for (QAction* a : view->findChildren<QAction*>()) {
            if (a->shortcut() == QKeySequence(QString::fromLatin1(keys))) {
                a->trigger();
                QCoreApplication::sendPostedEvents();
                return true;
            }
        }
        return false;
    };
    const struct {
        const char* keys;
        int tool;
    } tools[] = {{"M", 651}, {"T", 602}, {"K", 603}, {"V", 604}, {"I", 605}, {"Z", 606}, {"P", 834}, {"D", 601}};
    for (const auto& t : tools) {
        SCOPED_TRACE(t.keys);
        ASSERT_TRUE(Key(t.keys));
        EXPECT_EQ(edit().GetDrawTool(), t.tool);
    }
    // A brush kind's letter changes the kind; while another tool is current
    // that tool stays, and the brush comes back with the cabinet's own option.
    ASSERT_TRUE(Key("N"));
    const int pen = edit().GetBrushType();
    ASSERT_TRUE(Key("Z"));
    ASSERT_TRUE(Key("E"));
    EXPECT_EQ(edit().GetDrawTool(), 606);
    EXPECT_NE(edit().GetBrushType(), pen);
    ASSERT_TRUE(Key("D"));
    EXPECT_EQ(edit().GetDrawTool(), 601);
    EXPECT_EQ(edit().GetBrushType(), pen);
    // With the brush kinds shown the letter marks its option, which stays.
    ASSERT_TRUE(Key("E"));
    const int eraser = edit().GetBrushType();
    EXPECT_NE(eraser, pen);
    ASSERT_TRUE(Key("Z"));
    ASSERT_TRUE(Key("D"));
    EXPECT_EQ(edit().GetBrushType(), eraser);
    // Shift+Tab goes back to the tool before.
    ASSERT_TRUE(Key("Z"));
    ASSERT_TRUE(Key("Shift+Tab"));
    EXPECT_EQ(edit().GetDrawTool(), 601);
}

TEST_F(CabinetsWithCanvas, ActivationShowsTheDocumentInTheCabinets)
{
    COrvelSubView* view = FiveFrames();
    Activate(view);
    CCabinetFrame* frames = Column<CCabinetFrame>(*m_window, LeftBoard::Frame);
    EXPECT_EQ(frames->frameSlider()->maximum(), 5);
    EXPECT_EQ(frames->frameSlider()->value(), 1);
    EXPECT_EQ(frames->channelList()->rowCount(), 1) << "the first frame has no alpha channel";

    CCabinetInfo* info = Column<CCabinetInfo>(*m_window, LeftBoard::Info);
    EXPECT_EQ(ZoomShown(*info), QStringLiteral("%1%").arg(view->canvas()->zoom()));
    EXPECT_EQ(SizeShown(*info, 4), QString()) << "no selection";
    // The frame's size is the percent unit's reference.
    edit().m_informationUnit = 5;
    info->loadSettings(true);
    info->showPixelInfo(CGeoPoint(10, 15), 0, 0);
    EXPECT_EQ(SizeShown(*info, 0), QStringLiteral("25.00"));
    EXPECT_EQ(SizeShown(*info, 1), QStringLiteral("50.00"));

    // The third frame, with its alpha channel, through the document and an undo step.
    view->canvas()->beginUndoStep(4048, 0x40000);
    ASSERT_EQ(view->canvas()->document()->GotoFrame(2, 0), 1);
    edit().UpdateStatusInfo(6);
    EXPECT_EQ(frames->frameSlider()->value(), 3);
    EXPECT_EQ(frames->channelList()->rowCount(), 2);
    EXPECT_EQ(frames->channelList()->rowLabel(1), QStringLiteral("ALPHA"));
    // Undo takes the document back, and the cabinets with it.
    view->canvas()->undoLast();
    EXPECT_EQ(view->canvas()->document()->CurrentFrame(), 0);
    EXPECT_EQ(frames->frameSlider()->value(), 1);
    EXPECT_EQ(frames->channelList()->rowCount(), 1);
}

TEST_F(CabinetsWithCanvas, ZoomCellsZoomTheActiveCanvasAndTheZoomIsShown)
{
    COrvelSubView* view = FiveFrames();
    Activate(view);
    CCabinetBrush* tools = Column<CCabinetBrush>(*m_window, LeftBoard::Tool);
    CCabinetInfo* info = Column<CCabinetInfo>(*m_window, LeftBoard::Info);
    tools->toolCommand(606, CCabinetBrush::MakeCurrent);
    CIconList* options = tools->optionsGrid();
    auto click = [options](int id) {
        QTest::mouseClick(options, Qt::LeftButton, {}, options->cellRect(options->indexOfId(id)).center());
    };
    click(752);
    EXPECT_EQ(view->canvas()->zoom(), 100);
    EXPECT_EQ(ZoomShown(*info), QStringLiteral("100%"));
    click(753);
    click(753);
    EXPECT_EQ(view->canvas()->zoom(), 300);
    EXPECT_EQ(ZoomShown(*info), QStringLiteral("300%"));
    click(754);
    EXPECT_EQ(ZoomShown(*info), QStringLiteral("200%"));
}

TEST_F(CabinetsWithCanvas, ToolChoicesReachTheActiveImageWindow)
{
    COrvelSubView* view = FiveFrames();
    Activate(view);
    CCabinetBrush* tools = Column<CCabinetBrush>(*m_window, LeftBoard::Tool);
    // The window passes the tool notices to its canvas (the cursors it then
    // shows are EachToolCellChangesTheCanvasCursor's).
    for (int id : {600, 601, 603, 604, 605, 606, 834}) {
        CIconList* grid = tools->toolGrid();
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(grid->indexOfId(id)).center());
        QCoreApplication::sendPostedEvents(view);
        EXPECT_EQ(edit().GetDrawTool(), id == 600 ? 651 : id);
    }
}

namespace {

// Two cursors look the same: the same shape and, for pictures, the same bits and hot spot.
bool SameCursor(const QCursor& a, const QCursor& b)
{
    if (a.shape() != b.shape())
        return false;
    if (a.shape() != Qt::BitmapCursor)
        return true;
    return a.hotSpot() == b.hotSpot() && a.bitmap().toImage() == b.bitmap().toImage()
        && a.mask().toImage() == b.mask().toImage() && a.pixmap().toImage() == b.pixmap().toImage();
}

} // namespace

TEST_F(CabinetsWithCanvas, EachToolCellChangesTheCanvasCursor)
{
    COrvelSubView* view = FiveFrames();
    Activate(view);
    COrvelCmd* canvas = view->canvas();
    QWidget* viewport = canvas->viewport();
    const QPoint over = canvastest::ViewPixel(*canvas, 10, 10);
    QTest::mouseMove(viewport, over);
    ASSERT_EQ(edit().GetDrawTool(), 601);
    ASSERT_EQ(canvas->currentCursor(), COrvelCmd::CursorTool + 6) << "the pointer is over the canvas";
    CIconList* grid = Column<CCabinetBrush>(*m_window, LeftBoard::Tool)->toolGrid();
    // Each cell's tool and the cursor the canvas shows for it; no two
    // neighbours share a cursor, so each click must change it.
    const struct {
        int cell;
        int tool;
        int cursor;
    } cases[] = {
        {603, 603, COrvelCmd::CursorTool + 8}, {604, 604, COrvelCmd::CursorTool + 26},
        {601, 601, COrvelCmd::CursorTool + 6}, {605, 605, COrvelCmd::CursorTool + 9},
        {602, 602, COrvelCmd::CursorTool + 6}, {606, 606, COrvelCmd::CursorTool + 10},
        {834, 834, COrvelCmd::CursorTool + 6}, {600, 651, COrvelCmd::CursorTool + 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(grid->indexOfId(c.cell)).center());
        EXPECT_EQ(grid->selectedIndex(), grid->indexOfId(c.cell));
        EXPECT_EQ(edit().GetDrawTool(), c.tool);
        // The canvas takes the tool up from the posted notices.
        QCoreApplication::sendPostedEvents(view);
        EXPECT_EQ(canvas->currentCursor(), c.cursor);
        EXPECT_EQ(canvas->cursorForTool(), c.cursor);
        EXPECT_TRUE(SameCursor(viewport->cursor(), COrvelCmd::cursorOfChoice(c.cursor)));
    }

    // With the pointer over the cabinet the canvas keeps its cursor until the
    // pointer comes back, here to the pixel it left.
    const QPoint bucket = grid->cellRect(grid->indexOfId(603)).center();
    QTest::mouseMove(grid, bucket);
    QTest::mouseClick(grid, Qt::LeftButton, {}, bucket);
    QCoreApplication::sendPostedEvents(view);
    EXPECT_EQ(edit().GetDrawTool(), 603);
    EXPECT_EQ(canvas->currentCursor(), COrvelCmd::CursorTool + 21);
    QTest::mouseMove(viewport, over);
    EXPECT_EQ(canvas->currentCursor(), COrvelCmd::CursorTool + 8);
    EXPECT_TRUE(SameCursor(viewport->cursor(), COrvelCmd::cursorOfChoice(COrvelCmd::CursorTool + 8)));
}
