// The canvas commands on the selection: clipboard and edit commands,
// selection commands, and the rotations and flips of
// the image or of the floating selection. Each begins its undo step once
// and sends its command to the executor.

#include "editor/canvas/canvas.h"

#include "editor/canvas/canvas_command.h"
#include "editor/clipboardpicture.h"
#include "editor/mainedit.h"
#include "engine/imageboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstring>

// ---- Clipboard and edit ----

// The floating picture, at its own depth and with its own palette, or
// transparent outside the selection's shape with every pixel keeping its
// own colour. A fixed selection is lifted into a copy, so that the
// selection itself never floats.
int COrvelCmd::copySelection()
{
    if (!m_document || !m_selection.IsValid())
        return 0;
    QImage picture;
    if (selectionPicture(picture) && !picture.isNull())
        QGuiApplication::clipboard()->setImage(picture);
    return 1;
}

bool COrvelCmd::selectionPicture(QImage& picture)
{
    if (m_selection.IsFloating()) {
        picture = m_selection.CopyPicture();
        return true;
    }
    const CGeoRect r = clampRectToImage(m_selection.OrderedRect());
    if (r.IsEmpty())
        return true;
    CSelection lifted(m_selection);
    if (!lifted.FloatPixels(*m_document, r, 0))
        return false;
    picture = lifted.CopyPicture();
    return true;
}

// An erase that changes no pixel (a selection off the image, or of the
// background already) keeps no step.
int COrvelCmd::cutSelection()
{
    if (!hasFixedSelection())
        return 0;
    const int64_t since = m_document->TopUndoSerial();
    if (!beginCommandStep(UndoIdErase, UndoPixels))
        return 0;
    // Memory that refuses the copy or the erase leaves the image, the
    // clipboard and the undo list as they were.
    QImage picture;
    const bool copied = selectionPicture(picture);
    m_selection.BuildMask();
    if (copied && eraseSelectionArea()) {
        if (!picture.isNull())
            QGuiApplication::clipboard()->setImage(picture);
    } else {
        takeBackCommandStep();
    }
    dropUnchangedSteps(since);
    stateChanged();
    return 1;
}

int COrvelCmd::deleteSelection()
{
    if (!m_document)
        return 0;
    if (hasFloatingSelection()) {
        endSelection(true);
        return 1;
    }
    const int64_t since = m_document->TopUndoSerial();
    // Without memory for its step, or for the erase, nothing is erased and
    // no step stays.
    if (m_selection.IsValid()) {
        if (!beginCommandStep(UndoIdErase, UndoPixels))
            return 0;
        m_selection.BuildMask();
        if (!eraseSelectionArea())
            takeBackCommandStep();
    } else {
        if (!beginCommandStep(UndoIdEraseAll, UndoPixels))
            return 0;
        CGeoRect r(0, 0, m_document->Width(), m_document->Height());
        if (m_document->DrawRectangle(r, 0x45000000, m_document->GetBackgroundIndex(-1), true))
            markChanged(CGeoRect(0, 0, m_document->Width(), m_document->Height()), true);
        else
            takeBackCommandStep();
    }
    dropUnchangedSteps(since);
    stateChanged();
    return 1;
}

void COrvelCmd::startPaste()
{
    if (g_mainEdit)
        g_mainEdit->SetCabinetTool(CMainEdit::ToolPlacePaste);
}

bool COrvelCmd::clipboardHasImage()
{
    return ClipboardPictureHasWidth();
}

int COrvelCmd::cropToSelection()
{
    if (!hasFixedSelection())
        return 0;
    const CGeoRect r = m_selection.OrderedRect();
    const int32_t block[4] = {r.left, r.top, r.right, r.bottom};
    return runCommand(UndoIdCrop, kUndoEveryPlaneWhole, CanvasCrop, block, sizeof block);
}

int COrvelCmd::strokeSelection()
{
    if (!hasFixedSelection())
        return 0;
    const int32_t block[3] = {g_mainEdit ? g_mainEdit->GetBrushFlag() : 0,
                              int32_t(g_mainEdit ? g_mainEdit->GetForeColor() : 0),
                              g_mainEdit ? g_mainEdit->GetSoftEdge() : 0};
    runCommand(UndoIdStroke, UndoPixels, CanvasStroke, block, sizeof block);
    return 1;
}

// ---- Selection commands ----

void COrvelCmd::sendSelect(int undoId, int kind)
{
    if (!putDownSelection())
        return;
    const int32_t block = kind;
    runCommand(undoId, UndoSelection, CanvasSelect, &block, sizeof block);
}

void COrvelCmd::selectAll() { sendSelect(UndoIdSelectAll, SelectAllKind); }
void COrvelCmd::selectNone() { sendSelect(UndoIdFreeSelect, SelectNoneKind); }
void COrvelCmd::selectInverse() { sendSelect(UndoIdReverseSelect, SelectInvertKind); }

int COrvelCmd::resizeSelection(int dLeft, int dTop, int dRight, int dBottom)
{
    if (!m_selection.IsValid()) {
        // Nothing to resize; the information cabinet is still told there is none.
        showSelectionRect();
        return 1;
    }
    if (m_selection.IsFloating()) {
        changeOverlay(*m_floatingOverlay, [&] {
            toggleOutline(m_selection, false);
            m_selection.ResizeEdges(dLeft, dTop, dRight, dBottom, false);
            toggleOutline(m_selection, true);
        });
    } else {
        moveSelectionEdges(dLeft, dTop, dRight, dBottom);
    }
    showSelectionRect();
    stateChanged();
    return 1;
}

int COrvelCmd::moveSelectionEdges(int dLeft, int dTop, int dRight, int dBottom)
{
    toggleOutline(m_selection, false);
    m_selection.ResizeEdges(dLeft, dTop, dRight, dBottom, false);
    if (m_selection.IsValid())
        toggleOutline(m_selection, true);
    showSelectionRect();
    stateChanged();
    return 1;
}

int COrvelCmd::moveFloating(int dx, int dy)
{
    if (!m_selection.IsValid())
        return 1;
    const CGeoPoint pointer = m_pointerPoint;
    const CGeoPoint corner = m_selection.OrderedRect().TopLeft();
    m_pointerPoint = corner;
    moveResizeSelection(CGeoPoint(corner.x + dx, corner.y + dy), 15, m_selection.IsFloating());
    // A drag of the pixels under the button goes on from the pointer, the
    // step added: taken from the corner, it would make them jump there.
    if (m_buttonDown)
        m_pointerPoint = pointer;
    return 1;
}

// ---- Rotations and flips ----

void COrvelCmd::dropLift(int64_t step)
{
    // The copy lifted goes; the pixels under it were never taken.
    anchorSelection(true);
    if (m_document->TopUndoSerial() == step) {
        giveBackWhatTopStepFound();
        m_document->DiscardUndoStep();
    }
    showSelectionRect();
    stateChanged();
}

// The executor begins the step: the image's own, or the lift of a selection.
void COrvelCmd::sendRotate(int word)
{
    const int32_t block = word;
    runCommand(0, 0, CanvasRotate, &block, sizeof block);
}

void COrvelCmd::rotate180() { sendRotate(RotateHalfTurn); }
void COrvelCmd::flipHorizontal() { sendRotate(FlipHorizontal); }
void COrvelCmd::flipVertical() { sendRotate(FlipVertical); }
void COrvelCmd::rotate90() { sendRotate(RotateQuarter); }
void COrvelCmd::rotate90Counter() { sendRotate(RotateQuarterCounter); }
void COrvelCmd::rotate1() { sendRotate(RotateOne); }
void COrvelCmd::rotate10() { sendRotate(RotateTen); }
void COrvelCmd::rotate1Counter() { sendRotate(RotateOneCounter); }
void COrvelCmd::rotate10Counter() { sendRotate(RotateTenCounter); }

namespace {

// The floating selection's new angle for a rotate word, from angle a.
int TurnedAngle(int a, int code)
{
    const auto wrap = [](int v) { return v < 0 ? v + 3600 : v > 3599 ? v - 3600 : v; };
    switch (code) {
    case RotateHalfTurn:
        return wrap(a + 1800);
    case RotateQuarter:
        return wrap(a - 900);
    case RotateQuarterCounter:
        return wrap(a + 900);
    case RotateOne:
        return wrap(a - 10);
    case RotateTen:
        return wrap(a - 100);
    case RotateOneCounter:
        return wrap(a + 10);
    case RotateTenCounter:
        return wrap(a + 100);
    default:
        return code;
    }
}

} // namespace

int COrvelCmd::rotateSelection(int code)
{
    bool refused = false;
    return turnSelection(code, refused);
}

int COrvelCmd::turnSelection(int code, bool& refused)
{
    refused = false;
    if (!hasFloatingSelection())
        return 0;
    if (code == FlipHorizontal || code == FlipVertical) {
        changeOverlay(*m_floatingOverlay, [&] {
            toggleOutline(m_selection, false);
            // The two edges change places, whichever way the rectangle lies now.
            const CGeoRect& r = m_selection.rect;
            if (code == FlipHorizontal)
                refused = !m_selection.ResizeEdges(r.Width(), 0, -r.Width(), 0, true);
            else
                refused = !m_selection.ResizeEdges(0, r.Height(), 0, -r.Height(), true);
            toggleOutline(m_selection, true);
        });
        showSelectionRect();
        stateChanged();
        return 1;
    }
    const int angle = TurnedAngle(m_selection.angle, code);
    if (angle == m_selection.angle)
        return 0;
    changeOverlay(*m_floatingOverlay, [&] {
        toggleOutline(m_selection, false);
        refused = !m_selection.SetAngle(angle, 0, true);
        toggleOutline(m_selection, true);
    });
    showSelectionRect();
    stateChanged();
    return 0;
}
