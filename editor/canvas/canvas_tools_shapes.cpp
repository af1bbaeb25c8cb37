// Rectangles and ellipses dragged out with a preview and drawn once on
// release; the polyline and the polygon, click by click, with their previews.

#include "editor/canvas/canvas_toolparts.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "foundation/core/units.h"

#include <QPainter>
#include <cstdlib>

// ---- Rectangles and ellipses ----

void COrvelCmd::shapeDrag(int bits, const CGeoPoint& point)
{
    // A move to the corner last drawn changes nothing.
    if (point == m_lastDragPoint)
        return;
    // With Ctrl the corner is constrained to a square from the press point.
    const CGeoPoint corner = (bits & ModCtrl) ? constrainSquare(m_pressPoint, point) : point;
    changeOverlay(*m_shapeOverlay, [&] {
        m_previewTool = currentTool();
        RectFromPoints(m_pressPoint, corner, m_previewRect);
        // Widened by one so the last column and row, those of the corner pixels, fall inside the
        // preview.
        m_previewRect.right += 1;
        m_previewRect.bottom += 1;
    });
    m_lastDragPoint = corner;
    // The status shows the rectangle from the press point to the corner while the canvas is
    // active.
    if (m_active && g_mainEdit)
        g_mainEdit->ShowRect(m_pressPoint, corner);
}

void COrvelCmd::shapeRelease(int bits, const CGeoPoint& point)
{
    const int tool = currentTool();
    const CGeoPoint corner = (bits & ModCtrl) ? constrainSquare(m_pressPoint, point) : point;
    const bool rectangle = tool == ToolRect || tool == ToolRectFilled;
    // The step opens before the preview goes away; the preview is cleared even when the step is
    // refused, and then nothing is drawn.
    const bool stepped = beginUndoStep(rectangle ? UndoIdDrawRectangle : UndoIdDrawEllipse, UndoPixels);
    changeOverlay(*m_shapeOverlay, [this] { m_previewRect.SetInvalid(); });
    m_lastDragPoint = corner;
    if (stepped)
        drawShape(m_pressPoint, corner, tool == ToolRectFilled || tool == ToolEllipseFilled);
}

void COrvelCmd::drawShape(const CGeoPoint& a, const CGeoPoint& b, bool filled)
{
    const int tool = currentTool();
    CGeoRect r;
    RectFromPoints(a, b, r);
    // The rectangle tools draw a rectangle; every other shape tool draws an ellipse. The shape's
    // own rectangle is the area marked changed.
    const bool drawn = tool == ToolRect || tool == ToolRectFilled
        ? m_document->DrawRectangle(r, penCode(), foreColor(), filled)
        : m_document->DrawEllipse(r, penCode(), foreColor(), filled);
    if (drawn)
        markChanged(r, true);
}

// ---- Polyline ----

void COrvelCmd::polylineClick(const CGeoPoint& point)
{
    // Click states: 0 has no point, 1 holds the first point in the preview only, and 2 draws into
    // the figure's undo step.
    if (m_clickState == 0) {
        changeOverlay(*m_shapeOverlay, [&] {
            m_previewTool = ToolPolyline;
            m_anchorPoint = m_pointerPoint = point;
            m_clickState = 1;
        });
        return;
    }
    if (m_clickState == 1) {
        // The figure's step, which the spray kind sprays into while this
        // click is held, as a brush stroke does into its own, and the later
        // clicks draw into until the figure ends.
        // Refused, the click draws nothing and the figure waits at its
        // first point.
        const int64_t since = m_document->TopUndoSerial();
        if (!beginDragStep(UndoIdDrawPolyline))
            return;
        // The serial from before the figure's step opened, taken only once the step is granted.
        m_figureSerial = since;
        // The first point's dab is painted here, and the spray may start from it.
        strokeBegin(m_anchorPoint);
        m_clickState = 2;
    }
    // Each click strokes from the previous point to this one, and the preview's line then starts
    // again from the clicked point.
    m_lastDragPoint = m_anchorPoint;
    CGeoRect dirty;
    if (m_document->StrokeTo(point, penCode(), foreColor(), dirty))
        markChanged(dirty, true);
    changeOverlay(*m_shapeOverlay, [&] {
        m_previewTool = ToolPolyline;
        m_anchorPoint = m_pointerPoint = point;
    });
}

void COrvelCmd::polylineHover(const CGeoPoint& point)
{
    // Before the first click there is no line to follow the pointer.
    if (m_clickState < 1)
        return;
    changeOverlay(*m_shapeOverlay, [&] {
        m_previewTool = ToolPolyline;
        m_pointerPoint = point;
    });
    if (m_active && g_mainEdit)
        g_mainEdit->ShowSize(CGeoPoint(point.x - m_anchorPoint.x, point.y - m_anchorPoint.y));
}

void COrvelCmd::endPolyline(bool finishing)
{
    // Finishing keeps a lone first point, its segment off the canvas until
    // the pointer moves again; a right click drops the point too.
    if (finishing && m_clickState < 2) {
        if (m_clickState == 1)
            changeOverlay(*m_shapeOverlay, [this] { m_previewTool = kNoPreview; });
        return;
    }
    // Clearing the click state inside the overlay change removes the preview line before the
    // figure settles.
    changeOverlay(*m_shapeOverlay, [this] { m_clickState = 0; });
    settleFigure();
}

// ---- Polygon ----

void COrvelCmd::polygonAddPoint(const CGeoPoint& point)
{
    bool closed = false;
    changeOverlay(*m_shapeOverlay, [&] {
        m_previewTool = ToolPolygon;
        // Each point is added to the path; the figure is filled only when the add reports that the
        // point closed the path.
        closed = m_polygonPath.AddPointAutoClose(point, 1) != 0;
        m_anchorPoint = point;
    });
    if (closed)
        fillPolygon();
}

void COrvelCmd::fillPolygon()
{
    int count = 0;
    const CGeoPoint* points = m_polygonPath.GetPoints(count);
    // Fewer than three points, or a refused step, fills nothing; the path and preview are released
    // either way.
    if (count > 2 && beginUndoStep(UndoIdDrawPolygon, UndoPixels)) {
        CGeoRect dirty;
        if (m_document->FillPolygon(points, count, foreColor(), penCode(), dirty))
            markChanged(dirty, true);
    }
    changeOverlay(*m_shapeOverlay, [this] {
        m_polygonPath.Release();
        m_previewRect.SetInvalid();
    });
}

void COrvelCmd::polygonHover(const CGeoPoint& point)
{
    // Hovering matters only once the first point is placed.
    if (m_polygonPath.pointCount() == 0)
        return;
    changeOverlay(*m_shapeOverlay, [&] { m_anchorPoint = m_pointerPoint = point; });
}

void COrvelCmd::cancelPolygon(const CGeoPoint& point)
{
    changeOverlay(*m_shapeOverlay, [&] {
        // Cancelling drops every point but keeps the pointer as the anchor.
        m_polygonPath.Release();
        m_previewRect.SetInvalid();
        m_anchorPoint = point;
    });
}

void COrvelCmd::endPendingFigure()
{
    const int tool = currentTool();
    // A polygon with three or more points is filled rather than lost when the tool's figure ends.
    if (tool == ToolPolygon && m_polygonPath.pointCount() > 2)
        fillPolygon();
    // A selection polygon of three or more points is dropped without selecting; a shorter path
    // stays.
    if (tool == ToolSelectPolygon && m_selectionPath.pointCount() > 2) {
        setRubberLine(false);
        setPathShown(false);
        m_selectionPath.Release();
    }
    if (tool == ToolPolyline)
        endPolyline(true);
    m_polygonState = 0;
}

// ---- Previews ----

CGeoRect COrvelCmd::figureRect() const
{
    CGeoRect r;
    // The polyline's area spans only the last point and the pointer, the one segment its preview
    // draws.
    if (m_previewTool == ToolPolyline) {
        if (m_clickState == 0)
            return r;
        ExtendRect(r, m_anchorPoint);
        ExtendRect(r, m_pointerPoint);
        return r;
    }
    if (m_previewTool == ToolPolygon && m_polygonPath.pointCount() > 0) {
        m_polygonPath.GetBounds(r);
        // Bounds of points: the last column and row are those of a point.
        r.right += 1;
        r.bottom += 1;
        // Takes in the pointer, where the rubber segment to the next vertex ends.
        ExtendRect(r, m_anchorPoint);
    }
    return r;
}

QRegion COrvelCmd::shapePreviewRegion() const
{
    // The shape tools preview from their dragged rectangle; an invalid or empty one has no area.
    if (IsShapeTool(m_previewTool))
        return m_previewRect.IsInvalid() || m_previewRect.IsEmpty() ? QRegion() : imageRegion(m_previewRect);
    const CGeoRect r = figureRect();
    return r.IsEmpty() ? QRegion() : imageRegion(r);
}

void COrvelCmd::paintShapePreview(CCanvasPaint& paint)
{
    // Nothing is painted when there is no area to paint.
    if (shapePreviewRegion().isEmpty())
        return;
    const QColor fore = QColor::fromRgb(previewRgb(foreColor()));
    if (m_previewTool == ToolPolyline) {
        // With the background flag the preview line shows in the background colour.
        const uint32_t value =
            (penCode() & PenCode::kBackgroundFlag) ? m_document->GetBackgroundIndex(-1) : foreColor();
        // The line ends on the dot at the pointer.
        paint.plotLine(QPoint(m_anchorPoint.x, m_anchorPoint.y), QPoint(m_pointerPoint.x, m_pointerPoint.y),
                       previewRgb(value));
        return;
    }
    QPolygon polygon;
    if (m_previewTool == ToolPolygon) {
        int count = 0;
        const CGeoPoint* points = m_polygonPath.GetPoints(count);
        for (int i = 0; i < count; ++i)
            polygon << QPoint(points[i].x, points[i].y);
        // The pointer becomes a vertex only when it is more than 4 pixels, counted across plus
        // down, from the first point: first (0, 0) and pointer (2, 2) add nothing.
        if (count > 0 && std::abs(m_anchorPoint.x - points[0].x) + std::abs(m_anchorPoint.y - points[0].y) > 4)
            polygon << QPoint(m_anchorPoint.x, m_anchorPoint.y);
        // Two vertices show as a plain line rather than a polygon.
        if (polygon.size() == 2) {
            paint.plotLine(polygon[0], polygon[1], fore.rgb());
            return;
        }
    }
    QPainter& p = paint.painter();
    p.save();
    // Both rectangle tools preview as a solid filled rectangle.
    if (m_previewTool == ToolRect || m_previewTool == ToolRectFilled) {
        p.fillRect(m_previewRect.ToQRect(), fore);
    } else if (IsShapeTool(m_previewTool)) {
        CGeoRect r = m_previewRect;
        m_document->PaintEllipse(p, r, fore.rgb());
    } else if (polygon.size() > 2) {
        p.setPen(Qt::NoPen);
        p.setBrush(fore);
        // Odd-even fill leaves the overlaps of a self-crossing path unfilled.
        p.drawPolygon(polygon, Qt::OddEvenFill);
    }
    p.restore();
}
