// The colour dialog driven through its real combo box, picker and buttons.

#include "../editor/editor_fixture.h"
#include "../controls/picker_support.h"

#include "controls/iconlist.h"
#include "controls/pickcolor.h"
#include "dialogs/dlgcolor.h"
#include "editor/dialogstate.h"
#include "foundation/core/uiservices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

// Fixture that builds a fresh CDlgColor with no parent and the object name "color" before each
// test, and destroys it in TearDown.
class DlgColor : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        m_dialog = std::make_unique<CDlgColor>(nullptr, "color");
    }
    void TearDown() override
    {
        // The dialog is reset before EditorTest::TearDown, so it is destroyed while the editor
        // fixture's state still exists.
        m_dialog.reset();
        EditorTest::TearDown();
    }

    CDlgColor& dialog() { return *m_dialog; }
    // Returns nullptr when no button has that object name; the layout test asserts against that
    // before reading text or geometry.
    QPushButton* button(const char* name) { return m_dialog->findChild<QPushButton*>(QLatin1String(name)); }
    QComboBox* combo() { return m_dialog->findChild<QComboBox*>(QStringLiteral("COLORMODELCOMBOBOX")); }
    // pickerSetup must be filled before InitDialog reads it. show() is needed for the tests'
    // isVisible checks on the picker's children, since a child widget only counts as visible once
    // its window is shown.
    void Open()
    {
        // As the owner does: the model and the pictures come from the editor state.
        dialog().pickerSetup = EditorPickerSetup();
        dialog().InitDialog();
        dialog().show();
    }

    std::unique_ptr<CDlgColor> m_dialog;
};

TEST_F(DlgColor, BuildsItsControlsAtTheirPlaces)
{
    EXPECT_EQ(dialog().objectName(), QStringLiteral("color"));
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("COLOR"));
    EXPECT_TRUE(dialog().isModal());
    EXPECT_EQ(dialog().size(), QSize(361, 189));
    EXPECT_EQ(dialog().m_modelLabel->text(), QStringLiteral("CMODEL"));
    ASSERT_NE(combo(), nullptr);
    EXPECT_EQ(combo()->geometry(), QRect(90, 9, 86, 22));
    // Three models. Row 2 is HSV, which the cancel test reaches from RGB with two Down keys.
    EXPECT_EQ(combo()->count(), 3);
    EXPECT_EQ(combo()->itemText(2), QStringLiteral("HSV"));
    EXPECT_EQ(dialog().m_picker->geometry(), QRect(12, 36, 243, 142));
    EXPECT_EQ(dialog().m_picker->singleColor(), CPickColor::kSingleColor);
    const struct {
        const char* name;
        const char* text;
        QRect place;
    } buttons[] = {
        {"OKBUTTON", "OK", QRect(268, 9, 81, 25)},
        {"CANCELBUTTON", "CANCEL", QRect(268, 37, 81, 25)},
        {"HELPBUTTON", "HELP", QRect(268, 65, 81, 25)},
    };
    for (const auto& b : buttons) {
        ASSERT_NE(button(b.name), nullptr) << b.name;
        EXPECT_EQ(button(b.name)->text(), QLatin1String(b.text));
        EXPECT_EQ(button(b.name)->geometry(), b.place) << b.name;
    }
}

// Without SetPalette, m_color is a packed colour word, and OK with no edit hands back exactly the
// word put in.
TEST_F(DlgColor, WithoutAPaletteOkGivesBackTheWordPutIn)
{
    edit().m_colorModel = CPickColor::ModelCmyk;
    dialog().m_color = 0x336699;
    Open();
    // The combo row equals the CPickColor model value, so the editor's CMYK model selects the CMYK
    // row.
    EXPECT_EQ(combo()->currentIndex(), CPickColor::ModelCmyk);
    EXPECT_EQ(dialog().m_picker->colorModel(), CPickColor::ModelCmyk);
    QTest::mouseClick(button("OKBUTTON"), Qt::LeftButton);
    EXPECT_EQ(dialog().result(), QDialog::Accepted);
    EXPECT_EQ(dialog().m_color, 0x336699u);
}

// With a 16-entry palette, index 20 lies past the end. The picker shows entry 0 and OK turns the
// out-of-range index into 0.
TEST_F(DlgColor, AnIndexOutsideThePaletteShowsEntryZero)
{
    const std::vector<uint8_t> pal = SixteenColours();
    dialog().SetPalette(16, pal.data());
    dialog().m_color = 20;
    Open();
    EXPECT_EQ(dialog().m_picker->foreground().shown, 0x000000u);
    EXPECT_TRUE(dialog().m_picker->paletteList()->isVisible());
    QTest::mouseClick(button("OKBUTTON"), Qt::LeftButton);
    EXPECT_EQ(dialog().m_color, 0u);
}

// With a palette, OK maps whatever colour the picker holds back to a palette index. Entry 3 starts
// as 0x008080, and the slider edit moves it off every entry, so the nearest one is chosen.
TEST_F(DlgColor, WithAPaletteEveryChoiceIsAnEntryIndex)
{
    const std::vector<uint8_t> pal = SixteenColours();
    dialog().SetPalette(16, pal.data());
    dialog().m_color = 3;
    Open();
    EXPECT_EQ(dialog().m_picker->foreground().shown, 0x008080u);

    TypeInto(dialog().m_picker->slider(2), "200");
    QTest::mouseClick(button("OKBUTTON"), Qt::LeftButton);
    EXPECT_EQ(dialog().m_color, 8u);  // (128, 128, 200) is nearest grey

    CIconList* list = dialog().m_picker->paletteList();
    // A click on a palette cell chooses that entry directly, so OK returns its index of 13.
    QTest::mouseClick(list, Qt::LeftButton, {}, list->cellRect(13).center());
    QTest::mouseClick(button("OKBUTTON"), Qt::LeftButton);
    EXPECT_EQ(dialog().m_color, 13u);
}

// The click at (36, 60) lands on the picker's swatches. The slider edit that follows still changes
// the colour OK returns: 0x0000FF with slider 1 at 255 gives 0x00FFFF, so slider 1 drives the
// 0x00FF00 byte.
TEST_F(DlgColor, SwatchClicksDoNotSwitchSides)
{
    dialog().m_color = 0x0000FF;
    Open();
    QTest::mouseClick(dialog().m_picker, Qt::LeftButton, {}, QPoint(36, 60));
    TypeInto(dialog().m_picker->slider(1), "255");
    QTest::mouseClick(button("OKBUTTON"), Qt::LeftButton);
    EXPECT_EQ(dialog().m_color, 0x00FFFFu);
}

// Two Down keys from RGB reach HSV, which hides the fourth slider. After Cancel, m_color keeps
// 0x123456 and the editor's model stays RGB, so cancelling writes no model back.
TEST_F(DlgColor, AModelChosenThenCancelledLeavesTheEditorStateAlone)
{
    dialog().m_color = 0x123456;
    Open();
    combo()->setFocus();
    QTest::keyClick(combo(), Qt::Key_Down);
    QTest::keyClick(combo(), Qt::Key_Down);
    EXPECT_EQ(dialog().m_picker->colorModel(), CPickColor::ModelHsv);
    EXPECT_FALSE(dialog().m_picker->slider(3)->isVisible());
    TypeInto(dialog().m_picker->slider(0), "90");
    QTest::mouseClick(button("CANCELBUTTON"), Qt::LeftButton);
    EXPECT_EQ(dialog().result(), QDialog::Rejected);
    EXPECT_EQ(dialog().m_color, 0x123456u);
    EXPECT_EQ(edit().m_colorModel, CPickColor::ModelRgb);
}

TEST_F(DlgColor, HelpOpensTheColourPage)
{
    // The help folder must exist before HELPBUTTON, because the click writes contextid.htm into
    // it. The test then checks that this page names the colour topic and that exactly one program
    // was started.
    QDir(g_homeDir).mkpath(QStringLiteral("help"));
    Open();
    QTest::mouseClick(button("HELPBUTTON"), Qt::LeftButton);
    QFile selector(g_homeDir + QStringLiteral("/help/contextid.htm"));
    ASSERT_TRUE(selector.open(QIODevice::ReadOnly));
    EXPECT_TRUE(selector.readAll().contains("html/image02.htm?#color"));
    EXPECT_EQ(m_scripted.ui.programsStarted.size(), 1u);
}

// The scripted callback receives the dialog from runDialog, edits it through its own controls and
// returns its result. Typing FF8000 into slider 3 yields 0x0080FF: the text's first byte lands in
// the word's low byte.
TEST_F(DlgColor, RunsThroughTheUiServicesWithItsOwnControls)
{
    m_scripted.ui.dialogs.push_back([](QDialog* d) {
        auto* dlg = static_cast<CDlgColor*>(d);
        TypeInto(dlg->m_picker->slider(3), "FF8000");
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OKBUTTON")), Qt::LeftButton);
        return d->result();
    });
    dialog().m_color = 0;
    // Open is skipped here, but InitDialog must still run before runDialog.
    dialog().InitDialog();
    EXPECT_EQ(UiServices::instance().runDialog(&dialog()), int(QDialog::Accepted));
    EXPECT_EQ(dialog().m_color, 0x0080FFu);
}

} // namespace
