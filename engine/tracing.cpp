/*
 * Walks round each white region of a 24-bit buffer to make its outline polygon, then marks every
 * pixel the polygon encloses so the scan does not start on that region again. The enclosed
 * non-white pixels give the box of the next round, in which NormaliseMarks has turned marked white
 * pixels black and enclosed black ones white, so holes and then islands are traced in turn.
 * FillOutline draws such a path back into a grey mask.
 */
#include "engine/tracing.h"

#include "engine/imageprime.h"
#include "engine/polypath.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdint>
#include <vector>

bool StepAhead(int d, CGeoPoint& p, const CGeoRect& bounds)
{
    // bounds is half-open; any d outside 1 to 3 steps north.
    switch (d) {
    case kTraceEast:
        if (p.x + 1 >= bounds.right)
            return false;
        ++p.x;
        return true;
    case kTraceSouth:
        if (p.y + 1 >= bounds.bottom)
            return false;
        ++p.y;
        return true;
    case kTraceWest:
        if (p.x <= bounds.left)
            return false;
        --p.x;
        return true;
    default:
        if (p.y <= bounds.top)
            return false;
        --p.y;
        return true;
    }
}

bool StepLeft(int d, CGeoPoint& p, const CGeoRect& bounds)
{
    // Left of east is north, of south east, of west south, of north west.
    static constexpr int kLeftOf[5] = {0, kTraceNorth, kTraceEast, kTraceSouth, kTraceWest};
    return StepAhead(kLeftOf[d], p, bounds);
}

CGeoPoint CornerPoint(int d, const CGeoPoint& p, int scale)
{
    // The far end of the edge on the walker's left, which heading east is the top edge: pixel (3,
    // 2) heading east gives (32, 16).
    switch (d) {
    case kTraceEast:
        return {(p.x + 1) * scale, p.y * scale};
    case kTraceSouth:
        return {(p.x + 1) * scale, (p.y + 1) * scale};
    case kTraceWest:
        return {p.x * scale, (p.y + 1) * scale};
    default:
        return {p.x * scale, p.y * scale};
    }
}

namespace {

// Works on the 24-bit rows directly: the scan and the fill touch every pixel.
class Tracer {
public:
    Tracer(CPolyPath& path, CImagePrime& buffer, int w, int h)
        : m_path(path), m_buffer(buffer), m_width(w), m_height(h)
    {
    }

    void Run();

private:
    uint8_t* Pixel(int x, int y) { return m_buffer.RowAddress(y) + int64_t(x) * 3; }
    bool IsWhite(const CGeoPoint& p)
    {
        const uint8_t* q = Pixel(p.x, p.y);
        return q[0] == 0xFF && q[1] == 0xFF && q[2] == 0xFF;
    }
    void Walk(const CGeoPoint& start, const CGeoRect& bounds);
    bool FillLastPolygon(const CGeoRect& rows, CGeoRect& found);
    void NormaliseMarks(const CGeoRect& r);

    CPolyPath& m_path;
    CImagePrime& m_buffer;
    int m_width;
    int m_height;
    std::vector<CGeoPoint> m_polygon;
    std::vector<int> m_rowStart;
    std::vector<int> m_crossings;
};

void Tracer::Walk(const CGeoPoint& start, const CGeoRect& bounds)
{
    m_polygon.clear();
    // The start is the first white pixel of a row-major scan, so its top edge is boundary. Its
    // top-right corner goes in twice; the second copy is overwritten while the first edge extends.
    m_polygon.push_back(CornerPoint(kTraceEast, start));
    m_polygon.push_back(CornerPoint(kTraceEast, start));
    CGeoPoint p = start;
    int d = kTraceEast;
    do {
        CGeoPoint q = p;
        // Blocked ahead: turn clockwise at the corner reached. An isolated pixel gives (x+1, y)
        // twice, (x+1, y+1), (x, y+1), (x, y), (x+1, y), all times 8.
        if (!StepAhead(d, q, bounds) || !IsWhite(q)) {
            d = d == kTraceNorth ? kTraceEast : d + 1;
            m_polygon.push_back(CornerPoint(d, p));
            continue;
        }
        p = q;
        // With the left pixel blocked the edge runs on and its end corner moves; with it white the
        // walk turns left into it, keeping the boundary on its left.
        if (!StepLeft(d, q, bounds) || !IsWhite(q)) {
            m_polygon.back() = CornerPoint(d, p);
        } else {
            p = q;
            d = d == kTraceEast ? kTraceNorth : d - 1;
            m_polygon.push_back(CornerPoint(d, p));
        }
    } while (!(p == start && d == kTraceEast));
    m_path.AddPolygon(m_polygon.data(), int(m_polygon.size()));
}

// Marks every pixel inside the polygon just traced: white becomes 0x00FF00,
// any other value v becomes 0x00FF00 | (255 - red(v)), so neither is white.
// The crossings of every row are gathered at once from the vertical edges
// (a traced polygon has no others) with no cap on their number, so a row of
// any complexity is filled completely.
bool Tracer::FillLastPolygon(const CGeoRect& rows, CGeoRect& found)
{
    const std::vector<CGeoPoint>& pts = m_polygon;
    const int n = int(pts.size());
    int top = pts[0].y;
    int bottom = pts[0].y;
    for (const CGeoPoint& p : pts) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Corner y values divided by 8 are pixel rows, cut to the rows being scanned.
    const int r0 = std::max(rows.top, top / kTraceScale);
    const int r1 = std::min(rows.bottom, bottom / kTraceScale);
    if (r0 >= r1)
        return false;

    // Crossings are bucketed by row in two passes: counts, a prefix sum that makes m_rowStart[r]
    // row r's offset, then placement through fillAt.
    m_rowStart.assign(size_t(r1 - r0 + 1), 0);
    auto forEachEdgeRow = [&](auto&& visit) {
        for (int j = 0; j + 1 < n; ++j) {
            const int y0 = std::min(pts[size_t(j)].y, pts[size_t(j + 1)].y) / kTraceScale;
            const int y1 = std::max(pts[size_t(j)].y, pts[size_t(j + 1)].y) / kTraceScale;
            // An edge between corner rows y0 and y1 crosses pixel rows y0 to y1 - 1; horizontal
            // edges cross none.
            for (int y = std::max(y0, r0); y < std::min(y1, r1); ++y)
                visit(y - r0, pts[size_t(j)].x);
        }
    };
    forEachEdgeRow([&](int row, int) { ++m_rowStart[size_t(row) + 1]; });
    for (size_t i = 1; i < m_rowStart.size(); ++i)
        m_rowStart[i] += m_rowStart[i - 1];
    m_crossings.resize(size_t(m_rowStart.back()));
    std::vector<int> fillAt(m_rowStart.begin(), m_rowStart.end() - 1);
    forEachEdgeRow([&](int row, int x) { m_crossings[size_t(fillAt[size_t(row)]++)] = x; });

    bool any = false;
    CGeoRect box;
    for (int y = r0; y < r1; ++y) {
        const auto first = m_crossings.begin() + m_rowStart[size_t(y - r0)];
        const auto last = m_crossings.begin() + m_rowStart[size_t(y - r0 + 1)];
        std::sort(first, last);
        uint8_t* row = m_buffer.RowAddress(y);
        // Sorted crossings pair up by the even-odd rule; each pair covers pixels from x0 / 8 up to
        // x1 / 8, cut to the width.
        for (auto c = first; c + 1 < last; c += 2) {
            const int x0 = std::max(0, *c / kTraceScale);
            const int x1 = std::min(m_width, *(c + 1) / kTraceScale);
            for (int x = x0; x < x1; ++x) {
                uint8_t* q = row + int64_t(x) * 3;
                // Only pixels that were not white enter the box, being what the region encloses;
                // rows come in order, so bottom is simply y + 1.
                if (!(q[0] == 0xFF && q[1] == 0xFF && q[2] == 0xFF)) {
                    if (!any) {
                        box = CGeoRect(x, y, x + 1, y + 1);
                        any = true;
                    } else {
                        box.left = std::min(box.left, x);
                        box.right = std::max(box.right, x + 1);
                        box.bottom = y + 1;
                    }
                }
                // Every covered pixel is marked, the start pixel included.
                q[0] = 0x00;
                q[1] = 0xFF;
                q[2] = uint8_t(255 - q[2]);
            }
        }
    }
    if (any)
        found = box;
    return any;
}

void Tracer::NormaliseMarks(const CGeoRect& r)
{
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* q = Pixel(r.left, y);
        for (int x = r.left; x < r.right; ++x, q += 3) {
            const bool black = q[0] == 0 && q[1] == 0 && q[2] == 0;
            const bool white = q[0] == 0xFF && q[1] == 0xFF && q[2] == 0xFF;
            if (!black && !white) {
                // Marked white has third byte 0 and turns black; marked black has 255 and turns
                // white, traceable in the next round.
                const uint8_t v = q[2] ? 0xFF : 0x00;
                q[0] = q[1] = q[2] = v;
            }
        }
    }
}

void Tracer::Run()
{
    CGeoRect bounds(0, 0, m_width, m_height);
    // Each later round is limited to the box of the non-white pixels the previous round's regions
    // enclosed.
    while (bounds.left < bounds.right && bounds.top < bounds.bottom) {
        CGeoRect holes(-1, -1, -1, -1);
        bool holesFound = false;
        bool found = false;
        for (int y = bounds.top; y < bounds.bottom; ++y) {
            for (int x = bounds.left; x < bounds.right; ++x) {
                const uint8_t* q = Pixel(x, y);
                if (!(q[0] == 0xFF && q[1] == 0xFF && q[2] == 0xFF))
                    continue;
                Walk(CGeoPoint(x, y), bounds);
                CGeoRect inside;
                if (FillLastPolygon(bounds, inside)) {
                    // holes gathers each polygon's box through CGeoRect's operator |.
                    holes = holesFound ? (holes | inside) : inside;
                    holesFound = true;
                }
                found = true;
            }
        }
        if (!found)
            return;
        NormaliseMarks(bounds);
        if (!holesFound)
            return;
        bounds = holes;
    }
}

} // namespace

void TraceMask(CPolyPath& path, CImagePrime& buffer, int w, int h)
{
    // The scale is set even when nothing is traced.
    path.scale = kTraceScale;
    if (buffer.bitsPerPixel != 24)
        return;
    w = std::min(w, buffer.width);
    h = std::min(h, buffer.height);
    if (w <= 0 || h <= 0)
        return;
    Tracer(path, buffer, w, h).Run();
}

bool FillOutline(QImage& mask, const CPolyPath& path, int dx, int dy)
{
    if (mask.format() != QImage::Format_Grayscale8)
        return false;
    const double s = path.scale > 0 ? path.scale : 1;
    QPainterPath shape;
    shape.setFillRule(Qt::OddEvenFill);
    int at = 0;
    const int polygons = path.polygonCount();
    // A path with zero or one recorded polygon is drawn as one polygon of all its points, the zero
    // case only with more than two points.
    for (int i = 0; i < polygons || (i == 0 && path.pointCount() > 2); ++i) {
        const int n = polygons == 1 || polygons == 0 ? path.pointCount() : path.polygonPointCount(i);
        // A count running past the points stops the loop; what was gathered so far is still drawn.
        if (n <= 0 || at + n > path.pointCount())
            break;
        QPolygonF polygon;
        polygon.reserve(n);
        for (int k = 0; k < n; ++k) {
            const CGeoPoint& p = path.point(at + k);
            // At scale 8 with dx = 2 and dy = 1, corner (80, 40) lands on (8, 4).
            polygon.append(QPointF(p.x / s - dx, p.y / s - dy));
        }
        shape.addPolygon(polygon);
        shape.closeSubpath();
        at += n;
    }
    QPainter painter(&mask);
    // Without antialiasing each pixel is fully white or left untouched.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(shape);
    return true;
}
