// The keys the canvas takes while it has the keyboard: Space as a temporary
// hand, the modifiers of the selection tools, arrow nudges of a selection,
// Escape and Return, page keys for scrolling and frames, and a few
// Ctrl+Alt and Ctrl+Shift shortcuts. Menu accelerators and tool letters are
// the image window's.

#include "editor/canvas/canvas_toolparts.h"

#include "editor/mainedit.h"
#include "editor/mainwindow.h"
#include "engine/imageboard.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace {

constexpr int kCtrlAlt = COrvelCmd::ModCtrl | COrvelCmd::ModAlt;
constexpr int kCtrlShift = COrvelCmd::ModCtrl | COrvelCmd::ModShift;

// Cursor choices of the view.
constexpr int kHandCursor = COrvelCmd::CursorTool + 26;
constexpr int kToolCursor = -1;

int ModifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return COrvelCmd::ModShift;
    case Qt::Key_Control:
        return COrvelCmd::ModCtrl;
    case Qt::Key_Alt:
        return COrvelCmd::ModAlt;
    default:
        return 0;
    }
}

} // namespace

void COrvelCmd::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const int mods = mapModifiers(e->modifiers());
    if (key == Qt::Key_Space) {
        m_temporaryHand = true;
        takeUpHandShift();
        setViewCursor(kHandCursor);
        return;
    }
    if (const int bit = ModifierOfKey(key)) {
        if (IsSelectionTool(currentTool())) {
            // The key's own bit, whether or not the platform already counts it.
            m_modifiers = mods | bit;
            setViewCursor(kToolCursor);
        }
        return;
    }
    if (m_selection.IsValid() && nudgeSelection(key, mods))
        return;

    switch (key) {
    case Qt::Key_Exclam:
        if (mods == kCtrlShift)
            return rotate10Counter();
        break;
    case Qt::Key_At:
        if (mods == kCtrlShift)
            return rotate10();
        break;
    case Qt::Key_Equal:
        if (mods == ModCtrl) {
            enlargeSelection();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (!IsSelectionTool(currentTool())) {
            if (currentTool() == ToolBucket && gradientKind())
                endGradient();
        } else if (m_selection.IsValid()) {
            endSelection(true);
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Put down as a step of its own: undo brings the pixels back floating.
        if (hasFloatingSelection() && putDownSelection())
            endSelection(false);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const bool down = key == Qt::Key_PageDown;
        if (mods & ModCtrl) {
            down ? nextFrame() : previousFrame();
        } else {
            const int kind = (down ? 4 : 3) - (mods & ModShift ? 2 : 0);
            if (mods & ModAlt)
                scrollHorizontalStep(kind);
            else
                scrollVerticalStep(kind);
        }
        return;
    }
    default:
        break;
    }
    if (mods == kCtrlAlt && key >= Qt::Key_A && key <= Qt::Key_Z) {
        switch (key) {
        case Qt::Key_A:
            activateAlphaChannel();
            return;
        case Qt::Key_I:
            activateImageChannel();
            return;
        case Qt::Key_M:
            toggleAlphaShown();
            return;
        case Qt::Key_N:
            toggleImageShown();
            return;
        case Qt::Key_D:
            cropToSelection();
            return;
        case Qt::Key_C:
            QMetaObject::invokeMethod(m_imageWindow, "slotImageBrightness");
            return;
        case Qt::Key_H:
            QMetaObject::invokeMethod(m_imageWindow, "slotImageLevel");
            return;
        case Qt::Key_L:
            QMetaObject::invokeMethod(m_imageWindow, "slotImageColor");
            return;
        case Qt::Key_V:
            if (g_mainWindow)
                g_mainWindow->slotFilePasteNew();
            return;
        default:
            break;
        }
    }
    e->ignore();
}

void COrvelCmd::keyReleaseEvent(QKeyEvent* e)
{
    if (e->isAutoRepeat()) {
        e->ignore();
        return;
    }
    const int key = e->key();
    if (key == Qt::Key_Space) {
        m_temporaryHand = false;
        if (currentTool() != ToolHand)
            setHandShiftAside();
        setViewCursor(kToolCursor);
        return;
    }
    if (const int bit = ModifierOfKey(key)) {
        if (IsSelectionTool(currentTool())) {
            m_modifiers = mapModifiers(e->modifiers()) & ~bit;
            setViewCursor(kToolCursor);
        }
        return;
    }
    e->ignore();
}

int COrvelCmd::nudgeSelection(int key, int modifiers)
{
    int dx = 0;
    int dy = 0;
    const int step = modifiers & ModShift ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    default:
        return 0;
    }
    if (m_selection.IsFloating() || (modifiers & ModCtrl)) {
        if (!m_selection.IsFloating())
            liftSelection((modifiers & ModAlt) != 0);
        // Pixels that memory could not lift stay, and so does their outline.
        if (m_selection.IsFloating())
            moveFloating(dx, dy);
    } else {
        moveSelectionEdges(dx, dy, dx, dy);
    }
    return 1;
}

namespace {

// A page is the canvas's length in image units (at least 1), a tenth step a
// tenth of it (at least 1); kinds 1 and 3 go back. The view scrolls by the
// step taken as view pixels, but never by more than it shows: below 100
// percent a page would pass over part of the picture.
int StepPixels(const COrvelCmd& canvas, int kind, int length, int visible)
{
    const int page = std::max(canvas.toImageLength(length), 1);
    const int step = std::min(kind <= 2 ? std::max(page / 10, 1) : page, std::max(visible, 1));
    return kind == 1 || kind == 3 ? -step : step;
}

} // namespace

void COrvelCmd::scrollVerticalStep(int kind)
{
    scrollByPixels(0, StepPixels(*this, kind, height(), viewport()->height()));
}

void COrvelCmd::scrollHorizontalStep(int kind)
{
    scrollByPixels(StepPixels(*this, kind, width(), viewport()->width()), 0);
}
