// Pictures and floating selections put onto the board.

#include "engine/colorops.h"
#include "engine/coverage.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/selection.h"
#include "foundation/core/colormodels.h"

#include <QImage>

#include <algorithm>

// An image with no alpha channel is returned as it is. Otherwise every pixel with any alpha
// becomes fully opaque, with its colour bytes kept, and only pixels of alpha 0 stay transparent.
QImage PlacedLook(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage look = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < look.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(look.scanLine(y));
        for (int x = 0; x < look.width(); ++x)
            if (qAlpha(row[x]) != 0)
                row[x] |= 0xFF000000u;
    }
    return look;
}

int ImageBoard::DrawImageScaled(const QImage& image, const CGeoRect& source, const CGeoRect& target)
{
    const int sw = source.Width();
    const int sh = source.Height();
    const int tw = target.Width();
    const int th = target.Height();
    // Returns 0 for a null image, a board with no pixels, or a source or target with no area.
    if (image.isNull() || !Pixels() || sw <= 0 || sh <= 0 || tw <= 0 || th <= 0)
        return 0;
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Target pixels on the board whose source pixel lies inside the image.
    const CGeoRect area = target & CGeoRect(0, 0, m_width, m_height);
    for (int i = area.top - target.top; i < area.bottom - target.top; ++i) {
        // Nearest-neighbour scaling in 64 bits, using only the source's size, so sampling starts
        // at the image's top-left. Example: sh = 10, th = 40, i = 7 gives 70 / 40 = source row 1.
        const int64_t sy = int64_t(sh) * i / th;
        // sy only grows with i, and sx below with j, so the first index outside the image ends
        // that loop.
        if (sy >= pixels.height())
            break;
        const QRgb* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(int(sy)));
        for (int j = area.left - target.left; j < area.right - target.left; ++j) {
            const int64_t sx = int64_t(sw) * j / tw;
            if (sx >= pixels.width())
                break;
            const QRgb p = row[sx];
            // Pixels of alpha 0 leave the board pixel as it is; any other alpha is written as a
            // solid colour.
            if (alpha && qAlpha(p) == 0)
                continue;
            SetPixelColor(target.left + j, target.top + i, ColorWordFromRgb(p), 0);
        }
    }
    return 1;
}

int ImageBoard::PasteImageAt(const QImage& image, int x, int y)
{
    if (image.isNull() || !Pixels())
        return 0;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // Clipping to the board keeps by - y and bx - x inside the image, even for a negative x or y.
    const CGeoRect area = CGeoRect(x, y, x + pixels.width(), y + pixels.height()) & CGeoRect(0, 0, m_width, m_height);
    for (int by = area.top; by < area.bottom; ++by) {
        const QRgb* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(by - y));
        for (int bx = area.left; bx < area.right; ++bx)
            SetPixelColor(bx, by, ColorWordFromRgb(row[bx - x]), 0);
    }
    return 1;
}

int ImageBoard::PasteQImage(const QImage& image, int x, int y)
{
    // Refuses an origin right of or below the board; the rest of the clipping happens in
    // PasteImageAt.
    if (x >= m_width || y >= m_height)
        return 0;
    return PasteImageAt(image, x, y);
}

int ImageBoard::PasteSelection(const CGeoRect& bounds, const ImageBoard& floating, const QImage* mask,
                               CGeoRect& out, int feather)
{
    CGeoRect b = bounds;
    // Normalize makes reversed corners work, and the test returns 0 when the bounds miss the board
    // entirely.
    b.Normalize();
    if (!Pixels() || b.left >= m_width || b.top >= m_height || b.right <= 0 || b.bottom <= 0)
        return 0;
    const int bw = b.Width();
    const int bh = b.Height();
    const int F = std::max(feather, 0);

    // The mask's coverage (its low byte), blurred by the feather.
    PlaneBuffer coverage;
    if (mask && !mask->isNull()) {
        coverage = PlaneBuffer(bw, bh, 8, false);
        BuildCoverageMask(coverage.view, *mask, 0);
        if (F > 0) {
            PlaneBuffer before;
            // BlurMask reads from one plane and writes another, so the unblurred coverage is
            // copied out first.
            PlaneBuffer::CopyFrom(before, coverage.view);
            BlurMask(coverage.view, before.view, F);
        }
    }
    const bool masked = !coverage.view.IsEmpty();

    // Only pixels on the board and on the floating image are pasted.
    CGeoRect area = b & CGeoRect(0, 0, m_width, m_height);
    // Also cut to the floating image's size, so i and j index it within range.
    area = area & CGeoRect(b.left, b.top, b.left + floating.Width(), b.top + floating.Height());
    for (int y = area.top; y < area.bottom; ++y) {
        const int j = y - b.top;
        const uint8_t* coverageRow = masked ? coverage.view.Row(j) : nullptr;
        for (int x = area.left; x < area.right; ++x) {
            const int i = x - b.left;
            int e = 255;
            if (masked) {
                e = coverageRow[i];
            } else if (F >= 1) {
                // With no mask, the feather ramps in from the edge of the bounds: c is the
                // distance to the nearest edge. With F = 3, c = 0, 1 and 2 give 63, 127 and 191,
                // and c of 3 or more gives 255.
                const int c = std::min({F, j, i, bh - j - 1, bw - i - 1});
                if (c < F)
                    e = (c + 1) * 255 / (F + 1);
            }
            if (e <= 0)
                continue;
            uint32_t f = floating.GetPixelColor(i, j);
            // Weights of 250..255 write the floating pixel outright; lower weights blend it with
            // the board pixel in proportion e to 255 - e.
            if (e <= 249)
                f = BlendColors(f, GetPixelColor(x, y), e, 255 - e);
            SetPixelColor(x, y, f, 0);
        }
    }
    // b is grown as for a size-1 pen and clipped to the board; out is set only when the paste
    // succeeds.
    InflateForStyle(PenCode::Make(BrushPen), b);
    ClipRect(b);
    out = b;
    return 1;
}

int ImageBoard::PasteSelection(const CSelection& selection, CGeoRect& out, int feather)
{
    // Only a floating selection can be pasted; a null selection mask pastes without a mask.
    if (!selection.IsFloating())
        return 0;
    CGeoRect bounds;
    selection.GetBoundingRect(bounds);
    const QImage* mask = selection.mask.isNull() ? nullptr : &selection.mask;
    return PasteSelection(bounds, *selection.floating, mask, out, feather);
}
