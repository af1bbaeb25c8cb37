// The cabinets with real image windows: what the active canvas pushes to
// them when it is activated, zoomed and undone, and what they ask of it.

#include "../canvas/canvas_fixture.h"

#include "editor/cabinets/cabinetbrush.h"
#include "editor/cabinets/cabinetframe.h"
#include "editor/cabinets/cabinetinfo.h"
#include "editor/cabinets/channellist.h"
#include "editor/cabinets/iconlist.h"
#include "editor/cabinets/leftboard.h"
#include "editor/cabinets/minislider.h"
#include "editor/newimagerecord.h"

namespace {

template <typename Cabinet>
Cabinet* Column(COrvelMainWindow& window, int index)
{
    return qobject_cast<Cabinet*>(window.leftBoard()->cabinet(index));
}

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

class CabinetsWithCanvas : public ImageWindowTest {
protected:
    void SetUp() override
    {
        ImageWindowTest::SetUp();
        m_window->show();
        m_window->loadCabinetState(1);
    }
    // A window of a 40 by 30 image with five frames, the third with an alpha channel.
    COrvelSubView* FiveFrames()
    {
        NewImageSpec spec;
        spec.width = 40;
        spec.height = 30;
        COrvelSubView* view = m_window->createSubView(CDocumentSource::blank(&spec), QStringLiteral("frames"));
        ImageBoard& b = *view->canvas()->document();
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(b.InsertFrame(false, -1, 1, true), 1);
        EXPECT_EQ(b.GotoFrame(2, 0), 1);
        EXPECT_EQ(b.AddChannelToCurrent(), 1);
        b.StorePlane();
        EXPECT_EQ(b.GotoFrame(0, 0), 1);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        return view;
    }
};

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
    // The window passes the tool notices to its canvas; the canvas takes
    // them up once its mouse tools exist.
    for (int id : {600, 601, 603, 604, 605, 606, 834}) {
        CIconList* grid = tools->toolGrid();
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(grid->indexOfId(id)).center());
        QCoreApplication::sendPostedEvents(view);
        EXPECT_EQ(edit().GetDrawTool(), id == 600 ? 651 : id);
    }
}
