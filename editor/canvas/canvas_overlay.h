#pragma once
// Overlays: what is drawn over the picture on each repaint (rubber bands,
// selection outlines, tool previews, the floating selection). An overlay is
// state, never pixels left on the screen. Whoever shows, moves or hides one
// does so inside COrvelCmd::changeOverlay, which repaints the area it covered
// before and the area it covers after; paintEvent renders the picture of each
// painted area afresh, draws the overlays that belong to the picture into it
// in image pixels, then the other visible overlays over it in view pixels,
// each in the order they were added. Exclusive-or lines go onto that image
// with XOR, so they show on any picture and never depend on what was on the
// screen.
//
// A new kind of overlay derives from CCanvasOverlay, says which view area it
// covers and paints itself; the canvas owns it once added (addOverlay).

#include "foundation/core/geometry.h"

#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <memory>

class COrvelCmd;
class CSelection;
class QPainter;

// The picture of one painted area, for the overlays to draw on.
class CCanvasPaint {
public:
    CCanvasPaint(QImage& image, const QPoint& origin, const COrvelCmd& canvas);
    ~CCanvasPaint();
    CCanvasPaint(const CCanvasPaint&) = delete;
    CCanvasPaint& operator=(const CCanvasPaint&) = delete;

    QImage& image() { return m_image; }
    // Coordinates of the image's top-left pixel: view (contents) coordinates
    // over the picture, image coordinates in it.
    QPoint origin() const { return m_origin; }
    const COrvelCmd& canvas() const { return m_canvas; }
    // A painter on the image in the coordinates of origin, made on first use.
    QPainter& painter();

    // One-pixel lines in the coordinates of origin, walked in whole pixels
    // from their first point (WalkBresenhamWithin): a paint that holds only
    // part of a line shows the same pixels of it as a paint of the whole.
    //
    // Exclusive-or lines invert; each line covers its first point up to its
    // last, which the next line of the polyline begins at (or, when closed,
    // the first line), and an open polyline ends on its last point. A dashed
    // line shows 4 pixels of every 6, counted along the polyline.
    enum class Dash { Solid, Dashed };
    void xorPolyline(const QPolygon& points, bool closed, Dash dash = Dash::Solid);
    // A line in one opaque colour, both ends included.
    void plotLine(const QPoint& a, const QPoint& b, QRgb color);

private:
    // The image's pixels in the coordinates of origin, right and bottom exclusive.
    CGeoRect bounds() const;
    QRgb& pixel(const CGeoPoint& p);

    QImage& m_image;
    QPoint m_origin;
    const COrvelCmd& m_canvas;
    std::unique_ptr<QPainter> m_painter;
};

class CCanvasOverlay {
public:
    virtual ~CCanvasOverlay();
    // The view area it covers now; empty while it is hidden.
    virtual QRegion viewRegion(const COrvelCmd& canvas) const = 0;
    virtual void paint(CCanvasPaint& paint) const = 0;
    // Drawn into the picture: paint then holds the current frame's pixels in
    // image coordinates, and what the overlay draws there is shown clipped to
    // the frame and mapped to the view as the picture's pixels are. Otherwise
    // it is drawn over the picture in view coordinates.
    virtual bool intoPicture() const { return false; }
};

// A dotted exclusive-or rectangle in view coordinates (the zoom tool's drag).
class CRubberBandOverlay : public CCanvasOverlay {
public:
    // Contents coordinates; empty while hidden.
    CGeoRect rect;

    QRegion viewRegion(const COrvelCmd& canvas) const override;
    void paint(CCanvasPaint& paint) const override;
};

// A selection's exclusive-or outline, shown while its outlineVisible flag is
// set (COrvelCmd::toggleOutline).
class CSelectionOutlineOverlay : public CCanvasOverlay {
public:
    explicit CSelectionOutlineOverlay(const CSelection& selection) : m_selection(selection) {}
    bool shows(const CSelection& selection) const { return &selection == &m_selection; }

    QRegion viewRegion(const COrvelCmd& canvas) const override;
    void paint(CCanvasPaint& paint) const override;

private:
    // The outline's polygons in view coordinates.
    std::vector<QPolygon> viewPolygons(const COrvelCmd& canvas) const;

    const CSelection& m_selection;
};
