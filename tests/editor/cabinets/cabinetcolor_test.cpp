// The colour cabinet in the application window's column: the picker's
// colours reach the editor state and the active image window, colours from
// the editor state, the main window and the active image reach the picker.

#include "../editor_fixture.h"
#include "../../controls/picker_support.h"

#include "controls/iconlist.h"
#include "controls/pickcolor.h"
#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/leftboard.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPointer>
#include <QPaintEvent>

namespace {

using Call = FakeView::Call;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Counts every paint event and returns false, so the event still reaches the widget and is
        // drawn.
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// An image window whose document has a palette.
class PaletteView : public FakeView {
public:
    CViewPalette palette;
    bool viewPalette(CViewPalette& p) const override
    {
        // Always reports a palette, handing out a copy of the member; the tests change the member
        // to switch what the cabinet sees.
        p = palette;
        return true;
    }
};

class ColorCabinet : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        m_window = std::make_unique<COrvelMainWindow>();
        m_view = new PaletteView;
        m_window->addView(m_view);
        m_window->activateView(m_view);
        m_window->show();
        m_board = m_window->leftBoard();
        m_board->resize(150, 700);
        m_cabinet = m_board->colorCabinet();
    }
    void TearDown() override
    {
        // m_view is a QPointer, so if the window has already destroyed the view, data() is null
        // and the delete does nothing.
        delete m_view.data();
        m_window.reset();
        // Objects queued with deleteLater are destroyed here, before the next test's window
        // exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorTest::TearDown();
    }

    CPickColor* picker() { return m_cabinet->picker(); }
    int brushUpdates() const
    {
        return int(std::count(m_view->calls.begin(), m_view->calls.end(), Call{"updateBrush"}));
    }

    std::unique_ptr<COrvelMainWindow> m_window;
    QPointer<PaletteView> m_view;
    LeftBoard* m_board = nullptr;
    CCabinetColor* m_cabinet = nullptr;
};

TEST_F(ColorCabinet, HoldsThePickerInItsContentRectangle)
{
    ASSERT_EQ(m_board->cabinet(LeftBoard::Color), m_cabinet);
    EXPECT_EQ(m_cabinet->caption(), QStringLiteral("ID_CABINET_COLOR"));
    // The cabinet's widget is one row taller than cabinetHeight: 176 against 175.
    EXPECT_EQ(m_cabinet->cabinetHeight(m_board->rect()), 175);
    EXPECT_EQ(m_cabinet->geometry(), QRect(0, 115, 150, 176));  // below the 115 of the information cabinet
    EXPECT_EQ(picker()->geometry(), QRect(QPoint(5, 21), QPoint(144, 169)));
    EXPECT_EQ(picker()->singleColor(), 0u);

    m_cabinet->setExpanded(false);
    EXPECT_EQ(m_cabinet->cabinetHeight(m_board->rect()), 18);
    m_cabinet->setExpanded(true);
    m_cabinet->setPickerCompact(true);
    EXPECT_EQ(m_cabinet->cabinetHeight(m_board->rect()), 100);
    EXPECT_TRUE(picker()->isCompact());
    EXPECT_FALSE(picker()->slider(0)->isVisible());
}

TEST_F(ColorCabinet, LoadsModelAndColoursAndSavesColourWords)
{
    edit().m_colorModel = CPickColor::ModelHsv;
    edit().SetForeColor(0x0000C8);
    edit().SetBackColor(0x202020);
    m_window->loadCabinetState(1);
    EXPECT_EQ(picker()->colorModel(), CPickColor::ModelHsv);
    EXPECT_EQ(picker()->foreground().value, 0x0000C8u);
    // Red 200 of 255 is 78.4 percent, which shows as V 78.
    EXPECT_EQ(picker()->slider(2)->value(), 78);  // V of red 200
    EXPECT_EQ(m_cabinet->getColor(false), 0x202020u);

    // With a palette the editor state holds indexes, the saved state words.
    const std::vector<uint8_t> pal = SixteenColours();
    // With 16 colours the editor state holds indexes (fore 9, back 0), and getColor(true) turns
    // index 9 back into 0x0000FF.
    m_cabinet->setPalette(16, pal.data(), false);
    EXPECT_EQ(edit().GetForeColor(), 9u);
    EXPECT_EQ(edit().GetBackColor(), 0u);
    EXPECT_EQ(m_cabinet->getColor(true), 0x0000FFu);
    // 0 stores the cabinet's words back into the editor state: the loaded 0x0000C8 and 0x202020,
    // not the palette's colours.
    m_window->loadCabinetState(0);
    EXPECT_EQ(edit().GetForeColor(), 0x0000C8u);
    EXPECT_EQ(edit().GetBackColor(), 0x202020u);
}

TEST_F(ColorCabinet, ASliderMoveReachesTheEditorStateAndTheActiveWindow)
{
    m_window->loadCabinetState(1);
    TypeInto(picker()->slider(0), "255");
    // Red sits in the low byte of the word, so red 255 is 0x0000FF.
    EXPECT_EQ(edit().GetForeColor(), 0x0000FFu);
    EXPECT_EQ(brushUpdates(), 3);  // one a key typed: 2, 25, 255
}

TEST_F(ColorCabinet, AnUnchangedColourLeavesTheBrushAlone)
{
    edit().SetForeColor(0x000000);
    m_window->loadCabinetState(1);
    // A press on the track's left end gives red 0 again, and the slider emits it.
    CMiniSlider* red = picker()->slider(0);
    // The left end of the track gives red 0, equal to the current red, so the brush is not
    // updated.
    QTest::mouseClick(red, Qt::LeftButton, {}, QPoint(red->trackHitRect().left(), red->height() / 2));
    EXPECT_EQ(brushUpdates(), 0);
    EXPECT_EQ(edit().GetForeColor(), 0u);
}

TEST_F(ColorCabinet, APickedColourGoesToTheSideBeingEdited)
{
    edit().SetForeColor(0x000000);
    edit().SetBackColor(0xFFFFFF);
    m_window->loadCabinetState(1);
    // Before any swatch is clicked, a picked colour goes to the foreground.
    edit().SetCabinetColor(0x0080FF);
    EXPECT_EQ(edit().GetForeColor(), 0x0080FFu);
    EXPECT_EQ(edit().GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(brushUpdates(), 1);

    const QRect back = picker()->backSwatch();
    // A point just inside the background swatch's bottom-right corner.
    QTest::mouseClick(picker(), Qt::LeftButton, {}, QPoint(back.right() - 2, back.bottom() - 2));
    ASSERT_EQ(picker()->editedSide(), CPickColor::Background);
    edit().SetCabinetColor(0x112233);
    EXPECT_EQ(edit().GetForeColor(), 0x0080FFu);
    EXPECT_EQ(edit().GetBackColor(), 0x112233u);
    EXPECT_EQ(m_cabinet->getColor(false), 0x112233u);
    // This slider shows the word 0x112233 with its bytes in reverse order, 0x332211.
    EXPECT_EQ(picker()->slider(3)->value(), 0x332211);
    EXPECT_EQ(brushUpdates(), 2);
}

TEST_F(ColorCabinet, APickedColourSnapsToTheActiveImagesPalette)
{
    const std::vector<uint8_t> pal = SixteenColours();
    m_cabinet->setPalette(16, pal.data(), false);
    // 0x0000F0 snaps to index 9, whose colour is 0x0000FF.
    edit().SetCabinetColor(0x0000F0);
    EXPECT_EQ(edit().GetForeColor(), 9u);
    EXPECT_EQ(m_cabinet->getColor(true), 0x0000FFu);
}

TEST_F(ColorCabinet, TheSwapButtonExchangesTheEditorStatesColours)
{
    edit().SetForeColor(0x0000FF);
    edit().SetBackColor(0x00FF00);
    m_window->loadCabinetState(1);
    QTest::mouseClick(picker(), Qt::LeftButton, {}, picker()->swapButton().center());
    EXPECT_EQ(edit().GetForeColor(), 0x00FF00u);
    EXPECT_EQ(edit().GetBackColor(), 0x0000FFu);
    EXPECT_EQ(brushUpdates(), 1);
    // The direct call swaps back without a click.
    m_cabinet->swapColors();
    EXPECT_EQ(edit().GetForeColor(), 0x0000FFu);
}

TEST_F(ColorCabinet, TheModelMenuSwitchesTheModelAndRepaintsTheInformationCabinet)
{
    m_window->loadCabinetState(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    PaintCounter info;
    m_board->cabinet(LeftBoard::Info)->installEventFilter(&info);

    // A right click on the picker reaches the cabinet.
    QTest::mouseClick(picker(), Qt::RightButton, {}, QPoint(80, 40));
    QMenu* menu = m_cabinet->modelMenu();
    ASSERT_TRUE(menu->isVisible());
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    // The texts end in two blanks; each item's letter is its accelerator.
    const struct {
        const char* text;
        const char* key;
    } expected[] = {{"RGB  ", "R"}, {"CMYK  ", "C"}, {"HSV  ", "H"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->text(), QLatin1String(expected[i].text)) << i;
        EXPECT_EQ(items[i]->shortcut(), QKeySequence(QLatin1String(expected[i].key))) << i;
    }
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());

    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(items[1]).center());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(edit().m_colorModel, CPickColor::ModelCmyk);
    EXPECT_EQ(picker()->colorModel(), CPickColor::ModelCmyk);
    // In CMYK the first slider's kind is 0x2000001.
    EXPECT_EQ(picker()->slider(0)->kind(), 0x2000001u);

    // Choosing the current model again leaves the picker's own CMYK word.
    TypeInto(picker()->slider(2), "100");
    TypeInto(picker()->slider(3), "20");
    m_cabinet->showOptionsMenu(QPoint(10, 10));
    EXPECT_TRUE(items[1]->isChecked());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(items[1]).center());
    EXPECT_EQ(picker()->slider(2)->value(), 100);

    // A letter chooses its model while the menu is open, and only then.
    QTest::keyClick(picker(), Qt::Key_R);
    EXPECT_EQ(edit().m_colorModel, CPickColor::ModelCmyk);
    m_cabinet->showOptionsMenu(QPoint(10, 10));
    QTest::keyClick(menu, Qt::Key_R);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(edit().m_colorModel, CPickColor::ModelRgb);
    EXPECT_EQ(picker()->colorModel(), CPickColor::ModelRgb);

    // The information cabinet's read-outs follow the model: it repaints.
    QTest::qWait(50);
    info.paints = 0;
    m_cabinet->OnOptionHsv();
    EXPECT_EQ(edit().m_colorModel, CPickColor::ModelHsv);
    // qWaitFor polls until a paint arrives or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return info.paints > 0; }));
}

TEST_F(ColorCabinet, APaletteFromTheActiveImageShowsItsSwatches)
{
    edit().SetForeColor(0x0000C8);
    edit().SetBackColor(0xFFFFFF);
    m_window->loadCabinetState(1);
    const std::vector<uint8_t> pal = SixteenColours();
    m_view->palette = CViewPalette{16, pal.data(), false};
    // Makes the cabinet read the view's palette, so the colours become indexes.
    edit().UpdateStatusInfo(1);
    CIconList* list = picker()->paletteList();
    EXPECT_TRUE(list->isVisible());
    QTest::mouseClick(list, Qt::LeftButton, {}, list->cellRect(12).center());
    EXPECT_EQ(edit().GetForeColor(), 12u);
    // The background word 0xFFFFFF became index 15.
    EXPECT_EQ(edit().GetBackColor(), 15u);

    // A true-colour image: words again, from the colours asked for.
    m_view->palette = CViewPalette{};
    // An empty palette with 2 leaves the palette list shown; only 1 below hides it.
    edit().UpdateStatusInfo(2);
    EXPECT_TRUE(list->isVisible());
    edit().UpdateStatusInfo(1);
    EXPECT_FALSE(list->isVisible());
    // The indexes become words again: fore is index 12's colour, 0xFF0000.
    EXPECT_EQ(edit().GetForeColor(), 0xFF0000u);
    EXPECT_EQ(edit().GetBackColor(), 0xFFFFFFu);
}

TEST_F(ColorCabinet, ClosingTheProgramStoresColourWordsNotIndexes)
{
    edit().SetForeColor(0x0000C8);
    edit().SetBackColor(0x202020);
    m_window->loadCabinetState(1);
    const std::vector<uint8_t> pal = SixteenColours();
    m_view->palette = CViewPalette{16, pal.data(), false};
    edit().UpdateStatusInfo(1);
    ASSERT_EQ(edit().GetForeColor(), 9u);

    QCloseEvent close;
    // The close event makes the window store the loaded words, not the indexes it was holding (9
    // for the foreground).
    QCoreApplication::sendEvent(m_window.get(), &close);
    ASSERT_TRUE(close.isAccepted());
    EXPECT_EQ(ReadSettingInt(QStringLiteral("Variables"), QStringLiteral("ForeColor"), -1), 0x0000C8);
    EXPECT_EQ(ReadSettingInt(QStringLiteral("Variables"), QStringLiteral("BackColor"), -1), 0x202020);
}

TEST_F(ColorCabinet, AGreyImageShowsTheGreyRamp)
{
    const std::vector<uint8_t> greys = GreyPalette();
    // 256 entries marked as grey make the picker show a grey ramp in place of the palette list.
    m_view->palette = CViewPalette{256, greys.data(), true};
    edit().SetForeColor(0x404040);
    m_window->loadCabinetState(1);
    edit().UpdateStatusInfo(1);
    EXPECT_TRUE(picker()->isGrey());
    EXPECT_FALSE(picker()->paletteList()->isVisible());
    EXPECT_EQ(picker()->slider(0)->kind(), 0x8000000u);
    // A grey image keeps the foreground as the word 0x404040 rather than turning it into an index.
    EXPECT_EQ(edit().GetForeColor(), 0x404040u);
}

} // namespace
