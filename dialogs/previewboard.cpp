/*
 * Builds and renders the reduced preview plane: ReducedSize picks the fitting size,
 * MakeReducedBoard samples the source into it, and CPreviewSource keeps that board and renders
 * adjusted copies of it.
 */
#include "dialogs/previewboard.h"

#include <QImage>
#include <algorithm>

CGeoSize ReducedSize(const CGeoSize& image, const CGeoSize& box)
{
    if (image.cx <= box.cx && image.cy <= box.cy)
        return image;
    // With a zero or negative side, each side is clamped into the box and to at least 1.
    if (image.cx <= 0 || image.cy <= 0 || box.cx <= 0 || box.cy <= 0)
        return CGeoSize(std::max(1, std::min(image.cx, box.cx)), std::max(1, std::min(image.cy, box.cy)));
    // The smaller ratio keeps both sides inside: a 400 by 200 image in a 100 by 100 box scales by
    // 0.25 to 100 by 50.
    const double scale = std::min(double(box.cx) / image.cx, double(box.cy) / image.cy);
    return CGeoSize(std::max(1, int(image.cx * scale)), std::max(1, int(image.cy * scale)));
}

bool MakeReducedBoard(ImageBoard& out, ImageBoard& source, const CGeoSize& size)
{
    if (!source.Pixels() || source.Width() <= 0 || source.Height() <= 0)
        return false;
    if (!out.CreateLike(size.cx, size.cy, &source))
        return false;
    // Kind, flags and style as the source's, so an adjustment chooses between
    // palette and pixels as it does on the document (alpha channels).
    PlaneRecord style;
    source.TransferPlane(style, true, TransferStyle);
    out.TransferPlane(style, false, TransferStyle);
    out.StorePlane();
    ScaleRect(out, source, CGeoRect(0, 0, source.Width(), source.Height()), CGeoRect(0, 0, size.cx, size.cy),
              false);
    return true;
}

void CPreviewSource::Reset(ImageBoard* source, const CGeoSize& box)
{
    m_board.Release();
    if (!source)
        return;
    CGeoSize size;
    source->GetSize(size);
    if (!MakeReducedBoard(m_board, *source, ReducedSize(size, box)))
        m_board.Release();
}

QPixmap CPreviewSource::Render(const std::function<void(ImageBoard&)>& adjust)
{
    // m_work is copied afresh from m_board on each call, so adjustments never pile up between
    // renders.
    if (IsEmpty() || !m_work.Copy(m_board, true))
        return QPixmap();
    if (adjust)
        adjust(m_work);
    return QPixmap::fromImage(m_work.Render());
}
