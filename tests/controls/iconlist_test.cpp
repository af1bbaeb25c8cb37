#include "controls/iconlist.h"
#include "foundation/ui/bevel.h"
#include "support/mouse_events.h"

#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t kToolStyle = 0x570;
constexpr uint32_t kOptionStyle = 0x5F0;
constexpr uint32_t kSwatchStyle = 0x10002;

std::vector<std::pair<int, int>> Signals(const QSignalSpy& spy)
{
    std::vector<std::pair<int, int>> out;
    for (const QList<QVariant>& args : spy)
        out.push_back({args.at(0).toInt(), args.at(1).toInt()});
    return out;
}

QRgb PixelAt(QWidget* w, QPoint p)
{
    return w->grab().toImage().pixel(p) | 0xFF000000u;
}

void Click(CIconList* list, int index, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mouseClick(list, Qt::LeftButton, mods, list->cellRect(index).center());
}

} // namespace

class IconList : public ::testing::Test {
protected:
    CIconList* List(uint32_t style, int w, int h, int cells, int firstId = 600)
    {
        auto* list = new CIconList(&m_host, 240, QRect(0, 0, w, h));
        list->setStyle(style);
        for (int i = 0; i < cells; ++i)
            list->addIcon(0, QStringLiteral("tip %1").arg(i), firstId + i);
        list->layoutItems(w, h);
        return list;
    }
    CIconList* Swatches(int w, int h, int cells)
    {
        auto* list = new CIconList(&m_host, 250, QRect(0, 0, w, h));
        list->setStyle(kSwatchStyle);
        list->setCellSize(7, 7, 2, 1);
        for (int i = 0; i < cells; ++i)
            list->addIcon(int(i * 0x010203u & 0xFFFFFF), QStringLiteral("%1").arg(i), i, QString(), QString(),
                          IconSwatch);
        list->layoutItems(w, h);
        return list;
    }

    QWidget m_host;
};

TEST_F(IconList, LayoutFitsColumnsAndRowsToTheSize)
{
    const struct {
        uint32_t style;
        int w, h, cells;
        int cw, margin, spacing;
        int columns, rows, maxTop;
    } cases[] = {
        {0, 100, 100, 8, 26, 6, 8, 2, 3, 0},             // 94 = 2 * 34 + 26, 26 + 4 not above 34
        {0, 144, 80, 8, 26, 6, 8, 4, 2, 0},              // the tool grid of a 150 column
        {0, 107, 80, 8, 26, 6, 8, 3, 2, 0},              // 101 = 2 * 34 + 33: 33 + 4 > 34
        {0, 104, 80, 8, 26, 6, 8, 2, 2, 0},              // 98 = 2 * 34 + 30: 30 + 4 only reaches 34
        {0, 5, 5, 3, 26, 6, 8, 1, 0, 0},                 // never below one column
        {kSwatchStyle, 100, 50, 256, 7, 2, 1, 10, 6, 20}, // scroll bar: 11 pixels less
        {kSwatchStyle, 200, 300, 256, 7, 2, 1, 24, 38, 0},
    };
    for (const auto& c : cases) {
        auto* list = new CIconList(&m_host, 1);
        list->setStyle(c.style);
        list->setCellSize(c.cw, c.cw, c.margin, c.spacing);
        for (int i = 0; i < c.cells; ++i)
            list->addIcon(0, QString(), i + 1);
        list->layoutItems(c.w, c.h);
        EXPECT_EQ(list->columns(), c.columns) << c.w << "x" << c.h;
        EXPECT_EQ(list->visibleRows(), c.rows) << c.w << "x" << c.h;
        EXPECT_EQ(list->maxTopRow(), c.maxTop) << c.w << "x" << c.h;
        EXPECT_EQ(list->scrollBarShown(), c.maxTop > 0);
        delete list;
    }
}

TEST_F(IconList, SizeForWidthGivesTheHeightAndFitsTheWidth)
{
    CIconList* list = List(kToolStyle, 144, 80, 8);
    QRect r(QPoint(3, 21), QPoint(146, 21));
    list->sizeForWidth(r, -1, true);
    EXPECT_EQ(r, QRect(QPoint(3, 21), QPoint(146, 93)));
    // The 15 brush kinds: 4 rows.
    r = QRect(QPoint(3, 96), QPoint(146, 96));
    list->sizeForWidth(r, 15, true);
    EXPECT_EQ(r.bottom(), 96 + 4 * 34 - 8 + 12);
    // A wider rectangle is pulled in to the last column, only with 0x400.
    r = QRect(QPoint(0, 0), QPoint(149, 0));
    list->sizeForWidth(r, -1, true);
    EXPECT_EQ(r.right(), 4 * 34 + 6 + 1);
    list->setStyle(0x170);
    r = QRect(QPoint(0, 0), QPoint(149, 0));
    list->sizeForWidth(r, -1, true);
    EXPECT_EQ(r.right(), 149);
}

TEST_F(IconList, ClickSelectsInTheRadioGroupAndReportsPressStateAndId)
{
    CIconList* list = List(kOptionStyle, 150, 200, 4);
    list->modifyItem(2, 0, QStringLiteral("lasso"), 602, QString(), QString(), IconToggle);
    list->modifyItem(3, 0, QStringLiteral("zoom"), 603, QString(), QString(), IconPush);
    QSignalSpy spy(list, &CIconList::onSelectIcon);

    Click(list, 0);
    Click(list, 1, Qt::ShiftModifier);
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_FALSE(list->itemState(0) & IconSelected);

    // The toggle flips only itself, twice.
    Click(list, 2, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(list->itemState(2) & IconSelected);
    EXPECT_TRUE(list->itemState(1) & IconSelected);
    // The radio group leaves the toggle alone.
    Click(list, 1);
    EXPECT_TRUE(list->itemState(2) & IconSelected);
    Click(list, 2);
    EXPECT_FALSE(list->itemState(2) & IconSelected);

    // The push cell shows its press but never stays selected.
    testmouse::Press(list, list->cellRect(3).center());
    EXPECT_TRUE(list->itemState(3) & IconPressed);
    testmouse::Release(list, list->cellRect(3).center());
    EXPECT_EQ(list->itemState(3) & (IconPressed | IconSelected), 0u);
    EXPECT_TRUE(list->itemState(1) & IconSelected);

    EXPECT_EQ(Signals(spy), (std::vector<std::pair<int, int>>{{0, 600},
                                                              {CIconList::PressShift, 601},
                                                              {CIconList::PressControl | CIconList::PressAlt, 602},
                                                              {0, 601},
                                                              {0, 602},
                                                              {0, 603}}));
}

TEST_F(IconList, ReleaseOnAnotherCellEmitsNothingAndUnpresses)
{
    CIconList* list = List(kToolStyle, 150, 100, 4);
    QSignalSpy spy(list, &CIconList::onSelectIcon);
    const QPoint a = list->cellRect(0).center(), b = list->cellRect(1).center();
    testmouse::Press(list, a);
    EXPECT_EQ(list->pressed(), 0);
    // The pressed bit follows the pointer out of the cell and back.
    testmouse::Move(list, b);
    EXPECT_FALSE(list->itemState(0) & IconPressed);
    testmouse::Move(list, a);
    EXPECT_TRUE(list->itemState(0) & IconPressed);
    testmouse::Move(list, b);
    testmouse::Release(list, b);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(list->itemState(0), 0u);
    EXPECT_EQ(list->itemState(1), 0u);
    EXPECT_EQ(list->pressed(), CIconList::NothingPressed);
    // Margins and spacing are no cell; other buttons press nothing.
    for (QPoint p : {QPoint(2, 2), QPoint(33, 15), QPoint(15, 33)})
        EXPECT_EQ(list->cellAt(p), -1);
    QTest::mouseClick(list, Qt::RightButton, {}, a);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(IconList, HoverMarksTheCellUnderThePointerUntilItLeaves)
{
    CIconList* list = List(kToolStyle, 150, 100, 4);
    list->show();
    const QRect c0 = list->cellRect(0), c1 = list->cellRect(1);
    // The list does not track the pointer: moves arrive while a button is
    // held, and hover shows when that press began on no cell.
    testmouse::Press(list, QPoint(2, 2));
    testmouse::Move(list, c0.center());
    EXPECT_EQ(list->hovered(), 0);
    EXPECT_TRUE(list->itemState(0) & IconHover);
    // The tool-button frame's outer ring turns red over the hovered cell.
    EXPECT_EQ(PixelAt(list, c0.topLeft() - QPoint(3, 3)), qRgb(255, 0, 0));
    EXPECT_NE(PixelAt(list, c1.topLeft() - QPoint(3, 3)), qRgb(255, 0, 0));
    testmouse::Move(list, c1.center());
    EXPECT_FALSE(list->itemState(0) & IconHover);
    EXPECT_TRUE(list->itemState(1) & IconHover);
    testmouse::Move(list, QPoint(2, 2));
    EXPECT_EQ(list->hovered(), -1);
    testmouse::Move(list, c1.center());
    testmouse::Release(list, c1.center());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(list, &leave);
    EXPECT_EQ(list->hovered(), -1);
    EXPECT_FALSE(list->itemState(1) & IconHover);

    // Flat frames track no hover.
    list->setStyle(0x600);
    testmouse::Press(list, QPoint(2, 2));
    testmouse::Move(list, c0.center());
    EXPECT_EQ(list->hovered(), -1);
    testmouse::Release(list, c0.center());
}

// A list emptied while a cell is hovered or pressed (the options grid refilled
// for another tool) keeps no index into the cells that went.
TEST_F(IconList, EmptyingTheListForgetsItsPressedAndHoveredCells)
{
    CIconList* list = List(kToolStyle, 150, 100, 4);
    list->show();
    QSignalSpy spy(list, &CIconList::onSelectIcon);
    const QPoint last = list->cellRect(3).center();
    testmouse::Press(list, QPoint(2, 2));
    testmouse::Move(list, last);
    ASSERT_EQ(list->hovered(), 3);
    list->clearItems();
    EXPECT_EQ(list->hovered(), -1);
    testmouse::Release(list, last);

    list->addIcon(0, QStringLiteral("tip"), 700);
    list->addIcon(0, QStringLiteral("tip"), 701);
    list->addIcon(0, QStringLiteral("tip"), 702);
    list->addIcon(0, QStringLiteral("tip"), 703);
    list->layoutItems(150, 100);
    testmouse::Press(list, last);
    ASSERT_EQ(list->pressed(), 3);
    list->clearItems();
    EXPECT_EQ(list->pressed(), CIconList::NothingPressed);
    list->addIcon(0, QStringLiteral("tip"), 800);
    list->layoutItems(150, 100);
    testmouse::Release(list, last);
    list->grab();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(list->itemState(0), 0u);
}

TEST_F(IconList, EachCellWithAnIdAndTextHasItsToolTip)
{
    CIconList* list = Swatches(100, 50, 100);
    list->show();
    // A changed cell's tip follows at the next layout.
    list->modifyItem(5, 0, QString(), 5, QString(), QString(), IconSwatch);
    EXPECT_EQ(list->tooltipAt(list->cellRect(5).center()), QStringLiteral("5"));
    list->layoutItems(100, 50);
    QRect where;
    EXPECT_EQ(list->tooltipAt(list->cellRect(0).center()), QString()) << "id 0 has none";
    EXPECT_EQ(list->tooltipAt(list->cellRect(5).center()), QString()) << "no text, no tip";
    EXPECT_EQ(list->tooltipAt(list->cellRect(7).center(), &where), QStringLiteral("7"));
    EXPECT_EQ(where, list->cellRect(7).adjusted(-1, -1, 1, 1));

    const QPoint p = list->cellRect(12).center();
    QHelpEvent help(QEvent::ToolTip, p, list->mapToGlobal(p));
    QCoreApplication::sendEvent(list, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("12"));
    QToolTip::hideText();

    // Scrolled, the tips follow the cells now shown.
    list->scrollToRow(1);
    EXPECT_EQ(list->tooltipAt(list->cellRect(12).center()), QStringLiteral("12"));
    EXPECT_EQ(list->tooltipAt(list->cellRect(2).center()), QString()) << "cell 2 is scrolled away";
}

TEST_F(IconList, SelectNextSkipsTogglesAndWraps)
{
    CIconList* list = List(kOptionStyle, 150, 200, 6, 650);
    list->modifyItem(5, 0, QStringLiteral("lasso"), 655, QString(), QString(), IconToggle);
    EXPECT_EQ(list->selectNext(), 0) << "nothing selected";
    EXPECT_EQ(list->selectedIndex(), -1);
    list->selectById(651);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i)
        seen.push_back(list->selectNext());
    EXPECT_EQ(seen, (std::vector<int>{652, 653, 654, 650, 651, 652}));
    EXPECT_FALSE(list->itemState(5) & IconSelected);

    // Wrapping onto a toggle cell flips it.
    CIconList* toggles = List(kOptionStyle, 150, 200, 2, 10);
    toggles->modifyItem(0, 0, QStringLiteral("t"), 10, QString(), QString(), IconToggle);
    toggles->selectById(11);
    EXPECT_EQ(toggles->selectNext(), 10);
    EXPECT_TRUE(toggles->itemState(0) & IconSelected);
}

TEST_F(IconList, StateOperationsReturnOldStatesAndRefuseBadIndexes)
{
    CIconList* list = List(kOptionStyle, 150, 200, 3);
    EXPECT_EQ(list->selectById(601), 601);
    EXPECT_EQ(list->selectById(999), 0);
    EXPECT_EQ(list->setItemState(1, IconRaised, IconRaised), uint32_t(IconSelected));
    EXPECT_EQ(list->stateById(601), uint32_t(IconSelected | IconRaised));
    EXPECT_EQ(list->stateById(999), 0u);
    EXPECT_EQ(list->indexOfId(602), 2);
    EXPECT_EQ(list->indexOfId(5), -1);
    EXPECT_EQ(list->setItemState(7, IconSelected, IconSelected), 0u);
    EXPECT_EQ(list->setItemState(-1, IconSelected, IconSelected), 0u);
    EXPECT_EQ(list->itemState(3), 0u);
    EXPECT_FALSE(list->modifyItem(3, 0, QString(), 1));
    // Without the radio group selections add up.
    list->setStyle(kOptionStyle | CIconList::StyleNoRadio);
    list->selectById(600);
    EXPECT_TRUE(list->stateById(601) & IconSelected);
    list->clearItems();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(IconList, ScrollBarArrowsPagesAndThumb)
{
    // 256 swatches in 100 by 50: 10 columns, 6 rows shown, 20 rows to scroll.
    CIconList* list = Swatches(100, 50, 256);
    list->show();
    QSignalSpy spy(list, &CIconList::onSelectIcon);
    EXPECT_EQ(list->scrollPartRect(CIconList::PartUpArrow), QRect(QPoint(88, 1), QPoint(98, 11)));
    EXPECT_EQ(list->scrollPartRect(CIconList::PartDownArrow), QRect(QPoint(88, 38), QPoint(98, 48)));
    // Trough 26 long: thumb 26 * 6 / 26 = 6 at the top.
    EXPECT_EQ(list->scrollPartRect(CIconList::PartThumb), QRect(QPoint(88, 12), QPoint(98, 17)));

    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(93, 40));
    EXPECT_EQ(list->topRow(), 1);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(93, 5));
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(93, 5));
    EXPECT_EQ(list->topRow(), 0);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(93, 30)); // page down
    EXPECT_EQ(list->topRow(), 6);
    const QRect thumb = list->scrollPartRect(CIconList::PartThumb);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(93, thumb.top() - 1)); // page up
    EXPECT_EQ(list->topRow(), 0);

    // A press on the thumb does not scroll; dragging moves in proportion:
    // free trough 20, 10 pixels down = half of 20 rows.
    testmouse::Press(list, QPoint(93, 14));
    EXPECT_EQ(list->pressed(), CIconList::PartThumb);
    EXPECT_EQ(list->topRow(), 0);
    testmouse::Move(list, QPoint(93, 24));
    EXPECT_EQ(list->topRow(), 10);
    testmouse::Move(list, QPoint(93, 200));
    EXPECT_EQ(list->topRow(), 20);
    testmouse::Move(list, QPoint(93, -50));
    EXPECT_EQ(list->topRow(), 0);
    testmouse::Release(list, QPoint(93, -50));

    // Held on the down arrow, a tick acts again only while the pointer is on it.
    testmouse::Press(list, QPoint(93, 40));
    list->repeatTick(QPoint(93, 40));
    list->repeatTick(QPoint(20, 20));
    EXPECT_EQ(list->topRow(), 2);
    testmouse::Release(list, QPoint(93, 40));
    EXPECT_EQ(spy.count(), 0);

    // Scrolled, a click reports the cell shown there.
    Click(list, 25);
    EXPECT_EQ(Signals(spy), (std::vector<std::pair<int, int>>{{0, 25}}));
    EXPECT_EQ(list->cellAt(list->cellRect(25).center()), 25);
    EXPECT_FALSE(list->cellRect(5).isValid());
}

TEST_F(IconList, TinyListsLayOutAndPaintWithoutDividingByZero)
{
    for (QSize size : {QSize(1, 1), QSize(12, 5), QSize(20, 24), QSize(30, 40)}) {
        CIconList* list = Swatches(size.width(), size.height(), 40);
        list->setCellSize(0, 0, 0, 0);
        list->layoutItems(size.width(), size.height());
        EXPECT_GE(list->columns(), 1);
        EXPECT_FALSE(list->grab().isNull());
        for (int y = -1; y <= size.height(); ++y) {
            testmouse::Press(list, QPoint(size.width() - 5, y));
            testmouse::Move(list, QPoint(size.width() - 5, y + 7));
            list->repeatTick(QPoint(size.width() - 5, y));
            testmouse::Release(list, QPoint(size.width() - 5, y + 7));
        }
        EXPECT_GE(list->topRow(), 0);
        EXPECT_LE(list->topRow(), list->maxTopRow());
        delete list;
    }
}

// A cell's frame lies on the row and column before its picture and on the
// second after it; only where cells are one pixel apart or less, and a next
// cell's picture lies under that second column (or row), is that line drawn
// just outside its own picture. A last column's right line and a last row's
// bottom line stay where they are in lists whose cells stand apart.
TEST_F(IconList, CellFramesLieOutsideThePictureUnlessTheNextCellIsThere)
{
    constexpr uint32_t kBevelFrames = 0x10;
    constexpr uint32_t kFlatFrames = 0x600;
    // Three columns of 20 by 20 cells at margin 3; five cells, so cell 2
    // has nothing below it and cell 4 nothing to its right.
    const struct {
        uint32_t style;
        int spacing;
        int selected;
        int rightLine;
        int bottomLine;
    } cases[] = {
        {kBevelFrames, 3, 0, 24, 24},
        {kBevelFrames, 2, 0, 24, 24},
        {kBevelFrames, 3, 4, 24 + 23, 24 + 23},
        {kBevelFrames, 1, 0, 23, 23},      // a cell to the right and below
        {kBevelFrames, 1, 1, 44, 23},
        {kBevelFrames, 1, 2, 66, 24},      // last column, no cell below
        {kBevelFrames, 1, 3, 23, 45},      // last row
        {kBevelFrames, 1, 4, 45, 45},      // last cell: nothing right or below
        {kBevelFrames, 0, 1, 43, 23},      // touching cells
        {kBevelFrames, 0, 2, 64, 24},
        {kFlatFrames, 3, 0, 24, 24},
        {kFlatFrames, 1, 0, 23, 23},
        {kFlatFrames, 1, 2, 66, 24},
        {kFlatFrames, 1, 3, 23, 45},
        {kFlatFrames, 1, 4, 45, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " spacing " << c.spacing << " cell " << c.selected);
        auto* list = new CIconList(&m_host, 240, QRect(0, 0, 3 + 3 * (20 + c.spacing) + 4, 90));
        list->setStyle(c.style);
        list->setCellSize(20, 20, 3, c.spacing);
        for (int i = 0; i < 5; ++i)
            list->addIcon(0, QString(), 600 + i);
        list->layoutItems(list->width(), list->height());
        ASSERT_EQ(list->columns(), 3);
        ASSERT_EQ(list->cellRect(0), QRect(3, 3, 20, 20));
        list->selectById(600 + c.selected);
        const QRect cell = list->cellRect(c.selected);
        const QRgb line = c.style == kFlatFrames ? qRgb(0, 0, 255) : SystemColor(SysColorLight, list).rgb();
        const QImage shown = list->grab().toImage();
        // The sunken frame's right and bottom lines, halfway along, and
        // nothing of them on the column or row inside.
        const int midX = cell.center().x(), midY = cell.center().y();
        EXPECT_EQ(shown.pixel(c.rightLine, midY) | 0xFF000000u, line);
        EXPECT_EQ(shown.pixel(midX, c.bottomLine) | 0xFF000000u, line);
        EXPECT_NE(shown.pixel(c.rightLine - 1, midY) | 0xFF000000u, line);
        EXPECT_NE(shown.pixel(midX, c.bottomLine - 1) | 0xFF000000u, line);
        delete list;
    }
}

TEST_F(IconList, CellsShowTheirColourPictureOrAlternate)
{
    QTemporaryDir dir;
    auto picture = [&dir](const char* name, QRgb colour) {
        QImage image(26, 26, QImage::Format_RGB32);
        image.fill(colour);
        image.setPixel(0, 0, qRgb(255, 0, 0));
        const QString path = dir.filePath(QString::fromLatin1(name));
        image.save(path);
        return path;
    };
    const QString normal = picture("n.png", qRgb(0, 128, 0)), selected = picture("s.png", qRgb(0, 0, 200));

    auto* list = new CIconList(&m_host, 240, QRect(0, 0, 150, 100));
    list->setStyle(kToolStyle);
    list->addIcon(0, QStringLiteral("a"), 600, normal, selected, IconRedKey);
    list->addIcon(0, QStringLiteral("b"), 601, normal);
    list->layoutItems(150, 100);
    EXPECT_TRUE(list->itemState(0) & IconHasAlternate);
    EXPECT_FALSE(list->itemState(1) & IconHasAlternate);
    const QPoint inside0 = list->cellRect(0).center(), inside1 = list->cellRect(1).center();
    EXPECT_EQ(PixelAt(list, inside0), qRgb(0, 128, 0));
    // The red key shows the list's background, the plain picture keeps its red.
    EXPECT_NE(PixelAt(list, list->cellRect(0).topLeft()), qRgb(255, 0, 0));
    EXPECT_EQ(PixelAt(list, list->cellRect(1).topLeft()), qRgb(255, 0, 0));
    list->selectById(600);
    EXPECT_EQ(PixelAt(list, inside0), qRgb(0, 0, 200));
    list->selectById(601);
    EXPECT_EQ(PixelAt(list, inside0), qRgb(0, 128, 0));
    EXPECT_EQ(PixelAt(list, inside1), qRgb(0, 128, 0)) << "no alternate: the picture stays";

    // A changed cell takes its new state without the alternate mark.
    EXPECT_TRUE(list->modifyItem(0, 0, QStringLiteral("c"), 602, QString(), QString(), IconHasAlternate | IconRaised));
    EXPECT_EQ(list->itemState(0), uint32_t(IconRaised));
    EXPECT_EQ(list->item(0)->tooltip, QStringLiteral("c"));

    QPixmap own(26, 26);
    own.fill(QColor(250, 250, 0));
    const_cast<CIconItem*>(list->item(1))->setOwnedPixmap(own);
    list->update();
    EXPECT_EQ(PixelAt(list, inside1), qRgb(250, 250, 0));

    CIconList* swatches = Swatches(100, 50, 20);
    EXPECT_EQ(PixelAt(swatches, swatches->cellRect(3).center()), qRgb(9, 6, 3));
}
