/*
 * Tests of the rotate dialog, which keeps one angle in step across its preview control, its angle
 * slider and the slider's edit box. Open hands the dialog a board and a starting angle before
 * InitDialog reads them, then shows it so mouse and key events reach the widgets. Each test turns
 * the picture one way, by dragging the preview or by typing into the slider's box, and checks that
 * the other views and the dialog's angle follow.
 */
#include "../controls/dialog_fixture.h"

#include "controls/minislider.h"
#include "controls/rotatectrl.h"
#include "dialogs/dlgrotate.h"

#include <QSignalSpy>

using namespace dlgtest;

namespace {

class Rotate : public DialogFixture<CDlgRotate> {
protected:
    // The board is held by pointer, so the caller's board must outlive the dialog; image and angle
    // must be set before InitDialog, which builds the controls from them.
    CDlgRotate& Open(ImageBoard& board, int angle = 0)
    {
        CDlgRotate& d = Make();
        d.image = &board;
        d.angle = angle;
        d.InitDialog();
        d.show();
        return d;
    }
    QPoint Centre() const
    {
        // Halves the image size in image coordinates, then maps that point into the control's
        // widget coordinates; for a 100 by 100 board the image point is (50, 50).
        CRotateCtrl* control = m_dialog->RotateControl();
        CGeoPoint c(control->ImageSize().cx / 2, control->ImageSize().cy / 2);
        control->ImageToWidget(c);
        return QPoint(c.x, c.y);
    }
};

} // namespace

TEST_F(Rotate, OpensAtTheOwnersAngle)
{
    ImageBoard board;
    MakeRampBoard(board, 120, 80);
    CDlgRotate& d = Open(board, 30);
    EXPECT_EQ(d.RotateControl()->Angle(), 30);
    EXPECT_EQ(d.AngleSlider()->value(), 30);
    EXPECT_EQ(d.AngleSlider()->editBox()->text(), QStringLiteral("30"));
    EXPECT_EQ(d.AngleSlider()->maximum(), 359);
    EXPECT_EQ(d.AngleSlider()->label(), QStringLiteral("Angle"));
    EXPECT_EQ(d.RotateControl()->objectName(), QStringLiteral("Rotate"));
}

TEST_F(Rotate, ADragTurnsThePreviewAndMovesTheSlider)
{
    ImageBoard board;
    MakeRampBoard(board, 100, 100);
    CDlgRotate& d = Open(board);
    QSignalSpy slider(d.AngleSlider(), &CMiniSlider::onSelectSlider);
    CRotateCtrl* control = d.RotateControl();
    const QPoint c = Centre();
    // The press starts 60 pixels right of the middle and the drag ends 60 pixels above it, a
    // quarter turn, which reads as 90 degrees.
    Press(control, c + QPoint(60, 0));
    Move(control, c + QPoint(0, -60));
    Release(control, c + QPoint(0, -60));
    EXPECT_EQ(d.angle, 90);
    EXPECT_EQ(control->Angle(), 90);
    EXPECT_EQ(d.AngleSlider()->value(), 90);
    EXPECT_EQ(d.AngleSlider()->editBox()->text(), QStringLiteral("90"));
    // A drag moves the slider without it emitting onSelectSlider back to the dialog.
    EXPECT_TRUE(slider.isEmpty());
    Click(&d, "OKBUTTON");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.angle, 90);
}

TEST_F(Rotate, TheSliderTurnsThePreview)
{
    ImageBoard board;
    MakeRampBoard(board, 100, 60);
    CDlgRotate& d = Open(board);
    const QImage before = Grab(d.RotateControl());
    TypeInto(d.AngleSlider()->editBox(), QStringLiteral("45"));
    EXPECT_EQ(d.angle, 45);
    EXPECT_EQ(d.RotateControl()->Angle(), 45);
    // Comparing grabs shows the preview was redrawn at the new angle, not just given a new number.
    EXPECT_NE(Grab(d.RotateControl()), before);
    // The same value again and other ids do nothing.
    d.OnSelectSliderValue(45, CDlgRotate::kAngleSlider);
    d.OnSelectSliderValue(10, 999);
    EXPECT_EQ(d.angle, 45);
    Click(&d, "CANCELBUTTON");
    EXPECT_EQ(d.result(), QDialog::Rejected);
}
