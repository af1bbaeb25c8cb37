// The canvas commands on the selection and the view: clipboard and edit
// commands, zoom fits, selection commands, and the rotations and flips of
// the image or of the floating selection. Each begins its undo step once
// and sends its command to the executor.

#include "editor/canvas/canvas.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/imageboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>

// ---- Clipboard and edit ----

int COrvelCmd::copySelection()
{
    if (!m_selection.IsValid())
        return 0;
    copySelectionToClipboard();
    return 1;
}

int COrvelCmd::cutSelection()
{
    if (!hasFixedSelection())
        return 0;
    beginUndoStep(UndoErase, UndoPixels);
    copySelection();
    m_selection.BuildMask();
    eraseSelectionArea();
    stateChanged();
    return 1;
}

int COrvelCmd::deleteSelection()
{
    if (!m_document)
        return 0;
    if (hasFloatingSelection()) {
        anchorSelection(true);
        toggleOutline(m_selection, false);
        m_selection.Clear();
        showSelectionRect();
    } else if (m_selection.IsValid()) {
        beginUndoStep(UndoErase, UndoPixels);
        m_selection.BuildMask();
        eraseSelectionArea();
    } else {
        beginUndoStep(UndoEraseAll, UndoPixels);
        CGeoRect r(0, 0, m_document->Width(), m_document->Height());
        if (m_document->DrawRectangle(r, 0x45000000, m_document->GetBackgroundIndex(-1), true))
            markChanged(CGeoRect(0, 0, m_document->Width(), m_document->Height()), true);
    }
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
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage() && QGuiApplication::clipboard()->image().width() > 0;
}

void COrvelCmd::takePictureAlpha(ImageBoard& document, const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return;
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    bool opaque = true;
    for (int y = 0; y < straight.height() && opaque; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width() && opaque; ++x)
            opaque = qAlpha(row[x]) == 255;
    }
    if (opaque || !document.AddChannelToCurrent())
        return;
    for (int y = 0; y < straight.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            document.SetPixel(x, y, uint32_t(qAlpha(row[x])));
    }
    document.ChangeChannel(0);
}

int COrvelCmd::cropToSelection()
{
    if (!hasFixedSelection())
        return 0;
    beginUndoStep(UndoCrop, UndoPixels | UndoGeometry | UndoPosition | UndoBothPlanes);
    const CGeoRect r = m_selection.OrderedRect();
    const int32_t block[4] = {r.left, r.top, r.right, r.bottom};
    return executeCommand(CanvasCrop, block, sizeof block);
}

int COrvelCmd::strokeSelection()
{
    if (!hasFixedSelection())
        return 0;
    beginUndoStep(UndoStroke, UndoPixels);
    const int32_t block[3] = {g_mainEdit ? g_mainEdit->GetBrushFlag() : 0,
                              int32_t(g_mainEdit ? g_mainEdit->GetForeColor() : 0),
                              g_mainEdit ? g_mainEdit->GetSoftEdge() : 0};
    executeCommand(CanvasStroke, block, sizeof block);
    return 1;
}

// ---- Zoom ----

void COrvelCmd::zoomFitWidth()
{
    if (m_document)
        zoomToFit(CGeoRect(0, 0, m_document->CanvasWidth(), m_document->CanvasHeight()), FitWidth);
}

void COrvelCmd::zoomFitHeight()
{
    if (m_document)
        zoomToFit(CGeoRect(0, 0, m_document->CanvasWidth(), m_document->CanvasHeight()), FitHeight);
}

// ---- Selection commands ----

void COrvelCmd::selectAll()
{
    beginUndoStep(UndoSelectAll, UndoSelection);
    const int32_t kind = SelectAllKind;
    executeCommand(CanvasSelect, &kind, sizeof kind);
}

void COrvelCmd::selectNone()
{
    beginUndoStep(UndoFreeSelect, UndoSelection);
    const int32_t kind = SelectNoneKind;
    executeCommand(CanvasSelect, &kind, sizeof kind);
}

void COrvelCmd::selectInverse()
{
    beginUndoStep(UndoReverseSelect, UndoSelection);
    const int32_t kind = SelectInvertKind;
    executeCommand(CanvasSelect, &kind, sizeof kind);
}

int COrvelCmd::resizeSelection(int dLeft, int dTop, int dRight, int dBottom)
{
    if (!m_selection.IsValid())
        return 1;
    if (m_selection.IsFloating()) {
        hideFloating();
        toggleOutline(m_selection, false);
        m_selection.ResizeEdges(dLeft, dTop, dRight, dBottom, false);
        toggleOutline(m_selection, true);
        showFloating();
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
    const CGeoPoint corner = m_selection.OrderedRect().TopLeft();
    m_pointerPoint = corner;
    moveResizeSelection(CGeoPoint(corner.x + dx, corner.y + dy), 15, m_selection.IsFloating());
    return 1;
}

// ---- Rotations and flips ----

void COrvelCmd::sendRotate(int word)
{
    const int32_t block = word;
    executeCommand(CanvasRotate, &block, sizeof block);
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
    if (!hasFloatingSelection())
        return 0;
    if (code == FlipHorizontal || code == FlipVertical) {
        hideFloating();
        toggleOutline(m_selection, false);
        // The two edges change places, whichever way the rectangle lies now.
        const CGeoRect& r = m_selection.rect;
        if (code == FlipHorizontal)
            m_selection.ResizeEdges(r.Width(), 0, -r.Width(), 0, true);
        else
            m_selection.ResizeEdges(0, r.Height(), 0, -r.Height(), true);
        toggleOutline(m_selection, true);
        showSelectionRect();
        showFloating();
        stateChanged();
        return 1;
    }
    const int angle = TurnedAngle(m_selection.angle, code);
    if (angle == m_selection.angle)
        return 0;
    hideFloating();
    toggleOutline(m_selection, false);
    m_selection.SetAngle(angle, 0, true);
    showSelectionRect();
    toggleOutline(m_selection, true);
    showFloating();
    stateChanged();
    return 0;
}
