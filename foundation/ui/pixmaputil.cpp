#include "foundation/ui/pixmaputil.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <climits>
#include <cstdlib>

QPixmap ScalePixmap(const QPixmap& pm, const CGeoSize& size)
{
    // A null pixmap has no size to divide by; a target without area is none.
    if (pm.isNull() || size.cx == 0 || size.cy == 0)
        return QPixmap();
    // scaled() gives exactly the target size, where a transform can be off by
    // one; it ignores proportions and does not smooth. A negative side
    // mirrors the picture, as a scale by a negative factor does.
    const int w = int(std::min<qint64>(std::abs(qint64(size.cx)), INT_MAX));
    const int h = int(std::min<qint64>(std::abs(qint64(size.cy)), INT_MAX));
    const QPixmap scaled = pm.scaled(w, h);
    if (size.cx > 0 && size.cy > 0)
        return scaled;
    return QPixmap::fromImage(scaled.toImage().mirrored(size.cx < 0, size.cy < 0));
}

QPixmap CropPixmap(const QPixmap& pm, const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return QPixmap();
    QPixmap out(r.width(), r.height());
    out.fill(Qt::black);
    // pm's pixel (i, j) lands at (i + left, j + top); the rest is cut.
    const int srcX = std::max(-r.left(), 0);
    const int srcY = std::max(-r.top(), 0);
    const int dstX = std::max(r.left(), 0);
    const int dstY = std::max(r.top(), 0);
    const int w = std::min(r.width() - dstX, pm.width() - srcX);
    const int h = std::min(r.height() - dstY, pm.height() - srcY);
    if (w > 0 && h > 0) {
        QPainter painter(&out);
        painter.drawPixmap(dstX, dstY, pm, srcX, srcY, w, h);
    }
    return out;
}

void DrawPixmapAligned(QPainter& painter, const QPixmap& pm, int x1, int y1, int x2, int y2, int flags)
{
    const int w = pm.width();
    const int h = pm.height();
    int x = x1;
    if (flags & AlignHCentre)
        x = x1 + (x2 - x1 - w + 1) / 2;
    else if (flags & AlignRightEdge)
        x = x2 - w;
    int y = y1;
    if (flags & AlignVCentre)
        y = y1 + (y2 - y1 - h + 1) / 2;
    else if (flags & AlignBottomEdge)
        y = y2 - h;
    const int sw = std::min(x2 - x, w);
    const int sh = std::min(y2 - y, h);
    // A zero width would mean "the whole pixmap" to drawPixmap.
    if (sw <= 0 || sh <= 0)
        return;
    painter.drawPixmap(x, y, pm, 0, 0, sw, sh);
}

void DrawXorRect(QPainter& painter, const CGeoRect& r)
{
    // White, not black: exclusive-or with black changes nothing, so a black
    // band would be invisible.
    const QPen dotted(Qt::white, 1, Qt::DotLine);
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The dots are placed here, one pixel in three of the outline, clockwise
    // from the top-left pixel, rather than left to a dashed pen: a dashed
    // line clipped to a part of the painter's device starts its pattern
    // where the part begins, so a band painted in parts would not match
    // itself.
    QPolygon dots;
    int along = 0;
    auto walk = [&](int x, int y) {
        if (along++ % 3 == 0)
            dots << QPoint(x, y);
    };
    const int right = r.right - 1;
    const int bottom = r.bottom - 1;
    if (r.left <= right && r.top <= bottom) {
        for (int x = r.left; x <= right; ++x)
            walk(x, r.top);
        for (int y = r.top + 1; y <= bottom; ++y)
            walk(right, y);
        for (int x = right - 1; bottom > r.top && x >= r.left; --x)
            walk(x, bottom);
        for (int y = bottom - 1; right > r.left && y > r.top; --y)
            walk(r.left, y);
    }
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPoints(dots);
    painter.setPen(dotted);
}

void RedToMask(QPixmap& pm)
{
    if (pm.isNull())
        return;
    const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage mask(image.size(), QImage::Format_MonoLSB);
    mask.setColorCount(2);
    mask.setColor(0, QColor(Qt::white).rgb());
    mask.setColor(1, QColor(Qt::black).rgb());
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            mask.setPixel(x, y, (row[x] & 0xFFFFFFu) == kRedColorKey ? 0 : 1);
    }
    pm.setMask(QBitmap::fromImage(mask, Qt::MonoOnly | Qt::ThresholdDither));
}
