// The plane array and the working copy.

#include "engine/imageboard.h"

#include "engine/planealloc.h"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

const PlaneRecord* ImageBoard::Plane(int plane) const
{
    // Any index outside the array gives null, including the -1 that stands for no plane.
    return plane >= 0 && plane < PlaneCount() ? &m_planes[size_t(plane)] : nullptr;
}

PlaneRecord* ImageBoard::MutablePlane(int plane)
{
    // The const overload does the bounds check; casting back is sound because this overload runs
    // only on a non-const board.
    return const_cast<PlaneRecord*>(std::as_const(*this).Plane(plane));
}

PlaneRecord* ImageBoard::WorkingRecord()
{
    return MutablePlane(m_workIndex);
}

const PlaneRecord* ImageBoard::WorkingRecord() const
{
    return Plane(m_workIndex);
}

const PlaneRecord* ImageBoard::FramePlane(int frame, int channel) const
{
    return Plane(PlaneIndex(frame, channel));
}

PlaneRecord* ImageBoard::FramePlane(int frame, int channel)
{
    return MutablePlane(PlaneIndex(frame, channel));
}

const uint8_t* ImageBoard::Pixels() const
{
    const PlaneRecord* record = WorkingRecord();
    // Null both when there is no working record and when its pixel vector is empty, so callers
    // test one pointer.
    return record && !record->pixels.empty() ? record->pixels.data() : nullptr;
}

uint8_t* ImageBoard::Pixels()
{
    return const_cast<uint8_t*>(std::as_const(*this).Pixels());
}

const PaletteEntry* ImageBoard::Palette() const
{
    const PlaneRecord* record = WorkingRecord();
    return record && !record->palette.empty() ? record->palette.data() : nullptr;
}

PaletteEntry* ImageBoard::Palette()
{
    return const_cast<PaletteEntry*>(std::as_const(*this).Palette());
}

int ImageBoard::PlaneIndex(int frame, int channel) const
{
    frame = FrameIndex(frame);
    // A negative channel means the current one. Any nonzero channel asks for the alpha plane,
    // which is given only when the image plane is flagged PlaneHasChannel and a record follows it;
    // otherwise the image plane stands in.
    if (channel < 0)
        channel = m_currentChannel;
    const int index = FrameStart(frame);
    if (index < 0)
        return -1;
    const bool hasAlpha = (m_planes[size_t(index)].flags & PlaneHasChannel) != 0;
    return channel != 0 && hasAlpha && index + 1 < PlaneCount() ? index + 1 : index;
}

int ImageBoard::FrameStart(int frame) const
{
    if (frame < 0)
        return -1;
    // Each frame is its image plane and, when flagged, the alpha plane after
    // it: the walk goes on from the last start known.
    while (int(m_frameStarts.size()) <= frame) {
        int next = 0;
        if (!m_frameStarts.empty()) {
            const int last = m_frameStarts.back();
            // For example, with four records, plane 0 flagged PlaneHasChannel and plane 2 not,
            // frames 0, 1 and 2 start at 0, 2 and 3, and frame 3 gives -1.
            next = last + ((m_planes[size_t(last)].flags & PlaneHasChannel) ? 2 : 1);
        }
        // Running past the last record caches nothing, so frames added later are found by the same
        // walk.
        if (next >= PlaneCount())
            return -1;
        m_frameStarts.push_back(next);
    }
    return m_frameStarts[size_t(frame)];
}

// Starts are ascending, so every start at or after position is dropped and recomputed on demand;
// starts {0, 2, 3} with a change at 2 keep only {0}.
void ImageBoard::PlanesChangedFrom(int position)
{
    // A start before the change depends only on the records before it.
    m_frameStarts.erase(std::lower_bound(m_frameStarts.begin(), m_frameStarts.end(), position), m_frameStarts.end());
}

int ImageBoard::SelectPlane(int frame, int channel, bool force)
{
    // Reselecting the current frame and channel returns 0 and changes nothing unless force is set.
    if (!force && frame == m_currentFrame && channel == m_currentChannel)
        return 0;
    const int index = PlaneIndex(frame, channel);
    if (!LoadPlane(index))
        return 0;
    const int imageIndex = PlaneIndex(frame, 0);
    // A frame without an alpha plane has only the image channel.
    m_currentFrame = frame;
    // The channel is 1 only when PlaneIndex really gave the alpha plane, so asking for the alpha
    // of a frame without one selects channel 0.
    m_currentChannel = index != imageIndex ? 1 : 0;
    PlaneRecord& record = m_planes[size_t(index)];
    record.flags |= PlaneActive;
    if (!m_keepShown)
        record.flags |= PlaneShown;
    // The load already copied record.flags into m_flags; copying again gives the working copy the
    // new PlaneActive and PlaneShown bits.
    m_flags = record.flags;
    // Only one plane of a frame keeps PlaneActive: selecting one plane of the pair clears the bit
    // on the other.
    if (index != imageIndex)
        m_planes[size_t(imageIndex)].flags &= ~PlaneActive;
    else if ((record.flags & PlaneHasChannel) && index + 1 < PlaneCount())
        m_planes[size_t(index + 1)].flags &= ~PlaneActive;
    return 1;
}

int ImageBoard::StorePlane()
{
    PlaneRecord* record = WorkingRecord();
    if (!record)
        return 0;
    // Pixels, palette and name are not among the fields TransferPlane moves.
    TransferPlane(*record, true, TransferAll);
    return 1;
}

int ImageBoard::LoadPlane(int plane)
{
    PlaneRecord* record = MutablePlane(plane);
    if (!record)
        return 0;
    // m_workIndex must be set before the transfer, because TransferPlane trims the working copy
    // only when the record is WorkingRecord().
    m_workIndex = plane;
    TransferPlane(*record, false, TransferAll);
    return 1;
}

namespace {

// One field of a transfer, in the direction asked for.
template <class T>
void Transfer(bool toRecord, T& record, T& work)
{
    if (toRecord)
        record = work;
    else
        work = record;
}

} // namespace

void ImageBoard::TransferPlane(PlaneRecord& record, bool toRecord, int mask)
{
    if (mask & TransferStyle) {
        // A record that gains or loses its alpha plane moves the frames after it.
        if (toRecord && ((record.flags ^ m_flags) & PlaneHasChannel) && !m_planes.empty()
            && &record >= m_planes.data() && &record < m_planes.data() + m_planes.size())
            PlanesChangedFrom(int(&record - m_planes.data()));
        // This must follow the check above, which reads record.flags before m_flags overwrites
        // them; the pointer range keeps records outside m_planes from touching the cache.
        Transfer(toRecord, record.kind, m_kind);
        Transfer(toRecord, record.flags, m_flags);
        Transfer(toRecord, record.style, m_style);
    }
    if (mask & TransferGeometry) {
        Transfer(toRecord, record.width, m_width);
        Transfer(toRecord, record.height, m_height);
        Transfer(toRecord, record.stride, m_stride);
        Transfer(toRecord, record.byteCount, m_byteCount);
        Transfer(toRecord, record.bitsPerPixel, m_bitsPerPixel);
        Transfer(toRecord, record.bytesPerPixel, m_bytesPerPixel);
    }
    if (mask & TransferPalette)
        Transfer(toRecord, record.paletteCount, m_paletteCount);
    if (mask & TransferPosition) {
        Transfer(toRecord, record.offsetX, m_offset.x);
        Transfer(toRecord, record.offsetY, m_offset.y);
        Transfer(toRecord, record.backgroundIndex, m_backgroundIndex);
        Transfer(toRecord, record.delay, m_delay);
        Transfer(toRecord, record.disposal, m_disposal);
        Transfer(toRecord, record.backgroundColor, m_backgroundColor);
        Transfer(toRecord, record.transparentIndex, m_transparentIndex);
        Transfer(toRecord, record.resolution, m_resolution);
    }
    // The working copy only ever describes its own record's buffers: a count
    // or geometry that disagrees with them is cut down to what they hold.
    if (!toRecord && &record == WorkingRecord()) {
        // A record that claims 256 palette entries but holds 16 loads with m_paletteCount 16.
        m_paletteCount = std::clamp(m_paletteCount, 0, int(record.palette.size()));
        const int64_t held = int64_t(record.pixels.size());
        const int bits = m_bitsPerPixel;
        const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
        if (knownDepth)
            m_bytesPerPixel = std::max(1, bits / 8);
        // Any mismatch zeroes the whole geometry. Examples are a byteCount of 1000 over 800 held
        // bytes, or width 10 at 24 bits, which needs stride 32, stored with stride 30.
        if (!knownDepth || m_width < 0 || m_height < 0 || m_stride < 0 || m_byteCount != held
            || int64_t(m_stride) * m_height > held || PlaneStride(m_width, bits) > m_stride) {
            m_width = m_height = m_stride = 0;
            m_byteCount = 0;
        }
    }
}

void ImageBoard::CopyPlaneRecord(PlaneRecord& destination, const PlaneRecord& source, bool deep)
{
    if (&destination == &source)
        return;
    destination = source;
    // A shallow copy keeps the paletteCount and byteCount of source while its vectors are empty.
    if (!deep) {
        destination.pixels.clear();
        destination.palette.clear();
    }
    // This keeps the copy's name terminated even when the last two bytes in source were not zero.
    destination.TerminateName();
}

void ImageBoard::InitPlaneRecord(PlaneRecord& record) const
{
    // Every field returns to its default except resolution, which follows the working copy.
    record = PlaneRecord();
    record.resolution = m_resolution;
}

void ImageBoard::FreePlaneBuffers(PlaneRecord& record)
{
    record.pixels = {};
    record.palette = {};
    record.byteCount = 0;
    record.paletteCount = 0;
    record.width = record.height = 0;
    record.flags = record.kind = record.style = 0;
}

void ImageBoard::InsertPlaneRecords(int position, int count)
{
    if (count <= 0)
        return;
    // Out-of-range positions are clamped, so inserting at 99 into 5 records appends.
    position = std::clamp(position, 0, PlaneCount());
    PlaneRecord blank;
    InitPlaneRecord(blank);
    m_planes.insert(m_planes.begin() + position, size_t(count), blank);
    PlanesChangedFrom(position);
    // The working index shifts with its record: working index 3 becomes 5 when 2 records are
    // inserted at 1.
    if (m_workIndex >= position)
        m_workIndex += count;
}

void ImageBoard::RemovePlaneRecords(int position, int count)
{
    // A range that runs outside the array is ignored entirely rather than trimmed.
    if (position < 0 || count <= 0 || position + count > PlaneCount())
        return;
    m_planes.erase(m_planes.begin() + position, m_planes.begin() + position + count);
    PlanesChangedFrom(position);
    // Removing 2 records at 1 turns working index 4 into 2, and turns index 1 or 2 into -1.
    if (m_workIndex >= position + count) {
        m_workIndex -= count;
    } else if (m_workIndex >= position) {
        // The working copy's record is gone: it describes no pixels until a
        // plane is selected.
        m_workIndex = -1;
        m_width = m_height = m_stride = 0;
        m_byteCount = 0;
        m_paletteCount = 0;
    }
}

bool ImageBoard::KeepPlanes(const std::vector<int>& whole, KeptPlanes& kept)
{
    StorePlane();
    // Everything is built in made and moved into kept only at the end, so a failure leaves kept as
    // it was.
    KeptPlanes made;
    made.frame = m_currentFrame;
    made.channel = m_currentChannel;
    made.canvasWidth = m_canvasWidth;
    made.canvasHeight = m_canvasHeight;
    try {
        made.flags.reserve(m_planes.size());
        made.places.reserve(m_planes.size());
        for (const PlaneRecord& record : m_planes) {
            made.flags.push_back(record.flags);
            made.places.emplace_back(record.offsetX, record.offsetY);
        }
        for (const int index : whole) {
            PlaneRecord* record = MutablePlane(index);
            if (!record)
                continue;
            made.whole.emplace_back(index, PlaneRecord());
            // CopyWholePlane counts against the allocation limit, so a test limit can make this
            // return false.
            if (!CopyWholePlane(made.whole.back().second, *record))
                return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    kept = std::move(made);
    return true;
}

void ImageBoard::PutBackPlanes(KeptPlanes& kept)
{
    // A snapshot taken over a different number of planes is ignored, because its per-plane arrays
    // would not line up.
    if (kept.flags.size() != m_planes.size())
        return;
    // The whole records are moved out and the list emptied, so they can be restored only once.
    for (auto& [index, record] : kept.whole)
        m_planes[size_t(index)] = std::move(record);
    kept.whole.clear();
    for (size_t i = 0; i < m_planes.size(); ++i) {
        m_planes[i].flags = kept.flags[i];
        m_planes[i].offsetX = kept.places[i].x;
        m_planes[i].offsetY = kept.places[i].y;
    }
    // Restored flags can change which planes carry alpha, so every cached frame start is dropped.
    PlanesChangedFrom(0);
    m_canvasWidth = kept.canvasWidth;
    m_canvasHeight = kept.canvasHeight;
    m_currentFrame = kept.frame;
    m_currentChannel = kept.channel;
    // Loaded, not selected: selecting would mark the plane shown and active.
    LoadPlane(PlaneIndex(kept.frame, kept.channel));
}

void ImageBoard::AllocPlanes(int count)
{
    if (count <= 0 || !m_planes.empty())
        return;
    InsertPlaneRecords(0, count);
    // Blank records lack PlaneHasChannel, so each record is a frame of its own.
    m_frameCount = count;
    m_currentFrame = 0;
    m_currentChannel = 0;
    m_workIndex = 0;
}

void ImageBoard::NormalizeOffsets()
{
    PlaneExtent extent;
    // The working copy's rectangle is counted along with every record, because it may be newer
    // than its own record.
    extent.Add(m_offset.x, m_offset.y, m_width, m_height);
    for (const PlaneRecord& record : m_planes)
        extent.Add(record.offsetX, record.offsetY, record.width, record.height);
    const int64_t left = extent.left;
    const int64_t top = extent.top;
    // The shift puts the extent's top-left at 0, 0: planes at x = -5 and x = 10 move to 0 and 15.
    if (left != 0 || top != 0) {
        for (PlaneRecord& record : m_planes) {
            record.offsetX = int(record.offsetX - left);
            record.offsetY = int(record.offsetY - top);
        }
    }
    m_canvasWidth = int(std::min<int64_t>(extent.Width(), INT_MAX));
    m_canvasHeight = int(std::min<int64_t>(extent.Height(), INT_MAX));
    // The working offset comes from the shifted image plane of the current frame, or is shifted by
    // the same amount when that frame has none.
    if (const PlaneRecord* image = FramePlane(m_currentFrame))
        m_offset = CGeoPoint(image->offsetX, image->offsetY);
    else
        m_offset = CGeoPoint(int(m_offset.x - left), int(m_offset.y - top));
}

PlaneExtent ImageBoard::PlacesExtent(int first, int count, int64_t x, int64_t y,
                                     const std::optional<std::pair<int64_t, int64_t>>& size) const
{
    PlaneExtent extent;
    // Planes first through first + count - 1 are placed at x, y with size when given, or else with
    // their own size; the rest stay where they are.
    for (int i = 0; i < PlaneCount(); ++i) {
        // The working copy may be newer than its record.
        const PlaneRecord& record = m_planes[size_t(i)];
        const bool working = i == m_workIndex;
        const int64_t width = working ? m_width : record.width;
        const int64_t height = working ? m_height : record.height;
        if (i < first || i >= first + count)
            extent.Add(working ? m_offset.x : record.offsetX, working ? m_offset.y : record.offsetY, width, height);
        else if (size)
            extent.Add(x, y, size->first, size->second);
        else
            extent.Add(x, y, width, height);
    }
    return extent;
}

bool ImageBoard::PlacesFit(int first, int count, int64_t x, int64_t y, int64_t width, int64_t height) const
{
    return PlacesExtent(first, count, x, y, std::pair(width, height)).Fits();
}

bool ImageBoard::PlacesChange(int first, int count, int64_t x, int64_t y) const
{
    const PlaneExtent extent = PlacesExtent(first, count, x, y, std::nullopt);
    for (int i = 0; i < PlaneCount(); ++i) {
        const PlaneRecord& record = m_planes[size_t(i)];
        const bool moved = i >= first && i < first + count;
        // With two planes at x = 0, moving the first to -4 puts the extent's left edge at -4. The
        // moved plane then normalises to 0 and the other to 4, which counts as a change.
        if ((moved ? x : record.offsetX) - extent.left != record.offsetX
            || (moved ? y : record.offsetY) - extent.top != record.offsetY)
            return true;
    }
    return extent.Width() != m_canvasWidth || extent.Height() != m_canvasHeight;
}

bool ImageBoard::FrameOffsetFits(const CGeoPoint& offset, int frame) const
{
    frame = FrameIndex(frame);
    const int image = PlaneIndex(frame, 0);
    if (image < 0)
        return false;
    const bool working = frame == m_currentFrame;
    const PlaneRecord& record = m_planes[size_t(image)];
    // A flagged alpha plane moves with its image plane, and the current frame is measured by the
    // working copy's size.
    return PlacesFit(image, HasChannel(frame) ? 2 : 1, offset.x, offset.y, working ? m_width : record.width,
                     working ? m_height : record.height);
}

bool ImageBoard::FrameRectFits(const CGeoRect& rect) const
{
    const int image = PlaneIndex(m_currentFrame, 0);
    // rect is relative to the working copy's offset, and the sums are 64-bit so that large offsets
    // cannot wrap.
    return image >= 0
        && PlacesFit(image, HasChannel(m_currentFrame) ? 2 : 1, int64_t(m_offset.x) + rect.left,
                     int64_t(m_offset.y) + rect.top, rect.Width(), rect.Height());
}
