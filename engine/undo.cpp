// The undo stack: steps that save plane data, and structural steps undone by
// their inverse frame or channel operation.

#include "engine/imageboard.h"
#include "engine/planealloc.h"

#include "foundation/core/global.h"
#include "foundation/core/messagebox.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

const char* const kUndoLabels[] = {
    "DrawBrush", "BucketFill", "Stamp", "Paste", "DrawPolyline", "DrawText", "SelectWizard",
    "SelectPolygon", "DrawRectangle", "DrawEllipse", "Select", "Erase", "MoveBlock", "DrawPolygon",
    "EraseAll", "FillArea", "Crop", "DrawBorder", "DrawShadow", "DrawEmboss", "Mono", "Gray",
    "16Color", "256Color", "24BitColor", "BrightContrast", "ColorLevel", "ColorGraph", "PaperSize",
    "ImageSize", "Rotate180", "HorizontalFlip", "VerticalFlip", "Rotate", "Rotate90",
    "Rotate90Counter", "EditPalette", "ChangetoMacPalette", "ChangetoWindowPalette",
    "ChangetoWebPalette", "SelectAll", "FreeSelect", "ReverseSelect", "Stroke", "Rotate1",
    "Rotate1Counter", "Rotate10", "Rotate10Counter", "GotoFrame", "AddFrame", "DeleteFrame",
    "MoveFrameForeward", "MoveFrameBackward", "ChangeChannel", "DeleteChannel", "AddChannel",
    "ChannelProperty", "FrameProperty", "MoveFrameOffset",
};
static_assert(std::size(kUndoLabels) == UndoIdLast - UndoIdFirst + 1);

} // namespace

const char* UndoLabel(int id)
{
    if (id < UndoIdFirst || id > UndoIdLast)
        return "";
    return kUndoLabels[id - UndoIdFirst];
}

void ImageBoard::ClearUndo()
{
    m_undo.clear();
    m_droppedSteps.clear();
}

void ImageBoard::FreeUndoStep(UndoStep& step)
{
    step = UndoStep();
}

const uint8_t* ImageBoard::GetOriginalPixels() const
{
    if (m_undo.empty())
        return nullptr;
    const UndoStep& top = m_undo.back();
    if (!(top.flags & UndoPixels) || top.planes.empty() || top.frame != m_currentFrame
        || top.channel != m_currentChannel)
        return nullptr;
    // The saved copy of the working plane: by position when every plane or
    // both planes of the frame were saved.
    size_t index = 0;
    if (top.flags & UndoAllPlanes) {
        if (top.PlaneCount() != PlaneCount() || m_workIndex < 0)
            return nullptr;
        index = size_t(m_workIndex);
    } else if (top.PlaneCount() == 2) {
        index = m_currentChannel != 0 ? 1 : 0;
    } else if ((top.planes.front().flags & PlaneIsChannel) != (m_currentChannel != 0 ? PlaneIsChannel : 0)
               && (top.flags & UndoAlphaOnly)) {
        return nullptr;
    }
    // Only a copy of this very plane, at its present size, can stand for it.
    const PlaneRecord& saved = top.planes[index];
    if (saved.byteCount != m_byteCount || int64_t(saved.pixels.size()) != m_byteCount || m_byteCount == 0)
        return nullptr;
    return saved.pixels.data();
}

bool ImageBoard::PixelsAsSaved() const
{
    const uint8_t* saved = GetOriginalPixels();
    return saved && std::memcmp(saved, Pixels(), size_t(m_byteCount)) == 0;
}

bool ImageBoard::PlanesAsSaved()
{
    if (m_undo.empty())
        return false;
    const UndoStep& top = m_undo.back();
    if (!(top.flags & UndoAllPlanes) || !(top.flags & UndoPixels))
        return false;
    StorePlane();
    return top.canvasWidth == m_canvasWidth && top.canvasHeight == m_canvasHeight && top.planes == m_planes;
}

bool ImageBoard::TopStepAsSaved()
{
    if (m_undo.empty())
        return false;
    const int flags = m_undo.back().flags;
    if (flags & UndoStructural)
        return false;
    if (!(flags & UndoPlaneData))
        return true;
    // A copy of every plane whole is compared whole; of one plane, only a
    // copy of its pixels alone.
    if (flags & UndoAllPlanes)
        return (flags & UndoPixels) && PlanesAsSaved();
    return (flags & UndoPlaneData) == UndoPixels && !(flags & (UndoBothPlanes | UndoAlphaOnly)) && PixelsAsSaved();
}

bool ImageBoard::HoldsUndoStep(int64_t serial) const
{
    return std::any_of(m_undo.begin(), m_undo.end(), [serial](const UndoStep& step) { return step.serial == serial; });
}

void ImageBoard::DiscardUndoStep()
{
    if (m_undo.empty())
        return;
    m_undo.pop_back();
    RestoreDroppedSteps();
}

bool ImageBoard::DiscardUndoStepUnderTop(int64_t serial)
{
    if (m_undo.size() < 2 || m_undo[m_undo.size() - 2].serial != serial)
        return false;
    m_undo.erase(m_undo.end() - 2);
    RestoreDroppedSteps();
    return true;
}

void ImageBoard::RestoreDroppedSteps()
{
    if (m_droppedSteps.empty())
        return;
    std::vector<UndoStep>& latest = m_droppedSteps.back();
    m_undo.insert(m_undo.begin(), std::make_move_iterator(latest.begin()), std::make_move_iterator(latest.end()));
    m_droppedSteps.pop_back();
}

void ImageBoard::KeepDroppedSteps(bool keep)
{
    m_keepDropped = keep;
    if (!keep)
        m_droppedSteps.clear();
}

int ImageBoard::PushUndo(int id, int flags, std::shared_ptr<const CSelection> selection,
                         const void* blob, int blobLength)
{
    if (m_undoCapacity <= 0)
        m_undoCapacity = std::max(1, g_global.m_undoDepth);
    // Only the latest groups can still be wanted back: no more steps than
    // that are ever taken back at once (a figure's, a press's, a key's).
    constexpr size_t kGroupsKept = 4;
    if (!m_keepDropped)
        m_droppedSteps.clear();
    else if (m_droppedSteps.size() >= kGroupsKept)
        m_droppedSteps.erase(m_droppedSteps.begin());
    std::vector<UndoStep>& dropped = m_droppedSteps.emplace_back();
    while (int(m_undo.size()) >= m_undoCapacity) {
        dropped.push_back(std::move(m_undo.front()));
        m_undo.erase(m_undo.begin());
    }

    UndoStep step;
    step.id = id;
    step.frame = m_currentFrame;
    step.channel = m_currentChannel;
    step.canvasWidth = m_canvasWidth;
    step.canvasHeight = m_canvasHeight;
    // A step too large for memory is not pushed; the document stays as it is.
    try {
        StorePlane();
        for (const PlaneRecord& plane : m_planes)
            step.places.emplace_back(plane.offsetX, plane.offsetY);
        SavePlanes(step, flags);
        if ((flags & UndoBlob) && blob && blobLength > 0) {
            const auto* bytes = static_cast<const uint8_t*>(blob);
            step.blob.assign(bytes, bytes + blobLength);
        }
        m_undo.reserve(size_t(m_undoCapacity));
    } catch (const std::bad_alloc&) {
        // Nothing is pushed: the stack stays as it was.
        RestoreDroppedSteps();
        return 0;
    }
    if (flags & UndoSelection)
        step.selection = std::move(selection);
    step.flags = flags;
    step.serial = ++m_undoSerial;
    m_undo.push_back(std::move(step));
    return 1;
}

void ImageBoard::SavePlanes(UndoStep& step, int flags)
{
    if (!(flags & UndoPlaneData))
        return;
    const KeepShown keep(*this);
    // Whole copies come from the planes' allocation point: without the
    // memory for one the push fails.
    const auto saveWhole = [&step](PlaneRecord& plane) {
        PlaneRecord copy;
        if (!CopyWholePlane(copy, plane))
            throw std::bad_alloc();
        step.planes.push_back(std::move(copy));
    };
    if ((flags & UndoAllPlanes) && !m_planes.empty()) {
        StorePlane();
        if (flags & UndoPixels) {
            step.planes.reserve(m_planes.size());
            for (PlaneRecord& record : m_planes)
                saveWhole(record);
        } else {
            // A step of positions or palettes only: every frame's pixels
            // would be a copy of the whole animation for nothing.
            step.planes.reserve(m_planes.size());
            for (PlaneRecord& record : m_planes)
                step.planes.push_back(CopyWithoutPixels(record));
        }
        SelectPlane(m_currentFrame, m_currentChannel, true);
    } else if ((flags & (UndoBothPlanes | UndoAlphaOnly)) && HasChannel(m_currentFrame)) {
        StorePlane();
        const int image = PlaneIndex(m_currentFrame, 0);
        if (flags & UndoBothPlanes)
            saveWhole(m_planes[size_t(image)]);
        saveWhole(m_planes[size_t(image + 1)]);
        SelectPlane(m_currentFrame, m_currentChannel, true);
    } else {
        PlaneRecord saved;
        TransferPlane(saved, true, flags & TransferAll);
        if (const PlaneRecord* record = WorkingRecord()) {
            // The name comes along so a deleted frame comes back whole.
            saved.name = record->name;
            if ((flags & UndoPixels) && m_byteCount > 0) {
                // The working plane's copy comes from the planes' allocation
                // point: without the memory the push fails.
                if (!CopyPlaneBytes(saved.pixels, record->pixels))
                    throw std::bad_alloc();
                saved.byteCount = m_byteCount;
            }
            if ((flags & UndoPalette) && m_paletteCount > 0) {
                saved.palette.assign(record->palette.begin(), record->palette.begin() + m_paletteCount);
                saved.paletteCount = m_paletteCount;
            }
        }
        step.planes.push_back(std::move(saved));
    }
}

int ImageBoard::Undo(CGeoRect& dirty)
{
    dirty = CGeoRect(0, 0, m_width, m_height);
    if (!m_keepDropped)
        m_droppedSteps.clear();
    if (m_undo.empty())
        return 0;
    UndoStep& top = m_undo.back();
    const bool planeStep = !(top.flags & (UndoStructural | UndoAllPlanes));
    // A copy of an alpha plane goes back only into an alpha plane.
    const bool holdsAlpha = std::any_of(top.planes.begin(), top.planes.end(), [](const PlaneRecord& plane) {
        return (plane.flags & PlaneIsChannel) != 0;
    });
    if (planeStep && (top.frame != m_currentFrame || top.channel != m_currentChannel
                      || (holdsAlpha && !HasChannel(m_currentFrame)))) {
        // Made for another plane: it cannot be applied, and it is dropped.
        WarningBox("Missmatch frame or channels in UNDO");
        m_undo.pop_back();
        return 0;
    }
    // An undo memory cuts short leaves the document and its step as they
    // were: never planes half given back and the step gone.
    KeptPlanes aside;
    if (!SetAsideForUndo(top, aside))
        return 0;
    const bool setAside = !aside.whole.empty();
    const int failures = PlaneAllocationFailures();
    UndoStep step = std::move(top);
    m_undo.pop_back();
    // Each plane comes back shown or hidden as it was: the planes a step
    // brings back as saved, the others as they are.
    const KeepShown keep(*this);
    const int result = ApplyStep(step, dirty);
    // A structural step's walk that memory refused left the board as it was;
    // one that completed stays done.
    if (PlaneAllocationFailures() != failures && (setAside || result == 0)) {
        if (setAside)
            PutBackPlanes(aside);
        m_undo.push_back(std::move(step));
        return 0;
    }
    if (result > 0)
        RestorePlaces(step);
    return result;
}

bool ImageBoard::SetAsideForUndo(const UndoStep& step, KeptPlanes& aside)
{
    // Pixels alone come back in place; a structural step's own walk leaves
    // the board as it was when memory refuses it.
    if (!(step.flags & UndoGeometry) || (step.flags & UndoStructural) || m_planes.empty())
        return true;
    int first = 0;
    int last = PlaneCount() - 1;
    if (!(step.flags & UndoAllPlanes)) {
        first = PlaneIndex(m_currentFrame, 0);
        last = HasChannel(m_currentFrame) ? first + 1 : first;
    }
    std::vector<int> whole;
    for (int i = std::max(first, 0); i <= last; ++i)
        whole.push_back(i);
    return KeepPlanes(whole, aside);
}

void ImageBoard::RestorePlaces(const UndoStep& step)
{
    // Planes added or removed since then (a step that could not say so):
    // the places no longer belong to them.
    if (int(step.places.size()) != PlaneCount())
        return;
    StorePlane();
    for (int i = 0; i < PlaneCount(); ++i) {
        m_planes[size_t(i)].offsetX = step.places[size_t(i)].x;
        m_planes[size_t(i)].offsetY = step.places[size_t(i)].y;
    }
    m_canvasWidth = step.canvasWidth;
    m_canvasHeight = step.canvasHeight;
    if (const PlaneRecord* working = WorkingRecord())
        m_offset = CGeoPoint(working->offsetX, working->offsetY);
}

int ImageBoard::ApplyStep(const UndoStep& step, CGeoRect& dirty)
{
    if (step.flags & UndoStructural)
        return StructuralUndo(step);
    if (step.flags & UndoAllPlanes) {
        StorePlane();
        // Every saved record goes back to a plane of its own kind, or none does.
        auto sameKind = [](const PlaneRecord& a, const PlaneRecord& b) {
            return (a.flags & PlaneIsChannel) == (b.flags & PlaneIsChannel);
        };
        if (!std::equal(step.planes.begin(), step.planes.end(), m_planes.begin(), m_planes.end(), sameKind)) {
            WarningBox("Missmatch frame or channels in UNDO");
            return 0;
        }
        const int frame = std::min(step.frame, m_frameCount - 1);
        int result = 1;
        for (int j = 0; j < step.PlaneCount(); ++j) {
            LoadPlane(j);
            result = std::max(result, RestorePlane(step, step.planes[size_t(j)], &dirty));
        }
        SelectPlane(frame, step.channel, true);
        return result;
    }
    return ApplyPlaneStep(step, dirty);
}

int ImageBoard::ApplyPlaneStep(const UndoStep& step, CGeoRect& dirty)
{
    if (step.planes.empty())
        return 1;
    const bool savedAlpha = (step.planes.front().flags & PlaneIsChannel) != 0;
    if (step.PlaneCount() == 1 && !(savedAlpha && m_currentChannel == 0 && HasChannel(m_currentFrame)))
        return RestorePlane(step, step.planes.front(), &dirty);
    // Both planes, or the alpha plane while the image plane is current.
    StorePlane();
    int result = 0;
    if (step.PlaneCount() == 2) {
        SelectPlane(m_currentFrame, 0, true);
        result = RestorePlane(step, step.planes[0], &dirty);
        StorePlane();
    }
    SelectPlane(m_currentFrame, 1, true);
    const int alphaResult = RestorePlane(step, step.planes.back(), &dirty);
    if (step.PlaneCount() == 1)
        result = alphaResult;
    StorePlane();
    SelectPlane(m_currentFrame, step.channel, true);
    return result;
}

int ImageBoard::RestorePlane(const UndoStep& step, const PlaneRecord& saved, CGeoRect* dirty)
{
    PlaneRecord* record = WorkingRecord();
    if (!record)
        return 0;
    const int flags = step.flags;
    const int depthBefore = m_bitsPerPixel;
    int result = 0;
    if ((flags & UndoGeometry) && !step.planes.empty()) {
        if (saved.byteCount != m_byteCount || int64_t(record->pixels.size()) != saved.byteCount) {
            // Never left uninitialised: the pixels, when saved, follow below.
            if (!AllocatePlaneBytes(record->pixels, size_t(std::max<int64_t>(saved.byteCount, 0))))
                return 0;
        }
        m_width = saved.width;
        m_height = saved.height;
        m_stride = saved.stride;
        m_byteCount = saved.byteCount;
        m_bitsPerPixel = saved.bitsPerPixel;
        m_bytesPerPixel = saved.bytesPerPixel;
        TransferPlane(*record, true, TransferGeometry);
        if (dirty) {
            dirty->right = std::max(dirty->right, m_width);
            dirty->bottom = std::max(dirty->bottom, m_height);
        }
        result = 2;
    }
    if (flags & (UndoPosition | UndoStyle)) {
        // Whether an alpha plane follows is the plane array's business: a
        // saved flag word must not break the walk over the frames.
        const int structure = PlaneHasChannel | PlaneIsChannel;
        const int planeKind = m_flags & structure;
        const int resolution = m_resolution;
        // Loading only reads the record: no copy of its buffers is needed.
        TransferPlane(const_cast<PlaneRecord&>(saved), false, flags & (UndoPosition | UndoStyle));
        m_flags = (m_flags & ~structure) | planeKind;
        if (flags & UndoPosition) {
            // The frame dialog changes the name with these fields.
            record->name = saved.name;
            record->TerminateName();
            AlignFramePartner(resolution);
        }
        result = 3;
    }
    if (flags & UndoPalette) {
        const int count = std::min(saved.paletteCount, int(saved.palette.size()));
        record->palette.assign(saved.palette.begin(), saved.palette.begin() + count);
        m_paletteCount = count;
        UpdateGreyFlag();
        result = std::max(result, 1);
    }
    if ((flags & UndoGeometry) && !(flags & UndoStyle) && !step.planes.empty() && m_bitsPerPixel != depthBefore) {
        // A depth that comes back without its saved style takes the tone of
        // that depth, as Create sets it: deeper planes, alpha channels and
        // grey ramps blend, other palettes never do.
        if (m_bytesPerPixel > 2 || (m_flags & PlaneIsChannel)) {
            m_style |= StyleContinuousTone;
        } else {
            m_style &= ~StyleContinuousTone;
            UpdateGreyFlag();
        }
    }
    if (flags & UndoPixels) {
        if (saved.byteCount == m_byteCount && int64_t(saved.pixels.size()) == m_byteCount
            && int64_t(record->pixels.size()) == m_byteCount && m_byteCount > 0)
            std::copy(saved.pixels.begin(), saved.pixels.end(), record->pixels.begin());
        result = std::max(result, 1);
    }
    StorePlane();
    return result;
}

void ImageBoard::AlignFramePartner(int oldResolution)
{
    // An alpha plane keeps its image plane's offset, and its resolution
    // when it shared the old one; the image plane takes only the offset
    // back from its alpha plane.
    if (!WorkingRecord())
        return;
    if (m_flags & PlaneHasChannel) {
        if (PlaneRecord* alpha = MutablePlane(m_workIndex + 1)) {
            alpha->offsetX = m_offset.x;
            alpha->offsetY = m_offset.y;
            if (alpha->resolution == oldResolution)
                alpha->resolution = m_resolution;
        }
    } else if ((m_flags & PlaneIsChannel) && m_workIndex > 0) {
        PlaneRecord& image = m_planes[size_t(m_workIndex - 1)];
        if (image.flags & PlaneHasChannel) {
            image.offsetX = m_offset.x;
            image.offsetY = m_offset.y;
        }
    }
}

int ImageBoard::StructuralUndo(const UndoStep& step)
{
    int done = 0;
    switch (step.id) {
    case UndoIdGotoFrame:
        done = GotoFrame(step.frame, step.channel);
        break;
    case UndoIdAddFrame:
        done = DeleteFrame();
        break;
    case UndoIdDeleteFrame: {
        if (step.planes.empty() || step.planes.size() > 2)
            return 0;
        // Frames deleted since then move the place back to the end.
        const int frame = std::clamp(step.frame, 0, m_frameCount);
        if (!InsertFrame(false, frame, step.PlaneCount(), false))
            return 0;
        const int index = PlaneIndex(frame, 0);
        if (index < 0)
            return 0;
        for (int k = 0; k < step.PlaneCount(); ++k)
            m_planes[size_t(index + k)] = step.planes[size_t(k)];
        // The flags tell the plane walk whether an alpha plane follows.
        if (step.PlaneCount() == 2)
            m_planes[size_t(index)].flags |= PlaneHasChannel;
        else
            m_planes[size_t(index)].flags &= ~PlaneHasChannel;
        PlanesChangedFrom(index);
        // The working copy still holds the empty record: load, never store.
        SelectPlane(frame, step.channel, true);
        done = 1;
        break;
    }
    case UndoIdMoveFrameForward:
        done = MoveFrameBackward();
        break;
    case UndoIdMoveFrameBackward:
        done = MoveFrameForward();
        break;
    case UndoIdChangeChannel:
        done = ChangeChannel(step.channel);
        break;
    case UndoIdDeleteChannel:
        done = AddChannelToCurrent();
        if (done && !step.planes.empty())
            RestorePlane(step, step.planes.front(), nullptr);
        if (done)
            AddChannel(m_currentFrame, step.channel, true);
        break;
    case UndoIdAddChannel:
        done = DeleteChannel();
        break;
    case UndoIdChannelProperty: {
        // The colour is the blob's second word.
        uint32_t color = 0;
        if (step.blob.size() < 2 * sizeof(uint32_t))
            return 0;
        std::memcpy(&color, step.blob.data() + sizeof(uint32_t), sizeof color);
        done = SetChannelProperty(step.channel, color);
        break;
    }
    default:
        return 0;
    }
    if (!done)
        return 0;
    // The plane that was current when the step was begun is current again,
    // so that the steps below it find their frame and channel.
    if (m_currentFrame != step.frame || m_currentChannel != step.channel) {
        StorePlane();
        SelectPlane(std::min(step.frame, m_frameCount - 1), step.channel, true);
    }
    return 3;
}

int ImageBoard::GetUndoName(QString& name) const
{
    if (m_undo.empty())
        return 0;
    name = QString::fromLatin1(UndoLabel(m_undo.back().id));
    return 1;
}

std::shared_ptr<const CSelection> ImageBoard::GetUndoSelection(bool& saved) const
{
    if (m_undo.empty() || !(m_undo.back().flags & UndoSelection))
        return {};
    saved = true;
    return m_undo.back().selection;
}
