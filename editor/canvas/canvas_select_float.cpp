// An existing selection under the mouse: its handles, moving and resizing
// its outline, lifting its pixels into a floating picture that the handles
// move, resize and mirror, putting them down and erasing the selected area.

#include "editor/canvas/canvas_toolparts.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>

namespace {

// The handle of a point in the band of width b around (l, t, r, bt), by
// the corners first, then the edges.
int BandHandle(int x, int y, int l, int t, int r, int bt, int b)
{
    if (x >= r - b && y >= bt - b)
        return COrvelCmd::HandleBottom | COrvelCmd::HandleRight;
    if (x < l + b && y < t + b)
        return COrvelCmd::HandleTop | COrvelCmd::HandleLeft;
    if (x >= r - b && y < t + b)
        return COrvelCmd::HandleTop | COrvelCmd::HandleRight;
    if (x < l + b)
        return y >= bt - b ? COrvelCmd::HandleBottom | COrvelCmd::HandleLeft : COrvelCmd::HandleLeft;
    if (y < t + b)
        return COrvelCmd::HandleTop;
    if (x >= r - b)
        return COrvelCmd::HandleRight;
    if (y >= bt - b)
        return COrvelCmd::HandleBottom;
    return 0;
}

// The handle of a point near an ellipse, by its quarter.
int EllipseHandle(int ix, int iy, int qx, int qy)
{
    if (ix > qx && iy > qy)
        return COrvelCmd::HandleBottom | COrvelCmd::HandleRight;
    if (ix < -qx && iy < -qy)
        return COrvelCmd::HandleTop | COrvelCmd::HandleLeft;
    if (ix > qx && iy < -qy)
        return COrvelCmd::HandleTop | COrvelCmd::HandleRight;
    if (ix < -qx)
        return iy > qy ? COrvelCmd::HandleBottom | COrvelCmd::HandleLeft : COrvelCmd::HandleLeft;
    if (iy < -qy)
        return COrvelCmd::HandleTop;
    if (ix > qx)
        return COrvelCmd::HandleRight;
    if (iy > qy)
        return COrvelCmd::HandleBottom;
    return 0;
}

double Square(double v)
{
    return v * v;
}

} // namespace

int COrvelCmd::hitTestHandle(const CGeoPoint& point) const
{
    if (currentTool() == ToolSelectPolygon && m_polygonState == 1)
        return 0;
    if (m_selection.kind == CSelection::KindNone)
        return 0;
    // Ten screen pixels, in image pixels.
    const int b = std::max(1000 / std::max(m_zoom, 1), 1);
    const CGeoRect r = m_selection.OrderedRect();
    const int x = point.x;
    const int y = point.y;
    if (x < r.left - b || x >= r.right + b || y < r.top - b || y >= r.bottom + b)
        return 0;
    int handle = 0;
    if (m_selection.kind == CSelection::KindEllipse) {
        const int w = r.Width();
        const int h = r.Height();
        const double dx = x - (r.left + r.right) / 2.0;
        const double dy = y - (r.top + r.bottom) / 2.0;
        if (Square(dx / (w / 2.0)) + Square(dy / (h / 2.0)) <= 1)
            handle = HandleInside;
        else if (m_selection.angle != 0)
            return 0;
        else if (Square(dx / (w / 2.0 + 2 * b)) + Square(dy / (h / 2.0 + 2 * b)) > 1)
            return 0;
        else
            handle = EllipseHandle(x - (r.left + r.right) / 2, y - (r.top + r.bottom) / 2, w / 4, h / 4);
    } else if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
        handle = HandleInside;
    } else if (m_selection.angle != 0) {
        return 0;
    } else {
        handle = BandHandle(x, y, r.left, r.top, r.right, r.bottom, b);
    }
    // A mirrored rectangle: the edge under the pointer is the other one.
    if (handle != HandleInside) {
        if (m_selection.rect.right < m_selection.rect.left && (handle & (HandleLeft | HandleRight)))
            handle ^= HandleLeft | HandleRight;
        if (m_selection.rect.bottom < m_selection.rect.top && (handle & (HandleTop | HandleBottom)))
            handle ^= HandleTop | HandleBottom;
    }
    return handle;
}

// ---- Lifting, moving and putting down ----

void COrvelCmd::floatSelection(bool keepSource, const CGeoPoint& point)
{
    if (!m_document || !m_selection.IsValid() || m_selection.IsFloating())
        return;
    const CGeoRect r = clampRectToImage(m_selection.OrderedRect());
    if (r.IsEmpty())
        return;
    // Pixels that memory cannot lift stay where they are, with no step.
    if (!beginUndoStep(UndoIdMoveBlock, UndoPixels))
        return;
    const int64_t step = m_document->TopUndoSerial();
    toggleOutline(m_selection, false);
    bool lifted = false;
    changeOverlay(*m_floatingOverlay, [&] { lifted = m_selection.FloatPixels(*m_document, r, 0) != 0; });
    toggleOutline(m_selection, m_selection.IsValid());
    // A move whose erase memory refuses would leave a copy behind: nothing
    // is lifted either.
    if (!lifted || !(keepSource || eraseSelectionArea())) {
        if (lifted)
            dropLift(step);
        else if (m_document->TopUndoSerial() == step)
            m_document->DiscardUndoStep();
        if (m_mouseHandling > 0 && m_buttonDown)
            m_gestureRefused = true;
        stateChanged();
        return;
    }
    changeOverlay(*m_pointerOverlay, [this] {
        m_overlayActive = true;
        m_pointerInside = true;
    });
    if (g_mainEdit)
        g_mainEdit->m_placementSize = CGeoSize(r.Width(), r.Height());
    // The floating picture's area, which shows no pointer picture.
    m_overlayTool = ToolSelectFree;
    m_overlayShown = true;
    m_overlayRect = r;
    m_pointerPoint = point;
    stateChanged();
}

void COrvelCmd::liftSelection(bool keepSource)
{
    // Taken from the corner, a drag of the outline would make the pixels
    // jump there at its next move.
    floatSelection(keepSource, m_buttonDown ? m_heldPoint : m_selection.OrderedRect().TopLeft());
}

void COrvelCmd::moveResizeSelection(const CGeoPoint& point, int handle, bool floating)
{
    if (point == m_pointerPoint)
        return;
    changeOverlay(*m_floatingOverlay, [&] {
        toggleOutline(m_selection, false);
        // A turned selection only moves.
        if (m_selection.angle != 0)
            handle = HandleInside;
        if (handle & HandleInside) {
            const int dx = point.x - m_pointerPoint.x;
            const int dy = point.y - m_pointerPoint.y;
            m_selection.ResizeEdges((handle & HandleLeft) ? dx : 0, (handle & HandleTop) ? dy : 0,
                                    (handle & HandleRight) ? dx : 0, (handle & HandleBottom) ? dy : 0, false);
            m_pointerPoint = point;
        }
        toggleOutline(m_selection, true);
    });
    if (floating) {
        m_selection.GetBoundingRect(m_overlayRect);
        m_overlayTool = ToolSelectFree;
        m_overlayShown = true;
    }
    showSelectionRect();
}

void COrvelCmd::anchorSelection(bool discard)
{
    if (m_selection.kind == CSelection::KindNone)
        return;
    changeOverlay(*m_floatingOverlay, [&] {
        if (!discard && m_selection.IsFloating() && m_selection.ApplyTransform()) {
            CGeoRect dirty;
            if (m_document->PasteSelection(m_selection, dirty, g_mainEdit ? g_mainEdit->GetSoftEdge() : 0))
                markChanged(dirty, true);
        }
        // Put down or dropped, the pixels float no more.
        m_selection.ReleaseImages();
    });
    m_overlayShown = false;
    changeOverlay(*m_pointerOverlay, [this] { m_overlayActive = false; });
    m_handle = 0;
    if (g_mainEdit)
        g_mainEdit->ClearPlacement();
    resetToolState();
    stateChanged();
}

bool COrvelCmd::eraseSelectionArea()
{
    if (!m_document || !m_selection.IsValid())
        return false;
    CGeoRect r = m_selection.OrderedRect();
    CGeoRect dirty;
    bool erased = false;
    const uint32_t background = m_document->GetBackgroundIndex(-1);
    if (m_selection.kind == CSelection::KindRect) {
        dirty = r;
        erased = m_document->DrawRectangle(dirty, PenCode::kEraser, background, true);
    } else if (m_selection.kind != CSelection::KindNone) {
        if (m_selection.mask.isNull())
            m_selection.BuildMask();
        if (!m_selection.mask.isNull())
            erased = m_document->FillMask(&m_selection.mask, r, uint32_t(BrushBrush) << 24, background, 0, dirty);
    }
    if (erased)
        markChanged(dirty, true);
    return erased;
}

// ---- The floating picture ----

QRegion COrvelCmd::floatingRegion() const
{
    if (!m_selection.IsFloating())
        return {};
    CGeoRect b;
    m_selection.GetBoundingRect(b);
    return imageRegion(b);
}

CGeoRect COrvelCmd::floatingImageCover() const
{
    const QImage& preview = m_selection.preview;
    if (!m_selection.IsFloating() || m_selection.angle != 0 || preview.isNull() || preview.hasAlphaChannel())
        return {};
    CGeoRect b;
    m_selection.GetBoundingRect(b);
    b.Normalize();
    return b;
}

QRect COrvelCmd::floatingCover() const
{
    const CGeoRect cover = floatingImageCover();
    if (cover.IsEmpty())
        return {};
    const CGeoRect v = imageToView(cover);
    // A pixel inside the edges, where the mapping of a zoom may round; the
    // floating picture shows over the frame only.
    return QRect(QPoint(v.left + 1, v.top + 1), QPoint(v.right - 2, v.bottom - 2)) & frameViewRect();
}

void COrvelCmd::paintFloating(CCanvasPaint& paint)
{
    if (!m_selection.IsFloating())
        return;
    QPainter& p = paint.painter();
    p.save();
    m_selection.DrawFloating(p, CGeoPoint());
    p.restore();
}
