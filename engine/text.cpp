// Text on images: the lines rasterised once without antialiasing, then
// plotted hard, through a feathered coverage, or as a water-colour wash.

#include "engine/coverage.h"
#include "engine/coveragefill.h"
#include "engine/fontservice.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"

#include <QImage>

// Returns 1 and rect becomes the area to repaint; returns 0 for smudge, a board without pixels, an
// empty rect, or one too large. The glyph block is read as 32-bit pixels, hence the limit of a
// quarter of kMaxPlaneBytes.
int ImageBoard::DrawText(const QFont& font, CGeoRect& rect, const QString& text, uint32_t value, uint32_t pen,
                         uint32_t feather)
{
    const PenCode code(pen);
    const int kind = code.Kind();
    if (kind == BrushSmudge || !Pixels())
        return 0;
    const int w = rect.Width();
    const int h = rect.Height();
    if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxPlaneBytes / 4)
        return 0;
    if (code.UsesBackground())
        value = GetBackgroundIndex();
    if (kind == BrushWater)
        feather = 0;
    const QImage glyphs = FontService::RenderBlock(font, text, w, h);
    if (glyphs.isNull())
        return 0;

    // rect may reach off the board; only area is drawn, and glyph rows and columns are indexed
    // relative to rect.
    const CGeoRect area = rect & CGeoRect(0, 0, m_width, m_height);
    uint32_t used = pen;
    // The pen draws hard glyphs unless feathered; the water kind washes;
    // every other kind paints through the glyphs' coverage.
    const bool coverageRoute = kind == BrushPen ? feather != 0 : kind != BrushWater;
    if (coverageRoute) {
        if (kind == BrushPen)
            used = (pen & ~(uint32_t(0x7FF) << 17)) | (uint32_t(BrushBrush) << 24);
        const int t = PenCode(used).Transparency();
        ImageBoard coverage;
        MakeMask(coverage, w, h, &glyphs, feather);
        const PlaneRows rows = CoverageView(coverage);
        if (rows.IsEmpty())
            return 0;
        for (int y = area.top; y < area.bottom; ++y) {
            const uint8_t* row = rows.Row(y - rect.top);
            for (int x = area.left; x < area.right; ++x) {
                const int c = row[x - rect.left];
                if (c > 0)
                    Plot(x, y, WithTransparency(used, CoverageTransparency(t, c)), value);
            }
        }
    } else if (kind == BrushWater) {
        PlaneBuffer coverage(w, h, 8, false);
        SoftenCoverage(glyphs, CGeoRect(0, 0, w, h), coverage.view);
        for (int y = area.top; y < area.bottom; ++y) {
            const uint8_t* row = coverage.view.Row(y - rect.top);
            for (int x = area.left; x < area.right; ++x) {
                const int c = row[x - rect.left];
                if (c > 0)
                    PlotShaded(x, y, value, pen, c * 100 / 255);
            }
        }
    } else {
        for (int y = area.top; y < area.bottom; ++y) {
            // Any pixel with a nonzero low byte counts as ink and is plotted whole.
            const QRgb* row = reinterpret_cast<const QRgb*>(glyphs.constScanLine(y - rect.top));
            for (int x = area.left; x < area.right; ++x)
                if (row[x - rect.left] & 0xFF)
                    Plot(x, y, pen, value);
        }
    }
    // The repaint area grows according to the pen actually used, then is cut back to the board.
    InflateForStyle(used, rect);
    ClipRect(rect);
    return 1;
}
