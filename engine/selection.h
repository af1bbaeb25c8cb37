#pragma once
// CSelection: which pixels of the current image the next command affects,
// how the outline is shown, and, while the user moves, resizes, mirrors or
// rotates the selected pixels, the floating copy of them with a preview of
// the pending transform (floating.cpp).
//
// Kinds: none, rectangle, ellipse, polygon, mask. Masks are 8-bit grey images
// (0 not selected, 255 selected) of the size of the ordered rectangle, their
// top-left pixel at the rectangle's top-left. Every shape but a rectangle can
// become a mask, and a mask's outline is traced back into polygons, so adding,
// subtracting and inverting work on masks of any shape. The mask and the
// traced outline always cover the same pixels.

#include "engine/polypath.h"
#include "foundation/core/geometry.h"

#include <QImage>
#include <memory>

class ImageBoard;
class QPainter;

class CSelection {
public:
    enum Kind : int { KindNone = 0, KindRect = 1, KindEllipse = 2, KindPolygon = 3, KindMask = 4 };
    // Combine modes; neither bit replaces.
    enum : int { CombineSubtract = 0x1, CombineAdd = 0x10 };

    CSelection();
    virtual ~CSelection();
    // Copies never share images, boards or paths; the floating pixels, the
    // preview and the shown outline are not copied.
    CSelection(const CSelection& other);
    CSelection& operator=(const CSelection& other) { return Copy(other); }

    void Clear();
    CSelection& Copy(const CSelection& other);
    bool IsValid() const;
    bool IsFloating() const { return kind != KindNone && floating != nullptr; }

    // Both corners inclusive, in any order; kind 0 when the area is empty.
    void SetRect(int x0, int y0, int x1, int y1, int newKind);
    void SetShapeRect(const CGeoRect& r, int newKind);
    void SetPolygon(const CPolyPath& path);
    // The mask (made Grayscale8, 255 where the source is non-zero) and where
    // it lies; the outline is traced from it.
    void SetMask(const QImage& newMask, const CGeoRect& r);

    void Offset(int dx, int dy);
    void GetBoundingRect(CGeoRect& out) const;
    CGeoRect OrderedRect() const;
    void UpdateOutline();
    int GetOutline(CPolyPath& path) const;

    bool BuildMask();
    int ConvertToMask(const CGeoRect& r);
    void RebuildOutline();
    int Combine(const CSelection& other, int flags, int w, int h);
    void Invert(int w, int h);
    void ClipTo(int left, int top, int right, int bottom);
    void FitMaskToRect();
    int CompareRects(const CSelection& other) const;
    // Whether both select the same pixels at the same turn, whatever the
    // shape that holds them (compared over both rectangles, off the image
    // too), or both float the same lifted pixels at the same place and turn.
    // Two selections of nothing are the same.
    bool SelectsSameAs(const CSelection& other) const;
    void Update() {}

    // ---- Floating pixels and the pending transform (floating.cpp) ----

    // With rebuild the preview is made again: false, the selection as it
    // was, when memory refuses the new one.
    bool ResizeEdges(int dLeft, int dTop, int dRight, int dBottom, bool rebuild);
    bool SetAngle(int tenths, int unused, bool rebuild);
    // Copies the document's pixels under r (ordered, inside the document)
    // into the floating board; unselected pixels take the colour. 0, and
    // nothing floats, when r has no area or the board cannot be made. A
    // selection reaching past the document (r its part on the document)
    // shrinks to what was lifted, so the floating pixels keep their size.
    int FloatPixels(ImageBoard& document, const CGeoRect& r, uint32_t colour);
    bool BuildFloatingPixmap();
    // The floating picture as Copy hands it on: at the floating board's own
    // depth and palette; where a shape leaves pixels out, ARGB32 with alpha
    // 0 there and every pixel keeping its own colour (not premultiplied). A
    // turned picture is the one shown. Null when there is none.
    QImage CopyPicture();
    // Draws the preview at the bounding rectangle, minus the origin.
    void DrawFloating(QPainter& painter, const CGeoPoint& origin);
    // False when memory refused what a turned preview needs.
    bool BuildTransformPreview();
    // Bakes the pending scale, mirroring and turn into the floating pixels
    // and the mask, for the canvas to put them down. A turned mask selection
    // then lies where the turned pixels go, unturned: what it keeps once put
    // down is that mask.
    bool ApplyTransform();
    // Drops the floating pixels, the preview and a mask that the shape can
    // rebuild; a mask selection keeps its mask, which is all it has.
    void ReleaseImages();

    // Side of the square canvas a W x H block turns on at any angle.
    static int RotationSide(int w, int h);
    // The W x H block centred on that canvas.
    static CGeoRect RotationBlock(int w, int h);

    int outlineVisible = 0;
    int kind = KindNone;
    CGeoRect rect;
    // ARGB32 premultiplied; transparent where unselected.
    QImage preview;
    QImage mask;
    CPolyPath outline;
    int angle = 0;
    std::unique_ptr<CPolyPath> shownOutline;
    std::unique_ptr<ImageBoard> floating;

private:
    // What a rebuilt preview replaces: the rectangle, angle, preview and
    // shown outline, put back when memory refuses the new preview.
    struct ShownTransform;
    ShownTransform KeepShown() const;
    bool RebuildOrKeep(const ShownTransform& shown);
    // The outline placed where the rectangle now lies: moved when only the
    // position changed, fitted when the size changed.
    CPolyPath PlacedOutline(const CGeoRect& target) const;
    // Draws the shape white into the mask, whose top-left lies at origin.
    void PaintShape(QImage& target, const CGeoPoint& origin) const;
    // After floating r, a part of the rectangle: rectangle, mask and outline
    // become those of r (a shape other than a rectangle becomes a mask).
    void ShrinkToLifted(const CGeoRect& r);
    // The floating pixels, lying at from, cut to the ordered rectangle.
    void CutFloating(const CGeoRect& from);
};

// An empty (black) 8-bit mask of the size, or a null image when it is empty.
QImage NewMask(int width, int height);
