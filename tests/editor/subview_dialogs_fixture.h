#pragma once
// Image windows whose option dialogs are scripted through UiServices: the
// dialog is shown, its own controls are set as the user sets them, and its
// OK or Cancel button is clicked. A twin window of the same document takes
// the canvas command directly, so both can be compared.

#include "canvas/canvas_fixture.h"
#include "controls/dialog_fixture.h"

#include "controls/minislider.h"
#include "editor/canvas/canvas_command.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <functional>

namespace dialogcmdtest {

using canvastest::EngineRender;
using canvastest::MakePattern;
using V = COrvelSubView;
using Words = std::vector<int32_t>;

// Everything a dialog command can change, seen from outside.
struct DocState {
    std::vector<QImage> frames;     // each frame as rendered, the current one from its working copy
    std::vector<int> frameColours;  // each frame's colour count
    std::vector<CGeoPoint> offsets; // each frame's place on the canvas
    int canvasWidth = 0;
    int canvasHeight = 0;
    int width = 0;
    int height = 0;
    int frame = 0;
    int channel = 0;
    bool hasAlpha = false;
    QImage alpha;                   // the current frame's alpha plane
    std::vector<uint32_t> palette;
    int undoCount = 0;
    QString undoName;
    int selectionKind = 0;
    CGeoRect selection;
    bool floating = false;
    int angle = 0;
    QImage floatingPixels;

    bool operator==(const DocState&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const DocState& s)
{
    return os << s.width << "x" << s.height << " frame " << s.frame << "/" << s.frames.size() << " channel "
              << s.channel << " palette " << s.palette.size() << " undo " << s.undoCount << " "
              << s.undoName.toStdString() << " selection " << s.selectionKind << " floating " << s.floating
              << " angle " << s.angle;
}

inline DocState Observe(COrvelCmd& canvas)
{
    ImageBoard& d = *canvas.document();
    DocState s;
    for (int f = 0; f < d.FrameCount(); ++f) {
        CGeoRect out;
        const bool current = f == d.CurrentFrame();
        s.frames.push_back(current ? EngineRender(d) : d.RenderFrame(out, f).convertToFormat(QImage::Format_RGB32));
        s.frameColours.push_back(current ? d.PaletteCount() : d.GetPaletteCount(d.PlaneIndex(f, 0)));
        CGeoPoint offset;
        d.GetFrameOffset(offset, f);
        s.offsets.push_back(offset);
    }
    s.canvasWidth = d.CanvasWidth();
    s.canvasHeight = d.CanvasHeight();
    s.width = d.Width();
    s.height = d.Height();
    s.frame = d.CurrentFrame();
    s.channel = d.CurrentChannel();
    s.hasAlpha = d.HasChannel(-1);
    if (s.hasAlpha) {
        const int channel = d.CurrentChannel();
        d.ChangeChannel(1);
        s.alpha = d.Render();
        d.ChangeChannel(channel);
    }
    for (int i = 0; i < d.PaletteCount(); ++i)
        s.palette.push_back(d.Palette()[i].Color());
    s.undoCount = d.UndoCount();
    s.undoName = canvas.undoName();
    const CSelection& selection = canvas.selection();
    s.selectionKind = selection.kind;
    s.selection = selection.rect;
    s.floating = selection.IsFloating();
    s.angle = selection.angle;
    if (s.floating)
        s.floatingPixels = selection.floating->Render();
    return s;
}

// A document set-up after the 24-bit pattern is drawn.
using Prepare = std::function<void(COrvelCmd&)>;
// Sets a dialog's controls.
using Controls = std::function<void(QDialog*)>;

// Runs against the dialog as the user does: shows it, sets its controls and
// clicks the named button, then lets read take what it hands on; returns
// what exec would.
inline std::function<int(QDialog*)> Script(Controls set, const char* button, Controls read = nullptr)
{
    return [set = std::move(set), button, read = std::move(read)](QDialog* dialog) {
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        if (set)
            set(dialog);
        dlgtest::Click(dialog, button);
        if (read)
            read(dialog);
        return dialog->result();
    };
}

// The dialog's slider of the id.
inline CMiniSlider* SliderOf(QDialog* d, int id)
{
    for (CMiniSlider* s : d->findChildren<CMiniSlider*>()) {
        if (s->id() == id)
            return s;
    }
    ADD_FAILURE() << "no slider " << id;
    return nullptr;
}

template <class Dialog>
Dialog* As(QDialog* dialog)
{
    auto* d = qobject_cast<Dialog*>(dialog);
    EXPECT_NE(d, nullptr) << dialog->metaObject()->className();
    return d;
}

template <class Control = QAbstractButton>
Control* ByText(QWidget* parent, const char* text)
{
    for (Control* c : parent->findChildren<Control*>()) {
        if (c->text() == QLatin1String(text))
            return c;
    }
    ADD_FAILURE() << "no control " << text;
    return nullptr;
}

} // namespace dialogcmdtest

class DialogCommandTest : public ImageWindowTest {
protected:
    // A shown image window of a width x height pattern, set up further, active.
    COrvelSubView* Window(const dialogcmdtest::Prepare& setup, int width = 40, int height = 30, bool activate = true)
    {
        COrvelSubView* view = m_window->createSubView(CDocumentSource::blank(nullptr), QString());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        COrvelCmd& canvas = *view->canvas();
        dialogcmdtest::MakePattern(*canvas.document(), width, height);
        if (setup)
            setup(canvas);
        canvas.refreshAfterResize();
        canvas.markAllChanged(false);
        canvas.stateChanged();
        if (activate) {
            Activate(view);
            canvas.setFocus();
        }
        return view;
    }
    // The twin takes the command directly; not activated.
    COrvelSubView* Twin(const dialogcmdtest::Prepare& setup, int width = 40, int height = 30)
    {
        return Window(setup, width, height, false);
    }
    static void Trigger(COrvelSubView* view, int id)
    {
        QAction* action = view->commands().action(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }
    static void Send(COrvelSubView* twin, int undoId, int undoFlags, int code, const dialogcmdtest::Words& block)
    {
        twin->canvas()->beginUndoStep(undoId, undoFlags);
        twin->canvas()->executeCommand(code, block.data(), int(block.size() * sizeof(int32_t)));
    }
};
