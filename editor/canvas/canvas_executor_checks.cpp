// What the command executor takes. Senders ask before they begin their undo
// step (runCommand), so a refused block leaves no step behind. A block is
// refused only when it would change nothing or when the engine could not
// carry it out safely; every other word goes on as sent, and where the
// engine says what it carries out (the *Fits checks, ChannelMaskMaps, the
// curve's own reading) the check asks it.

#include "editor/canvas/canvas.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/colordepth.h"
#include "engine/imageboard.h"
#include "engine/shadow.h"
#include "engine/tonecurve.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWord = 4;
constexpr int kColourModelFlags = ReduceFloydSteinberg | ReduceBurkes | ReduceBuildPalette | ReduceSharedPalette
    | ReduceTransparentLast | ReduceAllFrames | ReduceGrey;

bool InRange(int64_t v, int64_t low, int64_t high)
{
    return v >= low && v <= high;
}

// Any type draws (other than the hard one, a falloff that is linear but for
// types 2 and 3) and any angle is a direction; a negative depth casts the
// other way, and a transparency below 0 counts as 0. Refused: a depth past
// the engine's bound (its work grows with the depth), and what draws nothing.
bool ReliefWordsValid(const std::vector<int32_t>& w)
{
    return InRange(w[1], -kMaxReliefDepth, kMaxReliefDepth) && ReliefDraws(w[1], w[2], w[3]);
}

// The delay the frame dialog allows; a resolution below 1 would divide the
// unit conversions by nothing.
bool FrameRecordValid(const FramePropRecord& r)
{
    return InRange(r.delay, 0, kFrameDelayMax) && r.resolution >= 1;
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

// The fill's and the stroke's words: the engine decodes every field of any
// pen code (an unknown kind plots plainly, a transparency past 100 counts as
// 100) and reads of the soft edge only whether it is 0; what it writes of
// the pixel value must be a colour of the plane (a grey plane and the alpha
// plane take the colour words of the cabinet and the picker as levels).
bool COrvelCmd::paintWordsValid(const std::vector<int32_t>& w) const
{
    return m_document->PixelValueFits(uint32_t(w[1]));
}

// The selection Select All would make, and nothing to put down.
bool COrvelCmd::selectsWholeImage() const
{
    return m_selection.kind == CSelection::KindRect && !m_selection.IsFloating() && m_selection.angle == 0
        && m_selection.rect == CGeoRect(0, 0, m_document->Width(), m_document->Height());
}

// The engine's own answer, for any flags: the size changes, each plane of
// the frame can have it at its own depth, and the canvas keeps within a
// plane's side.
bool COrvelCmd::sizeWordsValid(int code, const std::vector<int32_t>& w) const
{
    const uint32_t flags = uint32_t(w[2]);
    return code == CanvasPaperSize ? m_document->CanvasSizeFits(w[0], w[1], flags)
                                   : m_document->ScaleFits(w[0], w[1], flags);
}

// The value of sub-commands 2 to 5: 2 copies the pixels when it is not 0,
// the others do not read it.
bool COrvelCmd::frameStepTakes(int subCommand, int value) const
{
    const int frames = m_document->FrameCount();
    const int current = m_document->CurrentFrame();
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

// Deleting and adding do not read the plane word; the others name the image
// plane (0) or the alpha plane (1).
bool COrvelCmd::channelStepTakes(const std::vector<int32_t>& w, int length) const
{
    const bool hasAlpha = m_document->HasChannel(-1);
    switch (w[0]) {
    case ChannelCmdDelete:
        return hasAlpha;
    case ChannelCmdAdd:
        return !hasAlpha;
    case ChannelCmdProperty:
        // A colour word has no top byte.
        return length >= 12 && InRange(w[1], 0, 1) && InRange(uint32_t(w[2]), 0, 0xFFFFFF) && (w[1] == 0 || hasAlpha);
    case ChannelCmdHide:
    case ChannelCmdShow:
        // Without an alpha plane the image plane is all there is to show.
        return InRange(w[1], 0, 1) && hasAlpha;
    case ChannelCmdActivate:
        // Making a missing alpha plane current would add one.
        return InRange(w[1], 0, 1) && w[1] != m_document->CurrentChannel() && (w[1] == 0 || hasAlpha);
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
        if (!atLeast(16))
            return false;
        // Nothing left, or all of it: either way nothing to crop.
        const CGeoRect r = clampRectToImage(CGeoRect(w[0], w[1], w[2], w[3]));
        return !r.IsEmpty() && r != CGeoRect(0, 0, m_document->Width(), m_document->Height());
    }
    case CanvasBorder:
        // Any enlarge word but 0 enlarges; a scale outside the dialog's range
        // tiles without bound or grows the canvas past its limits.
        return atLeast(12) && g_mainEdit && InRange(w[0], 0, g_mainEdit->m_borderList.GetCount() - 1)
            && InRange(w[2], kBorderScaleMin, kBorderScaleMax);
    case CanvasShadow:
    case CanvasEmboss:
        return atLeast(16) && ReliefWordsValid(w) && selected;
    case CanvasColorModel:
        // The undo step begun for an alpha plane would not hold the image
        // plane. A frame that already has the count keeps everything
        // unless it is given a palette other than its own (as the executor
        // passes one).
        return atLeast(8) && (w[0] <= 0 || w[0] == 2 || w[0] == 16 || w[0] == 256)
            && (w[1] & ~kColourModelFlags) == 0 && onImagePlane
            && [&] {
                   const std::vector<PaletteEntry> palette = ColourModelBlockPalette(block, length);
                   return ColorDepthChanges(*m_document, w[0], palette.empty() ? nullptr : palette.data(), w[1]);
               }();
    case CanvasPaperSize:
    case CanvasImageSize:
        return length == 12 && sizeWordsValid(code, w);
    case CanvasFrame:
        if (!atLeast(8))
            return false;
        if (w[0] == FrameCmdProperties) {
            if (!atLeast(kFrameRecordOffset + int(sizeof(FramePropRecord))))
                return false;
            const FramePropRecord record = FrameBlockRecord(block);
            return FrameRecordValid(record) && m_document->FramePropertiesChange(record)
                && m_document->FrameOffsetFits(CGeoPoint(record.offsetX, record.offsetY));
        }
        return frameStepTakes(w[0], w[1]);
    case CanvasBrightness:
        // Past the words' range the engine's arithmetic would overflow; the
        // third word is not read. 0 and 0 (the dialog's OK unchanged) keep
        // every value.
        return length == 12 && InRange(w[0], -99, 100) && InRange(w[1], -99, 100)
            && BrightnessContrastChanges(*m_document, w[0], w[1]);
    case CanvasLevels:
        // The engine maps levels of any value, clamped; the identity levels
        // keep every value.
        return length == 24 && LevelsChange(*m_document, w[0], LevelsBlockRecord(w.data()));
    case CanvasToneCurve: {
        if (!atLeast(kCurveOffset + ToneCurve::kBlobHeader) || !ChannelMaskMaps(*m_document, w[0]))
            return false;
        // The curve's own checks, then whether its table moves a value.
        uint8_t table[256];
        return ToneCurveBlockTable(block, length, table) && CurveChanges(*m_document, w[0], table);
    }
    case CanvasSelect:
        return atLeast(4) && InRange(w[0], SelectAllKind, SelectInvertKind)
            && (w[0] != SelectNoneKind || m_selection.kind != CSelection::KindNone)
            && (w[0] != SelectAllKind || !selectsWholeImage());
    case CanvasRotate:
        if (!atLeast(4))
            return false;
        // A selection is lifted and set to the angle, 0 included; the image
        // turns by what the engine carries out (a quarter turn of a frame
        // changes its size).
        if (selected)
            return InRange(w[0], 0, 3599) || InRange(w[0], RotateHalfTurn, RotateTenCounter);
        return m_document->TransformFits(RotateStepOf(w[0]).transform);
    case CanvasSetPalette: {
        // As many entries as whole words (the engine takes as many as the
        // plane's palette holds); the step begun for an alpha plane would
        // not hold the image plane's palette. The palette it has already
        // changes nothing.
        if (!atLeast(kWord) || m_document->PaletteCount() <= 0 || !onImagePlane)
            return false;
        const std::vector<PaletteEntry> entries = PaletteBlockEntries(block, length);
        return m_document->PaletteChanges(int(entries.size()), entries.data());
    }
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
