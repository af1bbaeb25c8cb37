#pragma once
// The canvas command protocol: a command code, a block of 32-bit words laid
// out per code and the block's length in bytes, handed to
// COrvelCmd::executeCommand; and the undo ids the senders begin before them.
//
// Blocks, word by word (lengths in bytes; a block that is shorter, of the
// wrong exact length or holds values out of range is refused):
//   100 Fill          pen code, colour word, soft edge 0..5               12
//   101 Crop          left, top, right, bottom (right, bottom exclusive)  16
//   102 Border        border index, enlarge (non-zero grows the canvas),
//                     scale in per mille                                  12
//   103 Shadow        type, depth, angle, transparency                    16
//   104 Colour model  count (2, 16, 256; 0 or less 24 bits), reduce flags,
//                     then count palette entries when they are all there   8+
//   105 Paper size    width, height, anchor and unit flags            exactly 12
//   106 Image size    width, height, unit and resampling flags        exactly 12
//   107 Frame         sub-command, value; sub-command 6 (properties) has
//                     the 80-byte FramePropRecord in place of the value   8 (84)
//   108 Brightness    brightness, contrast (-99..100 each), 0         exactly 12
//   109 Levels        channel mask, input black, middle, white,
//                     output black, white (0..255)                    exactly 24
//   110 Tone curve    channel mask, then a tone-curve blob                28+
//   111 Emboss        as 103                                              16
//   112 Select        1 all, 2 none, 3 invert                              4
//   113 Rotate        tenths of a degree 1..3599, or 10001..10009          4
//   114 Set palette   palette entries, length / 4 of them                  4+
//   115 Channel       sub-command, plane (0 image, 1 alpha); sub-command 3
//                     adds a colour word                                  8 (12)
//   116 Shift frame   dx, dy                                          exactly 8
//   117 Stroke        pen code, colour word, soft edge (not read: the
//                     editor's current pen and foreground colour draw)    12

#include <cstdint>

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

// The undo ids the canvas commands and their senders begin.
enum CanvasUndoId : int {
    UndoErase = 4011,
    UndoMoveBlock = 4012,
    UndoDrawPolygon = 4013,
    UndoEraseAll = 4014,
    UndoFillArea = 4015,
    UndoCrop = 4016,
    UndoDrawBorder = 4017,
    UndoDrawShadow = 4018,
    UndoDrawEmboss = 4019,
    UndoMono = 4020,
    UndoGray = 4021,
    Undo16Color = 4022,
    Undo256Color = 4023,
    Undo24BitColor = 4024,
    UndoBrightContrast = 4025,
    UndoColorLevel = 4026,
    UndoColorGraph = 4027,
    UndoPaperSize = 4028,
    UndoImageSize = 4029,
    UndoRotate180 = 4030,
    UndoHorizontalFlip = 4031,
    UndoVerticalFlip = 4032,
    UndoRotate = 4033,
    UndoRotate90 = 4034,
    UndoRotate90Counter = 4035,
    UndoEditPalette = 4036,
    UndoMacPalette = 4037,
    UndoWindowPalette = 4038,
    UndoWebPalette = 4039,
    UndoSelectAll = 4040,
    UndoFreeSelect = 4041,
    UndoReverseSelect = 4042,
    UndoStroke = 4043,
    UndoRotate1 = 4044,
    UndoRotate1Counter = 4045,
    UndoRotate10 = 4046,
    UndoRotate10Counter = 4047,
    UndoGotoFrame = 4048,
    UndoAddFrame = 4049,
    UndoDeleteFrame = 4050,
    UndoMoveFrameForward = 4051,
    UndoMoveFrameBackward = 4052,
    UndoChangeChannel = 4053,
    UndoDeleteChannel = 4054,
    UndoAddChannel = 4055,
    UndoFrameProperty = 4057,
    UndoMoveFrameOffset = 4058,
};

// Status masks of CMainEdit::UpdateStatusInfo.
enum StatusMask : int { StatusPalette = 1, StatusFrames = 2, StatusChannels = 4, StatusPanes = 8, StatusAll = 255 };
