#include "foundation/ui/bandedpaint.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace {

// The painter's move onto its device, when it is a move by whole pixels.
bool WholePixelMove(const QTransform& transform, QPoint* move)
{
    if (transform.type() > QTransform::TxTranslate)
        return false;
    const qreal dx = transform.dx();
    const qreal dy = transform.dy();
    if (dx != std::round(dx) || dy != std::round(dy))
        return false;
    *move = QPoint(static_cast<int>(dx), static_cast<int>(dy));
    return true;
}

// The move Qt gives a widget's painter onto the window's backing store: what
// is left of the painter's move once its own transform is reset.
bool WindowMove(QPainter* painter, QPoint* move)
{
    painter->save();
    painter->resetTransform();
    const bool whole = WholePixelMove(painter->deviceTransform(), move);
    painter->restore();
    return whole;
}

// The images a painter on one follows exactly (backing stores are among them).
bool PaintsInBands(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
           || image.format() == QImage::Format_ARGB32_Premultiplied;
}

// Gives `to` the state of `from`, with `transform` to its own device.
void TakeState(QPainter* to, const QPainter* from, const QTransform& transform)
{
    to->setTransform(transform);
    to->setRenderHints(from->renderHints());
    to->setPen(from->pen());
    to->setBrush(from->brush());
    to->setBrushOrigin(from->brushOrigin());
    to->setFont(from->font());
    to->setBackground(from->background());
    to->setBackgroundMode(from->backgroundMode());
    to->setLayoutDirection(from->layoutDirection());
    to->setCompositionMode(from->compositionMode());
    to->setOpacity(from->opacity());
    if (from->hasClipping())
        to->setClipRegion(from->clipRegion());
}

} // namespace

void PaintInBands(QPainter* painter, const QRect& area, const std::function<void(QPainter*)>& paint)
{
    // A widget's painter names the widget as its device; the engine paints
    // on the window's backing store.
    QPaintDevice* device = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
    QPoint move;
    QPoint windowMove;
    if (area.height() <= kPaintBandRows || !device || device->devType() != QInternal::Image
        || !PaintsInBands(*static_cast<QImage*>(device)) || !WholePixelMove(painter->deviceTransform(), &move)
        || !WindowMove(painter, &windowMove)) {
        paint(painter);
        return;
    }
    QImage* image = static_cast<QImage*>(device);
    const QRect onDevice = area.translated(move).intersected(image->rect());
    for (int top = onDevice.top(); top <= onDevice.bottom(); top += kPaintBandRows) {
        const QRect rows(onDevice.left(), top, onDevice.width(), std::min(kPaintBandRows, onDevice.bottom() + 1 - top));
        QImage band = image->copy(rows);
        {
            QPainter bandPainter(&band);
            TakeState(&bandPainter, painter,
                      painter->deviceTransform() * QTransform::fromTranslate(-rows.left(), -rows.top()));
            // Clipped to the band as well, Qt hands a fill its spans in short
            // runs, and a long translucent line stays on this thread too.
            bandPainter.setClipRect(rows.translated(-move), Qt::IntersectClip);
            paint(&bandPainter);
        }
        // Back through the painter's clip, at its place on the backing store.
        painter->save();
        painter->resetTransform();
        painter->setOpacity(1);
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(rows.topLeft() - windowMove, band);
        painter->restore();
    }
}

namespace {

bool DrawsOnWholePixels(const QStyle* style)
{
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

} // namespace

void CBandedPaintStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (element != CE_ToolBar || !option || !DrawsOnWholePixels(baseStyle())) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    PaintInBands(painter, option->rect,
                 [&](QPainter* p) { QProxyStyle::drawControl(element, option, p, widget); });
}

void CBandedPaintStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                           QPainter* painter, const QWidget* widget) const
{
    if (control != CC_ScrollBar || !option || !DrawsOnWholePixels(baseStyle())) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    PaintInBands(painter, option->rect,
                 [&](QPainter* p) { QProxyStyle::drawComplexControl(control, option, p, widget); });
}
