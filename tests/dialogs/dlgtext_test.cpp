/*
 * Checks the text dialog against fixed lists of X logical font names. It covers the layout of the
 * controls and how choosing a family refills the style list and choosing a style refills the size
 * list. It also checks the font and text handed back on OK, the family row, size row and italic
 * flag kept under TextFontStyle, and the cases where OK must stay disabled. The fixture owns one
 * dialog at a time, built by Open from font names and preset text, and finds widgets by object
 * name. ClickRow picks rows with real mouse clicks so the dialog's own selection handlers run.
 */
#include "../controls/dialog_fixture.h"
#include "fontnames_fixture.h"

#include "dialogs/dlgtext.h"

#include <QCheckBox>
#include <QListWidget>

using namespace dlgtest;
using fontnames::Rows;

namespace {

class TextDialog : public DialogTest {
protected:
    // The dialog is destroyed before the base fixture's teardown runs.
    void TearDown() override
    {
        m_dialog.reset();
        DialogTest::TearDown();
    }
    // Drops any earlier dialog first, so findChild on m_dialog only sees the new widgets. Shows
    // the dialog so list rows have on-screen rectangles to click.
    CDlgText& Open(const QStringList& names = fontnames::ServerList(), const QString& text = QString())
    {
        m_dialog.reset();
        m_dialog = std::make_unique<CDlgText>(names);
        m_dialog->text = text;
        EXPECT_EQ(m_dialog->InitDialog(), 1);
        m_dialog->show();
        return *m_dialog;
    }
    // Each lookup goes by object name and yields null if no child has that name;
    // ControlsInTheirPlaces asserts that every name exists.
    QListWidget* List(const char* name) const { return m_dialog->findChild<QListWidget*>(QLatin1String(name)); }
    QString Shown(const char* name) const { return m_dialog->findChild<QLabel*>(QLatin1String(name))->text(); }
    QPushButton* Ok() const { return m_dialog->findChild<QPushButton*>(QStringLiteral("OKBUTTON")); }
    QCheckBox* Italic() const { return m_dialog->findChild<QCheckBox*>(QStringLiteral("ITALICCHECK")); }
    QLineEdit* TextEdit() const { return m_dialog->findChild<QLineEdit*>(QStringLiteral("TEXTEDIT")); }
    // A click on the row's item, as the user picks it.
    void ClickRow(const char* listName, int row) const
    {
        // Scrolls first because visualItemRect is in viewport coordinates and a row out of view
        // would not be hit; the last check confirms the click selected the row.
        QListWidget* list = List(listName);
        ASSERT_TRUE(list->item(row)) << listName << " " << row;
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->currentRow(), row) << listName;
    }
    // Stores the family row, size row and italic flag as integers, where the dialog reads them
    // when it opens.
    static void Remember(int family, int size, int italic)
    {
        WriteSettingInt(QStringLiteral("TextFontStyle"), QStringLiteral("nFamily"), family);
        WriteSettingInt(QStringLiteral("TextFontStyle"), QStringLiteral("Size"), size);
        WriteSettingInt(QStringLiteral("TextFontStyle"), QStringLiteral("Italic"), italic);
    }
    static std::array<int, 3> Remembered()
    {
        // -7 as the default tells a missing key apart from any stored row or flag.
        const QString section = QStringLiteral("TextFontStyle");
        return {ReadSettingInt(section, QStringLiteral("nFamily"), -7), ReadSettingInt(section, QStringLiteral("Size"), -7),
                ReadSettingInt(section, QStringLiteral("Italic"), -7)};
    }

    std::unique_ptr<CDlgText> m_dialog;
};

TEST_F(TextDialog, ControlsInTheirPlaces)
{
    CDlgText& d = Open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("TEXT"));
    EXPECT_EQ(d.size(), QSize(377, 334));
    EXPECT_TRUE(d.isModal());
    // Expected geometry of every named control, in dialog coordinates.
    const struct {
        const char* name;
        QRect place;
    } controls[] = {
        {"FAMILYLABEL", QRect(10, 25, 160, 20)},  {"STYLELABEL", QRect(180, 25, 100, 20)},
        {"SIZELABEL", QRect(290, 25, 70, 20)},    {"FAMILYLIST", QRect(10, 50, 160, 200)},
        {"STYLELIST", QRect(180, 50, 100, 200)},  {"SIZELIST", QRect(290, 50, 70, 200)},
        {"ITALICCHECK", QRect(10, 258, 350, 15)}, {"TEXTEDIT", QRect(10, 275, 350, 20)},
        {"OKBUTTON", QRect(136, 303, 74, 25)},    {"CANCELBUTTON", QRect(210, 303, 74, 25)},
        {"HELPBUTTON", QRect(284, 303, 74, 25)},
    };
    for (const auto& c : controls) {
        const QWidget* w = d.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(w->geometry(), c.place) << c.name;
    }
    EXPECT_EQ(Italic()->text(), QStringLiteral("ITALIC"));
    EXPECT_EQ(TextEdit()->maxLength(), 32767);
    // The unnamed labels are the three column captions, collected in findChildren order.
    QStringList captions;
    for (const QLabel* label : d.findChildren<QLabel*>()) {
        if (label->objectName().isEmpty())
            captions << label->text();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("FT_NAME"), QStringLiteral("FT_STYLE"), QStringLiteral("FT_SIZE")}));
}

TEST_F(TextDialog, FirstUseShowsTheFirstFamilyItsFirstStyleAndTwelvePoints)
{
    // With the default list, row 0 is gothic, its first style is medium, and size row 4 shows 12.
    CDlgText& d = Open(fontnames::ServerList(), QStringLiteral("last text"));
    EXPECT_EQ(Rows(List("FAMILYLIST")), fontnames::Families());
    EXPECT_EQ(List("FAMILYLIST")->currentRow(), 0);
    EXPECT_EQ(Rows(List("STYLELIST")), (QStringList{QStringLiteral("medium"), QStringLiteral("bold")}));
    EXPECT_EQ(Rows(List("SIZELIST")), fontnames::FixedSizes());
    EXPECT_EQ(List("SIZELIST")->currentRow(), 4);
    EXPECT_EQ(Shown("FAMILYLABEL"), QStringLiteral("gothic"));
    EXPECT_EQ(Shown("STYLELABEL"), QStringLiteral("medium"));
    EXPECT_EQ(Shown("SIZELABEL"), QStringLiteral("12"));
    EXPECT_FALSE(Italic()->isChecked());
    EXPECT_EQ(TextEdit()->text(), QStringLiteral("last text"));
    EXPECT_TRUE(Ok()->isEnabled());
    // Nothing is handed back before OK.
    EXPECT_EQ(d.font, QFont());
}

TEST_F(TextDialog, ThePickedFontAndTypedTextReachTheOwner)
{
    CDlgText& d = Open(fontnames::ServerList(), QStringLiteral("old"));
    TypeInto(TextEdit(), QStringLiteral("Hello, Orvel"));
    // Row 3 is mincho(daewoo). Its styles carry their encoding in parentheses, and its own size
    // list opens on its first size, 100.
    ClickRow("FAMILYLIST", 3);
    EXPECT_EQ(Shown("FAMILYLABEL"), QStringLiteral("mincho(daewoo)"));
    EXPECT_EQ(Rows(List("STYLELIST")),
              (QStringList{QStringLiteral("medium(ksc5601.1987-0)"), QStringLiteral("bold(ksc5601.1987-0)")}));
    EXPECT_EQ(Rows(List("SIZELIST")), (QStringList{QStringLiteral("100"), QStringLiteral("16"), QStringLiteral("80")}));
    EXPECT_EQ(Shown("SIZELABEL"), QStringLiteral("100"));
    // Bold in that encoding offers a single size, 24.
    ClickRow("STYLELIST", 1);
    EXPECT_EQ(Shown("STYLELABEL"), QStringLiteral("bold(ksc5601.1987-0)"));
    EXPECT_EQ(Rows(List("SIZELIST")), QStringList{QStringLiteral("24")});
    EXPECT_EQ(Shown("SIZELABEL"), QStringLiteral("24"));
    // The keyboard moves through the lists as well.
    List("STYLELIST")->setFocus();
    QTest::keyClick(List("STYLELIST"), Qt::Key_Up);
    EXPECT_EQ(Shown("STYLELABEL"), QStringLiteral("medium(ksc5601.1987-0)"));
    // Back on medium the sizes are 100, 16 and 80 again, so row 2 is 80.
    ClickRow("SIZELIST", 2);
    EXPECT_EQ(Shown("SIZELABEL"), QStringLiteral("80"));
    Toggle(Italic());
    EXPECT_TRUE(Italic()->isChecked());
    // The text field changes only at OK.
    EXPECT_EQ(d.text, QStringLiteral("old"));

    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.text, QStringLiteral("Hello, Orvel"));
    // The family handed over is the bare name, without foundry or encoding, and medium gives
    // Normal weight.
    EXPECT_EQ(d.font.family(), QStringLiteral("mincho"));
    EXPECT_EQ(d.font.pointSize(), 80);
    EXPECT_EQ(d.font.weight(), QFont::Normal);
    EXPECT_TRUE(d.font.italic());
    // Family row 3, size row 2 and italic 1 are stored; the style row is not.
    EXPECT_EQ(Remembered(), (std::array<int, 3>{3, 2, 1}));
}

TEST_F(TextDialog, EveryFoundryOfAFamilyGivesTheBareFamily)
{
    const struct {
        int row;
        int styleRow;
        QFont::Weight weight;
    } cases[] = {{0, 1, QFont::Bold}, {1, 0, QFont::DemiBold}, {2, 0, QFont::Normal}};
    for (const auto& c : cases) {
        CDlgText& d = Open();
        ClickRow("FAMILYLIST", c.row);
        ClickRow("STYLELIST", c.styleRow);
        ClickRow("SIZELIST", 16);
        QTest::mouseClick(Ok(), Qt::LeftButton);
        ASSERT_EQ(d.result(), QDialog::Accepted) << c.row;
        EXPECT_EQ(d.font.family(), QStringLiteral("gothic")) << c.row;
        EXPECT_EQ(d.font.pointSize(), 128) << c.row;
        EXPECT_EQ(d.font.weight(), c.weight) << c.row;
        EXPECT_FALSE(d.font.italic()) << c.row;
        EXPECT_EQ(Remembered(), (std::array<int, 3>{c.row, 16, 0})) << c.row;
    }
}

// The box above the family list shows a long family name whole, in a
// smaller font, and the next, short one in the dialog's font again.
TEST_F(TextDialog, TheShownFamilyKeepsEveryLetter)
{
    const QString longName = QStringLiteral("dejavusansmonocondensed");
    Open({QStringLiteral("-misc-gothic-medium-r-normal--0-0-0-0-p-0-iso8859-1"),
          QStringLiteral("-misc-%1-medium-r-normal--0-0-0-0-p-0-iso8859-1").arg(longName)});
    auto* shown = m_dialog->findChild<QLabel*>(QStringLiteral("FAMILYLABEL"));
    // The long name sorts before gothic, so it is row 0 and gothic is row 1.
    ASSERT_EQ(Rows(List("FAMILYLIST")).value(0), longName + QStringLiteral("(misc)"));
    for (const int row : {0, 1, 0}) {
        ClickRow("FAMILYLIST", row);
        // The room leaves half an 'x' of margin on the left, and the measured text must fit in
        // what remains.
        const QRect room = shown->contentsRect().adjusted(shown->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2, 0, 0, 0);
        EXPECT_LE(shown->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter, shown->text()).width(),
                  room.width())
            << shown->text().toStdString();
        // Only the short name in row 1 keeps the dialog's own font; the long one is shown in a
        // smaller font.
        EXPECT_EQ(shown->font() == static_cast<QWidget*>(m_dialog.get())->font(), row == 1) << row;
    }
}

TEST_F(TextDialog, EachWeightNameGivesItsWeight)
{
    const struct {
        const char* name;
        QFont::Weight weight;
    } cases[] = {
        {"bold", QFont::Bold}, {"demibold", QFont::DemiBold}, {"black", QFont::Black}, {"book", QFont::Light},
        {"light", QFont::Light}, {"medium", QFont::Normal}, {"Bold", QFont::Normal},
    };
    QStringList names;
    // All names share one family, so each becomes a style row in the order listed.
    for (const auto& c : cases)
        names << QStringLiteral("-freefont-plain-%1-r-normal--0-0-0-0-p-0-iso8859-1").arg(QLatin1String(c.name));
    for (size_t i = 0; i < std::size(cases); ++i) {
        CDlgText& d = Open(names);
        ClickRow("STYLELIST", int(i));
        EXPECT_EQ(Shown("STYLELABEL"), QLatin1String(cases[i].name));
        // Another style starts at the first size again.
        EXPECT_EQ(Shown("SIZELABEL"), i == 0 ? QStringLiteral("12") : QStringLiteral("8"));
        // Row 4 is 12 in this list too, so every case hands back 12 points.
        ClickRow("SIZELIST", 4);
        QTest::mouseClick(Ok(), Qt::LeftButton);
        ASSERT_EQ(d.result(), QDialog::Accepted) << cases[i].name;
        EXPECT_EQ(d.font.weight(), cases[i].weight) << cases[i].name;
        EXPECT_EQ(d.font.pointSize(), 12) << cases[i].name;
    }
}

TEST_F(TextDialog, RemembersFamilySizeAndItalicButNotTheStyle)
{
    // Family row 1 is gothic(adobe). Its first style, demibold, is shown because the style is not
    // remembered, and size row 6 is 16.
    Remember(1, 6, 1);
    Open();
    EXPECT_EQ(Shown("FAMILYLABEL"), QStringLiteral("gothic(adobe)"));
    EXPECT_EQ(Shown("STYLELABEL"), QStringLiteral("demibold"));
    EXPECT_EQ(Shown("SIZELABEL"), QStringLiteral("16"));
    EXPECT_TRUE(Italic()->isChecked());
    // A remembered size row beyond a shorter size list leaves its first size.
    Remember(3, 6, 0);
    Open();
    EXPECT_EQ(Shown("FAMILYLABEL"), QStringLiteral("mincho(daewoo)"));
    EXPECT_EQ(List("SIZELIST")->currentRow(), 0);
    EXPECT_EQ(Shown("SIZELABEL"), QStringLiteral("100"));
    EXPECT_FALSE(Italic()->isChecked());
}

TEST_F(TextDialog, CancelHandsBackNothingAndRemembersNothing)
{
    Remember(1, 6, 1);
    CDlgText& d = Open(fontnames::ServerList(), QStringLiteral("kept"));
    // Copy of the still unset font, compared again after Cancel.
    const QFont before = d.font;
    ClickRow("FAMILYLIST", 3);
    Toggle(Italic());
    TypeInto(TextEdit(), QStringLiteral("typed"));
    Click(&d, "CANCELBUTTON");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.text, QStringLiteral("kept"));
    EXPECT_EQ(d.font, before);
    EXPECT_EQ(Remembered(), (std::array<int, 3>{1, 6, 1}));
}

TEST_F(TextDialog, ARememberedFamilyBeyondTheListLeavesOkDisabledUntilOneIsPicked)
{
    // Family row 9 with only 4 families selects nothing, so the style and size lists stay empty.
    Remember(9, 4, 0);
    CDlgText& d = Open();
    EXPECT_EQ(List("FAMILYLIST")->count(), 4);
    EXPECT_EQ(List("FAMILYLIST")->currentRow(), -1);
    EXPECT_EQ(List("STYLELIST")->count(), 0);
    EXPECT_EQ(List("SIZELIST")->count(), 0);
    EXPECT_EQ(Shown("FAMILYLABEL"), QString());
    EXPECT_EQ(Shown("STYLELABEL"), QString());
    EXPECT_EQ(Shown("SIZELABEL"), QString());
    EXPECT_FALSE(Ok()->isEnabled());
    // Neither the button nor the slot builds a font of no family and size 0.
    QTest::mouseClick(Ok(), Qt::LeftButton);
    // Calling the slot directly must refuse as well, leaving font unset and the settings as they
    // were written.
    d.OnOk();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.font, QFont());
    EXPECT_EQ(Remembered(), (std::array<int, 3>{9, 4, 0}));

    // Picking a family fills its style and size lists and enables OK.
    ClickRow("FAMILYLIST", 2);
    EXPECT_TRUE(Ok()->isEnabled());
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.font.family(), QStringLiteral("gothic"));
    EXPECT_EQ(d.font.pointSize(), 8);
}

TEST_F(TextDialog, AServerOfAliasesOnlyOffersNoFontAndOkStaysDisabled)
{
    // None of these three names yields a family row, so nothing can be chosen.
    CDlgText& d = Open({QStringLiteral("fixed"), QStringLiteral("cursor"), QStringLiteral("6x13")},
                       QStringLiteral("text"));
    EXPECT_EQ(List("FAMILYLIST")->count(), 0);
    EXPECT_EQ(List("STYLELIST")->count(), 0);
    EXPECT_EQ(List("SIZELIST")->count(), 0);
    EXPECT_FALSE(Ok()->isEnabled());
    // Return in the text edit does not accept either.
    TextEdit()->setFocus();
    QTest::keyClick(TextEdit(), Qt::Key_Return);
    d.OnOk();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.font, QFont());
    EXPECT_EQ(d.text, QStringLiteral("text"));
    Click(&d, "CANCELBUTTON");
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(TextDialog, AFamilyWithoutSizesLeavesOkDisabled)
{
    // Only scalable fonts in another encoding: a style, but no size.
    Open({QStringLiteral("-misc-song-medium-r-normal--0-0-0-0-c-0-gb2312.1980-0")});
    EXPECT_EQ(Shown("FAMILYLABEL"), QStringLiteral("song(misc)"));
    EXPECT_EQ(Shown("STYLELABEL"), QStringLiteral("medium(gb2312.1980-0)"));
    EXPECT_EQ(List("SIZELIST")->count(), 0);
    EXPECT_FALSE(Ok()->isEnabled());
}

TEST_F(TextDialog, TheTextIsOneLineOfAtMost32767Characters)
{
    // Preset text of 40000 characters is cut to the edit's maximum of 32767.
    CDlgText& d = Open(fontnames::ServerList(), QString(40000, QLatin1Char('x')));
    EXPECT_EQ(TextEdit()->text().size(), 32767);
    QTest::keyClick(TextEdit(), Qt::Key_End);
    // Typing at the end adds nothing once the limit is reached.
    QTest::keyClicks(TextEdit(), QStringLiteral("yz"));
    EXPECT_EQ(TextEdit()->text().size(), 32767);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(d.text, QString(32767, QLatin1Char('x')));
}

TEST_F(TextDialog, HelpOpensTheTextPage)
{
    Open();
    QTest::mouseClick(m_dialog->findChild<QPushButton*>(QStringLiteral("HELPBUTTON")), Qt::LeftButton);
    // After Help, contextid.htm under the home directory names the text page, and exactly one
    // program has been started.
    QFile selector(g_homeDir + QStringLiteral("/help/contextid.htm"));
    ASSERT_TRUE(selector.open(QIODevice::ReadOnly));
    EXPECT_TRUE(selector.readAll().contains("html/draw07.htm?#text"));
    EXPECT_EQ(ui().programsStarted.size(), 1u);
}

// As the text tool will run it: the owner fills the text, the scripted run
// picks a font, and the owner reads the public fields after acceptance.
TEST_F(TextDialog, RunsThroughTheUiServices)
{
    // Scripted run handed to UiServices. It picks row 1, gothic(adobe) with demibold, and size row
    // 10, which is 24 points, then returns the dialog's result.
    ui().dialogs.push_back([this](QDialog* dialog) {
        ClickRow("FAMILYLIST", 1);
        ClickRow("SIZELIST", 10);
        TypeInto(TextEdit(), QStringLiteral("placed"));
        Click(dialog, "OKBUTTON");
        return dialog->result();
    });
    CDlgText& d = Open(fontnames::ServerList(), QStringLiteral("LastDrawText"));
    ASSERT_EQ(UiServices::instance().runDialog(&d), int(QDialog::Accepted));
    EXPECT_EQ(d.text, QStringLiteral("placed"));
    EXPECT_EQ(d.font.family(), QStringLiteral("gothic"));
    EXPECT_EQ(d.font.weight(), QFont::DemiBold);
    EXPECT_EQ(d.font.pointSize(), 24);
}

} // namespace
