// Mouse dispatch: the viewport's mouse events mapped to image coordinates and
// modifier bits, handed to the current tool by button, and the timers of the
// tools.

#include "editor/canvas/canvas_toolparts.h"

#include "editor/mainedit.h"
#include "engine/imageboard.h"
#include "foundation/core/units.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <cstdlib>

// ---- Events ----

CGeoPoint COrvelCmd::toImagePoint(const QPoint& viewportPos) const
{
    const QPoint contents = viewportPos + scrollPosition();
    return viewToImage(CGeoPoint(contents.x(), contents.y()));
}

QPointF COrvelCmd::toImagePointF(const QPoint& contentsPos) const
{
    const double scale = m_zoom > 0 ? 100.0 / m_zoom : 1.0;
    return {(contentsPos.x() - toViewLength(m_centreOffset.x)) * scale - m_frameOffset.x,
            (contentsPos.y() - toViewLength(m_centreOffset.y)) * scale - m_frameOffset.y};
}

QPointF COrvelCmd::toContentsPointF(const QPointF& imagePoint) const
{
    const double scale = m_zoom > 0 ? m_zoom / 100.0 : 1.0;
    return {(imagePoint.x() + m_frameOffset.x) * scale + toViewLength(m_centreOffset.x),
            (imagePoint.y() + m_frameOffset.y) * scale + toViewLength(m_centreOffset.y)};
}

void COrvelCmd::holdDragPoint(const CGeoPoint& point)
{
    m_dragPointInPixel = toImagePointF(m_pointerViewportPos + scrollPosition()) - QPointF(point.x, point.y);
}

namespace {

// Marks a mouse event handed to the tools (COrvelCmd::m_mouseHandling).
class Handling {
public:
    explicit Handling(int& depth) : m_depth(depth) { ++m_depth; }
    ~Handling() { --m_depth; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    int& m_depth;
};

} // namespace

void COrvelCmd::mousePressEvent(QMouseEvent* event)
{
    m_pointerViewportPos = event->position().toPoint();
    if (!m_document)
        return;
    const Handling handling(m_mouseHandling);
    const CGeoPoint point = toImagePoint(m_pointerViewportPos);
    const int bits = mapModifiers(event->modifiers());
    // A left press, or any press without the left button held, while a drag
    // is recorded: its release went elsewhere (a dialog that closed over the
    // picture sends no move), and it ends first, with the keys held when it
    // was last moved.
    if (m_buttonDown && (event->button() == Qt::LeftButton || !(event->buttons() & Qt::LeftButton)))
        onLeftRelease(m_heldModifiers, m_heldPoint);
    if (event->button() == Qt::LeftButton)
        onLeftPress(bits, point);
    else if (event->button() == Qt::RightButton)
        onRightPress(bits, point);
}

void COrvelCmd::mouseReleaseEvent(QMouseEvent* event)
{
    m_pointerViewportPos = event->position().toPoint();
    const Handling handling(m_mouseHandling);
    if (m_document && event->button() == Qt::LeftButton)
        onLeftRelease(mapModifiers(event->modifiers()), toImagePoint(m_pointerViewportPos));
}

void COrvelCmd::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pointerViewportPos = event->position().toPoint();
    const Handling handling(m_mouseHandling);
    if (m_document && event->button() == Qt::LeftButton)
        onDoubleClick(mapModifiers(event->modifiers()), toImagePoint(m_pointerViewportPos));
}

void COrvelCmd::mouseMoveEvent(QMouseEvent* event)
{
    m_pointerViewportPos = event->position().toPoint();
    if (!m_document)
        return;
    const Handling handling(m_mouseHandling);
    const int bits = mapModifiers(event->modifiers());
    const CGeoPoint point = toImagePoint(m_pointerViewportPos);
    if (m_buttonDown && !(event->buttons() & Qt::LeftButton)) {
        // The release went elsewhere (to a dialog opened mid-drag): the drag
        // ends as a release where the button was last held, with the keys
        // held then, and this move is a move without the button.
        onLeftRelease(m_heldModifiers, m_heldPoint);
    } else if (m_buttonDown) {
        m_heldPoint = point;
        m_heldModifiers = bits;
    }
    onMouseMove(bits, point);
}

bool COrvelCmd::viewportEvent(QEvent* event)
{
    // The cursor is chosen only while the pointer is over the viewport; a
    // tool chosen while it was away shows its cursor as it comes back, also
    // where the move that follows is dropped for an unchanged image point.
    if (event->type() == QEvent::Leave) {
        m_pointerViewportPos = QPoint(-1, -1);
    } else if (auto* enter = event->type() == QEvent::Enter ? dynamic_cast<QEnterEvent*>(event) : nullptr) {
        m_pointerViewportPos = enter->position().toPoint();
        setViewCursor(-1);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void COrvelCmd::timerEvent(QTimerEvent* event)
{
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    if (event->timerId() == m_sprayTimer && m_sprayTimer)
        sprayStep(pointer, QGuiApplication::mouseButtons());
    else if (event->timerId() == m_watcherTimer && m_watcherTimer)
        watchPointer(pointer);
    else
        QAbstractScrollArea::timerEvent(event);
}

int COrvelCmd::mapModifiers(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= ModShift;
    if (modifiers & Qt::ControlModifier)
        bits |= ModCtrl;
    if (modifiers & Qt::AltModifier)
        bits |= ModAlt;
    return bits;
}

CGeoPoint COrvelCmd::constrainSquare(const CGeoPoint& anchor, const CGeoPoint& point)
{
    const int dx = point.x - anchor.x;
    const int dy = point.y - anchor.y;
    const int d = std::min(std::abs(dx), std::abs(dy));
    return {anchor.x + (dx < 0 ? -d : d), anchor.y + (dy < 0 ? -d : d)};
}

int COrvelCmd::currentTool()
{
    return g_mainEdit ? g_mainEdit->GetDrawTool() : 0;
}

// ---- Dispatch ----

void COrvelCmd::onLeftPress(int bits, const CGeoPoint& point)
{
    if (m_rubberLineShown)
        setRubberLine(false);
    m_buttonDown = true;
    m_gestureSerial = m_document->TopUndoSerial();
    // Steps keys take while the button is held may go with the press's.
    m_document->KeepDroppedSteps(true);
    m_pressPoint = m_lastDragPoint = m_heldPoint = point;
    m_modifiers = m_heldModifiers = bits;
    holdDragPoint(point);
    const int tool = currentTool();
    const bool hand = tool == ToolHand || m_temporaryHand;
    m_pressTool = hand ? int(ToolHand) : tool;
    m_dragStep = -1;
    m_gestureRefused = false;
    m_handAside = 0;
    m_pathPressed = false;
    if (hand) {
        m_handle = (bits & ModCtrl) ? 1 : 0;
        if (m_handle) {
            m_drawnSelection.SetRect(0, 0, m_document->Width() - 1, m_document->Height() - 1, CSelection::KindRect);
            toggleOutline(m_drawnSelection, true);
        }
        return;
    }
    switch (tool) {
    case ToolBrush:
        if (beginDragStep(UndoIdDrawBrush))
            strokeBegin(point);
        break;
    case ToolText:
        drawTextAt(point);
        setOverlayEnabled(false);
        break;
    case ToolBucket:
        bucketPress(point);
        break;
    case ToolPicker:
        pickColor(point);
        break;
    case ToolZoom:
        changeOverlay(*m_rubberBand, [&] {
            m_previewRect = CGeoRect(point.x, point.y, point.x, point.y);
            m_rubberBand->rect = CGeoRect();
        });
        break;
    case ToolPlacePaste:
        placementPress(point);
        break;
    case ToolPolyline:
        polylineClick(point);
        break;
    case ToolPolygon:
        polygonAddPoint(point);
        break;
    default:
        if (IsSelectionTool(tool))
            selectionPress(tool, bits, point);
        break;
    }
}

void COrvelCmd::onLeftRelease(int bits, const CGeoPoint& point)
{
    m_modifiers = 0;
    if (!m_buttonDown)
        return;
    const int tool = currentTool();
    m_handAside = 0;
    if (m_gestureRefused) {
        // Nothing more of a gesture memory refused.
    } else if (tool == ToolHand || m_temporaryHand) {
        if (handShifts())
            handRelease(point);
    } else if (tool == ToolBrush) {
        if (dragPaints(ToolBrush))
            strokeEnd(point);
        stopCanvasTimer(m_sprayTimer);
    } else if (tool == ToolZoom) {
        zoomRelease(bits, point);
    } else if (IsSelectionTool(tool)) {
        selectionRelease(tool, bits, point);
    } else if (IsShapeTool(tool)) {
        shapeRelease(bits, point);
    }
    m_buttonDown = false;
    // However the drag ended (another tool or the hand may have taken it):
    // the pointer preview is off only while the button is down, and what
    // the drag drew and no release took goes.
    if (!m_overlayEnabled)
        setOverlayEnabled(true);
    endDragPictures();
    settleGesture();
}

void COrvelCmd::settleGesture()
{
    if (figureOpen())
        return;
    // A figure ended while its click was held (another step begun) is
    // settled with the gesture.
    const int64_t since = gestureSince();
    m_figureSerial = -1;
    dropUnchangedSteps(since);
    if (m_document)
        m_document->KeepDroppedSteps(false);
}

void COrvelCmd::settleFigure()
{
    // While the figure's own click is held, the spray goes on into its step
    // and the release settles it.
    if (m_figureSerial < 0 || figureOpen() || (m_buttonDown && m_pressTool == ToolPolyline))
        return;
    const int64_t since = m_figureSerial;
    m_figureSerial = -1;
    dropUnchangedSteps(since);
    if (m_document && !m_buttonDown)
        m_document->KeepDroppedSteps(false);
}

void COrvelCmd::endDragPictures()
{
    changeOverlay(*m_rubberBand, [this] { m_rubberBand->rect = CGeoRect(); });
    switch (m_pressTool) {
    case ToolSelectFree:
        if (m_polygonState == 1) {
            setPathShown(false);
            m_selectionPath.Release();
            m_polygonState = 0;
        }
        [[fallthrough]];
    case ToolSelectRect:
    case ToolSelectEllipse:
        clearDrawnSelection();
        break;
    default:
        // A shape's preview, where the hand (Space) took the release.
        if (IsShapeTool(m_pressTool))
            changeOverlay(*m_shapeOverlay, [this] { m_previewRect.SetInvalid(); });
        break;
    }
}

void COrvelCmd::onDoubleClick(int, const CGeoPoint&)
{
    const int64_t since = m_document->TopUndoSerial();
    if (currentTool() == ToolSelectPolygon && m_polygonState == 1 && m_selectionPath.pointCount() > 2)
        closePolygonSelection();
    else
        endPendingFigure();
    dropUnchangedSteps(since);
}

void COrvelCmd::onRightPress(int bits, const CGeoPoint& point)
{
    m_modifiers = bits;
    const int tool = currentTool();
    switch (tool) {
    case ToolText:
    case ToolStamp:
    case ToolPlacePaste:
        hideOverlay();
        if (g_mainEdit)
            g_mainEdit->ClearPlacement();
        changeOverlay(*m_pointerOverlay, [this] { m_overlayActive = false; });
        if (g_mainEdit)
            g_mainEdit->SetCabinetTool(ToolBrush);
        break;
    case ToolBucket:
        if (gradientKind())
            endGradient();
        break;
    case ToolPicker:
        pickColor(point);
        break;
    case ToolZoom:
        setZoom(zoomPreset(m_zoom, -1), ZoomKeepCentre);
        break;
    case ToolPolyline:
        endPolyline(false);
        break;
    case ToolPolygon:
        cancelPolygon(point);
        break;
    default:
        if (IsSelectionTool(tool))
            dropSelection();
        break;
    }
}

void COrvelCmd::onMouseMove(int bits, const CGeoPoint& point)
{
    m_modifiers = bits;
    const int tool = currentTool();
    const bool hand = tool == ToolHand || m_temporaryHand;
    // The hand scrolls by view pixels, which move below one image pixel when zoomed in.
    if (point == m_lastMovePoint && !(hand && m_buttonDown))
        return;
    m_lastMovePoint = point;
    if (m_buttonDown) {
        const CGeoPoint held = m_lastDragPoint;
        if (m_gestureRefused) {
            // Nothing more of a gesture memory refused.
        } else if (hand) {
            handDrag(point);
        } else if (tool == ToolBrush) {
            if (dragPaints(ToolBrush))
                strokeAdd(point);
        } else if (tool == ToolZoom) {
            zoomDrag(point);
        } else if (IsSelectionTool(tool)) {
            selectionDrag(tool, point);
        } else if (tool == ToolPlacePaste) {
            if (dragPaints(ToolPlacePaste))
                placementDrag(point);
        } else if (IsShapeTool(tool)) {
            shapeDrag(bits, point);
        }
        // A drag that took the point under the pointer as its last point
        // (a shape's corner, the hand's Ctrl shift) holds it where the
        // pointer lies inside it.
        if (m_lastDragPoint != held && m_lastDragPoint == point)
            holdDragPoint(point);
    } else {
        if (point != m_pointerPoint) {
            if (m_overlayActive && IsPointerPreviewTool(tool)) {
                hideOverlay();
                m_pointerPoint = point;
                showOverlay(0);
            } else if (tool == ToolPolygon) {
                polygonHover(point);
            } else if (tool == ToolPolyline) {
                polylineHover(point);
            } else if (tool == ToolBucket && m_guideShown && gradientKind()) {
                changeOverlay(*m_guideOverlay, [&] { m_guideEnd = point; });
            } else if (tool == ToolSelectPolygon && m_rubberLineShown) {
                changeOverlay(*m_pathOverlay, [&] { m_dragPoint = point; });
            }
            m_pointerPoint = point;
        }
        m_handle = m_selection.kind != CSelection::KindNone ? hitTestHandle(point) : 0;
        if (IsPointerPreviewTool(tool) && !m_watcherTimer)
            startCanvasTimer(m_watcherTimer, kWatcherInterval);
    }
    setViewCursor(-1);
    if (insidePlane(point))
        showPixelInfo(point);
}

// ---- Timer steps ----

void COrvelCmd::sprayStep(const QPoint& viewportPos, Qt::MouseButtons held)
{
    // A button let go where the picture did not see it (over a dialog):
    // the stroke ends as its release where the button was last held.
    if (m_buttonDown && !(held & Qt::LeftButton))
        onLeftRelease(m_heldModifiers, m_heldPoint);
    // A brush's press, or a polyline's second click, began the stroke.
    const bool stroking = m_pressTool == ToolBrush || m_pressTool == ToolPolyline;
    if (!m_buttonDown || !stroking || m_dragStep < 0 || !m_document) {
        stopCanvasTimer(m_sprayTimer);
        return;
    }
    // While another step is on top (a Select All mid-stroke) nothing sprays;
    // the stroke goes on once its own step is back on top (that step undone).
    if (!dragPaints(m_pressTool))
        return;
    CGeoRect dirty;
    if (m_document->DabAt(toImagePoint(viewportPos), penCode(), foreColor(), dirty))
        markChanged(dirty, true);
}

void COrvelCmd::watchPointer(const QPoint& viewportPos)
{
    if (m_buttonDown)
        return;
    if (viewport()->rect().contains(viewportPos)) {
        setPointerInside(true);
        if (m_overlayActive && !m_overlayShown)
            showOverlay(0);
    } else {
        setPointerInside(false);
        if (m_overlayShown)
            hideOverlay();
    }
}

// ---- Shared helpers ----

bool COrvelCmd::beginDragStep(int id)
{
    // Without its step, the drag would paint what undo could not take back.
    m_dragStep = beginUndoStep(id, UndoPixels) ? m_document->TopUndoSerial() : -1;
    return m_dragStep >= 0;
}

bool COrvelCmd::dragPaints(int tool) const
{
    return m_pressTool == tool && m_dragStep >= 0 && m_document && m_document->TopUndoSerial() == m_dragStep;
}

bool COrvelCmd::insidePlane(const CGeoPoint& point) const
{
    return m_document && m_document->IsInside(point.x, point.y);
}

QRegion COrvelCmd::imageRegion(const CGeoRect& imageRect, int grow) const
{
    CGeoRect r = imageRect;
    r.Normalize();
    CGeoRect v = imageToView(r);
    // A pixel ends where the next begins: below 100 percent a column can
    // start a view pixel later than its mapping.
    v.right += 1;
    v.bottom += 1;
    v.Inflate(grow, grow);
    return QRegion(v.left, v.top, v.Width(), v.Height());
}

void COrvelCmd::scrollByPixels(int dx, int dy)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void COrvelCmd::showPixelInfo(const CGeoPoint& point)
{
    if (!m_active || !g_mainEdit || !m_document)
        return;
    uint32_t color = 0;
    const int value = m_document->PickPixel(point.x, point.y, color);
    g_mainEdit->ShowPixelInfo(point, value, color);
}
