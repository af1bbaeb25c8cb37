// What the command executor takes: each block's length, every word within
// its range, and a document the command can change. Senders ask before they
// begin their undo step (runCommand), so a refused command, or one that
// would change nothing, leaves no step behind.

#include "editor/canvas/canvas.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/colordepth.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/planetransform.h"
#include "engine/shadow.h"
#include "engine/tonecurve.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWord = 4;
constexpr int kMaxPaletteEntries = 256;
constexpr int kColourModelFlags = ReduceFloydSteinberg | ReduceBurkes | ReduceBuildPalette | ReduceSharedPalette
    | ReduceTransparentLast | ReduceAllFrames | ReduceGrey;
constexpr uint32_t kPaperSizeFlags = kAnchorLeft | kAnchorCentre | kAnchorTop | kAnchorMiddle | kWidthPercent
    | kHeightPercent;
constexpr uint32_t kImageSizeFlags = kWidthPercent | kHeightPercent | kSmoothResample;

bool InRange(int64_t v, int64_t low, int64_t high)
{
    return v >= low && v <= high;
}

// A channel mask of the adjustments: one or more of red, green and blue.
bool ChannelMaskValid(int32_t mask)
{
    return mask != 0 && (mask & ~ChannelAll) == 0;
}

// A side of the size commands: 1..65535 pixels, or hundredths of a percent
// up to 65535 percent (more than 655 percent of a small image is still a
// valid size).
bool SizeWordValid(int32_t word, bool percent)
{
    return InRange(word, 1, percent ? int64_t(kMaxPlaneSide) * 100 : kMaxPlaneSide);
}

bool RotateWordValid(int32_t word)
{
    return InRange(word, 1, 3599) || InRange(word, RotateHalfTurn, RotateTenCounter);
}

// Any type draws (other than the hard one, a falloff that is linear but for
// types 2 and 3) and any angle is a direction; a negative depth casts the
// other way, and a transparency below 0 counts as 0. Refused: a depth whose
// work grows without bound, and what draws nothing at all.
bool ReliefWordsValid(const std::vector<int32_t>& w)
{
    return InRange(w[1], -kMaxReliefDepth, kMaxReliefDepth) && ReliefDraws(w[1], w[2], w[3]);
}

bool CropWordsValid(const std::vector<int32_t>& w)
{
    return std::all_of(w.begin(), w.begin() + 4,
                       [](int32_t v) { return InRange(v, -kCropCoordinateLimit, kCropCoordinateLimit); })
        && w[0] < w[2] && w[1] < w[3];
}

bool FrameRecordValid(const FramePropRecord& r)
{
    return InRange(r.delay, 0, kFrameDelayMax) && r.resolution >= 1 && InRange(r.offsetX, -kMaxPlaneSide, kMaxPlaneSide)
        && InRange(r.offsetY, -kMaxPlaneSide, kMaxPlaneSide);
}

} // namespace

std::vector<int32_t> COrvelCmd::blockWords(const void* block, int length)
{
    // Copied out, so that a block of any alignment reads safely; words past
    // the block's end read as 0 and are never taken for its own.
    std::vector<int32_t> w(size_t(std::max(length / kWord, 6)), 0);
    if (block && length >= kWord)
        std::memcpy(w.data(), block, size_t(length / kWord) * kWord);
    return w;
}

bool COrvelCmd::acceptsCommand(int code, const void* block, int length) const
{
    if (!m_document || m_document->PlaneCount() == 0 || length < 0 || (length > 0 && !block))
        return false;
    return acceptsBlock(code, block, blockWords(block, length), length);
}

bool COrvelCmd::pixelValueFits(uint32_t value) const
{
    const int bits = m_document->BitsPerPixel();
    if (bits >= 32)
        return true;
    if (bits == 24)
        return value <= 0xFFFFFFu;
    const int count = m_document->PaletteCount();
    return value < (1u << bits) && (count <= 0 || value < uint32_t(count));
}

bool COrvelCmd::paintWordsValid(const std::vector<int32_t>& w) const
{
    // The soft edge is the option word's four bits as stored; the fill asks
    // only whether it is 0.
    return PenCode::Valid(uint32_t(w[0])) && pixelValueFits(uint32_t(w[1])) && InRange(w[2], 0, 15);
}

bool COrvelCmd::sizeWordsValid(int code, const std::vector<int32_t>& w) const
{
    const uint32_t flags = uint32_t(w[2]);
    const uint32_t allowed = code == CanvasPaperSize ? kPaperSizeFlags : kImageSizeFlags;
    if ((flags & ~allowed) || !SizeWordValid(w[0], flags & kWidthPercent)
        || !SizeWordValid(w[1], flags & kHeightPercent))
        return false;
    int width = w[0];
    int height = w[1];
    ApplySizePercent(m_document->Width(), m_document->Height(), width, height, flags);
    // A size the plane already has changes nothing; one beyond the plane's
    // limits is refused by the engine.
    // Nor one that would stretch the canvas of a document of frames past a
    // plane's side.
    return (width != m_document->Width() || height != m_document->Height()) && InRange(width, 1, kMaxPlaneSide)
        && InRange(height, 1, kMaxPlaneSide)
        && PlaneStride(width, std::max(m_document->BitsPerPixel(), 8)) * height <= kMaxPlaneBytes
        && (code == CanvasPaperSize ? m_document->CanvasSizeFits(w[0], w[1], flags)
                                    : m_document->ScaleFits(w[0], w[1], flags));
}

bool COrvelCmd::frameStepTakes(int subCommand, int value) const
{
    const int frames = m_document->FrameCount();
    const int current = m_document->CurrentFrame();
    if (subCommand != FrameCmdGoto && !InRange(value, 0, 1))
        return false;
    switch (subCommand) {
    case FrameCmdGoto:
        return InRange(value, 0, frames - 1) && value != current;
    case FrameCmdInsert:
        return frames < ImageBoard::kMaxFrames;
    case FrameCmdDelete:
        return frames >= 2;
    case FrameCmdMoveForward:
        return current < frames - 1;
    case FrameCmdMoveBackward:
        return current >= 1;
    default:
        return false;
    }
}

bool COrvelCmd::channelStepTakes(const std::vector<int32_t>& w, int length) const
{
    const bool hasAlpha = m_document->HasChannel(-1);
    if (!InRange(w[1], 0, 1))
        return false;
    switch (w[0]) {
    case ChannelCmdDelete:
        return hasAlpha;
    case ChannelCmdAdd:
        return !hasAlpha;
    case ChannelCmdProperty:
        return length >= 12 && InRange(uint32_t(w[2]), 0, 0xFFFFFF) && (w[1] == 0 || hasAlpha);
    case ChannelCmdHide:
    case ChannelCmdShow:
        // Without an alpha plane the image plane is all there is to show.
        return hasAlpha;
    case ChannelCmdActivate:
        // Making a missing alpha plane current would add one.
        return w[1] != m_document->CurrentChannel() && (w[1] == 0 || hasAlpha);
    default:
        return false;
    }
}

bool COrvelCmd::acceptsBlock(int code, const void* block, const std::vector<int32_t>& w, int length) const
{
    const auto atLeast = [&](int bytes) { return length >= bytes; };
    const bool selected = m_selection.IsValid();
    const bool onImagePlane = !m_document->IsChannelPlane(-1, -1);
    switch (code) {
    case CanvasFill:
        return atLeast(12) && paintWordsValid(w);
    case CanvasCrop: {
        if (!atLeast(16) || !CropWordsValid(w))
            return false;
        // Nothing left, or all of it: either way nothing to crop.
        const CGeoRect r = clampRectToImage(CGeoRect(w[0], w[1], w[2], w[3]));
        return !r.IsEmpty() && r != CGeoRect(0, 0, m_document->Width(), m_document->Height());
    }
    case CanvasBorder:
        return atLeast(12) && g_mainEdit && InRange(w[0], 0, g_mainEdit->m_borderList.GetCount() - 1)
            && InRange(w[1], 0, 1) && InRange(w[2], kBorderScaleMin, kBorderScaleMax);
    case CanvasShadow:
    case CanvasEmboss:
        return atLeast(16) && ReliefWordsValid(w) && selected;
    case CanvasColorModel:
        return atLeast(8) && (w[0] <= 0 || w[0] == 2 || w[0] == 16 || w[0] == 256)
            && (w[1] & ~kColourModelFlags) == 0 && onImagePlane;
    case CanvasPaperSize:
    case CanvasImageSize:
        return length == 12 && sizeWordsValid(code, w);
    case CanvasFrame:
        if (!atLeast(8))
            return false;
        if (w[0] == FrameCmdProperties) {
            FramePropRecord record;
            if (!atLeast(kFrameRecordOffset + int(sizeof record)))
                return false;
            std::memcpy(&record, static_cast<const char*>(block) + kFrameRecordOffset, sizeof record);
            return FrameRecordValid(record)
                && m_document->FrameOffsetFits(CGeoPoint(record.offsetX, record.offsetY));
        }
        return frameStepTakes(w[0], w[1]);
    case CanvasBrightness:
        return length == 12 && InRange(w[0], -99, 100) && InRange(w[1], -99, 100) && w[2] == 0;
    case CanvasLevels:
        // The levels map any value of the five words.
        return length == 24 && ChannelMaskValid(w[0]);
    case CanvasToneCurve: {
        if (!atLeast(kCurveOffset + ToneCurve::kBlobHeader) || !ChannelMaskValid(w[0]))
            return false;
        // The curve's own checks: kind, point count, the blob's full length, coordinates.
        ToneCurve curve;
        return curve.DeserializeCurve(static_cast<const char*>(block) + kCurveOffset, length - kCurveOffset);
    }
    case CanvasSelect:
        return atLeast(4) && InRange(w[0], SelectAllKind, SelectInvertKind)
            && (w[0] != SelectNoneKind || m_selection.kind != CSelection::KindNone);
    case CanvasRotate:
        // A selection turns by itself; a quarter turn of a frame changes its size.
        return atLeast(4) && RotateWordValid(w[0]) && (m_selection.IsValid() || m_document->TransformFits(w[0]));
    case CanvasSetPalette:
        return length % kWord == 0 && InRange(length / kWord, 1, kMaxPaletteEntries)
            && m_document->PaletteCount() > 0 && onImagePlane;
    case CanvasChannel:
        return atLeast(8) && channelStepTakes(w, length);
    case CanvasShiftFrame: {
        // A lone frame always sits at the canvas's corner: shifting it changes nothing.
        if (length != 8 || !InRange(w[0], -kShiftLimit, kShiftLimit) || !InRange(w[1], -kShiftLimit, kShiftLimit)
            || (w[0] == 0 && w[1] == 0) || m_document->FrameCount() < 2)
            return false;
        // Nor a shift that would stretch the canvas past a plane's side.
        const CGeoPoint offset = m_document->Offset();
        return m_document->FrameOffsetFits(CGeoPoint(offset.x + w[0], offset.y + w[1]));
    }
    case CanvasStroke:
        return atLeast(12) && paintWordsValid(w) && selected;
    default:
        return false;
    }
}
