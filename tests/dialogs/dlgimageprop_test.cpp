/*
 * Drives the image-properties dialog with Qt test key events and checks the fields it hands back.
 * The fixture opens a fresh dialog from a description, frame-count text and loop settings, and
 * finds each control by object name. Each test types, toggles or clicks, then presses OK, Cancel
 * or Help and compares the dialog's public fields and result. The table-driven tests open one new
 * dialog per row, so no edit carries over from one row to the next.
 */
#include "dialogs/dlgimageprop.h"
#include "option_dialog_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <functional>

namespace {

class ImagePropDialog : public OptionDialogTest {
public:
    // Replacing dlg destroys any dialog from an earlier row, so each row starts clean. The fields
    // must be set before InitDialog, because the controls shown right after Open already hold
    // these values.
    CDlgImageProp& Open(const QString& description, const QString& frames, int loopOn, int loopCount)
    {
        dlg = std::make_unique<CDlgImageProp>();
        dlg->description = description;
        dlg->frameCountText = frames;
        dlg->loopOn = loopOn;
        dlg->loopCount = loopCount;
        dlg->InitDialog();
        return *dlg;
    }
    // Each lookup goes by object name, and the tests use the returned pointer directly, so these
    // names must match the dialog's controls.
    QPlainTextEdit* Description() const { return dlg->findChild<QPlainTextEdit*>("IMAGEDESC"); }
    QLineEdit* Loops() const { return dlg->findChild<QLineEdit*>("ANIMATION_LOOP"); }
    QCheckBox* LoopBox() const { return dlg->findChild<QCheckBox*>("LOOPCHECK"); }
    QLabel* Frames() const { return dlg->findChild<QLabel*>("FRAMECOUNT"); }
    // Ctrl+A selects everything and Delete removes it before typing. With empty text the editor is
    // left empty, which is what the "cleared" row relies on.
    void ReplaceDescription(const QString& text)
    {
        QTest::keyClick(Description(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Description(), Qt::Key_Delete);
        QTest::keyClicks(Description(), text);
    }

    // Kept as a member so the control lookups always reach the dialog opened last.
    std::unique_ptr<CDlgImageProp> dlg;
};

// A single frame with looping off. OK with nothing changed hands back the same zero loop values
// and empty description.
TEST_F(ImagePropDialog, ImageWithoutAnimationOpensWithTheLoopOff)
{
    CDlgImageProp& d = Open(QString(), "1", 0, 0);
    EXPECT_EQ(d.windowTitle(), "IPROPERTY");
    EXPECT_EQ(d.size(), QSize(394, 138));
    EXPECT_FALSE(LoopBox()->isChecked());
    EXPECT_EQ(Loops()->text(), "0");
    EXPECT_EQ(Frames()->text(), "1");
    EXPECT_EQ(Description()->toPlainText(), "");
    dlgtest::Click(&d, "OKBUTTON");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.loopOn, 0);
    EXPECT_EQ(d.loopCount, 0);
    EXPECT_EQ(d.description, "");
}

// Every row starts from "old words", three frames, looping on and a count of 5, applies one
// action, and checks all four results after OK.
TEST_F(ImagePropDialog, OkHandsBackWhatTheControlsShow)
{
    struct Case {
        const char* what;
        std::function<void(ImagePropDialog&)> act;
        QString description;
        int loopOn;
        int loopCount;
    };
    // The count is clamped only when it parses as an int: "2147483647" becomes 65535, but
    // "9999999999" does not fit an int and gives 0, like "-1" and letters.
    const Case cases[] = {
        {"unchanged", [](ImagePropDialog&) {}, "old words", 1, 5},
        {"loop off", [](ImagePropDialog& t) { dlgtest::Toggle(t.LoopBox()); }, "old words", 0, 5},
        {"count typed", [](ImagePropDialog& t) { dlgtest::TypeInto(t.Loops(), "12"); }, "old words", 1, 12},
        // The engine keeps 16 bits: 70000 is held at the limit, never wrapped to 4464.
        {"too many", [](ImagePropDialog& t) { dlgtest::TypeInto(t.Loops(), "70000"); }, "old words", 1, 65535},
        // A count past every int is no number.
        {"ten digits", [](ImagePropDialog& t) { dlgtest::TypeInto(t.Loops(), "9999999999"); }, "old words", 1, 0},
        {"largest int", [](ImagePropDialog& t) { dlgtest::TypeInto(t.Loops(), "2147483647"); }, "old words", 1, 65535},
        {"negative", [](ImagePropDialog& t) { dlgtest::TypeInto(t.Loops(), "-1"); }, "old words", 1, 0},
        // Any text is typed; what is not a number counts as 0.
        {"letters",
         [](ImagePropDialog& t) {
             // The loop edit accepts any characters, so "3x-" stays in the box and OK reads it as
             // 0.
             dlgtest::TypeInto(t.Loops(), "3x-");
             EXPECT_EQ(t.Loops()->text(), "3x-");
         },
         "old words", 1, 0},
        {"count cleared", [](ImagePropDialog& t) { dlgtest::TypeInto(t.Loops(), ""); }, "old words", 1, 0},
        {"described",
         [](ImagePropDialog& t) {
             // Return inserts a break, and the break comes back as "\n" between the two typed
             // lines.
             t.ReplaceDescription("Sea");
             QTest::keyClick(t.Description(), Qt::Key_Return);
             QTest::keyClicks(t.Description(), "and sky");
         },
         "Sea\nand sky", 1, 5},
        // An emptied editor clears the description.
        {"cleared", [](ImagePropDialog& t) { t.ReplaceDescription(""); }, "", 1, 5},
    };
    for (const Case& c : cases) {
        CDlgImageProp& d = Open("old words", "3", 1, 5);
        // Checking the starting state on each pass confirms Open really reset the controls.
        EXPECT_TRUE(LoopBox()->isChecked());
        EXPECT_EQ(Loops()->text(), "5");
        EXPECT_EQ(Frames()->text(), "3");
        // The action receives the fixture, so the lambdas can reach the control lookups.
        c.act(*this);
        dlgtest::Click(&d, "OKBUTTON");
        EXPECT_EQ(d.result(), QDialog::Accepted) << c.what;
        EXPECT_EQ(d.description, c.description) << c.what;
        EXPECT_EQ(d.loopOn, c.loopOn) << c.what;
        EXPECT_EQ(d.loopCount, c.loopCount) << c.what;
    }
}

// The editor shows every line break as a plain one and a no-break space as
// a space; what the user leaves as shown comes back as it was given, an edit
// the user undid included, and an edit keeps the characters it left.
TEST_F(ImagePropDialog, ADescriptionLeftAsShownComesBackAsGiven)
{
    // Each given string holds a break or a no-break space that the editor displays differently.
    // The edited form is the same string with "!" appended at the very end.
    const struct {
        QString given;
        QString edited;
    } cases[] = {
        {QStringLiteral("line1\r\nline2"), QStringLiteral("line1\r\nline2!")},
        {QStringLiteral("line1\rline2"), QStringLiteral("line1\rline2!")},
        {QString::fromUtf8("x\u2028y"), QString::fromUtf8("x\u2028y!")},
        {QString::fromUtf8("x\u2029y"), QString::fromUtf8("x\u2029y!")},
        {QString::fromUtf8("no\u00A0break"), QString::fromUtf8("no\u00A0break!")},
    };
    const struct {
        const char* what;
        std::function<void(ImagePropDialog&)> act;
        bool edited;
    } acts[] = {
        {"untouched", [](ImagePropDialog&) {}, false},
        {"typed and undone",
         [](ImagePropDialog& t) {
             // Ctrl+End puts the cursor after the last character, and Ctrl+Z removes the typed
             // "!", so the text matches what was given again.
             QTest::keyClick(t.Description(), Qt::Key_End, Qt::ControlModifier);
             QTest::keyClicks(t.Description(), "!");
             QTest::keyClick(t.Description(), Qt::Key_Z, Qt::ControlModifier);
         },
         false},
        {"typed",
         [](ImagePropDialog& t) {
             QTest::keyClick(t.Description(), Qt::Key_End, Qt::ControlModifier);
             QTest::keyClicks(t.Description(), "!");
         },
         true},
    };
    // Five strings times three actions make fifteen dialogs, each opened fresh.
    for (const auto& c : cases) {
        for (const auto& a : acts) {
            CDlgImageProp& d = Open(c.given, "1", 0, 0);
            Description()->setFocus();
            a.act(*this);
            dlgtest::Click(&d, "OKBUTTON");
            EXPECT_EQ(d.result(), QDialog::Accepted);
            // On failure the given string is printed as hex bytes, because the breaks and spaces
            // under test are invisible in plain text.
            EXPECT_EQ(d.description, a.edited ? c.edited : c.given)
                << a.what << " " << c.given.toUtf8().toHex(' ').constData();
        }
    }
}

// Characters typed or kept stay those characters: a no-break space and a
// tab typed; every break and space kept, beside an edit or between two. A
// break typed (Return or Shift+Return) is a line break.
TEST_F(ImagePropDialog, CharactersTypedOrKeptStayThoseCharacters)
{
    using Keys = std::function<void(QPlainTextEdit*)>;
    // key builds a step that presses one key with optional modifiers, and type builds a step that
    // types UTF-8 text. Each case runs its steps in order.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        return [=](QPlainTextEdit* e) { QTest::keyClick(e, k, mods); };
    };
    const auto type = [](const char* text) {
        return [=](QPlainTextEdit* e) { QTest::keyClicks(e, QString::fromUtf8(text)); };
    };
    const struct {
        const char* given;
        std::vector<Keys> keys;
        const char* expected;
    } cases[] = {
        {"", {type("a\u00A0b"), key(Qt::Key_Tab), type("c"), key(Qt::Key_Return, Qt::ShiftModifier), type("d"),
              key(Qt::Key_Return), type("e")},
         "a\u00A0b\tc\nd\ne"},
        {"no\u00A0break\ttab", {key(Qt::Key_End, Qt::ControlModifier), type("!")}, "no\u00A0break\ttab!"},
        {"l1\r\nl2\u2029l3\rl4\nl5\u2028end",
         {key(Qt::Key_End, Qt::ControlModifier), key(Qt::Key_Backspace), key(Qt::Key_Backspace), type("ND")},
         "l1\r\nl2\u2029l3\rl4\nl5\u2028eND"},
        // The middle line replaced between two kept breaks.
        {"a\r\nb\u2029c", {key(Qt::Key_Down), key(Qt::Key_Delete), type("B")}, "a\r\nB\u2029c"},
        // A kept break taken away, and one typed before a kept one.
        {"a\u2029b", {key(Qt::Key_End), key(Qt::Key_Delete)}, "ab"},
        {"x\u2028y\u2029z", {key(Qt::Key_Right), key(Qt::Key_Return)}, "x\n\u2028y\u2029z"},
        {"x\u2028y\u2029z", {key(Qt::Key_End, Qt::ControlModifier), key(Qt::Key_Left), key(Qt::Key_Return)},
         "x\u2028y\u2029\nz"},
        // A break typed beside a kept one stays where it was typed.
        {"a\rb", {key(Qt::Key_End), key(Qt::Key_Return)}, "a\n\rb"},
        {"a\r", {key(Qt::Key_End), key(Qt::Key_Return)}, "a\n\r"},
        // Two edits apart: the breaks between them are kept.
        {"a\r\nb", {type("X"), key(Qt::Key_End, Qt::ControlModifier), type("Y")}, "Xa\r\nbY"},
        {"a\rb", {type("X"), key(Qt::Key_End, Qt::ControlModifier), type("Y")}, "Xa\rbY"},
        {"a\u2029b\u00A0c", {type("X"), key(Qt::Key_End, Qt::ControlModifier), type("Y")}, "Xa\u2029b\u00A0cY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        CDlgImageProp& d = Open(QString::fromUtf8(c.given), "1", 0, 0);
        Description()->setFocus();
        Description()->moveCursor(QTextCursor::Start);
        for (const Keys& k : c.keys)
            k(Description());
        dlgtest::Click(&d, "OKBUTTON");
        // The actual description is printed as hex bytes, so a swapped break shows up in the
        // failure message.
        EXPECT_EQ(d.description, QString::fromUtf8(c.expected)) << d.description.toUtf8().toHex(' ').constData();
    }
}

// Clamping also applies when the count field is never edited: a count of 70000 given at Open still
// comes back as 65535 on OK.
TEST_F(ImagePropDialog, CountTheEngineCannotKeepIsHeldAtItsLimit)
{
    CDlgImageProp& d = Open("x", "2", 1, 70000);
    dlgtest::Click(&d, "OKBUTTON");
    EXPECT_EQ(d.loopCount, 65535);
}

// Every control is changed, yet Cancel rejects the dialog and leaves all three fields exactly as
// given.
TEST_F(ImagePropDialog, CancelHandsBackTheFieldsAsGiven)
{
    CDlgImageProp& d = Open("kept", "4", 1, 9);
    ReplaceDescription("gone");
    dlgtest::Toggle(LoopBox());
    dlgtest::TypeInto(Loops(), "2");
    dlgtest::Click(&d, "CANCELBUTTON");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.description, "kept");
    EXPECT_EQ(d.loopOn, 1);
    EXPECT_EQ(d.loopCount, 9);
}

// Help shows its page, and result() is still 0 because neither OK nor Cancel was pressed.
TEST_F(ImagePropDialog, HelpOpensItsPage)
{
    CDlgImageProp& d = Open("", "1", 0, 0);
    dlgtest::Click(&d, "HELPBUTTON");
    EXPECT_TRUE(HelpShows("image05.htm?#imageprop"));
    EXPECT_EQ(d.result(), 0);
}

} // namespace
