#pragma once
// What the walk does to an image window, one action at a time: a command of
// the image window or of the application window (its menu item, tool button
// or accelerator, by command id), a key of the canvas, a mouse gesture on
// the canvas, a tool chosen in the tool cabinet, or Edit > Undo. Each action
// carries its own seed and its answer (OK or Cancel), so that a sequence of
// actions replays alike in a fresh window, which shrinking needs.

#include "support/scripted_ui.h"

#include <QSize>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class COrvelCmd;
class COrvelMainWindow;
class COrvelSubView;
class QDialog;
class QWidget;

namespace walk {

enum class Source { Image, Application, Key, Gesture, Tool, Undo };

struct Action {
    Source source = Source::Undo;
    int id = 0;          // command id, key, gesture kind or tool id
    int modifiers = 0;   // Qt::KeyboardModifiers of a key or gesture
    uint32_t seed = 0;   // dialog values and gesture points
    bool ok = true;      // dialogs, questions and file names: OK or Cancel

    bool operator==(const Action&) const = default;
};

// One line: where the action comes from, what it is, its answer and seed.
std::string Describe(const Action& action, const COrvelSubView* view = nullptr,
                     const COrvelMainWindow* application = nullptr);

// The answers the walk gives through UiServices while an action runs:
// dialogs get random valid values from the action's seed and OK, or
// Cancel; questions Yes or Cancel; file dialogs a temporary path or
// nothing; the printer set-up a PDF file in the temporary folder or Cancel.
class WalkUi : public ScriptedUiServices {
public:
    explicit WalkUi(QString folder) : m_folder(std::move(folder)) {}

    void begin(const Action& action, QSize sizeLimit);
    // Questions asked while other windows are closed: their changes go.
    void answerNo() { m_closing = true; }
    void done() { m_closing = false; }

    int runDialog(QDialog* dialog) override;
    Button question(QWidget*, const QString& caption, const QString& text, int buttons, Button) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override;
    bool printerSetup(QPrinter* printer, QWidget*, int minPage, int maxPage) override;

private:
    void setControls(QDialog* dialog);
    QString numberFor(const QString& current);
    int pick(int low, int high);

    QString m_folder;
    Action m_action;
    QSize m_limit;
    std::mt19937 m_random;
    bool m_closing = false;
    int m_files = 0;
};

// The actions that can run now: the enabled commands of both windows (those
// that close the walked window or end the program left out), the canvas
// keys, gestures, tools, and Undo when allowUndo.
std::vector<Action> Choices(const COrvelSubView& view, const COrvelMainWindow& application, bool allowUndo);
// Whether the action can run now (replays skip those that cannot).
bool Enabled(const Action& action, const COrvelSubView& view, const COrvelMainWindow& application);
// Runs the action on the window.
void Perform(const Action& action, COrvelSubView& view, COrvelMainWindow& application);

} // namespace walk
