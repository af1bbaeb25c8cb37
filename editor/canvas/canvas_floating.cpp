// The selection's own operations that the commands and keys share with the
// selection tools: lifting the selected pixels into a floating board,
// anchoring them back, moving or resizing the selection, erasing its area,
// copying it to the clipboard, and showing the floating pixels.

#include "editor/canvas/canvas.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/imageboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

namespace {

// Pen codes of the eraser: a plain fill, and a fill through a mask.
constexpr uint32_t kEraseRectPen = 0x45000000;
constexpr uint32_t kEraseMaskPen = 0x5000000;

// Handle bits of a move or resize.
enum Handle { HandleTop = 1, HandleBottom = 2, HandleLeft = 4, HandleRight = 8, HandleInside = 15 };

// The lifted pixels as an image with straight alpha: 0 outside the
// selection's shape, the document's alpha plane inside it.
QImage LiftedPicture(ImageBoard& document, const CSelection& lifted, const CGeoRect& r)
{
    QImage picture = lifted.floating->Render().convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return picture;
    const int alphaPlane = document.CurrentChannel() == 0 && document.HasChannel(-1) ? document.PlaneIndex(-1, 1)
                                                                                     : -1;
    const QImage& mask = lifted.mask;
    const CGeoRect m = lifted.OrderedRect();
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const int my = y + r.top - m.top;
        for (int x = 0; x < picture.width(); ++x) {
            int alpha = 255;
            const int mx = x + r.left - m.left;
            if (!mask.isNull())
                alpha = mx >= 0 && my >= 0 && mx < mask.width() && my < mask.height() ? mask.constScanLine(my)[mx] : 0;
            if (alphaPlane >= 0)
                alpha = alpha * int(document.GetPlanePixel(alphaPlane, r.left + x, r.top + y) & 0xFF) / 255;
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
        }
    }
    return picture;
}

} // namespace

// ---- The floating overlay ----

QRegion CFloatingSelectionOverlay::viewRegion(const COrvelCmd& canvas) const
{
    if (!m_selection.IsFloating())
        return {};
    CGeoRect b;
    m_selection.GetBoundingRect(b);
    b.Normalize();
    CGeoRect v = canvas.imageToView(b);
    v.Normalize();
    return QRegion(v.left, v.top, v.Width() + 1, v.Height() + 1);
}

void CFloatingSelectionOverlay::paint(CCanvasPaint& paint) const
{
    if (!m_selection.IsFloating())
        return;
    const COrvelCmd& canvas = paint.canvas();
    QPainter& p = paint.painter();
    p.save();
    // Image coordinates, scaled by the zoom; nearest pixels, as the picture shows.
    const CGeoPoint origin = canvas.imageToView(CGeoPoint(0, 0));
    p.translate(origin.x, origin.y);
    p.scale(canvas.zoom() / 100.0, canvas.zoom() / 100.0);
    m_selection.DrawFloating(p, CGeoPoint(0, 0));
    p.restore();
}

// ---- Operations ----

void COrvelCmd::hideFloating()
{
    updateViewRegion(m_floatingOverlay->viewRegion(*this));
}

void COrvelCmd::showFloating()
{
    updateViewRegion(m_floatingOverlay->viewRegion(*this));
}

void COrvelCmd::floatSelection(bool keepSource, const CGeoPoint& point)
{
    if (!m_document || !m_selection.IsValid() || m_selection.IsFloating())
        return;
    const CGeoRect r = clampRectToImage(m_selection.OrderedRect());
    if (r.IsEmpty())
        return;
    beginUndoStep(UndoMoveBlock, UndoPixels);
    if (!m_selection.FloatPixels(*m_document, r, 0))
        return;
    if (g_mainEdit)
        g_mainEdit->m_placementSize = CGeoSize(r.Width(), r.Height());
    if (!keepSource)
        eraseSelectionArea();
    m_pointerPoint = point;
    m_lastSelectionRect = r;
    showFloating();
    stateChanged();
}

void COrvelCmd::anchorSelection(bool discard)
{
    if (m_selection.kind == CSelection::KindNone)
        return;
    hideFloating();
    if (!discard && m_selection.IsFloating() && m_selection.ApplyTransform()) {
        CGeoRect out;
        const int soft = g_mainEdit ? g_mainEdit->GetSoftEdge() : 0;
        if (m_document->PasteSelection(m_selection, out, soft))
            markChanged(out, true);
    }
    // No longer floating: the selection keeps its shape where the pixels went.
    m_selection.ReleaseImages();
    m_selection.floating.reset();
    if (g_mainEdit)
        g_mainEdit->ClearPlacement();
    resetToolState();
    stateChanged();
}

void COrvelCmd::moveResizeSelection(const CGeoPoint& point, int handle, bool floating)
{
    if (point == m_pointerPoint || !m_selection.IsValid())
        return;
    if (floating)
        hideFloating();
    toggleOutline(m_selection, false);
    if (m_selection.angle != 0)
        handle = HandleInside;
    const int dx = point.x - m_pointerPoint.x;
    const int dy = point.y - m_pointerPoint.y;
    m_selection.ResizeEdges(handle & HandleLeft ? dx : 0, handle & HandleTop ? dy : 0, handle & HandleRight ? dx : 0,
                            handle & HandleBottom ? dy : 0, floating && handle != HandleInside);
    m_pointerPoint = point;
    toggleOutline(m_selection, true);
    if (floating)
        showFloating();
    showSelectionRect();
}

void COrvelCmd::eraseSelectionArea()
{
    if (!m_document || !m_selection.IsValid())
        return;
    CGeoRect r = m_selection.OrderedRect();
    const uint32_t background = m_document->GetBackgroundIndex(-1);
    CGeoRect out;
    bool erased = false;
    if (m_selection.kind == CSelection::KindRect) {
        erased = m_document->DrawRectangle(r, kEraseRectPen, background, true);
        out = r;
    } else if (m_selection.BuildMask()) {
        erased = m_document->FillMask(&m_selection.mask, r, kEraseMaskPen, background, 0, out) != 0;
    }
    if (erased)
        markChanged(out, true);
}

void COrvelCmd::copySelectionToClipboard()
{
    if (!m_document || !m_selection.IsValid())
        return;
    QImage picture;
    if (m_selection.IsFloating()) {
        if (m_selection.BuildFloatingPixmap())
            picture = m_selection.preview.convertToFormat(QImage::Format_ARGB32);
    } else {
        const CGeoRect r = clampRectToImage(m_selection.OrderedRect());
        if (r.IsEmpty())
            return;
        // Lifted into a copy, so the selection itself never floats.
        CSelection lifted(m_selection);
        if (!lifted.FloatPixels(*m_document, r, 0))
            return;
        picture = LiftedPicture(*m_document, lifted, r);
    }
    if (!picture.isNull())
        QGuiApplication::clipboard()->setImage(picture);
}
