/*
 * Builds, describes and performs the actions of a random walk over one image window and the
 * application window, and answers the walk's dialogs, questions, file prompts and printer setup.
 * Choices lists the enabled commands of both windows, the canvas keys, mouse gestures, cabinet
 * tools and, on request, Undo; Enabled checks an action against the current state and Perform
 * carries it out. WalkUi::begin must be called with an action before it runs, since each answer
 * follows that action's ok flag and seed. While m_closing is set, every answer declines.
 */
#include "walk_actions.h"

#include "controls/minislider.h"
#include "editor/canvas/canvas.h"
#include "editor/mainwindow.h"
#include "editor/subview.h"
#include "engine/imageboard.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <sstream>

namespace walk {

namespace {

// A key code with its modifiers stored as a plain int, so combinations like kCtrl | kShift fit
// without casts.
struct Chord {
    int key;
    int modifiers;
};

constexpr int kShift = Qt::ShiftModifier;
constexpr int kCtrl = Qt::ControlModifier;
constexpr int kAlt = Qt::AltModifier;

// The keys of the canvas's key table, with the modifiers that change what they do.
const std::vector<Chord>& CanvasKeys()
{
    // Built once, on the first call, and shared by every later call.
    static const std::vector<Chord> keys = [] {
        std::vector<Chord> k = {{Qt::Key_Space, 0},  {Qt::Key_Shift, 0},          {Qt::Key_Control, 0},
                                {Qt::Key_Alt, 0},    {Qt::Key_Exclam, kCtrl | kShift}, {Qt::Key_At, kCtrl | kShift},
                                {Qt::Key_Equal, kCtrl}, {Qt::Key_Escape, 0},      {Qt::Key_Return, 0},
                                {Qt::Key_Enter, 0}};
        // Each arrow key with five modifier sets: 4 x 5 = 20 chords.
        for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
            for (int mods : {0, kShift, kCtrl, kCtrl | kShift, kCtrl | kAlt})
                k.push_back({key, mods});
        }
        // 2 keys x 4 modifier sets = 8 chords.
        for (int key : {Qt::Key_PageUp, Qt::Key_PageDown}) {
            for (int mods : {0, kShift, kAlt, kCtrl})
                k.push_back({key, mods});
        }
        // Nine letters with Ctrl+Alt, which brings the table to 10 + 20 + 8 + 9 = 47 chords.
        for (int key : {Qt::Key_A, Qt::Key_I, Qt::Key_M, Qt::Key_N, Qt::Key_D, Qt::Key_C, Qt::Key_H, Qt::Key_L,
                        Qt::Key_V})
            k.push_back({key, kCtrl | kAlt});
        return k;
    }();
    return keys;
}

// A gesture's value is its action id and its index into kGestureNames; GestureCount bounds the
// loop in Choices.
enum Gesture { Click, Drag, DoubleClick, RightClick, GestureCount };
const char* const kGestureNames[] = {"click", "drag", "double click", "right click"};
// Each gesture is offered with these five modifier sets, giving 4 x 5 = 20 gesture actions.
const int kGestureModifiers[] = {0, kShift, kCtrl, kAlt, kCtrl | kAlt};

// The tools of the tool cabinet.
const int kTools[] = {600, 601, 602, 603, 604, 605, 606, 607, 650, 651, 652, 653, 654, 657,
                      830, 831, 832, 833, 834, 835};

// Leaving the walked window or the program ends the walk; Undo is an
// action of its own.
bool LeftOut(const QAction* action, int id, Source source)
{
    // Undo is left out here because Choices adds it as a Source::Undo action.
    if (source == Source::Image)
        return id == COrvelSubView::IdFileClose || id == COrvelSubView::IdEditUndo
            || action->shortcut() == QKeySequence(QStringLiteral("Ctrl+Q"));
    return id == COrvelMainWindow::IdFileCloseAll || id == COrvelMainWindow::IdAppExit;
}

// Serves both window types; the template keyword is needed because findChildren is a member
// template of a dependent type.
template <class Window>
std::vector<int> CommandIds(const Window& window, Source source)
{
    std::vector<int> ids;
    QSet<int> seen;
    for (const QAction* a : window.template findChildren<QAction*>()) {
        const int id = a->data().toInt();
        const QAction* command = window.commands().action(id);
        // An action counts only if the command table maps its id back to this same action, so
        // other actions carrying the same id are skipped, and seen keeps each id once.
        if (id == 0 || seen.contains(id) || command != a || LeftOut(command, id, source))
            continue;
        seen.insert(id);
        ids.push_back(id);
    }
    // Sorting makes the list's order depend on the ids alone, not on the order the children were
    // created.
    std::sort(ids.begin(), ids.end());
    return ids;
}

const QAction* CommandAction(const Action& a, const COrvelSubView& view, const COrvelMainWindow& application)
{
    // Image ids are looked up in the image window's table, all others in the application's; an
    // unknown id gives null.
    return a.source == Source::Image ? view.commands().action(a.id) : application.commands().action(a.id);
}

QString KeyName(int key, int modifiers)
{
    // With key 0 the text is the modifiers followed by a trailing "+", which Describe chops off.
    return QKeySequence(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))).toString();
}

// An image point of the seed's choice, a few pixels into the margin too, as
// a viewport position of the canvas.
QPoint ViewportPoint(COrvelCmd& canvas, std::mt19937& random)
{
    const ImageBoard& d = *canvas.document();
    // For a 40 x 30 image x runs from -3 to 42 and y from -3 to 32, both inclusive.
    std::uniform_int_distribution<int> x(-3, d.Width() + 2);
    std::uniform_int_distribution<int> y(-3, d.Height() + 2);
    const CGeoPoint v = canvas.imageToView(CGeoPoint(x(random), y(random)));
    // The view position is shifted by the scroll position to give viewport coordinates.
    return QPoint(v.x, v.y) - canvas.scrollPosition();
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held, int mods)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::KeyboardModifiers(mods));
    QCoreApplication::sendEvent(w, &e);
}

void PerformGesture(const Action& a, COrvelCmd& canvas)
{
    // Seeded from the action, so the same action always lands on the same two points.
    std::mt19937 random(a.seed);
    QWidget* vp = canvas.viewport();
    const QPoint p = ViewportPoint(canvas, random);
    const QPoint q = ViewportPoint(canvas, random);
    const Qt::MouseButton button = a.id == RightClick ? Qt::RightButton : Qt::LeftButton;
    // A hover move first, so the canvas sees the pointer at p before the press.
    SendMouse(vp, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, a.modifiers);
    SendMouse(vp, QEvent::MouseButtonPress, p, button, button, a.modifiers);
    if (a.id == Drag) {
        // Moves at one third and two thirds of the way, then exactly at q, before the release
        // there.
        for (int i = 1; i <= 3; ++i)
            SendMouse(vp, QEvent::MouseMove, p + (q - p) * i / 3, Qt::NoButton, button, a.modifiers);
        SendMouse(vp, QEvent::MouseButtonRelease, q, button, Qt::NoButton, a.modifiers);
        return;
    }
    SendMouse(vp, QEvent::MouseButtonRelease, p, button, Qt::NoButton, a.modifiers);
    // A double click follows Qt's order: press, release, double-click press, release.
    if (a.id == DoubleClick) {
        SendMouse(vp, QEvent::MouseButtonDblClick, p, button, button, a.modifiers);
        SendMouse(vp, QEvent::MouseButtonRelease, p, button, Qt::NoButton, a.modifiers);
    }
}

void PerformKey(const Action& a, COrvelCmd& canvas)
{
    const auto mods = Qt::KeyboardModifiers(a.modifiers);
    // For key actions the id holds the Qt key code.
    QKeyEvent press(QEvent::KeyPress, a.id, mods);
    QCoreApplication::sendEvent(&canvas, &press);
    QKeyEvent release(QEvent::KeyRelease, a.id, mods);
    QCoreApplication::sendEvent(&canvas, &release);
}

} // namespace

std::string Describe(const Action& a, const COrvelSubView* view, const COrvelMainWindow* application)
{
    std::ostringstream out;
    switch (a.source) {
    case Source::Image:
    case Source::Application: {
        out << (a.source == Source::Image ? "image window " : "application window ");
        // Without both windows no action is looked up and the name falls back to "command".
        const QAction* action = view && application ? CommandAction(a, *view, *application) : nullptr;
        QString name = action ? action->text() : QString();
        // Actions with no text are named by their shortcut.
        if (name.isEmpty() && action)
            name = action->shortcut().toString();
        out << (name.isEmpty() ? "command" : name.toStdString()) << " (" << a.id << ")";
        break;
    }
    case Source::Key:
        out << "canvas key " << KeyName(a.id, a.modifiers).toStdString();
        break;
    case Source::Gesture:
        // The id indexes kGestureNames, so it must be below GestureCount.
        out << "gesture " << kGestureNames[a.id];
        if (a.modifiers) {
            // The modifiers alone: the sequence of no key ends in a "+".
            QString mods = KeyName(0, a.modifiers);
            mods.chop(1);
            out << " with " << mods.toStdString();
        }
        break;
    case Source::Tool:
        out << "tool " << a.id;
        break;
    case Source::Undo:
        out << "Edit > Undo";
        break;
    }
    // Undo and tools never use the ok flag or the seed, so neither is printed for them.
    if (a.source != Source::Undo && a.source != Source::Tool)
        out << (a.ok ? ", OK" : ", Cancel") << ", seed " << a.seed;
    return out.str();
}

// ---- The answers ----

void WalkUi::begin(const Action& action, QSize sizeLimit)
{
    m_action = action;
    m_limit = sizeLimit;
    // Reseeding makes the answers for one action repeat whenever the same seed comes back.
    m_random.seed(action.seed);
}

int WalkUi::pick(int low, int high)
{
    // Guards the empty range, which uniform_int_distribution does not allow; no number is drawn
    // then.
    if (high <= low)
        return low;
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

// A number like the one shown: a whole number from 1 to twice it, kept
// within the walk's size limit so that sizes stay reasonable; a fraction
// scaled by a half to one and a half.
QString WalkUi::numberFor(const QString& current)
{
    bool whole = false;
    const int n = current.trimmed().toInt(&whole);
    if (whole)
        return QString::number(pick(1, std::max(1, std::min(2 * std::max(n, 1), std::max(m_limit.width(), m_limit.height())))));
    bool number = false;
    const double v = current.trimmed().toDouble(&number);
    if (!number)
        return current;
    // Scales by 0.50 to 1.50 in steps of 0.01 and keeps four significant digits: "2.5" with a pick
    // of 20 becomes 1.75.
    return QString::number(v * (0.5 + pick(0, 100) / 100.0), 'g', 4);
}

void WalkUi::setControls(QDialog* dialog)
{
    // A control counts if it is enabled relative to the dialog and not itself hidden.
    const auto usable = [dialog](QWidget* w) { return w->isEnabledTo(dialog) && !w->isHidden(); };
    for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        if (usable(box) && box->count() > 0 && pick(0, 1)) {
            const int index = pick(0, box->count() - 1);
            box->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it
            // is emitted here.
            emit box->activated(index);
        }
    }
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        // About one checkable button in three is clicked, which toggles it.
        if (usable(button) && button->isCheckable() && pick(0, 2) == 0)
            button->click();
    }
    for (CMiniSlider* slider : dialog->findChildren<CMiniSlider*>()) {
        if (usable(slider) && slider->maximum() > slider->minimum() && pick(0, 1)) {
            const int value = pick(slider->minimum(), slider->maximum());
            slider->SetValue(value, true);
            // The slider's onSelectSlider signal is sent with the new value and the slider's id,
            // as the user's change would send it.
            emit slider->onSelectSlider(value, slider->id());
        }
    }
    for (QSlider* slider : dialog->findChildren<QSlider*>()) {
        if (usable(slider) && pick(0, 1))
            slider->setValue(pick(slider->minimum(), slider->maximum()));
    }
    for (QSpinBox* spin : dialog->findChildren<QSpinBox*>()) {
        if (usable(spin) && pick(0, 1))
            spin->setValue(pick(spin->minimum(), std::min(spin->maximum(), spin->minimum() + 100)));
    }
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        // About one editable field in three is changed.
        if (!usable(edit) || edit->isReadOnly() || pick(0, 2) != 0)
            continue;
        const QString text = numberFor(edit->text());
        edit->setText(text);
        // setText does not emit textEdited, so it is emitted here for slots that react to typing.
        emit edit->textEdited(text);
    }
    // A few cells at most: each becomes a window.
    for (const char* name : {"NcolumnsEdit", "NrowsEdit"}) {
        // These fields are set whatever the loop above chose, to 1 to 3 each.
        if (auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name))) {
            const QString text = QString::number(pick(1, 3));
            edit->setText(text);
            emit edit->textEdited(text);
        }
    }
}

int WalkUi::runDialog(QDialog* dialog)
{
    // Counted even when the dialog is declined.
    ++dialogsRun;
    if (!m_action.ok || m_closing)
        return QDialog::Rejected;
    setControls(dialog);
    QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("OKBUTTON"));
    if (!ok)
        ok = dialog->findChild<QPushButton*>(QStringLiteral("OK"));
    // An OK button that is disabled is left alone, and the dialog's result stays as it was; with
    // no OK button at all the dialog is accepted directly.
    if (ok && ok->isEnabled())
        ok->click();
    else if (!ok)
        dialog->accept();
    // A value the dialog refuses leaves it open: the walk cancels it then.
    return dialog->result();
}

UiServices::Button WalkUi::question(QWidget*, const QString& caption, const QString& text, int buttons, Button)
{
    // Every question is recorded, even while closing.
    questions.push_back({caption, text});
    if (m_closing)
        return No;
    if (m_action.ok)
        return (buttons & Yes) ? Yes : (buttons & Ok) ? Ok : No;
    return (buttons & Cancel) ? Cancel : No;
}

QString WalkUi::openFileName(QWidget*, const QString&, const QString&, const QString&)
{
    // Declining or closing gives an empty name.
    return m_action.ok && !m_closing ? m_folder + QStringLiteral("/open.png") : QString();
}

QString WalkUi::saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&)
{
    if (!m_action.ok || m_closing)
        return {};
    static const char* const kTypes[] = {"bi", "gif", "png", "bmp", "jpg"};
    // The counter keeps names distinct within the walk, e.g. save1.gif, save2.png, with the type
    // drawn from the seed.
    return m_folder + QStringLiteral("/save%1.%2").arg(++m_files).arg(QLatin1String(kTypes[pick(0, 4)]));
}

bool WalkUi::printerSetup(QPrinter* printer, QWidget*, int minPage, int maxPage)
{
    ++printerSetups;
    // The offered page range is kept so it can be checked.
    offeredMinPage = minPage;
    offeredMaxPage = maxPage;
    if (!m_action.ok || m_closing)
        return false;
    // Printing goes to a PDF file in the walk's folder.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(m_folder + QStringLiteral("/print%1.pdf").arg(++m_files));
    return true;
}

// ---- The actions ----

std::vector<Action> Choices(const COrvelSubView& view, const COrvelMainWindow& application, bool allowUndo)
{
    std::vector<Action> out;
    // Only commands enabled at the moment of listing are offered.
    for (int id : CommandIds(view, Source::Image)) {
        if (view.commands().action(id)->isEnabled())
            out.push_back({Source::Image, id});
    }
    for (int id : CommandIds(application, Source::Application)) {
        if (application.commands().action(id)->isEnabled())
            out.push_back({Source::Application, id});
    }
    for (const Chord& c : CanvasKeys())
        out.push_back({Source::Key, c.key, c.modifiers});
    for (int g = 0; g < GestureCount; ++g) {
        for (int mods : kGestureModifiers)
            out.push_back({Source::Gesture, g, mods});
    }
    for (int tool : kTools) {
        // The paste-placing tool is offered only while the clipboard holds an image.
        if (tool != COrvelCmd::ToolPlacePaste || COrvelCmd::clipboardHasImage())
            out.push_back({Source::Tool, tool});
    }
    if (allowUndo)
        out.push_back({Source::Undo, 0});
    return out;
}

// Keys, gestures and Undo count as always enabled; commands and the paste tool are checked against
// the current state.
bool Enabled(const Action& a, const COrvelSubView& view, const COrvelMainWindow& application)
{
    switch (a.source) {
    case Source::Image:
    case Source::Application: {
        const QAction* action = CommandAction(a, view, application);
        return action && action->isEnabled();
    }
    case Source::Tool:
        return a.id != COrvelCmd::ToolPlacePaste || COrvelCmd::clipboardHasImage();
    default:
        return true;
    }
}

void Perform(const Action& a, COrvelSubView& view, COrvelMainWindow& application)
{
    COrvelCmd& canvas = *view.canvas();
    switch (a.source) {
    case Source::Image:
    case Source::Application:
        // Expects a command that Enabled accepted; the const_cast lets the looked-up action be
        // triggered, which runs its slot.
        const_cast<QAction*>(CommandAction(a, view, application))->trigger();
        break;
    case Source::Key:
        PerformKey(a, canvas);
        break;
    case Source::Gesture:
        PerformGesture(a, canvas);
        break;
    case Source::Tool:
        // Tools are chosen through the application window's cabinet.
        application.setCabinetTool(a.id);
        break;
    case Source::Undo:
        // Undo always goes through the image window's own command.
        view.commands().action(COrvelSubView::IdEditUndo)->trigger();
        break;
    }
}

} // namespace walk
