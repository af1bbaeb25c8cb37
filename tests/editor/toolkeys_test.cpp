// The tool keys of both kinds of window, pressed on the keyboard: each asks
// for its tool under its own command id. The keys run the slots of the
// windows' shared tool-command base, which the sanitized build checks.

#include "canvas/canvas_fixture.h"

#include "editor/subview.h"
#include "editor/toolcommands.h"

#include <QAction>
#include <QKeySequence>
#include <QTest>
#include <utility>
#include <vector>

namespace {

// Records what the tool keys ask for instead of handing it to the cabinet.
class RecordingMainWindow : public COrvelMainWindow {
public:
    void selectTool(int id, int kind) override { asked.push_back({id, kind}); }
    std::vector<std::pair<int, int>> asked;
};

struct ToolKey {
    const char* key;  // nullptr: the window's own key back to the previous tool
    int tool;
    int kind;
};

constexpr int Current = CToolCommands::MakeCurrent;
constexpr int Kind = CToolCommands::BrushKind;
constexpr int Next = CToolCommands::NextOption;

// In their table's order, which gives their command ids.
const ToolKey kToolKeys[] = {
    {"M", 600, Current},    {"D", 601, Current},    {"T", 602, Current},    {"K", 603, Current},
    {"V", 604, Current},    {"I", 605, Current},    {"Z", 606, Current},    {"P", 834, Current},
    {"Shift+M", 600, Next}, {"Shift+D", 601, Next}, {"Shift+K", 603, Next}, {"N", 700, Kind},
    {"E", 701, Kind},       {"B", 702, Kind},       {"X", 703, Kind},       {"A", 704, Kind},
    {"C", 705, Kind},       {"S", 706, Kind},       {"J", 707, Kind},       {"W", 708, Kind},
    {"G", 709, Kind},       {"U", 710, Kind},       {"H", 711, Kind},       {"Q", 712, Kind},
    {"F", 713, Kind},       {"R", 714, Kind},
    {nullptr, 714, CToolCommands::PreviousTool},
};

class ToolKeys : public ImageWindowTest {
protected:
    void SetUp() override
    {
        ImageWindowTest::SetUp();
        // The fixture's window gives way to one that records.
        m_window.reset();
        m_recording = new RecordingMainWindow;
        m_window.reset(m_recording);
        m_window->show();
    }

    // Presses each key in the active window w; each must run the action of
    // its id in the table and ask for its tool once.
    void PressEach(QWidget* w, const CCommandTable& table, int firstId, const char* previousKey)
    {
        Activate(w);
        for (size_t i = 0; i < std::size(kToolKeys); ++i) {
            const ToolKey& k = kToolKeys[i];
            const QString text = QString::fromLatin1(k.key ? k.key : previousKey);
            SCOPED_TRACE(text.toStdString());
            QAction* action = table.action(firstId + int(i));
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->shortcut(), QKeySequence(text, QKeySequence::PortableText));
            const QKeyCombination pressed = QKeySequence(text, QKeySequence::PortableText)[0];
            m_recording->asked.clear();
            QTest::keyClick(w, pressed.key(), pressed.keyboardModifiers());
            EXPECT_EQ(m_recording->asked, (std::vector<std::pair<int, int>>{{k.tool, k.kind}}));
        }
    }

    RecordingMainWindow* m_recording = nullptr;
};

} // namespace

TEST_F(ToolKeys, EveryKeyOfTheApplicationWindowAsksForItsTool)
{
    PressEach(m_window.get(), m_window->commands(), COrvelMainWindow::IdToolFirst, "`");
}

TEST_F(ToolKeys, EveryKeyOfAnImageWindowAsksTheApplicationWindowForItsTool)
{
    COrvelSubView* view = NewBlankWindow(16, 12);
    PressEach(view, view->commands(), COrvelSubView::IdToolFirst, "Shift+Tab");
}
