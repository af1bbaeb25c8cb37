// Canvas size, image size, resampling and rotation of the current frame.

#include "engine/imageboard.h"
#include "engine/planetransform.h"
#include "engine/resample.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs op on the frame's image plane and then on its alpha channel, so that
// both keep one size and place. The callers check both planes' sizes first
// (FramePlanesHold); when the image plane still refuses (no memory), the
// alpha plane is left alone too.
template <class Op>
int OnImageAndChannel(ImageBoard& board, Op&& op)
{
    bool refused = false;
    return board.ForFramePlanes([&] {
        if (refused)
            return 0;
        refused = !op();
        return refused ? 0 : 1;
    });
}

bool MayMix(const ImageBoard& board)
{
    return board.BitsPerPixel() > 8 || board.IsContinuousTone();
}

} // namespace

// The rows stay writable: the kernels take one view type for sources and
// destinations, and a const board is only ever passed as a source.
PlaneRows ImageBoard::WorkingView() const
{
    PlaneRows view;
    const uint8_t* pixels = Pixels();
    if (!pixels || m_width <= 0 || m_height <= 0)
        return view;
    view.bits = const_cast<uint8_t*>(pixels);
    view.width = m_width;
    view.height = m_height;
    view.bitsPerPixel = m_bitsPerPixel;
    view.stride = m_stride;
    view.bottomUp = true;
    return view;
}

int ImageBoard::ResizeBuffer(int width, int height, bool)
{
    if (width == m_width && height == m_height)
        return 1;
    if (width < 1 || height < 1 || width > kMaxPlaneSide || height > kMaxPlaneSide)
        return 0;
    const PlaneRecord* record = WorkingRecord();
    if (!record)
        return 0;
    // The palette survives the new buffer.
    const std::vector<PaletteEntry> palette = record->palette;
    const int count = m_paletteCount;
    if (!ReplaceWorkingBuffers(width, height, m_bitsPerPixel, count))
        return 0;
    std::copy_n(palette.begin(), std::min<size_t>(palette.size(), size_t(count)), Palette());
    Clear();
    return 1;
}

int ImageBoard::FrameBitsPerPixel() const
{
    int bits = 0;
    const int planes = HasChannel(m_currentFrame) ? 2 : 1;
    for (int channel = 0; channel < planes; ++channel) {
        const int index = PlaneIndex(m_currentFrame, channel);
        if (index < 0)
            return -1;
        bits = std::max(bits, index == m_workIndex ? m_bitsPerPixel : int(m_planes[size_t(index)].bitsPerPixel));
    }
    return bits;
}

// Each plane of the frame at its own depth: a 1-bit image plane holds far
// more pixels than its 8-bit alpha plane does, and the deepest holds fewest.
bool ImageBoard::FramePlanesHold(int width, int height) const
{
    if (width < 1 || height < 1 || width > kMaxPlaneSide || height > kMaxPlaneSide)
        return false;
    const int bits = FrameBitsPerPixel();
    return bits >= 0 && PlaneStride(width, bits) * height <= kMaxPlaneBytes;
}

int ImageBoard::OffsetCanvas(const CGeoRect& rect)
{
    // Checked for both planes first, so that they change together or not at all.
    if (!FramePlanesHold(rect.Width(), rect.Height()))
        return 0;
    const int done = OnImageAndChannel(*this, [this, &rect] {
        PlaneBuffer saved;
        PlaneBuffer::CopyFrom(saved, WorkingView());
        const int W = m_width, H = m_height;
        if (rect.Width() == W && rect.Height() == H)
            Clear();
        else if (!ResizeBuffer(rect.Width(), rect.Height()))
            return false;
        CGeoRect s, d;
        if (OffsetCopyRects(rect, W, H, s, d)) {
            const PlaneRows to = WorkingView();
            const int bits = m_bitsPerPixel;
            for (int y = 0; y < s.Height(); ++y) {
                if (bits >= 8) {
                    const int nb = bits / 8;
                    std::memcpy(to.Row(d.top + y) + int64_t(d.left) * nb,
                                saved.view.Row(s.top + y) + int64_t(s.left) * nb,
                                size_t(s.Width()) * size_t(nb));
                } else {
                    for (int x = 0; x < s.Width(); ++x)
                        to.Put(d.left + x, d.top + y, saved.view.Get(s.left + x, s.top + y));
                }
            }
        }
        m_offset.x += rect.left;
        m_offset.y += rect.top;
        return true;
    });
    if (done)
        NormalizeOffsets();
    return done;
}

int ImageBoard::SetCanvasSize(int width, int height, uint32_t flags)
{
    CGeoRect rect;
    if (!CanvasSizeFits(width, height, flags))
        return 0;
    CanvasSizeRect(m_width, m_height, width, height, flags, rect);
    return OffsetCanvas(rect);
}

bool ImageBoard::CanvasSizeFits(int width, int height, uint32_t flags) const
{
    CGeoRect rect;
    return PlaneCount() > 0 && CanvasSizeRect(m_width, m_height, width, height, flags, rect)
        && FramePlanesHold(rect.Width(), rect.Height()) && FrameRectFits(rect);
}

// The plane scales about its centre.
bool ImageBoard::ScaleFits(int width, int height, uint32_t flags) const
{
    ApplySizePercent(m_width, m_height, width, height, flags);
    if (PlaneCount() == 0 || (width == m_width && height == m_height) || !FramePlanesHold(width, height))
        return false;
    const int shiftX = (m_width - width) / 2;
    const int shiftY = (m_height - height) / 2;
    return FrameRectFits(CGeoRect(shiftX, shiftY, shiftX + width, shiftY + height));
}

bool ImageBoard::TransformFits(int code) const
{
    const bool known = (code >= 1 && code <= 3599) || (code >= kTurnHalf && code <= kTurnCounterClockwise);
    if (!known || !Pixels())
        return false;
    // Only quarter turns change the plane's size.
    if (code != kTurnClockwise && code != kTurnCounterClockwise)
        return true;
    return FramePlanesHold(m_height, m_width) && FrameRectFits(CGeoRect(0, 0, m_height, m_width));
}

int ImageBoard::ScaleImage(int width, int height, uint32_t flags)
{
    if (!ScaleFits(width, height, flags))
        return 0;
    ApplySizePercent(m_width, m_height, width, height, flags);
    const int shiftX = (m_width - width) / 2;
    const int shiftY = (m_height - height) / 2;
    const uint32_t sizeFlags = flags & kSmoothResample;
    const int done = OnImageAndChannel(*this, [&] {
        Resample(width, height, sizeFlags);
        if (m_width != width || m_height != height)
            return false;
        m_offset.x += shiftX;
        m_offset.y += shiftY;
        return true;
    });
    NormalizeOffsets();
    return done;
}

void ImageBoard::Resample(int width, int height, uint32_t flags)
{
    ApplySizePercent(m_width, m_height, width, height, flags);
    if (width == m_width && height == m_height)
        return;
    const bool smooth = (flags & kSmoothResample) && MayMix(*this);
    PlaneBuffer saved;
    PlaneBuffer::CopyFrom(saved, WorkingView());
    if (saved.view.IsEmpty() || !ResizeBuffer(width, height))
        return;
    ResamplePlane(WorkingView(), saved.view, smooth);
}

int ImageBoard::RotateBlock(ImageBoard& destination, const ImageBoard& source,
                            const ImageBoard* mask, CGeoRect& rect, int angle, bool smooth,
                            const CGeoPoint* centre, ImageBoard* coverage)
{
    std::optional<std::pair<double, double>> about;
    if (centre)
        about = std::pair<double, double>(centre->x, centre->y);
    const PlaneRows maskView = mask ? mask->WorkingView() : PlaneRows();
    const PlaneRows coverageView = coverage ? coverage->WorkingView() : PlaneRows();
    rect = RotateBlockPlane(destination.WorkingView(), source.WorkingView(),
                            maskView.IsEmpty() ? nullptr : &maskView, rect, angle, smooth, about,
                            coverageView.IsEmpty() ? nullptr : &coverageView);
    return 1;
}

int ImageBoard::Transform(int code)
{
    if (!TransformFits(code))
        return 0;
    OnImageAndChannel(*this, [this, code] {
        const PlaneRows plane = WorkingView();
        switch (code) {
        case kTurnHalf:
            HalfTurnPlane(plane);
            return true;
        case kMirrorLeftRight:
            MirrorPlaneLeftRight(plane);
            return true;
        case kMirrorTopBottom:
            MirrorPlaneTopBottom(plane);
            return true;
        case kTurnClockwise:
        case kTurnCounterClockwise: {
            PlaneBuffer saved;
            PlaneBuffer::CopyFrom(saved, plane);
            if (!ResizeBuffer(m_height, m_width))
                return false;
            QuarterTurnPlane(WorkingView(), saved.view, code == kTurnClockwise);
            return true;
        }
        default: {
            PlaneBuffer saved;
            PlaneBuffer::CopyFrom(saved, plane);
            RotateBlockPlane(plane, saved.view, nullptr, {0, 0, m_width, m_height}, code,
                             MayMix(*this), std::nullopt, nullptr);
            return true;
        }
        }
    });
    // Quarter turns change the canvas.
    NormalizeOffsets();
    return 1;
}

void ScaleRect(ImageBoard& destination, const ImageBoard& source, const CGeoRect& s,
               const CGeoRect& d, bool smooth)
{
    ScaleRect(destination.WorkingView(), source.WorkingView(), s, d,
              smooth && MayMix(destination) && MayMix(source));
}

uint32_t SampleBilinear(const ImageBoard& board, int X, int Y)
{
    return SampleBilinear(board.WorkingView(), X, Y);
}
