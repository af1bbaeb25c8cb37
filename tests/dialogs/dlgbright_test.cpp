/*
 * Tests the brightness and contrast dialog. Each test builds a ramp or palette board and opens the
 * dialog through Open, then drives its sliders, preview pane and buttons with the dlgtest mouse
 * and key helpers. What the pane shows is checked against BrightnessContrast applied to the board
 * through ExpectedInPane. A Snapshot taken before opening checks that the board itself is left
 * unchanged, whether the dialog is accepted or cancelled. Slider 280 drives brightness and 281
 * drives contrast.
 */
#include "../controls/dialog_fixture.h"

#include "controls/dialogparts.h"
#include "controls/minislider.h"
#include "controls/previewbtn.h"
#include "dialogs/dlgbright.h"
#include "engine/colordepth.h"

using namespace dlgtest;

namespace {

class Bright : public DialogFixture<CDlgBright> {
protected:
    // The fields are set before InitDialog, so the sliders and the first preview start from the
    // values given, as the contrast box showing "20" in the palette test confirms.
    CDlgBright& Open(ImageBoard& board, int brightness = 0, int contrast = 0)
    {
        CDlgBright& d = Make();
        d.image = &board;
        d.brightness = brightness;
        d.contrast = contrast;
        d.InitDialog();
        d.show();
        return d;
    }
    // Finds a slider by its id rather than its object name; it returns nullptr when no slider has
    // the id.
    CMiniSlider* Slider(int id) const
    {
        for (CMiniSlider* s : m_dialog->findChildren<CMiniSlider*>()) {
            if (s->id() == id)
                return s;
        }
        return nullptr;
    }
    // The lambda captures the values by copy and applies them to whatever board ExpectedInPane
    // passes it.
    QImage Expected(ImageBoard& board, int brightness, int contrast)
    {
        return ExpectedInPane(board, m_dialog->Preview(),
                              [=](ImageBoard& b) { BrightnessContrast(b, brightness, contrast); });
    }
};

} // namespace

TEST_F(Bright, OpensOnTheUnchangedPictureAtItsOwnSizeCentred)
{
    ImageBoard board;
    MakeRampBoard(board, 800, 600);
    CDlgBright& d = Open(board);
    CPreviewBtn* pane = d.Preview();
    EXPECT_EQ(pane->imageSize(), CGeoSize(800, 600));
    // The pane's inside is 350 by 195: the middle of the picture shows.
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(225, 202));
    // The visible rectangle is the offset plus the pane's inside: 225 + 350 = 575 and 202 + 195 =
    // 397.
    EXPECT_EQ(pane->visibleRect(), CGeoRect(225, 202, 575, 397));
    EXPECT_EQ(PaneShows(pane), Expected(board, 0, 0));
    EXPECT_EQ(PaneShows(pane), ExpectedPicture(board, nullptr).copy(225, 202, 350, 195));
    EXPECT_EQ(Slider(280)->value(), 0);
    EXPECT_EQ(Slider(280)->editBox()->text(), QStringLiteral("0"));
    EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("CURVECOMBOBOX"))->currentText(), QStringLiteral("Normal"));
}

TEST_F(Bright, APartDraggedToStaysInViewWhenASliderChanges)
{
    ImageBoard board;
    MakeRampBoard(board, 800, 600);
    const QByteArray before = Snapshot(board);
    CDlgBright& d = Open(board);
    CPreviewBtn* pane = d.Preview();
    // The picture follows the pointer: dragging left and up shows more of
    // its right and bottom.
    Drag(pane, QPoint(200, 150), QPoint(100, 90));
    // Dragging by (-100, -60) moves the offset by (+100, +60): from (225, 202) to (325, 262).
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(325, 262));
    TypeInto(Slider(280)->editBox(), QStringLiteral("35"));
    EXPECT_EQ(d.brightness, 35);
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(325, 262));
    EXPECT_EQ(PaneShows(pane), Expected(board, 35, 0));
    // Steps that each bring a new strip into view, then one beyond the
    // pane's size and on to the last column and row.
    Press(pane, QPoint(200, 100));
    for (const QPoint& p : {QPoint(197, 100), QPoint(190, 104), QPoint(203, 93), QPoint(-400, -300)}) {
        Move(pane, p);
        EXPECT_EQ(PaneShows(pane), Expected(board, 35, 0)) << p.x() << "," << p.y();
    }
    Release(pane, QPoint(-400, -300));
    // The far drag clamps the offset to the picture's size less the pane's: 800 - 350 = 450 and
    // 600 - 195 = 405.
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(450, 405));
    TypeInto(Slider(281)->editBox(), QStringLiteral("-60"));
    EXPECT_EQ(pane->scrollOffset(), CGeoPoint(450, 405));
    EXPECT_EQ(PaneShows(pane), Expected(board, 35, -60));
    EXPECT_EQ(pane->visibleImage(), Expected(board, 35, -60));
    EXPECT_EQ(Snapshot(board), before);
}

TEST_F(Bright, DraggingBrightnessToTheEndShowsWhatTheCommandMakes)
{
    ImageBoard board;
    MakeRampBoard(board, 120, 90);
    const QByteArray before = Snapshot(board);
    CDlgBright& d = Open(board);
    CMiniSlider* slider = Slider(280);
    const QRect track = slider->trackHitRect();
    Press(slider, track.center());
    Move(slider, QPoint(track.right() + 30, track.center().y()));
    Release(slider, QPoint(track.right() + 30, track.center().y()));
    // Dragging 30 pixels past the track's right end still stops at the top value, 100.
    EXPECT_EQ(d.brightness, 100);
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board, 100, 0));
    // Typed into the contrast box.
    TypeInto(Slider(281)->editBox(), QStringLiteral("-40"));
    EXPECT_EQ(d.contrast, -40);
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board, 100, -40));
    Click(&d, "OKBUTTON");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.brightness, 100);
    EXPECT_EQ(d.contrast, -40);
    EXPECT_EQ(Snapshot(board), before);
}

TEST_F(Bright, APaletteImagePreviewsItsAdjustedPalette)
{
    ImageBoard board;
    MakePaletteBoard(board, 40, 30);
    const QByteArray before = Snapshot(board);
    CDlgBright& d = Open(board, 30, 20);
    EXPECT_EQ(Slider(281)->editBox()->text(), QStringLiteral("20"));
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board, 30, 20));
    Click(&d, "CANCELBUTTON");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(Snapshot(board), before);
}

TEST_F(Bright, AnUnchangedValueFromADragRendersTheSame)
{
    ImageBoard board;
    MakeRampBoard(board, 50, 40);
    CDlgBright& d = Open(board, 10, 0);
    // A value equal to the current one, and a call with an id no slider has, both leave brightness
    // at 10 and the preview unchanged.
    d.OnSelectSliderValue(10, 280);
    d.OnSelectSliderValue(55, 999); // not a slider of this dialog
    EXPECT_EQ(d.brightness, 10);
    EXPECT_EQ(PaneShows(d.Preview()), Expected(board, 10, 0));
    Click(&d, "HELPBUTTON");
    // The help button is expected to start exactly one program.
    ASSERT_EQ(ui().programsStarted.size(), 1u);
}
