#include "dialog_fixture.h"

#include "controls/tablectrl.h"

#include <climits>

using namespace dlgtest;

namespace {

// A 200 by 100 image in a 360 by 290 control: scale 1.6, fitted (20, 65) to (340, 225).
struct Table {
    Table()
    {
        MakeRampBoard(board, 200, 100);
        table.resize(360, 290);
        table.SetImage(&board);
    }
    // Widget y 100 lies away from every row edge of these grids.
    QPoint ColumnAt(int x, int y = 22) const
    {
        CGeoPoint p(x, y);
        table.ImageToWidget(p);
        return QPoint(p.x, p.y);
    }
    ImageBoard board;
    CTableCtrl table{nullptr, 270};
};

} // namespace

TEST(TableCtrl, GridEdgesPerCellAndClip)
{
    CTableCtrl table(nullptr, 270);
    const struct {
        int size, cell;
        bool clip;
        std::vector<int> edges;
    } cases[] = {
        {200, 80, false, {80, 160, 240}},
        {200, 80, true, {80, 160, 200}},
        {200, 50, true, {50, 100, 150, 200}},
        {200, 250, false, {250}},
        {7, 1, false, {1, 2, 3, 4, 5, 6, 7}},
        // A cell of any size: one column.
        {65535, INT_MAX, false, {INT_MAX}},
    };
    for (const auto& c : cases) {
        table.SetGrid(CGeoSize(c.size, 30), c.cell, 30, c.clip, false);
        EXPECT_EQ(table.ColumnEdges(), c.edges) << c.size << " / " << c.cell;
    }
    table.SetGrid(CGeoSize(200, 30), 0, 30, false, false);
    EXPECT_TRUE(table.ColumnEdges().empty());
    EXPECT_EQ(CutTableOf(table), (std::vector<int32_t>{0, 0}));
}

TEST(TableCtrl, TheCutTableHoldsCountsThenEdges)
{
    CTableCtrl table(nullptr, 270);
    table.SetGrid(CGeoSize(200, 100), 80, 40, true, false);
    EXPECT_EQ(table.GetCutTable(0, nullptr), (3 + 3) * 4 + 8);
    EXPECT_EQ(CutTableOf(table), (std::vector<int32_t>{3, 3, 80, 160, 200, 40, 80, 100}));
    // A buffer too small is left alone.
    int32_t small[2] = {-7, -7};
    EXPECT_EQ(table.GetCutTable(8, small), 32);
    EXPECT_EQ(small[0], -7);
}

TEST(TableCtrl, HitTestPrefersTheColumnOnATie)
{
    Table t;
    t.table.SetGrid(CGeoSize(200, 100), 50, 50, true, false);
    // Column edge 50 at widget x 100, row edge 50 at widget y 145.
    EXPECT_EQ(t.ColumnAt(50, 50), QPoint(100, 145));
    EXPECT_EQ(t.table.HitTest(QPoint(103, 148)), 1);   // both 3 away: the column
    EXPECT_EQ(t.table.HitTest(QPoint(104, 147)), -1);  // the row is nearer
    EXPECT_EQ(t.table.HitTest(QPoint(120, 120)), 0);   // near no line
    EXPECT_EQ(t.table.HitTest(QPoint(100, 20)), 0);    // outside the grid box
    EXPECT_EQ(t.table.HitTest(QPoint(345, 145)), -1);  // within 5 of the box
}

TEST(TableCtrl, DraggedLinesStopAtTheirNeighboursAndTheLastFollowsThePointer)
{
    Table t;
    t.table.SetGrid(CGeoSize(200, 100), 50, 50, false, false);
    // The first edge stops at 0.
    Drag(&t.table, t.ColumnAt(50), QPoint(-100, 100));
    EXPECT_EQ(t.table.ColumnEdges(), (std::vector<int>{0, 100, 150, 200}));
    // An inner edge stops at its neighbours; on equal edges the first is taken.
    Drag(&t.table, t.ColumnAt(150), t.ColumnAt(250));
    EXPECT_EQ(t.table.ColumnEdges(), (std::vector<int>{0, 100, 200, 200}));
    Drag(&t.table, t.ColumnAt(200), t.ColumnAt(120));
    EXPECT_EQ(t.table.ColumnEdges(), (std::vector<int>{0, 100, 120, 200}));
    // The last edge follows the pointer past the image, and past the widget.
    Drag(&t.table, t.ColumnAt(200), QPoint(355, 100));
    EXPECT_EQ(t.table.ColumnEdges().back(), 209);
    Drag(&t.table, QPoint(355, 100), QPoint(5000, 100));
    EXPECT_EQ(t.table.ColumnEdges().back(), 3112);   // (5000 - 20) / 1.6
    EXPECT_EQ(t.table.DragTarget(), 0);
    // Rows likewise.
    Drag(&t.table, QPoint(200, 145), QPoint(200, 160));
    EXPECT_EQ(t.table.RowEdges(), (std::vector<int>{59, 100}));
    EXPECT_EQ(CutTableOf(t.table), (std::vector<int32_t>{4, 2, 0, 100, 120, 3112, 59, 100}));
}

TEST(TableCtrl, MovesWithoutADragShowTheSplitPointers)
{
    Table t;
    t.table.SetGrid(CGeoSize(200, 100), 50, 50, false, false);
    Move(&t.table, t.ColumnAt(100, 20), Qt::RightButton);
    EXPECT_EQ(t.table.CursorIndex(), CTableCtrl::kCursorColumn);
    Move(&t.table, QPoint(120, 145), Qt::RightButton);
    EXPECT_EQ(t.table.CursorIndex(), CTableCtrl::kCursorRow);
    Move(&t.table, QPoint(120, 120), Qt::RightButton);
    EXPECT_EQ(t.table.CursorIndex(), 0);
}

TEST(TableCtrl, DrawsTheGridByExclusiveOrOnce)
{
    Table t;
    t.table.SetGrid(CGeoSize(200, 100), 100, 100, false, false);
    const QImage with = Grab(&t.table);
    CPrvwCtrl plain(nullptr, 0);
    plain.resize(360, 290);
    plain.SetImage(&t.board);
    const QImage without = Grab(&plain);
    // The column line at image x 100 (widget 180) is dashed: some pixels
    // inverted, none elsewhere off the lines.
    int inverted = 0;
    for (int y = 66; y < 224; ++y) {
        if (with.pixel(180, y) != without.pixel(180, y)) {
            EXPECT_EQ(with.pixel(180, y) & 0xFFFFFF, ~without.pixel(180, y) & 0xFFFFFF);
            ++inverted;
        }
        EXPECT_EQ(with.pixel(150, y), without.pixel(150, y));
    }
    EXPECT_GT(inverted, 40);
}
