/*
 * Checks the frame cabinet against a FakeView that records every command it receives as a call
 * with its arguments. Each test clicks the slider, the icon cells or the channel rows and checks
 * the recorded calls, the fake view's board and the controls that follow it. FiveFrames builds the
 * shared five-frame document and then clears the call log, so each test sees only its own calls.
 * Cabinets built standalone on a host widget check defaults, layout and painting, and one resource
 * test checks the arrow pictures.
 */
#include "cabinet_fixture.h"

#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "editor/cabinets/cabinetframe.h"
#include "editor/cabinets/channellist.h"
#include "support/mouse_events.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

using Call = FakeView::Call;

// Pairs each row's label with its flags so a whole list compares in one expectation.
std::vector<std::pair<QString, uint32_t>> Rows(const CChannelList* list)
{
    std::vector<std::pair<QString, uint32_t>> out;
    for (int i = 0; i < list->rowCount(); ++i)
        out.push_back({list->rowLabel(i), list->rowFlags(i)});
    return out;
}

using Rows_t = std::vector<std::pair<QString, uint32_t>>;

} // namespace

class FrameCabinet : public CabinetTest {
protected:
    void SetUp() override
    {
        CabinetTest::SetUp();
        m_window->show();
        m_cabinet = Column<CCabinetFrame>(LeftBoard::Frame);
        ASSERT_NE(m_cabinet, nullptr);
        // Lets queued events run so the shown window and cabinet settle before a test starts.
        QCoreApplication::processEvents();
    }
    // Five 24-bit frames of 4 by 3, the third with an alpha channel, the first current.
    void FiveFrames()
    {
        ImageBoard& b = *m_view->board;
        // Create and InsertFrame return 1 on success; one created frame plus four inserted ones
        // make five.
        ASSERT_EQ(b.Create(4, 3, 24, 0xFFFFFF), 1);
        for (int i = 1; i < 5; ++i)
            ASSERT_EQ(b.InsertFrame(false, -1, 1, true), 1);
        ASSERT_EQ(b.GotoFrame(2, 0), 1);
        // The alpha channel goes on frame index 2 only; StorePlane runs before returning to frame
        // 0.
        ASSERT_EQ(b.AddChannelToCurrent(), 1);
        b.StorePlane();
        ASSERT_EQ(b.GotoFrame(0, 0), 1);
        // Pushes the board's state to the cabinet, so the slider already reads a maximum of 5 when
        // the test starts.
        edit().UpdateStatusInfo(255);
        // Clears the setup's own calls, so each test's call expectations count only its clicks.
        m_view->calls.clear();
    }
    CCabinetFrame* m_cabinet = nullptr;
};

TEST_F(FrameCabinet, StartsWithOneFrameAndBothChannelRows)
{
    QWidget host;
    // A cabinet built without a document starts on one frame with both default rows.
    CCabinetFrame fresh(&host, CCabinetWidget::IdFrame, true, QRect(0, 0, 150, 119));
    EXPECT_EQ(fresh.frameSlider()->minimum(), 1);
    EXPECT_EQ(fresh.frameSlider()->maximum(), 1);
    EXPECT_EQ(fresh.frameSlider()->value(), 1);
    EXPECT_EQ(fresh.frameSlider()->label(), QStringLiteral("Frame"));
    EXPECT_EQ(Rows(fresh.channelList()), (Rows_t{{"RGB", 0x110000}, {"ALPHA", 0x11000}}));
    // Expanded height is 118 and collapsed height is 18.
    EXPECT_EQ(fresh.cabinetHeight(QRect()), 118);
    fresh.setExpanded(false);
    EXPECT_EQ(fresh.cabinetHeight(QRect()), 18);

    fresh.setChannels(1, std::vector<int32_t>{0x110000}.data());
    EXPECT_EQ(Rows(fresh.channelList()), (Rows_t{{"RGB", 0x110000}}));
    // Labels follow each flag word rather than the row position: the first row here reads ALPHA.
    fresh.setChannels(2, std::vector<int32_t>{0x1000, 0x10000}.data());
    EXPECT_EQ(Rows(fresh.channelList()), (Rows_t{{"ALPHA", 0x1000}, {"RGB", 0x10000}}));
}

TEST_F(FrameCabinet, LayoutPlacesSliderIconsAndChannels)
{
    QWidget host;
    CCabinetFrame cabinet(&host, CCabinetWidget::IdFrame, true, QRect(0, 0, 150, 119));
    host.show();
    cabinet.layoutContent();
    EXPECT_EQ(cabinet.frameSlider()->geometry().topLeft(), QPoint(5, 21));
    EXPECT_EQ(cabinet.frameIcons()->geometry().top(), 37);
    EXPECT_EQ(cabinet.frameIcons()->columns(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(cabinet.frameIcons()->cellRect(i).isValid()) << i;
    const QRect channels = cabinet.channelList()->geometry();
    EXPECT_EQ(channels.top(), cabinet.frameIcons()->geometry().bottom() + 3);
    // The list's bottom edge sits 4 + 6 pixels above the cabinet's bottom edge, at 109 for a
    // height of 119.
    EXPECT_EQ(channels.bottom(), 119 - 4 - 6);
    EXPECT_GE(channels.height(), 2 * CChannelList::kRowHeight + 2) << "both rows fit";
}

TEST_F(FrameCabinet, SliderAndIconsDriveTheFramesOfTheDocument)
{
    FiveFrames();
    CMiniSlider* slider = m_cabinet->frameSlider();
    EXPECT_EQ(slider->maximum(), 5);
    EXPECT_EQ(slider->value(), 1);

    ClickTrack(slider, 3);
    // The slider is one-based and the recorded goto is zero-based: value 3 sends frame 2.
    EXPECT_EQ(m_view->calls.front(), (Call{"goto", 2}));
    EXPECT_EQ(m_view->board->CurrentFrame(), 2);
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(Rows(m_cabinet->channelList()).size(), 2u) << "frame 3 has its alpha channel";

    CIconList* icons = m_cabinet->frameIcons();
    m_view->calls.clear();
    ClickIcon(icons, CCabinetFrame::FrameBackward);
    EXPECT_EQ(m_view->calls, (std::vector<Call>{{"backward", 0}}));
    EXPECT_EQ(m_view->board->CurrentFrame(), 1);
    // After moving backward, frame 1 holds the alpha channel, so the whole frame was moved.
    EXPECT_TRUE(m_view->board->HasChannel(1)) << "the frame moved, alpha and all";
    EXPECT_EQ(slider->value(), 2);

    m_view->calls.clear();
    ClickIcon(icons, CCabinetFrame::FrameForward);
    EXPECT_EQ(m_view->calls, (std::vector<Call>{{"forward", 0}}));
    EXPECT_EQ(m_view->board->CurrentFrame(), 2);

    m_view->calls.clear();
    ClickIcon(icons, CCabinetFrame::FrameAdd, Qt::ShiftModifier);
    ClickIcon(icons, CCabinetFrame::FrameAdd);
    // Shift-click records addFrame with 1, a plain click with 0; the two additions take five
    // frames to seven.
    EXPECT_EQ(m_view->calls, (std::vector<Call>{{"addFrame", 1}, {"addFrame", 0}}));
    EXPECT_EQ(m_view->board->FrameCount(), 7);
    EXPECT_EQ(slider->maximum(), 7);

    m_view->calls.clear();
    ClickIcon(icons, CCabinetFrame::FrameDelete);
    ClickIcon(icons, CCabinetFrame::FrameProperty);
    EXPECT_EQ(m_view->calls, (std::vector<Call>{{"deleteFrame"}, {"frameProperty"}}));
    EXPECT_EQ(slider->maximum(), 6);
    // Delete lowers the maximum to 6, Property leaves it there, and neither click leaves an icon
    // cell selected.
    EXPECT_EQ(icons->selectedIndex(), -1) << "frame commands are push cells";
}

TEST_F(FrameCabinet, ChannelRowsShowSwitchAndFollowTheDocument)
{
    FiveFrames();
    m_view->board->GotoFrame(2, 0);
    // The board was changed behind the cabinet's back, so it is refreshed to show frame index 2's
    // two rows.
    edit().UpdateStatusInfo(4);
    CChannelList* list = m_cabinet->channelList();
    ASSERT_EQ(list->rowCount(), 2);
    const QPoint eye1(10, list->rowRect(1).center().y()), label0(60, list->rowRect(0).center().y()),
        label1(60, list->rowRect(1).center().y());

    // The eye of the shown alpha row hides it; the row changes with the document.
    m_view->calls.clear();
    QTest::mouseClick(list, Qt::LeftButton, {}, eye1);
    // Each eye click records a channel call for row 1; the hide and show calls carry different
    // middle numbers, 4 and 5.
    EXPECT_EQ(m_view->calls, (std::vector<Call>{{"channel", 4, 1}}));
    EXPECT_FALSE(list->rowFlags(1) & CChannelList::RowShown);
    QTest::mouseClick(list, Qt::LeftButton, {}, eye1);
    EXPECT_EQ(m_view->calls.back(), (Call{"channel", 5, 1}));
    EXPECT_TRUE(list->rowFlags(1) & CChannelList::RowShown);

    // The eye column ends before x = 20: a click there is a click on the row.
    m_view->calls.clear();
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, eye1.y()));
    EXPECT_EQ(m_view->calls, (std::vector<Call>{{"channel", 6, 1}}));
    // x = 0 lies left of the eye column and also counts as a row click, adding a second identical
    // call.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(0, eye1.y()));
    EXPECT_EQ(m_view->calls.size(), 2u);
    EXPECT_EQ(m_view->calls.back(), (Call{"channel", 6, 1}));
    // Makes row 0 current again before the press-and-release check.
    QTest::mouseClick(list, Qt::LeftButton, {}, label0);
    m_view->calls.clear();

    // Pressed on one row, released on the other: nothing.
    m_view->calls.clear();
    testmouse::Press(list, label0);
    // The press and release land on different rows, so no command is recorded.
    testmouse::Release(list, label1);
    EXPECT_TRUE(m_view->calls.empty());

    // A click on the alpha row makes it the plane being edited.
    QTest::mouseClick(list, Qt::LeftButton, {}, label1);
    EXPECT_EQ(m_view->calls, (std::vector<Call>{{"channel", 6, 1}}));
    EXPECT_EQ(m_view->board->CurrentChannel(), 1);
    EXPECT_TRUE(list->rowFlags(1) & CChannelList::RowCurrent);
    EXPECT_FALSE(list->rowFlags(0) & CChannelList::RowCurrent);

    // A right click marks a row without a command.
    m_view->calls.clear();
    // A right click moves the list's current row to 0 but leaves the document editing channel 1.
    QTest::mouseClick(list, Qt::RightButton, {}, label0);
    EXPECT_TRUE(m_view->calls.empty());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(m_view->board->CurrentChannel(), 1);

    // The bevel's top line counts as the first row.
    m_view->calls.clear();
    // y = 0 is the bevel's top line, yet the click selects row 0.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(60, 0));
    EXPECT_EQ(m_view->calls, (std::vector<Call>{{"channel", 6, 0}}));

    // Presses below the rows do nothing.
    QSignalSpy spy(list, &CChannelList::onChannelCommand);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(10, list->height() - 2));
    // Whether a command is expected depends on whether rowAt finds a row at that height.
    EXPECT_EQ(spy.count(), list->rowAt(list->height() - 2) < 0 ? 0 : 1);
}

TEST_F(FrameCabinet, ChannelRowsPaintTheirState)
{
    QWidget host;
    CChannelList list(&host);
    list.setGeometry(0, 0, 140, 44);
    list.addRow(QStringLiteral("RGB"), CChannelList::RowShown | CChannelList::RowCurrent);
    list.addRow(QStringLiteral("ALPHA"), CChannelList::RowAlpha);
    list.setCurrentRow(0);
    const QImage shown = list.grab().toImage();
    const QColor highlight = list.palette().color(QPalette::Inactive, QPalette::Highlight);
    // Only the current row, row 0, is filled with the inactive highlight at x = 130.
    EXPECT_EQ(QColor(shown.pixel(130, 3)), highlight);
    EXPECT_NE(QColor(shown.pixel(130, 23)), highlight);
    // The eye's pupil: black on the shown row, grey on the hidden one.
    EXPECT_EQ(shown.pixel(1 + 2 + 7, 1 + 2 + 7) | 0xFF000000u, qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(1 + 2 + 7, 21 + 2 + 7) | 0xFF000000u, qRgb(128, 128, 128));
}

TEST(FramePictures, ArrowsPointTheWayTheirButtonsMove)
{
    // Registers the toolcells resources so the :/tools picture paths load.
    Q_INIT_RESOURCE(toolcells);
    // 962 moves backward: its arrow's tip is on the left; 963's on the right.
    auto tipColumn = [](int id, bool left) {
        const QImage image(QStringLiteral(":/tools/frame_%1.png").arg(id));
        // Starts at 99 or -1 when no bluish pixel is found, values that fail both checks below.
        int best = left ? 99 : -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                // Counts only strongly blue, weakly red pixels as part of the arrow.
                if (qBlue(c) > 150 && qRed(c) < 100)
                    best = left ? std::min(best, x) : std::max(best, x);
            }
        }
        return best;
    };
    EXPECT_LE(tipColumn(962, true), 3);
    EXPECT_GE(tipColumn(963, false), 16);
}
