// The colour select wizard's mask: every pixel of a rectangle whose colour
// lies within the tolerance of the seed's, connected or not.

#include "engine/colormatch.h"
#include "engine/fillkind.h"
#include "engine/imageboard.h"

#include <QImage>

#include <algorithm>

int ImageBoard::MagicWand(const CGeoPoint& seed, QImage& mask, const CGeoRect& rect, int tolerance) const
{
    if (mask.isNull() || !Pixels())
        return 0;
    const QImage::Format format = mask.format();
    const bool grey = format == QImage::Format_Grayscale8 || format == QImage::Format_Alpha8
        || format == QImage::Format_Indexed8;
    if (!grey && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        mask = mask.convertToFormat(QImage::Format_RGB32);

    // Pixels beyond the mask are left alone; those off the board are judged
    // by the nearest pixel on it, as every pixel read is.
    const CGeoRect area = rect & CGeoRect(rect.left, rect.top, rect.left + mask.width(), rect.top + mask.height());
    if (area.IsEmpty())
        return 1;

    const ColorMatcher matcher(*this, GetPixelColor(seed.x, seed.y), ToleranceThreshold(tolerance),
                               ColorMatcher::DistanceOnly);
    const int onLeft = std::clamp(area.left, 0, m_width);
    const int onRight = std::clamp(area.right, onLeft, m_width);
    for (int y = area.top; y < area.bottom; ++y) {
        uchar* line = mask.scanLine(y - rect.top);
        const int shift = rect.left;
        const int boardY = std::clamp(y, 0, m_height - 1);
        auto visit = [&](auto&& sink) {
            if (area.left < onLeft) {
                const bool match = matcher.Matches(GetPixelColor(0, boardY));
                for (int x = area.left; x < std::min(onLeft, area.right); ++x)
                    sink(x, match);
            }
            if (onLeft < onRight)
                matcher.MatchRow(boardY, onLeft, onRight - 1, sink);
            if (onRight < area.right) {
                const bool match = matcher.Matches(GetPixelColor(m_width - 1, boardY));
                for (int x = std::max(onRight, area.left); x < area.right; ++x)
                    sink(x, match);
            }
        };
        if (grey) {
            // Branch-free stores: on noisy pictures matches are unpredictable.
            visit([line, shift](int x, bool match) { line[x - shift] = match ? uchar(0) : line[x - shift]; });
        } else {
            QRgb* row = reinterpret_cast<QRgb*>(line);
            visit([row, shift](int x, bool match) { row[x - shift] = match ? QRgb(0xFF000000) : row[x - shift]; });
        }
    }
    return 1;
}
