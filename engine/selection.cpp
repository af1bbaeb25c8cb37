/*
 * Keeps a selection as a rectangle, ellipse, polygon or Grayscale8 mask and turns shapes into
 * masks whenever pixels must be combined, inverted or clipped. Combine, Invert and ClipTo follow
 * one path: ConvertToMask or FitMaskToRect gives a mask the size of the ordered rectangle, the
 * work is done per pixel on that mask, and RebuildOutline traces it back into outline and trims
 * mask and rect to the traced bounds. shownOutline is a cached copy of what is drawn, rebuilt by
 * UpdateOutline from kind and rect and moved by Offset. SelectsSameAs compares rendered coverage
 * rather than shapes.
 */
#include "engine/selection.h"

#include "engine/imageboard.h"
#include "engine/imageprime.h"
#include "engine/planetransform.h"
#include "engine/tracing.h"

#include <QPainter>
#include <algorithm>

namespace {

// Grayscale8 with 255 where the lowest byte of the source pixel (the blue
// byte of a 32-bit value, or the grey level) is non-zero.
QImage NormaliseMask(const QImage& source)
{
    // A null source gives a null mask.
    if (source.isNull())
        return QImage();
    QImage out = NewMask(source.width(), source.height());
    if (out.isNull())
        return out;
    // Only Grayscale8 is read as it is; every other format becomes RGB32, so one 32-bit loop
    // covers it. For example 0xFF00FF00 has a low byte of 0 and stays unselected.
    const QImage grey = source.format() == QImage::Format_Grayscale8
                            ? source
                            : source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        uchar* to = out.scanLine(y);
        if (grey.format() == QImage::Format_Grayscale8) {
            const uchar* from = grey.constScanLine(y);
            for (int x = 0; x < out.width(); ++x)
                to[x] = from[x] ? 255 : 0;
        } else {
            const QRgb* from = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
            for (int x = 0; x < out.width(); ++x)
                to[x] = (from[x] & 0xFF) ? 255 : 0;
        }
    }
    return out;
}

// ORs src into dst with src's top-left at (dx, dy) of dst, clipped.
void OrInto(QImage& dst, const QImage& src, int dx, int dy)
{
    // x0..x1 and y0..y1 are the dst pixels both images cover. With dx = -3, a src 10 wide and a
    // dst 5 wide, x runs 0..4, reading src columns 3..7; no overlap leaves the loops empty.
    const int x0 = std::max(0, dx), x1 = std::min(dst.width(), dx + src.width());
    const int y0 = std::max(0, dy), y1 = std::min(dst.height(), dy + src.height());
    for (int y = y0; y < y1; ++y) {
        uchar* to = dst.scanLine(y);
        const uchar* from = src.constScanLine(y - dy);
        for (int x = x0; x < x1; ++x)
            to[x] |= from[x - dx];
    }
}

CGeoRect Ordered(CGeoRect r)
{
    r.Normalize();
    return r;
}

// 255 at each pixel of r that the selection holds, else 0; a null image
// when memory does not hold it.
QImage CoverageIn(const CSelection& selection, const CGeoRect& r)
{
    // out is addressed relative to r's top-left corner.
    QImage out = NewMask(r.Width(), r.Height());
    if (out.isNull())
        return out;
    const CGeoRect own = selection.OrderedRect();
    // A rectangle fills only its overlap with r. The in.left < in.right test stops the loop when
    // that overlap has no width.
    if (selection.kind == CSelection::KindRect) {
        const CGeoRect in = own & r;
        for (int y = in.top; y < in.bottom && in.left < in.right; ++y)
            std::fill_n(out.scanLine(y - r.top) + (in.left - r.left), in.Width(), uchar(255));
        return out;
    }
    // The mask is built on a copy because selection is const; a rectangle never gets here, and for
    // a mask BuildMask fits it to the rectangle.
    CSelection shape(selection);
    if (!shape.BuildMask())
        return QImage();
    const QImage& mask = shape.mask;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* from = mask.constScanLine(y);
        // The mask's top-left lies at own's top-left. This indexing assumes own lies inside r,
        // which holds for the union SelectsSameAs passes.
        uchar* to = out.scanLine(own.top + y - r.top) + (own.left - r.left);
        for (int x = 0; x < mask.width(); ++x)
            to[x] = from[x] ? 255 : 0;
    }
    return out;
}

// Equal only when sizes, depth, byte count, palette count, every pixel byte and every palette
// entry match; a zero count skips its comparison.
bool SameBoard(const ImageBoard& a, const ImageBoard& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitsPerPixel() != b.BitsPerPixel()
        || a.ByteCount() != b.ByteCount() || a.PaletteCount() != b.PaletteCount())
        return false;
    const size_t bytes = size_t(a.ByteCount());
    const size_t entries = size_t(std::max(a.PaletteCount(), 0));
    return (bytes == 0 || std::equal(a.Pixels(), a.Pixels() + bytes, b.Pixels()))
        && (entries == 0 || std::equal(a.Palette(), a.Palette() + entries, b.Palette()));
}

} // namespace

// Non-positive sizes give a null image, as does a refused allocation. fill(0) is needed because a
// new QImage's pixels are uninitialised.
QImage NewMask(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage mask(width, height, QImage::Format_Grayscale8);
    if (!mask.isNull())
        mask.fill(0);
    return mask;
}

CSelection::CSelection() = default;

CSelection::CSelection(const CSelection& other)
{
    Copy(other);
}

CSelection::~CSelection()
{
    Clear();
}

void CSelection::Clear()
{
    floating.reset();
    preview = QImage();
    mask = QImage();
    shownOutline.reset();
    outline.Release();
    outline.scale = 1;
    kind = KindNone;
    rect = CGeoRect();
    angle = 0;
}

// The self test keeps Clear from wiping the source. The mask is deep-copied with copy(), and the
// floating board, preview and shown outline stay empty after Clear.
CSelection& CSelection::Copy(const CSelection& other)
{
    if (&other == this)
        return *this;
    Clear();
    rect = other.rect;
    kind = other.kind;
    outline = other.outline;
    angle = other.angle;
    mask = other.mask.copy();
    return *this;
}

bool CSelection::IsValid() const
{
    switch (kind) {
    case KindRect:
    case KindEllipse:
        return true;
    case KindPolygon:
        // A polygon needs at least three points to enclose pixels; rectangles and ellipses are
        // valid whatever their rectangle.
        return outline.pointCount() > 2;
    case KindMask:
        return !mask.isNull();
    default:
        return false;
    }
}

CGeoRect CSelection::OrderedRect() const
{
    return Ordered(rect);
}

void CSelection::SetRect(int x0, int y0, int x1, int y1, int newKind)
{
    Clear();
    // The corners are inclusive, hence the +1. For example (5,2) and (3,4) give left 3, top 2,
    // right 6, bottom 5, which is 3 x 3 pixels.
    rect = CGeoRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1);
    kind = rect.Width() < 1 || rect.Height() < 1 ? KindNone : newKind;
}

void CSelection::SetShapeRect(const CGeoRect& r, int newKind)
{
    Clear();
    // r is stored unordered; readers use OrderedRect.
    rect = r;
    kind = newKind;
}

void CSelection::SetPolygon(const CPolyPath& path)
{
    Clear();
    outline = path;
    // With fewer than two points the path is kept but the kind stays KindNone.
    if (outline.pointCount() < 2)
        return;
    kind = KindPolygon;
    outline.GetBounds(rect);
}

void CSelection::SetMask(const QImage& newMask, const CGeoRect& r)
{
    Clear();
    mask = NormaliseMask(newMask);
    rect = r;
    kind = KindMask;
    // Tracing can trim mask and rect to the traced pixels, or clear the whole selection when
    // nothing is traced.
    RebuildOutline();
}

void CSelection::Offset(int dx, int dy)
{
    // Neither the mask nor outline is moved. The mask stays relative to rect, and PlacedOutline
    // translates outline whenever it is placed.
    rect.Offset(dx, dy);
    if (shownOutline)
        shownOutline->Translate(dx, dy);
    else
        UpdateOutline();
}

void CSelection::GetBoundingRect(CGeoRect& out) const
{
    out = rect;
    if (angle == 0)
        return;
    // Turned on the canvas the floating pixels turn on, and moved back: the
    // box is then exactly the one they fill. Turned where it lies, the
    // truncation of corners just left of or above 0 could put the two a
    // pixel apart, and the pixels would be put down a pixel off.
    const CGeoRect d = OrderedRect();
    const int side = RotationSide(d.Width(), d.Height());
    const CGeoRect c = RotationBlock(d.Width(), d.Height());
    // The offset moves the canvas block's corner onto d's corner, carrying the turned box with it.
    out = RotatedArea(c, angle, side, side) + CGeoPoint(d.left - c.left, d.top - c.top);
}

CPolyPath CSelection::PlacedOutline(const CGeoRect& target) const
{
    CPolyPath placed = outline;
    CGeoRect b;
    placed.GetBounds(b);
    // When outline's bounds are (0,0,10,10) and target is (5,5,15,15), the path is translated by
    // (5,5); only a change of size goes through FitToRect.
    if (b == target)
        return placed;
    if (b.Width() == target.Width() && b.Height() == target.Height())
        placed.Translate(target.left - b.left, target.top - b.top);
    else
        placed.FitToRect(target);
    return placed;
}

void CSelection::UpdateOutline()
{
    if (!shownOutline)
        shownOutline = std::make_unique<CPolyPath>();
    // An ellipse with more than two outline points has been traced into a mask outline, so it is
    // placed like a polygon. KindNone leaves the shown outline as it was.
    if (kind == KindPolygon || kind == KindMask || (kind == KindEllipse && outline.pointCount() > 2)) {
        *shownOutline = PlacedOutline(rect);
    } else if (kind == KindRect) {
        shownOutline->Reset();
        shownOutline->AddRect(OrderedRect());
    } else if (kind == KindEllipse) {
        shownOutline->Reset();
        shownOutline->AddEllipse(OrderedRect());
    }
}

int CSelection::GetOutline(CPolyPath& path) const
{
    // For an ellipse or a rectangle, path is added to rather than reset, and uses rect unordered.
    // The result is always 1.
    if (shownOutline)
        path = *shownOutline;
    else if (kind == KindEllipse)
        path.AddEllipse(rect);
    else if (kind == KindRect)
        path.AddRect(rect);
    else
        path = outline;
    return 1;
}

void CSelection::PaintShape(QImage& target, const CGeoPoint& origin) const
{
    const CGeoRect r = OrderedRect();
    const QRect at(r.left - origin.x, r.top - origin.y, r.Width(), r.Height());
    // An ellipse one pixel thin is filled as a rectangle, because the one-pixel shrink below would
    // leave it no width or height.
    if (kind == KindRect || (kind == KindEllipse && (at.width() == 1 || at.height() == 1))) {
        QPainter painter(&target);
        painter.fillRect(at, Qt::white);
    } else if (kind == KindEllipse) {
        // The ellipse of the rectangle, outline and inside: a pen draws one
        // pixel right of and below the rectangle it is given, so the outline
        // is given one pixel less to stay within the rectangle's pixels.
        QPainter painter(&target);
        painter.setPen(Qt::white);
        painter.setBrush(Qt::white);
        painter.drawEllipse(at.adjusted(0, 0, -1, -1));
    } else {
        // The outline as the user sees it: a polygon moved or resized since
        // it was drawn masks the pixels where it now lies.
        FillOutline(target, PlacedOutline(r), origin.x, origin.y);
    }
}

bool CSelection::BuildMask()
{
    // A rectangle needs no mask, so false here means nothing failed.
    if (kind == KindRect) {
        mask = QImage();
        return false;
    }
    if (kind == KindMask) {
        FitMaskToRect();
        return !mask.isNull();
    }
    // The old mask is dropped first, so a refused allocation leaves a null mask rather than a
    // stale one.
    mask = QImage();
    if (kind != KindEllipse && kind != KindPolygon)
        return false;
    const CGeoRect r = OrderedRect();
    mask = NewMask(r.Width(), r.Height());
    if (mask.isNull())
        return false;
    PaintShape(mask, CGeoPoint(r.left, r.top));
    return true;
}

int CSelection::ConvertToMask(const CGeoRect& r)
{
    // Only KindRect through KindPolygon convert; a mask or KindNone returns 0 untouched. The kind
    // becomes KindMask even when the image is null, which is why callers check mask.isNull().
    if (kind < KindRect || kind > KindPolygon)
        return 0;
    // The mask covers r, not necessarily rect; ClipTo sets rect to r afterwards.
    QImage next = NewMask(r.Width(), r.Height());
    if (!next.isNull())
        PaintShape(next, CGeoPoint(r.left, r.top));
    mask = next;
    kind = KindMask;
    return 1;
}

void CSelection::RebuildOutline()
{
    outline.Reset();
    if (mask.isNull())
        return;
    const CGeoRect r = OrderedRect();
    {
        // The buffer lives in this block only, so it is freed before the outline is used.
        CImagePrime buffer;
        buffer.CreateFromImage(mask, true, 24);
        TraceMask(outline, buffer, r.Width(), r.Height());
    }
    // Tracing gives points relative to the mask; translating by r's corner puts them on the image.
    outline.Translate(r.left, r.top);
    if (outline.pointCount() == 0) {
        // A mask with no traced pixels selects nothing.
        Clear();
        return;
    }
    CGeoRect b;
    outline.GetBounds(b);
    if (b != r) {
        // Trimming keeps the mask the size of the rectangle. With r = (10,10,30,30) and traced
        // bounds (12,15,20,25), the copy starts at (2,5) and is 8 x 10.
        mask = mask.copy(b.left - r.left, b.top - r.top, b.Width(), b.Height());
        rect = b;
    }
    if (shownOutline)
        UpdateOutline();
}

void CSelection::FitMaskToRect()
{
    if (kind != KindMask || mask.isNull())
        return;
    const CGeoRect r = OrderedRect();
    if (mask.width() == r.Width() && mask.height() == r.Height())
        return;
    if (r.Width() < 1 || r.Height() < 1) {
        mask = QImage();
        return;
    }
    // Nearest-pixel scaling keeps every value 0 or 255.
    mask = mask.scaled(r.Width(), r.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

int CSelection::CompareRects(const CSelection& other) const
{
    const CGeoRect a = OrderedRect();
    const CGeoRect b = other.OrderedRect();
    auto within = [](const CGeoRect& inner, const CGeoRect& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    // Gives -1 when other's rectangle lies inside this one, 1 for the reverse, and 0 otherwise.
    // Equal rectangles give -1.
    if (within(b, a))
        return -1;
    if (within(a, b))
        return 1;
    return 0;
}

bool CSelection::SelectsSameAs(const CSelection& other) const
{
    // When either selection is invalid, the two match only if both are.
    if (!IsValid() || !other.IsValid())
        return IsValid() == other.IsValid();
    if (IsFloating() || other.IsFloating()) {
        return IsFloating() && other.IsFloating() && kind == other.kind && rect == other.rect
            && angle == other.angle && mask == other.mask && SameBoard(*floating, *other.floating);
    }
    // A turned selection keeps its turn (its handles, a later lift).
    if (angle != other.angle)
        return false;
    const CGeoRect around = OrderedRect() | other.OrderedRect();
    const QImage mine = CoverageIn(*this, around);
    // Both are rendered over the union of their rectangles. A refused allocation makes them
    // differ.
    return !mine.isNull() && mine == CoverageIn(other, around);
}

void CSelection::ClipTo(int left, int top, int right, int bottom)
{
    const CGeoRect limit(left, top, right, bottom);
    auto clamp = [&](CGeoRect r) {
        r.left = std::clamp(r.left, left, right);
        r.right = std::clamp(r.right, left, right);
        r.top = std::clamp(r.top, top, bottom);
        r.bottom = std::clamp(r.bottom, top, bottom);
        return r;
    };
    if (kind == KindRect) {
        // A rectangle is clamped and cleared when nothing is left; a mask is never clipped here.
        rect = clamp(OrderedRect());
        if (rect.IsEmpty())
            Clear();
        return;
    }
    if (kind != KindEllipse && kind != KindPolygon)
        return;
    if (kind == KindPolygon)
        outline.GetBounds(rect);
    const CGeoRect r0 = OrderedRect();
    // A shape fully inside the limit stays a shape. Otherwise it is painted into a mask of the
    // clamped rectangle, losing the pixels outside, and traced again.
    if (r0.left >= left && r0.top >= top && r0.right <= right && r0.bottom <= bottom)
        return;
    const CGeoRect r = clamp(r0);
    if (r.IsEmpty()) {
        Clear();
        return;
    }
    ConvertToMask(r);
    rect = r;
    RebuildOutline();
}

int CSelection::Combine(const CSelection& other, int flags, int w, int h)
{
    // Add wins when both bits are set.
    const bool add = flags & CombineAdd;
    const bool subtract = !add && (flags & CombineSubtract);
    if (!add && !subtract) {
        Clear();
        Copy(other);
        ClipTo(0, 0, w, h);
        // An ellipse or polygon that ClipTo left whole is painted and traced here but keeps its
        // kind. rect then becomes the traced bounds.
        if (kind == KindEllipse || kind == KindPolygon) {
            BuildMask();
            RebuildOutline();
            if (kind != KindNone)
                outline.GetBounds(rect);
        }
        return kind;
    }

    if (!IsValid()) {
        // Taking pixels away from nothing leaves nothing.
        if (add)
            Copy(other);
        else
            Clear();
    } else if (other.kind == KindRect && CompareRects(other) == 1) {
        if (subtract)
            Clear();
        else
            Copy(other);
    } else {
        // Both sides become masks of their own ordered rectangles. If other's mask cannot be made,
        // this selection stays converted but unchanged.
        CSelection that(other);
        if (that.kind == KindMask)
            that.FitMaskToRect();
        else
            that.ConvertToMask(that.OrderedRect());
        if (kind == KindMask)
            FitMaskToRect();
        else
            ConvertToMask(OrderedRect());
        if (that.mask.isNull())
            return kind;
        const CGeoRect a = OrderedRect();
        const CGeoRect b = that.OrderedRect();
        if (subtract) {
            const CGeoRect i = a & b;
            // Pixels set in both masks are cleared, only over the two rectangles' intersection.
            for (int y = i.top; y < i.bottom; ++y) {
                uchar* mine = mask.scanLine(y - a.top);
                const uchar* theirs = that.mask.constScanLine(y - b.top);
                for (int x = i.left; x < i.right; ++x)
                    if (mine[x - a.left] && theirs[x - b.left])
                        mine[x - a.left] = 0;
            }
        } else {
            // Only the union's right and bottom are limited to w and h, and OrInto clips each mask
            // to joined. For example a = (0,0,10,10), b = (5,5,20,20) and w = 15 give joined
            // (0,0,15,20) with b's mask at (5,5).
            CGeoRect u = a | b;
            u.right = std::min(u.right, w);
            u.bottom = std::min(u.bottom, h);
            QImage joined = NewMask(u.Width(), u.Height());
            if (joined.isNull()) {
                Clear();
                return kind;
            }
            OrInto(joined, mask, a.left - u.left, a.top - u.top);
            OrInto(joined, that.mask, b.left - u.left, b.top - u.top);
            mask = joined;
            rect = u;
        }
        RebuildOutline();
    }
    // A rectangle result is clamped here; a mask result passes through unchanged.
    ClipTo(0, 0, w, h);
    return kind;
}

void CSelection::Invert(int w, int h)
{
    // A mask is left as it is. KindNone, or a mask that cannot be made, falls back to selecting
    // the whole image.
    ConvertToMask(OrderedRect());
    if (kind != KindMask || mask.isNull()) {
        Clear();
        kind = KindRect;
        rect = CGeoRect(0, 0, w, h);
        return;
    }
    const CGeoRect whole(0, 0, w, h);
    const CGeoRect r = OrderedRect();
    if (r != whole) {
        QImage full = NewMask(w, h);
        if (full.isNull()) {
            Clear();
            return;
        }
        // The mask is spread over the whole image first, so pixels outside the old rectangle
        // become selected after inversion; any part lying off the image is cut away.
        OrInto(full, mask, r.left, r.top);
        mask = full;
        rect = whole;
    }
    // On Grayscale8 this swaps 0 and 255, and the trace then trims to the inverted pixels' bounds.
    mask.invertPixels();
    RebuildOutline();
}
