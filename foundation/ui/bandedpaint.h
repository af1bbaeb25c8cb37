#pragma once
// Painting that stays on the GUI thread. Qt's raster painter hands a fill of
// more than about 95 spans to a pool of threads of its own, which it starts
// at the first such fill and then waits for: a tall scroll bar or tool bar
// in the application window's first paint starts the pool, at a cost (and,
// on a busy machine, a wait for the threads to be scheduled) well above the
// fill's own. Painted band by band into images of a few rows, every fill
// stays on the painting thread, with the same pixels for drawing on whole
// pixels. (Qt rounds curves and lines on fractions of a pixel against the
// device's origin, so those may come out a step apart at a band's edge.)

#include <QProxyStyle>
#include <functional>

class QPainter;

// Rows of one band: a band of antialiased edges gives a few spans a row and
// stays below the pool's threshold.
constexpr int kPaintBandRows = 16;

// Has `paint` draw `area` (the painter's coordinates) through the painter it
// is given. Where the painter paints on an image, moved by whole pixels and
// no more, and `area` is taller than a band, `paint` draws each band of it
// on a copy of the image's rows there, through a painter of the same state,
// and the band goes back through `painter`, under its clip; otherwise
// `paint` draws through `painter` itself. In bands, what `paint` draws
// outside `area`, or outside a clip the painter had, is not kept, and `paint`
// must move its painter only by adding to its transform: Qt's widgets hand
// a style the whole widget, under the widget's own clip, and Fusion's bars
// stay within it.
void PaintInBands(QPainter* painter, const QRect& area, const std::function<void(QPainter*)>& paint);

// The application style's scroll bars and tool bars, painted in bands when
// the style wrapped is Qt's Fusion, which draws them on whole pixels.
class CBandedPaintStyle : public QProxyStyle {
public:
    // Wraps `base` (taking it), or the default style of the application.
    explicit CBandedPaintStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
