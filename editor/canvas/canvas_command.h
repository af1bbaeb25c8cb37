#pragma once
// The canvas command protocol: a command code, a block of 32-bit words laid
// out per code and the block's length in bytes, handed to
// COrvelCmd::executeCommand. The undo ids the senders begin before them are
// the engine's (engine/undostep.h).
//
// Blocks, word by word (lengths in bytes). A block is refused, and its
// sender begins no undo step, when it is shorter than its layout (or not of
// its exact length), when it would change nothing, or when the engine could
// not carry it out safely; any other word goes on as sent:
//   100 Fill          pen code (any: the engine decodes every field), a
//                     pixel value of the working plane, soft edge (only
//                     whether it is 0 counts)                             12
//   101 Crop          left, top, right, bottom (right, bottom exclusive),
//                     any; refused when, clamped to the plane, nothing or
//                     all of it is left                                   16
//   102 Border        border index in the library, enlarge (not 0 grows the
//                     canvas), scale kBorderScaleMin..Max per mille        12
//   103 Shadow        type (0 hard, any other soft), depth within
//                     +-kMaxReliefDepth, angle in degrees, transparency
//                     below 100; an offset at that depth and angle; with
//                     a selection                                         16
//   104 Colour model  count (2, 16, 256; 0 or less 24 bits), reduce flags
//                     (PaletteReduceFlag bits), then count palette entries when
//                     they are all there; on an image plane                8+
//   105 Paper size    width, height, anchor and percent flags: whatever
//                     ImageBoard::CanvasSizeFits takes               exactly 12
//   106 Image size    width, height, percent and smoothing flags: whatever
//                     ImageBoard::ScaleFits takes                    exactly 12
//   107 Frame         sub-command 1..6, value (1: a frame index other than
//                     the current; 2: copy the pixels when not 0); sub-
//                     command 6 has the 80-byte FramePropRecord in place of
//                     the value (delay 0..kFrameDelayMax, resolution 1..,
//                     offsets ImageBoard::FrameOffsetFits takes)         8 (84)
//   108 Brightness    brightness, contrast (-99..100 each), a word not
//                     read                                            exactly 12
//   109 Levels        channel mask (ChannelMaskMaps), input black, middle,
//                     white, output black, white (any)                exactly 24
//   110 Tone curve    channel mask as 109, then a tone-curve blob         28+
//   111 Emboss        as 103                                              16
//   112 Select        1 all, 2 none (with a selection), 3 invert           4
//   113 Rotate        with a selection tenths of a degree 0..3599 or
//                     10001..10009; without one what ImageBoard::
//                     TransformFits takes of RotateStepOf's transform      4
//   114 Set palette   palette entries, as many as whole words, on an
//                     image plane with a palette                           4+
//   115 Channel       sub-command 1..6; 3 to 6 name plane 0 or 1, and 3
//                     adds a colour word 0..0xFFFFFF                     8 (12)
//   116 Shift frame   dx, dy within +-65535, not both 0               exactly 8
//   117 Stroke        pen code, pixel value, soft edge as for 100 (the
//                     polyline has no soft edge); with a selection        12

#include "engine/colordepth.h"
#include "engine/undostep.h"

#include <cstdint>
#include <vector>

struct FramePropRecord;

enum CanvasCommand : int {
    CanvasFill = 100,
    CanvasCrop = 101,
    CanvasBorder = 102,
    CanvasShadow = 103,
    CanvasColorModel = 104,
    CanvasPaperSize = 105,
    CanvasImageSize = 106,
    CanvasFrame = 107,
    CanvasBrightness = 108,
    CanvasLevels = 109,
    CanvasToneCurve = 110,
    CanvasEmboss = 111,
    CanvasSelect = 112,
    CanvasRotate = 113,
    CanvasSetPalette = 114,
    CanvasChannel = 115,
    CanvasShiftFrame = 116,
    CanvasStroke = 117,
};

// Sub-commands of CanvasFrame.
enum CanvasFrameCommand : int {
    FrameCmdGoto = 1,
    FrameCmdInsert = 2,
    FrameCmdDelete = 3,
    FrameCmdMoveForward = 4,
    FrameCmdMoveBackward = 5,
    FrameCmdProperties = 6,
};

// Sub-commands of CanvasChannel.
enum CanvasChannelCommand : int {
    ChannelCmdDelete = 1,
    ChannelCmdAdd = 2,
    ChannelCmdProperty = 3,
    ChannelCmdHide = 4,
    ChannelCmdShow = 5,
    ChannelCmdActivate = 6,
};

// Kinds of CanvasSelect.
enum CanvasSelectKind : int { SelectAllKind = 1, SelectNoneKind = 2, SelectInvertKind = 3 };

// Words of CanvasRotate besides plain angles.
enum CanvasRotateCode : int {
    RotateHalfTurn = 10001,
    FlipHorizontal = 10002,
    FlipVertical = 10003,
    RotateQuarter = 10004,
    RotateQuarterCounter = 10005,
    RotateOne = 10006,
    RotateTen = 10007,
    RotateOneCounter = 10008,
    RotateTenCounter = 10009,
};

// The undo step and the engine's transform value of a rotate word without a
// selection: the table's for 10001..10009 (10006 "Rotate1" turns by 3590),
// else "Rotate" and the word itself.
struct RotateStep {
    int undoId;
    int transform;
};
RotateStep RotateStepOf(int word);

// Whether a colour-model block of length bytes carries the palette of its
// count, after its two words: only all of it counts, else the engine builds one.
constexpr bool ColourModelBlockHasPalette(int count, int length)
{
    return count > 0 && count <= 256 && length - 8 >= 4 * count;
}

// The parts of a block as the checks and the executor both read them, from
// a block of the length its code needs (the checks see to that).
// 104: the palette the block carries, empty when it carries none.
std::vector<PaletteEntry> ColourModelBlockPalette(const void* block, int length);
// 114: as many entries as whole words.
std::vector<PaletteEntry> PaletteBlockEntries(const void* block, int length);
// 107, sub-command 6: the record after the sub-command word.
FramePropRecord FrameBlockRecord(const void* block);
// 109: the levels after the channel mask.
LevelRecord LevelsBlockRecord(const int32_t* words);
// 110: the table of the curve after the channel mask; false for a blob the
// curve refuses (its kind, point count, full length or coordinates).
bool ToneCurveBlockTable(const void* block, int length, uint8_t table[256]);

// Limits of the block words above.
// Where the frame record of 107 and the curve blob of 110 begin.
constexpr int kFrameRecordOffset = 4;
constexpr int kCurveOffset = 4;
constexpr int kBorderScaleMin = 100;
constexpr int kBorderScaleMax = 1900;
constexpr int kFrameDelayMax = 100000;
constexpr int kShiftLimit = 65535;

// The steps of the commands that change a plane's size or place: every
// plane whole (pixels, geometry, palette, place, style), since the alpha
// plane turns and resizes with the image and the other frames may move.
constexpr int kUndoEveryPlaneWhole = 0x8001F;

// Status masks of CMainEdit::UpdateStatusInfo.
enum StatusMask : int { StatusPalette = 1, StatusFrames = 2, StatusChannels = 4, StatusPanes = 8, StatusAll = 255 };
