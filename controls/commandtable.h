#pragma once
// One table drives a window's menus, tool buttons, accelerators, status help
// and menu state: each command has an id, a text key, a status key, a
// shortcut, a slot and optional enable and check rules. Enabled states are
// refreshed whenever what they depend on changes, so a shortcut (dead while
// its action is disabled) always matches the state.

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QIcon;
class QMenu;
class QObject;
class QToolBar;
class QWidget;

template <class Owner>
struct CommandEntry {
    int id;
    const char* context;    // translation context of the keys
    const char* textKey;    // menu text key; nullptr for an accelerator only
    const char* statusKey;  // status help key; nullptr for none
    const char* shortcut;   // portable key text; nullptr for none
    void (Owner::*slot)();
    bool (Owner::*enabled)() const;  // nullptr: always enabled
    bool (Owner::*checked)() const;  // nullptr: no check mark
};

class CCommandTable {
public:
    explicit CCommandTable(QWidget* window);
    ~CCommandTable();
    CCommandTable(const CCommandTable&) = delete;
    CCommandTable& operator=(const CCommandTable&) = delete;

    template <class Owner, size_t N>
    void add(Owner* owner, const CommandEntry<Owner> (&entries)[N])
    {
        for (const CommandEntry<Owner>& s : entries) {
            std::function<bool()> enabled, checked;
            if (s.enabled)
                enabled = [owner, f = s.enabled] { return (owner->*f)(); };
            if (s.checked)
                checked = [owner, f = s.checked] { return (owner->*f)(); };
            addCommand(s.id, s.context, s.textKey, s.statusKey, s.shortcut,
                       [owner, f = s.slot] { (owner->*f)(); }, std::move(enabled), std::move(checked));
        }
    }

    QAction* action(int id) const;
    // Adds the command's action to the menu; 0 adds a separator.
    void addToMenu(QMenu* menu, const QList<int>& ids) const;
    // A tool button for the command with a text of its own (also its tool tip).
    QAction* addToolButton(QToolBar* bar, int id, const char* context, const char* textKey, const QIcon& icon);
    // Applies every enable and check rule.
    void refresh();
    // These commands' check marks change only while they are enabled; a
    // disabled one keeps the mark it had.
    void markOnlyWhileEnabled(const QList<int>& ids);

private:
    void addCommand(int id, const char* context, const char* textKey, const char* statusKey,
                    const char* shortcut, std::function<void()> run, std::function<bool()> enabled,
                    std::function<bool()> checked);

    struct Rules {
        std::function<bool()> enabled;
        std::function<bool()> checked;
        bool markOnlyWhileEnabled = false;
    };

    QWidget* m_window;
    QHash<int, QAction*> m_actions;
    QHash<int, Rules> m_rules;
    QList<QPair<int, QAction*>> m_buttons;
};
