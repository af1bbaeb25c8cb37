// The information cabinet under the pointer on a real canvas at 100 and 400
// percent, in every unit of its menu: position, colour and sizes.

#include "cabinets_canvas_fixture.h"

#include "editor/cabinets/cabinetcolor.h"
#include "foundation/core/global.h"
#include "support/mouse_events.h"

#include <QAction>
#include <QMenu>

using namespace cabinetcanvas;
using canvastest::Pattern;

namespace {

constexpr int kWidth = 40, kHeight = 30, kDpi = 72;

// A length of so many pixels as the cabinet writes it in the unit: pixels as
// integers, the others through inches at the resolution (percent of the
// image's side), two decimals, and a plain "0" for nothing.
std::string Length(int pixels, int unit, int reference)
{
    if (unit == 0)
        return std::to_string(pixels);
    const double inches = double(pixels) / kDpi;
    const double v[] = {0, inches * 2.54, inches * 25.4, inches, inches * 72, pixels * 100.0 / reference};
    return v[unit] != 0 ? QString::asprintf("%.2f", v[unit]).toStdString() : "0";
}

// The width or height text of a rectangle from a to b: its span, then both ends.
std::string Span(int a, int b, int unit, int reference)
{
    return Length(std::abs(b - a) + 1, unit, reference) + '(' + Length(a, unit, reference) + ','
        + Length(b, unit, reference) + ')';
}

std::string Text(const QString& text)
{
    return text.toStdString();
}

} // namespace

class InfoCabinetWithCanvas : public CabinetsWithCanvas {
protected:
    void SetUp() override
    {
        CabinetsWithCanvas::SetUp();
        NewImageRecord record;
        record.width = kWidth;
        record.height = kHeight;
        record.colorBits = 24;
        m_view = m_window->createSubView(CDocumentSource::blank(&record), QStringLiteral("pattern"));
        m_view->resize(400, 300);
        PlaceBeside(m_view);
        m_canvas = m_view->canvas();
        canvastest::MakePattern(*m_canvas->document(), kWidth, kHeight);
        m_canvas->markAllChanged(false);
        Activate(m_view);
        m_info = Column<CCabinetInfo>(*m_window, LeftBoard::Info);
        ASSERT_NE(m_info, nullptr);
        ASSERT_EQ(g_global.m_resolution, kDpi);
    }
    // The viewport point over the last view pixel of image pixel (x, y).
    QPoint Over(int x, int y) const
    {
        const int last = m_canvas->zoom() / 100 - 1;
        return canvastest::ViewPixel(*m_canvas, x, y) + QPoint(std::max(last, 0), std::max(last, 0));
    }
    // The menu's item for the unit, checked as the unit chosen.
    void ChooseUnit(int unit)
    {
        const QList<QAction*> items = m_info->unitMenu()->actions();
        ASSERT_EQ(items.size(), 6);
        items[unit]->trigger();
        ASSERT_EQ(m_info->unit(), unit);
        ASSERT_EQ(edit().m_informationUnit, unit);
    }

    COrvelSubView* m_view = nullptr;
    COrvelCmd* m_canvas = nullptr;
    CCabinetInfo* m_info = nullptr;
};

TEST_F(InfoCabinetWithCanvas, PointerMovesShowPositionAndColourInEachUnit)
{
    const char* const texts[] = {"Pixels", "cm", "mm", "Inches", "Points", "Percent"};
    const QPoint pixels[] = {{0, 0}, {7, 3}, {25, 18}, {kWidth - 1, kHeight - 1}};
    for (int zoom : {100, 400}) {
        m_canvas->setZoom(zoom, 0);
        ASSERT_EQ(m_canvas->zoom(), zoom);
        for (int unit = 0; unit < 6; ++unit) {
            ChooseUnit(unit);
            EXPECT_EQ(m_info->unitMenu()->actions()[unit]->text(), QString::fromLatin1(texts[unit]));
            for (const QPoint& p : pixels) {
                SCOPED_TRACE(testing::Message() << zoom << "% unit " << unit << " at " << p.x() << "," << p.y());
                const QPoint at = Over(p.x(), p.y());
                ASSERT_TRUE(m_canvas->viewport()->rect().contains(at));
                QTest::mouseMove(m_canvas->viewport(), at);
                EXPECT_EQ(ValueShown(*m_info, 0, 0), Length(p.x(), unit, kWidth));
                EXPECT_EQ(ValueShown(*m_info, 1, 0), Length(p.y(), unit, kHeight));
                EXPECT_EQ(ValueShown(*m_info, 2, 0), std::to_string(zoom) + "%");
                const uint32_t word = Pattern(p.x(), p.y());
                const int r = word & 0xFF, g = word >> 8 & 0xFF, b = word >> 16 & 0xFF;
                EXPECT_EQ(ValueShown(*m_info, 0, 1), std::to_string(r));
                EXPECT_EQ(ValueShown(*m_info, 1, 1), std::to_string(g));
                EXPECT_EQ(ValueShown(*m_info, 2, 1), std::to_string(b));
                EXPECT_EQ(ValueShown(*m_info, 3, 1), Text(QString::asprintf("%02X%02X%02X", r, g, b)));
            }
        }
    }
}

TEST_F(InfoCabinetWithCanvas, DragsAndFiguresShowTheirSizesInEachUnit)
{
    QWidget* viewport = m_canvas->viewport();
    for (int zoom : {100, 400}) {
        m_canvas->setZoom(zoom, 0);
        for (int unit = 0; unit < 6; ++unit) {
            SCOPED_TRACE(testing::Message() << zoom << "% unit " << unit);
            ChooseUnit(unit);
            // A rectangle selection dragged from (5, 7) to (15, 12): both corners are shown.
            edit().SetDrawTool(651);
            QCoreApplication::sendPostedEvents(m_view);
            testmouse::Press(viewport, Over(5, 7));
            testmouse::Move(viewport, Over(15, 12));
            EXPECT_EQ(ValueShown(*m_info, 4, 0), Span(5, 15, unit, kWidth));
            EXPECT_EQ(ValueShown(*m_info, 5, 0), Span(7, 12, unit, kHeight));
            testmouse::Release(viewport, Over(15, 12));
            EXPECT_EQ(ValueShown(*m_info, 4, 0), Span(5, 15, unit, kWidth)) << "the selection made";
            EXPECT_EQ(ValueShown(*m_info, 5, 0), Span(7, 12, unit, kHeight));
            m_canvas->selectNone();
            EXPECT_EQ(ValueShown(*m_info, 4, 0), "") << "no selection";

            // A polyline's next segment, from (5, 7) to (2, 19), shows its extent alone.
            edit().SetDrawTool(834);
            QCoreApplication::sendPostedEvents(m_view);
            QTest::mouseMove(viewport, Over(5, 7));
            QTest::mouseClick(viewport, Qt::LeftButton, {}, Over(5, 7));
            QTest::mouseMove(viewport, Over(2, 19));
            EXPECT_EQ(ValueShown(*m_info, 4, 0), Length(4, unit, kWidth));
            EXPECT_EQ(ValueShown(*m_info, 5, 0), Length(13, unit, kHeight));
            m_canvas->finishPolyTool();
        }
    }
}

// A polygon selection closed by a press near its first point shows its
// rectangle at once, as one closed by a double click does.
TEST_F(InfoCabinetWithCanvas, APolygonSelectionClosedByAPressShowsItsRectangle)
{
    ChooseUnit(0);
    edit().SetDrawTool(654);
    QCoreApplication::sendPostedEvents(m_view);
    QWidget* viewport = m_canvas->viewport();
    for (const QPoint p : {Over(5, 7), Over(20, 9), Over(12, 20), Over(6, 8)}) {
        QTest::mouseMove(viewport, p);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, p);
    }
    ASSERT_EQ(m_canvas->polygonState(), 0);
    ASSERT_TRUE(m_canvas->hasSelection());
    const CGeoRect r = m_canvas->selection().OrderedRect();
    EXPECT_EQ(ValueShown(*m_info, 4, 0), Span(r.left, r.right - 1, 0, kWidth));
    EXPECT_EQ(ValueShown(*m_info, 5, 0), Span(r.top, r.bottom - 1, 0, kHeight));
}

TEST_F(InfoCabinetWithCanvas, ThePixelUnderThePointerReadsInEachColourModel)
{
    // R 64, G 200, B 128.
    ASSERT_EQ(m_canvas->document()->SetPixel(20, 10, 0x80C840), 1);
    m_canvas->markAllChanged(false);
    m_canvas->setZoom(400, 0);
    QTest::mouseMove(m_canvas->viewport(), Over(20, 10));
    CCabinetColor* colors = Column<CCabinetColor>(*m_window, LeftBoard::Color);
    using Choose = void (CCabinetColor::*)();
    const struct {
        Choose option;
        const char* values[4];
    } cases[] = {
        {&CCabinetColor::OnOptionCmyk, {"53", "0", "28", "21"}},
        {&CCabinetColor::OnOptionHsv, {"148", "68", "78", ""}},
        {&CCabinetColor::OnOptionRgb, {"64", "200", "128", "40C880"}},
    };
    for (const auto& c : cases) {
        (colors->*c.option)();
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(ValueShown(*m_info, row, 1), c.values[row]) << "row " << row << " in " << c.values[0];
    }
    EXPECT_EQ(ValueShown(*m_info, 0, 0), "20");
    EXPECT_EQ(ValueShown(*m_info, 1, 0), "10");
}
