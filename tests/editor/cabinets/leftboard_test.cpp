#include "../editor_fixture.h"

#include "editor/cabinets/cabinetwidget.h"
#include "editor/cabinets/leftboard.h"
#include "editor/cabinets/toolwidget.h"
#include "editor/events.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QMouseEvent>

namespace {

// Top and height of each cabinet, top to bottom.
std::vector<std::pair<int, int>> Layout(const LeftBoard& board)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < LeftBoard::Count; ++i)
        out.push_back({board.cabinet(i)->y(), board.cabinet(i)->height()});
    return out;
}

using Layout_t = std::vector<std::pair<int, int>>;

// Each cabinet at its own height, on the last row of the one above.
Layout_t Stacked(const LeftBoard& board)
{
    Layout_t out;
    int y = 0;
    for (int i = 0; i < LeftBoard::Count; ++i) {
        const int h = board.cabinet(i)->cabinetHeight(board.rect());
        out.push_back({y, h + 1});
        y += h;
    }
    return out;
}

void Send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A cabinet toggled from the View menu: turned, then the column told.
void ToggleFromViewMenu(LeftBoard* board, int index, bool expanded)
{
    board->cabinet(index)->setExpanded(expanded);
    OrvelWMEvent toggle("WMA_TOGGLECABINET", expanded ? 1 : 0, LeftBoard::ToggleInfo + index);
    QCoreApplication::sendEvent(board, &toggle);
}

// Records the ToggleCabinet signals of one cabinet.
struct ToggleSpy {
    explicit ToggleSpy(CCabinetWidget* c)
    {
        QObject::connect(c, &CCabinetWidget::ToggleCabinet, c,
                         [this](uint id, bool expanded) { seen.push_back({id, expanded}); });
    }
    std::vector<std::pair<uint, bool>> seen;
};

} // namespace

class Cabinets : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        m_board = std::make_unique<LeftBoard>();
        m_board->resize(150, 700);
        m_board->show();
    }
    void TearDown() override
    {
        m_board.reset();
        EditorTest::TearDown();
    }

    // Hover, press and release on a cabinet, as the user does it.
    void ClickCaption(CCabinetWidget* c, QPoint press, QPoint release)
    {
        Send(c, QEvent::MouseMove, press, Qt::NoButton);
        Send(c, QEvent::MouseButtonPress, press, Qt::LeftButton);
        Send(c, QEvent::MouseButtonRelease, release, Qt::LeftButton);
    }

    std::unique_ptr<LeftBoard> m_board;
};

TEST_F(Cabinets, ColumnStacksEachCabinetOnTheLastRowOfTheOneAbove)
{
    const Layout_t layout = Layout(*m_board);
    EXPECT_EQ(layout, Stacked(*m_board));
    // Information 115, colour 175, tool 438 in a 150 column, frame 118.
    EXPECT_EQ(layout[0], std::make_pair(0, 116));
    EXPECT_EQ(layout[1], std::make_pair(115, 176));
    EXPECT_EQ(layout[2].second, 439);
    EXPECT_EQ(layout[3].second, 119);
    EXPECT_EQ(m_board->preferredSize(150, 700), QSize(150, layout[3].first + 118 + 1));
    for (int i = 0; i < LeftBoard::Count; ++i) {
        EXPECT_TRUE(m_board->cabinet(i)->isExpanded());
        EXPECT_EQ(m_board->cabinet(i)->width(), 150);
    }
    EXPECT_EQ(m_board->cabinet(0)->caption(), QStringLiteral("ID_CABINET_INFO"));
    EXPECT_EQ(m_board->cabinet(3)->caption(), QStringLiteral("ID_CABINET_FRAME"));
}

TEST_F(Cabinets, ClickingCaptionsCollapsesAndRestacks)
{
    CCabinetWidget* tool = m_board->cabinet(LeftBoard::Tool);
    ToggleSpy toggled(tool);
    ClickCaption(tool, QPoint(40, 5), QPoint(40, 6));
    ASSERT_EQ(toggled.seen.size(), 1u);
    EXPECT_EQ(toggled.seen[0], std::make_pair(uint(CCabinetWidget::IdTool), false));
    EXPECT_FALSE(tool->isExpanded());
    const Layout_t layout = Layout(*m_board);
    EXPECT_EQ(layout, Stacked(*m_board));
    EXPECT_EQ(layout[2].second, 19);
    EXPECT_EQ(layout[3].first, layout[2].first + 18);

    ClickCaption(m_board->cabinet(LeftBoard::Frame), QPoint(10, 3), QPoint(10, 3));
    EXPECT_EQ(edit().m_cabinetVisible, 3);
    EXPECT_EQ(m_board->preferredSize(150, 700), QSize(150, layout[2].first + 18 + 18 + 1));
}

TEST_F(Cabinets, CaptionEdgeCases)
{
    CCabinetWidget* info = m_board->cabinet(LeftBoard::Info);
    ToggleSpy toggled(info);

    // The last caption row shows hover but does not arm the toggle.
    ClickCaption(info, QPoint(20, 18), QPoint(20, 18));
    EXPECT_TRUE(info->state() & CCabinetWidget::Hover);
    EXPECT_TRUE(info->isExpanded());
    EXPECT_TRUE(toggled.seen.empty());

    // Released outside the caption: unchanged, but still reported and re-stacked.
    ClickCaption(info, QPoint(20, 4), QPoint(20, 80));
    EXPECT_TRUE(info->isExpanded());
    EXPECT_EQ(toggled.seen.size(), 1u);

    // Released on the last caption row: accepted.
    ClickCaption(info, QPoint(20, 4), QPoint(20, 18));
    EXPECT_FALSE(info->isExpanded());
    EXPECT_EQ(m_board->cabinet(LeftBoard::Color)->y(), 18);
}

TEST_F(Cabinets, HoverEndsWhenThePointerLeavesTheCaption)
{
    CCabinetWidget* color = m_board->cabinet(LeftBoard::Color);
    Send(color, QEvent::MouseMove, QPoint(30, 8), Qt::NoButton);
    EXPECT_TRUE(color->state() & CCabinetWidget::Hover);
    EXPECT_TRUE(color->hoverTimerActive());
    color->hoverTick(color->mapToGlobal(QPoint(30, 10)));
    EXPECT_TRUE(color->state() & CCabinetWidget::Hover);
    color->hoverTick(color->mapToGlobal(QPoint(30, 60)));
    EXPECT_FALSE(color->state() & CCabinetWidget::Hover);
    EXPECT_FALSE(color->hoverTimerActive());
}

TEST_F(Cabinets, ToggleMessagesRestackTheColumn)
{
    // Collapsed: the named cabinet and those below are stacked again.
    ToggleFromViewMenu(m_board.get(), LeftBoard::Info, false);
    const Layout_t collapsed = Layout(*m_board);
    EXPECT_EQ(collapsed, Stacked(*m_board));
    EXPECT_EQ(collapsed[1].first, 18);
    EXPECT_EQ(edit().m_cabinetVisible, 14);

    // Expanded: the named one takes its height and each below moves down by 115 - 18.
    ToggleFromViewMenu(m_board.get(), LeftBoard::Info, true);
    const Layout_t expanded = Layout(*m_board);
    EXPECT_EQ(expanded, Stacked(*m_board));
    for (int i = 1; i < LeftBoard::Count; ++i)
        EXPECT_EQ(expanded[size_t(i)].first, collapsed[size_t(i)].first + 97);
    EXPECT_EQ(edit().m_cabinetVisible, 15);

    // Unknown cabinet numbers change nothing.
    OrvelWMEvent stray("WMA_TOGGLECABINET", 0, 554);
    QCoreApplication::sendEvent(m_board.get(), &stray);
    EXPECT_EQ(Layout(*m_board), expanded);
}

TEST_F(Cabinets, SavedVisibilityComesBackOnLoad)
{
    edit().m_cabinetVisible = 5;
    m_board->RefreshCabinets(true);
    const Layout_t layout = Layout(*m_board);
    EXPECT_EQ(layout, Stacked(*m_board));
    EXPECT_EQ(layout[1], std::make_pair(115, 19));
    EXPECT_EQ(layout[2], std::make_pair(133, 439));
    EXPECT_EQ(layout[3], std::make_pair(571, 19));
    m_board->UpdateCabinetMask();
    EXPECT_EQ(edit().m_cabinetVisible, 5);
}

TEST_F(Cabinets, ScrollAreaFitsTheColumn)
{
    CToolWidget area;
    area.resize(170, 1000);
    area.show();
    QCoreApplication::processEvents();
    // Shorter than the area: the column takes the area's height less 4.
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(area.leftBoard()->size(), QSize(166, 996));

    // Taller than the area: the column keeps every cabinet whole and scrolls.
    area.resize(170, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(area.leftBoard()->height(), area.leftBoard()->preferredSize(area.leftBoard()->width(), 300).height());
    EXPECT_EQ(area.horizontalScrollBar()->isVisible(), false);

    // An expanded cabinet that needs more room than the column had gets it.
    area.resize(170, 1000);
    QCoreApplication::processEvents();
    for (int i = 0; i < LeftBoard::Count; ++i)
        area.leftBoard()->cabinet(i)->setExpanded(false);
    area.leftBoard()->ChildToggleCabinet(CCabinetWidget::IdInfo, false);
    QCoreApplication::processEvents();
    for (int i = 0; i < LeftBoard::Count; ++i)
        area.leftBoard()->cabinet(i)->setExpanded(true);
    area.resize(170, 500);
    area.leftBoard()->ChildToggleCabinet(CCabinetWidget::IdInfo, false);
    QCoreApplication::processEvents();
    const QWidget* last = area.leftBoard()->cabinet(LeftBoard::Frame);
    EXPECT_LE(last->y() + last->height(), area.leftBoard()->height() + 1);
}

TEST_F(Cabinets, ACaptionToggleKeepsTheColumnUnlessItsCabinetsPassItsBottom)
{
    CToolWidget area;
    area.resize(170, 600);
    area.show();
    QCoreApplication::processEvents();
    LeftBoard* board = area.leftBoard();
    ASSERT_TRUE(area.verticalScrollBar()->isVisible());
    const QSize scrolling = board->size();

    // Collapsed and expanded again by its caption, the tool cabinet leaves the
    // column as it was: its size, its scroll bar, room below the cabinets.
    CCabinetWidget* tool = board->cabinet(LeftBoard::Tool);
    ClickCaption(tool, QPoint(40, 5), QPoint(40, 5));
    QCoreApplication::processEvents();
    ASSERT_FALSE(tool->isExpanded());
    EXPECT_EQ(board->size(), scrolling);
    EXPECT_TRUE(area.verticalScrollBar()->isVisible());
    ClickCaption(tool, QPoint(40, 5), QPoint(40, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(board->size(), scrolling);

    // Collapsed in a column fitted to the collapsed cabinets, it needs more
    // room when it expands again: the column grows and scrolls.
    ClickCaption(tool, QPoint(40, 5), QPoint(40, 5));
    area.resize(170, 601);
    QCoreApplication::processEvents();
    ASSERT_FALSE(area.verticalScrollBar()->isVisible());
    ClickCaption(tool, QPoint(40, 5), QPoint(40, 5));
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.verticalScrollBar()->isVisible());
    const QWidget* last = board->cabinet(LeftBoard::Frame);
    EXPECT_EQ(last->y() + last->height(), board->height());

    // A toggle from the View menu fits the column to the cabinets both ways.
    ToggleFromViewMenu(board, LeftBoard::Tool, false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(board->size(), QSize(166, 597));
}

// Cabinets expanded from the View menu get the room they need as well: the
// column is fitted again and scrolls to the last one.
TEST_F(Cabinets, CabinetsExpandedFromTheViewMenuRefitTheColumn)
{
    CToolWidget area;
    area.resize(170, 500);
    area.show();
    QCoreApplication::processEvents();
    LeftBoard* board = area.leftBoard();
    for (int i = 0; i < LeftBoard::Count; ++i)
        ToggleFromViewMenu(board, i, false);
    QCoreApplication::processEvents();
    ASSERT_FALSE(area.verticalScrollBar()->isVisible());
    for (int i = 0; i < LeftBoard::Count; ++i)
        ToggleFromViewMenu(board, i, true);
    QCoreApplication::processEvents();
    const QWidget* last = board->cabinet(LeftBoard::Frame);
    EXPECT_EQ(board->height(), board->preferredSize(board->width(), 500).height());
    EXPECT_LE(last->y() + last->height(), board->height() + 1);
    EXPECT_TRUE(area.verticalScrollBar()->isVisible());
}

TEST_F(Cabinets, FittedColumnComesToRest)
{
    // Each fit re-stacks the column; a fit must not ask for yet another one,
    // or the idle program spins through resizes for ever.
    CToolWidget area;
    int restacks = 0;
    QObject::connect(area.leftBoard(), &LeftBoard::restacked, [&restacks] { ++restacks; });
    for (const QSize size : {QSize(170, 800), QSize(170, 300)}) {
        area.resize(size);
        area.show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        restacks = 0;
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(restacks, 0) << size.height();
    }
}

namespace {

class ResizeCount : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            ++count;
        return false;
    }
    int count = 0;
};

} // namespace

TEST_F(Cabinets, ColumnIsFittedOnceBeforeTheFirstPaint)
{
    // The viewport's resizes reach the scroll area too, and the scroll bar
    // used to show only after the first paint: the column was fitted to the
    // wrong width and laid out and painted again after the window was up.
    for (const int height : {1000, 300}) {
        CToolWidget area;
        area.resize(170, height);
        area.show();
        const QSize fitted = area.leftBoard()->size();
        const bool scrolls = area.verticalScrollBar()->isVisible();
        EXPECT_EQ(scrolls, height == 300);
        ResizeCount resizes;
        area.leftBoard()->installEventFilter(&resizes);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(resizes.count, 0) << height;
        EXPECT_EQ(area.leftBoard()->size(), fitted) << height;
        EXPECT_EQ(area.verticalScrollBar()->isVisible(), scrolls) << height;
        EXPECT_EQ(fitted.width(), 166 - (scrolls ? area.verticalScrollBar()->sizeHint().width() : 0)) << height;
    }
}
