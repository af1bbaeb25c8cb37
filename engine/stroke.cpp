// Strokes: the sequence of pointer positions of one drag turned into paint
// by one of five routes, and the stroke masks of the mask route.

#include "engine/colorops.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/random.h"
#include "engine/segment.h"
#include "foundation/core/units.h"

#include <algorithm>

namespace {

// Seven bits from bit 17. Opaque clears them, and CompositeMask writes its computed transparency
// into them.
constexpr uint32_t kTransparencyField = 0x7Fu << 17;
// Pen diagonals of one-pixel lines: brush kind at 60 % transparency.
constexpr uint32_t kSmoothedDiagonal = 0x5780000;

// Kinds whose coverage is gathered in the stroke mask and composited.
bool IsMaskKind(int kind)
{
    // A numeric range: every kind whose value lies between BrushBrush and BrushBlur counts as a
    // mask kind.
    return kind >= BrushBrush && kind <= BrushBlur;
}

// The code stamped into masks: the low 24 bits with the brush kind.
uint32_t MaskPen(uint32_t pen)
{
    return (pen & 0xFFFFFF) | uint32_t(BrushBrush) << 24;
}

uint32_t Opaque(uint32_t pen)
{
    return pen & ~kTransparencyField;
}

// Empty rectangles are skipped, and the first non-empty one is taken as it is, so the default
// value of total never widens the union.
void Unite(CGeoRect& total, bool& any, const CGeoRect& r)
{
    if (r.IsEmpty())
        return;
    total = any ? (total | r) : r;
    any = true;
}

// Only an 8-bit mask with pixels and exactly the board's size is used. Anything else is rebuilt or
// skipped.
bool MaskFits(const ImageBoard* mask, int width, int height)
{
    return mask && mask->BitsPerPixel() == 8 && mask->Width() == width
        && mask->Height() == height && mask->Pixels();
}

} // namespace

// The stroke mask gathers the highest coverage each pixel received, and the applied mask records
// the coverage already painted. Both start at 0 for each stroke. If either cannot be created, both
// are dropped and false is returned, so callers test m_strokeMask afterwards.
bool ImageBoard::CreateStrokeMasks(bool create)
{
    if (!create) {
        m_strokeMask.reset();
        m_appliedMask.reset();
        return true;
    }
    for (std::unique_ptr<ImageBoard>* mask : {&m_strokeMask, &m_appliedMask}) {
        if (MaskFits(mask->get(), m_width, m_height)) {
            (*mask)->Fill(0);
            continue;
        }
        auto fresh = std::make_unique<ImageBoard>();
        if (!fresh->Create(m_width, m_height, 8, 0, 0, StyleDefault | StyleContinuousTone)) {
            m_strokeMask.reset();
            m_appliedMask.reset();
            return false;
        }
        fresh->SetGreyPalette();
        fresh->Fill(0);
        *mask = std::move(fresh);
    }
    return true;
}

bool ImageBoard::ClipSegment(CGeoPoint& a, CGeoPoint& b, uint32_t pen) const
{
    // The margin is half the capped tip size (size 9 gives 4). A segment lying just off the board
    // is still kept while its tip reaches in; sizes 0 and 1 get no margin.
    const int size = std::min(PenCode(pen).Size(), BrushTip::kMaxSize);
    return ClipSegmentToBox(a, b, m_width, m_height, size <= 1 ? 0 : size >> 1);
}

// Merges by maximum: a mask pixel only rises to the tip's cell value. Overlapping stamps along a
// line therefore do not add up. i0..i1 and j0..j1 drop the tip rows and columns that fall off the
// mask: with radius 4 at y = 1, tip rows 0 to 2 are skipped.
void ImageBoard::StampTipToMask(ImageBoard& mask, int x, int y, uint32_t pen)
{
    BrushTip& tip = mask.m_tip;
    tip.Refresh(pen);
    const int size = tip.Size(), radius = tip.Radius();
    const int i0 = std::max(0, radius - y), i1 = std::min(size, mask.m_height - y + radius);
    const int j0 = std::max(0, radius - x), j1 = std::min(size, mask.m_width - x + radius);
    if (mask.m_bitsPerPixel != 8 || !mask.Pixels())
        return;
    for (int i = i0; i < i1; ++i) {
        uint8_t* row = mask.RowPointer(y + i - radius);
        for (int j = j0; j < j1; ++j) {
            const uint8_t v = uint8_t(tip.Cell(i, j) & 0xFF);
            uint8_t& m = row[x - radius + j];
            if (v != 0 && m < v)
                m = v;
        }
    }
}

void ImageBoard::StampTipLine(ImageBoard& mask, CGeoPoint a, CGeoPoint b, uint32_t pen)
{
    if (!ClipSegment(a, b, pen))
        return;
    WalkBresenham(a, b, [&](CGeoPoint p, bool, CGeoPoint) { StampTipToMask(mask, p.x, p.y, pen); });
}

// Paints only pixels whose stroke coverage e is nonzero and differs from what was already applied,
// then records e. Because stamping only raises coverage, composite calls that overlap repaint a
// pixel only when its coverage grew.
void ImageBoard::CompositeMask(const CGeoRect& rect, uint32_t value, uint32_t pen)
{
    // Masks of another size (after a resize or a frame change) are never read.
    if (!MaskFits(m_strokeMask.get(), m_width, m_height)
        || !MaskFits(m_appliedMask.get(), m_width, m_height))
        return;
    CGeoRect r = rect;
    ClipRect(r);
    const PenCode code(pen);
    int kind = code.Kind();
    // Palette planes below 8 bits draw every kind as a plain pen.
    if (m_bitsPerPixel < 8 && !IsContinuousTone())
        kind = BrushPen;
    const int t = code.Transparency();
    EngineRandom& random = EngineRandom::Shared();
    for (int y = r.top; y < r.bottom; ++y) {
        const uint8_t* stroke = m_strokeMask->RowPointer(y);
        uint8_t* applied = m_appliedMask->RowPointer(y);
        for (int x = r.left; x < r.right; ++x) {
            const int e = stroke[x];
            if (e == 0 || e == applied[x])
                continue;
            // Turns coverage into transparency. A coverage of 180 gives the pen's own transparency
            // (t = 40: 60 * 180 >> 2 = 2700, / 45 = 60, g = 40). Half that coverage, 90 at t = 0,
            // gives g = 50.
            const int g = 100 - (((100 - t) * e) >> 2) / 45;
            switch (kind) {
            case BrushBrush:
                BlendWithOriginal(x, y, value, g);
                break;
            case BrushWater: {
                // Water strength scales the coverage so that 180 gives 100. Coverage values of 1
                // give 0 and are skipped.
                const int h = e * 25 / 45;
                if (h > 0)
                    PlotWater(x, y, value, pen, h);
                break;
            }
            case BrushPastel:
            case BrushCrayon:
            case BrushBurn:
            case BrushDodge:
            case BrushSaturate:
            case BrushDesaturate:
            case BrushBlur:
                // The pen keeps its kind and low bits; only its transparency field is replaced by
                // g.
                PlotMasked(x, y, value, (pen & ~kTransparencyField) | uint32_t(g) << 17);
                break;
            // Spray sets a pixel only when a random percentage exceeds g, so lower transparency
            // sets more pixels.
            case BrushSpray:
                if (random.Percent() > g)
                    SetPixel(x, y, value, random.Next20());
                break;
            default:
                SetPixel(x, y, value, 0);
                break;
            }
            applied[x] = uint8_t(e);
        }
    }
}

bool ImageBoard::StrokeBlendsWithSaved(uint32_t pen) const
{
    const int kind = PenCode(pen).Kind();
    // Below 8 bits a palette plane takes the mask kinds as the pen.
    if (!IsMaskKind(kind) || (m_bitsPerPixel < 8 && !IsContinuousTone()) || !GetOriginalPixels())
        return false;
    // These write the value itself on palette planes and below 8 bits.
    if (kind == BrushBrush || kind == BrushPastel || kind == BrushCrayon)
        return m_bitsPerPixel > 8 || (m_bitsPerPixel == 8 && IsContinuousTone());
    return true;
}

// Records p as the stroke's last point and returns the area painted in dirty. *repeat is true only
// for the spray kind. The masks are cleared at every start, so the previous stroke's coverage
// cannot hold back this one; on the other routes they are freed.
bool ImageBoard::StrokeBegin(const CGeoPoint& p, uint32_t pen, uint32_t value, CGeoRect& dirty,
                             bool* repeat)
{
    const PenCode code(pen);
    const int kind = code.Kind();
    m_lastPoint = p;
    if (code.UsesBackground())
        value = GetBackgroundIndex();
    if (repeat)
        *repeat = kind == BrushSpray;
    // Mask kinds leave the mask route only when they use the background and style bit 0x4 is set.
    const bool maskRoute = IsMaskKind(kind) && !(code.UsesBackground() && (m_style & 0x4));
    CreateStrokeMasks(maskRoute);
    if (maskRoute) {
        if (!m_strokeMask)
            return false;
        StampTipToMask(*m_strokeMask, p.x, p.y, MaskPen(pen));
        DabDirtyRect(p, pen, dirty);
        ClipRect(dirty);
        CompositeMask(dirty, value, pen);
        return true;
    }
    // Smudge paints nothing at the press; it needs a previous point, which is now recorded.
    if (kind == BrushSmudge)
        return false;
    // The pen kind draws fully opaque: its transparency field is cleared.
    if (kind == BrushPen)
        pen = Opaque(pen);
    if (code.Size() != 0)
        DrawBrushDab(p.x, p.y, pen, value, false);
    else
        Plot(p.x, p.y, pen, value);
    DabDirtyRect(p, pen, dirty);
    ClipRect(dirty);
    return true;
}

// Spray and airbrush dab along the move instead of joining points. Otherwise the last point stays
// where it was when p repeats it, or when the segment misses the board once widened by the pen.
bool ImageBoard::StrokeTo(const CGeoPoint& p, uint32_t pen, uint32_t value, CGeoRect& dirty)
{
    const PenCode code(pen);
    const int kind = code.Kind();
    if (kind == BrushSpray || kind == BrushAirbrush)
        return DabAlongSegment(p, pen, value, dirty);
    if (p == m_lastPoint)
        return false;
    CGeoPoint a = m_lastPoint, b = p;
    if (!ClipSegment(a, b, pen))
        return false;
    if (code.UsesBackground())
        value = GetBackgroundIndex();
    const bool maskRoute = IsMaskKind(kind) && !(code.UsesBackground() && (m_style & 0x4));
    if (maskRoute) {
        // Masks are rebuilt, which clears them, when either one no longer fits the board.
        if (!MaskFits(m_strokeMask.get(), m_width, m_height)
            || !MaskFits(m_appliedMask.get(), m_width, m_height))
            CreateStrokeMasks(true);
        if (!m_strokeMask)
            return false;
        StampTipLine(*m_strokeMask, a, b, MaskPen(pen));
        SegmentDirtyRect(a, b, pen, dirty);
        ClipRect(dirty);
        CompositeMask(dirty, value, pen);
    } else {
        if (kind == BrushPen)
            pen = Opaque(pen);
        if (code.Size() != 0)
            WalkSegment(a, b, pen, value, kind == BrushSmudge);
        else
            DrawLine(a, b, value, pen);
        SegmentDirtyRect(a, b, pen, dirty);
        ClipRect(dirty);
    }
    m_lastPoint = p;
    return true;
}

bool ImageBoard::EraseTo(const CGeoPoint& p, uint32_t pen, CGeoRect& dirty)
{
    // The eraser flag replaces the pen's kind and transparency, and 0xFFFFFF is passed as the
    // value.
    return StrokeTo(p, (pen & 0xFFFFFF) | PenCode::kEraser, 0xFFFFFF, dirty);
}

bool ImageBoard::ErasePolyline(const CGeoPoint* points, int count, uint32_t pen, CGeoRect& dirty)
{
    return DrawPolyline(points, count, (pen & 0xFFFFFF) | PenCode::kEraser, 0xFFFFFF, dirty);
}

// The first segment starts from the current last point, not from points[0]. Other kinds go through
// StrokeTo point by point. Mask kinds stamp every segment first and composite once over the union,
// so where segments overlap the paint is applied once. The mask route returns true even when the
// union is empty.
bool ImageBoard::DrawPolyline(const CGeoPoint* points, int count, uint32_t pen, uint32_t value,
                              CGeoRect& dirty)
{
    if (!points || count < 1)
        return false;
    const PenCode code(pen);
    if (code.UsesBackground())
        value = GetBackgroundIndex();
    bool any = false;
    CGeoRect total;
    if (!IsMaskKind(code.Kind())) {
        for (int i = 0; i < count; ++i) {
            CGeoRect r;
            if (StrokeTo(points[i], pen, value, r))
                Unite(total, any, r);
        }
        dirty = total;
        return any;
    }
    // A polyline without a begun stroke gets masks of its own.
    if (!MaskFits(m_strokeMask.get(), m_width, m_height)
        || !MaskFits(m_appliedMask.get(), m_width, m_height))
        CreateStrokeMasks(true);
    if (!m_strokeMask)
        return false;
    CGeoPoint from = m_lastPoint;
    for (int i = 0; i < count; ++i) {
        StampTipLine(*m_strokeMask, from, points[i], MaskPen(pen));
        CGeoRect r;
        SegmentDirtyRect(from, points[i], pen, r);
        Unite(total, any, r);
        from = points[i];
    }
    ClipRect(total);
    CompositeMask(total, value, pen);
    m_lastPoint = points[count - 1];
    dirty = total;
    return true;
}

// counts[k] points of polyline k follow one another in points. Each polyline starts at its own
// first point, so no segment joins two polylines. Mask kinds clear the masks once and composite
// once after all the polylines are stamped.
bool ImageBoard::DrawPolyPolyline(const CGeoPoint* points, const int* counts, int polylines,
                                  uint32_t pen, uint32_t value, CGeoRect& dirty)
{
    if (!points || !counts || polylines < 1)
        return false;
    const PenCode code(pen);
    if (code.UsesBackground())
        value = GetBackgroundIndex();
    const bool maskRoute = IsMaskKind(code.Kind());
    if (maskRoute && !CreateStrokeMasks(true))
        return false;
    bool any = false;
    CGeoRect total;
    const CGeoPoint* first = points;
    for (int k = 0; k < polylines; ++k) {
        const int n = counts[k];
        if (n < 1)
            continue;
        m_lastPoint = first[0];
        for (int i = 1; i < n; ++i) {
            CGeoRect r;
            if (maskRoute) {
                StampTipLine(*m_strokeMask, first[i - 1], first[i], MaskPen(pen));
                SegmentDirtyRect(first[i - 1], first[i], pen, r);
                Unite(total, any, r);
                m_lastPoint = first[i];
            } else if (StrokeTo(first[i], pen, value, r)) {
                Unite(total, any, r);
            }
        }
        first += n;
    }
    if (maskRoute) {
        ClipRect(total);
        CompositeMask(total, value, pen);
        any = true;
    }
    dirty = total;
    return any;
}

// Dabs at every step along the move while PointAlongSegment finds a point. The last point moves to
// the last dab, so the remainder carries into the next call. With size 9 the step is 3: a 10-pixel
// move dabs at 3, 6 and 9 and keeps 9 as its start.
bool ImageBoard::DabAlongSegment(const CGeoPoint& p, uint32_t pen, uint32_t value, CGeoRect& dirty)
{
    const PenCode code(pen);
    if (code.UsesBackground())
        value = GetBackgroundIndex();
    // The uncapped size field: size 63 steps by 21 although the tip is 60 wide.
    const int step = std::max(code.Size() / 3, 1);
    const CGeoPoint origin = m_lastPoint;
    bool any = false;
    CGeoRect total;
    CGeoPoint at;
    for (int s = step; PointAlongSegment(origin, p, at, s); s += step) {
        CGeoRect r;
        if (DabClipped(at, pen, value, r, false))
            Unite(total, any, r);
        m_lastPoint = at;
    }
    dirty = total;
    return any;
}

// Only the first dab of the walk gets false as the last argument of DrawBrushDab; every later dab
// gets true.
void ImageBoard::WalkSegment(CGeoPoint a, CGeoPoint b, uint32_t pen, uint32_t value, bool smudge)
{
    if (!ClipSegment(a, b, pen))
        return;
    bool first = true;
    CGeoPoint previous = a;
    WalkBresenham(a, b, [&](CGeoPoint p, bool, CGeoPoint) {
        if (smudge)
            SmudgeStep(previous, p, pen);
        else
            DrawBrushDab(p.x, p.y, pen, value, !first);
        first = false;
        previous = p;
    });
}

// For each tip cell above 0, mixes the pixel at the same offset from the previous point into the
// current one with weight m. m0 is 100 minus the transparency, varied randomly by up to half of
// itself: transparency 40 gives m between 30 and 90, capped at kFull.
void ImageBoard::SmudgeStep(const CGeoPoint& previous, const CGeoPoint& current, uint32_t pen)
{
    m_tip.Refresh(pen);
    const int m0 = 100 - PenCode(pen).Transparency();
    const int radius = m_tip.Radius();
    // Palette indices cannot be mixed: mix their colours and take the nearest entry.
    const bool indexed = m_bitsPerPixel <= 8 && !IsContinuousTone();
    EngineRandom& random = EngineRandom::Shared();
    for (int i = 0; i < m_tip.Size(); ++i)
        for (int j = 0; j < m_tip.Size(); ++j) {
            if (m_tip.Cell(i, j) <= 0)
                continue;
            const int ox = j - radius, oy = i - radius;
            const double r = double(random.Next()) / EngineRandom::kMax;
            const int m = std::min(m0 + int(m0 * (r - 0.5)), BrushTip::kFull);
            if (m <= 0)
                continue;
            const int x = current.x + ox, y = current.y + oy;
            if (!IsInside(x, y))
                continue;
            if (indexed) {
                const uint32_t mixed = BlendColors(GetPixelColor(previous.x + ox, previous.y + oy),
                                                   GetPixelColor(x, y), m, BrushTip::kFull - m);
                SetPixel(x, y, uint32_t(NearestPaletteIndex(mixed & 0xFF, (mixed >> 8) & 0xFF,
                                                            (mixed >> 16) & 0xFF)), 0);
            } else {
                SetPixel(x, y, BlendColors(GetPixel(previous.x + ox, previous.y + oy), GetPixel(x, y),
                                           m, BrushTip::kFull - m), 0);
            }
        }
}

// Vertical and horizontal segments become single spans. On diagonal steps the pen kind also plots
// the pixel reached along the major axis, and both use the semi-transparent kSmoothedDiagonal
// code, filling the corner softly.
void ImageBoard::DrawLine(CGeoPoint a, CGeoPoint b, uint32_t value, uint32_t pen)
{
    if (!ClipSegment(a, b, pen))
        return;
    if (a.x == b.x) {
        DrawVSpan(a.x, std::min(a.y, b.y), std::max(a.y, b.y), value, pen);
        return;
    }
    if (a.y == b.y) {
        DrawHSpan(std::min(a.x, b.x), std::max(a.x, b.x), a.y, value, pen);
        return;
    }
    const bool smoothDiagonals = PenCode(pen).Kind() == BrushPen;
    WalkBresenham(a, b, [&](CGeoPoint p, bool diagonal, CGeoPoint viaMajor) {
        if (smoothDiagonals && diagonal) {
            Plot(viaMajor.x, viaMajor.y, kSmoothedDiagonal, value);
            Plot(p.x, p.y, kSmoothedDiagonal, value);
        } else {
            Plot(p.x, p.y, pen, value);
        }
    });
}
