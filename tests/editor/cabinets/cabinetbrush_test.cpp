/*
 * Tests the tool cabinet in the application window's column. Clicks on its tool, options, shape
 * and fill grids and on its sliders must reach the editor state. Through the window they must also
 * reach the fake image window, where Delivered() collects them as "tool" and "zoom" calls.
 * Requests from the main window's selectTool, its accelerators and the editor state's
 * SetCabinetTool come back through the same cabinet. Reloaded builds a second cabinet over a fresh
 * editor state read back from the settings, to check what survives a save and reload. The last
 * tests check the layout at width 150, the kind-word table, and the tooltips and pictures of the
 * cells.
 */
#include "cabinet_fixture.h"

#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "editor/cabinets/brushshape.h"
#include "editor/cabinets/cabinetbrush.h"
#include "editor/cabinets/tooltable.h"
#include "support/mouse_events.h"

#include <QTest>

namespace {

using Call = FakeView::Call;

// Ids in display order, so a test can compare a grid's whole contents with one expected list.
std::vector<int> Ids(const CIconList* list)
{
    std::vector<int> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->id);
    return out;
}

// Inclusive at both ends: Range(650, 655) gives six ids.
std::vector<int> Range(int first, int last)
{
    std::vector<int> out;
    for (int id = first; id <= last; ++id)
        out.push_back(id);
    return out;
}

int SelectedId(const CIconList* list)
{
    const int i = list->selectedIndex();
    return i < 0 ? 0 : list->item(i)->id;
}

void ClickCell(CIconList* list, int id, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const QRect cell = list->cellRect(list->indexOfId(id));
    // Asserting the rectangle's validity fails the test with the id instead of clicking an
    // undefined point; the ASSERT returns only from this helper.
    ASSERT_TRUE(cell.isValid()) << id;
    QTest::mouseClick(list, Qt::LeftButton, mods, cell.center());
}

// A tool cabinet made afresh over an editor state loaded from the settings,
// as at the program's next start; that state is the editor's while this
// lives.
struct Reloaded {
    Reloaded()
    {
        // The global is switched before the settings are read and the cabinet is made, so both
        // work on this state; the destructor puts back the one saved in previous.
        g_mainEdit = &edit;
        // true reads the state from the settings; the tests call Serialize(false) to write it.
        edit.Serialize(true);
        cabinet = std::make_unique<CCabinetBrush>(&host, CCabinetWidget::IdTool, true, QRect(0, 0, 150, 439));
        host.show();
        cabinet->loadToolSettings(true);
    }
    ~Reloaded() { g_mainEdit = previous; }
    // A copy's destructor would restore g_mainEdit a second time, so copying is deleted.
    Reloaded(const Reloaded&) = delete;
    Reloaded& operator=(const Reloaded&) = delete;

    // Declared first, so it captures the old global before the constructor body replaces it.
    CMainEdit* previous = g_mainEdit;
    CMainEdit edit;
    // The cabinet's parent: made before it, gone after it.
    QWidget host;
    std::unique_ptr<CCabinetBrush> cabinet;
};

} // namespace

class ToolCabinet : public CabinetTest {
protected:
    void SetUp() override
    {
        CabinetTest::SetUp();
        // Wide enough for sliders with room on their tracks.
        m_window->resize(320, 900);
        m_window->show();
        // 1 loads the cabinets from the editor state; the colour tests show 0 storing them back.
        m_window->loadCabinetState(1);
        m_cabinet = Column<CCabinetBrush>(LeftBoard::Tool);
        ASSERT_NE(m_cabinet, nullptr);
        QCoreApplication::processEvents();
        // Processing events and draining the calls here means each test sees only the calls that
        // it caused itself.
        Delivered();
    }
    CCabinetBrush* m_cabinet = nullptr;
};

TEST_F(ToolCabinet, EachToolCellSelectsItsToolInTheEditorAndTheImageWindow)
{
    // Cell 600 hands the editor a selection kind (651) instead of its own id, while the other
    // cells hand their id. The shown mask decides which grids are visible, and cells 604 and 605
    // show none.
    const struct {
        int cell;
        int handed;  // what the editor state and the window receive
        uint32_t shown;
        std::vector<int> options;
    } cases[] = {
        {600, 651, ShowOptions | ShowTolerance | ShowSoftEdge, Range(650, 655)},
        {601, 601, ShowOptions | ShowShape | ShowTolerance | ShowTransparency, Range(700, 714)},
        {602, 602, ShowOptions | ShowTransparency | ShowSoftEdge, Range(700, 713)},
        {603, 603, ShowOptions | ShowTolerance | ShowTransparency | ShowFill, Range(700, 714)},
        {604, 604, 0, {}},
        {605, 605, 0, {}},
        {606, 606, ShowOptions, Range(750, 754)},
        {834, 834, ShowOptions | ShowShape | ShowTolerance | ShowTransparency, Range(700, 714)},
    };
    for (const auto& c : cases) {
        ClickCell(m_cabinet->toolGrid(), c.cell);
        EXPECT_EQ(edit().GetDrawTool(), c.handed) << c.cell;
        EXPECT_EQ(m_cabinet->currentTool(), c.cell);
        EXPECT_EQ(SelectedId(m_cabinet->toolGrid()), c.cell);
        EXPECT_EQ(m_cabinet->shownMask(), c.shown) << c.cell;
        EXPECT_EQ(Ids(m_cabinet->optionsGrid()), c.options) << c.cell;
        EXPECT_EQ(m_cabinet->optionsGrid()->isHidden(), !(c.shown & ShowOptions));
        EXPECT_EQ(m_cabinet->shapePanel()->isHidden(), !(c.shown & ShowShape));
        EXPECT_EQ(m_cabinet->fillGrid()->isHidden(), !(c.shown & ShowFill));
        // The window hears the tool leave, enter and become ready.
        const std::vector<Call> tool = {{"tool", 0, c.handed}, {"tool", 1, c.handed}, {"tool", 2, c.handed}};
        std::vector<Call> got = Delivered();
        std::erase_if(got, [](const Call& call) { return call.what != QStringLiteral("tool"); });
        EXPECT_EQ(got, tool) << c.cell;
    }
}

TEST_F(ToolCabinet, GeometryOfAColumn150Wide)
{
    QWidget host;
    CCabinetBrush cabinet(&host, CCabinetWidget::IdTool, true, QRect(0, 0, 150, 439));
    host.show();
    cabinet.loadToolSettings(true);
    // 438 is one short of the 439 the cabinet was made with.
    EXPECT_EQ(cabinet.cabinetHeight(QRect(0, 0, 150, 1000)), 438);
    // Rows 21 to 93 give 73 pixels for the two visible rows of four columns.
    EXPECT_EQ(cabinet.toolGrid()->geometry(), QRect(QPoint(3, 21), QPoint(146, 93)));
    EXPECT_EQ(cabinet.toolGrid()->columns(), 4);
    EXPECT_EQ(cabinet.toolGrid()->visibleRows(), 2);
    EXPECT_EQ(cabinet.optionsGrid()->geometry().top(), 96);
    EXPECT_EQ(cabinet.optionsGrid()->geometry().bottom(), 236);
    EXPECT_EQ(cabinet.optionsGrid()->columns(), 4);
    const QRect shape = cabinet.shapePanel()->geometry();
    EXPECT_EQ(shape.top(), 239);
    // 129 + 32 is the same 6 × 21 − 1 + 4 + 32 that the brush shape panel's own test derives,
    // starting at 239.
    EXPECT_EQ(shape.bottom(), 239 + 129 + 32);
    EXPECT_EQ(cabinet.shapePanel()->shapeGrid()->columns(), 4);
    // Index 23 is the 24th shape, so all six rows of four columns are laid out.
    EXPECT_TRUE(cabinet.shapePanel()->shapeGrid()->cellRect(23).isValid()) << "six rows, all shown";
    // The sliders below the panel stay inside the cabinet's body.
    EXPECT_LE(cabinet.toleranceSlider()->geometry().bottom(), 437);
    // Collapsed, only the caption.
    cabinet.setExpanded(false);
    // Collapsed, the cabinet's height is its 18-pixel caption.
    EXPECT_EQ(cabinet.cabinetHeight(QRect(0, 0, 150, 1000)), 18);
}

TEST_F(ToolCabinet, SelectionToolHandsItsKindAndRepeatsOnlyThatCall)
{
    ClickCell(m_cabinet->toolGrid(), 600);
    EXPECT_EQ(edit().GetDrawTool(), 651);
    ClickCell(m_cabinet->optionsGrid(), 652);
    EXPECT_EQ(edit().GetDrawTool(), 652);
    Delivered();
    // The tool cell remembers the last kind chosen, 652, and hands it instead of 651.
    ClickCell(m_cabinet->toolGrid(), 600);
    EXPECT_EQ(edit().GetDrawTool(), 652) << "the chosen kind, not the first";
    EXPECT_EQ(Delivered(), (std::vector<Call>{{"tool", 0, 652}, {"tool", 1, 652}, {"tool", 2, 652}}));
    // 601, the tool that was current before the first click on 600.
    EXPECT_EQ(m_cabinet->previousTool(), 601);

    // The lasso toggle sets the editor state's flag and comes back with the tool.
    ClickCell(m_cabinet->optionsGrid(), 655);
    EXPECT_EQ(edit().GetLasso(), 1);
    EXPECT_EQ(edit().GetDrawTool(), 652);
    ClickCell(m_cabinet->toolGrid(), 601);
    ClickCell(m_cabinet->toolGrid(), 600);
    // Leaving for 601 and coming back keeps both the toggle and the kind marked.
    EXPECT_TRUE(m_cabinet->optionsGrid()->stateById(655) & IconSelected);
    EXPECT_TRUE(m_cabinet->optionsGrid()->stateById(652) & IconSelected);
    ClickCell(m_cabinet->optionsGrid(), 655);
    EXPECT_EQ(edit().GetLasso(), 0);
}

TEST_F(ToolCabinet, TextToolHasNoSmudgeAndTurnsItIntoThePenQuietly)
{
    // 714 is the brush option whose kind word is 0xE000000.
    ClickCell(m_cabinet->optionsGrid(), 714);
    EXPECT_EQ(edit().GetBrushType(), 0xE000000);
    // The text tool's options run only to 713, so its option falls back to 700 without telling the
    // editor state.
    ClickCell(m_cabinet->toolGrid(), 602);
    EXPECT_EQ(m_cabinet->brushOption(), 700);
    EXPECT_EQ(SelectedId(m_cabinet->optionsGrid()), 700);
    EXPECT_EQ(edit().GetBrushType(), 0xE000000) << "no call to the editor state";
    // The brush tool applies its option again, as a click would.
    ClickCell(m_cabinet->toolGrid(), 601);
    // Back on the brush tool, option 700's word 0x1000000 is applied.
    EXPECT_EQ(edit().GetBrushType(), 0x1000000);
}

TEST_F(ToolCabinet, NextOptionRequestsCycleAndSkipTheLasso)
{
    std::vector<int> tools;
    for (int i = 0; i < 6; ++i) {
        m_window->selectTool(600, CCabinetBrush::NextOption);
        tools.push_back(edit().GetDrawTool());
    }
    // The cycle walks 652, 653, 654 and wraps to 650 and 651; it never lands on 655, the lasso
    // toggle.
    EXPECT_EQ(tools, (std::vector<int>{652, 653, 654, 650, 651, 652}));
    EXPECT_EQ(edit().GetLasso(), 0);

    std::vector<int> kinds;
    m_window->selectTool(601, CCabinetBrush::NextOption);
    kinds.push_back(m_cabinet->brushOption());
    // From 701, fourteen more steps pass 714 and wrap to 700, since the options run from 700 to
    // 714.
    for (int i = 0; i < 14; ++i)
        m_window->selectTool(601, CCabinetBrush::NextOption);
    kinds.push_back(m_cabinet->brushOption());
    EXPECT_EQ(kinds, (std::vector<int>{701, 700})) << "wraps after the smudge";
    EXPECT_EQ(edit().GetBrushType(), 0x1000000);
    EXPECT_EQ(edit().GetDrawTool(), 601);

    // Other ids are no next-option request.
    m_window->selectTool(604, CCabinetBrush::NextOption);
    EXPECT_EQ(m_cabinet->currentTool(), 601);
}

TEST_F(ToolCabinet, PreviousToolAlternatesAndStaysPutAfterStartUp)
{
    // Right after start-up there is no earlier tool, so the request leaves 601 current.
    m_window->selectTool(714, CCabinetBrush::PreviousTool);
    EXPECT_EQ(m_cabinet->currentTool(), 601);
    m_window->selectTool(603, CCabinetBrush::MakeCurrent);
    m_window->selectTool(714, CCabinetBrush::PreviousTool);
    EXPECT_EQ(m_cabinet->currentTool(), 601);
    EXPECT_EQ(SelectedId(m_cabinet->toolGrid()), 601);
    // The two tools alternate: 601 back to 603.
    m_window->selectTool(714, CCabinetBrush::PreviousTool);
    EXPECT_EQ(m_cabinet->currentTool(), 603);
    EXPECT_EQ(edit().GetDrawTool(), 603);
}

// A brush-kind shortcut while the selection tool is current sets the editor
// state's kind; the cabinet's option stays, and the brush tool applies it again.
TEST_F(ToolCabinet, BrushKindShortcutElsewhereLeavesTheCabinetsOption)
{
    const int option = m_cabinet->brushOption();
    ASSERT_NE(option, 701);
    ClickCell(m_cabinet->toolGrid(), 600);
    // While the selection tool is current, the kind goes to the editor state as 701's word
    // 0x45000000, but the cabinet's own option is left as it was.
    m_window->selectTool(701, CCabinetBrush::BrushKind);
    EXPECT_EQ(edit().GetBrushType(), int(0x45000000));
    EXPECT_EQ(m_cabinet->brushOption(), option);
    ClickCell(m_cabinet->toolGrid(), 601);
    EXPECT_EQ(edit().GetBrushType(), int(BrushKindWord(option)));
    EXPECT_EQ(SelectedId(m_cabinet->optionsGrid()), option);
    // With the brush kinds shown, the request marks the cell at once.
    m_window->selectTool(706, CCabinetBrush::BrushKind);
    EXPECT_EQ(SelectedId(m_cabinet->optionsGrid()), 706);
    EXPECT_EQ(edit().GetBrushType(), 0x3000000);
}

TEST_F(ToolCabinet, ApplicationWindowAcceleratorsReachTheCabinet)
{
    const CCommandTable& commands = m_window->commands();
    commands.action(COrvelMainWindow::IdToolFirst + 1)->trigger();   // D: brush
    commands.action(COrvelMainWindow::IdToolFirst + 12)->trigger();  // E: eraser
    // The brush tool is current from the first accelerator, so the eraser accelerator marks brush
    // option 701.
    EXPECT_EQ(SelectedId(m_cabinet->optionsGrid()), 701);
    commands.action(COrvelMainWindow::IdToolFirst + 8)->trigger();   // Shift+M: next selection kind
    EXPECT_EQ(m_cabinet->currentTool(), 600);
    EXPECT_EQ(edit().GetDrawTool(), 652);
    commands.action(COrvelMainWindow::IdToolFirst + 26)->trigger();  // `: previous tool
    EXPECT_EQ(m_cabinet->currentTool(), 601);
}

TEST_F(ToolCabinet, ToolsChosenElsewhereAreShownOnlyForBrushAndPaste)
{
    ClickCell(m_cabinet->toolGrid(), 603);
    Delivered();
    // 657 reaches the editor state and the window and marks cell 600, but the options shown stay
    // those of 603.
    edit().SetCabinetTool(657);
    EXPECT_EQ(edit().GetDrawTool(), 657);
    EXPECT_EQ(SelectedId(m_cabinet->toolGrid()), 600);
    EXPECT_EQ(m_cabinet->currentTool(), 603) << "the options shown stay";
    EXPECT_EQ(Delivered(), (std::vector<Call>{{"tool", 0, 657}, {"tool", 1, 657}, {"tool", 2, 657}}));
    // 602 from outside is ignored: no change and no calls.
    edit().SetCabinetTool(602);
    EXPECT_EQ(edit().GetDrawTool(), 657);
    EXPECT_TRUE(Delivered().empty());
    edit().SetCabinetTool(601);
    EXPECT_EQ(edit().GetDrawTool(), 601);
    EXPECT_EQ(SelectedId(m_cabinet->toolGrid()), 601);
}

TEST_F(ToolCabinet, SlidersFillAndZoomCellsReachTheEditorState)
{
    ClickTrack(m_cabinet->transparencySlider(), 40);
    EXPECT_EQ(edit().GetTransparency(), 40);
    EXPECT_EQ(m_cabinet->shapePanel()->transparency(), edit().GetTransparency());
    ClickTrack(m_cabinet->toleranceSlider(), 80);
    EXPECT_EQ(edit().GetTolerance(), 80);

    ClickCell(m_cabinet->toolGrid(), 600);
    edit().SetBrushOptionBits(0xF0, 0x30);
    ClickTrack(m_cabinet->softEdgeSlider(), 5);
    EXPECT_EQ(edit().GetSoftEdge(), 5);
    // SetBrushOptionBits(0xF0, 0x30) set the high nibble to 3, and soft edge 5 writes only the low
    // nibble: 0x30 | 5 = 0x35.
    EXPECT_EQ(edit().GetBrushOption(), 0x35) << "only the low four bits change";

    ClickCell(m_cabinet->toolGrid(), 603);
    ClickCell(m_cabinet->fillGrid(), 805);
    EXPECT_EQ(edit().GetBucketMode(), 805);
    EXPECT_EQ(m_cabinet->fillKind(), 805);

    ClickCell(m_cabinet->toolGrid(), 606);
    Delivered();
    ClickCell(m_cabinet->optionsGrid(), 753);
    // A zoom cell sends one "zoom" call with its id and does not stay selected.
    EXPECT_EQ(Delivered(), (std::vector<Call>{{"zoom", 753}}));
    EXPECT_EQ(m_cabinet->optionsGrid()->selectedIndex(), -1) << "zoom cells are push cells";
}

TEST_F(ToolCabinet, SettingsComeBackThroughTheEditorState)
{
    ClickCell(m_cabinet->optionsGrid(), 703);
    CBrushShape* shape = m_cabinet->shapePanel();
    ClickTrack(shape->sizeSlider(), 30);
    ClickCell(shape->shapeGrid(), 897);
    ClickTrack(m_cabinet->transparencySlider(), 20);
    ClickTrack(m_cabinet->toleranceSlider(), 70);
    ClickCell(m_cabinet->toolGrid(), 603);
    ClickCell(m_cabinet->fillGrid(), 803);
    ClickCell(m_cabinet->toolGrid(), 600);
    ClickTrack(m_cabinet->softEdgeSlider(), 3);
    const int size = edit().GetBrushSize(), transparency = edit().GetTransparency(), tolerance = edit().GetTolerance();
    // false writes the editor state to the settings that Reloaded reads back.
    edit().Serialize(false);

    Reloaded reloaded;
    const CCabinetBrush& cabinet = *reloaded.cabinet;
    // After the reload the current tool is 601, even though 600 was the last tool clicked.
    EXPECT_EQ(cabinet.currentTool(), 601);
    EXPECT_EQ(SelectedId(cabinet.optionsGrid()), 703);
    EXPECT_EQ(SelectedId(cabinet.fillGrid()), 803);
    EXPECT_EQ(SelectedId(cabinet.shapePanel()->shapeGrid()), 897) << "a texture survives the reload";
    EXPECT_EQ(cabinet.shapePanel()->shape(), 7);
    EXPECT_TRUE(cabinet.shapePanel()->offsetSlider()->isEnabled());
    EXPECT_EQ(cabinet.shapePanel()->sizeSlider()->value(), size);
    EXPECT_EQ(cabinet.transparencySlider()->value(), transparency);
    EXPECT_EQ(cabinet.toleranceSlider()->value(), tolerance);
    EXPECT_EQ(cabinet.softEdgeSlider()->value(), 3);
}

// Stored values past a slider's range reach the cabinet as they were stored:
// the sliders hold them (their thumbs beyond the track), and the editor
// state gives them back unchanged.
TEST_F(ToolCabinet, StoredValuesPastTheSlidersRangesAreShownAsStored)
{
    const QString v = QStringLiteral("Variables");
    WriteSettingInt(v, QStringLiteral("BrushOption"), 0x29);
    WriteSettingInt(v, QStringLiteral("BrushSize"), 62);
    // The margin is stored in the second byte, so 57 << 8 reads back as margin 57 and the offset
    // slider shows 114.
    WriteSettingInt(v, QStringLiteral("BrushMargin"), 57 << 8);
    WriteSettingInt(v, QStringLiteral("BrushShape"), 1 << 14);
    WriteSettingInt(v, QStringLiteral("Tolerance"), 250);
    {
        Reloaded reloaded;
        const CCabinetBrush& cabinet = *reloaded.cabinet;
        // 0x29's low nibble, 9, is the soft edge.
        EXPECT_EQ(cabinet.softEdgeSlider()->value(), 9);
        EXPECT_EQ(cabinet.shapePanel()->sizeSlider()->value(), 62);
        EXPECT_EQ(cabinet.shapePanel()->offsetSlider()->value(), 114);
        EXPECT_EQ(cabinet.toleranceSlider()->value(), 250);
        // Written inside the scope, so Reloaded has put back the fixture's g_mainEdit before the
        // settings are read below.
        reloaded.edit.Serialize(false);
    }
    EXPECT_EQ(ReadSettingInt(v, QStringLiteral("BrushOption"), 0), 0x29);
    EXPECT_EQ(ReadSettingInt(v, QStringLiteral("BrushSize"), 0), 62);
    EXPECT_EQ(ReadSettingInt(v, QStringLiteral("BrushMargin"), 0), 57 << 8);
    EXPECT_EQ(ReadSettingInt(v, QStringLiteral("Tolerance"), 0), 250);
}

TEST_F(ToolCabinet, KindWordsOutsideTheTableShowThePen)
{
    for (int word : {0x1000000, 0x7F000000, 0}) {
        // Set directly, past the setter, so the cabinet loads the raw word.
        edit().m_brushType = word;
        QWidget host;
        CCabinetBrush cabinet(&host, CCabinetWidget::IdTool, true, QRect(0, 0, 150, 439));
        cabinet.loadToolSettings(true);
        // 0x1000000 is option 700's own word; 0x7F000000 and 0 are not in the table, and both also
        // fall back to 700.
        EXPECT_EQ(cabinet.brushOption(), 700) << std::hex << word;
        EXPECT_EQ(SelectedId(cabinet.optionsGrid()), 700);
    }
    EXPECT_EQ(BrushOptionOf(0x45000000), 701);
    EXPECT_EQ(BrushKindWord(714), 0xE000000u);
    // Ids past the table, such as 715, give word 0.
    EXPECT_EQ(BrushKindWord(715), 0u);
}

TEST_F(ToolCabinet, CellsCarryTheirToolTipsAndPictures)
{
    CIconList* tools = m_cabinet->toolGrid();
    EXPECT_EQ(tools->tooltipAt(tools->cellRect(tools->indexOfId(603)).center()), QStringLiteral("IDT_TOOL_BUCKET"));
    EXPECT_EQ(tools->tooltipAt(tools->cellRect(tools->indexOfId(834)).center()), QStringLiteral("IDT_DRAW_POLYLINE"));
    for (int i = 0; i < tools->count(); ++i) {
        EXPECT_FALSE(tools->item(i)->picture.isNull()) << tools->item(i)->id;
        // Every tool cell carries the alternate flag as well as a picture.
        EXPECT_TRUE(tools->item(i)->state & IconHasAlternate) << tools->item(i)->id;
    }
    CIconList* shapes = m_cabinet->shapePanel()->shapeGrid();
    EXPECT_EQ(shapes->count(), 24);
    // Index 5 has the sixth shape's tooltip, so these tooltips count from 1.
    EXPECT_EQ(shapes->tooltipAt(shapes->cellRect(5).center()), QStringLiteral("IDT_BRUSHSHAPE6"));
    for (int i = 0; i < shapes->count(); ++i)
        EXPECT_EQ(shapes->item(i)->picture.size(), QSize(20, 20)) << i;
}
