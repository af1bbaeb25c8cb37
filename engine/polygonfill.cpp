// Polygon fill with the pen code: the interior rasterised by the painter with
// the odd-even rule; the one-pixel outline is painted black so it stays out.

#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/polypath.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

int ImageBoard::FillPolygon(const CGeoPoint* points, int count, uint32_t value, uint32_t pen, CGeoRect& out)
{
    CGeoRect r;
    if (!points || count < 1 || !PointsBoundingRect(points, count, r))
        return 0;
    if (int64_t(r.Width()) * r.Height() > kMaxPlaneBytes / 4)
        return 0;
    QImage coverage(r.Width(), r.Height(), QImage::Format_RGB32);
    if (coverage.isNull())
        return 0;
    coverage.fill(Qt::black);
    QPolygon polygon;
    PointsToPointArray(polygon, count, points, r.left, r.top);
    {
        QPainter painter(&coverage);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    if (PenCode(pen).UsesBackground())
        value = GetBackgroundIndex();

    // Only the rows and columns on the board can change.
    const CGeoRect area = r & CGeoRect(0, 0, m_width, m_height);
    for (int y = area.top; y < area.bottom; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(coverage.constScanLine(y - r.top));
        for (int x = area.left; x < area.right; ++x)
            if ((row[x - r.left] & 0xFFFFFF) == 0xFFFFFF)
                Plot(x, y, pen, value);
    }
    InflateForStyle(pen, r);
    ClipRect(r);
    out = r;
    return 1;
}
