#include "../controls/dialog_fixture.h"

#include "controls/tablectrl.h"
#include "dialogs/dlgmulticrop.h"

#include <QCheckBox>
#include <climits>

using namespace dlgtest;

namespace {

const QString kPrevious = QStringLiteral("Previous");

class MultiCrop : public DialogFixture<CDlgMultiCrop> {
protected:
    CDlgMultiCrop& Open(int width, int height, int dpi = 72)
    {
        m_dialog.reset();
        m_board = std::make_unique<ImageBoard>();
        MakeRampBoard(*m_board, width, height);
        m_board->SetResolution(dpi);
        CDlgMultiCrop& d = Make();
        d.image = m_board.get();
        d.InitDialog();
        d.show();
        return d;
    }
    std::vector<int32_t> Table() const { return CutTableOf(*m_dialog->Table()); }
    // The grid's widget point that shows image point (x, y).
    QPoint GridPoint(int x, int y) const
    {
        CGeoPoint p(x, y);
        m_dialog->Table()->ImageToWidget(p);
        return QPoint(p.x, p.y);
    }

    std::unique_ptr<ImageBoard> m_board;
};

using Words = std::vector<int32_t>;

} // namespace

TEST_F(MultiCrop, FirstUseDividesIntoFiveByFive)
{
    CDlgMultiCrop& d = Open(200, 100);
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("40"));
    EXPECT_EQ(Text("CellHeightEdit"), QStringLiteral("20"));
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("5"));
    EXPECT_EQ(Text("NrowsEdit"), QStringLiteral("5"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("IMAGEWIDTH"))->text(), QStringLiteral("200"));
    EXPECT_EQ(Table(), (Words{5, 5, 40, 80, 120, 160, 200, 20, 40, 60, 80, 100}));
}

TEST_F(MultiCrop, AThreeByTwoGridOnA300By200Image)
{
    CDlgMultiCrop& d = Open(300, 200);
    TypeInto(Edit("NcolumnsEdit"), QStringLiteral("3"));
    TypeInto(Edit("NrowsEdit"), QStringLiteral("2"));
    Toggle(d.findChild<QCheckBox*>(QStringLiteral("FILEDIV")));
    Click(&d, "OKBUTTON");
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Table(), (Words{3, 2, 100, 200, 300, 100, 200}));
    EXPECT_EQ(d.oneWindowPerCell, 1);
}

TEST_F(MultiCrop, CountsGiveCellsAndTheGridTakesThoseWithinTheLimits)
{
    CDlgMultiCrop& d = Open(100, 60);
    TypeInto(Edit("NcolumnsEdit"), QStringLiteral("7"));
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("15"));
    EXPECT_EQ(d.Table()->ColumnEdges(), (std::vector<int>{15, 30, 45, 60, 75, 90, 105}));
    Toggle(d.findChild<QCheckBox*>(QStringLiteral("CUT")));
    EXPECT_EQ(d.Table()->ColumnEdges().back(), 100);
    // Fifty columns are two-pixel cells, which the limits of a typed cell
    // refuse: the count and the cell are shown and the cell is kept, while
    // the grid keeps the lines of the "5" typed on the way until it is next
    // rebuilt, here by switching clipping off.
    TypeInto(Edit("NcolumnsEdit"), QStringLiteral("50"));
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("2"));
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("50"));
    EXPECT_EQ(d.columns, 50);
    EXPECT_EQ(d.cellWidth, 2);
    EXPECT_EQ(d.Table()->ColumnEdges(), (std::vector<int>{20, 40, 60, 80, 100}));
    Toggle(d.findChild<QCheckBox*>(QStringLiteral("CUT")));
    EXPECT_EQ(d.Table()->ColumnEdges().size(), 50u);
    EXPECT_EQ(d.Table()->ColumnEdges().front(), 2);
    TypeInto(Edit("NcolumnsEdit"), QStringLiteral("6"));
    EXPECT_EQ(d.Table()->ColumnEdges(), (std::vector<int>{17, 34, 51, 68, 85, 102}));
    // Not a number counts as one.
    TypeInto(Edit("NrowsEdit"), QStringLiteral("x"));
    EXPECT_EQ(d.rows, 1);
    EXPECT_EQ(Text("CellHeightEdit"), QStringLiteral("60"));
    EXPECT_EQ(d.Table()->RowEdges(), (std::vector<int>{60}));
}

TEST_F(MultiCrop, TypedCellsGiveCountsWithinTheLimits)
{
    CDlgMultiCrop& d = Open(200, 100);
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("80"));
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("3"));
    EXPECT_EQ(d.Table()->ColumnEdges(), (std::vector<int>{80, 160, 240}));
    // Below four pixels the typed text stays but nothing changes.
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("3"));
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("3"));
    EXPECT_EQ(d.cellWidth, 80);
    EXPECT_EQ(d.Table()->ColumnEdges(), (std::vector<int>{80, 160, 240}));
    // Every key counts: "1000" was taken on the way, "10001" is not.
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("10001"));
    EXPECT_EQ(d.cellWidth, 1000);
    // The limits read the whole part of the value: 3.9 is too small, and
    // 10000.9 is taken, a cell of its whole 10000 pixels.
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("3.9"));
    EXPECT_EQ(d.cellWidth, 1000);
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("10000.9"));
    EXPECT_EQ(d.cellWidth, 10000);
    // Other units give the nearest pixel: 28.1 mm at 72 dpi are 79.65
    // pixels, 28 mm 79.37.
    ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 2);
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("28.1"));
    EXPECT_EQ(d.cellWidth, 80);
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("28"));
    EXPECT_EQ(d.cellWidth, 79);
    // In inches, two inches are 144 pixels: a cell the range takes.
    ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 3);
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("2"));
    EXPECT_EQ(d.cellWidth, 144);
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("2"));
    // In the unit the limits still take 10000 inches, and refuse 10001
    // ("1000" was taken on the way).
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("10000"));
    EXPECT_EQ(d.cellWidth, 720000);
    EXPECT_EQ(d.Table()->ColumnEdges(), (std::vector<int>{720000}));
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("10001"));
    EXPECT_EQ(d.cellWidth, 72000);
}

// The upper limit is 10000 in the unit, whatever pixels the length gives:
// each unit at a resolution (or width, for percent) where 10001 would still
// be a cell of at most 10000 pixels. Typing "10001" takes "1000" on the
// way, so a refused value leaves the cell of 1000.
TEST_F(MultiCrop, TypedCellsAboveTenThousandInTheirUnitAreRefused)
{
    const struct {
        int unit, dpi, width;
        const char* typed;
        int cell;
    } cases[] = {
        {0, 72, 400, "10000", 10000}, {0, 72, 400, "10001", 1000},
        {1, 1, 400, "10000", 3937},   {1, 1, 400, "10001", 394},    // 1000 cm are 393.7 pixels
        {2, 10, 400, "10000", 3937},  {2, 10, 400, "10001", 394},
        {3, 1, 400, "10000", 10000},  {3, 1, 400, "10001", 1000},
        {4, 36, 400, "10000", 5000},  {4, 36, 400, "10001", 500},
        {5, 72, 40, "10000", 4000},   {5, 72, 40, "10001", 400},
        {5, 72, 40, "20000", 800},    // 8000 pixels, but 20000 percent
        {2, 10, 400, "12000", 472},   // 4724 pixels, but 12000 mm
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in unit " + std::to_string(c.unit));
        CDlgMultiCrop& d = Open(c.width, 40, c.dpi);
        ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), c.unit);
        TypeInto(Edit("CellWidthEdit"), QString::fromLatin1(c.typed));
        EXPECT_EQ(Text("CellWidthEdit"), QLatin1String(c.typed));
        EXPECT_EQ(d.cellWidth, c.cell);
        EXPECT_EQ(d.Table()->ColumnEdges().front(), c.cell);
        EXPECT_EQ(Text("NcolumnsEdit"), QString::number((c.width + c.cell - 1) / c.cell));
    }
    // The height reads the same limits.
    CDlgMultiCrop& d = Open(40, 40);
    ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 5);
    TypeInto(Edit("CellHeightEdit"), QStringLiteral("10001"));
    EXPECT_EQ(d.cellHeight, 400);
    EXPECT_EQ(d.Table()->RowEdges(), (std::vector<int>{400}));
    // A count's cell is read as its edit shows it: one column of 5000
    // pixels at 10 dpi is 12700 mm, which the grid does not take at once
    // (the cell is kept); two are.
    CDlgMultiCrop& wide = Open(5000, 40, 10);
    ChooseRow(wide.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 2);
    ASSERT_EQ(wide.cellWidth, 1000);
    TypeInto(Edit("NcolumnsEdit"), QStringLiteral("1"));
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("12700"));
    EXPECT_EQ(wide.cellWidth, 5000);
    EXPECT_EQ(wide.Table()->ColumnEdges().size(), 5u);
    TypeInto(Edit("NcolumnsEdit"), QStringLiteral("2"));
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("6350"));
    EXPECT_EQ(wide.Table()->ColumnEdges(), (std::vector<int>{2500, 5000}));
}

TEST_F(MultiCrop, TypedLengthsConvertToTheirNearestPixelsAndPixelsCountWhole)
{
    const struct {
        int unit, dpi;
        const char* typed;
        int cell;
    } cases[] = {
        {0, 72, "45.7", 45},      // typed in pixels: the whole part
        {0, 72, "45.4", 45},
        {1, 72, "2.5", 71},       // 70.87 pixels
        {1, 72, "2.45", 69},      // 69.45 pixels
        {2, 72, "28.2222", 80},   // the 80 pixels as millimetres show them
        {1, 96, "6.35", 240},     // exactly 240, though the arithmetic falls short
        {3, 72, "0.1", 7},        // 0 in the unit, but a cell of 7.2 pixels
        {3, 72, "0.05", 4},       // 3.6 pixels: the nearest cell is within the limits
        {5, 72, "3", 12},         // 3 percent of 400
        {4, 36, "5", 3},          // 5 points the limits take, 2.5 pixels: halves go up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in unit " + std::to_string(c.unit));
        CDlgMultiCrop& d = Open(400, 200, c.dpi);
        ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), c.unit);
        TypeInto(Edit("CellWidthEdit"), QString::fromLatin1(c.typed));
        EXPECT_EQ(d.cellWidth, c.cell);
        EXPECT_EQ(d.Table()->ColumnEdges().front(), c.cell);
        EXPECT_EQ(d.coordination & CDlgMultiCrop::kWidthGiven, CDlgMultiCrop::kWidthGiven);
    }
}

TEST_F(MultiCrop, ATypedCellIsWhatItsEditShowsInAnotherUnit)
{
    // 2.5 cm are 70.87 pixels, a 71-pixel cell; in millimetres the typed
    // length is shown as typed, in pixels as the 71 it gives.
    CDlgMultiCrop& d = Open(400, 200);
    auto* units = d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX"));
    // One key on the unit list, then the width as shown and the cell it stands for.
    const auto step = [&](Qt::Key key, int unit, const char* shown, int cell) {
        QTest::keyClick(units, key);
        ASSERT_EQ(d.unit, unit);
        EXPECT_EQ(Text("CellWidthEdit"), QString::fromLatin1(shown));
        EXPECT_EQ(d.cellWidth, cell);
    };
    ChooseRow(units, 1);
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("2.5"));
    EXPECT_EQ(d.cellWidth, 71);
    ASSERT_NO_FATAL_FAILURE(step(Qt::Key_Down, 2, "25", 71));
    ASSERT_NO_FATAL_FAILURE(step(Qt::Key_Home, 0, "71", 71));
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("6"));
    // The height, made from the count, kept its pixels all along; shown in
    // units whose limits take it, it gave the count and became a given
    // side, as it did when the dialog opened.
    EXPECT_EQ(d.cellHeight, 40);
    EXPECT_EQ(Text("CellHeightEdit"), QStringLiteral("40"));
    EXPECT_EQ(d.coordination, CDlgMultiCrop::kWidthGiven | CDlgMultiCrop::kHeightGiven);

    // 7.9 pixels count as 7; shown in centimetres as 0.278694, which is
    // 7.89999 pixels, the cell is the 8 that text rounds to.
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("7.9"));
    EXPECT_EQ(d.cellWidth, 7);
    ASSERT_NO_FATAL_FAILURE(step(Qt::Key_Down, 1, "0.278694", 8));
    EXPECT_EQ(d.Table()->ColumnEdges().front(), 8);
}

// A typed count stands as typed and shows and keeps the cell it gives; only
// a cell within the limits of a typed one reaches the grid at once. Each key
// counts: "1000" takes the cells of "1" and "10" on the way.
TEST_F(MultiCrop, TypedCountsStandAndOnlyCellsWithinTheLimitsReachTheGrid)
{
    const struct {
        int width, height;
        const char* edit;
        const char* typed;
        const char* shownCell;
        int cell;
        int firstEdge;
        size_t lines;
    } cases[] = {
        {100, 60, "NcolumnsEdit", "1000", "1", 1, 10, 10},
        {100, 60, "NrowsEdit", "99", "1", 1, 7, 9},
        {100, 60, "NcolumnsEdit", "30", "4", 4, 4, 25},          // the grid has the cells' 25
        {100, 60, "NcolumnsEdit", "26", "4", 4, 4, 25},
        {65535, 4, "NcolumnsEdit", "1", "65535", 65535, 13107, 5}, // too wide: the opening's 5 stay
        {65535, 4, "NcolumnsEdit", "7", "9363", 9363, 9363, 7},
        {10, 10, "NcolumnsEdit", "3", "4", 4, 4, 3},
        {1, 1, "NcolumnsEdit", "10", "1", 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed + " on " + std::to_string(c.width));
        CDlgMultiCrop& d = Open(c.width, c.height);
        const bool columns = QLatin1String(c.edit) == QLatin1String("NcolumnsEdit");
        TypeInto(Edit(c.edit), QString::fromLatin1(c.typed));
        EXPECT_EQ(columns ? d.columns : d.rows, QString::fromLatin1(c.typed).toInt());
        EXPECT_EQ(Text(c.edit), QLatin1String(c.typed));
        EXPECT_EQ(Text(columns ? "CellWidthEdit" : "CellHeightEdit"), QLatin1String(c.shownCell));
        EXPECT_EQ(columns ? d.cellWidth : d.cellHeight, c.cell);
        const std::vector<int>& edges = columns ? d.Table()->ColumnEdges() : d.Table()->RowEdges();
        EXPECT_EQ(edges.size(), c.lines);
        EXPECT_EQ(edges.front(), c.firstEdge);
        EXPECT_EQ(d.coordination & (columns ? CDlgMultiCrop::kWidthGiven : CDlgMultiCrop::kHeightGiven), 0);
    }
}

// A count whose cell the limits refuse keeps that cell: the grid keeps its
// lines only while nothing rebuilds it. Clipping, another cell or count, OK
// and the next opening all build it from the kept cell: 50 columns of 2
// pixels on a 100 by 20 image.
TEST_F(MultiCrop, ARefusedCountsCellIsKeptForTheNextGrid)
{
    const std::vector<int> fiftyOfTwo = [] {
        std::vector<int> edges;
        for (int x = 2; x <= 100; x += 2)
            edges.push_back(x);
        return edges;
    }();
    const std::vector<int> fiveOfTwenty{20, 40, 60, 80, 100};
    const struct {
        const char* rebuild;
        const char* edit;   // typed into, or none for the CUT box
        const char* typed;
    } cases[] = {
        {"clipping", nullptr, nullptr},
        {"a cell height", "CellHeightEdit", "10"},
        {"a row count", "NrowsEdit", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rebuild);
        DestroyGlobalSettings();
        CreateGlobalSettings();
        CDlgMultiCrop& d = Open(100, 20);
        TypeInto(Edit("NcolumnsEdit"), QStringLiteral("50"));
        EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("2"));
        EXPECT_EQ(d.cellWidth, 2);
        EXPECT_EQ(d.Table()->ColumnEdges(), fiveOfTwenty);
        if (c.edit)
            TypeInto(Edit(c.edit), QLatin1String(c.typed));
        else
            Toggle(d.findChild<QCheckBox*>(QStringLiteral("CUT")));
        EXPECT_EQ(d.Table()->ColumnEdges(), fiftyOfTwo);
        Click(&d, "OKBUTTON");
        EXPECT_EQ(Table().front(), 50);
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("CropnColumn"), -1), 50);
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("CropWidth"), -1), 2);
    }
    // Left by OK as typed, the grid on the screen still the old one: the next
    // opening shows the count and its cell, and builds the grid on them.
    {
        DestroyGlobalSettings();
        CreateGlobalSettings();
        CDlgMultiCrop& d = Open(100, 20);
        TypeInto(Edit("NcolumnsEdit"), QStringLiteral("50"));
        Click(&d, "OKBUTTON");
        EXPECT_EQ(Table(), (Words{5, 5, 20, 40, 60, 80, 100, 4, 8, 12, 16, 20}));
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("CropWidth"), -1), 2);
    }
    CDlgMultiCrop& d = Open(100, 20);
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("50"));
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("2"));
    EXPECT_EQ(d.cellWidth, 2);
    EXPECT_EQ(d.Table()->ColumnEdges(), fiftyOfTwo);
    // On a wider image the same count gives cells within the limits.
    CDlgMultiCrop& wide = Open(1000, 60);
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("50"));
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("20"));
    EXPECT_EQ(wide.Table()->ColumnEdges().size(), 50u);
    // First use on an image narrower than five of the smallest cells: the
    // counts and their cells shown, the grid built on them.
    DestroyGlobalSettings();
    CreateGlobalSettings();
    CDlgMultiCrop& small = Open(10, 10);
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("5"));
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("2"));
    EXPECT_EQ(Text("NrowsEdit"), QStringLiteral("5"));
    EXPECT_EQ(small.cellWidth, 2);
    EXPECT_EQ(Table(), (Words{5, 5, 2, 4, 6, 8, 10, 2, 4, 6, 8, 10}));
}

// A unit switch shows a refused count's cell in the new unit; where the
// limits take it there, the grid is built on it and it gives the count, as a
// cell typed so. Where they refuse it, the other cell's rebuild builds the
// grid on it all the same, and the count stands.
TEST_F(MultiCrop, AUnitSwitchBuildsTheGridOnARefusedCountsCellItsUnitTakes)
{
    const struct {
        int width, dpi, unitRow;
        const char* count;
        int switchTo;
        const char* shown;
        std::vector<int> edges;
    } cases[] = {
        {5000, 10, 2, "1", 3, "500", {5000}},                       // 12700 mm refused, 500 inches taken
        {5000, 10, 2, "1", 0, "5000", {5000}},
        {100, 72, 0, "50", 2, "0.705556", {}},   // refused in both
        {100, 72, 0, "50", 5, "2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " columns, unit " << c.unitRow << " to " << c.switchTo);
        CDlgMultiCrop& d = Open(c.width, 40, c.dpi);
        auto* units = d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX"));
        ChooseRow(units, c.unitRow);
        TypeInto(Edit("NcolumnsEdit"), QLatin1String(c.count));
        ASSERT_EQ(d.Table()->ColumnEdges().size(), 5u);
        ChooseRow(units, c.switchTo);
        EXPECT_EQ(Text("CellWidthEdit"), QLatin1String(c.shown));
        const bool taken = !c.edges.empty();
        std::vector<int> edges = c.edges;
        for (int x = 2; !taken && x <= 100; x += 2)
            edges.push_back(x);
        EXPECT_EQ(d.Table()->ColumnEdges(), edges);
        EXPECT_EQ(Text("NcolumnsEdit"), QLatin1String(c.count));
        EXPECT_EQ((d.coordination & CDlgMultiCrop::kWidthGiven) != 0, taken);
    }
    // A switch rebuilds the grid on a cell it takes, a line dragged on it
    // gone.
    CDlgMultiCrop& d = Open(5000, 5000, 10);
    ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 2);
    TypeInto(Edit("NcolumnsEdit"), QStringLiteral("1"));
    Toggle(d.findChild<QCheckBox*>(QStringLiteral("CUT")));
    ASSERT_EQ(d.Table()->ColumnEdges(), (std::vector<int>{5000}));
    Drag(d.Table(), GridPoint(5000, 2500) + QPoint(-1, 0), GridPoint(4000, 2500));
    const std::vector<int> dragged = d.Table()->ColumnEdges();
    ASSERT_LT(dragged.front(), 4100);
    ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 3);
    EXPECT_EQ(d.Table()->ColumnEdges(), (std::vector<int>{5000}));
}

TEST_F(MultiCrop, AUnitSwitchKeepsTheCellInPixels)
{
    CDlgMultiCrop& d = Open(400, 200);
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("80"));
    auto* units = d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX"));
    ChooseRow(units, 2);
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("28.2222"));
    EXPECT_EQ(d.cellWidth, 80);
    ChooseRow(units, 0);
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("80"));
    EXPECT_EQ(d.Table()->ColumnEdges().front(), 80);
}

// A unit switch shows both cells again and builds the grid on them: a line
// dragged before goes, even where the cell reads back as it was.
TEST_F(MultiCrop, AUnitSwitchBuildsTheGridAgainOnTheCellsItShows)
{
    CDlgMultiCrop& d = Open(200, 100);
    CTableCtrl* table = d.Table();
    Drag(table, GridPoint(40, 10), GridPoint(50, 10) + QPoint(1, 0));
    ASSERT_EQ(table->ColumnEdges().front(), 50);
    auto* units = d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX"));
    ChooseRow(units, 5);
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("20"));
    EXPECT_EQ(table->ColumnEdges().front(), 40);
    Click(&d, "OKBUTTON");
    EXPECT_EQ(Table(), (Words{5, 5, 40, 80, 120, 160, 200, 20, 40, 60, 80, 100}));
}

// A typed cell is read back from its edit after a switch and the grid is
// rebuilt on it, its dragged line gone: on the cell it was, or on another
// where the text gives one (44.9 pixels are 1.58397 cm, read back 45).
TEST_F(MultiCrop, AUnitSwitchRebuildsTheGridOnTheTypedCellAsItsEditShowsIt)
{
    const struct {
        bool width;
        int imageSize;
        const char* typed;
        int unitRow;     // chosen key by key from the top of the list
        int firstEdge;   // after the switch; 0 for the dragged line
        const char* count;
    } cases[] = {
        {true, 200, "40", 2, 40, "5"},
        {true, 200, "40", 5, 40, "5"},   // through every unit, back in pixels on the way
        {false, 200, "25", 3, 25, "8"},
        {true, 400, "44.9", 1, 45, "9"},
        {true, 400, "44.9", 2, 45, "9"},
        {false, 400, "30.6", 4, 31, "13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width ? "width " : "height ") + c.typed + " to unit " + std::to_string(c.unitRow));
        CDlgMultiCrop& d = Open(c.imageSize, c.imageSize);
        TypeInto(Edit(c.width ? "CellWidthEdit" : "CellHeightEdit"), QString::fromLatin1(c.typed));
        CTableCtrl* table = d.Table();
        const auto edges = [&] { return c.width ? table->ColumnEdges() : table->RowEdges(); };
        const int cell = edges().front();
        Drag(table, GridPoint(c.width ? cell : 2, c.width ? 2 : cell),
             GridPoint(c.width ? cell + 6 : 2, c.width ? 2 : cell + 6) + QPoint(1, 1));
        const int dragged = edges().front();
        ASSERT_GT(dragged, cell);
        ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), c.unitRow);
        ASSERT_EQ(d.unit, c.unitRow);
        EXPECT_EQ(edges().front(), c.firstEdge);
        EXPECT_EQ(edges()[1], 2 * c.firstEdge);
        EXPECT_EQ(Text(c.width ? "NcolumnsEdit" : "NrowsEdit"), QLatin1String(c.count));
        EXPECT_EQ(d.coordination, CDlgMultiCrop::kWidthGiven | CDlgMultiCrop::kHeightGiven);
    }
}

TEST_F(MultiCrop, TheNextOpeningRestoresWhatWasGiven)
{
    {
        CDlgMultiCrop& d = Open(200, 100);
        TypeInto(Edit("NcolumnsEdit"), QStringLiteral("4"));
        TypeInto(Edit("CellHeightEdit"), QStringLiteral("30"));
        Click(&d, "OKBUTTON");
        EXPECT_EQ(d.coordination, CDlgMultiCrop::kHeightGiven);
    }
    // On a larger image: the column count is kept, the row height too.
    Open(400, 300);
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("4"));
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("100"));
    EXPECT_EQ(Text("CellHeightEdit"), QStringLiteral("30"));
    EXPECT_EQ(Text("NrowsEdit"), QStringLiteral("10"));
    // Cancel saves nothing.
    TypeInto(Edit("NcolumnsEdit"), QStringLiteral("8"));
    Click(m_dialog.get(), "CANCELBUTTON");
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("CropnColumn"), -1), 4);
}

// Opening shows each cell, and a shown cell the limits take gives the count
// and becomes a given side: OK on a dialog opened after a typed count keeps
// the cell, which on a wider image gives more columns.
TEST_F(MultiCrop, AnOpeningGivesTheCellsItShowsAndOkKeepsThem)
{
    {
        CDlgMultiCrop& d = Open(200, 100);
        TypeInto(Edit("NcolumnsEdit"), QStringLiteral("4"));
        Click(&d, "OKBUTTON");
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("CropCoordination"), -1), CDlgMultiCrop::kHeightGiven);
    }
    {
        CDlgMultiCrop& d = Open(200, 100);
        EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("4"));
        Click(&d, "OKBUTTON");
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("CropCoordination"), -1),
                  CDlgMultiCrop::kWidthGiven | CDlgMultiCrop::kHeightGiven);
    }
    Open(400, 100);
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("50"));
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("8"));
    // A typed count of 11 on 100 pixels gives cells of 10; the count shown
    // on a switch to another unit is the 10 that cell gives.
    CDlgMultiCrop& d = Open(100, 100);
    TypeInto(Edit("NcolumnsEdit"), QStringLiteral("11"));
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("10"));
    ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 5);
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("10"));
    EXPECT_TRUE(d.coordination & CDlgMultiCrop::kWidthGiven);
}

TEST_F(MultiCrop, RememberedValuesAreTakenAsStoredWithinWhatTheyCanMean)
{
    WriteSettingInt(kPrevious, QStringLiteral("CropCoordination"), 0x15);
    WriteSettingInt(kPrevious, QStringLiteral("CropWidth"), 0);
    WriteSettingInt(kPrevious, QStringLiteral("CropHeight"), 20000);
    WriteSettingInt(kPrevious, QStringLiteral("CropUnit"), 17);
    WriteSettingInt(kPrevious, QStringLiteral("ClipLast"), 5);
    CDlgMultiCrop& d = Open(10, 100);
    // A cell below one pixel is one pixel; a larger cell is kept as it is.
    EXPECT_EQ(d.cellWidth, 1);
    EXPECT_EQ(d.cellHeight, 20000);
    EXPECT_EQ(d.coordination, 0x15);
    // A unit out of the list stays, with no row shown: its lengths are
    // pixels in the general format.
    EXPECT_EQ(d.unit, 17);
    EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX"))->currentIndex(), -1);
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("1"));
    EXPECT_EQ(Text("CellHeightEdit"), QStringLiteral("20000"));
    EXPECT_EQ(d.clipLast, 1);
    EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("10"));
    EXPECT_EQ(Table(), (Words{10, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100}));
    Click(&d, "OKBUTTON");
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("CropCoordination"), -1), 0x15);
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("CropHeight"), -1), 20000);
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("CropUnit"), -1), 17);
}

TEST_F(MultiCrop, ARememberedUnitOutsideTheListIsKeptAndAListedOneConvertsFromItsPixels)
{
    for (const int stored : {6, -1, INT_MIN}) {
        SCOPED_TRACE(stored);
        WriteSettingInt(kPrevious, QStringLiteral("CropUnit"), stored);
        WriteSettingInt(kPrevious, QStringLiteral("CropCoordination"), 0x5);
        WriteSettingInt(kPrevious, QStringLiteral("CropWidth"), 36);
        CDlgMultiCrop& d = Open(200, 100);
        EXPECT_EQ(d.unit, stored);
        EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("36"));
        EXPECT_EQ(Text("NcolumnsEdit"), QStringLiteral("6"));
        Click(&d, "OKBUTTON");
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("CropUnit"), 0), stored);
    }
    CDlgMultiCrop& e = Open(200, 100);
    ChooseRow(e.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 3);
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("0.5"));
    EXPECT_EQ(e.cellWidth, 36);
}

TEST_F(MultiCrop, CellValuesAreWrittenInGeneralFormatExponentsIncluded)
{
    // 10000 pixels of a 1-pixel-wide image are a million percent.
    CDlgMultiCrop& d = Open(1, 1);
    TypeInto(Edit("CellWidthEdit"), QStringLiteral("10000"));
    ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 5);
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("1e+06"));
    EXPECT_EQ(d.cellWidth, 10000);
    ChooseRow(d.findChild<QComboBox*>(QStringLiteral("UNITCOMBOBOX")), 3);
    EXPECT_EQ(Text("CellWidthEdit"), QStringLiteral("138.889"));
}

TEST_F(MultiCrop, DraggedLinesGoIntoTheTableAndThePreviewFollowsTheDialogSize)
{
    CDlgMultiCrop& d = Open(200, 100);
    d.resize(500, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.Table()->geometry(), QRect(12, 135, 463, 356));
    CTableCtrl* table = d.Table();
    Drag(table, GridPoint(40, 10), GridPoint(50, 10) + QPoint(1, 0));
    Click(&d, "OKBUTTON");
    EXPECT_EQ(Table(), (Words{5, 5, 50, 80, 120, 160, 200, 20, 40, 60, 80, 100}));
}
