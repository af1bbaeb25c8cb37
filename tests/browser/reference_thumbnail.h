#pragma once
// The thumbnail as the plain steps make it, to compare the browser's with.

#include "browser/preview.h"
#include "foundation/ui/bevel.h"
#include "foundation/ui/pixmaputil.h"

#include <QPainter>
#include <QPixmap>

namespace browsertest {

// The picture, scaled as pixmaps are from its own size to the box less its
// bevel, drawn on the bevelled box.
inline QImage ThumbnailOfPicture(QWidget* widget, const QPixmap& picture, const CGeoSize& size, const CGeoSize& box)
{
    const ThumbnailFit fit = FitThumbnail(size.cx, size.cy, box);
    QPixmap out(box.cx, box.cy);
    out.fill(SystemColor(SysColorButton, widget));
    QPainter painter(&out);
    DrawBevelInset(widget, painter, CGeoRect(0, 0, box.cx, box.cy), BevelRaised);
    const QPixmap scaled = ScalePixmap(picture, fit.size);
    if (!scaled.isNull())
        painter.drawPixmap(fit.offset.x, fit.offset.y, scaled);
    painter.end();
    return out.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace browsertest
