#include "browser_fixture.h"

#include "browser/bmplist.h"
#include "browser/preview.h"
#include "foundation/ui/bevel.h"
#include "foundation/ui/pixmaputil.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <random>
#include <set>

using namespace browsertest;

namespace {

class TestGrid : public CBmpList {
public:
    TestGrid() : CBmpList(nullptr, QStringLiteral("grid")) {}
    using CBmpList::setCurrentIndex;
};

// A grid of count items in 48-pixel cells with gaps (16, 40), whose viewport
// is exactly width x height.
std::unique_ptr<TestGrid> MakeGrid(int count, int width = 400, int height = 300)
{
    auto grid = std::make_unique<TestGrid>();
    grid->setFrameShape(QFrame::NoFrame);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < count; ++i)
        grid->addItem(nullptr, QStringLiteral("item%1.png").arg(i), 0, CBmpListItem::KindFile, 0, 0, 0);
    grid->setCellSize(CGeoSize(48, 48), CBmpList::CaptionBelow);
    grid->setGapSize(CGeoSize(16, 40), CBmpList::CaptionBelow);
    grid->resize(width, height);
    grid->show();
    grid->setDisplayKind(CBmpList::CaptionBelow);
    return grid;
}

std::set<int> Selection(const CBmpList& grid)
{
    std::set<int> s;
    for (int i = 0; i < grid.count(); ++i)
        if (grid.isItemSelected(i))
            s.insert(i);
    return s;
}

QPoint CellCentre(const CBmpList& grid, int index)
{
    const CGeoRect r = grid.cellRect(index);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void Send(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers modifiers)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton, held, modifiers);
    QApplication::sendEvent(viewport, &e);
}

class BmpList : public BrowserTest {};

} // namespace

TEST_F(BmpList, LaysOutTheWorkedExamples)
{
    auto grid = MakeGrid(20);
    grid->layoutFor(400, 300);
    EXPECT_EQ(grid->columns(), 6);
    EXPECT_EQ(grid->visibleRows(), 3);
    // Four rows of 88, and the 4 pixels by which the last caption reaches
    // below them, so that it can be scrolled into view.
    EXPECT_EQ(grid->contentsHeight(), 4 * 88 + 4);
    EXPECT_EQ(grid->contentsHeight(), grid->captionRect(19).bottom);
    EXPECT_EQ(grid->cellRect(7), CGeoRect(72, 96, 120, 144));
    EXPECT_EQ(grid->captionRect(7), CGeoRect(72, 144, 120, 180));

    grid->setDisplayKind(CBmpList::CaptionRight);
    grid->layoutFor(400, 300);
    EXPECT_EQ(grid->columns(), 3);
    EXPECT_EQ(grid->cellRect(4), CGeoRect(125, 30, 142, 47));
    EXPECT_EQ(grid->captionRect(4), CGeoRect(146, 30, 242, 46));

    // Narrower than a cell: still one column.
    grid->setDisplayKind(CBmpList::CaptionBelow);
    grid->layoutFor(30, 300);
    EXPECT_EQ(grid->columns(), 1);
}

TEST_F(BmpList, ScrollRangeFollowsTheContents)
{
    auto grid = MakeGrid(18);
    EXPECT_EQ(grid->contentsHeight(), 0);       // three rows of six fit
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
    grid->addItem(nullptr, QStringLiteral("more.png"), 0, CBmpListItem::KindFile, 0, 0, 0);
    grid->layoutFor(400, 300);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 4 * 88 + 4 - 300);
    grid->clearItems();
    EXPECT_EQ(grid->contentsHeight(), 0);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid->currentIndex(), -1);
}

// The resize handler lays out for the widget's own size, frame included:
// the margins hold the frame. Only a column that would lie under the scroll
// bar, or a row under the frame's bottom edge, is not counted.
TEST_F(BmpList, ResizeLaysOutForTheWholeWidgetButNothingUnderTheScrollBarOrFrame)
{
    const auto framed = [](int count, int kind) {
        auto grid = std::make_unique<TestGrid>();
        for (int i = 0; i < count; ++i)
            grid->addItem(nullptr, QStringLiteral("item%1.png").arg(i), 0, CBmpListItem::KindFile, 0, 0, 0);
        grid->setCellSize(CGeoSize(48, 48), CBmpList::CaptionBelow);
        grid->setGapSize(CGeoSize(16, 40), CBmpList::CaptionBelow);
        grid->setDisplayKind(kind);
        grid->show();
        return grid;
    };
    // Six columns of 64 in 384 pixels and three rows of 88 in 272: the
    // viewport, less the frame, holds them too, the last column's selection
    // frame ending at 378 and the last row's caption at 268.
    auto grid = framed(18, CBmpList::CaptionBelow);
    const int frame = 2 * grid->frameWidth();
    ASSERT_GT(frame, 0);
    ASSERT_LE(frame, 4);
    // A resize, and the scroll bar shown or hidden after it.
    const auto resize = [](CBmpList& g, int w, int h) {
        g.resize(w, h);
        QApplication::processEvents();
    };
    resize(*grid, 384, 272);
    ASSERT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_EQ(grid->viewport()->width(), 384 - frame);
    EXPECT_EQ(grid->columns(), 6);
    EXPECT_EQ(grid->visibleRows(), 3);
    EXPECT_EQ(grid->drawnRect(5).right, 378);
    EXPECT_EQ(grid->drawnRect(17).bottom, 268);
    EXPECT_EQ(grid->contentsHeight(), 0);

    // With the scroll bar shown, the sixth column would end under it.
    auto many = framed(40, CBmpList::CaptionBelow);
    resize(*many, 390, 300);
    ASSERT_TRUE(many->verticalScrollBar()->isVisible());
    ASSERT_LT(many->viewport()->width(), 378);
    EXPECT_EQ(many->columns(), 5);
    EXPECT_LE(many->drawnRect(4).right, many->viewport()->width());
    // Wide enough, it stays.
    resize(*many, 400 + many->verticalScrollBar()->width(), 300);
    EXPECT_EQ(many->columns(), 6);

    // Captions at the right, rows of 22: in a widget 91 high a fourth row
    // would end under the bottom frame with nothing to scroll.
    auto right = framed(12, CBmpList::CaptionRight);
    resize(*right, 400, 95 + frame / 2);
    EXPECT_EQ(right->columns(), 3);
    EXPECT_EQ(right->visibleRows(), 4);
    EXPECT_EQ(right->contentsHeight(), 0);
    resize(*right, 400, 91);
    EXPECT_EQ(right->visibleRows(), 3);
    EXPECT_EQ(right->columns(), 3);
    EXPECT_EQ(right->contentsHeight(), right->drawnRect(11).bottom);
    QScrollBar* bar = right->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    EXPECT_LE(right->drawnRect(11).bottom, bar->value() + right->viewport()->height());
}

TEST_F(BmpList, ClicksFollowTheSelectionRules)
{
    enum Where { Item, Empty };
    const struct {
        const char* what;
        std::set<int> before;
        int current;
        int pressOn;        // item index, -1 empty space
        int releaseOn;
        Qt::KeyboardModifiers modifiers;
        std::set<int> after;
        int currentAfter;
    } cases[] = {
        {"plain click", {1, 2}, 1, 3, 3, Qt::NoModifier, {3}, 3},
        {"shift without a current item", {}, -1, 4, 4, Qt::ShiftModifier, {0, 1, 2, 3, 4}, 4},
        {"shift adds a range", {2}, 2, 5, 5, Qt::ShiftModifier, {2, 3, 4, 5}, 5},
        {"shift wins over control", {7}, 2, 4, 4, Qt::ShiftModifier | Qt::ControlModifier, {2, 3, 4, 7}, 4},
        {"control on the only selected", {3}, 3, 3, 3, Qt::ControlModifier, {}, -1},
        {"control on one of two", {2, 3}, 3, 2, 2, Qt::ControlModifier, {3}, 2},
        {"control adds one", {2}, 2, 5, 5, Qt::ControlModifier, {2, 5}, 5},
        {"press on selected, release there", {1, 2, 3}, 3, 2, 2, Qt::NoModifier, {2}, 2},
        {"press on selected, release on empty", {1, 2, 3}, 3, 2, -1, Qt::NoModifier, {}, -1},
        {"press on empty", {1, 2}, 2, -1, -1, Qt::NoModifier, {}, -1},
        {"press on empty with shift", {1, 2}, 2, -1, -1, Qt::ShiftModifier, {1, 2}, 2},
        {"press on empty with control", {1, 2}, 2, -1, -1, Qt::ControlModifier, {1, 2}, 2},
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid(10);
        for (int i : c.before)
            grid->itemAt(i)->flags |= CBmpListItem::FlagSelected;
        grid->setCurrentIndex(c.current);
        const QPoint empty(3, 3);
        Send(grid->viewport(), QEvent::MouseButtonPress, c.pressOn < 0 ? empty : CellCentre(*grid, c.pressOn),
             c.modifiers);
        Send(grid->viewport(), QEvent::MouseButtonRelease,
             c.releaseOn < 0 ? empty : CellCentre(*grid, c.releaseOn), c.modifiers);
        EXPECT_EQ(Selection(*grid), c.after) << c.what;
        EXPECT_EQ(grid->currentIndex(), c.currentAfter) << c.what;
    }
}

TEST_F(BmpList, ClearingPressReportsAnEmptyName)
{
    auto grid = MakeGrid(0);
    QSignalSpy selected(grid.get(), &CBmpList::OnSelected);
    Click(grid->viewport(), QPoint(50, 50));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), QString());
}

TEST_F(BmpList, HitTestIncludesEdgesOfCellAndCaption)
{
    auto grid = MakeGrid(10);
    EXPECT_EQ(grid->hitTest(QPoint(72, 96)), 7);
    EXPECT_EQ(grid->hitTest(QPoint(120, 144)), 7);
    EXPECT_EQ(grid->hitTest(QPoint(120, 180)), 7);  // caption's far corner
    EXPECT_EQ(grid->hitTest(QPoint(121, 120)), -1); // the gap between columns
    EXPECT_EQ(grid->hitTest(QPoint(100, 182)), -1); // below the caption
    EXPECT_EQ(grid->hitTest(QPoint(3, 3)), -1);
}

TEST_F(BmpList, DoubleClickReportsTheItemName)
{
    auto grid = MakeGrid(10);
    QSignalSpy opened(grid.get(), &CBmpList::OnDoubleClick);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(*grid, 4));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), QStringLiteral("item4.png"));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(BmpList, SelectCommandsAndCounts)
{
    auto grid = MakeGrid(5);
    grid->selectItems(CBmpList::SelectAll, true);
    EXPECT_EQ(grid->selectedCount(), 5);
    grid->toggleItem(1, true);
    grid->toggleItem(3, true);
    int first = -1;
    EXPECT_EQ(grid->selectedCount(&first), 3);
    EXPECT_EQ(first, 0);
    grid->selectItems(CBmpList::SelectInvert, true);
    EXPECT_EQ(Selection(*grid), (std::set<int>{1, 3}));
    grid->selectRange(9, -4, true);      // raised to 0 and cut at the last index
    EXPECT_EQ(grid->selectedCount(), 5);
    grid->selectItems(CBmpList::SelectNone, true);
    EXPECT_EQ(grid->selectedCount(&first), 0);
    EXPECT_EQ(first, -1);
    EXPECT_FALSE(grid->isItemSelected(99));
}

namespace {

struct SortCase {
    QString name;
    uint32_t area;
    int32_t days;
    uint32_t seconds;
};

std::unique_ptr<TestGrid> GridOf(const std::vector<SortCase>& items)
{
    auto grid = std::make_unique<TestGrid>();
    for (const SortCase& s : items)
        grid->addItem(nullptr, s.name, 0, CBmpListItem::KindFile, s.area, s.seconds, s.days);
    return grid;
}

QStringList Names(const CBmpList& grid)
{
    QStringList names;
    for (int i = 0; i < grid.count(); ++i)
        names << grid.itemName(i);
    return names;
}

// The insertion the sort was first described by: each item goes before the
// first item already placed for which the mode's test holds.
QStringList InsertionSort(const std::vector<SortCase>& items, int mode)
{
    std::vector<SortCase> placed;
    for (const SortCase& p : items) {
        auto before = [&](const SortCase& q) {
            switch (mode) {
            case 1006: return q.name > p.name;
            case 1007: return p.area > q.area;
            default: return p.days > q.days || (p.days == q.days && p.seconds > q.seconds);
            }
        };
        placed.insert(std::find_if(placed.begin(), placed.end(), before), p);
    }
    QStringList names;
    for (const SortCase& s : placed)
        names << s.name;
    return names;
}

} // namespace

TEST_F(BmpList, SortsByNameSizeAndDateKeepingEqualKeysInOrder)
{
    const std::vector<SortCase> items = {
        {"a.gif", 100, 40000, 10}, {"B.gif", 0, 40001, 5},   {"9.gif", 50, 40000, 10},
        {"10.gif", 100, 40001, 7}, {"b.gif", 0, 39999, 999}, {"B2.gif", 50, 40001, 5},
    };
    const struct {
        int mode;
        QStringList order;
    } cases[] = {
        {1006, {"10.gif", "9.gif", "B.gif", "B2.gif", "a.gif", "b.gif"}},
        {1007, {"a.gif", "10.gif", "9.gif", "B2.gif", "B.gif", "b.gif"}},
        {1008, {"10.gif", "B.gif", "B2.gif", "a.gif", "9.gif", "b.gif"}},
        {1009, {"a.gif", "B.gif", "9.gif", "10.gif", "b.gif", "B2.gif"}},
    };
    for (const auto& c : cases) {
        auto grid = GridOf(items);
        grid->sortItems(c.mode);
        EXPECT_EQ(Names(*grid), c.order) << c.mode;
    }
}

// Days around 1 January 1900 (before it, negative) and in this century.
static int32_t DayOf(std::mt19937& random)
{
    const int32_t day = int32_t(random() % 3) - 1;
    return random() % 2 ? day : 40000 + day;
}

TEST_F(BmpList, SortMatchesTheStableInsertionOnRandomItems)
{
    std::mt19937 random(1);
    std::vector<SortCase> items;
    for (int i = 0; i < 300; ++i) {
        items.push_back({QStringLiteral("%1%2").arg(QChar(u'A' + int(random() % 40))).arg(i),
                         uint32_t(random() % 5) * 1000, DayOf(random), uint32_t(random() % 4)});
    }
    // Equal names too, so that stability shows in the name order.
    items.push_back({"Q", 1, 1, 1});
    items.push_back({"Q", 2, 2, 2});
    for (int mode : {1006, 1007, 1008}) {
        auto grid = GridOf(items);
        grid->sortItems(mode);
        EXPECT_EQ(Names(*grid), InsertionSort(items, mode)) << mode;
    }
}

TEST(CaptionWrap, BreaksWhereTheNextCharacterWouldNotFit)
{
    const auto tenEach = [](const QString& s) { return int(s.size()) * 10; };
    EXPECT_EQ(WrapCaption(QStringLiteral("abcdefghij"), 32, tenEach), QStringLiteral("abc\ndef\nghi\nj"));
    EXPECT_EQ(WrapCaption(QStringLiteral("abc"), 30, tenEach), QStringLiteral("abc"));
    EXPECT_EQ(WrapCaption(QStringLiteral("abcd"), 30, tenEach), QStringLiteral("abc\nd"));
    // Narrower than one character: one character a line, never an endless loop.
    EXPECT_EQ(WrapCaption(QStringLiteral("abc"), 5, tenEach), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(WrapCaption(QString(), 30, tenEach), QString());
    // A character outside the basic plane is never cut in two.
    const QString wide = QString::fromUtf8("a\U0001F600b");
    EXPECT_EQ(WrapCaption(wide, 10, [](const QString& s) { return int(s.toUcs4().size()) * 10; }),
              QString::fromUtf8("a\n\U0001F600\nb"));
}

TEST_F(BmpList, WheelDoesNotScroll)
{
    auto grid = MakeGrid(60);
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
    QWheelEvent wheel(QPointF(50, 50), QPointF(grid->viewport()->mapToGlobal(QPoint(50, 50))), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

// The grid handles no keys: each goes on to the window's accelerators.
TEST_F(BmpList, KeysDoNotScrollAndGoOnToTheWindow)
{
    auto grid = MakeGrid(60);
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
    grid->setFocus();
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End, Qt::Key_Space}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid.get(), &press);
        EXPECT_FALSE(press.isAccepted()) << key;
        EXPECT_EQ(grid->verticalScrollBar()->value(), 0) << key;
    }
}

TEST_F(BmpList, PaintsPicturesIconsSelectionAndCaptions)
{
    auto grid = MakeGrid(4);
    QPixmap red(60, 60);
    red.fill(Qt::red);
    grid->setItemImage(0, std::make_unique<QPixmap>(red), nullptr);
    grid->itemAt(0)->flags |= CBmpListItem::FlagSelected;
    grid->itemAt(3)->flags |= CBmpListItem::FlagSelected;
    const QImage shot = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QRgb button = SystemColor(SysColorButton, grid.get()).rgb();
    const CGeoRect cell0 = grid->cellRect(0);
    // Only the cell's part of a larger pixmap is drawn.
    EXPECT_EQ(shot.pixel(cell0.left + 1, cell0.top + 1), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(cell0.right - 1, cell0.bottom - 1), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(cell0.right + 3, cell0.top + 10), button);
    // The navy frame, 3 pixels wide, centred one pixel outside the cell on
    // every side: two of its pixels show beside a picture that fills the cell.
    const QRgb navy = qRgb(0, 0, 128);
    const int middleY = cell0.top + 10;
    const int middleX = cell0.left + 10;
    const struct {
        QPoint at;
        QRgb colour;
    } frame[] = {
        {{cell0.left - 3, middleY}, button}, {{cell0.left - 2, middleY}, navy}, {{cell0.left - 1, middleY}, navy},
        {{cell0.right, middleY}, navy}, {{cell0.right + 1, middleY}, navy}, {{cell0.right + 2, middleY}, button},
        {{middleX, cell0.top - 3}, button}, {{middleX, cell0.top - 2}, navy}, {{middleX, cell0.top - 1}, navy},
        {{middleX, cell0.bottom}, navy}, {{middleX, cell0.bottom + 1}, navy}, {{middleX, cell0.bottom + 2}, button},
    };
    for (const auto& f : frame)
        EXPECT_EQ(shot.pixel(f.at), f.colour) << f.at.x() << "," << f.at.y();
    // Without a picture its inner pixels show inside the cell too.
    const CGeoRect cell3 = grid->cellRect(3);
    EXPECT_EQ(shot.pixel(cell3.left, cell3.top + 10), navy);
    EXPECT_EQ(shot.pixel(cell3.left + 1, cell3.top + 10), button);
    EXPECT_EQ(shot.pixel(cell3.right - 1, cell3.top + 10), navy);
    EXPECT_EQ(shot.pixel(cell3.right - 2, cell3.top + 10), button);

    // Item 1 has no picture: the 32-pixel generic icon centred in its cell.
    const CGeoRect cell1 = grid->cellRect(1);
    const QImage icon = QPixmap(QStringLiteral(":/browser/generic32.xpm")).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(shot.copy(cell1.left + 8, cell1.top + 8, 32, 32), icon);

    // Captions are drawn in the text colour below the cells, not in navy.
    bool text = false;
    bool navyText = false;
    const CGeoRect caption = grid->captionRect(2);
    for (int y = caption.top; y < caption.bottom; ++y) {
        for (int x = caption.left; x < caption.right; ++x) {
            text = text || shot.pixel(x, y) != button;
            navyText = navyText || shot.pixel(x, y) == navy;
        }
    }
    EXPECT_TRUE(text);
    EXPECT_FALSE(navyText);
}
