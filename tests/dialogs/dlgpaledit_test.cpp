// The palette editor driven through its swatches, the picker's sliders and
// its model list: edits land in the dialog's copy of the palette.

#include "../controls/picker_support.h"
#include "controls/iconlist.h"
#include "controls/pickcolor.h"
#include "dialogs/dlgpaledit.h"
#include "editor/dialogstate.h"
#include "editor/mainedit.h"
#include "option_dialog_fixture.h"

#include <QComboBox>

namespace {

// Entries from 0xRRGGBB colours; the fourth byte numbers the entry.
std::vector<PaletteEntry> Palette(std::initializer_list<uint32_t> rgb)
{
    std::vector<PaletteEntry> out;
    for (uint32_t c : rgb)
        out.push_back({uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(out.size())});
    return out;
}

const std::vector<PaletteEntry> kEight =
    Palette({0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0});

class PalEditDialog : public OptionDialogTest {
protected:
    void SetUp() override
    {
        OptionDialogTest::SetUp();
        edit = std::make_unique<CMainEdit>();
        g_mainEdit = edit.get();
    }
    void TearDown() override
    {
        dlg.reset();
        g_mainEdit = nullptr;
        edit.reset();
        OptionDialogTest::TearDown();
    }
    CDlgPalEdit& Open(const std::vector<PaletteEntry>& palette, int count)
    {
        dlg = std::make_unique<CDlgPalEdit>();
        dlg->entryCount = count;
        dlg->palette = palette;
        // As the owner does: the model and the pictures come from the editor state.
        dlg->pickerSetup = EditorPickerSetup();
        EXPECT_EQ(dlg->InitDialog(), 1);
        dlg->show();
        return *dlg;
    }
    void ClickSwatch(int index)
    {
        CIconList* list = dlg->Swatches();
        QTest::mouseClick(list, Qt::LeftButton, {}, list->cellRect(index).center());
    }
    uint32_t Shown() const { return dlg->Picker()->foreground().shown; }

    std::unique_ptr<CMainEdit> edit;
    std::unique_ptr<CDlgPalEdit> dlg;
};

TEST_F(PalEditDialog, OpensOnEntryZeroWithoutChangingThePalette)
{
    edit->m_colorModel = CPickColor::ModelCmyk;
    CDlgPalEdit& d = Open(kEight, 8);
    EXPECT_EQ(d.windowTitle(), "PEDIT");
    EXPECT_EQ(d.size(), QSize(370, 274));
    EXPECT_EQ(d.ModelCombo()->count(), 3);
    EXPECT_EQ(d.ModelCombo()->itemText(2), "COLORMODEL2");
    EXPECT_EQ(d.ModelCombo()->currentIndex(), CPickColor::ModelCmyk);
    EXPECT_EQ(d.Picker()->colorModel(), CPickColor::ModelCmyk);
    EXPECT_EQ(d.Picker()->singleColor(), CPickColor::kSingleColor);
    EXPECT_EQ(d.Picker()->paletteCount(), 0);
    ASSERT_EQ(d.Swatches()->count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(uint32_t(d.Swatches()->item(i)->value), kEight[size_t(i)].Color()) << i;
        EXPECT_EQ(d.Swatches()->item(i)->id, i);
        EXPECT_TRUE(d.Swatches()->itemState(i) & IconSwatch);
    }
    EXPECT_EQ(d.currentEntry, 0);
    EXPECT_EQ(Shown(), 0x000000u);
    EXPECT_EQ(d.palette, kEight);
}

TEST_F(PalEditDialog, SwatchChoosesTheEntryThePickerEdits)
{
    CDlgPalEdit& d = Open(kEight, 8);
    ClickSwatch(3);
    EXPECT_EQ(d.currentEntry, 3);
    EXPECT_EQ(Shown(), kEight[3].Color());
    // Clicking the current swatch again shows nothing anew: the picker keeps
    // what it was moved to.
    TypeInto(d.Picker()->slider(2), "17");
    const uint32_t edited = Shown();
    ClickSwatch(3);
    EXPECT_EQ(Shown(), edited);
    ClickSwatch(6);
    EXPECT_EQ(d.currentEntry, 6);
    EXPECT_EQ(Shown(), kEight[6].Color());
    EXPECT_EQ(d.palette[6], kEight[6]);
}

TEST_F(PalEditDialog, PickerEditsTheCurrentEntryAndItsSwatchAtOnce)
{
    CDlgPalEdit& d = Open(kEight, 8);
    ClickSwatch(3);
    TypeInto(d.Picker()->slider(0), "255");
    TypeInto(d.Picker()->slider(1), "0");
    TypeInto(d.Picker()->slider(2), "0");
    // Pure red: blue, green, red bytes 0, 0, 255; the fourth byte is kept.
    EXPECT_EQ(d.palette[3], (PaletteEntry{0, 0, 255, 3}));
    EXPECT_EQ(uint32_t(d.Swatches()->item(3)->value), 0x0000FFu);
    // The swatch is replaced as a plain palette swatch: its state is that alone.
    EXPECT_EQ(d.Swatches()->itemState(3), uint32_t(IconSwatch));
    for (int i = 0; i < 8; ++i) {
        if (i != 3) {
            EXPECT_EQ(d.palette[size_t(i)], kEight[size_t(i)]) << i;
        }
    }
    const QImage shown = dlgtest::Grab(d.Swatches());
    EXPECT_EQ(shown.pixel(d.Swatches()->cellRect(3).center()), qRgb(255, 0, 0));

    dlgtest::Click(&d, "OKBUTTON");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.palette[3].Color(), 0x0000FFu);
}

TEST_F(PalEditDialog, ModelListSwitchesThePickerOnly)
{
    CDlgPalEdit& d = Open(kEight, 8);
    d.ModelCombo()->setFocus();
    dlgtest::ChooseRow(d.ModelCombo(), 2);
    EXPECT_EQ(d.Picker()->colorModel(), CPickColor::ModelHsv);
    EXPECT_EQ(edit->m_colorModel, CPickColor::ModelRgb);
    ClickSwatch(1);
    // HSV: the value slider at full brightness turns maroon into red.
    TypeInto(d.Picker()->slider(2), "255");
    EXPECT_EQ(d.palette[1].Color(), 0x0000FFu);
    dlgtest::Click(&d, "CANCELBUTTON");
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(PalEditDialog, CountBeyondTheCopyOrNoEntriesEditNothingOutside)
{
    CDlgPalEdit& d = Open(kEight, 300);
    EXPECT_EQ(d.Swatches()->count(), 8);
    ClickSwatch(7);
    TypeInto(d.Picker()->slider(0), "1");
    EXPECT_EQ(d.palette[7].Color(), 0xC0C001u);

    CDlgPalEdit& empty = Open(kEight, 0);
    EXPECT_EQ(empty.Swatches()->count(), 0);
    TypeInto(empty.Picker()->slider(0), "99");
    EXPECT_EQ(empty.palette, kEight);
    empty.OnSelectIcon(0, 5);
    EXPECT_EQ(empty.currentEntry, 0);
}

TEST_F(PalEditDialog, AModelOutsideTheListAndIdsOutsideThePaletteChangeNothing)
{
    // A remembered model the list has no row for: the list and the picker
    // both show RGB, rather than an empty list over RGB sliders.
    edit->m_colorModel = 7;
    CDlgPalEdit& d = Open(kEight, 8);
    EXPECT_EQ(d.ModelCombo()->currentIndex(), CPickColor::ModelRgb);
    EXPECT_EQ(d.Picker()->colorModel(), CPickColor::ModelRgb);

    // An id no swatch has leaves the current entry where it is, and the
    // next edit lands in it, inside the copy.
    ClickSwatch(2);
    for (int id : {8, -1, 300})
        d.OnSelectIcon(0, id);
    EXPECT_EQ(d.currentEntry, 2);
    TypeInto(d.Picker()->slider(0), "1");
    EXPECT_EQ(d.palette[2].Color(), 0x008001u);
    EXPECT_EQ(d.palette.size(), kEight.size());
    ClickSwatch(7);
    EXPECT_EQ(d.currentEntry, 7);
}

TEST_F(PalEditDialog, HelpOpensItsPage)
{
    CDlgPalEdit& d = Open(kEight, 8);
    dlgtest::Click(&d, "HELPBUTTON");
    EXPECT_TRUE(HelpShows("image05.htm?#paledit"));
}

} // namespace
