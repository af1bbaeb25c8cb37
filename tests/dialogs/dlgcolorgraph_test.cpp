/*
 * Drives the colour graph dialog on an ImageBoard and checks three things. The fixture sets the
 * image and the available channels before InitDialog, then the tests choose curve kinds in the
 * combo box, type into the parameter slider and drag points on the graph control. After each step,
 * the preview pane must match the board with the curve's 256-entry lookup table applied through
 * the dialog's current channel mask. OK is checked for leaving the board itself unchanged and for
 * writing kind, parameters, points and channel mask under the "Previous" settings, which the next
 * InitDialog reads back. Cancel writes nothing of the run, and out-of-range stored values are
 * tested for how they are clamped or kept.
 */
#include "../controls/dialog_fixture.h"

#include "controls/graphctrl.h"
#include "controls/minislider.h"
#include "controls/previewbtn.h"
#include "dialogs/dlgcolorgraph.h"
#include "engine/colordepth.h"

#include <array>

using namespace dlgtest;

namespace {

// The settings section where the dialog keeps its state from one run to the next.
const QString kPrevious = QStringLiteral("Previous");
using Table = std::array<uint8_t, 256>;

class ColorGraph : public DialogFixture<CDlgColorGraph> {
protected:
    // Image and channelsAvailable are read by InitDialog, so both are set first. The default 0x111
    // gives the seven colour rows; 0x1000 gives the single alpha row.
    CDlgColorGraph& Open(ImageBoard& board, int channels = 0x111)
    {
        CDlgColorGraph& d = Make();
        d.image = &board;
        d.channelsAvailable = channels;
        d.InitDialog();
        d.show();
        return d;
    }
    // Reads the live curve's table, so it reflects every edit made so far.
    Table CurveTable() const
    {
        Table t{};
        m_dialog->curve->MakeLookupTable(t.data());
        return t;
    }
    // The table of the curve OK hands on, read back from its blob.
    Table SentTable() const
    {
        // The first call, with a null buffer and size 0, returns the blob size; the second call
        // fills the buffer.
        std::vector<char> blob(size_t(m_dialog->curve->SerializeCurve(nullptr, 0)));
        m_dialog->curve->SerializeCurve(blob.data(), int(blob.size()));
        ToneCurve sent;
        // Deserializing into a separate ToneCurve checks that the blob alone rebuilds the table OK
        // hands on.
        EXPECT_EQ(sent.DeserializeCurve(blob.data(), int(blob.size())), 1);
        Table t{};
        sent.MakeLookupTable(t.data());
        return t;
    }
    // The mask and table are copied before the lambda, so the expected image uses exactly the
    // state the preview should be showing.
    QImage Expected(ImageBoard& board)
    {
        const Table t = CurveTable();
        const int mask = m_dialog->channelMask;
        return ExpectedInPane(board, m_dialog->Preview(), [&](ImageBoard& b) { ApplyCurve(b, mask, t.data()); });
    }
    // Maps a point in the 0..255 level square to widget pixels, so presses and drags hit curve
    // points whatever size the control is.
    QPoint At(int x, int y) const
    {
        const CGeoPoint w = m_dialog->curve->CurveToWidget(CGeoPoint(x, y));
        return QPoint(w.x, w.y);
    }
    QComboBox* Kinds() const { return Find<QComboBox>("GRAPHCOMBOBOX"); }
    CMiniSlider* Slider() const { return m_dialog->ParameterSlider(); }
};

} // namespace

// The controls in the order the dialog lists them: each caption before its
// control, which also gives the keyboard's order.
TEST_F(ColorGraph, TheControlsAreMadeInTheirListedOrder)
{
    // Make alone, without InitDialog, already creates every child, in tab order.
    CDlgColorGraph& d = Make();
    EXPECT_EQ(ChildWidgetClasses(&d), (QStringList{"QLabel", "QComboBox", "QLabel", "QComboBox", "QLabel", "CMiniSlider", "QPushButton",
                                 "QPushButton", "QPushButton", "CPreviewBtn", "CGraphCtrl"}));
}

// A first run with no stored settings gives kind 0 (the straight line), channel row 6, and a
// disabled slider at 0 in a range of 0..10. Passing nullptr as the operation means the preview
// equals the untouched board.
TEST_F(ColorGraph, FirstUseIsTheLineWithTheSliderOff)
{
    ImageBoard board;
    MakeRampBoard(board, 200, 150);
    CDlgColorGraph& d = Open(board);
    EXPECT_EQ(d.kind, 0);
    EXPECT_EQ(Kinds()->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>("CHANNELCOMBOBOX")->currentIndex(), 6);
    EXPECT_FALSE(Slider()->isEnabled());
    EXPECT_EQ(Slider()->minimum(), 0);
    EXPECT_EQ(Slider()->maximum(), 10);
    EXPECT_EQ(Slider()->value(), 0);
    EXPECT_EQ(PaneShows(d.Preview()), ExpectedInPane(board, d.Preview(), nullptr));
}

// For each kind, the slider minimum, maximum and starting value, and whether the slider is
// enabled. Kind 7, like kind 0, has no parameter and disables the slider. Every change also
// re-renders the preview.
TEST_F(ColorGraph, EachKindSetsItsParameterRange)
{
    ImageBoard board;
    MakeRampBoard(board, 40, 30);
    CDlgColorGraph& d = Open(board);
    const struct {
        int kind, minimum, maximum, shown;
        bool enabled;
    } cases[] = {{1, -99, 100, 20, true}, {2, -99, 100, 20, true}, {3, 45, 720, 90, true},
                 {4, 1, 20, 6, true},     {6, 1, 20, 6, true},      {7, 0, 10, 0, false}};
    for (const auto& c : cases) {
        ChooseRow(Kinds(), c.kind);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(Slider()->minimum(), c.minimum) << c.kind;
        EXPECT_EQ(Slider()->maximum(), c.maximum) << c.kind;
        EXPECT_EQ(Slider()->value(), c.shown) << c.kind;
        EXPECT_EQ(Slider()->editBox()->text(), QString::number(c.shown)) << c.kind;
        EXPECT_EQ(Slider()->isEnabled(), c.enabled) << c.kind;
        EXPECT_EQ(PaneShows(d.Preview()), Expected(board)) << c.kind;
    }
}

// Channel row 1 selects mask 0x010. Both the typed parameter and the dragged end point re-render
// the preview, yet OK leaves the board's bytes as they were.
TEST_F(ColorGraph, TheSliderChangesTheCurveAndThePreviewFollows)
{
    ImageBoard board;
    MakeRampBoard(board, 300, 300);
    const QByteArray before = Snapshot(board);
    CDlgColorGraph& d = Open(board);
    ChooseRow(Find<QComboBox>("CHANNELCOMBOBOX"), 1);
    ChooseRow(Kinds(), 2);
    TypeInto(Slider()->editBox(), QStringLiteral("-50"));
    EXPECT_EQ(d.curve->GetCurveParam(), -50);
    EXPECT_EQ(d.channelMask, 0x010);
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board));
    // Dragging the end point down.
    Drag(d.curve, At(255, 255), At(255, 128));
    // The end is compared with the drop point's round trip through the widget mapping, not with
    // 128 itself, so pixel rounding cannot fail the check.
    EXPECT_EQ(d.curve->Curve().End().y, d.curve->WidgetToCurve(CGeoPoint(At(255, 128).x(), At(255, 128).y())).y);
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board));
    Click(&d, "OKBUTTON");
    EXPECT_EQ(Snapshot(board), before);
}

// A 500 by 400 four-bit board with 16 palette entries and a pattern of indexes. It checks that
// dragging the preview scrolls it and that changing the kind keeps the scroll place.
TEST_F(ColorGraph, AFourBitPictureIsDraggedAndKeepsItsPlace)
{
    PaletteEntry entries[16];
    for (int i = 0; i < 16; ++i)
        entries[i] = PaletteEntry{uint8_t(i * 16), uint8_t(255 - i * 9), uint8_t(i * 5 + 40), 0};
    ImageBoard board;
    ASSERT_TRUE(board.Create(500, 400, 4, 0xFFFFFF, 0, StyleDefault, false, 16, entries));
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 500; ++x)
            board.SetPixel(x, y, uint32_t((x / 7 + y / 5) % 16));
    }
    CDlgColorGraph& d = Open(board);
    CPreviewBtn* pane = d.Preview();
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(143, 102));
    Drag(pane, QPoint(100, 100), QPoint(160, 30));
    // The drag moves by (+60, -70) and the offset moves the other way: 143 - 60 = 83 and 102 + 70
    // = 172.
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(83, 172));
    ChooseRow(Kinds(), 2);
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(83, 172));
    EXPECT_EQ(PaneShows(pane), Expected(board));
    // Kind 2 at its default parameter visibly changes this palette picture.
    EXPECT_NE(PaneShows(pane), ExpectedInPane(board, pane, nullptr));
}

// Kind 7 starts with one control point. A press that inserts a second point leaves the rendered
// image alone, and the first move after the press renders again.
TEST_F(ColorGraph, AnInsertingClickDoesNotRenderButTheFirstDragStepDoes)
{
    ImageBoard board;
    MakeRampBoard(board, 60, 60);
    CDlgColorGraph& d = Open(board);
    ChooseRow(Kinds(), 7);
    EXPECT_EQ(d.curve->Curve().ControlPointCount(), 1);
    // cacheKey changes only when a new image is set, so an unchanged key means nothing was
    // rendered.
    const qint64 rendered = d.Preview()->visibleImage().cacheKey();
    Press(d.curve, At(60, 60));
    EXPECT_EQ(d.curve->Curve().ControlPointCount(), 2);
    EXPECT_EQ(d.Preview()->visibleImage().cacheKey(), rendered);
    Move(d.curve, At(60, 160));
    Release(d.curve, At(60, 160));
    EXPECT_NE(d.Preview()->visibleImage().cacheKey(), rendered);
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board));
}

// Edits the spline and the sine parameter, then checks that OK saves them and that reopening the
// dialog rebuilds the same table.
TEST_F(ColorGraph, TheWholeCurveComesBackAfterOk)
{
    ImageBoard board;
    MakeRampBoard(board, 50, 50);
    Table table;
    {
        CDlgColorGraph& d = Open(board);
        ChooseRow(Kinds(), 7); // the midpoint
        Drag(d.curve, At(0, 0), At(30, 60));
        // A press on the curve, three quarters along, inserts a point there.
        const std::vector<CGeoPoint>& points = d.curve->Curve().CurvePoints();
        // A sample three quarters along the drawn curve, so the press lands on the curve and
        // inserts a point instead of missing it.
        const CGeoPoint on = points[points.size() * 3 / 4];
        Press(d.curve, At(on.x, on.y));
        Move(d.curve, At(190, 120));
        Release(d.curve, At(190, 120));
        // Leaving kind 7 for kind 3 and coming back must keep the spline's points, while the sine
        // kind keeps its own parameter of 300.
        ChooseRow(Kinds(), 3);
        TypeInto(Slider()->editBox(), QStringLiteral("300"));
        ChooseRow(Kinds(), 7);
        table = CurveTable();
        Click(&d, "OKBUTTON");
    }
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("GraphBsplineNum"), -1), 2);
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("GraphSineWaveR"), -1), 300);
    QString pairs;
    ReadSettingString(kPrevious, QStringLiteral("GraphBsplinePoints"), pairs);
    // All 32 point slots are written as "x,y," pairs: 32 × 2 = 64 commas.
    EXPECT_EQ(pairs.count(QLatin1Char(',')), 64);
    CDlgColorGraph& d = Open(board);
    EXPECT_EQ(d.kind, 7);
    EXPECT_EQ(CurveTable(), table);
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board));
    ChooseRow(Kinds(), 3);
    EXPECT_EQ(Slider()->value(), 300);
}

TEST_F(ColorGraph, TheFirstSplineChoiceSavesItsMidpoint)
{
    ImageBoard board;
    MakeRampBoard(board, 20, 20);
    CDlgColorGraph& d = Open(board);
    ChooseRow(Kinds(), 7);
    Click(&d, "OKBUTTON");
    // Choosing kind 7 for the first time stores one point, 127,127, and the other 31 slots as 0,0.
    EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("GraphBsplineNum"), -1), 1);
    QString pairs;
    ReadSettingString(kPrevious, QStringLiteral("GraphBsplinePoints"), pairs);
    QString expected = QStringLiteral("127,127,");
    for (int i = 1; i < 32; ++i)
        expected += QStringLiteral("0,0,");
    EXPECT_EQ(pairs, expected);
}

TEST_F(ColorGraph, CancelWritesNothingAndBadSettingsAreMended)
{
    ImageBoard board;
    MakeRampBoard(board, 20, 20);
    {
        CDlgColorGraph& d = Open(board);
        ChooseRow(Kinds(), 4);
        Click(&d, "CANCELBUTTON");
        // Reading entered the defaults; nothing of this run was written.
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("GraphMode"), -1), 0);
    }
    // Every stored value here lies outside what the dialog offers. Mode 12 falls back to kind 0,
    // start x 300 is held at 255, a count of 99 is cut to the 32 slots, and the pair 400,-3 is
    // clamped into the square as (255, 0).
    WriteSettingInt(kPrevious, QStringLiteral("GraphMode"), 12);
    WriteSettingInt(kPrevious, QStringLiteral("GraphStartX"), 300);
    WriteSettingInt(kPrevious, QStringLiteral("GraphEndX"), 100);
    WriteSettingInt(kPrevious, QStringLiteral("GraphSineWaveR"), 5000);
    WriteSettingInt(kPrevious, QStringLiteral("GraphBsplineNum"), 99);
    WriteSettingString(kPrevious, QStringLiteral("GraphBsplinePoints"), QStringLiteral("400,-3,10,20,"));
    CDlgColorGraph& d = Open(board);
    const ToneCurve& c = d.curve->Curve();
    EXPECT_EQ(d.kind, 0);
    // Held in the square; a start right of the end is kept as remembered.
    EXPECT_EQ(c.Start().x, 255);
    EXPECT_EQ(c.End().x, 100);
    EXPECT_EQ(c.Param(ToneCurve::KindSine), 5000);
    EXPECT_EQ(c.ControlPointCount(), 32);
    EXPECT_EQ(c.ControlPoint(0), CGeoPoint(255, 0));
    EXPECT_EQ(c.ControlPoint(1), CGeoPoint(10, 20));
    EXPECT_EQ(c.ControlPoint(2), CGeoPoint(0, 0));
    // Its table is the start's level up to the start; OK hands over what
    // the preview showed.
    ChooseRow(Kinds(), 3);
    const Table t = CurveTable();
    EXPECT_EQ(t[100], c.Start().y);
    EXPECT_EQ(t[255], c.Start().y);
    Click(&d, "OKBUTTON");
    // The serialized curve gives the same table the preview used.
    EXPECT_EQ(SentTable(), t);
}

// A remembered parameter outside its kind's range goes on as stored: the
// elliptic and gamma curves hold theirs when built (and keep it so), the
// waves count theirs as the nearest end while the slider and the settings
// keep it as it was read.
TEST_F(ColorGraph, ARememberedParameterOutsideItsRangeActsAtItsNearestEnd)
{
    ImageBoard board;
    MakeRampBoard(board, 20, 20);
    const struct {
        const char* key;
        int kind, remembered, saved, shown, acts;
    } cases[] = {
        {"GraphEllipticR", 1, 500, 500, 100, 100},  {"GraphGammaR", 2, -300, -300, -100, -100},
        {"GraphSineWaveR", 3, 5000, 5000, 5000, 720}, {"GraphSawWaveR", 4, 0, 0, 0, 1},
        {"GraphStepWaveR", 5, 21, 21, 21, 20},       {"GraphTriangleWaveR", 6, -4, -4, -4, 1},
    };
    // For each kind, the value stored, what OK writes back before the kind is chosen, what the
    // slider shows, and the parameter the curve actually uses. For example, sine 5000 is shown as
    // 5000 but acts as 720, its maximum, while elliptic 500 is held at 100 as soon as the curve is
    // built.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        WriteSettingInt(kPrevious, key, c.remembered);
        // An OK without choosing the kind writes the stored parameter back as it was read.
        Click(&Open(board), "OKBUTTON");
        EXPECT_EQ(ReadSettingInt(kPrevious, key, 0), c.saved);
        CDlgColorGraph& d = Open(board);
        ChooseRow(Kinds(), c.kind);
        EXPECT_EQ(Slider()->value(), c.shown);
        EXPECT_EQ(d.curve->GetCurveParam(), c.shown);
        // The curve is the one of the nearest end, in the preview and in
        // the block OK hands on.
        ToneCurve nearest;
        nearest.SetCurveKind(c.kind);
        nearest.SetCurveParam(c.acts);
        Table expected{};
        nearest.MakeLookupTable(expected.data());
        EXPECT_EQ(CurveTable(), expected);
        EXPECT_EQ(PaneShows(d.Preview()), Expected(board));
        Click(&d, "OKBUTTON");
        EXPECT_EQ(SentTable(), expected);
        // Once the kind has been chosen, OK writes the shown value: elliptic 500 comes back as
        // 100, while sine keeps 5000.
        EXPECT_EQ(ReadSettingInt(kPrevious, key, 0), c.shown);
    }
}

// The one alpha row keeps the remembered mask, whatever it is: the curve
// changes every pixel of such a plane. Where the seven rows are shown, the
// row shown is the mask that travels.
TEST_F(ColorGraph, AnAlphaChannelOffersOneItem)
{
    ImageBoard board;
    MakeRampBoard(board, 20, 20);
    const struct {
        int remembered, alpha, colour, row;
    } cases[] = {{0x110, 0x110, 0x110, 5}, {0, 0, 0x111, 6}, {0x1011, 0x1011, 0x111, 6}};
    // Each case gives the stored mask, the mask kept with only alpha available, and then the mask
    // and row on a colour board. A stored 0 stays 0 for alpha but becomes 0x111 (row 6) on a
    // colour board, while 0x110 keeps row 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        WriteSettingInt(kPrevious, QStringLiteral("GraphChannel"), c.remembered);
        CDlgColorGraph& d = Open(board, 0x1000);
        auto* channels = Find<QComboBox>("CHANNELCOMBOBOX");
        EXPECT_EQ(channels->count(), 1);
        EXPECT_EQ(channels->itemText(0), QStringLiteral("IDC_CHANNELNAME8"));
        EXPECT_EQ(d.channelMask, c.alpha);
        Click(&d, "OKBUTTON");
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("GraphChannel"), -1), c.alpha);
        CDlgColorGraph& e = Open(board);
        EXPECT_EQ(e.channelMask, c.colour);
        EXPECT_EQ(Find<QComboBox>("CHANNELCOMBOBOX")->currentIndex(), c.row);
    }
    CDlgColorGraph& d = Open(board, 0x1000);
    // Calling the channel handler for the single row replaces whatever mask was remembered with
    // 0x001.
    d.OnSelchangeChannelcombo(0);
    EXPECT_EQ(d.channelMask, 0x001);
}

// A remembered mask is kept where its row acts as it does, and written back.
TEST_F(ColorGraph, ARememberedMaskIsKeptWhereItsRowActsAsItDoes)
{
    ImageBoard board;
    MakeRampBoard(board, 20, 20);
    // Each shared case gives a stored mask, the row it selects and the mask kept. OK must neither
    // change the kept mask nor write back anything else.
    for (const RememberedMask& c : kRememberedColourMasks) {
        SCOPED_TRACE(c.remembered);
        WriteSettingInt(kPrevious, QStringLiteral("GraphChannel"), c.remembered);
        CDlgColorGraph& d = Open(board);
        EXPECT_EQ(Find<QComboBox>("CHANNELCOMBOBOX")->currentIndex(), c.row);
        EXPECT_EQ(d.channelMask, c.kept);
        Click(&d, "OKBUTTON");
        EXPECT_EQ(d.channelMask, c.kept);
        EXPECT_EQ(ReadSettingInt(kPrevious, QStringLiteral("GraphChannel"), 0), c.kept);
    }
}
