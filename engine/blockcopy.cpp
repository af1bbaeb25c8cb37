// Rectangles copied between boards.

#include "engine/imageboard.h"

#include <cstring>

namespace {

// Cuts both rectangles by the same amount until each lies on its board;
// false when nothing is left.
bool MatchRects(CGeoRect& s, CGeoRect& t, int sourceWidth, int sourceHeight, int targetWidth,
                int targetHeight)
{
    // Both rectangles shrink to the smaller common size while dx and dy keep the shift between
    // them; the source is clipped to its board and to the target board moved back by that shift,
    // and the target is the clipped source moved forward again. Example: s at (5,5) and t at
    // (-3,0), both 10 by 10: dx is -8, dy -5, s becomes (8,5)-(15,15) and t (0,0)-(7,10).
    const int w = std::min(s.Width(), t.Width());
    const int h = std::min(s.Height(), t.Height());
    if (w <= 0 || h <= 0)
        return false;
    const int dx = t.left - s.left;
    const int dy = t.top - s.top;
    s = CGeoRect(s.left, s.top, s.left + w, s.top + h) & CGeoRect(0, 0, sourceWidth, sourceHeight);
    s = s & (CGeoRect(0, 0, targetWidth, targetHeight) - CGeoPoint(dx, dy));
    if (s.IsEmpty())
        return false;
    t = s + CGeoPoint(dx, dy);
    return true;
}

} // namespace

// Works between any depths, pixel by pixel; the target rectangle's size fixes the source rectangle
// from (sourceX, sourceY).
int ImageBoard::CopyPixels(const CGeoRect& targetRect, const ImageBoard& source, int sourceX, int sourceY)
{
    CGeoRect s(sourceX, sourceY, sourceX + targetRect.Width(), sourceY + targetRect.Height());
    CGeoRect t = targetRect;
    if (!Pixels() || !source.Pixels()
        || !MatchRects(s, t, source.Width(), source.Height(), m_width, m_height))
        return 0;
    for (int i = 0; i < t.Height(); ++i)
        for (int j = 0; j < t.Width(); ++j)
            SetPixel(t.left + j, t.top + i, source.GetPixel(s.left + j, s.top + i), 0);
    return 1;
}

int ImageBoard::CopyRect(const ImageBoard& source, const CGeoRect& sourceRect, const CGeoRect& targetRect)
{
    // Sub-byte or mismatched depths take the per-pixel path, which uses only the source
    // rectangle's corner.
    if (m_bitsPerPixel < 8 || m_bitsPerPixel != source.BitsPerPixel())
        return CopyPixels(targetRect, source, sourceRect.left, sourceRect.top);
    CGeoRect s = sourceRect;
    CGeoRect t = targetRect;
    if (!Pixels() || !source.Pixels()
        || !MatchRects(s, t, source.Width(), source.Height(), m_width, m_height))
        return 0;
    const size_t bytes = size_t(t.Width()) * size_t(m_bytesPerPixel);
    // Within one board a copy downwards goes from the last row up, so no
    // row is overwritten before it is read.
    const bool upwards = &source == this && t.top > s.top;
    for (int k = 0; k < t.Height(); ++k) {
        const int i = upwards ? t.Height() - 1 - k : k;
        uint8_t* to = RowPointer(t.top + i) + int64_t(t.left) * m_bytesPerPixel;
        const uint8_t* from = source.RowPointer(s.top + i) + int64_t(s.left) * m_bytesPerPixel;
        // memmove within one board, since a copy along the same row overlaps itself.
        if (&source == this)
            std::memmove(to, from, bytes);
        else
            std::memcpy(to, from, bytes);
    }
    return 1;
}

// The source rectangle lands at the target's top-left corner, at the same size.
int ImageBoard::CopyRect(const ImageBoard& source, const CGeoRect& sourceRect)
{
    return CopyRect(source, sourceRect, CGeoRect(0, 0, sourceRect.Width(), sourceRect.Height()));
}
