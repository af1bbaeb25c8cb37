/*
 * Drives the shadow preview control and the shadow/emboss dialog with mouse events and settings,
 * and checks the values they report. The control tests press and release at points around the
 * centre. They read back the angle and depth the control signals, its light offset, and the pixels
 * it paints over the sample that MakePreview renders. The dialog tests open a CDlgShadow through
 * Open, change its type buttons, sliders and preview, then press OK, Cancel or Help and read the
 * stored settings. Open replaces any dialog held earlier in dlg, so each test works on the latest
 * one.
 */
#include "controls/minislider.h"
#include "controls/shadowctrl.h"
#include "dialogs/dlgshadow.h"
#include "option_dialog_fixture.h"

#include <QButtonGroup>
#include <QSignalSpy>

namespace {

using testmouse::Move;
using testmouse::Press;
using testmouse::Release;

// SetUp gives the control this size, and the dialog test expects its preview at the same 185 by
// 179.
constexpr int kW = 185;
constexpr int kH = 179;
// Half of each size in integer division: 185 / 2 = 92 and 179 / 2 = 89, the point every drag below
// is measured from.
const QPoint kCentre(92, 89);

// Reads the two integer arguments of the i-th recorded OnShadowChange emission in order (angle,
// depth), so one emission compares as a single pair.
std::pair<int, int> Signalled(const QSignalSpy& spy, int i)
{
    return {spy.at(i).at(0).toInt(), spy.at(i).at(1).toInt()};
}

// Fixture for the bare control with no dialog around it, sized like the dialog's preview so
// kCentre is its centre.
class ShadowControl : public OptionDialogTest {
protected:
    void SetUp() override
    {
        OptionDialogTest::SetUp();
        ctl.resize(kW, kH);
    }
    // Uses the dialog's preview id and the object name "Shadow", which FirstUseShowsTheDefaults
    // checks on the dialog's own preview.
    CShadowCtrl ctl{nullptr, CDlgShadow::kPreviewId, "Shadow"};
};

TEST_F(ShadowControl, ClickAppliesTheDragRuleOnRelease)
{
    struct Case {
        QPoint at;
        int angle;
        int depth;
    };
    // Depth is half the distance from the centre, and the angle runs anticlockwise from +x with
    // screen y pointing down. (40, 0) gives depth 20 at angle 0, (0, -60) gives 30 at 90, and
    // (-30, 30) is about 42.4 away, so 21 at 225. One pixel left gives angle 180 but only half a
    // pixel of depth, which comes out 0.
    const Case cases[] = {
        // The centre itself: no direction and no depth.
        {kCentre, 0, 0},
        {kCentre + QPoint(-1, 0), 180, 0},
        {kCentre + QPoint(40, 0), 0, 20},
        {kCentre + QPoint(0, -60), 90, 30},
        {kCentre + QPoint(-30, 30), 225, 21},
        // Within half a degree under the x axis: 360, not 0.
        {kCentre + QPoint(150, 1), 360, 75},
        {kCentre + QPoint(150, -1), 0, 75},
        // Beyond the control with the button held: the depth stops at 100.
        {kCentre + QPoint(300, 0), 0, 100},
        {kCentre + QPoint(0, 400), 270, 100},
    };
    for (const Case& c : cases) {
        // A fresh spy per case, so the count and index 0 refer to this click alone.
        QSignalSpy spy(&ctl, &CShadowCtrl::OnShadowChange);
        Press(&ctl, c.at);
        EXPECT_EQ(spy.count(), 0) << "a press alone changes nothing";
        EXPECT_TRUE(ctl.dragging());
        // Releasing at the press point is what emits the change, exactly once, and ends the drag.
        Release(&ctl, c.at);
        ASSERT_EQ(spy.count(), 1) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(Signalled(spy, 0), std::make_pair(c.angle, c.depth)) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(ctl.angle(), c.angle);
        EXPECT_EQ(ctl.depth(), c.depth);
        EXPECT_FALSE(ctl.dragging());
    }
}

TEST_F(ShadowControl, AClickOnTheCentreLeavesTheLightThereWithNoLine)
{
    // A click at (30, 0) first sets depth 15 and puts the light 30 out, so the centre click below
    // visibly has to bring it back to zero.
    Press(&ctl, kCentre + QPoint(30, 0));
    Release(&ctl, kCentre + QPoint(30, 0));
    ASSERT_EQ(ctl.lightOffset(), CGeoPoint(30, 0));
    Press(&ctl, kCentre);
    Release(&ctl, kCentre);
    EXPECT_EQ(ctl.depth(), 0);
    EXPECT_EQ(ctl.lightOffset(), CGeoPoint(0, 0));
    // Grab paints the control; x from centre + 5 to + 32 runs from outside the centre circle to
    // past where the marker at + 30 sat.
    const QImage shown = dlgtest::Grab(&ctl);
    // Nothing black between the centre's circle and where the light was.
    for (int x = kCentre.x() + 5; x <= kCentre.x() + 32; ++x)
        EXPECT_NE(shown.pixel(x, kCentre.y()), qRgb(0, 0, 0)) << x;
}

TEST_F(ShadowControl, LightSitsAtTwiceTheDepthFromTheCentre)
{
    // Depth 20 puts the light at 2 × 20 = 40 pixels to the right.
    Press(&ctl, kCentre + QPoint(40, 0));
    Release(&ctl, kCentre + QPoint(40, 0));
    EXPECT_EQ(ctl.lightOffset(), CGeoPoint(40, 0));
    const QImage shown = dlgtest::Grab(&ctl);
    // The line from the centre to the marker.
    for (int x = kCentre.x() + 4; x <= kCentre.x() + 37; ++x)
        EXPECT_EQ(shown.pixel(x, kCentre.y()), qRgb(0, 0, 0)) << x;
    // A point six pixels above the line's middle is not black, so the black run is a line and not
    // a filled area.
    EXPECT_NE(shown.pixel(kCentre.x() + 20, kCentre.y() - 6), qRgb(0, 0, 0));

    // Arguments are type, depth, angle, transparency and emboss. Depth 20 at 90 degrees gives an
    // offset of 40 straight up, checked as y = -40 within one pixel of rounding.
    ctl.SetShadow(1, 20, 90, 60, 0);
    EXPECT_EQ(ctl.lightOffset().x, 0);
    EXPECT_LE(std::abs(ctl.lightOffset().y + 40), 1);
}

// The centre circle's box is 6 by 6 at (cx - 3, cy - 3) and the light
// marker's 4 by 4 at (cx + ox - 2, cy + oy - 2): the pixels drawn over the
// sample span exactly those boxes. The light lies straight up, so the line
// to it keeps to the centre's column, which is left out.
TEST_F(ShadowControl, CentreCircleAndLightMarkerFillTheirBoxesExactly)
{
    ctl.SetShadow(1, 20, 90, 60, 0);
    const CGeoPoint light = ctl.lightOffset();
    ASSERT_EQ(light.x, 0);
    // More than 20 pixels up keeps the marker's search window clear of the centre's 13 by 13 one.
    ASSERT_LT(light.y, -20);
    const QImage shown = dlgtest::Grab(&ctl);
    // The sample at the size the control paints inside its one-pixel frame, so control pixel (x,
    // y) matches sample pixel (x - 1, y - 1).
    const QImage sample = ctl.MakePreview(kW - 2, kH - 2).toImage().convertToFormat(QImage::Format_RGB32);
    // The box of the drawn pixels within 6 of a point, off the centre's column.
    const auto drawnBox = [&](QPoint around) {
        QRect box;
        for (int y = around.y() - 6; y <= around.y() + 6; ++y) {
            for (int x = around.x() - 6; x <= around.x() + 6; ++x) {
                // Any pixel that differs from the sample counts as drawn over it.
                if (x != kCentre.x() && shown.pixel(x, y) != sample.pixel(x - 1, y - 1))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    };
    // QRect's |= grows a null rect into the bounding box of the single pixels found.
    EXPECT_EQ(drawnBox(kCentre), QRect(kCentre.x() - 3, kCentre.y() - 3, 6, 6));
    const QPoint marker = kCentre + QPoint(light.x, light.y);
    EXPECT_EQ(drawnBox(marker), QRect(marker.x() - 2, marker.y() - 2, 4, 4));
}

TEST_F(ShadowControl, DragMovesOnlyTheMarkerAndReleaseRendersOnce)
{
    // The first grab renders the preview pixmap and caches it, and its cacheKey identifies that
    // pixmap from then on.
    dlgtest::Grab(&ctl);
    const qint64 first = ctl.previewPixmap().cacheKey();
    ASSERT_FALSE(ctl.previewPixmap().isNull());

    QSignalSpy spy(&ctl, &CShadowCtrl::OnShadowChange);
    Press(&ctl, kCentre + QPoint(10, 0));
    // Each move emits a change but repaints only the marker over the cached pixmap, so the key
    // stays the first one.
    for (int step = 1; step <= 5; ++step) {
        Move(&ctl, kCentre + QPoint(10 * step, -10 * step));
        dlgtest::Grab(&ctl);
        EXPECT_EQ(ctl.previewPixmap().cacheKey(), first) << step;
    }
    EXPECT_EQ(spy.count(), 5);
    // Step 5 is (50, -50): about 70.7 away, half of that truncates to 35, up and to the right at
    // 45 degrees.
    EXPECT_EQ(Signalled(spy, 4), std::make_pair(45, 35));
    Release(&ctl, kCentre + QPoint(50, -50));
    // Release drops the cached pixmap, so the next paint renders the sample anew with a new key.
    EXPECT_TRUE(ctl.previewPixmap().isNull());
    dlgtest::Grab(&ctl);
    const qint64 second = ctl.previewPixmap().cacheKey();
    EXPECT_NE(second, first);
    // A repaint with nothing changed reuses the new pixmap.
    dlgtest::Grab(&ctl);
    EXPECT_EQ(ctl.previewPixmap().cacheKey(), second);
}

TEST_F(ShadowControl, ShowsTheSampleTheEngineDrawsInsideItsFrame)
{
    // Both the plain shadow sample and the emboss sample must appear unchanged inside the control.
    for (int emboss : {0, 1}) {
        ctl.SetShadow(2, 8, 315, 30, emboss);
        const QImage shown = dlgtest::Grab(&ctl);
        const QImage sample = ctl.MakePreview(kW - 2, kH - 2).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(sample.size(), QSize(kW - 2, kH - 2));
        // Everything but the marker, the light and the line between them.
        const QRect marker(kCentre.x() - 4, kCentre.y() - 4, 26, 26);
        int compared = 0;
        for (int y = 0; y < sample.height(); ++y) {
            for (int x = 0; x < sample.width(); ++x) {
                if (marker.contains(x + 1, y + 1))
                    continue;
                ASSERT_EQ(shown.pixel(x + 1, y + 1), sample.pixel(x, y)) << emboss << " at " << x << "," << y;
                ++compared;
            }
        }
        // Of the 183 × 177 = 32391 sample pixels, 676 lie in the box, leaving 31715 to compare.
        EXPECT_GT(compared, 30000);
    }
}

TEST_F(ShadowControl, SampleIsABlueRectangleWithItsEffectOnGrey)
{
    // With w = 183 and h = 177 the shape is inset by 45 and 44, giving QRect(45, 44, 93, 89) with
    // right() 137 and bottom() 132.
    const int w = kW - 2, h = kH - 2;
    ctl.SetShadow(0, 10, 315, 1, 0);
    const QImage shadow = ctl.MakePreview(w, h).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect shape(w / 4, h / 4, w - 2 * (w / 4), h - 2 * (h / 4));
    EXPECT_EQ(shadow.pixel(0, 0), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(shadow.pixel(shape.center()), qRgb(0, 0, 255));
    // The blue inside leaves out the shape's last column and row.
    EXPECT_EQ(shadow.pixel(shape.right() - 1, shape.bottom() - 1), qRgb(0, 0, 255));
    EXPECT_NE(shadow.pixel(shape.right(), shape.center().y()), qRgb(0, 0, 255));
    EXPECT_NE(shadow.pixel(shape.center().x(), shape.bottom()), qRgb(0, 0, 255));
    // At 315 degrees the shadow falls down and to the right, not up and left.
    EXPECT_LT(qRed(shadow.pixel(shape.right() + 3, shape.bottom() + 3)), 0x80);
    EXPECT_EQ(shadow.pixel(shape.left() - 3, shape.top() - 3), qRgb(0x80, 0x80, 0x80));

    ctl.SetShadow(0, 10, 315, 1, 1);
    const QImage emboss = ctl.MakePreview(w, h).toImage().convertToFormat(QImage::Format_RGB32);
    // The emboss flag alone, with every other value equal, must change the sample.
    EXPECT_NE(emboss, shadow);
}

// A lit rim whose opacity falls to 0 draws nothing in the emboss sample:
// at these transparencies no pixel comes out black.
TEST_F(ShadowControl, TheEmbossSampleShowsNoBlackForFadedLitRims)
{
    // Each tuple is type, depth and transparency, drawn at angle 315 with emboss on.
    for (const auto& [type, depth, trans] : {std::tuple{3, 10, 60}, std::tuple{1, 5, 99}}) {
        ctl.SetShadow(type, depth, 315, trans, 1);
        const QImage sample = ctl.MakePreview(kW - 2, kH - 2).toImage().convertToFormat(QImage::Format_RGB32);
        int black = 0;
        for (int y = 0; y < sample.height(); ++y) {
            for (int x = 0; x < sample.width(); ++x)
                black += sample.pixel(x, y) == qRgb(0, 0, 0);
        }
        EXPECT_EQ(black, 0) << type << " " << depth << " " << trans;
    }
}

// Open sets emboss before InitDialog, which must return 1, so the caption, the help page and the
// preview's emboss all follow it.
class ShadowDialog : public OptionDialogTest {
protected:
    CDlgShadow& Open(int emboss = 0)
    {
        dlg = std::make_unique<CDlgShadow>();
        dlg->emboss = emboss;
        EXPECT_EQ(dlg->InitDialog(), 1);
        return *dlg;
    }
    // Text of the slider's edit box, which follows both typed values and drags on the preview.
    QString EditText(int id) const { return dlg->Slider(id)->editBox()->text(); }
    void TypeValue(int id, const QString& text) { dlgtest::TypeInto(dlg->Slider(id)->editBox(), text); }

    std::unique_ptr<CDlgShadow> dlg;
};

TEST_F(ShadowDialog, FirstUseShowsTheDefaults)
{
    CDlgShadow& d = Open();
    EXPECT_EQ(d.windowTitle(), "SHADOW");
    EXPECT_EQ(d.size(), QSize(379, 232));
    // Type button 1 is checked by default, matching the preview's type 1 below.
    EXPECT_EQ(d.TypeButtons()->checkedId(), 1);
    EXPECT_EQ(EditText(CDlgShadow::kDepthSlider), "5");
    EXPECT_EQ(EditText(CDlgShadow::kAngleSlider), "315");
    EXPECT_EQ(EditText(CDlgShadow::kTransSlider), "60");
    EXPECT_EQ(d.Slider(CDlgShadow::kDepthSlider)->minimum(), 1);
    EXPECT_EQ(d.Slider(CDlgShadow::kAngleSlider)->maximum(), 359);
    EXPECT_EQ(d.Slider(CDlgShadow::kDepthSlider)->label(), "Depth");
    // Plain sliders, told apart by their channel bits.
    EXPECT_EQ(d.Slider(CDlgShadow::kDepthSlider)->kind(), 0x10000100u);
    EXPECT_EQ(d.Slider(CDlgShadow::kAngleSlider)->kind(), 0x10000200u);
    EXPECT_EQ(d.Slider(CDlgShadow::kTransSlider)->kind(), 0x10000300u);
    const CShadowCtrl* p = d.Preview();
    EXPECT_EQ(p->objectName(), "Shadow");
    // Preview placed at (12, 9) with exactly the kW by kH size the control tests use.
    EXPECT_EQ(p->geometry(), QRect(12, 9, 185, 179));
    EXPECT_EQ((std::vector<int>{p->type(), p->depth(), p->angle(), p->trans(), p->emboss()}),
              (std::vector<int>{1, 5, 315, 60, 0}));
}

TEST_F(ShadowDialog, ControlsSetTheValuesThatOkHandsOverAndRemembers)
{
    CDlgShadow& d = Open();
    dlgtest::Toggle(d.TypeButtons()->button(3));
    TypeValue(CDlgShadow::kTransSlider, "25");
    TypeValue(CDlgShadow::kAngleSlider, "120");
    EXPECT_EQ(d.type, 3);
    EXPECT_EQ(d.trans, 25);
    EXPECT_EQ(d.angle, 120);
    EXPECT_EQ(d.Preview()->type(), 3);
    EXPECT_EQ(d.Preview()->trans(), 25);
    EXPECT_EQ(d.Preview()->angle(), 120);

    // The light dragged past the control's edge: depth 100, angle 0; on
    // the way, just under the x axis, an angle of 360 that the slider shows.
    CShadowCtrl* p = d.Preview();
    // Pressing at depth 10 and then moving: each move already updates the sliders and the dialog's
    // fields before any release.
    Press(p, kCentre + QPoint(20, 0));
    // (150, 1) is 75 away, so depth 75. Just under the axis the angle is 360, and the angle
    // slider's edit box shows it even though that slider's maximum is 359.
    Move(p, kCentre + QPoint(150, 1));
    EXPECT_EQ(EditText(CDlgShadow::kAngleSlider), "360");
    EXPECT_EQ(d.angle, 360);
    EXPECT_EQ(EditText(CDlgShadow::kDepthSlider), "75");
    Move(p, kCentre + QPoint(300, 0));
    // (300, 0) is 300 away, so half is 150, held at 100 on release.
    Release(p, kCentre + QPoint(300, 0));
    EXPECT_EQ(EditText(CDlgShadow::kDepthSlider), "100");
    EXPECT_EQ(d.Slider(CDlgShadow::kDepthSlider)->value(), 100);
    EXPECT_EQ(d.depth, 100);
    EXPECT_EQ(d.angle, 0);

    dlgtest::Click(&d, "OKBUTTON");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // OK keeps the fields as they stand and writes each one to the settings.
    EXPECT_EQ((std::vector<int>{d.type, d.depth, d.angle, d.trans}), (std::vector<int>{3, 100, 0, 25}));
    EXPECT_EQ(SettingOr("ShadowType", -9), 3);
    EXPECT_EQ(SettingOr("ShadowDepth", -9), 100);
    EXPECT_EQ(SettingOr("ShadowAngle", -9), 0);
    EXPECT_EQ(SettingOr("ShadowTrans", -9), 25);

    // The emboss command opens with the shadow's values.
    CDlgShadow& e = Open(1);
    EXPECT_EQ((std::vector<int>{e.type, e.depth, e.angle, e.trans}), (std::vector<int>{3, 100, 0, 25}));
    EXPECT_EQ(e.TypeButtons()->checkedId(), 3);
}

TEST_F(ShadowDialog, CancelRemembersNothing)
{
    CDlgShadow& d = Open();
    TypeValue(CDlgShadow::kDepthSlider, "40");
    dlgtest::Toggle(d.TypeButtons()->button(0));
    Press(d.Preview(), kCentre + QPoint(0, 20));
    Release(d.Preview(), kCentre + QPoint(0, 20));
    dlgtest::Click(&d, "CANCELBUTTON");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Reading entered the values it found (here the defaults); nothing else.
    EXPECT_EQ(SettingOr("ShadowType", -9), 1);
    EXPECT_EQ(SettingOr("ShadowDepth", -9), 5);
    EXPECT_EQ(SettingOr("ShadowAngle", -9), 315);
    EXPECT_EQ(SettingOr("ShadowTrans", -9), 60);
}

TEST_F(ShadowDialog, RememberedValuesGoOnAsStoredSaveTheDepthsReachAndTheTransparency)
{
    struct Case {
        const char* type;
        const char* angle;
        const char* depth;
        const char* trans;
        std::vector<int> expected; // type, depth, angle, trans
    };
    // The expected values show each string read as a 32-bit integer: 4294967295 comes back as -1
    // and 4294967206 as -90. Depth is then held to -100..100, so 101 and 100000 give 100 and
    // 4294867296 (-100000) gives -100. Transparency is held to 0..100, so 250 gives 100, -5 gives
    // 0, and "x" reads as 0. Type and angle pass as read, 725 included.
    const Case cases[] = {
        {"0", "0", "1", "1", {0, 1, 0, 1}},
        {"3", "359", "100", "100", {3, 100, 359, 100}},
        // What a drag may leave: the centre's depth 0, an angle of 360.
        {"4", "360", "0", "0", {4, 0, 360, 0}},
        {"4294967295", "725", "101", "250", {-1, 100, 725, 100}},
        {"2", "4294967206", "4294967295", "x", {2, -1, -90, 0}},
        {"1", "45", "100000", "4294967291", {1, 100, 45, 0}},
        {"1", "45", "4294867296", "50", {1, -100, 45, 50}},
    };
    for (const Case& c : cases) {
        // SetUp and TearDown around each case give it fresh settings; dlg is reset first so the
        // dialog is destroyed before TearDown.
        SetUp();
        WriteSettingString("Previous", "ShadowType", c.type);
        WriteSettingString("Previous", "ShadowAngle", c.angle);
        WriteSettingString("Previous", "ShadowDepth", c.depth);
        WriteSettingString("Previous", "ShadowTrans", c.trans);
        CDlgShadow& d = Open();
        EXPECT_EQ((std::vector<int>{d.type, d.depth, d.angle, d.trans}), c.expected) << c.type << " " << c.angle;
        // A type outside the four selects no button, and is still handed on.
        EXPECT_EQ(d.TypeButtons()->checkedId(), d.type >= 0 && d.type < 4 ? d.type : -1);
        EXPECT_EQ(d.Preview()->type(), d.type);
        EXPECT_EQ(EditText(CDlgShadow::kAngleSlider), QString::number(d.angle));
        EXPECT_EQ(d.Slider(CDlgShadow::kDepthSlider)->value(), d.depth);
        // OK stores the corrected values, so the type read back from the settings is the one after
        // correction.
        dlgtest::Click(&d, "OKBUTTON");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ((std::vector<int>{d.type, d.depth, d.angle, d.trans}), c.expected);
        EXPECT_EQ(SettingOr("ShadowType", -9), c.expected[0]);
        dlg.reset();
        TearDown();
    }
}

TEST_F(ShadowDialog, EmbossHasItsOwnCaptionAndHelpPage)
{
    CDlgShadow& s = Open(0);
    dlgtest::Click(&s, "HELPBUTTON");
    EXPECT_TRUE(HelpShows("image02.htm?#shadow"));
    CDlgShadow& e = Open(1);
    EXPECT_EQ(e.windowTitle(), "EMBOSS");
    EXPECT_EQ(e.Preview()->emboss(), 1);
    dlgtest::Click(&e, "HELPBUTTON");
    EXPECT_TRUE(HelpShows("image02.htm?#emboss"));
    // Help leaves the dialog open, with its result still 0.
    EXPECT_EQ(e.result(), 0);
}

} // namespace
