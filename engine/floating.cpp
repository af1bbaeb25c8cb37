// The floating selection: a copy of the selected pixels in the selection's
// own board, shown through a cached preview with the pending scale (the size
// of the rectangle), mirroring (a reversed rectangle) and rotation (the
// angle), and baked into the board and its mask when the user puts it down.

#include "engine/selection.h"

#include "engine/imageboard.h"
#include "engine/imageprime.h"
#include "engine/planetransform.h"
#include "engine/planerows.h"
#include "engine/resample.h"
#include "engine/tracing.h"
#include "foundation/core/colormodels.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// An 8-bit mask image seen as a top-down plane (its rows are 4-byte aligned).
PlaneRows MaskView(QImage& mask)
{
    PlaneRows v;
    if (mask.isNull())
        return v;
    v.bits = mask.bits();
    v.width = mask.width();
    v.height = mask.height();
    v.bitsPerPixel = 8;
    v.stride = mask.bytesPerLine();
    v.bottomUp = false;
    return v;
}

// The board's pixels of r as a picture. One that a coverage mask will cut
// (or that has alpha of its own) is premultiplied ARGB32; an opaque one stays
// as rendered, so that drawing it is a plain copy: a large lifted selection
// is drawn again on every move.
QImage RenderBoard(ImageBoard& board, const CGeoRect& r, bool cut)
{
    const QImage rendered = board.Render(&r);
    if (rendered.isNull() || (!cut && !rendered.hasAlphaChannel()))
        return rendered;
    return rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Pixels whose coverage is 0 become transparent: wholly, or (keepColour,
// for a picture that is not premultiplied) in their alpha alone.
void ApplyCoverage(QImage& picture, const QImage& coverage, bool keepColour = false)
{
    if (picture.size() != coverage.size())
        return;
    const QRgb kept = keepColour ? 0x00FFFFFFu : 0;
    for (int y = 0; y < picture.height(); ++y) {
        QRgb* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const uchar* from = coverage.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            if (!from[x])
                to[x] &= kept;
    }
}

void MirrorBoardAndMask(ImageBoard& board, QImage& mask, const CGeoRect& r)
{
    if (r.right < r.left) {
        MirrorPlaneLeftRight(board.WorkingView());
        if (!mask.isNull())
            MirrorPlaneLeftRight(MaskView(mask));
    }
    if (r.bottom < r.top) {
        MirrorPlaneTopBottom(board.WorkingView());
        if (!mask.isNull())
            MirrorPlaneTopBottom(MaskView(mask));
    }
}

// A board like the model at the size, filled from the model by nearest pixel.
std::unique_ptr<ImageBoard> ScaledBoard(ImageBoard& model, int w, int h)
{
    auto out = std::make_unique<ImageBoard>();
    if (!out->CreateLike(w, h, &model))
        return nullptr;
    ScaleRect(out->WorkingView(), model.WorkingView(), CGeoRect(0, 0, model.Width(), model.Height()),
              CGeoRect(0, 0, w, h), false);
    return out;
}

QImage ScaledMask(QImage& mask, int w, int h)
{
    if (mask.isNull())
        return QImage();
    QImage out = NewMask(w, h);
    if (!out.isNull())
        ScaleRect(MaskView(out), MaskView(mask), CGeoRect(0, 0, mask.width(), mask.height()),
                  CGeoRect(0, 0, w, h), false);
    return out;
}

} // namespace

int CSelection::RotationSide(int w, int h)
{
    const double a = w / 2 + 1;
    const double b = h / 2 + 1;
    return 2 * int(std::sqrt(a * a + b * b)) + 2;
}

CGeoRect CSelection::RotationBlock(int w, int h)
{
    const int side = RotationSide(w, h);
    return CGeoRect((side - w) / 2, (side - h) / 2, (side - w) / 2 + w, (side - h) / 2 + h);
}

void CSelection::ReleaseImages()
{
    floating.reset();
    preview = QImage();
    // A mask selection's mask is the selection itself; the others rebuild
    // theirs from the shape.
    if (kind != KindMask)
        mask = QImage();
}

struct CSelection::ShownTransform {
    CGeoRect rect;
    int angle = 0;
    QImage preview;
    std::optional<CPolyPath> outline;
};

CSelection::ShownTransform CSelection::KeepShown() const
{
    return {rect, angle, preview, shownOutline ? std::optional(*shownOutline) : std::nullopt};
}

bool CSelection::RebuildOrKeep(const ShownTransform& shown)
{
    preview = QImage();
    if (BuildTransformPreview())
        return true;
    rect = shown.rect;
    angle = shown.angle;
    preview = shown.preview;
    if (shown.outline)
        *shownOutline = *shown.outline;
    else
        shownOutline.reset();
    return false;
}

bool CSelection::ResizeEdges(int dLeft, int dTop, int dRight, int dBottom, bool rebuild)
{
    const std::optional<ShownTransform> shown = rebuild ? std::optional(KeepShown()) : std::nullopt;
    rect.left += dLeft;
    rect.top += dTop;
    rect.right += dRight;
    rect.bottom += dBottom;
    if (dLeft == dRight && dTop == dBottom && shownOutline)
        shownOutline->Translate(dLeft, dTop);
    else
        UpdateOutline();
    return !shown || RebuildOrKeep(*shown);
}

bool CSelection::SetAngle(int tenths, int, bool rebuild)
{
    const std::optional<ShownTransform> shown = rebuild ? std::optional(KeepShown()) : std::nullopt;
    if (tenths < 0)
        tenths += 3600;
    else if (tenths > 3599)
        tenths -= 3600;
    angle = tenths;
    UpdateOutline();
    return !shown || RebuildOrKeep(*shown);
}

int CSelection::FloatPixels(ImageBoard& document, const CGeoRect& r, uint32_t colour)
{
    floating = std::make_unique<ImageBoard>();
    preview = QImage();
    // No pixels lifted (an empty or too large area): nothing floats, so
    // nothing blank is pasted back later.
    if (!floating->CreateLike(r.Width(), r.Height(), &document)) {
        floating.reset();
        return 0;
    }
    floating->CopyRect(document, r);
    if (BuildMask()) {
        // The mask lies at the selection's rectangle, which may start outside
        // the document where r was clamped: look it up from r's offset.
        const CGeoRect m = OrderedRect();
        const int ox = r.left - m.left;
        const int oy = r.top - m.top;
        for (int y = 0; y < floating->Height(); ++y) {
            const int my = y + oy;
            const uchar* row = my >= 0 && my < mask.height() ? mask.constScanLine(my) : nullptr;
            for (int x = 0; x < floating->Width(); ++x) {
                const int mx = x + ox;
                if (!row || mx < 0 || mx >= mask.width() || row[mx] == 0)
                    floating->SetPixel(x, y, colour, 0);
            }
        }
    }
    ShrinkToLifted(r);
    return 1;
}

void CSelection::ShrinkToLifted(const CGeoRect& r)
{
    const CGeoRect m = OrderedRect();
    if (r == m || (r & m) != r)
        return;
    // A pending mirroring stays: the lifted pixels come down reversed
    // within what is left of the rectangle, as inside the picture.
    const bool mirrorX = rect.right < rect.left;
    const bool mirrorY = rect.bottom < rect.top;
    if (!mask.isNull()) {
        mask = mask.copy(r.left - m.left, r.top - m.top, r.Width(), r.Height());
        kind = KindMask;
    }
    rect = r;
    if (kind == KindMask) {
        // The outline follows the cut mask; when nothing selected is left on
        // the document the selection empties, and a tighter traced frame cuts
        // the floating pixels along with the mask.
        RebuildOutline();
        if (kind == KindNone)
            return;
        if (floating && rect != r)
            CutFloating(r);
    }
    if (mirrorX)
        std::swap(rect.left, rect.right);
    if (mirrorY)
        std::swap(rect.top, rect.bottom);
    if (shownOutline)
        UpdateOutline();
}

void CSelection::CutFloating(const CGeoRect& from)
{
    const CGeoRect to = OrderedRect();
    auto cut = std::make_unique<ImageBoard>();
    if (!cut->CreateLike(to.Width(), to.Height(), floating.get())) {
        floating.reset();
        return;
    }
    cut->CopyRect(*floating, CGeoRect(to.left - from.left, to.top - from.top, to.right - from.left,
                                      to.bottom - from.top));
    floating = std::move(cut);
}

bool CSelection::BuildFloatingPixmap()
{
    if (!floating)
        return !preview.isNull();
    if (preview.isNull()) {
        preview = RenderBoard(*floating, CGeoRect(0, 0, floating->Width(), floating->Height()), !mask.isNull());
        ApplyCoverage(preview, mask);
    }
    return !preview.isNull();
}

QImage CSelection::CopyPicture()
{
    if (!floating || angle > 0) {
        if (!BuildFloatingPixmap())
            return QImage();
        return preview.hasAlphaChannel() ? preview.convertToFormat(QImage::Format_ARGB32) : preview;
    }
    const CGeoRect whole(0, 0, floating->Width(), floating->Height());
    QImage rendered = floating->Render(&whole);
    if (mask.isNull() || rendered.isNull() || rendered.size() != mask.size()) {
        // A palette plane's picture says its depth, which no picture holds.
        if (rendered.format() == QImage::Format_Indexed8)
            rendered.setText(QLatin1String(ImageBoard::kPictureBitsKey), QString::number(floating->BitsPerPixel()));
        return rendered;
    }
    QImage picture = rendered.convertToFormat(QImage::Format_ARGB32);
    ApplyCoverage(picture, mask, true);
    return picture;
}

void CSelection::DrawFloating(QPainter& painter, const CGeoPoint& origin)
{
    if (preview.isNull() && !BuildFloatingPixmap())
        return;
    CGeoRect b;
    GetBoundingRect(b);
    const bool mirrorX = b.Width() < 0;
    const bool mirrorY = b.Height() < 0;
    b.Normalize();
    const QRect target(b.left - origin.x, b.top - origin.y, b.Width(), b.Height());
    if (!mirrorX && !mirrorY && preview.size() == target.size())
        painter.drawImage(target.topLeft(), preview);
    else
        painter.drawImage(target, preview.mirrored(mirrorX, mirrorY));
}

bool CSelection::BuildTransformPreview()
{
    if (!floating)
        return true;
    QImage q = mask.copy();
    if (angle > 0)
        MirrorBoardAndMask(*floating, q, rect);
    const int W = floating->Width();
    const int H = floating->Height();
    if (angle == 0) {
        preview = RenderBoard(*floating, CGeoRect(0, 0, W, H), !q.isNull());
        ApplyCoverage(preview, q);
        return true;
    }

    bool made = true;
    const CGeoRect d = OrderedRect();
    if (d.Width() > 0 && d.Height() > 0) {
        std::unique_ptr<ImageBoard> scaled;
        ImageBoard* source = floating.get();
        QImage maskSource = q;
        if (d.Width() != W || d.Height() != H) {
            scaled = ScaledBoard(*floating, d.Width(), d.Height());
            source = scaled.get();
            maskSource = ScaledMask(q, d.Width(), d.Height());
        }
        if (source) {
            const int sw = source->Width();
            const int sh = source->Height();
            const int side = RotationSide(sw, sh);
            CGeoRect c = RotationBlock(sw, sh);
            ImageBoard turned;
            QImage coverage = NewMask(side, side);
            if (turned.CreateLike(side, side, source) && !coverage.isNull()) {
                turned.Fill(0);
                const PlaneRows maskView = MaskView(maskSource);
                const PlaneRows coverageView = MaskView(coverage);
                c = RotateBlockPlane(turned.WorkingView(), source->WorkingView(), maskSource.isNull() ? nullptr : &maskView,
                                     c, angle, false, std::nullopt, &coverageView);
                preview = RenderBoard(turned, c, true);
                const QImage cut = coverage.copy(c.ToQRect());
                ApplyCoverage(preview, cut);
                if (shownOutline) {
                    CImagePrime buffer;
                    buffer.CreateFromImage(cut, true, 24);
                    shownOutline->Reset();
                    TraceMask(*shownOutline, buffer, c.Width(), c.Height());
                    CGeoRect b;
                    GetBoundingRect(b);
                    b.Normalize();
                    shownOutline->Translate(b.left, b.top);
                }
            } else {
                made = false;
            }
        } else {
            made = false;
        }
    }
    QImage unused;
    MirrorBoardAndMask(*floating, unused, rect);
    return made;
}

bool CSelection::ApplyTransform()
{
    if (!floating)
        return false;
    const CGeoRect d = OrderedRect();
    if (d.Width() <= 0 || d.Height() <= 0)
        return false;
    const bool hadMask = !mask.isNull();
    CGeoRect placed;
    GetBoundingRect(placed);
    QImage s = mask.copy();
    if (d.Width() != floating->Width() || d.Height() != floating->Height()) {
        std::unique_ptr<ImageBoard> scaled = ScaledBoard(*floating, d.Width(), d.Height());
        if (!scaled)
            return false;
        floating = std::move(scaled);
        s = ScaledMask(s, d.Width(), d.Height());
    }
    MirrorBoardAndMask(*floating, s, rect);

    if (angle > 0) {
        const int W = floating->Width();
        const int H = floating->Height();
        const int side = RotationSide(W, H);
        CGeoRect c = RotationBlock(W, H);
        auto turned = std::make_unique<ImageBoard>();
        QImage coverage = NewMask(side, side);
        if (!turned->CreateLike(side, side, floating.get()) || coverage.isNull())
            return false;
        turned->Fill(0);
        const PlaneRows maskView = MaskView(s);
        const PlaneRows coverageView = MaskView(coverage);
        c = RotateBlockPlane(turned->WorkingView(), floating->WorkingView(), s.isNull() ? nullptr : &maskView, c,
                             angle, false, std::nullopt, &coverageView);
        auto cut = std::make_unique<ImageBoard>();
        if (!cut->CreateLike(c.Width(), c.Height(), turned.get()))
            return false;
        cut->CopyRect(*turned, c);
        floating = std::move(cut);
        s = coverage.copy(c.ToQRect());
    }
    if (hadMask || angle > 0)
        mask = s;
    preview = QImage();
    if (kind == KindMask && angle > 0) {
        // Put down, a mask selection keeps its mask alone: it lies where the
        // turned pixels go, unturned, so that it selects what was put down.
        rect = placed;
        angle = 0;
        RebuildOutline();
        if (kind == KindNone)
            return false;
        if (rect != placed)
            CutFloating(placed);
    }
    return true;
}
