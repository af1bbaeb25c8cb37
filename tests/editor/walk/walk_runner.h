#pragma once
// The walk: actions run one after another on a document of one kind, each
// checked as it runs, then every undo step the walk made is undone and the
// document compared with the original.
//
// Checks: an action that begins undo steps is followed, when those steps
// are undone (by the walk's own Undo or at the end), by exactly the
// document it began with; an action that begins none leaves the planes as
// they were and the floating pixels as they were or dropped (discarding a
// lifted selection makes no step: its lift's step brings the image back);
// Undo always takes one step. At the end the document equals the original
// (save a floating selection dropped with no step to bring it back), and
// for the floating kind the lift's own step gives back the image it was
// lifted from.

#include "walk_actions.h"
#include "walk_documents.h"
#include "walk_look.h"

#include <QObject>
#include <QSize>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

class CMainEdit;

namespace walk {

struct WalkSetup {
    Kind kind = Kind::TrueColour;
    QSize size = QSize(40, 30);
};

struct Outcome {
    bool passed = true;
    std::string check;          // which check failed
    std::string failure;        // the action and what differs
    std::vector<Action> ran;    // the actions that ran, in order
    std::vector<std::string> described;  // and what each was
    int steps = 0;              // undo steps the actions began
};

// A run's own settings, editor state, application window and image window
// holding a document of the kind, with the walk's UiServices installed.
class World {
public:
    explicit World(const WalkSetup& setup);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    COrvelSubView& view() { return *m_view; }
    COrvelCmd& canvas();
    COrvelMainWindow& application() { return *m_application; }
    WalkUi& ui() { return *m_ui; }
    const WalkSetup& setup() const { return m_setup; }
    QSize sizeLimit() const;
    // After an action: posted events delivered, the windows it opened
    // closed, the walked window active again.
    void settle();
    // The document made afresh in the walked window.
    void renew();
    // A modal window that was opened outside UiServices, empty when none.
    const std::string& blocked() const { return m_blocked; }

private:
    void makeView();

    WalkSetup m_setup;
    QTemporaryDir m_folder;
    std::unique_ptr<WalkUi> m_ui;
    std::unique_ptr<CMainEdit> m_edit;
    std::unique_ptr<COrvelMainWindow> m_application;
    COrvelSubView* m_view = nullptr;
    int m_undoDepth = 0;
    std::string m_blocked;
    std::unique_ptr<QObject> m_watchdog;
};

// Runs actions with their checks on a world, from the document it holds now.
class Checker {
public:
    explicit Checker(World& world);
    // Runs the action; false when a check failed (outcome() says which).
    bool step(const Action& action);
    // Undoes what the walk did, checking each step, then the original.
    bool finish();
    const Outcome& outcome() const { return m_outcome; }
    int openSteps() const { return int(m_records.size()); }

private:
    struct Record {
        DocLook before;
        int steps;
        std::string what;
    };
    bool fail(const std::string& check, const std::string& text);
    bool undoOne(const std::string& during);

    World& m_world;
    DocLook m_original;
    DocLook m_baseline;
    DocLook m_beforeLift;
    std::vector<Record> m_records;
    Outcome m_outcome;
};

// A walk of length actions chosen at random by the seed.
Outcome RandomWalk(const WalkSetup& setup, uint32_t seed, int length);
// The actions again in a fresh world; those that cannot run then are skipped.
Outcome Replay(const WalkSetup& setup, const std::vector<Action>& actions);
// The shortest sequence found, by removing actions, that still fails the
// same check; then replayed, so its outcome lists what ran.
Outcome Shrink(const WalkSetup& setup, const Outcome& failing);
// Each command of both windows and each canvas key once from the kind's
// document: one action, its steps undone, compared with the document
// before. The failures, one text each.
std::vector<std::string> OneStepEach(const WalkSetup& setup, uint32_t seed);
// The failure and the sequence that shows it, one action a line.
std::string Report(const WalkSetup& setup, const Outcome& outcome);

} // namespace walk
