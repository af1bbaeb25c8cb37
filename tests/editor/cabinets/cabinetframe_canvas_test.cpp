// The frame cabinet's controls on a real image window: each frame and
// channel command reaches the document, the viewport shows the result and
// Edit > Undo brings the document, the view and the cabinet back.

#include "cabinets_canvas_fixture.h"
#include "cabinet_fixture.h"

#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "editor/cabinets/cabinetframe.h"
#include "editor/cabinets/channellist.h"
#include "engine/undostep.h"

#include <QAction>
#include <algorithm>
#include <functional>

using namespace cabinetcanvas;

namespace {

constexpr uint32_t kBlank = 0xFFFFFFFF; // a new frame's colour, other than every frame's

// What the document, the viewport and the cabinet show.
struct Shown {
    int frame = -1;
    int count = 0;
    std::vector<uint32_t> colors;
    int channel = -1;
    std::vector<uint32_t> rows;
    int sliderValue = 0;
    int sliderMaximum = 0;
    QImage view;

    // The defaulted comparison covers every field, the grabbed QImage included, so two snapshots
    // are equal only when the view is pixel for pixel the same.
    bool operator==(const Shown&) const = default;
};

QImage ImageArea(const COrvelCmd& canvas)
{
    // Grabs the whole canvas and cuts out a 40 by 30 region whose top-left corner is where image
    // pixel (0, 0) is drawn; the tests assert zoom 100 before relying on it.
    return canvastest::Grab(canvas).copy(QRect(canvastest::ViewPixel(canvas, 0, 0), QSize(40, 30)));
}

// Snapshot of the document, the cabinet's channel rows and slider, and the viewport; it is taken
// before a command, after it and after undo, and the snapshots are compared.
Shown Take(COrvelCmd& canvas, CCabinetFrame& cabinet)
{
    Shown s;
    ImageBoard& b = *canvas.document();
    s.frame = b.CurrentFrame();
    s.count = b.FrameCount();
    s.colors = FrameColors(b);
    s.channel = b.CurrentChannel();
    for (int i = 0; i < cabinet.channelList()->rowCount(); ++i)
        s.rows.push_back(cabinet.channelList()->rowFlags(i));
    s.sliderValue = cabinet.frameSlider()->value();
    s.sliderMaximum = cabinet.frameSlider()->maximum();
    s.view = ImageArea(canvas);
    return s;
}

// A click on a channel row: in its eye column, or on its label.
void ClickRow(CChannelList* list, int row, bool eye)
{
    // x = 10 falls in the eye column and x = 60 on the label; y is the middle of the row, taken
    // from the list's own row rectangle.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(eye ? 10 : 60, list->rowRect(row).center().y()));
}

constexpr uint32_t Opaque(uint32_t word)
{
    // Reorders a frame colour word, whose low byte is red, into a QRgb with full alpha: 0x80C840
    // (R 64, G 200, B 128) becomes 0xFF40C880.
    return 0xFF000000u | (word & 0xFF) << 16 | (word & 0xFF00) | (word >> 16 & 0xFF);
}

} // namespace

class FrameCabinetWithCanvas : public CabinetsWithCanvas {};

TEST_F(FrameCabinetWithCanvas, CommandsReachTheDocumentAndUndoBringsThemBack)
{
    using Act = std::function<void(CCabinetFrame&)>;
    // The expected colour lists index the five frame colours through this alias; kBlank marks a
    // slot that must match none of them.
    const uint32_t* c = kFrameColors;
    const struct Case {
        const char* name;
        int start;
        Act act;
        int frame;
        std::vector<uint32_t> colors;
        int channel;
        const char* undoName; // none: no undo step
    } cases[] = {
        {"slider to frame 4", 0, [](CCabinetFrame& f) { ClickTrack(f.frameSlider(), 4); }, 3,
         {c[0], c[1], c[2], c[3], c[4]}, 0, "GotoFrame"},
        {"slider to the frame with alpha", 0, [](CCabinetFrame& f) { ClickTrack(f.frameSlider(), 3); }, 2,
         {c[0], c[1], c[2], c[3], c[4]}, 0, "GotoFrame"},
        {"add a blank frame", 1, [](CCabinetFrame& f) { ClickIcon(f.frameIcons(), CCabinetFrame::FrameAdd); }, 2,
         {c[0], c[1], kBlank, c[2], c[3], c[4]}, 0, "AddFrame"},
        {"add a copy", 1,
         [](CCabinetFrame& f) { ClickIcon(f.frameIcons(), CCabinetFrame::FrameAdd, Qt::ShiftModifier); }, 2,
         {c[0], c[1], c[1], c[2], c[3], c[4]}, 0, "AddFrame"},
        {"delete the frame with alpha", 2,
         [](CCabinetFrame& f) { ClickIcon(f.frameIcons(), CCabinetFrame::FrameDelete); }, 2,
         {c[0], c[1], c[3], c[4]}, 0, "DeleteFrame"},
        {"delete the last frame", 4,
         [](CCabinetFrame& f) { ClickIcon(f.frameIcons(), CCabinetFrame::FrameDelete); }, 3,
         {c[0], c[1], c[2], c[3]}, 0, "DeleteFrame"},
        {"move backward", 2, [](CCabinetFrame& f) { ClickIcon(f.frameIcons(), CCabinetFrame::FrameBackward); }, 1,
         {c[0], c[2], c[1], c[3], c[4]}, 0, "MoveFrameBackward"},
        {"move forward", 2, [](CCabinetFrame& f) { ClickIcon(f.frameIcons(), CCabinetFrame::FrameForward); }, 3,
         {c[0], c[1], c[3], c[2], c[4]}, 0, "MoveFrameForeward"},
        {"move the first backward is refused", 0,
         [](CCabinetFrame& f) { ClickIcon(f.frameIcons(), CCabinetFrame::FrameBackward); }, 0,
         {c[0], c[1], c[2], c[3], c[4]}, 0, nullptr},
        {"edit the alpha channel", 2, [](CCabinetFrame& f) { ClickRow(f.channelList(), 1, false); }, 2,
         {c[0], c[1], c[2], c[3], c[4]}, 1, "ChangeChannel"},
    };
    // Each case starts from a new main window and a new five-frame document, so no case depends on
    // what an earlier one left behind.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        m_window.reset();
        // Flushes the objects the old window queued for deferred deletion before the new window is
        // built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window = std::make_unique<COrvelMainWindow>();
        m_window->show();
        m_window->loadCabinetState(1);
        COrvelSubView* view = FiveFrames();
        Activate(view);
        COrvelCmd* canvas = view->canvas();
        ASSERT_EQ(canvas->zoom(), 100);
        CCabinetFrame* cabinet = Column<CCabinetFrame>(*m_window, LeftBoard::Frame);
        // A start of 0 leaves the document on the frame it opened with; any other start is reached
        // through the canvas, whose gotoFrame returns 1 on success.
        if (k.start != 0) {
            ASSERT_EQ(canvas->gotoFrame(k.start), 1);
        }
        const Shown before = Take(*canvas, *cabinet);
        const QString undoBefore = canvas->undoName();

        // Expected frames are zero-based: "slider to frame 4" clicks track position 4 and expects
        // frame 3, the frame with alpha sits at index 2.
        k.act(*cabinet);
        const Shown after = Take(*canvas, *cabinet);
        EXPECT_EQ(after.frame, k.frame);
        EXPECT_EQ(after.count, int(k.colors.size()));
        ASSERT_EQ(after.colors.size(), k.colors.size());
        for (size_t i = 0; i < k.colors.size(); ++i) {
            // A blank slot passes when the new frame's colour is found 0 times among the five
            // frame colours, whatever its exact value.
            if (k.colors[i] == kBlank)
                EXPECT_EQ(std::count(c, c + 5, after.colors[i]), 0) << "a blank frame at " << i;
            else
                EXPECT_EQ(after.colors[i], k.colors[i]) << "frame " << i;
        }
        EXPECT_EQ(after.channel, k.channel);
        // The cabinet follows the document.
        EXPECT_EQ(after.sliderValue, k.frame + 1);
        EXPECT_EQ(after.sliderMaximum, after.count);
        int32_t flags[2] = {};
        // GetChannelFlags fills one flag word per plane, at most the two this buffer holds, and
        // returns the plane count; each cabinet row must carry its plane's flags.
        const int planes = canvas->document()->GetChannelFlags(flags);
        ASSERT_EQ(after.rows.size(), size_t(planes));
        for (int i = 0; i < planes; ++i)
            EXPECT_EQ(after.rows[size_t(i)], uint32_t(flags[i])) << "row " << i;
        // The viewport shows the current frame as the engine renders it.
        EXPECT_EQ(after.view, canvastest::EngineRender(*canvas->document()));
        // The pixel check applies only while the image channel is edited and the frame has a known
        // colour; pixel (5, 5) must show that colour fully opaque.
        if (k.channel == 0 && k.colors[size_t(k.frame)] != kBlank) {
            EXPECT_EQ(after.view.pixel(5, 5), Opaque(k.colors[size_t(k.frame)]));
        }

        // A refused command must leave the undo name unchanged and every part of the snapshot
        // equal, the view included.
        if (!k.undoName) {
            EXPECT_EQ(canvas->undoName(), undoBefore);
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(canvas->undoName(), QString::fromLatin1(k.undoName));
        // Undo goes through the view's Edit > Undo action, which must be enabled once the command
        // has left an undo step.
        QAction* undo = view->commands().action(COrvelSubView::IdEditUndo);
        ASSERT_TRUE(undo->isEnabled());
        undo->trigger();
        const Shown back = Take(*canvas, *cabinet);
        EXPECT_EQ(back.frame, before.frame);
        EXPECT_EQ(back.count, before.count);
        EXPECT_EQ(back.colors, before.colors);
        EXPECT_EQ(back.channel, before.channel);
        EXPECT_EQ(back.rows, before.rows);
        EXPECT_EQ(back.sliderValue, before.sliderValue);
        EXPECT_EQ(back.sliderMaximum, before.sliderMaximum);
        EXPECT_TRUE(back.view == before.view) << "the viewport shows the frame before the command";
        // After undo the newest undo step is again the one from before the command.
        EXPECT_EQ(canvas->undoName(), undoBefore);
    }
}

// Uses the fixture's window and document as they are, without the per-case rebuild of the test
// above.
TEST_F(FrameCabinetWithCanvas, EyesShowAndHideThePlanesInTheViewport)
{
    COrvelSubView* view = FiveFrames();
    Activate(view);
    COrvelCmd* canvas = view->canvas();
    ASSERT_EQ(canvas->zoom(), 100);
    CCabinetFrame* cabinet = Column<CCabinetFrame>(*m_window, LeftBoard::Frame);
    CChannelList* list = cabinet->channelList();
    // Track position 3 selects frame index 2, the one with an alpha channel, so the list shows two
    // rows.
    ClickTrack(cabinet->frameSlider(), 3);
    ASSERT_EQ(canvas->document()->CurrentFrame(), 2);
    ASSERT_EQ(list->rowCount(), 2);
    const QString undoBefore = canvas->undoName();
    const QImage both = ImageArea(*canvas);
    // The opaque half shows the frame's colour; the transparent half does not.
    EXPECT_EQ(both.pixel(5, 5), Opaque(kFrameColors[2]));
    // Pixel (30, 5) lies in the transparent half, which must not show the frame colour as fully
    // opaque.
    EXPECT_NE(both.pixel(30, 5), Opaque(kFrameColors[2]));

    const struct {
        const char* name;
        int row;
        bool imageShown;
        bool alphaShown;
        // The cases run in order and each click toggles one eye, so every row's expected state
        // builds on the one before it.
        uint32_t left;  // a pixel of the opaque half, as shown
        uint32_t right; // one of the transparent half
    } cases[] = {
        {"hide the alpha channel", 1, true, false, Opaque(kFrameColors[2]), Opaque(kFrameColors[2])},
        {"show it again", 1, true, true, both.pixel(5, 5), both.pixel(30, 5)},
        {"hide the image: the alpha plane alone", 0, false, true, 0xFFFFFFFF, 0xFF000000},
        {"show the image again", 0, true, true, both.pixel(5, 5), both.pixel(30, 5)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ClickRow(list, k.row, true);
        ImageBoard& b = *canvas->document();
        // Both the document's plane flags and the list's row flags must follow each click.
        EXPECT_EQ(bool(b.GetPlaneFlags(-1, 0) & PlaneShown), k.imageShown);
        EXPECT_EQ(bool(b.GetPlaneFlags(-1, 1) & PlaneShown), k.alphaShown);
        EXPECT_EQ(bool(list->rowFlags(0) & CChannelList::RowShown), k.imageShown);
        EXPECT_EQ(bool(list->rowFlags(1) & CChannelList::RowShown), k.alphaShown);
        const QImage shown = ImageArea(*canvas);
        EXPECT_EQ(shown, canvastest::EngineRender(b));
        EXPECT_EQ(shown.pixel(5, 5), k.left);
        EXPECT_EQ(shown.pixel(30, 5), k.right);
        // Showing and hiding is no edit: the eye itself takes it back.
        EXPECT_EQ(canvas->undoName(), undoBefore);
        EXPECT_EQ(b.CurrentFrame(), 2);
    }
    // After hiding and showing each plane once, the viewport matches its first grab again.
    EXPECT_EQ(ImageArea(*canvas), both);
}
