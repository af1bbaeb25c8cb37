// The brush engine: cached tips stamped as dabs, dirty rectangles and the
// paint cells.

#include "engine/dirtyrect.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"

#include <algorithm>

namespace {

// The transparency field is seven bits starting at bit 17 of a pen code.
constexpr uint32_t kTransparencyField = 0x7Fu << 17;

// Only the transparency bits change; t must fit in seven bits (0..127), or the shifted value would
// spill into the bits above the field.
uint32_t WithTransparency(uint32_t pen, int t)
{
    return (pen & ~kTransparencyField) | uint32_t(t) << 17;
}

// Radius of the tip a pen code builds, without building it.
int TipRadiusOf(uint32_t pen)
{
    const int size = std::min(PenCode(pen).Size(), BrushTip::kMaxSize);
    // Sizes 0 and 1 give radius 0, otherwise half the size rounded down, matching BrushTip::Build:
    // size 7 gives radius 3.
    return size <= 1 ? 0 : size >> 1;
}

} // namespace

void ImageBoard::BuildBrushTip(uint32_t pen)
{
    m_tip.Build(pen);
}

void ImageBoard::DrawBrushDab(int x, int y, uint32_t pen, uint32_t value, bool continuation)
{
    const PenCode code(pen);
    const int kind = code.Kind();
    // 0x1C000 is bits 14 to 16. Soft dabs never skip covered cells and never update the last dab
    // position or key.
    const bool soft = kind != BrushPen && (pen & 0x1C000) != 0;
    m_tip.Refresh(pen);

    int dx = 0, dy = 0;
    // Continuation only against a dab of the same tip: another tip's cells
    // say nothing about what this one covered.
    bool skipCovered = false;
    if (!soft) {
        if (continuation && m_lastDabKey == m_tip.Key()) {
            dx = x - m_lastDab.x;
            dy = y - m_lastDab.y;
            if (dx == 0 && dy == 0)
                return;
            skipCovered = true;
        }
        m_lastDab = CGeoPoint(x, y);
        m_lastDabKey = m_tip.Key();
    }

    // Brush pens paint opaque. Markers pull transparency toward 100: t 50 becomes 100 - 50/5 = 90.
    int t = code.Transparency();
    if (kind == BrushPen)
        t = 0;
    else if (kind == BrushMarker)
        t = 100 - (100 - t) / 5;

    const int size = m_tip.Size();
    const int radius = m_tip.Radius();
    // Only cells that land on the plane.
    const int i0 = std::max(0, radius - y), i1 = std::min(size, m_height - y + radius);
    const int j0 = std::max(0, radius - x), j1 = std::min(size, m_width - x + radius);
    for (int i = i0; i < i1; ++i) {
        const int py = y + i - radius;
        for (int j = j0; j < j1; ++j) {
            const int m = m_tip.Cell(i, j) & 0xFF;
            if (m == 0)
                continue;
            const int px = x + j - radius;
            switch (kind) {
            case BrushSpray:
            case BrushAirbrush: {
                // Coverage scales opacity: at m = kFull, g equals t, and as m shrinks g approaches
                // 100. Cells that work out fully transparent (g = 100) are not plotted.
                const int g = 100 - m * (100 - t) / BrushTip::kFull;
                if (g <= 99)
                    Plot(px, py, WithTransparency(pen, g), value);
                break;
            }
            case BrushPastel:
            case BrushCrayon:
                Plot(px, py, pen, value);
                break;
            default:
                // Pixel (px, py) was cell (i + dy, j + dx) of the previous dab, since that dab was
                // centred dx, dy back. If that cell had coverage, the pixel is not painted a
                // second time.
                if (skipCovered) {
                    const int pi = i + dy, pj = j + dx;
                    if (pi >= 0 && pj >= 0 && pi < size && pj < size && m_tip.Cell(pi, pj) != 0)
                        continue;
                }
                // Soft pens use transparency scaled by the cell's coverage; the others use the
                // pen's flat t.
                SetPixel(px, py, value, soft ? 100 - m * (100 - t) / BrushTip::kFull : t);
                break;
            }
        }
    }
}

bool ImageBoard::DabAt(const CGeoPoint& p, uint32_t pen, uint32_t value, CGeoRect& dirty)
{
    // The radius of the pen's own tip: the last built one may belong to another pen.
    const int r = TipRadiusOf(pen);
    // A dab whose centre lies more than its radius outside the plane touches no pixel. It returns
    // false and leaves dirty unchanged.
    if (p.x < -r || p.x > m_width + r || p.y < -r || p.y > m_height + r)
        return false;
    DrawBrushDab(p.x, p.y, pen, value, false);
    DabDirtyRect(p, pen, dirty);
    ClipRect(dirty);
    return true;
}

bool ImageBoard::DabClipped(const CGeoPoint& p, uint32_t pen, uint32_t value, CGeoRect& dirty,
                            bool setLastPoint)
{
    const bool drawn = DabAt(p, pen, value, dirty);
    if (setLastPoint)
        m_lastPoint = p;
    return drawn;
}

void ImageBoard::ResetPaintCells(uint32_t pen, uint32_t color)
{
    // Cells use a fixed row width of kMaxCells, so the arrays fit any tip size. For a brush, only
    // covered cells get the wet colour, and their paint amount is coverage times 20. Other pens
    // wet every cell of the tip square and carry no paint.
    m_tip.Refresh(pen);
    constexpr size_t cells = size_t(BrushTip::kMaxCells) * BrushTip::kMaxCells;
    m_wetColor.assign(cells, 0);
    m_paintAmount.assign(cells, 0);
    const bool brush = PenCode(pen).Kind() == BrushBrush;
    for (int i = 0; i < m_tip.Size(); ++i)
        for (int j = 0; j < m_tip.Size(); ++j) {
            const size_t at = size_t(i) * BrushTip::kMaxCells + size_t(j);
            const int v = m_tip.Cell(i, j);
            if (!brush || v > 0)
                m_wetColor[at] = color;
            m_paintAmount[at] = brush && v > 0 ? v * 20 : 0;
        }
}

int ImageBoard::PaintAmount(int i, int j) const
{
    const size_t at = size_t(i) * BrushTip::kMaxCells + size_t(j);
    // Negative indices and positions past the end of the array read as 0.
    return i >= 0 && j >= 0 && at < m_paintAmount.size() ? m_paintAmount[at] : 0;
}

uint32_t ImageBoard::WetColor(int i, int j) const
{
    const size_t at = size_t(i) * BrushTip::kMaxCells + size_t(j);
    return i >= 0 && j >= 0 && at < m_wetColor.size() ? m_wetColor[at] : 0;
}

void ImageBoard::ClipRect(CGeoRect& rect) const
{
    ClipRectToPlane(rect, m_width, m_height);
}

void ImageBoard::DabDirtyRect(const CGeoPoint& p, uint32_t pen, CGeoRect& out) const
{
    out = ::DabDirtyRect(p, pen, m_style);
}

void ImageBoard::SegmentDirtyRect(const CGeoPoint& a, const CGeoPoint& b, uint32_t pen,
                                  CGeoRect& out) const
{
    out = ::SegmentDirtyRect(a, b, pen, m_style);
}

void ImageBoard::InflateForStyle(uint32_t pen, CGeoRect& rect) const
{
    ::InflateForStyle(pen, rect, m_style);
}
