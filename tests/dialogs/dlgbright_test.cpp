#include "dialog_fixture.h"

#include "dialogs/dialogparts.h"
#include "dialogs/dlgbright.h"
#include "dialogs/previewbtn.h"
#include "editor/cabinets/minislider.h"
#include "engine/colordepth.h"

using namespace dlgtest;

namespace {

class Bright : public DialogFixture<CDlgBright> {
protected:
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
    CMiniSlider* Slider(int id) const
    {
        for (CMiniSlider* s : m_dialog->findChildren<CMiniSlider*>()) {
            if (s->id() == id)
                return s;
        }
        return nullptr;
    }
    QImage Expected(ImageBoard& board, int brightness, int contrast)
    {
        return ExpectedPreview(board, PaneSize(m_dialog->Preview()), [=](ImageBoard& b) {
            BrightnessContrast(b, brightness, contrast);
        });
    }
};

} // namespace

TEST_F(Bright, OpensOnTheUnchangedPictureReducedToThePane)
{
    ImageBoard board;
    MakeRampBoard(board, 800, 600);
    CDlgBright& d = Open(board);
    const QImage shown = Shown(d.Preview()->pixmap());
    EXPECT_EQ(shown.size(), QSize(260, 195));
    EXPECT_EQ(shown, Expected(board, 0, 0));
    EXPECT_EQ(Slider(280)->value(), 0);
    EXPECT_EQ(Slider(280)->editBox()->text(), QStringLiteral("0"));
    EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("CURVECOMBOBOX"))->currentText(), QStringLiteral("Normal"));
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
    EXPECT_EQ(d.brightness, 100);
    EXPECT_EQ(Shown(d.Preview()->pixmap()), Expected(board, 100, 0));
    // Typed into the contrast box.
    TypeInto(Slider(281)->editBox(), QStringLiteral("-40"));
    EXPECT_EQ(d.contrast, -40);
    EXPECT_EQ(Shown(d.Preview()->pixmap()), Expected(board, 100, -40));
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
    EXPECT_EQ(Shown(d.Preview()->pixmap()), Expected(board, 30, 20));
    Click(&d, "CANCELBUTTON");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(Snapshot(board), before);
}

TEST_F(Bright, AnUnchangedValueFromADragRendersTheSame)
{
    ImageBoard board;
    MakeRampBoard(board, 50, 40);
    CDlgBright& d = Open(board, 10, 0);
    d.OnSelectSliderValue(10, 280);
    d.OnSelectSliderValue(55, 999); // not a slider of this dialog
    EXPECT_EQ(d.brightness, 10);
    EXPECT_EQ(Shown(d.Preview()->pixmap()), Expected(board, 10, 0));
    Click(&d, "HELPBUTTON");
    ASSERT_EQ(ui().programsStarted.size(), 1u);
}
