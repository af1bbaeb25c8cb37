// Frames, alpha channels and the frame and image properties.

#include "engine/imageboard.h"

#include "foundation/core/textcodec.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The record on a frame's image plane, and on its alpha plane what that
// shares with it: the place and resolution, and while the alpha plane is
// the working copy (alphaWorked) the timing and indexes as well; it keeps
// its own colour, the one the channel list shows it in.
void ApplyFrameRecord(const FramePropRecord& record, PlaneRecord& image, PlaneRecord* alpha, bool alphaWorked)
{
    image.offsetX = record.offsetX;
    image.offsetY = record.offsetY;
    image.delay = record.delay;
    image.disposal = record.disposal;
    image.resolution = record.resolution;
    image.backgroundIndex = record.backgroundIndex;
    // An index outside the palette has no colour: it reads as 0.
    image.backgroundColor = image.paletteCount > 0 ? image.PaletteColor(record.backgroundIndex)
                                                   : record.backgroundIndex;
    image.transparentIndex = record.transparentIndex;
    image.name = record.name;
    image.TerminateName();
    if (!alpha)
        return;
    alpha->offsetX = image.offsetX;
    alpha->offsetY = image.offsetY;
    alpha->resolution = image.resolution;
    if (alphaWorked) {
        alpha->delay = image.delay;
        alpha->disposal = image.disposal;
        alpha->backgroundIndex = image.backgroundIndex;
        alpha->transparentIndex = image.transparentIndex;
    }
}

} // namespace

int ImageBoard::InsertFrame(bool copyPixels, int position, int recordCount, bool initialise)
{
    if (m_frameCount >= kMaxFrames)
        return 0;
    // An initialised frame takes its alpha plane, if any, from its model
    // (AddChannel below); a second record here would be an orphan.
    recordCount = initialise ? 1 : std::clamp(recordCount, 1, 2);
    int p = position < 0 ? m_currentFrame + 1 : position;
    p = std::min(p, m_frameCount);
    int index = 0;
    if (p > 0) {
        const int previous = PlaneIndex(p - 1, 0);
        if (previous < 0)
            return 0;
        index = previous + ((m_planes[size_t(previous)].flags & PlaneHasChannel) ? 2 : 1);
    }
    // A frame whose planes memory cannot hold is taken out again, and the
    // board is as it was.
    KeptPlanes kept;
    if (initialise && !KeepPlanes({}, kept))
        return 0;
    StorePlane();
    InsertPlaneRecords(index, recordCount);
    ++m_frameCount;
    // A pair of records is a frame with its alpha plane; the caller fills
    // both (the undo stack does).
    if (recordCount == 2) {
        m_planes[size_t(index)].flags |= PlaneHasChannel;
        PlanesChangedFrom(index);
    }
    SelectPlane(p, 0, true);
    if (!initialise)
        return 1;
    if (!MakeInsertedFrame(p, copyPixels)) {
        StorePlane();
        RemovePlaneRecords(index, (m_planes[size_t(index)].flags & PlaneHasChannel) ? 2 : 1);
        --m_frameCount;
        PutBackPlanes(kept);
        return 0;
    }
    return 1;
}

bool ImageBoard::MakeInsertedFrame(int p, bool copyPixels)
{
    if (p == 0)
        return Create(100, 100, 24, 0xFFFFFF, 0, StyleDefault) != 0;
    // The array may have moved: take frame p - 1's record only now.
    PlaneRecord model = *FramePlane(p - 1, 0);
    if (!CreateFromPlane(model, copyPixels))
        return false;
    if (model.flags & PlaneHasChannel) {
        StorePlane();
        if (!AddChannel(p, 1, true))
            return false;
        const PlaneRecord* modelAlpha = FramePlane(p - 1, 1);
        if (copyPixels && modelAlpha && modelAlpha->byteCount == m_byteCount
            && int64_t(modelAlpha->pixels.size()) == m_byteCount && m_byteCount > 0)
            std::memcpy(Pixels(), modelAlpha->pixels.data(), size_t(m_byteCount));
        // Offset, colours, delay, disposal and resolution of the model.
        TransferPlane(model, false, TransferPosition);
        StorePlane();
        SelectPlane(p, 0, true);
    } else {
        StorePlane();
    }
    return true;
}

int ImageBoard::DeleteFrame()
{
    if (m_frameCount < 2)
        return 0;
    StorePlane();
    const int index = PlaneIndex(m_currentFrame, 0);
    if (index < 0)
        return 0;
    const int count = (m_planes[size_t(index)].flags & PlaneHasChannel) ? 2 : 1;
    RemovePlaneRecords(index, std::min(count, PlaneCount() - index));
    --m_frameCount;
    if (m_currentFrame >= m_frameCount)
        m_currentFrame = m_frameCount - 1;
    SelectPlane(m_currentFrame, 0, true);
    // The canvas fits the frames left, so that a frame made or moved later
    // finds them at the top and left as everywhere else.
    NormalizeOffsets();
    return 1;
}

int ImageBoard::SwapFrames(int frame)
{
    if (frame < 0 || frame + 1 >= m_frameCount)
        return 0;
    const int first = PlaneIndex(frame, 0);
    const int second = PlaneIndex(frame + 1, 0);
    if (first < 0 || second < 0)
        return 0;
    const int secondCount = (m_planes[size_t(second)].flags & PlaneHasChannel) ? 2 : 1;
    const int end = std::min(second + secondCount, PlaneCount());
    StorePlane();
    // Rotating the records of both frames keeps each alpha plane behind its
    // image plane in all four cases.
    std::rotate(m_planes.begin() + first, m_planes.begin() + second, m_planes.begin() + end);
    PlanesChangedFrom(first);
    // The working copy follows its record; the current frame keeps its planes.
    if (m_workIndex >= first && m_workIndex < second)
        m_workIndex += end - second;
    else if (m_workIndex >= second && m_workIndex < end)
        m_workIndex -= second - first;
    if (m_currentFrame == frame)
        m_currentFrame = frame + 1;
    else if (m_currentFrame == frame + 1)
        m_currentFrame = frame;
    return 1;
}

int ImageBoard::MoveFrameForward()
{
    if (m_frameCount < 2 || m_currentFrame + 1 >= m_frameCount)
        return 0;
    const int frame = m_currentFrame;
    if (!SwapFrames(frame))
        return 0;
    TakeUpImagePlane(frame + 1);
    return 1;
}

int ImageBoard::MoveFrameBackward()
{
    if (m_frameCount < 2 || m_currentFrame < 1)
        return 0;
    const int frame = m_currentFrame;
    if (!SwapFrames(frame - 1))
        return 0;
    TakeUpImagePlane(frame - 1);
    return 1;
}

int ImageBoard::TakeUpImagePlane(int frame)
{
    // The image plane worked on already is taken up as it is, shown or
    // hidden; the alpha plane left for it shows it, as selecting does.
    if (m_currentChannel != 0)
        return SelectPlane(frame, 0, true);
    const KeepShown keep(*this);
    return SelectPlane(frame, 0, true);
}

int ImageBoard::GotoFrame(int frame, int channel)
{
    if (m_frameCount < 2 || frame == m_currentFrame || frame < 0 || frame >= m_frameCount)
        return 0;
    StorePlane();
    return SelectPlane(frame, channel, false);
}

int ImageBoard::AddChannel(int frame, int channel, bool initialise)
{
    if (m_planes.empty())
        return 0;
    frame = FrameIndex(frame);
    if (frame >= m_frameCount)
        return 0;
    if (HasChannel(frame) || channel < 1) {
        StorePlane();
        return SelectPlane(frame, channel, true);
    }
    // A plane memory cannot hold is taken out again: the frame stays
    // without an alpha channel, as it was.
    KeptPlanes kept;
    if (initialise && !KeepPlanes({}, kept))
        return 0;
    // The new plane goes right after the frame's image plane, which must be
    // the working copy while its flags change.
    if (frame != m_currentFrame || m_currentChannel != 0) {
        StorePlane();
        SelectPlane(frame, 0, true);
    }
    const int image = PlaneIndex(frame, 0);
    m_flags |= PlaneHasChannel;
    InsertPlaneRecords(image + 1, 1);
    StorePlane();
    SelectPlane(frame, 1, true);
    if (initialise) {
        const PlaneRecord& imagePlane = m_planes[size_t(image)];
        if (!Create(imagePlane.width, imagePlane.height, 8, 0, 0, StyleDefault, true)) {
            RemovePlaneRecords(image + 1, 1);
            PutBackPlanes(kept);
            return 0;
        }
    }
    return 1;
}

int ImageBoard::AddChannelToCurrent()
{
    return AddChannel(m_currentFrame, 1, true);
}

int ImageBoard::ChangeChannel(int channel)
{
    if (channel == m_currentChannel)
        return 0;
    return AddChannel(m_currentFrame, channel, true);
}

int ImageBoard::DeleteChannel()
{
    if (!HasChannel(m_currentFrame))
        return 0;
    StorePlane();
    const int image = PlaneIndex(m_currentFrame, 0);
    m_planes[size_t(image)].flags &= ~PlaneHasChannel;
    PlanesChangedFrom(image);
    RemovePlaneRecords(image + 1, 1);
    TakeUpImagePlane(m_currentFrame);
    return 1;
}

int ImageBoard::SetChannelProperty(int channel, uint32_t color)
{
    PlaneRecord* record = FramePlane(m_currentFrame, channel);
    if (!record)
        return 0;
    record->backgroundColor = color;
    if (record == WorkingRecord())
        m_backgroundColor = color;
    return 1;
}

int ImageBoard::SetChannelVisible(int channel, bool shown)
{
    if (channel >= 1 && !HasChannel(m_currentFrame))
        return 0;
    PlaneRecord* record = FramePlane(m_currentFrame, channel >= 1 ? 1 : 0);
    if (!record)
        return 0;
    if (shown)
        record->flags |= PlaneShown;
    else
        record->flags &= ~PlaneShown;
    if (record == WorkingRecord())
        m_flags = record->flags;
    return 1;
}

ImageBoard::ShownPlanes ImageBoard::KeepShownPlanes() const
{
    ShownPlanes kept;
    kept.count = GetChannelFlags(kept.flags);
    return kept;
}

void ImageBoard::ShowPlanesAsKept(const ShownPlanes& kept)
{
    for (int channel = 0; channel < kept.count; ++channel)
        SetChannelVisible(channel, (kept.flags[channel] & PlaneShown) != 0);
}

int ImageBoard::GetChannelFlags(int32_t flags[2]) const
{
    const int image = PlaneIndex(m_currentFrame, 0);
    if (image < 0)
        return 0;
    // The working copy may be newer than its record.
    auto flagsOf = [this](int index) {
        return index == m_workIndex ? m_flags : m_planes[size_t(index)].flags;
    };
    flags[0] = flagsOf(image);
    if (!(m_planes[size_t(image)].flags & PlaneHasChannel) || image + 1 >= PlaneCount())
        return 1;
    flags[1] = flagsOf(image + 1);
    return 2;
}

int ImageBoard::GetPlaneFlags(int frame, int channel) const
{
    const PlaneRecord* record = FramePlane(frame, channel);
    return record ? record->flags : 0;
}

bool ImageBoard::IsChannelPlane(int frame, int channel) const
{
    return (GetPlaneFlags(frame, channel) & PlaneIsChannel) != 0;
}

bool ImageBoard::HasChannel(int frame) const
{
    const int index = PlaneIndex(frame, 0);
    return index >= 0 && (m_planes[size_t(index)].flags & PlaneHasChannel) && index + 1 < PlaneCount();
}

int ImageBoard::ForFramePlanes(const std::function<int()>& operation)
{
    if (m_planes.empty())
        return 0;
    const int frame = m_currentFrame;
    const int channel = m_currentChannel;
    const KeepShown keep(*this);
    StorePlane();
    SelectPlane(frame, 0, true);
    int result = operation();
    StorePlane();
    if (HasChannel(frame)) {
        SelectPlane(frame, 1, true);
        if (!operation())
            result = 0;
        StorePlane();
    }
    SelectPlane(frame, channel, true);
    return result;
}

// ---- Properties ----

int ImageBoard::GetFrameOffset(CGeoPoint& offset, int frame) const
{
    if (frame < 0) {
        offset = m_offset;
        return 1;
    }
    const PlaneRecord* record = FramePlane(frame, 0);
    if (!record)
        return 0;
    offset = CGeoPoint(record->offsetX, record->offsetY);
    return 1;
}

int ImageBoard::SetFrameOffset(CGeoPoint& offset)
{
    PlaneRecord* image = FramePlane(m_currentFrame, 0);
    if (!image || !FrameOffsetFits(offset))
        return 0;
    m_offset = offset;
    image->offsetX = offset.x;
    image->offsetY = offset.y;
    if (HasChannel(m_currentFrame)) {
        PlaneRecord* alpha = FramePlane(m_currentFrame, 1);
        alpha->offsetX = offset.x;
        alpha->offsetY = offset.y;
    }
    NormalizeOffsets();
    offset = m_offset;
    return 1;
}

int ImageBoard::SetResolution(int dpi)
{
    if (dpi > 0) {
        m_resolution = dpi;
        if (PlaneRecord* image = FramePlane(m_currentFrame, 0))
            image->resolution = dpi;
    }
    return m_resolution;
}

int ImageBoard::GetResolution(int frame) const
{
    const PlaneRecord* record = FramePlane(frame, 0);
    return record ? record->resolution : 0;
}

int ImageBoard::SetFrameDelay(int delay, int frame)
{
    frame = FrameIndex(frame);
    PlaneRecord* record = FramePlane(frame, 0);
    if (!record)
        return 0;
    const int old = frame == m_currentFrame && m_currentChannel == 0 ? m_delay : record->delay;
    if (delay >= 0) {
        record->delay = delay;
        if (frame == m_currentFrame)
            m_delay = delay;
    }
    return old;
}

uint32_t ImageBoard::GetBackgroundIndex(int frame) const
{
    const PlaneRecord* record = FramePlane(frame, 0);
    return record ? record->backgroundIndex : 0;
}

int ImageBoard::SetName(int plane, const QString& text)
{
    if (plane < 0) {
        // Local text, a byte a character, as the files keep it: its first
        // bytes, cut where a character ends.
        m_imageName = QString::fromLatin1(LocalPrefix(text.toLatin1(), kImageNameBytes));
        return 1;
    }
    PlaneRecord* record = MutablePlane(plane);
    if (!record)
        return 0;
    const QByteArray latin1 = text.toLatin1();
    record->SetName(latin1.constData(), int(latin1.size()));
    return 1;
}

int ImageBoard::GetName(int plane, QString& text) const
{
    if (plane < 0) {
        text = m_imageName;
        return 1;
    }
    const PlaneRecord* record = Plane(plane);
    if (!record)
        return 0;
    const char* name = record->name.data();
    text = QString::fromLatin1(name, int(strnlen(name, kPlaneNameLength)));
    return 1;
}

int ImageBoard::ImageProperties(ImagePropRecord& record, bool set)
{
    if (set) {
        m_imageName = record.name;
        m_loopWord = record.looping ? kLoopFlag + (uint32_t(record.loopCount) & 0xFFFF) : 0;
        return 1;
    }
    record.name = m_imageName;
    record.frameCount = QString::number(m_frameCount);
    record.looping = (m_loopWord & kLoopFlag) ? 1 : 0;
    record.loopCount = int(m_loopWord & 0xFFFF);
    return 1;
}

bool ImageBoard::FramePropertiesChange(const FramePropRecord& record)
{
    StorePlane();
    const int index = PlaneIndex(m_currentFrame, 0);
    PlaneRecord* target = MutablePlane(index);
    if (!target)
        return false;
    // The offset as the canvas, fitted to the frames again, leaves it: a
    // lone frame always goes back to the corner.
    const int moved = (target->flags & PlaneHasChannel) && index + 1 < PlaneCount() ? 2 : 1;
    if (PlacesChange(index, moved, record.offsetX, record.offsetY))
        return true;
    // Every other field as the setter leaves it, on copies of the planes.
    FramePropRecord kept = record;
    kept.offsetX = target->offsetX;
    kept.offsetY = target->offsetY;
    const PlaneRecord image = CopyWithoutPixels(*target);
    PlaneRecord imageAfter = image;
    PlaneRecord alpha;
    if (moved == 2)
        alpha = CopyWithoutPixels(m_planes[size_t(index + 1)]);
    PlaneRecord alphaAfter = alpha;
    ApplyFrameRecord(kept, imageAfter, moved == 2 ? &alphaAfter : nullptr, m_workIndex == index + 1);
    return imageAfter != image || alphaAfter != alpha;
}

int ImageBoard::FrameProperties(FramePropRecord& record, bool set, int plane)
{
    const int index = plane < 0 ? PlaneIndex(m_currentFrame, 0) : plane;
    StorePlane();
    PlaneRecord* target = MutablePlane(index);
    if (!target)
        return 0;
    const int moved = (target->flags & PlaneHasChannel) && index + 1 < PlaneCount() ? 2 : 1;
    if (set && !PlacesFit(index, moved, record.offsetX, record.offsetY, target->width, target->height))
        return 0;
    if (!set) {
        record.currentFrame = m_currentFrame;
        record.frameCount = m_frameCount;
        record.flags = target->flags;
        record.canvasWidth = m_canvasWidth;
        record.canvasHeight = m_canvasHeight;
        record.resolution = target->resolution;
        record.offsetX = target->offsetX;
        record.offsetY = target->offsetY;
        record.disposal = target->disposal;
        record.delay = target->delay;
        record.backgroundIndex = target->backgroundIndex;
        record.transparentIndex = target->transparentIndex;
        record.name = target->name;
        return 1;
    }
    const int image = PlaneIndex(m_currentFrame, 0);
    PlaneRecord* alpha = moved == 2 ? &m_planes[size_t(index + 1)] : nullptr;
    ApplyFrameRecord(record, *target, alpha, index == image && m_workIndex == index + 1);
    // Only the current frame's planes are mirrored in the working copy.
    if (index == image || index == image + 1 || index == m_workIndex)
        LoadPlane(m_workIndex);
    NormalizeOffsets();
    return 1;
}

int ImageBoard::GetDisposal(int frame) const
{
    const PlaneRecord* record = FramePlane(frame, 0);
    return record ? record->disposal : 0;
}

int ImageBoard::SetDisposal(int disposal, int frame)
{
    frame = FrameIndex(frame);
    PlaneRecord* record = FramePlane(frame, 0);
    if (!record)
        return 0;
    record->disposal = disposal;
    if (frame == m_currentFrame && m_currentChannel == 0)
        m_disposal = disposal;
    return 1;
}
