// Canvas size, image size, resampling and rotation of the current frame.

#include "engine/imageboard.h"
#include "engine/planealloc.h"
#include "engine/planetransform.h"
#include "engine/resample.h"

#include <algorithm>
#include <cstring>

namespace {

// Smoothing mixes neighbouring values, which makes sense for direct colours or continuous-tone
// planes, not for palette indexes.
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
    // An empty view (no pixels or no size) is what callers test with IsEmpty.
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

// The buffer is replaced and cleared, not scaled: the old content is lost and the palette entries
// kept. Asking for the current size changes nothing and succeeds.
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
    // At most count entries, fewer if the old palette was shorter.
    std::copy_n(palette.begin(), std::min<size_t>(palette.size(), size_t(count)), Palette());
    Clear();
    return 1;
}

PlaneRows ImageBoard::SwapWorkingPixels(int width, int height, std::vector<uint8_t>& pixels)
{
    // Taken before the swap: afterwards the caller's vector holds the old bytes this view points
    // into, so the view lives as long as that vector.
    const PlaneRows old = WorkingView();
    PlaneRecord* record = WorkingRecord();
    if (!record)
        return PlaneRows();
    // A swap keeps both buffers where they are, so old stays valid.
    record->pixels.swap(pixels);
    m_width = width;
    m_height = height;
    // Stride and byte count follow the new width at the unchanged depth.
    m_stride = int(PlaneStride(width, m_bitsPerPixel));
    m_byteCount = int64_t(m_stride) * height;
    TransferPlane(*record, true, TransferGeometry);
    return old;
}

int ImageBoard::ChangeFramePlanes(int width, int height, const std::function<void(const PlaneRows& old)>& fill)
{
    // The first pass only allocates, one buffer per plane of the frame, so a failure leaves every
    // plane untouched; once one allocation fails no further one is tried. The second pass swaps
    // each buffer in and hands fill the old rows, which stay in buffers until this returns.
    std::vector<uint8_t> buffers[2];
    int planes = 0;
    bool allocated = true;
    ForFramePlanes([&] {
        const size_t bytes = size_t(PlaneStride(width, m_bitsPerPixel) * height);
        allocated = allocated && AllocatePlaneBytes(buffers[planes++], bytes);
        return 1;
    });
    if (!allocated || planes == 0)
        return 0;
    int plane = 0;
    ForFramePlanes([&] {
        fill(SwapWorkingPixels(width, height, buffers[plane++]));
        return 1;
    });
    return 1;
}

int ImageBoard::FrameBitsPerPixel() const
{
    int bits = 0;
    // The working plane's depth comes from m_bitsPerPixel, the others from their records; the
    // result is the deepest, e.g. 8 for a 1-bit image plane with an 8-bit channel, or -1 when a
    // plane is missing.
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
    // rect is in the old plane's coordinates and gives the new size; each plane is cleared and
    // receives the overlap OffsetCopyRects finds, and m_offset moves by the rectangle's corner, so
    // a rect starting at (-10,-5) widens the canvas left and up and moves the offset by (-10,-5).
    const int done = ChangeFramePlanes(rect.Width(), rect.Height(), [this, &rect](const PlaneRows& old) {
        Clear();
        CGeoRect s, d;
        if (OffsetCopyRects(rect, old.width, old.height, s, d)) {
            const PlaneRows to = WorkingView();
            const int bits = m_bitsPerPixel;
            for (int y = 0; y < s.Height(); ++y) {
                // Whole bytes per row at 8 bits and more; below that a row may start inside a
                // byte, so pixels go one by one.
                if (bits >= 8) {
                    const int nb = bits / 8;
                    std::memcpy(to.Row(d.top + y) + int64_t(d.left) * nb, old.Row(s.top + y) + int64_t(s.left) * nb,
                                size_t(s.Width()) * size_t(nb));
                } else {
                    for (int x = 0; x < s.Width(); ++x)
                        to.Put(d.left + x, d.top + y, old.Get(s.left + x, s.top + y));
                }
            }
        }
        m_offset.x += rect.left;
        m_offset.y += rect.top;
    });
    if (done)
        NormalizeOffsets();
    return done;
}

// CanvasSizeFits refuses a stretching size as well as a refused one.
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
    return CanvasSizeOutcome(width, height, flags) == SizeOutcome::Fits;
}

bool ImageBoard::CanvasSizeStretches(int width, int height, uint32_t flags) const
{
    return CanvasSizeOutcome(width, height, flags) == SizeOutcome::Stretches;
}

bool ImageBoard::ScaleFits(int width, int height, uint32_t flags) const
{
    return ScaleOutcome(width, height, flags) == SizeOutcome::Fits;
}

bool ImageBoard::ScaleStretches(int width, int height, uint32_t flags) const
{
    return ScaleOutcome(width, height, flags) == SizeOutcome::Stretches;
}

ImageBoard::SizeOutcome ImageBoard::CanvasSizeOutcome(int width, int height, uint32_t flags) const
{
    CGeoRect rect;
    if (PlaneCount() == 0 || !CanvasSizeRect(m_width, m_height, width, height, flags, rect)
        || !FramePlanesHold(rect.Width(), rect.Height()))
        return SizeOutcome::Refused;
    // Refused when there is no plane, no rectangle or too many bytes; otherwise Fits or Stretches
    // by FrameRectFits.
    return FrameRectFits(rect) ? SizeOutcome::Fits : SizeOutcome::Stretches;
}

// The plane scales about its centre.
ImageBoard::SizeOutcome ImageBoard::ScaleOutcome(int width, int height, uint32_t flags) const
{
    // The plane keeps its centre: going from width 100 to 60 gives shift 20 and the rectangle from
    // 20 to 80 in old coordinates; an odd difference truncates, 100 to 61 giving 19. The same size
    // is refused.
    ApplySizePercent(m_width, m_height, width, height, flags);
    if (PlaneCount() == 0 || (width == m_width && height == m_height) || !FramePlanesHold(width, height))
        return SizeOutcome::Refused;
    const int shiftX = (m_width - width) / 2;
    const int shiftY = (m_height - height) / 2;
    return FrameRectFits(CGeoRect(shiftX, shiftY, shiftX + width, shiftY + height)) ? SizeOutcome::Fits
                                                                                    : SizeOutcome::Stretches;
}

bool ImageBoard::TransformFits(int code) const
{
    // Codes 1 to 3599 go to the arbitrary rotation of Transform's default case.
    const bool known = (code >= 1 && code <= 3599) || (code >= kTurnHalf && code <= kTurnCounterClockwise);
    if (!known || !Pixels())
        return false;
    // Only quarter turns change the plane's size.
    if (code != kTurnClockwise && code != kTurnCounterClockwise)
        return true;
    // A quarter turn swaps width and height, so the swapped size is checked.
    return FramePlanesHold(m_height, m_width) && FrameRectFits(CGeoRect(0, 0, m_height, m_width));
}

int ImageBoard::ScaleImage(int width, int height, uint32_t flags)
{
    // ScaleFits worked on its own copies, so the percentages are applied again here; a stretching
    // outcome returns 0 just as a refused one does.
    if (!ScaleFits(width, height, flags))
        return 0;
    ApplySizePercent(m_width, m_height, width, height, flags);
    const int shiftX = (m_width - width) / 2;
    const int shiftY = (m_height - height) / 2;
    const bool smooth = flags & kSmoothResample;
    const int done = ChangeFramePlanes(width, height, [&](const PlaneRows& old) {
        ClearPadding();
        ResamplePlane(WorkingView(), old, smooth && MayMix(*this));
        m_offset.x += shiftX;
        m_offset.y += shiftY;
    });
    // NormalizeOffsets runs whether or not the planes changed.
    NormalizeOffsets();
    return done;
}

// Only the working plane, with no fit check and no offset change. The pixels are copied first,
// because ResizeBuffer clears the buffer; nothing happens when the copy is empty or the resize
// fails.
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
    // Empty mask or coverage views are passed as null; rect comes back as RotateBlockPlane reports
    // it, and the result is always 1.
    rect = RotateBlockPlane(destination.WorkingView(), source.WorkingView(),
                            maskView.IsEmpty() ? nullptr : &maskView, rect, angle, smooth, about,
                            coverageView.IsEmpty() ? nullptr : &coverageView);
    return 1;
}

int ImageBoard::Transform(int code)
{
    if (!TransformFits(code))
        return 0;
    int done = 1;
    switch (code) {
    case kTurnHalf:
    case kMirrorLeftRight:
    case kMirrorTopBottom:
        // In place: nothing to allocate, nothing to refuse.
        ForFramePlanes([this, code] {
            const PlaneRows plane = WorkingView();
            if (code == kTurnHalf)
                HalfTurnPlane(plane);
            else if (code == kMirrorLeftRight)
                MirrorPlaneLeftRight(plane);
            else
                MirrorPlaneTopBottom(plane);
            return 1;
        });
        break;
    case kTurnClockwise:
    case kTurnCounterClockwise:
        // Quarter turns build new planes of swapped size from the old rows.
        done = ChangeFramePlanes(m_height, m_width, [this, code](const PlaneRows& old) {
            ClearPadding();
            QuarterTurnPlane(WorkingView(), old, code == kTurnClockwise);
        });
        break;
    default:
        // Within the plane: what no rotated pixel reaches keeps its value.
        done = ChangeFramePlanes(m_width, m_height, [this, code](const PlaneRows& old) {
            // Same size, so the old bytes fill the new buffer whole before the rotation overwrites
            // what it reaches.
            std::memcpy(Pixels(), old.bits, size_t(m_byteCount));
            RotateBlockPlane(WorkingView(), old, nullptr, {0, 0, m_width, m_height}, code, MayMix(*this),
                             std::nullopt, nullptr);
        });
        break;
    }
    // Quarter turns change the canvas.
    if (done)
        NormalizeOffsets();
    return done;
}

void ScaleRect(ImageBoard& destination, const ImageBoard& source, const CGeoRect& s,
               const CGeoRect& d, bool smooth)
{
    // Smooth only when both boards may mix.
    ScaleRect(destination.WorkingView(), source.WorkingView(), s, d,
              smooth && MayMix(destination) && MayMix(source));
}

uint32_t SampleBilinear(const ImageBoard& board, int X, int Y)
{
    return SampleBilinear(board.WorkingView(), X, Y);
}
