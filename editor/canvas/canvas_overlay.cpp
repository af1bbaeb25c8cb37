// The overlay mechanism of the canvas and its first overlays: the rubber
// band and the selection outlines.

#include "editor/canvas/canvas_overlay.h"

#include "editor/canvas/canvas.h"
#include "engine/segment.h"
#include "engine/selection.h"
#include "foundation/ui/pixmaputil.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

// Keeps references to the image and the canvas, so both must outlive this object; no painter is
// made until painter() is first called.
CCanvasPaint::CCanvasPaint(QImage& image, const QPoint& origin, const COrvelCmd& canvas)
    : m_image(image), m_origin(origin), m_canvas(canvas)
{
}

CCanvasPaint::~CCanvasPaint() = default;

QPainter& CCanvasPaint::painter()
{
    // The painter is translated by minus the origin, so callers draw in origin coordinates: with
    // origin (40,10), a point drawn at (40,10) lands on image pixel (0,0).
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->translate(-m_origin);
    }
    return *m_painter;
}

CGeoRect CCanvasPaint::bounds() const
{
    // Right and bottom are exclusive: origin (40,10) with a 20 by 5 image gives left 40, top 10,
    // right 60, bottom 15.
    return CGeoRect(m_origin.x(), m_origin.y(), m_origin.x() + m_image.width(), m_origin.y() + m_image.height());
}

QRgb& CCanvasPaint::pixel(const CGeoPoint& p)
{
    // Reads the scan line as 32-bit pixels, offset by the origin; callers pass only points inside
    // bounds().
    return reinterpret_cast<QRgb*>(m_image.scanLine(p.y - m_origin.y()))[p.x - m_origin.x()];
}

void CCanvasPaint::xorPolyline(const QPolygon& points, bool closed, Dash dash)
{
    // An empty polygon draws nothing; a single open point draws only that pixel, if its dash
    // position is shown.
    const qsizetype count = points.size();
    if (count == 0)
        return;
    const CGeoRect box = bounds();
    // Dashed lines show positions 0 to 3 of every 6 and hide 4 and 5, counted along the whole
    // polyline.
    auto shown = [dash](int along) { return dash == Dash::Solid || along % 6 < 4; };
    int along = 0;
    // A closed polyline adds a line from the last point back to the first through the modulo
    // below.
    const qsizetype lines = closed ? count : count - 1;
    for (qsizetype i = 0; i < lines; ++i) {
        const CGeoPoint a(points[i].x(), points[i].y());
        const CGeoPoint b(points[(i + 1) % count].x(), points[(i + 1) % count].y());
        // Steps is the pixel length of the line; pixels with index below it are inverted, so a
        // shared corner is inverted once by the line starting there and never twice, which would
        // cancel out.
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        // Lines that miss the image are not walked.
        if (std::max(a.x, b.x) >= box.left && std::min(a.x, b.x) < box.right && std::max(a.y, b.y) >= box.top
            && std::min(a.y, b.y) < box.bottom) {
            WalkBresenhamWithin(a, b, box, [&](CGeoPoint p, int index) {
                if (index < steps && shown(along + index))
                    pixel(p) ^= 0xFFFFFFu;
            });
        }
        // Along advances even for lines that are skipped, so the dashes of later lines match a
        // paint of the whole polyline.
        along += steps;
    }
    const CGeoPoint end(points[count - 1].x(), points[count - 1].y());
    // The last line of an open polyline stops short of its end point, so that point is inverted
    // here.
    if (!closed && shown(along) && box.left <= end.x && end.x < box.right && box.top <= end.y && end.y < box.bottom)
        pixel(end) ^= 0xFFFFFFu;
}

void CCanvasPaint::plotLine(const QPoint& a, const QPoint& b, QRgb color)
{
    // The alpha byte is forced to opaque whatever the colour passes in.
    const QRgb opaque = 0xFF000000u | color;
    WalkBresenhamWithin(CGeoPoint(a.x(), a.y()), CGeoPoint(b.x(), b.y()), bounds(),
                        [&](CGeoPoint p, int) { pixel(p) = opaque; });
}

CCanvasOverlay::~CCanvasOverlay() = default;

// ---- Rubber band ----

QRegion CRubberBandOverlay::viewRegion(const COrvelCmd&) const
{
    // A hidden rubber band covers nothing, so it is neither repainted nor painted.
    if (rect.IsEmpty())
        return {};
    // Only the four edges: the inside is not repainted.
    const QRect r = rect.ToQRect();
    QRegion edges(r.left(), r.top(), r.width(), 1);
    edges += QRect(r.left(), r.bottom(), r.width(), 1);
    edges += QRect(r.left(), r.top(), 1, r.height());
    edges += QRect(r.right(), r.top(), 1, r.height());
    return edges;
}

void CRubberBandOverlay::paint(CCanvasPaint& paint) const
{
    if (rect.IsEmpty())
        return;
    QPainter& p = paint.painter();
    // Save and restore keep what DrawXorRect sets on the painter, which later overlays share
    // through the same paint.
    p.save();
    DrawXorRect(p, rect);
    p.restore();
}

// ---- Selection outlines ----

std::vector<QPolygon> CSelectionOutlineOverlay::viewPolygons(const COrvelCmd& canvas) const
{
    std::vector<QPolygon> polygons;
    if (!m_selection.outlineVisible || !m_selection.IsValid())
        return polygons;
    CPolyPath path;
    m_selection.GetOutline(path);
    // The outline's scale is clamped to at least 1 before mapping to the view.
    const int scale = std::max(path.scale, 1);
    for (int i = 0; i < path.polygonCount(); ++i) {
        QPolygon polygon;
        // A polygon whose points cannot be fetched is left out.
        if (!path.GetPointArray(polygon, i, 0, 0))
            continue;
        for (QPoint& p : polygon) {
            const CGeoPoint v = canvas.imageToView(CGeoPoint(p.x(), p.y()), scale);
            p = QPoint(v.x, v.y);
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

QRegion CSelectionOutlineOverlay::viewRegion(const COrvelCmd& canvas) const
{
    QRegion region;
    for (const QPolygon& polygon : viewPolygons(canvas))
        region += polygon.boundingRect().adjusted(0, 0, 1, 1);
    return region;
}

void CSelectionOutlineOverlay::paint(CCanvasPaint& paint) const
{
    for (const QPolygon& polygon : viewPolygons(paint.canvas()))
        paint.xorPolyline(polygon, true);
}

// ---- The canvas's side ----

CCanvasOverlay* COrvelCmd::addOverlay(std::unique_ptr<CCanvasOverlay> overlay)
{
    // The pointer is taken before the move; the canvas owns the overlay from here, and the pointer
    // stays usable until removeOverlay.
    CCanvasOverlay* added = overlay.get();
    m_overlays.push_back(std::move(overlay));
    updateViewRegion(added->viewRegion(*this));
    return added;
}

void COrvelCmd::removeOverlay(CCanvasOverlay* overlay)
{
    // An overlay that was never added, or was already removed, is ignored.
    auto it = std::find_if(m_overlays.begin(), m_overlays.end(),
                           [overlay](const auto& o) { return o.get() == overlay; });
    if (it == m_overlays.end())
        return;
    // The covered area is read before erasing, because erasing destroys the overlay.
    updateViewRegion(overlay->viewRegion(*this));
    m_overlays.erase(it);
}

void COrvelCmd::toggleOutline(CSelection& which, bool shown)
{
    // When an outline overlay shows this selection, the flag changes inside changeOverlay, so the
    // old and new outline areas repaint; otherwise the flag is set and nothing is repainted.
    for (const auto& overlay : m_overlays) {
        auto* outline = dynamic_cast<CSelectionOutlineOverlay*>(overlay.get());
        if (outline && outline->shows(which)) {
            changeOverlay(*outline, [&] { which.outlineVisible = shown ? 1 : 0; });
            stateChanged();
            return;
        }
    }
    which.outlineVisible = shown ? 1 : 0;
    stateChanged();
}
