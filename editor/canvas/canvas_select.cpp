// The selection tools: free-hand, rectangle, ellipse, select wizard and
// polygon shapes, joined to the selection by replacing, adding (Shift) or
// subtracting (Alt), with the optional lasso refinement; dropping a
// selection; the path in progress and the polygon's rubber line.

#include "editor/canvas/canvas_toolparts.h"

#include "editor/mainedit.h"
#include "engine/imageboard.h"
#include "foundation/core/units.h"

#include <QPainter>

// ---- Press, drag, release ----

void COrvelCmd::selectionPress(int tool, int bits, const CGeoPoint& point)
{
    const bool floating = m_selection.IsFloating();
    // A handle left from a selection dropped under a resting pointer is none.
    const int handle = m_selection.IsValid() ? m_handle : 0;
    if (handle > 0 && (floating || (bits & ModCtrl))) {
        // The drag moves or resizes the lifted pixels.
        if (!floating)
            floatSelection((bits & ModAlt) != 0, point);
        m_pointerPoint = point;
        return;
    }
    if (handle > 0 && !(bits & (ModCtrl | ModShift | ModAlt))) {
        // The drag moves or resizes the outline only.
        m_combineMode = CombineMoveOutline;
        m_pointerPoint = point;
        return;
    }
    if (!(tool == ToolSelectPolygon && m_polygonState == 1)) {
        m_combineMode = (bits & ModShift) ? CombineAdd : (bits & ModAlt) ? CombineSubtract : CombineReplace;
        if (floating) {
            // Put down as a step of its own: undo brings the pixels back
            // floating. Without the memory for it the press does nothing.
            if (!putDownSelection())
                return;
            if (m_combineMode == CombineReplace) {
                toggleOutline(m_selection, false);
                m_selection.Clear();
            }
        }
    }
    if (tool == ToolSelectWizard) {
        wizardPress(point);
        return;
    }
    // A shape starts on the plane: a press in the margin takes the nearest pixel.
    const CGeoPoint start = clampToImage(point);
    m_wandSeed = start;
    switch (tool) {
    case ToolSelectFree:
        m_selectionPath.Release();
        m_polygonState = 1;
        clearDrawnSelection();
        m_selectionPath.AddPointAutoClose(start, 1);
        m_drawnSelection.SetPolygon(m_selectionPath);
        setPathShown(true);
        m_anchorPoint = start;
        m_pathPressed = true;
        break;
    case ToolSelectPolygon:
        polygonSelectionPress(start);
        return;
    default:
        clearDrawnSelection();
        m_drawnSelection.SetRect(start.x, start.y, start.x, start.y, CSelection::KindNone);
        m_lastMovePoint = CGeoPoint(-1, -1);
        m_dragAnchor = m_dragPoint = start;
        break;
    }
}

void COrvelCmd::wizardPress(const CGeoPoint& point)
{
    CGeoRect area;
    const QImage mask = floodMask(point, area);
    clearDrawnSelection();
    if (!mask.isNull())
        m_drawnSelection.SetMask(mask, area);
    else
        m_drawnSelection.SetRect(0, 0, m_document->Width() - 1, m_document->Height() - 1, CSelection::KindRect);
    if (!beginUndoStep(UndoIdSelectWizard, UndoSelection)) {
        clearDrawnSelection();
        return;
    }
    toggleOutline(m_selection, false);
    m_selection.Combine(m_drawnSelection, m_combineMode, m_document->Width(), m_document->Height());
    m_drawnSelection.Clear();
    toggleOutline(m_selection, m_selection.IsValid());
    showSelectionRect();
    m_handle = hitTestHandle(point);
}

void COrvelCmd::polygonSelectionPress(const CGeoPoint& point)
{
    if (m_polygonState != 1) {
        const int bits = m_modifiers;
        m_combineMode = (bits & ModShift) ? CombineAdd : (bits & ModAlt) ? CombineSubtract : CombinePolygonReplace;
        m_selectionPath.Release();
        m_polygonState = 1;
        clearDrawnSelection();
    }
    bool closed = false;
    changeOverlay(*m_pathOverlay, [&] {
        closed = m_selectionPath.AddPointAutoClose(point, 1) != 0;
        m_outlineDrawn = true;
    });
    m_drawnSelection.SetPolygon(m_selectionPath);
    if (closed) {
        closePolygonSelection();
        return;
    }
    m_dragPoint = m_anchorPoint = point;
    setRubberLine(true);
}

void COrvelCmd::selectionDrag(int tool, const CGeoPoint& point)
{
    if (m_selection.IsFloating()) {
        moveResizeSelection(point, m_handle, true);
        return;
    }
    if (m_combineMode == CombineMoveOutline) {
        moveResizeSelection(point, m_handle, false);
        return;
    }
    if (tool == ToolSelectFree) {
        // With no path under way the drag goes on with a fresh one, which the
        // release selects: a right click or an undo emptied the path, or a
        // right click dropped the lifted pixels the drag moved (the path is
        // then an earlier selection's). A path of the press point alone,
        // which a right click keeps, goes on from that point.
        if (m_polygonState != 1) {
            if (!m_pathPressed)
                m_selectionPath.Release();
            m_polygonState = 1;
        }
        changeOverlay(*m_pathOverlay, [&] {
            m_selectionPath.AddPointAutoClose(point, 0);
            m_outlineDrawn = true;
        });
        m_drawnSelection.SetPolygon(m_selectionPath);
        m_anchorPoint = point;
    } else if (IsBoxSelection(tool)) {
        CGeoPoint corner = (m_modifiers & ModCtrl) ? constrainSquare(m_dragAnchor, point) : point;
        corner = clampToImage(corner);
        toggleOutline(m_drawnSelection, false);
        m_drawnSelection.SetRect(m_dragAnchor.x, m_dragAnchor.y, corner.x, corner.y,
                                 tool == ToolSelectRect ? CSelection::KindRect : CSelection::KindEllipse);
        m_dragPoint = corner;
        if (m_active && g_mainEdit)
            g_mainEdit->ShowRect(m_dragAnchor, corner);
        toggleOutline(m_drawnSelection, true);
    }
}

void COrvelCmd::selectionRelease(int tool, int bits, const CGeoPoint& point)
{
    if (m_selection.IsFloating()) {
        moveResizeSelection(point, m_handle, true);
    } else if (m_combineMode == CombineMoveOutline) {
        moveResizeSelection(point, m_handle, false);
    } else if (tool == ToolSelectFree || tool == ToolSelectRect || tool == ToolSelectEllipse) {
        if (tool == ToolSelectFree) {
            closeSelectionPath();
        } else if (m_drawnSelection.IsValid()) {
            toggleOutline(m_drawnSelection, false);
            CGeoPoint corner = (bits & ModCtrl) ? constrainSquare(m_dragAnchor, point) : point;
            corner = clampToImage(corner);
            m_drawnSelection.SetRect(m_dragAnchor.x, m_dragAnchor.y, corner.x, corner.y,
                                     tool == ToolSelectRect ? CSelection::KindRect : CSelection::KindEllipse);
        }
        combineDrawnSelection(UndoIdSelect);
    } else {
        // The select wizard joined on its press; a polygon keeps its mode
        // until the click that closes it.
        return;
    }
    m_combineMode = CombineReplace;
}

void COrvelCmd::combineDrawnSelection(int undoId)
{
    if (g_mainEdit && g_mainEdit->GetLasso())
        lassoRefine();
    if (!beginUndoStep(undoId, UndoSelection)) {
        clearDrawnSelection();
        return;
    }
    toggleOutline(m_selection, false);
    m_selection.Combine(m_drawnSelection, m_combineMode, m_document->Width(), m_document->Height());
    clearDrawnSelection();
    toggleOutline(m_selection, m_selection.IsValid());
    showSelectionRect();
}

void COrvelCmd::closeSelectionPath()
{
    setPathShown(false);
    m_selectionPath.ClosePolygon();
    m_polygonState = 0;
    m_selectionPath.EndPolygon();
    m_drawnSelection.SetPolygon(m_selectionPath);
}

void COrvelCmd::closePolygonSelection()
{
    setRubberLine(false);
    closeSelectionPath();
    combineDrawnSelection(UndoIdSelectPolygon);
    endPendingFigure();
}

void COrvelCmd::dropSelection()
{
    if (m_selection.IsValid()) {
        endSelection(true);
        return;
    }
    setRubberLine(false);
    // A path of one point is no shape yet: it stays.
    if (m_drawnSelection.kind != CSelection::KindNone) {
        setPathShown(false);
        m_selectionPath.Release();
    }
    m_polygonState = 0;
    clearDrawnSelection();
    showSelectionRect();
    stateChanged();
}

void COrvelCmd::endSelection(bool discard)
{
    if (m_selection.IsFloating())
        anchorSelection(discard);
    toggleOutline(m_selection, false);
    m_selection.Clear();
    showSelectionRect();
    stateChanged();
}

void COrvelCmd::clearDrawnSelection()
{
    if (m_drawnSelection.outlineVisible)
        toggleOutline(m_drawnSelection, false);
    m_drawnSelection.Clear();
}

// ---- Lasso refinement and the flood region ----

void COrvelCmd::lassoRefine()
{
    const int kind = m_drawnSelection.kind;
    if (kind != CSelection::KindRect && kind != CSelection::KindEllipse && kind != CSelection::KindPolygon)
        return;
    const CGeoRect r = m_drawnSelection.OrderedRect();
    m_drawnSelection.ConvertToMask(r);
    if (m_drawnSelection.mask.isNull())
        return;
    m_document->MagicWand(m_wandSeed, m_drawnSelection.mask, r, g_mainEdit ? g_mainEdit->GetTolerance() : 0);
    m_drawnSelection.RebuildOutline();
}

QImage COrvelCmd::floodMask(const CGeoPoint& point, CGeoRect& out)
{
    if (!m_document || !insidePlane(point))
        return QImage();
    QImage mask(m_document->Width(), m_document->Height(), QImage::Format_RGB32);
    if (mask.isNull())
        return mask;
    mask.fill(0);
    if (!m_document->FloodFill(point, 0xFFFFFF, 0x1000000, g_mainEdit ? g_mainEdit->GetTolerance() : 0, out, &mask))
        return QImage();
    return mask.copy(out.ToQRect());
}

// ---- The path in progress and the rubber line ----

void COrvelCmd::setPathShown(bool shown)
{
    changeOverlay(*m_pathOverlay, [&] { m_outlineDrawn = shown; });
}

void COrvelCmd::setRubberLine(bool shown)
{
    changeOverlay(*m_pathOverlay, [&] { m_rubberLineShown = shown; });
}

QRegion COrvelCmd::pathRegion() const
{
    QRegion region;
    if (m_outlineDrawn && m_selectionPath.pointCount() > 0) {
        CGeoRect r;
        m_selectionPath.GetBounds(r);
        r.right += 1;
        r.bottom += 1;
        region += imageRegion(r);
    }
    if (m_rubberLineShown) {
        CGeoRect r;
        ExtendRect(r, m_anchorPoint);
        ExtendRect(r, m_dragPoint);
        region += imageRegion(r);
    }
    return region;
}

void COrvelCmd::paintPath(CCanvasPaint& paint)
{
    auto view = [this](const CGeoPoint& p) {
        const CGeoPoint v = imageToView(p);
        return QPoint(v.x, v.y);
    };
    if (m_outlineDrawn && m_selectionPath.pointCount() > 1) {
        int count = 0;
        const CGeoPoint* points = m_selectionPath.GetPoints(count);
        QPolygon line;
        for (int i = 0; i < count; ++i)
            line << view(points[i]);
        paint.xorPolyline(line, false);
    }
    if (m_rubberLineShown)
        paint.xorPolyline(QPolygon({view(m_anchorPoint), view(m_dragPoint)}), false, CCanvasPaint::Dash::Dashed);
}
