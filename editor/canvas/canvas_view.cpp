// The canvas as a view: zoom and its presets, the scroll contents, the
// mapping between view and image coordinates, repaint requests, the
// preferred size and activation.

#include "editor/canvas/canvas.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/imageboard.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Zoom levels in percent, in ascending order, so that stepping the index by one means zooming in
// or out.
constexpr int kZoomPresets[] = {1, 2, 4, 10, 25, 50, 100, 200, 300, 500, 800, 1000, 1600};
constexpr int kPresetCount = int(std::size(kZoomPresets));

// Only a strictly closer preset replaces the best one, so a tie goes to the smaller: 75 is 25 from
// both 50 and 100 and maps to 50.
int NearestPresetIndex(int z)
{
    int best = 0;
    for (int i = 1; i < kPresetCount; ++i) {
        if (std::abs(kZoomPresets[i] - z) < std::abs(kZoomPresets[best] - z))
            best = i;
    }
    return best;
}

} // namespace

// ---- Zoom ----

int COrvelCmd::zoomPreset(int z, int direction)
{
    // Steps from the nearest preset rather than from z itself: 75 goes to 100 on zoom in and to 25
    // on zoom out. At either end of the list the step stays put.
    const int i = NearestPresetIndex(z);
    if (direction > 0)
        return kZoomPresets[std::min(i + 1, kPresetCount - 1)];
    if (direction < 0)
        return kZoomPresets[std::max(i - 1, 0)];
    return kZoomPresets[i];
}

int COrvelCmd::snapZoom(int z)
{
    // Below 100 the nearest preset; from 100 up the nearest multiple of 100, so 149 gives 100 and
    // 150 gives 200.
    return z < 100 ? zoomPreset(z, 0) : (z + 50) / 100 * 100;
}

void COrvelCmd::setZoom(int z, int flags)
{
    // A zoom outside the range would break the mapping (0 divides by zero).
    z = std::clamp(z, kMinZoom, kMaxZoom);
    // An unchanged zoom returns before the scroll, the status and stateChanged.
    if (z == m_zoom)
        return;
    // The canvas point at the centre of the view, in image units of the canvas.
    const QSize v = viewport()->size();
    const QPoint centre = scrollPosition() + QPoint(v.width() / 2, v.height() / 2);
    // The first zoom (m_zoom still 0) has no old centre to keep.
    const bool keepCentre = (flags & ZoomKeepCentre) && m_zoom > 0;
    // The view centre minus the centring margin, divided by the old zoom, gives image units. For
    // example, a centre at 500 with no margin at 200 percent gives 250, which at 400 percent
    // becomes scroll 1000 minus half the viewport.
    const double cx = keepCentre ? (centre.x() - toViewLength(m_centreOffset.x)) * 100.0 / m_zoom : 0;
    const double cy = keepCentre ? (centre.y() - toViewLength(m_centreOffset.y)) * 100.0 / m_zoom : 0;

    // The new zoom must be stored first: updateContentsSize and toViewLength read it.
    m_zoom = z;
    if (flags & ZoomKeepCentre)
        updateViewport();
    updateContentsSize();
    if (keepCentre) {
        const QSize now = viewport()->size();
        // The ranges were already recomputed for the new zoom, and QScrollBar clamps the value to
        // them.
        horizontalScrollBar()->setValue(
            int(std::lround(cx * z / 100.0)) + toViewLength(m_centreOffset.x) - now.width() / 2);
        verticalScrollBar()->setValue(
            int(std::lround(cy * z / 100.0)) + toViewLength(m_centreOffset.y) - now.height() / 2);
    }
    if (m_active && g_mainEdit)
        g_mainEdit->ShowZoom(z);
    stateChanged();
}

void COrvelCmd::zoomToFit(const CGeoRect& imageRect, int mode)
{
    const CGeoRect v = viewportRect();
    // Integer percent at which the rectangle fits the viewport. The max with 1 keeps an empty side
    // from dividing by zero. A height of 800 for 1600 rows gives 50.
    const int64_t byHeight = int64_t(v.Height()) * 100 / std::max(imageRect.Height(), 1);
    const int64_t byWidth = int64_t(v.Width()) * 100 / std::max(imageRect.Width(), 1);
    int64_t z = mode == FitHeight ? byHeight : mode == FitWidth ? byWidth : std::min(byHeight, byWidth);
    z = std::clamp<int64_t>(z, kMinZoom, kMaxZoom);
    // Snapping may round up: a fit of 180 becomes 200.
    setZoom(snapZoom(int(z)), ZoomKeepCentre);
}

void COrvelCmd::zoomCommand(int code)
{
    if (!m_document)
        return;
    switch (code) {
    case ZoomPrintSize: {
        // A document without a resolution counts as 72 dots per inch.
        const int dpi = m_document->GetResolution(-1);
        // 7200 over the resolution, truncated: 300 dpi gives 24 percent, 72 dpi gives 100.
        setZoom(7200 / (dpi > 0 ? dpi : 72), ZoomKeepCentre);
        break;
    }
    case ZoomFit:
        // Fit uses the canvas size, not the document's Width and Height.
        zoomToFit(CGeoRect(0, 0, m_document->CanvasWidth(), m_document->CanvasHeight()), FitBoth);
        break;
    case Zoom100:
        setZoom(100, ZoomKeepCentre);
        break;
    case ZoomIn:
        setZoom(zoomPreset(m_zoom, +1), ZoomKeepCentre);
        break;
    case ZoomOut:
        setZoom(zoomPreset(m_zoom, -1), ZoomKeepCentre);
        break;
    default:
        break;
    }
}

int COrvelCmd::firstZoom(const QSize& viewport) const
{
    if (!m_document)
        return 100;
    // INT_MAX lets a zero canvas side leave the other side to decide. If both sides are zero, the
    // clamp gives the maximum and the result is 100.
    int64_t z = INT_MAX;
    if (m_document->CanvasWidth() > 0)
        z = int64_t(viewport.width()) * 100 / m_document->CanvasWidth();
    if (m_document->CanvasHeight() > 0)
        z = std::min<int64_t>(z, int64_t(viewport.height()) * 100 / m_document->CanvasHeight());
    // A 1000 by 800 viewport for a 4000 by 2000 canvas gives min(25, 40) = 25.
    z = std::clamp<int64_t>(z, kMinZoom, kMaxZoom);
    // A new window never opens above 100 percent.
    return z < 100 ? zoomPreset(int(z), 0) : 100;
}

void COrvelCmd::showEvent(QShowEvent* event)
{
    // A zoom of 0 marks a canvas never shown. Its first zoom is set with no flags, so no centre is
    // kept.
    if (m_document && m_zoom == 0) {
        updateFrameOffset();
        setZoom(firstZoom(viewport()->size()), 0);
    }
    QAbstractScrollArea::showEvent(event);
}

// ---- Contents ----

void COrvelCmd::updateContentsSize()
{
    // The flag blocks re-entry while the passes below change scroll bars and possibly the viewport
    // size.
    if (m_resizing)
        return;
    m_resizing = true;
    const int canvasWidth = m_document ? m_document->CanvasWidth() : 0;
    const int canvasHeight = m_document ? m_document->CanvasHeight() : 0;
    // Scroll bars that come or go change the viewport: settle in a few passes.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize v = viewport()->size();
        const CGeoSize contents(toViewLength(canvasWidth), toViewLength(canvasHeight));
        // The contents are never smaller than the viewport, so each range is at least 0.
        const int width = std::max(contents.cx, v.width());
        const int height = std::max(contents.cy, v.height());
        // The range reaches the last column and row.
        horizontalScrollBar()->setRange(0, width - v.width());
        horizontalScrollBar()->setPageStep(v.width());
        verticalScrollBar()->setRange(0, height - v.height());
        verticalScrollBar()->setPageStep(v.height());
        // The margin is stored in image units, and toViewLength gives it back. A 1000 viewport
        // with 600 of contents at 200 percent leaves 200 view pixels, which are stored as 100.
        m_centreOffset = CGeoPoint();
        if (contents.cx < v.width())
            m_centreOffset.x = std::max(0, toImageLength((v.width() - contents.cx) / 2));
        if (contents.cy < v.height())
            m_centreOffset.y = std::max(0, toImageLength((v.height() - contents.cy) / 2));
        if (viewport()->size() == v)
            break;
    }
    // A single repaint is requested once the size has settled; the guard is cleared last.
    updateViewport();
    m_resizing = false;
}

void COrvelCmd::refreshAfterResize()
{
    // The frame offset is reread before the contents size and the status panes that follow it.
    updateFrameOffset();
    updateContentsSize();
    updateStatus(StatusPanes);
}

void COrvelCmd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateContentsSize();
}

void COrvelCmd::scrollContentsBy(int dx, int dy)
{
    // Overlays live in contents coordinates, so they move with the picture.
    viewport()->scroll(dx, dy);
}

QSize COrvelCmd::sizeHintFor(const QSize& desktop) const
{
    if (!m_document)
        return QAbstractScrollArea::sizeHint();
    // The canvas plus 10 pixels, with at least 100 on each side.
    const int w = std::max(m_document->CanvasWidth() + 10, 100);
    const int h = std::max(m_document->CanvasHeight() + 10, 100);
    if (w <= desktop.width() && h <= desktop.height())
        return QSize(w, h);
    int z = 100;
    // Picks the first of these percentages at which both sides come out strictly smaller than the
    // desktop, or 1 if none does. For example, 3010 by 2010 on 1920 by 1080 gives 50 percent,
    // which is 1505 by 1005.
    for (int step : {50, 25, 10, 4, 2, 1}) {
        z = step;
        if (int64_t(w) * z / 100 < desktop.width() && int64_t(h) * z / 100 < desktop.height())
            break;
    }
    return QSize(int(int64_t(w) * z / 100), int(int64_t(h) * z / 100));
}

QSize COrvelCmd::sizeHint() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without any screen, 1280 by 1024 stands in for the desktop size.
    return sizeHintFor(screen ? screen->size() : QSize(1280, 1024));
}

// ---- Mapping ----

void COrvelCmd::updateFrameOffset()
{
    // Reset first, so that without a document the offset is zero.
    m_frameOffset = CGeoPoint();
    if (m_document)
        m_document->GetFrameOffset(m_frameOffset, -1);
}

int COrvelCmd::toViewLength(int v) const
{
    // Truncates. The 64-bit product keeps large lengths at high zoom from overflowing before the
    // division. 3 pixels at 50 percent give 1.
    return int(int64_t(v) * m_zoom / 100);
}

int COrvelCmd::toImageLength(int v) const
{
    // Before the first zoom (0), lengths pass through unchanged.
    return m_zoom > 0 ? int(int64_t(v) * 100 / m_zoom) : v;
}

namespace {

// Adds the frame offset, scales, then adds the margin. For example, i 10 at 250 percent with
// margin 40 gives 25 + 40 = 65.
int ImageToViewAxis(int i, int offset, int zoom, int margin)
{
    const int64_t a = int64_t(i) + offset;
    int v = zoom == 100 ? int(a) : int(a * zoom / 100);
    return v + margin;
}

// Integer and truncating: above 100 percent the last view pixels of the grey
// margin left of or above the picture reach column or row 0, as a press
// there with a painting tool does.
int ViewToImageAxis(int v, int offset, int zoom, int margin)
{
    // The inverse: 65 minus 40 is 25, and 25 × 100 / 250 is 10.
    int64_t a = int64_t(v) - margin;
    if (zoom != 100 && zoom > 0)
        a = a * 100 / zoom;
    return int(a - offset);
}

} // namespace

CGeoPoint COrvelCmd::viewToImage(const CGeoPoint& p) const
{
    // The margin is the centring offset in view units, the same one updateContentsSize set up.
    return {ViewToImageAxis(p.x, m_frameOffset.x, m_zoom, toViewLength(m_centreOffset.x)),
            ViewToImageAxis(p.y, m_frameOffset.y, m_zoom, toViewLength(m_centreOffset.y))};
}

bool COrvelCmd::viewPointOnPlane(const QPoint& viewportPos) const
{
    // Adding the scroll position turns a viewport position into contents coordinates, the ones
    // frameViewRect uses.
    return frameViewRect().contains(viewportPos + scrollPosition());
}

CGeoRect COrvelCmd::viewToImage(const CGeoRect& r) const
{
    // Each corner is mapped as a point, so the right and bottom edges keep whatever convention the
    // rectangle had.
    const CGeoPoint a = viewToImage(r.TopLeft());
    const CGeoPoint b = viewToImage(r.BottomRight());
    return CGeoRect(a.x, a.y, b.x, b.y);
}

CGeoPoint COrvelCmd::imageToView(const CGeoPoint& p) const
{
    return {ImageToViewAxis(p.x, m_frameOffset.x, m_zoom, toViewLength(m_centreOffset.x)),
            ImageToViewAxis(p.y, m_frameOffset.y, m_zoom, toViewLength(m_centreOffset.y))};
}

CGeoRect COrvelCmd::imageToView(const CGeoRect& r) const
{
    const CGeoPoint a = imageToView(r.TopLeft());
    const CGeoPoint b = imageToView(r.BottomRight());
    return CGeoRect(a.x, a.y, b.x, b.y);
}

CGeoPoint COrvelCmd::imageToView(const CGeoPoint& p, int scale) const
{
    // The coordinates are divided by the scale first, in integers: (7, 9) at scale 2 maps as (3,
    // 4).
    return scale > 1 ? imageToView(CGeoPoint(p.x / scale, p.y / scale)) : imageToView(p);
}

CGeoPoint COrvelCmd::clampToImage(const CGeoPoint& p) const
{
    // An empty document gives (0, 0); otherwise the last valid pixel bounds each axis.
    if (!m_document || m_document->Width() < 1 || m_document->Height() < 1)
        return {};
    return {std::clamp(p.x, 0, m_document->Width() - 1), std::clamp(p.y, 0, m_document->Height() - 1)};
}

CGeoRect COrvelCmd::clampRectToImage(const CGeoRect& r) const
{
    const int w = m_document ? m_document->Width() : 0;
    const int h = m_document ? m_document->Height() : 0;
    // Right and bottom are bounded by the width and height themselves, as edges one past the last
    // pixel. Without a document both become 0.
    return CGeoRect(std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, w), std::min(r.bottom, h));
}

CGeoRect COrvelCmd::viewportRect() const
{
    return CGeoRect(0, 0, viewport()->width(), viewport()->height());
}

QPoint COrvelCmd::scrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect COrvelCmd::pictureViewRect() const
{
    const int width = m_document ? m_document->CanvasWidth() : 0;
    const int height = m_document ? m_document->CanvasHeight() : 0;
    // The whole canvas at the current zoom, placed at the centring margin in contents coordinates.
    return QRect(toViewLength(m_centreOffset.x), toViewLength(m_centreOffset.y), toViewLength(width),
                 toViewLength(height));
}

QRect COrvelCmd::frameViewRect() const
{
    if (!m_document)
        return {};
    const CGeoRect r = imageToView(CGeoRect(0, 0, m_document->Width(), m_document->Height()));
    // The document's frame mapped to the view, cut to the part that lies on the canvas.
    return QRect(r.left, r.top, r.Width(), r.Height()) & pictureViewRect();
}

// ---- Repaint requests ----

void COrvelCmd::updateViewport()
{
    viewport()->update();
}

void COrvelCmd::updateViewRegion(const QRegion& contentsRegion)
{
    // The region arrives in contents coordinates; shifting it by the scroll position gives
    // viewport coordinates.
    if (!contentsRegion.isEmpty())
        viewport()->update(contentsRegion.translated(-scrollPosition()));
}

void COrvelCmd::markChanged(const CGeoRect& imageRect, bool setModified)
{
    // For documents whose style has any of the three tested bits, the normalized rectangle is
    // added to m_pendingRect, which it starts fresh while invalid.
    if (m_document && (m_document->Style() & (0x1 | 0x2 | 0x8))) {
        CGeoRect r = imageRect;
        r.Normalize();
        if (m_pendingRect.IsInvalid())
            m_pendingRect = r;
        else
            m_pendingRect.Union(m_pendingRect, r);
    }
    if (setModified)
        m_modified = true;
    // The repaint happens whether or not the document is marked modified.
    updateViewRegion(imageRegion(imageRect, 0));
}

void COrvelCmd::markAllChanged(bool setModified)
{
    if (setModified) {
        m_modified = true;
        // A step taken back later leaves the mark: it may not see this change.
        m_marksBefore.clear();
    }
    updateViewport();
}

// ---- Activation ----

// The window losing the focus, and any other notice, leave the canvas
// inactive; the pointer preview shows only in the active window.
void COrvelCmd::setActive(bool activated, const QWidget* activatedWindow, const QWidget* deactivatedWindow)
{
    // Only a notice for this canvas's own window activates it, bringing back an overlay left shown
    // and refreshing status and zoom.
    if (activated && activatedWindow == m_imageWindow) {
        if (m_overlayActive)
            showOverlay(0);
        m_active = true;
        if (g_mainEdit) {
            g_mainEdit->UpdateStatusInfo(255);
            g_mainEdit->ShowZoom(m_zoom);
        }
        showSelectionRect();
        return;
    }
    if (!activated && deactivatedWindow == m_imageWindow && m_overlayShown)
        hideOverlay();
    m_active = false;
}

void COrvelCmd::updateStatus(int mask) const
{
    if (m_active && g_mainEdit)
        g_mainEdit->UpdateStatusInfo(mask);
}

void COrvelCmd::showSelectionRect()
{
    if (!g_mainEdit)
        return;
    if (!m_selection.IsValid()) {
        // (-1, -1) to (-1, -1) is what the status gets when there is no selection.
        g_mainEdit->ShowRect(CGeoPoint(-1, -1), CGeoPoint(-1, -1));
        return;
    }
    // The selection's right and bottom lie one past its last pixel, so (10, 10, 20, 30) shows as
    // 10, 10 to 19, 29. When a side has no positive extent, left or top is lowered instead: left =
    // right = 5 shows 4 to 5.
    CGeoRect r = m_selection.rect;
    if (r.right > r.left)
        --r.right;
    else
        --r.left;
    if (r.bottom > r.top)
        --r.bottom;
    else
        --r.top;
    g_mainEdit->ShowRect(r.TopLeft(), r.BottomRight());
}
