/*
 * Runs walks of actions on one image window and checks after each that undo steps account for
 * every change. World builds the editor, the application window, the walked window and a temporary
 * folder, and settle closes whatever else an action opened. Checker keeps a stack of records, one
 * per action that added undo steps, and undoes them newest first, comparing each with the look
 * before it. RandomWalk picks weighted actions, Replay reruns a list, Shrink cuts a failing list
 * down by replays, OneStepEach tries each command once, and Report writes a failure out.
 */
#include "walk_runner.h"

#include "browser/thumbnail.h"
#include "editor/canvas/canvas.h"
#include "editor/canvas/documentsource.h"
#include "editor/mainedit.h"
#include "editor/mainwindow.h"
#include "editor/startup.h"
#include "editor/subview.h"
#include "engine/imageboard.h"
#include "engine/random.h"
#include "foundation/core/global.h"
#include "foundation/core/settings.h"
#include "support/plane_walk.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <QTimerEvent>
#include <sstream>
#include <tuple>

namespace walk {

namespace {

// Enough for every step a walk makes: none may drop off the stack.
constexpr int kWalkUndoDepth = 100000;
constexpr int kWatchdogMs = 2000;

// Weights of the sources when a walk chooses its next action.
struct Weight {
    Source source;
    int weight;
};
// The weights add up to 100, but only sources with a choice now take part in a roll.
constexpr Weight kWeights[] = {{Source::Image, 36}, {Source::Key, 20}, {Source::Gesture, 24},
                               {Source::Application, 7}, {Source::Tool, 8}, {Source::Undo, 5}};

// Notices a modal window or popup that something opened without UiServices:
// it would block a real run. It is closed, and the walk fails.
class Watchdog : public QObject {
public:
    // Holds a reference to World's m_blocked, so World destroys it first.
    explicit Watchdog(std::string& blocked) : m_blocked(blocked) {}

protected:
    void timerEvent(QTimerEvent*) override
    {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* popup = QApplication::activePopupWidget();
        // A modal window wins over a popup when both are open; with neither the tick does nothing.
        QWidget* open = modal ? modal : popup;
        if (!open)
            return;
        // The class name is what the failure shows; rejecting a dialog ends its exec, any other
        // widget is closed.
        m_blocked = open->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->reject();
        else
            open->close();
    }

private:
    std::string& m_blocked;
};

std::string Indent(const std::string& text)
{
    std::string out;
    std::istringstream in(text);
    // Four spaces before every line, each ending in a newline; empty text stays empty.
    for (std::string line; std::getline(in, line);)
        out += "    " + line + "\n";
    return out;
}

} // namespace

// ---- World ----

World::World(const WalkSetup& setup) : m_setup(setup)
{
    g_homeDir = testenv::programDir();
    CreateGlobalSettings();
    m_ui = std::make_unique<WalkUi>(m_folder.path());
    // Installed before any window exists, so every dialog the windows open is answered by the
    // WalkUi.
    UiServices::install(m_ui.get());
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 90));
    picture.save(m_folder.filePath(QStringLiteral("open.png")));
    m_edit = std::make_unique<CMainEdit>();
    g_mainEdit = m_edit.get();
    m_edit->m_borderList.SetBaseDir(QStringLiteral(ORVEL_SOURCE_DIR "/resources"));
    m_edit->m_borderList.ScanBorders();
    m_undoDepth = g_global.m_undoDepth;
    // The previous depth stays in m_undoDepth for the destructor to restore.
    g_global.m_undoDepth = kWalkUndoDepth;
    // A fixed seed and an empty clipboard, so each World starts alike and a replay repeats the
    // walk.
    EngineRandom::Shared().Seed(1);
    QGuiApplication::clipboard()->clear();
    m_application = std::make_unique<COrvelMainWindow>();
    makeView();
    m_watchdog = std::make_unique<Watchdog>(m_blocked);
    m_watchdog->startTimer(kWatchdogMs);
}

World::~World()
{
    m_watchdog.reset();
    m_application.reset();
    // Windows scheduled with deleteLater are deleted here, before the undo depth, g_mainEdit and
    // the settings are put back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_global.m_undoDepth = m_undoDepth;
    g_mainEdit = nullptr;
    m_edit.reset();
    DestroyGlobalSettings();
    UiServices::install(nullptr);
    QGuiApplication::clipboard()->clear();
}

COrvelCmd& World::canvas()
{
    return *m_view->canvas();
}

QSize World::sizeLimit() const
{
    // Twice the setup size, at least 64 on each side: 20x10 gives 64x64, 50x40 gives 100x80.
    return QSize(std::max(64, 2 * m_setup.size.width()), std::max(64, 2 * m_setup.size.height()));
}

void World::makeView()
{
    m_view = m_application->createSubView(CDocumentSource::blank(nullptr), QString());
    if (!QTest::qWaitForWindowExposed(m_view))
        m_blocked = "the image window, never shown";
    MakeDocument(*m_view->canvas(), m_setup.kind, m_setup.size);
    m_application->activateView(m_view);
}

void World::renew()
{
    // Closed without asking about changes, and deleted before the new window is made.
    m_application->closeChild(m_view, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    makeView();
}

void World::settle()
{
    QCoreApplication::processEvents();
    // Closes every other view an action opened, again without asking, and every thumbnail browser,
    // so the next action finds the walked window alone and active.
    for (COrvelViewBase* other : m_application->views()) {
        if (other != m_view)
            m_application->closeChild(other, false);
    }
    for (CThumbnail* browser : m_application->findChildren<CThumbnail*>()) {
        browser->hide();
        browser->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_application->activateView(m_view);
}

// ---- Checker ----

Checker::Checker(World& world) : m_world(world)
{
    // The floating kind starts lifted; the lift's undo step is taken only by finish, after the
    // baseline check.
    if (world.setup().kind == Kind::Floating) {
        m_beforeLift = Look(world.canvas());
        LiftSelection(world.canvas());
        world.settle();
    }
    m_original = Look(world.canvas());
    // The baseline starts at the original and moves only while no record is open.
    m_baseline = m_original;
}

bool Checker::fail(const std::string& check, const std::string& text)
{
    m_outcome.passed = false;
    m_outcome.check = check;
    m_outcome.failure = text;
    return false;
}

bool Checker::undoOne(const std::string& during)
{
    ImageBoard& document = *m_world.canvas().document();
    const int depth = document.UndoCount();
    // A default Action carries Source::Undo with ok true.
    m_world.ui().begin(Action{}, m_world.sizeLimit());
    Perform(Action{Source::Undo, 0}, m_world.view(), m_world.application());
    m_world.settle();
    // Edit > Undo must take exactly one step: 5 steps before means 4 after.
    if (document.UndoCount() != depth - 1)
        return fail("undo", "Edit > Undo did not take the step of " + during + " (" + std::to_string(depth)
                                + " steps, then " + std::to_string(document.UndoCount()) + ")");
    return true;
}

bool Checker::step(const Action& action)
{
    COrvelCmd& canvas = m_world.canvas();
    const std::string what = Describe(action, &m_world.view(), &m_world.application());
    // Recorded before it runs, so a failing action is the last in the outcome's sequence.
    m_outcome.ran.push_back(action);
    m_outcome.described.push_back(what);
    if (action.source == Source::Undo) {
        // With nothing of the walk's to undo, the Undo is recorded but does nothing.
        if (m_records.empty())
            return true;
        Record& top = m_records.back();
        if (!undoOne(top.what))
            return false;
        if (const std::string wrong = planewalk::PlaneIndexDisagreement(*canvas.document()); !wrong.empty())
            return fail("plane index", "Undo of " + top.what + " left the frame index behind the planes: " + wrong);
        // A record holds all the steps its action added, and the document is compared only when
        // the last is undone: an action adding 2 steps is checked at the second Undo.
        if (--top.steps == 0) {
            const std::string diff = Differences(top.before, Look(canvas));
            if (!diff.empty())
                return fail("undo", "Undo of " + top.what + " did not give back the document:\n" + diff);
            m_records.pop_back();
        }
        return true;
    }
    const DocLook before = Look(canvas);
    const int depth = canvas.document()->UndoCount();
    // A polyline past its second point goes on in the step that point began.
    const bool figureOpen = COrvelCmd::currentTool() == COrvelCmd::ToolPolyline && canvas.clickState() == 2;
    m_world.ui().begin(action, m_world.sizeLimit());
    Perform(action, m_world.view(), m_world.application());
    m_world.settle();
    if (!m_world.blocked().empty())
        return fail("blocked", what + " opened " + m_world.blocked() + " outside UiServices");
    if (const std::string wrong = planewalk::PlaneIndexDisagreement(*canvas.document()); !wrong.empty())
        return fail("plane index", what + " left the frame index behind the planes: " + wrong);
    // Positive: a new record; negative: steps lost; zero: the document must look unchanged.
    const int added = canvas.document()->UndoCount() - depth;
    const DocLook after = Look(canvas);
    if (added > 0) {
        m_records.push_back({before, added, what});
        m_outcome.steps += added;
        return true;
    }
    if (added < 0)
        return fail("lost steps", what + " took " + std::to_string(-added) + " undo steps away");
    // With the figure open its changes belong to the record on top, so the no-step checks are
    // skipped.
    if (figureOpen && !m_records.empty())
        return true;
    if (!after.SamePlanes(before))
        return fail("no step", what + " changed the document without an undo step:\n" + Differences(before, after));
    if (after.floating.present && after.floating != before.floating)
        return fail("no step", what + " changed the floating pixels without an undo step:\n"
                                   + Differences(before, after));
    // With nothing of the walk's to undo, this is where the end comes back to.
    if (m_records.empty())
        m_baseline = after;
    return true;
}

bool Checker::finish()
{
    // Undoes the records newest first, each compared with its own before-look, as step-by-step
    // Undo does.
    while (!m_records.empty()) {
        Record& top = m_records.back();
        for (; top.steps > 0; --top.steps) {
            if (!undoOne(top.what))
                return false;
        }
        const std::string diff = Differences(top.before, Look(m_world.canvas()));
        if (!diff.empty())
            return fail("undo", "Undo of " + top.what + " did not give back the document:\n" + diff);
        m_records.pop_back();
    }
    const std::string diff = Differences(m_baseline, Look(m_world.canvas()));
    if (!diff.empty())
        return fail("final", "after undoing everything the document is not the original:\n" + diff);
    // Only now is the lift undone, and compared with the look before it.
    if (m_world.setup().kind == Kind::Floating) {
        if (!undoOne("the lift"))
            return false;
        const std::string lifted = Differences(m_beforeLift, Look(m_world.canvas()));
        if (!lifted.empty())
            return fail("final", "undoing the lift did not give back the image it was lifted from:\n" + lifted);
    }
    // Zero steps must remain once every record and the lift are undone.
    if (m_world.canvas().document()->UndoCount() != 0)
        return fail("final", "undo steps left after undoing everything");
    return true;
}

// ---- Walks ----

Outcome RandomWalk(const WalkSetup& setup, uint32_t seed, int length)
{
    World world(setup);
    Checker checker(world);
    // Each kind walks its own way from the same seed.
    std::mt19937 random(seed * 16 + uint32_t(setup.kind));
    for (int i = 0; i < length; ++i) {
        const std::vector<Action> choices = Choices(world.view(), world.application(), checker.openSteps() > 0);
        int total = 0;
        for (const Weight& w : kWeights) {
            if (std::any_of(choices.begin(), choices.end(), [&](const Action& a) { return a.source == w.source; }))
                total += w.weight;
        }
        // With no Undo or Application choices the total is 36+20+24+8 = 88; a roll of 60 passes
        // Image (36) and Key (20) with 4 left and picks Gesture.
        int roll = std::uniform_int_distribution<int>(0, total - 1)(random);
        Source source = Source::Key;
        for (const Weight& w : kWeights) {
            if (!std::any_of(choices.begin(), choices.end(), [&](const Action& a) { return a.source == w.source; }))
                continue;
            if (roll < w.weight) {
                source = w.source;
                break;
            }
            roll -= w.weight;
        }
        std::vector<Action> of;
        std::copy_if(choices.begin(), choices.end(), std::back_inserter(of),
                     [&](const Action& a) { return a.source == source; });
        // A uniform pick among that source's choices, then a fresh seed from the walk's generator.
        Action action = of[size_t(std::uniform_int_distribution<int>(0, int(of.size()) - 1)(random))];
        action.seed = uint32_t(random());
        // Dialogs are answered OK and Cancel in turn.
        action.ok = i % 2 == 0;
        if (!checker.step(action))
            return checker.outcome();
    }
    checker.finish();
    return checker.outcome();
}

Outcome Replay(const WalkSetup& setup, const std::vector<Action>& actions)
{
    World world(setup);
    Checker checker(world);
    for (const Action& action : actions) {
        // Skips an Undo with nothing open and any action that cannot run now; skipped actions stay
        // out of the outcome's sequence.
        if (action.source == Source::Undo ? checker.openSteps() == 0
                                          : !Enabled(action, world.view(), world.application()))
            continue;
        if (!checker.step(action))
            return checker.outcome();
    }
    checker.finish();
    return checker.outcome();
}

Outcome Shrink(const WalkSetup& setup, const Outcome& failing)
{
    const auto stillFails = [&](const std::vector<Action>& candidate) {
        const Outcome o = Replay(setup, candidate);
        // Only a failure of the same check counts, so shrinking cannot drift to a different
        // failure.
        return !o.passed && o.check == failing.check;
    };
    std::vector<Action> current = failing.ran;
    size_t parts = 2;
    while (current.size() >= 2) {
        // Tries removing each of parts chunks in turn: 8 actions with parts 2 first drop actions 0
        // to 3, then 4 to 7.
        const size_t chunk = (current.size() + parts - 1) / parts;
        bool reduced = false;
        for (size_t start = 0; start < current.size(); start += chunk) {
            std::vector<Action> candidate(current.begin(), current.begin() + std::ptrdiff_t(start));
            candidate.insert(candidate.end(), current.begin() + std::ptrdiff_t(std::min(start + chunk, current.size())),
                             current.end());
            if (stillFails(candidate)) {
                current = candidate;
                parts = std::max<size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (parts >= current.size())
                break;
            // Nothing could go: halves become quarters and so on, up to one action each; at that
            // size a round without a cut ends the loop.
            parts = std::min(current.size(), parts * 2);
        }
    }
    const Outcome shrunk = Replay(setup, current);
    // If the last replay passes, the original failing outcome is returned.
    return shrunk.passed ? failing : shrunk;
}

std::vector<std::string> OneStepEach(const WalkSetup& setup, uint32_t seed)
{
    std::vector<std::string> failures;
    World world(setup);
    // Each command starts from the kind's document and selection.
    const auto look = [&world] {
        const CSelection& s = world.canvas().selection();
        return std::make_tuple(Look(world.canvas()), s.kind, s.rect);
    };
    const auto start = look();
    std::mt19937 random(seed);
    for (Action action : Choices(world.view(), world.application(), false)) {
        // Only commands and keys; gestures, tools and Undo are skipped.
        if (action.source != Source::Image && action.source != Source::Application && action.source != Source::Key)
            continue;
        action.seed = uint32_t(random());
        Checker checker(world);
        const bool enabled = Enabled(action, world.view(), world.application());
        // A disabled action is not run, yet finish still checks that the undo stack ends empty.
        if ((enabled && !checker.step(action)) || !checker.finish())
            failures.push_back(KindName(setup.kind) + std::string(": ") + checker.outcome().failure);
        if (look() != start)
            world.renew();
    }
    return failures;
}

std::string Report(const WalkSetup& setup, const Outcome& outcome)
{
    std::ostringstream out;
    out << "walk on a " << KindName(setup.kind) << " document of " << setup.size.width() << "x"
        << setup.size.height() << ": " << outcome.check << "\n"
        << Indent(outcome.failure) << "sequence (" << outcome.ran.size() << " actions):\n";
    for (size_t i = 0; i < outcome.described.size(); ++i)
        out << "  " << i + 1 << ". " << outcome.described[i] << "\n";
    return out.str();
}

} // namespace walk
