// The colour select wizard's mask: every pixel of a rectangle whose colour
// lies within the tolerance of the seed's, connected or not.

#include "engine/colormatch.h"
#include "engine/fillkind.h"
#include "engine/imageboard.h"

#include <QImage>

int ImageBoard::MagicWand(const CGeoPoint& seed, QImage& mask, const CGeoRect& rect, int tolerance) const
{
    if (mask.isNull() || !Pixels())
        return 0;
    const QImage::Format format = mask.format();
    const bool grey = format == QImage::Format_Grayscale8 || format == QImage::Format_Alpha8
        || format == QImage::Format_Indexed8;
    if (!grey && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        mask = mask.convertToFormat(QImage::Format_RGB32);

    // Pixels off the board or beyond the mask are left alone.
    CGeoRect area = rect & CGeoRect(0, 0, m_width, m_height);
    area = area & CGeoRect(rect.left, rect.top, rect.left + mask.width(), rect.top + mask.height());
    if (area.IsEmpty())
        return 1;

    const ColorMatcher matcher(*this, GetPixelColor(seed.x, seed.y),
                               std::max(ToleranceThreshold(tolerance), 0));
    // Tolerance 0 matches equal colours only, which the matcher's exact test
    // gives for threshold 0 as well.
    for (int y = area.top; y < area.bottom; ++y) {
        uchar* line = mask.scanLine(y - rect.top);
        const int shift = rect.left;
        if (grey) {
            // Branch-free stores: on noisy pictures matches are unpredictable.
            matcher.MatchRow(y, area.left, area.right - 1, [line, shift](int x, bool match) {
                line[x - shift] = match ? uchar(0) : line[x - shift];
            });
        } else {
            QRgb* row = reinterpret_cast<QRgb*>(line);
            matcher.MatchRow(y, area.left, area.right - 1, [row, shift](int x, bool match) {
                row[x - shift] = match ? QRgb(0xFF000000) : row[x - shift];
            });
        }
    }
    return 1;
}
