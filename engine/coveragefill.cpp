// Fills through a coverage: the fill command, erasing a selection and the
// water-colour fill.

#include "engine/coveragefill.h"

#include "engine/coverage.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"

#include <QImage>

#include <algorithm>

namespace {

// The read callback hides where values come from, so the plane and picture forms share this loop.
// The window is cut by 0 on the left and top but by rect on the right and bottom, and the sum is
// always divided by 9, so pixels on a cut edge come out darker.
template <class Read>
void Soften(Read&& read, const CGeoRect& rect, const PlaneRows& target)
{
    for (int y = rect.top; y < rect.bottom; ++y) {
        uint8_t* out = target.Row(y);
        for (int x = rect.left; x < rect.right; ++x) {
            // An uncovered pixel stays 0 whatever its neighbours hold, so softening never grows
            // the mask outward.
            if (read(x, y) == 0) {
                out[x] = 0;
                continue;
            }
            int sum = 0;
            for (int v = std::max(y - 1, 0); v < std::min(rect.bottom, y + 2); ++v)
                for (int u = std::max(x - 1, 0); u < std::min(rect.right, x + 2); ++u)
                    sum += read(u, v);
            // Only a full window of 255 (2295 / 9) keeps 255. Anything less is squared down twice;
            // for example, 128 becomes 128 * 128 / 255 = 64, then 64 * 64 / 255 = 16.
            int a = sum / 9;
            if (a <= 254) {
                const int b = a * a / 255;
                a = b * b / 255;
            }
            out[x] = uint8_t(a);
        }
    }
}

} // namespace

void SoftenCoverage(const PlaneRows& source, const CGeoRect& rect, const PlaneRows& target)
{
    // The area is cut to the smaller of the two planes, so every read and write stays inside both
    // of them.
    const CGeoRect area = rect & CGeoRect(0, 0, std::min(source.width, target.width),
                                          std::min(source.height, target.height));
    if (area.IsEmpty() || source.bitsPerPixel != 8 || target.bitsPerPixel != 8)
        return;
    Soften([&source](int x, int y) { return int(source.Row(y)[x]); }, area, target);
}

void SoftenCoverage(const QImage& source, const CGeoRect& rect, const PlaneRows& target)
{
    // After the conversion each pixel is one QRgb, and its low byte (blue) is read as the
    // coverage.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    const CGeoRect area = rect & CGeoRect(0, 0, std::min(rgb.width(), target.width),
                                          std::min(rgb.height(), target.height));
    if (area.IsEmpty() || target.bitsPerPixel != 8)
        return;
    Soften([&rgb](int x, int y) { return int(reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x] & 0xFF); },
           area, target);
}

PlaneRows CoverageView(const ImageBoard& board)
{
    return board.BitsPerPixel() == 8 ? board.WorkingView() : PlaneRows();
}

// The coverage board's top-left lies at (x, y) on this board. Each covered pixel inside this board
// is plotted shaded by c * 100 / 255 percent (255 gives 100, 128 gives 50). The result is 0 only
// when the board is not 8-bit.
int ImageBoard::WaterMaskFill(const ImageBoard& board, int x, int y, uint32_t pen, uint32_t value)
{
    const PlaneRows coverage = CoverageView(board);
    if (coverage.IsEmpty())
        return 0;
    const PlaneRows* levels = &coverage;
    // The buffer is declared outside the branch because levels may point into its view for the
    // whole loop.
    PlaneBuffer softened;
    if (PenCode(pen).Kind() == BrushWater) {
        softened = PlaneBuffer(coverage.width, coverage.height, 8, coverage.bottomUp);
        SoftenCoverage(coverage, CGeoRect(0, 0, coverage.width, coverage.height), softened.view);
        levels = &softened.view;
    }
    // Coverage rows and columns are indexed from (x, y), hence the by - y and bx - x below.
    const CGeoRect area = CGeoRect(x, y, x + coverage.width, y + coverage.height) & CGeoRect(0, 0, m_width, m_height);
    for (int by = area.top; by < area.bottom; ++by) {
        const uint8_t* row = levels->Row(by - y);
        for (int bx = area.left; bx < area.right; ++bx) {
            const int c = row[bx - x];
            if (c != 0)
                PlotShaded(bx, by, value, pen, c * 100 / 255);
        }
    }
    return 1;
}

// Without a usable board every pixel counts as covered (255). A soft edge or any non-pen kind
// takes the water or transparency route. The pen kind with a coverage sets covered pixels
// outright, and with no coverage it fills a plain rectangle. On success, out gets rect grown by
// the pen's style and clipped.
int ImageBoard::FillThroughMask(const ImageBoard* board, const CGeoRect& rect, uint32_t pen, uint32_t value,
                                int softEdge, CGeoRect& out)
{
    const PlaneRows view = board ? CoverageView(*board) : PlaneRows();
    const PlaneRows* coverage = view.IsEmpty() ? nullptr : &view;
    const PenCode code(pen);
    const int kind = code.Kind();
    const CGeoRect area = rect & CGeoRect(0, 0, m_width, m_height);
    // Coverage of a pixel of the area; beyond the coverage plane none.
    auto coverageAt = [&](int x, int y) -> int {
        if (!coverage)
            return 255;
        // Indices are relative to rect, not to the clipped area; since area lies within rect they
        // are never negative.
        const int i = x - rect.left;
        const int j = y - rect.top;
        if (i >= coverage->width || j >= coverage->height)
            return 0;
        return coverage->Row(j)[i];
    };

    if (kind != BrushPen || softEdge != 0) {
        if (kind == BrushWater) {
            // Without a coverage the whole rectangle is covered; a mask that
            // cannot be made draws nothing, and says so.
            ImageBoard full;
            // A mask of rect's size is built from no picture, standing for full coverage.
            if (!coverage)
                MakeMask(full, rect.Width(), rect.Height(), nullptr, 0);
            if (!WaterMaskFill(coverage ? *board : full, rect.left, rect.top, pen, value))
                return 0;
        } else {
            // CoverageTransparency blends the pen's own transparency with coverage. For example, t
            // = 20 and c = 128 give 100 - 80 * 128 / 255 = 60, while c = 255 keeps 20.
            const int t = code.Transparency();
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x) {
                    const int c = coverageAt(x, y);
                    if (c > 0)
                        Plot(x, y, WithTransparency(pen, CoverageTransparency(t, c)), value);
                }
        }
    } else if (coverage) {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (coverageAt(x, y) != 0)
                    SetPixel(x, y, value, 0);
    } else {
        // The bare pen kind, as a filled rectangle: boards whose style asks
        // for hairy edges get them here too.
        CGeoRect filled = rect;
        DrawRectangle(filled, PenCode::Make(BrushPen, 0), value, true);
    }
    CGeoRect r = rect;
    InflateForStyle(pen, r);
    ClipRect(r);
    out = r;
    return 1;
}

int ImageBoard::FillMask(const QImage* mask, const CGeoRect& rect, uint32_t pen, uint32_t value, int softEdge,
                         CGeoRect& out)
{
    // A missing or null picture means no coverage, so the whole rectangle is filled.
    if (!mask || mask->isNull())
        return FillThroughMask(nullptr, rect, pen, value, softEdge, out);
    ImageBoard coverage;
    MakeMask(coverage, rect.Width(), rect.Height(), mask, 0);
    // A mask board without pixels draws nothing and returns 0.
    if (!coverage.Pixels())
        return 0;
    return FillThroughMask(&coverage, rect, pen, value, softEdge, out);
}
