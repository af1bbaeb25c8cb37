/*
 * Turns each command into one QAction owned by the window and keyed by id, with its enable and
 * check rules kept beside it. Menus share those actions, while tool buttons are separate actions
 * that trigger them. refresh reapplies the rules and copies each command's enabled state to its
 * buttons, so it must run after anything the rules read changes, and commands must be added before
 * the buttons that forward to them.
 */
#include "controls/commandtable.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

CCommandTable::CCommandTable(QWidget* window) : m_window(window) {}

CCommandTable::~CCommandTable() = default;

// The action is checkable exactly when a check rule exists. Adding an id a second time replaces
// its entry in both tables.
void CCommandTable::addCommand(int id, const char* context, const char* textKey, const char* statusKey,
                               const char* shortcut, std::function<void()> run, std::function<bool()> enabled,
                               std::function<bool()> checked)
{
    auto* action = new QAction(m_window);
    action->setData(id);
    if (textKey)
        action->setText(QCoreApplication::translate(context, textKey));
    if (statusKey)
        action->setStatusTip(QCoreApplication::translate(context, statusKey));
    if (shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut), QKeySequence::PortableText));
    action->setCheckable(bool(checked));
    QObject::connect(action, &QAction::triggered, m_window, [run = std::move(run)] { run(); });
    // Accelerators without a menu item act through the window itself.
    if (!textKey)
        m_window->addAction(action);
    m_actions.insert(id, action);
    m_rules.insert(id, Rules{std::move(enabled), std::move(checked)});
}

void CCommandTable::markOnlyWhileEnabled(const QList<int>& ids)
{
    for (int id : ids) {
        auto it = m_rules.find(id);
        if (it != m_rules.end())
            it->markOnlyWhileEnabled = true;
    }
}

QAction* CCommandTable::action(int id) const
{
    return m_actions.value(id, nullptr);
}

void CCommandTable::addToMenu(QMenu* menu, const QList<int>& ids) const
{
    for (int id : ids) {
        if (id == 0)
            menu->addSeparator();
        else if (QAction* a = action(id))
            menu->addAction(a);
    }
}

QAction* CCommandTable::addToolButton(QToolBar* bar, int id, const char* context, const char* textKey,
                                      const QIcon& icon)
{
    // A command missing when the button is made leaves the button unconnected, and refresh then
    // leaves its enabled state alone.
    QAction* command = action(id);
    QAction* button = bar->addAction(icon, QCoreApplication::translate(context, textKey));
    button->setData(id);
    if (command)
        QObject::connect(button, &QAction::triggered, command, &QAction::trigger);
    m_buttons.append({id, button});
    return button;
}

// The enable rule runs before the check rule, so markOnlyWhileEnabled sees the fresh state; a
// command without an enable rule keeps whatever enabled state it had.
void CCommandTable::refresh()
{
    for (auto it = m_rules.cbegin(); it != m_rules.cend(); ++it) {
        QAction* a = m_actions.value(it.key());
        if (it->enabled)
            a->setEnabled(it->enabled());
        if (it->checked && (a->isEnabled() || !it->markOnlyWhileEnabled))
            a->setChecked(it->checked());
    }
    for (const auto& [id, button] : m_buttons) {
        if (QAction* a = action(id))
            button->setEnabled(a->isEnabled());
    }
}
