/*
 * Tests the information cabinet by reading back the texts it would draw rather than its pixels.
 * Read sorts every readout from readouts() into a label or value map keyed by row and column.
 * Value and Label call Read again on each use, so a check always sees the cabinet's current state
 * with no repaint step. The fixture gives each test a 150 by 116 cabinet owned by a host widget.
 * One test reaches the cabinet through the editor and main window instead of calling it directly.
 */
#include "cabinet_fixture.h"

#include "editor/cabinets/cabinetinfo.h"
#include "support/mouse_events.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <map>

namespace {

// The values by their row and column (0 left, 1 right), the labels apart.
struct Shown {
    // Keyed by (row, column); a later readout at the same cell overwrites an earlier one.
    std::map<std::pair<int, int>, QString> values;
    std::map<std::pair<int, int>, QString> labels;
};

// The body rectangle is fixed here to suit the fixture's 150 by 116 cabinet. It is not taken from
// the cabinet.
Shown Read(const CCabinetInfo& info)
{
    const QRect content(QPoint(3, 21), QPoint(146, 111));
    Shown out;
    for (const CCabinetInfo::Readout& r : info.readouts(content)) {
        // Row comes from the offset below the body's top in whole row heights. For example, a
        // readout whose top is 21 + 2 * kRowHeight lands in row 2.
        const int row = (r.rect.top() - content.top()) / CCabinetInfo::kRowHeight;
        // A readout starting at least 60 pixels right of the body's left edge counts as the right
        // column. For example, a left edge at 63 is column 1 and one at 62 is column 0.
        const int column = r.rect.left() >= content.left() + 60 ? 1 : 0;
        (r.label ? out.labels : out.values)[{row, column}] = r.text;
    }
    return out;
}

QString Value(const CCabinetInfo& info, int row, int column)
{
    const Shown s = Read(info);
    const auto it = s.values.find({row, column});
    return it == s.values.end() ? QStringLiteral("<none>") : it->second;
}

QString Label(const CCabinetInfo& info, int row, int column)
{
    const Shown s = Read(info);
    const auto it = s.labels.find({row, column});
    // An absent label reads as empty, so it matches the empty fourth label expected in HSV.
    return it == s.labels.end() ? QString() : it->second;
}

QAction* UnitAction(const CCabinetInfo& info, const char* text)
{
    // Matches the menu item's exact text. Callers dereference the result without a null check.
    for (QAction* a : info.unitMenu()->actions()) {
        if (a->text() == QLatin1String(text))
            return a;
    }
    return nullptr;
}

} // namespace

class InfoCabinet : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The host is the parent, so it deletes the cabinet. The rectangle matches the size Read
        // assumes.
        m_info = new CCabinetInfo(&m_host, CCabinetWidget::IdInfo, true, QRect(0, 0, 150, 116));
    }
    QWidget m_host;
    CCabinetInfo* m_info = nullptr;
};

TEST_F(InfoCabinet, ColourUnderThePointerReadsInEachModel)
{
    // The colour word 0x0080FF40 shows R 64 (0x40), G 255 (0xFF), B 128 (0x80). Its hex readout is
    // 40FF80, the bytes in reverse order.
    m_info->showPixelInfo(CGeoPoint(12, 34), 7, 0x0080FF40);
    EXPECT_EQ(m_info->paletteIndex(), 7);
    EXPECT_EQ(Value(*m_info, 0, 0), QStringLiteral("12"));
    EXPECT_EQ(Value(*m_info, 1, 0), QStringLiteral("34"));
    const struct {
        int model;
        std::vector<const char*> labels;
        std::vector<QString> values;
    } cases[] = {
        {0, {"R :", "G :", "B :", "H :"}, {"64", "255", "128", "40FF80"}},
        {1, {"C :", "M :", "Y :", "K :"}, {"74", "0", "49", "0"}},
        {2, {"H :", "S :", "V :", ""}, {"140", "74", "100", ""}},
    };
    for (const auto& c : cases) {
        // The model is changed on the editor state alone, and the next read already follows it.
        edit().m_colorModel = c.model;
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(Label(*m_info, row, 1), QString::fromLatin1(c.labels[size_t(row)])) << c.model << " " << row;
            EXPECT_EQ(Value(*m_info, row, 1), c.values[size_t(row)]) << c.model << " " << row;
        }
    }
    // The left column's first three rows are labelled X, Y and Z whatever the model is.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Label(*m_info, row, 0), QString::fromLatin1(std::vector{"X :", "Y :", "Z :"}[size_t(row)]));
}

// Until the canvas reports a pixel, each component reads 255 under the model
// stored in the settings, whatever colour 255s would be in it.
TEST_F(InfoCabinet, BeforeAnyPixelEveryComponentReads255InTheStoredModel)
{
    const struct {
        int model;
        std::vector<const char*> values;
    } cases[] = {
        {0, {"255", "255", "255", "FFFFFF"}},
        {1, {"255", "255", "255", "255"}},
        {2, {"255", "255", "255", ""}},
    };
    for (const auto& c : cases) {
        WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("ColorModel"), c.model);
        // Loads the settings just written. The assertion confirms the model arrived before a
        // cabinet is built.
        edit().Serialize(true);
        ASSERT_EQ(edit().m_colorModel, c.model);
        // A new cabinet, so that no pixel reported to the fixture's cabinet affects it.
        CCabinetInfo fresh(&m_host, CCabinetWidget::IdInfo, true, QRect(0, 0, 150, 116));
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(Value(fresh, row, 1), QLatin1String(c.values[size_t(row)])) << c.model << " " << row;
        // A reported pixel then reads in the model: white is 0, 0, 0, 0 in CMYK.
        fresh.showPixelInfo(CGeoPoint(0, 0), -1, 0xFFFFFF);
        if (c.model == 1) {
            for (int row = 0; row < 4; ++row)
                EXPECT_EQ(Value(fresh, row, 1), QStringLiteral("0")) << row;
        }
    }
}

TEST_F(InfoCabinet, SizesOfRectanglesAndFigures)
{
    // Width is the inclusive span, so the initial corners (0, 0) give 0 - 0 + 1 = 1.
    EXPECT_EQ(Value(*m_info, 4, 0), QStringLiteral("1")) << "corners (0, 0) at first";
    // A first corner of -1 blanks both size rows.
    m_info->showRect(CGeoPoint(-1, -1), CGeoPoint(-1, -1));
    EXPECT_EQ(Value(*m_info, 4, 0), QString());
    EXPECT_EQ(Value(*m_info, 5, 0), QString());
    // Width is 15 - 5 + 1 = 11, followed by the corners in the order given. Height is 7 - 7 + 1 =
    // 1.
    m_info->showRect(CGeoPoint(5, 7), CGeoPoint(15, 7));
    EXPECT_EQ(Value(*m_info, 4, 0), QStringLiteral("11(5,15)"));
    EXPECT_EQ(Value(*m_info, 5, 0), QStringLiteral("1(7,7)"));
    // Reversed corners keep their order in the text, but the width is still 11.
    m_info->showRect(CGeoPoint(15, 9), CGeoPoint(5, 2));
    EXPECT_EQ(Value(*m_info, 4, 0), QStringLiteral("11(15,5)"));
    // Each row follows its own first corner.
    m_info->showRect(CGeoPoint(-1, 4), CGeoPoint(-1, 6));
    EXPECT_EQ(Value(*m_info, 4, 0), QString());
    EXPECT_EQ(Value(*m_info, 5, 0), QStringLiteral("3(4,6)"));
    m_info->showRect(CGeoPoint(4, -1), CGeoPoint(6, -1));
    EXPECT_EQ(Value(*m_info, 4, 0), QStringLiteral("3(4,6)"));
    EXPECT_EQ(Value(*m_info, 5, 0), QString());
    // A plain size counts the magnitude plus one, so -3 gives 4 and 10 gives 11.
    m_info->showSize(CGeoPoint(10, -3));
    EXPECT_EQ(Value(*m_info, 4, 0), QStringLiteral("11"));
    EXPECT_EQ(Value(*m_info, 5, 0), QStringLiteral("4"));
    m_info->showZoom(400);
    EXPECT_EQ(Value(*m_info, 2, 0), QStringLiteral("400%"));
    EXPECT_EQ(Label(*m_info, 4, 0), QStringLiteral("W :"));
    EXPECT_EQ(Label(*m_info, 5, 0), QStringLiteral("H :"));
}

TEST_F(InfoCabinet, LengthsInEveryUnit)
{
    // The percent unit measures against this 200 by 50 reference.
    m_info->setReferenceSize(200, 50);
    const struct {
        const char* item;
        int unit;
        const char* x144;
        const char* y25;
        const char* zero;
    } cases[] = {
        {"Pixels", 0, "144", "25", "0"},     {"cm", 1, "5.08", "0.88", "0"},      {"mm", 2, "50.80", "8.82", "0"},
        {"Inches", 3, "2.00", "0.35", "0"},  {"Points", 4, "144.00", "25.00", "0"}, {"Percent", 5, "72.00", "50.00", "0"},
    };
    for (const auto& c : cases) {
        // Triggering an item sets the cabinet's unit and the editor's stored unit together.
        UnitAction(*m_info, c.item)->trigger();
        EXPECT_EQ(m_info->unit(), c.unit);
        EXPECT_EQ(edit().m_informationUnit, c.unit);
        m_info->showPixelInfo(CGeoPoint(144, 25), -1, 0);
        EXPECT_EQ(Value(*m_info, 0, 0), QLatin1String(c.x144)) << c.item;
        EXPECT_EQ(Value(*m_info, 1, 0), QLatin1String(c.y25)) << c.item;
        // Zero reads as a bare "0" in every unit, with no decimals.
        EXPECT_EQ(m_info->formatLength(0, true), QLatin1String(c.zero)) << c.item;
    }
    // Percent of a 200-pixel-wide image.
    m_info->showPixelInfo(CGeoPoint(50, 0), -1, 0);
    // 50 of 200 pixels is 25.00 percent.
    EXPECT_EQ(Value(*m_info, 0, 0), QStringLiteral("25.00"));
}

TEST_F(InfoCabinet, UnitMenuOpensOnARightClickWithTheUnitChecked)
{
    // The host is shown so that the popup menu can become visible.
    m_host.show();
    edit().m_informationUnit = 2;
    testmouse::Press(m_info, QPoint(40, 60), Qt::RightButton);
    EXPECT_TRUE(m_info->unitMenu()->isVisible());
    EXPECT_TRUE(UnitAction(*m_info, "mm")->isChecked());
    EXPECT_FALSE(UnitAction(*m_info, "Pixels")->isChecked());
    UnitAction(*m_info, "Inches")->trigger();
    m_info->unitMenu()->hide();
    EXPECT_EQ(edit().m_informationUnit, 3);
    // Opening the menu again marks the unit chosen through the menu.
    m_info->showOptionsMenu(QPoint(10, 10));
    EXPECT_TRUE(UnitAction(*m_info, "Inches")->isChecked());
    m_info->unitMenu()->hide();
    EXPECT_EQ(m_info->unitMenu()->actions().size(), 6);
}

TEST_F(InfoCabinet, HeightAndUnitFromTheEditorState)
{
    // Height is 115 when expanded, 88 when compact and 18 when collapsed.
    EXPECT_EQ(m_info->cabinetHeight(QRect(0, 0, 150, 700)), 115);
    m_info->setCompact(true);
    EXPECT_EQ(m_info->cabinetHeight(QRect(0, 0, 150, 700)), 88);
    EXPECT_EQ(Label(*m_info, 4, 0), QString()) << "no size rows when compact";
    m_info->setCompact(false);
    m_info->setExpanded(false);
    EXPECT_EQ(m_info->cabinetHeight(QRect(0, 0, 150, 700)), 18);
    edit().m_informationUnit = 4;
    // Without settings the unit is 0 even though the editor holds 4. With settings it takes the
    // stored 4.
    m_info->loadSettings(false);
    EXPECT_EQ(m_info->unit(), 0);
    m_info->loadSettings(true);
    EXPECT_EQ(m_info->unit(), 4);
}

// A unit outside the menu's six, stored by hand, is loaded as stored and
// converts as pixels: every length through the conversion, so with two
// decimals; no item of the menu carries the check mark.
TEST_F(InfoCabinet, AnUnknownStoredUnitShowsLengthsAsPixelsWithDecimals)
{
    // Both values lie outside the menu's units 0 to 5.
    for (const int unit : {7, -1}) {
        WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("InformationUnit"), unit);
        edit().Serialize(true);
        ASSERT_EQ(edit().m_informationUnit, unit);
        m_info->loadSettings(true);
        EXPECT_EQ(m_info->unit(), unit);
        m_info->setReferenceSize(200, 50);
        m_info->showPixelInfo(CGeoPoint(144, 25), -1, 0);
        EXPECT_EQ(Value(*m_info, 0, 0), QStringLiteral("144.00")) << unit;
        EXPECT_EQ(Value(*m_info, 1, 0), QStringLiteral("25.00")) << unit;
        EXPECT_EQ(m_info->formatLength(0, true), QStringLiteral("0")) << unit;
        m_info->showRect(CGeoPoint(5, 7), CGeoPoint(15, 7));
        // The corner coordinates are also shown with two decimals.
        EXPECT_EQ(Value(*m_info, 4, 0), QStringLiteral("11.00(5.00,15.00)")) << unit;
        m_info->showOptionsMenu(QPoint(10, 10));
        for (QAction* a : m_info->unitMenu()->actions())
            EXPECT_FALSE(a->isChecked()) << qPrintable(a->text()) << " " << unit;
        m_info->unitMenu()->hide();
        // Saving writes the unknown unit back unchanged.
        edit().Serialize(false);
        EXPECT_EQ(ReadSettingInt(QStringLiteral("Variables"), QStringLiteral("InformationUnit"), 0), unit);
    }
}

TEST_F(InfoCabinet, PaintsTheReadoutsInTheBody)
{
    m_info->setExpanded(true);
    m_info->showPixelInfo(CGeoPoint(88, 88), 0, 0x0000FF);
    // grab() renders the widget, so this check covers real painting rather than readouts().
    const QImage shown = m_info->grab().toImage();
    // Some ink in the value column of row 0 and none in the empty row 3 on the left.
    auto inked = [&shown](const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // Any pixel darker than gray 100 counts as ink.
                if (qGray(shown.pixel(x, y)) < 100)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked(QRect(QPoint(30, 21), QPoint(70, 35))));
    EXPECT_FALSE(inked(QRect(QPoint(8, 66), QPoint(70, 80))));
}

using InfoThroughEditor = CabinetTest;

TEST_F(InfoThroughEditor, EditorStateReadOutsReachTheCabinet)
{
    // The cabinet is taken from the editor's own column rather than built by the test.
    CCabinetInfo* info = Column<CCabinetInfo>(LeftBoard::Info);
    ASSERT_NE(info, nullptr);
    edit().ShowPixelInfo(CGeoPoint(3, 4), 2, 0x00102030);
    edit().ShowZoom(25);
    EXPECT_EQ(Value(*info, 0, 0), QStringLiteral("3"));
    // 0x00102030 reads 302010, the byte order traced at the first test.
    EXPECT_EQ(Value(*info, 3, 1), QStringLiteral("302010"));
    EXPECT_EQ(Value(*info, 2, 0), QStringLiteral("25%"));
    edit().ShowRect(CGeoPoint(1, 2), CGeoPoint(3, 9));
    // The corners 1 and 3 give an inclusive width of 3.
    EXPECT_EQ(Value(*info, 4, 0), QStringLiteral("3(1,3)"));
    edit().ShowSize(CGeoPoint(4, 4));
    EXPECT_EQ(Value(*info, 5, 0), QStringLiteral("5"));

    // The status update gives the percent unit its reference.
    ASSERT_EQ(m_view->board->Create(400, 80, 24), 1);
    edit().UpdateStatusInfo(2);
    UnitAction(*info, "Percent")->trigger();
    edit().ShowPixelInfo(CGeoPoint(100, 20), 0, 0);
    EXPECT_EQ(Value(*info, 0, 0), QStringLiteral("25.00"));
    EXPECT_EQ(Value(*info, 1, 0), QStringLiteral("25.00"));

    // A new colour model repaints the cabinet, whose values follow it.
    edit().m_colorModel = 1;
    // The cabinet is told to update after the model changes, and its labels switch to CMYK.
    m_window->updateInfoCabinet();
    EXPECT_EQ(Label(*info, 3, 1), QStringLiteral("K :"));
}
