#include "controls/previewboard.h"

#include <memory>

namespace {

// out becomes an empty plane of the size with the source's depth, palette,
// kind, flags and style.
bool CreateLikePlane(ImageBoard& out, ImageBoard& source, const CGeoSize& size)
{
    if (!source.Pixels() || source.Width() <= 0 || source.Height() <= 0)
        return false;
    if (!out.CreateLike(size.cx, size.cy, &source))
        return false;
    // Flags and style as the source's, so an adjustment chooses between
    // palette and pixels as it does on the document (alpha channels).
    PlaneRecord style;
    source.TransferPlane(style, true, TransferStyle);
    out.TransferPlane(style, false, TransferStyle);
    out.StorePlane();
    return true;
}

} // namespace

bool MakeReducedBoard(ImageBoard& out, ImageBoard& source, const CGeoSize& size)
{
    if (!CreateLikePlane(out, source, size))
        return false;
    ScaleRect(out, source, CGeoRect(0, 0, source.Width(), source.Height()), CGeoRect(0, 0, size.cx, size.cy),
              false);
    return true;
}

bool MakeRegionBoard(ImageBoard& out, ImageBoard& source, const CGeoRect& rect)
{
    CGeoRect r = rect;
    r.Normalize();
    source.ClipRect(r);
    if (r.IsEmpty() || !CreateLikePlane(out, source, CGeoSize(r.Width(), r.Height())))
        return false;
    return out.CopyRect(source, r) != 0;
}

PictureRender AdjustedPlane(ImageBoard& document, std::function<void(ImageBoard&)> adjust)
{
    // One work board for every rectangle of this picture.
    auto work = std::make_shared<ImageBoard>();
    return [&document, adjust = std::move(adjust), work](const CGeoRect& rect) {
        if (!MakeRegionBoard(*work, document, rect))
            return QImage();
        if (adjust)
            adjust(*work);
        return work->Render();
    };
}
