// The tools' life on the canvas: their overlays, the tool notices that end,
// take up and ready a tool, the reset after an undo, and the cursors.

#include "editor/canvas/canvas_toolparts.h"

#include "editor/mainedit.h"
#include "foundation/core/global.h"

#include <QCursor>

// ---- Overlays ----

// Drawn into the picture in image pixels, before the exclusive-or outlines.
// The floating picture lies over the tool previews: what a shape or a stamp
// puts into the image stays under the lifted pixels.
void COrvelCmd::createPictureOverlays()
{
    m_shapeOverlay = addOverlay(std::make_unique<CCanvasHookOverlay>(*this, &COrvelCmd::shapePreviewRegion,
                                                                    &COrvelCmd::paintShapePreview, true));
    m_pointerOverlay = addOverlay(std::make_unique<CCanvasHookOverlay>(*this, &COrvelCmd::pointerPreviewRegion,
                                                                      &COrvelCmd::paintPointerPreview, true));
    m_floatingOverlay = addOverlay(
        std::make_unique<CCanvasHookOverlay>(*this, &COrvelCmd::floatingRegion, &COrvelCmd::paintFloating, true));
}

// Exclusive-or lines drawn after the selection outlines.
void COrvelCmd::createLineOverlays()
{
    m_pathOverlay =
        addOverlay(std::make_unique<CCanvasHookOverlay>(*this, &COrvelCmd::pathRegion, &COrvelCmd::paintPath));
    m_guideOverlay =
        addOverlay(std::make_unique<CCanvasHookOverlay>(*this, &COrvelCmd::guideRegion, &COrvelCmd::paintGuide));
}

// ---- Tool notices ----

void COrvelCmd::toolStateChanged(int state, int tool)
{
    switch (state) {
    case 0:
        // The old tool ends: its previews and half-made figures go.
        if (m_overlayActive)
            hideOverlay();
        if (m_polygonState == 1) {
            setRubberLine(false);
            setPathShown(false);
            m_selectionPath.Release();
        }
        changeOverlay(*m_rubberBand, [this] { m_rubberBand->rect = CGeoRect(); });
        // So does the shape a selection drag was drawing, while another tool
        // holds the drag. A rectangle or ellipse is only set aside: the
        // rectangle or ellipse tool, also chosen again before the release,
        // selects the shape still being drawn (the release of another tool
        // drops it).
        if (m_buttonDown && IsBoxSelection(m_pressTool)) {
            if (m_drawnSelection.IsValid())
                toggleOutline(m_drawnSelection, IsBoxSelection(tool));
        } else if (m_buttonDown && IsSelectionTool(m_pressTool)) {
            clearDrawnSelection();
        }
        // The hand's Ctrl shift is set aside while another tool holds the
        // drag (whose moves would take the handle for a selection's), and
        // taken up again when the hand is chosen again: its release shifts
        // the frame by the whole drag.
        if (!m_temporaryHand) {
            if (tool != ToolHand)
                setHandShiftAside();
            else
                takeUpHandShift();
        }
        changeOverlay(*m_guideOverlay, [this] { m_guideShown = false; });
        changeOverlay(*m_shapeOverlay, [this] {
            m_clickState = 0;
            m_previewRect.SetInvalid();
        });
        settleFigure();
        break;
    case 1:
        changeOverlay(*m_pointerOverlay, [&] { m_overlayActive = IsPointerPreviewTool(tool); });
        if (tool == ToolPlacePaste)
            takeClipboardPicture();
        break;
    case 2:
        if (m_overlayActive)
            showOverlay(tool);
        changeOverlay(*m_shapeOverlay, [this] {
            m_polygonPath.Release();
            m_clickState = 0;
            m_previewRect.SetInvalid();
        });
        m_polygonState = 0;
        // A tool chosen in the cabinet or by a key shows its cursor at once,
        // not only at the next move.
        setViewCursor(-1);
        if (tool == ToolText)
            runTextDialog();
        break;
    default:
        break;
    }
}

void COrvelCmd::setHandShiftAside()
{
    if (!m_buttonDown || !handShifts())
        return;
    m_handAside = m_handle;
    m_handOutlineAside = m_drawnSelection.rect;
    clearDrawnSelection();
    m_handle = 0;
}

void COrvelCmd::takeUpHandShift()
{
    if (!m_buttonDown || m_pressTool != ToolHand || !m_handAside)
        return;
    m_handle = m_handAside;
    m_handAside = 0;
    m_drawnSelection.SetShapeRect(m_handOutlineAside, CSelection::KindRect);
    toggleOutline(m_drawnSelection, true);
}

void COrvelCmd::resetMouseToolState()
{
    if (m_polygonState == 1) {
        setRubberLine(false);
        setPathShown(false);
        m_selectionPath.Release();
    }
    m_polygonState = -1;
    m_handle = m_handAside = 0;
    changeOverlay(*m_shapeOverlay, [this] { m_clickState = 0; });
    settleFigure();
    changeOverlay(*m_guideOverlay, [this] { m_guideShown = false; });
    // The float and placement flags end, and the pointer preview with them,
    // until a tool is chosen again.
    if (m_overlayShown)
        hideOverlay();
    changeOverlay(*m_pointerOverlay, [this] { m_overlayActive = false; });
}

// ---- Cursors ----

namespace {

// Cursor of a handle: horizontal, vertical, rising, falling, inside; the
// first of five consecutive choices.
int HandleCursor(int handle, int first)
{
    switch (handle) {
    case COrvelCmd::HandleLeft:
    case COrvelCmd::HandleRight:
        return first;
    case COrvelCmd::HandleTop:
    case COrvelCmd::HandleBottom:
        return first + 1;
    case COrvelCmd::HandleTop | COrvelCmd::HandleRight:
    case COrvelCmd::HandleBottom | COrvelCmd::HandleLeft:
        return first + 2;
    case COrvelCmd::HandleTop | COrvelCmd::HandleLeft:
    case COrvelCmd::HandleBottom | COrvelCmd::HandleRight:
        return first + 3;
    case COrvelCmd::HandleInside:
        return first + 4;
    default:
        return -1;
    }
}

// The toolkit's shapes in the order of HandleCursor.
constexpr int kSizeCursors[5] = {COrvelCmd::CursorSizeHor, COrvelCmd::CursorSizeVer, COrvelCmd::CursorSizeBDiag,
                                 COrvelCmd::CursorSizeFDiag, COrvelCmd::CursorSizeAll};

} // namespace

int COrvelCmd::cursorForTool() const
{
    const int tool = currentTool();
    if (tool == ToolHand || m_temporaryHand)
        return (m_modifiers & ModCtrl) ? CursorUpArrow : CursorTool + 26;
    switch (tool) {
    case ToolBrush:
    case ToolText:
    case ToolEllipseFilled:
    case ToolEllipse:
    case ToolRectFilled:
    case ToolRect:
    case ToolPolyline:
    case ToolPolygon:
        return CursorTool + 6;
    case ToolBucket:
        return CursorTool + 8;
    case ToolPicker:
        return CursorTool + 9;
    case ToolZoom:
        return CursorTool + 10;
    case ToolStamp:
        return CursorTool + 7;
    default:
        break;
    }
    if (!IsSelectionTool(tool))
        return CursorArrow;
    const int shapeCursor = (m_modifiers & ModShift) ? CursorTool + 22
        : (m_modifiers & ModAlt)                     ? CursorTool + 23
                                                     : CursorTool + 21;
    const bool ctrl = m_modifiers & ModCtrl;
    if (m_selection.IsFloating() || (ctrl && hasFixedSelection())) {
        // Moving pixels: the handle pictures, with a plus sign while Alt keeps a copy.
        const bool copy = !m_selection.IsFloating() && (m_modifiers & ModAlt);
        const int c = HandleCursor(m_handle, CursorTool + (copy ? 16 : 11));
        return c >= 0 ? c : shapeCursor;
    }
    // A fixed selection's outline, or a new shape.
    if (m_modifiers & (ModShift | ModAlt))
        return shapeCursor;
    const int c = HandleCursor(m_handle, 0);
    return c >= 0 ? kSizeCursors[c] : shapeCursor;
}

QCursor COrvelCmd::cursorOfChoice(int choice)
{
    if (choice >= CursorTool) {
        const QCursor* cursor = g_global.Cursor(choice - CursorTool);
        return cursor ? *cursor : QCursor(Qt::ArrowCursor);
    }
    switch (choice) {
    case CursorUpArrow:
        return QCursor(Qt::UpArrowCursor);
    case CursorSizeVer:
        return QCursor(Qt::SizeVerCursor);
    case CursorSizeHor:
        return QCursor(Qt::SizeHorCursor);
    case CursorSizeBDiag:
        return QCursor(Qt::SizeBDiagCursor);
    case CursorSizeFDiag:
        return QCursor(Qt::SizeFDiagCursor);
    case CursorSizeAll:
        return QCursor(Qt::SizeAllCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

void COrvelCmd::setViewCursor(int choice)
{
    if (!viewport()->rect().contains(m_pointerViewportPos))
        return;
    if (choice < 0)
        choice = cursorForTool();
    if (choice == m_currentCursor)
        return;
    m_currentCursor = choice;
    viewport()->setCursor(cursorOfChoice(choice));
}
