/*
 * Tests of the levels dialog CDlgLevel. Each test opens it on a generated board, drags slider
 * thumbs or picks channel rows, and checks the five level fields, the channel mask and the
 * histogram. The preview pane is compared with an image that Levels builds from the dialog's own
 * current values. Settings live under the "Previous" section: they are read on opening and checked
 * after OK or Cancel.
 */
#include "../controls/dialog_fixture.h"

#include "controls/dialogparts.h"
#include "controls/levelctrl.h"
#include "controls/multislider.h"
#include "controls/previewbtn.h"
#include "dialogs/dlglevel.h"
#include "engine/colordepth.h"

#include <algorithm>
#include <climits>

using namespace dlgtest;

namespace {

// Settings section that every LevelChannel and LevelValue key in these tests is read from and
// written to.
const QString kPrevious = QStringLiteral("Previous");

class Level : public DialogFixture<CDlgLevel> {
protected:
    // The board and the channel mask are set on the made dialog before InitDialog and show are
    // called. The default 0x111 is the one the colour tests use; the alpha tests pass 0x1000.
    CDlgLevel& Open(ImageBoard& board, int channels = 0x111)
    {
        CDlgLevel& d = Make();
        d.image = &board;
        d.channelsAvailable = channels;
        d.InitDialog();
        d.show();
        return d;
    }
    // Builds the expected pane from the dialog's current levels and mask. A preview check
    // therefore follows any thumb moves instead of fixed pixels.
    QImage Expected(ImageBoard& board)
    {
        const CDlgLevel& d = *m_dialog;
        const LevelRecord levels{d.inputBlack, d.inputMiddle, d.inputWhite, d.outputBlack, d.outputWhite};
        const int mask = d.channelMask;
        return ExpectedInPane(board, d.Preview(), [&](ImageBoard& b) { Levels(b, mask, levels); });
    }
    // Drags a thumb of a slider from its place to the value's place.
    void DragThumb(CMultiSlider* slider, int thumb, int value)
    {
        // A slider taller than it is wide is treated as vertical.
        const bool vertical = slider->height() > slider->width();
        auto at = [&](int v) {
            const int along = slider->ValueToPoint(v);
            return vertical ? QPoint(slider->width() / 2, along) : QPoint(along, 8);
        };
        Press(slider, at(slider->Value(thumb)));
        // Stops the test if the press picked another thumb, since the drag would then move the
        // wrong level.
        ASSERT_EQ(slider->DraggedThumb(), thumb);
        const QPoint to = at(value) + (vertical ? QPoint(0, -1) : QPoint(1, 0));
        Move(slider, to);
        Release(slider, to);
    }
    QComboBox* Channels() const { return Find<QComboBox>("CHANNELCOMBOBOX"); }
};

} // namespace

// The controls in the order the dialog lists them: each caption before its
// control, which also gives the keyboard's order.
TEST_F(Level, TheControlsAreMadeInTheirListedOrder)
{
    // Only Make, without InitDialog: the children's classes are checked as built.
    CDlgLevel& d = Make();
    EXPECT_EQ(ChildWidgetClasses(&d), (QStringList{"QLabel", "QComboBox", "QPushButton", "QPushButton", "QPushButton", "CMultiSlider",
                                 "CMultiSlider", "CPreviewBtn", "CLevelCtrl"}));
}

TEST_F(Level, FirstUseShowsTheWholeRangeAndTheMeanHistogram)
{
    ImageBoard board;
    MakeRampBoard(board, 300, 200);
    CDlgLevel& d = Open(board);
    // With no stored settings the levels open as 0, 127, 255 for input and 0, 255 for output.
    EXPECT_EQ((std::vector<int>{d.inputBlack, d.inputMiddle, d.inputWhite, d.outputBlack, d.outputWhite}),
              (std::vector<int>{0, 127, 255, 0, 255}));
    // Seven channel rows on a colour board, with the last row chosen and histogram channel 3
    // shown.
    EXPECT_EQ(Channels()->count(), 7);
    EXPECT_EQ(Channels()->currentIndex(), 6);
    EXPECT_EQ(d.Histogram()->ShownChannel(), 3);
    // Worked: 300 * 200 = 60000 pixels, 60000 / 256 = 234 in integer division, then * 4 = 936.
    EXPECT_EQ(d.Histogram()->FullScale(), 300 * 200 / 256 * 4);
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board));
}

TEST_F(Level, BlackAndWhitePointsInTheChosenChannel)
{
    ImageBoard board;
    MakeRampBoard(board, 300, 200);
    const QByteArray before = Snapshot(board);
    CDlgLevel& d = Open(board);
    // Row 0 gives mask 0x001 and histogram channel 0.
    ChooseRow(Channels(), 0);
    EXPECT_EQ(d.channelMask, 0x001);
    EXPECT_EQ(d.Histogram()->ShownChannel(), 0);
    // On the input slider, thumb 1 is the black point, thumb 2 the middle and thumb 3 the white
    // point.
    DragThumb(d.InputSlider(), 1, 50);
    DragThumb(d.InputSlider(), 3, 200);
    EXPECT_EQ(d.inputBlack, 50);
    EXPECT_EQ(d.inputWhite, 200);
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board));
    // Only red changed: green and blue are the picture's.
    const QImage shown = PaneShows(d.Preview());
    const QImage plain = ExpectedInPane(board, d.Preview(), nullptr);
    EXPECT_NE(shown, plain);
    // Samples every seventh pixel. The 0x00FFFF mask keeps the green and blue bytes of a QRgb, so
    // only red may differ.
    for (int y = 0; y < shown.height(); y += 7) {
        for (int x = 0; x < shown.width(); x += 7)
            ASSERT_EQ(shown.pixel(x, y) & 0x00FFFF, plain.pixel(x, y) & 0x00FFFF);
    }
    // Red and green: the histogram shows the mean of all rows.
    ChooseRow(Channels(), 3);
    EXPECT_EQ(d.Histogram()->ShownChannel(), 3);
    Click(&d, "OK");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // OK leaves the board's bytes as they were; only the preview showed the change.
    EXPECT_EQ(Snapshot(board), before);
}

TEST_F(Level, ALargePalettePictureIsDraggedAndKeepsItsPlace)
{
    ImageBoard board;
    MakePaletteBoard(board, 600, 500);
    const QByteArray before = Snapshot(board);
    CDlgLevel& d = Open(board);
    CPreviewBtn* pane = d.Preview();
    // Dragging from (150,120) to (40,200) moves by (-110,+80), and the offset moves the other way:
    // 156+110 = 266, 131-80 = 51.
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(156, 131));
    Drag(pane, QPoint(150, 120), QPoint(40, 200));
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(266, 51));
    DragThumb(d.OutputSlider(), 3, 100);
    EXPECT_LT(d.outputWhite, 255);
    // Changing a level keeps the scroll position.
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(266, 51));
    EXPECT_EQ(PaneShows(pane), Expected(board));
    EXPECT_NE(PaneShows(pane), ExpectedInPane(board, pane, nullptr));
    EXPECT_EQ(Snapshot(board), before);
}

TEST_F(Level, BelowTwoHundredFiftySixPixelsEveryColumnIsFull)
{
    const struct {
        int width, height, fullScale;
        bool allFull;
    } cases[] = {{15, 17, 0, true}, {1, 1, 0, true}, {16, 16, 4, false}};
    for (const auto& c : cases) {
        ImageBoard board;
        MakeRampBoard(board, c.width, c.height);
        CDlgLevel& d = Open(board);
        EXPECT_EQ(d.Histogram()->FullScale(), c.fullScale) << c.width << "x" << c.height;
        const std::vector<int> bars = HistogramBars(d.Histogram());
        // The histogram is drawn as 288 bars.
        ASSERT_EQ(bars.size(), 288u);
        // The height less the baseline, and the two-pixel stub over the top frame row.
        const long full = std::count(bars.begin(), bars.end(), 90 - 3 + 2);
        EXPECT_EQ(full == long(bars.size()), c.allFull) << c.width << "x" << c.height;
    }
}

TEST_F(Level, TheMiddleLevelIsKeptButDoesNotChangeThePicture)
{
    ImageBoard board;
    MakeRampBoard(board, 100, 80);
    CDlgLevel& d = Open(board);
    const QImage first = PaneShows(d.Preview());
    // Thumb 2 moves the middle level, which is stored on OK as LevelValue2 but leaves the preview
    // as it was.
    DragThumb(d.InputSlider(), 2, 180);
    EXPECT_EQ(d.inputMiddle, d.InputSlider()->Value(2));
    EXPECT_NE(d.inputMiddle, 127);
    EXPECT_EQ(PaneShows(d.Preview()), first);
    Click(&d, "OK");
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("LevelValue2"), -1), d.inputMiddle);
}

TEST_F(Level, OutputBlackAboveWhiteInverts)
{
    ImageBoard board;
    MakeRampBoard(board, 100, 80);
    CDlgLevel& d = Open(board);
    DragThumb(d.OutputSlider(), 3, 30);
    // With output black above output white, the preview still matches the inverted mapping Levels
    // makes.
    DragThumb(d.OutputSlider(), 1, 220);
    EXPECT_GT(d.outputBlack, d.outputWhite);
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board));
}

// The one alpha row keeps the remembered mask, whatever it is: the levels
// change every pixel of such a plane. Where the seven rows are shown, the
// row shown is the mask that travels.
TEST_F(Level, AnAlphaChannelOffersOneItem)
{
    ImageBoard board;
    MakeRampBoard(board, 60, 40);
    const struct {
        int remembered, alpha, colour, row;
    } cases[] = {{0x110, 0x110, 0x110, 5}, {0, 0, 0x111, 6}, {0x1011, 0x1011, 0x111, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        WriteSettingInt(kPrevious, QStringLiteral("LevelChannel"), c.remembered);
        // An alpha-only board (0x1000) offers one row, whose text is IDC_CHANNELNAME8.
        CDlgLevel& d = Open(board, 0x1000);
        EXPECT_EQ(Channels()->count(), 1);
        EXPECT_EQ(Channels()->itemText(0), QStringLiteral("IDC_CHANNELNAME8"));
        EXPECT_EQ(d.channelMask, c.alpha);
        Click(&d, "OK");
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("LevelChannel"), -1), c.alpha);
        CDlgLevel& e = Open(board);
        EXPECT_EQ(e.channelMask, c.colour);
        EXPECT_EQ(Channels()->currentIndex(), c.row);
    }
    CDlgLevel& d = Open(board, 0x1000);
    // Choosing that single row directly sets mask 0x001.
    d.OnSelchangeChannelcombo(0);
    EXPECT_EQ(d.channelMask, 0x001);
}

// A remembered mask is kept where its row acts as it does, and written back.
TEST_F(Level, ARememberedMaskIsKeptWhereItsRowActsAsItDoes)
{
    ImageBoard board;
    MakeRampBoard(board, 20, 20);
    // Each entry gives a stored mask, the row it shows and the mask kept and written back on OK.
    for (const RememberedMask& c : kRememberedColourMasks) {
        SCOPED_TRACE(c.remembered);
        WriteSettingInt(kPrevious, QStringLiteral("LevelChannel"), c.remembered);
        CDlgLevel& d = Open(board);
        EXPECT_EQ(Channels()->currentIndex(), c.row);
        EXPECT_EQ(d.channelMask, c.kept);
        Click(&d, "OK");
        EXPECT_EQ(d.channelMask, c.kept);
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("LevelChannel"), 0), c.kept);
    }
}

TEST_F(Level, SettingsAreWrittenOnOkOnlyAndCheckedWhenRead)
{
    ImageBoard board;
    MakeRampBoard(board, 10, 10);
    {
        CDlgLevel& d = Open(board);
        // 10x10 = 100 pixels, below 256, so FullScale is 0.
        EXPECT_EQ(d.Histogram()->FullScale(), 0) << "fewer than 256 pixels";
        DragThumb(d.InputSlider(), 1, 40);
        Click(&d, "CANCEL");
        // Reading entered the defaults; nothing of this run was written.
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("LevelValue1"), -1), 0);
    }
    {
        CDlgLevel& d = Open(board);
        EXPECT_EQ(d.inputBlack, 0);
        ChooseRow(Channels(), 2);
        DragThumb(d.InputSlider(), 1, 40);
        Click(&d, "OK");
    }
    int keys = 0;
    // Counts the keys starting "Previous|Level": LevelChannel and LevelValue1 to LevelValue5 make
    // six.
    for (auto it = g_settings->entries().cbegin(); it != g_settings->entries().cend(); ++it)
        keys += it.key().startsWith(QStringLiteral("Previous|Level"));
    EXPECT_EQ(keys, 6);
    CDlgLevel& d = Open(board);
    // Row 2 chosen before OK comes back as mask 0x100 on the same row.
    EXPECT_EQ(d.channelMask, 0x100);
    EXPECT_EQ(Channels()->currentIndex(), 2);
    EXPECT_EQ(d.InputSlider()->Value(1), d.inputBlack);
    EXPECT_GT(d.inputBlack, 30);

    // A stored mask of 0 opens as all three colours, 0x111.
    WriteSettingInt(kPrevious, QStringLiteral("LevelChannel"), 0);
    CDlgLevel& e = Open(board);
    EXPECT_EQ(e.channelMask, 0x111);
}

// Levels outside 0..255 go on as stored: the thumbs take them as they are,
// the preview maps them as the command does, and OK writes them back.
TEST_F(Level, RememberedLevelsOutsideTheRangeAreKeptAndPreviewed)
{
    ImageBoard board;
    MakeRampBoard(board, 40, 30);
    const struct {
        int values[5];
    } cases[] = {
        {{0, 127, 999, 0, 255}},
        {{-40, 127, 200, 300, -20}},
        {{INT_MIN, 0, INT_MAX, INT_MAX, INT_MIN}},
    };
    // Key i holds the level at index i of the order inputBlack, inputMiddle, inputWhite,
    // outputBlack, outputWhite.
    const char* const keys[] = {"LevelValue1", "LevelValue2", "LevelValue3", "LevelValue4", "LevelValue5"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values[0]);
        for (int i = 0; i < 5; ++i)
            WriteSettingInt(kPrevious, QLatin1String(keys[i]), c.values[i]);
        CDlgLevel& d = Open(board);
        const int shown[5] = {d.inputBlack, d.inputMiddle, d.inputWhite, d.outputBlack, d.outputWhite};
        // Stored values outside 0..255, INT_MIN and INT_MAX included, reach the fields unchanged.
        EXPECT_TRUE(std::equal(shown, shown + 5, c.values));
        // Input thumbs 1 and 3 and output thumb 3 take the stored black, white and output-white
        // values as they are.
        EXPECT_EQ(d.InputSlider()->Value(1), c.values[0]);
        EXPECT_EQ(d.InputSlider()->Value(3), c.values[2]);
        EXPECT_EQ(d.OutputSlider()->Value(3), c.values[4]);
        EXPECT_EQ(PaneShows(d.Preview()), Expected(board));
        Click(&d, "OK");
        // OK writes each value back exactly as it was read.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(ReadSettingInt(kPrevious, QLatin1String(keys[i]), 0), c.values[i]) << keys[i];
    }
}
