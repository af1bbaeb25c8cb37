// The tools that navigate or pick: the hand, the zoom tool, the colour
// picker, the bucket's flood fill and two-click gradients, and the placement
// of a pasted picture with its pointer preview.

#include "editor/canvas/canvas_toolparts.h"

#include "editor/canvas/canvas_command.h"

#include "editor/clipboardpicture.h"
#include "editor/mainedit.h"
#include "engine/fontservice.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "foundation/core/units.h"

#include <QPainter>
#include <QScrollBar>
#include <cmath>

// ---- Hand ----

void COrvelCmd::handDrag(const CGeoPoint& point)
{
    if (handShifts()) {
        if (point == m_lastDragPoint)
            return;
        toggleOutline(m_drawnSelection, false);
        m_drawnSelection.Offset(point.x - m_lastDragPoint.x, point.y - m_lastDragPoint.y);
        toggleOutline(m_drawnSelection, true);
        m_lastDragPoint = point;
        return;
    }
    // The image point the drag holds (the point pressed, or the last one a
    // shape or the Ctrl shift took before the hand had the drag) is brought
    // back under the pointer, at whatever zoom the view now has. In view
    // pixels, where inside that pixel it was held, so that the picture
    // follows the pointer without lag or overshoot at every zoom.
    const QPointF held = QPointF(m_lastDragPoint.x, m_lastDragPoint.y) + m_dragPointInPixel;
    const QPointF delta = toContentsPointF(held) - QPointF(m_pointerViewportPos + scrollPosition());
    const QPoint step(int(std::lround(delta.x())), int(std::lround(delta.y())));
    if (step.isNull())
        return;
    scrollByPixels(step.x(), step.y());
}

void COrvelCmd::handRelease(const CGeoPoint& point)
{
    toggleOutline(m_drawnSelection, false);
    m_drawnSelection.Offset(point.x - m_lastDragPoint.x, point.y - m_lastDragPoint.y);
    const int32_t shift[2] = {m_drawnSelection.rect.left, m_drawnSelection.rect.top};
    m_drawnSelection.Clear();
    m_handle = 0;
    // Every plane's position: a shift past the top or left edge moves the
    // other frames instead and grows the canvas, which undo must bring back.
    // A drag that ends where it began makes no step.
    runCommand(UndoIdMoveFrameOffset, UndoAllPlanes | UndoPosition, CanvasShiftFrame, shift, int(sizeof shift));
}

// ---- Zoom tool ----

void COrvelCmd::zoomDrag(const CGeoPoint& point)
{
    const CGeoPoint corner = (m_modifiers & ModCtrl) ? constrainSquare(m_pressPoint, point) : point;
    changeOverlay(*m_rubberBand, [&] {
        RectFromPoints(m_pressPoint, corner, m_previewRect);
        CGeoRect band = imageToView(m_previewRect);
        band.Normalize();
        m_rubberBand->rect = band;
    });
    if (m_active && g_mainEdit)
        g_mainEdit->ShowRect(m_previewRect.TopLeft(), m_previewRect.BottomRight());
}

void COrvelCmd::zoomRelease(int bits, const CGeoPoint& point)
{
    changeOverlay(*m_rubberBand, [this] { m_rubberBand->rect = CGeoRect(); });
    if (point.x == m_pressPoint.x || point.y == m_pressPoint.y) {
        setZoom(zoomPreset(m_zoom, +1), ZoomKeepCentre);
    } else {
        const CGeoPoint corner = (bits & ModCtrl) ? constrainSquare(m_pressPoint, point) : point;
        CGeoRect r;
        RectFromPoints(m_pressPoint, corner, r);
        r = clampRectToImage(r);
        r.Offset(m_frameOffset);
        const int zoom = m_zoom;
        zoomToFit(r, FitBoth);
        // The rectangle asked for is what the view then shows, where the
        // zoom changed; the same zoom leaves the view as it is.
        if (m_zoom != zoom) {
            const QSize v = viewport()->size();
            const CGeoPoint centre = imageToView(CGeoPoint((r.left + r.right) / 2 - m_frameOffset.x,
                                                           (r.top + r.bottom) / 2 - m_frameOffset.y));
            horizontalScrollBar()->setValue(centre.x - v.width() / 2);
            verticalScrollBar()->setValue(centre.y - v.height() / 2);
        }
    }
    m_previewRect = CGeoRect(point.x, point.y, point.x, point.y);
}

// ---- Colour picker ----

void COrvelCmd::pickColor(const CGeoPoint& point)
{
    // The grey margin holds no colour, also where a view pixel of it maps
    // to the plane's edge.
    if (!insidePlane(point) || !viewPointOnPlane(m_pointerViewportPos) || !g_mainEdit)
        return;
    g_mainEdit->SetCabinetColor(m_document->GetPixelColor(point.x, point.y));
}

// ---- Bucket ----

bool COrvelCmd::gradientKind() const
{
    return g_mainEdit && g_mainEdit->GetBucketMode() != kFloodFill;
}

void COrvelCmd::bucketPress(const CGeoPoint& point)
{
    if (gradientKind()) {
        gradientClick(point);
        return;
    }
    const uint32_t pen = penCode();
    const bool water = PenCode(pen).Kind() == BrushWater;
    // A seed in the margin has no colour to spread.
    if (!water && !insidePlane(point))
        return;
    if (!beginUndoStep(UndoIdBucketFill, UndoPixels))
        return;
    if (water) {
        CGeoRect area;
        const QImage mask = fillRegion(point, area);
        ImageBoard coverage;
        if (!mask.isNull() && coverage.CreateFromQImage(mask.convertToFormat(QImage::Format_Grayscale8), true)
            && m_document->WaterMaskFill(coverage, area.left, area.top, pen, foreColor()))
            markChanged(area, true);
        return;
    }
    CGeoRect dirty;
    if (m_document->FloodFill(point, foreColor(), pen, g_mainEdit ? g_mainEdit->GetTolerance() : 0, dirty))
        markChanged(dirty, true);
}

QImage COrvelCmd::fillRegion(const CGeoPoint& seed, CGeoRect& area)
{
    QImage mask = floodMask(seed, area);
    if (!mask.isNull())
        return mask;
    // No region (a seed in the margin): the fill works without a mask, over
    // the whole working plane.
    area = CGeoRect(0, 0, m_document->Width(), m_document->Height());
    mask = QImage(area.Width(), area.Height(), QImage::Format_Grayscale8);
    if (!mask.isNull())
        mask.fill(0xFF);
    return mask;
}

void COrvelCmd::gradientClick(const CGeoPoint& point)
{
    // The first point may lie in the margin.
    if (m_clickState != 2) {
        changeOverlay(*m_guideOverlay, [&] {
            m_clickState = 2;
            m_guideShown = true;
            m_anchorPoint = m_pointerPoint = m_guideEnd = point;
        });
        return;
    }
    endGradient();
    CGeoRect area;
    const QImage mask = fillRegion(m_anchorPoint, area);
    if (!beginUndoStep(UndoIdBucketFill, UndoPixels))
        return;
    if (m_document->GradientFill(m_anchorPoint, point, foreColor(), backColor(), g_mainEdit->GetBucketMode(), area,
                                 mask))
        markChanged(area, true);
}

void COrvelCmd::endGradient()
{
    if (m_clickState == 0)
        return;
    changeOverlay(*m_guideOverlay, [this] {
        m_guideShown = false;
        m_previewRect.SetInvalid();
        m_clickState = 0;
    });
}

QRegion COrvelCmd::guideRegion() const
{
    if (!m_guideShown)
        return {};
    CGeoRect r;
    RectFromPoints(m_anchorPoint, m_guideEnd, r);
    // The circle around the first point reaches 5 view pixels out.
    return imageRegion(r, 5);
}

void COrvelCmd::paintGuide(CCanvasPaint& paint)
{
    if (guideRegion().isEmpty())
        return;
    const CGeoPoint a = imageToView(m_anchorPoint);
    const CGeoPoint b = imageToView(m_guideEnd);
    paint.xorPolyline(QPolygon({QPoint(a.x, a.y), QPoint(b.x, b.y)}), false);
    QPainter& p = paint.painter();
    p.save();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // A 10 by 10 circle: an outlined ellipse covers one pixel more than
    // the rectangle it is given.
    p.drawEllipse(QRect(a.x - 5, a.y - 5, 9, 9));
    p.restore();
}

// ---- Placement of a pasted picture ----

void COrvelCmd::takeClipboardPicture()
{
    if (!g_mainEdit)
        return;
    // Kept as an image: a pixmap would premultiply its colours by alpha. It
    // is kept as the stamp places it, so that the pointer preview shows what
    // a click paints (a pixel of any alpha but 0 in its own colour).
    const QImage picture = ClipboardPicture();
    if (picture.width() == 0)
        return;
    g_mainEdit->m_placement = std::make_unique<QImage>(PlacedLook(picture));
    g_mainEdit->m_placementSize = CGeoSize(picture.width(), picture.height());
}

void COrvelCmd::placementPress(const CGeoPoint& point)
{
    if (g_mainEdit && g_mainEdit->m_placement && beginDragStep(UndoIdPaste)) {
        CGeoRect dirty;
        if (m_document->StampAt(point, *g_mainEdit->m_placement, dirty))
            markChanged(dirty, true);
    }
    setOverlayEnabled(false);
}

void COrvelCmd::placementDrag(const CGeoPoint& point)
{
    if (!g_mainEdit || !g_mainEdit->m_placement)
        return;
    CGeoRect dirty;
    if (m_document->StampTo(point, *g_mainEdit->m_placement, dirty))
        markChanged(dirty, true);
}

// ---- Pointer preview ----

void COrvelCmd::showOverlay(int tool)
{
    if (tool == 0)
        tool = currentTool();
    CGeoRect r;
    CGeoSize size;
    if ((tool == ToolPlacePaste || tool == ToolStamp) && g_mainEdit)
        size = g_mainEdit->m_placementSize;
    else if (tool == ToolText && g_mainEdit && !g_mainEdit->m_lastDrawText.isEmpty())
        size = g_mainEdit->m_textBoxSize;
    if (IsSelectionTool(tool)) {
        m_selection.GetBoundingRect(r);
    } else if (size.cx >= 1) {
        const int left = m_pointerPoint.x - size.cx / 2;
        const int top = m_pointerPoint.y - size.cy / 2;
        r = CGeoRect(left, top, left + size.cx, top + size.cy);
    } else {
        return;
    }
    changeOverlay(*m_pointerOverlay, [&] {
        m_overlayRect = r;
        m_overlayTool = tool;
        m_overlayShown = true;
    });
    updateViewRegion(imageRegion(r));
}

void COrvelCmd::hideOverlay()
{
    changeOverlay(*m_pointerOverlay, [this] { m_overlayShown = false; });
    // A floating picture drawn there goes with it.
    updateViewRegion(imageRegion(m_overlayRect));
}

void COrvelCmd::setPointerInside(bool inside)
{
    changeOverlay(*m_pointerOverlay, [&] { m_pointerInside = inside; });
}

void COrvelCmd::setOverlayEnabled(bool enabled)
{
    changeOverlay(*m_pointerOverlay, [&] { m_overlayEnabled = enabled; });
}

QRegion COrvelCmd::pointerPreviewRegion() const
{
    if (!m_overlayShown || !m_overlayActive || !m_overlayEnabled || !m_pointerInside
        || !IsPointerPreviewTool(m_overlayTool) || m_overlayRect.IsEmpty())
        return {};
    return imageRegion(m_overlayRect);
}

void COrvelCmd::paintPointerPreview(CCanvasPaint& paint)
{
    if (pointerPreviewRegion().isEmpty() || !g_mainEdit)
        return;
    QPainter& p = paint.painter();
    p.save();
    if (m_overlayTool == ToolText) {
        // The lines as the engine lays them out, in the font it draws them in.
        p.setPen(QColor::fromRgb(previewRgb(foreColor())));
        FontService::DrawBlock(p, g_mainEdit->m_textFont, g_mainEdit->m_lastDrawText, m_overlayRect.ToQRect());
    } else if (g_mainEdit->m_placement) {
        p.drawImage(QPoint(m_overlayRect.left, m_overlayRect.top), *g_mainEdit->m_placement);
    }
    p.restore();
}
