#pragma once
// One step of a board's undo stack: what was saved before a change.

#include "engine/planerecord.h"
#include "foundation/core/geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSelection;

// Undo flags. The low bits also name the field groups of
// ImageBoard::TransferPlane.
enum UndoFlag : int32_t {
    UndoPixels = 0x1,
    UndoGeometry = 0x2,        // width, height, stride, byte count, depth
    UndoPalette = 0x4,
    UndoPosition = 0x8,        // offset, colours, delay, disposal, resolution
    UndoStyle = 0x10,          // kind, flags, style
    UndoPlaneData = 0xFFF,
    UndoBlob = 0x1000,
    UndoBothPlanes = 0x10000,  // image and alpha plane of the current frame
    UndoAlphaOnly = 0x20000,
    UndoStructural = 0x40000,  // undone by the inverse operation of the id
    UndoAllPlanes = 0x80000,
    UndoSelection = 0x100000,
};

// The undo ids of every step, 4000..4058, in the order of their labels
// (UndoLabel); the structural ones have inverse operations.
enum UndoId : int32_t {
    UndoIdFirst = 4000,
    UndoIdDrawBrush = 4000,
    UndoIdBucketFill = 4001,
    UndoIdStamp = 4002,
    UndoIdPaste = 4003,
    UndoIdDrawPolyline = 4004,
    UndoIdDrawText = 4005,
    UndoIdSelectWizard = 4006,
    UndoIdSelectPolygon = 4007,
    UndoIdDrawRectangle = 4008,
    UndoIdDrawEllipse = 4009,
    UndoIdSelect = 4010,
    UndoIdErase = 4011,
    UndoIdMoveBlock = 4012,
    UndoIdDrawPolygon = 4013,
    UndoIdEraseAll = 4014,
    UndoIdFillArea = 4015,
    UndoIdCrop = 4016,
    UndoIdDrawBorder = 4017,
    UndoIdDrawShadow = 4018,
    UndoIdDrawEmboss = 4019,
    UndoIdMono = 4020,
    UndoIdGray = 4021,
    UndoId16Color = 4022,
    UndoId256Color = 4023,
    UndoId24BitColor = 4024,
    UndoIdBrightContrast = 4025,
    UndoIdColorLevel = 4026,
    UndoIdColorGraph = 4027,
    UndoIdPaperSize = 4028,
    UndoIdImageSize = 4029,
    UndoIdRotate180 = 4030,
    UndoIdHorizontalFlip = 4031,
    UndoIdVerticalFlip = 4032,
    UndoIdRotate = 4033,
    UndoIdRotate90 = 4034,
    UndoIdRotate90Counter = 4035,
    UndoIdEditPalette = 4036,
    UndoIdMacPalette = 4037,
    UndoIdWindowPalette = 4038,
    UndoIdWebPalette = 4039,
    UndoIdSelectAll = 4040,
    UndoIdFreeSelect = 4041,
    UndoIdReverseSelect = 4042,
    UndoIdStroke = 4043,
    UndoIdRotate1 = 4044,
    UndoIdRotate1Counter = 4045,
    UndoIdRotate10 = 4046,
    UndoIdRotate10Counter = 4047,
    UndoIdGotoFrame = 4048,
    UndoIdAddFrame = 4049,
    UndoIdDeleteFrame = 4050,
    UndoIdMoveFrameForward = 4051,
    UndoIdMoveFrameBackward = 4052,
    UndoIdChangeChannel = 4053,
    UndoIdDeleteChannel = 4054,
    UndoIdAddChannel = 4055,
    UndoIdChannelProperty = 4056,
    UndoIdFrameProperty = 4057,
    UndoIdMoveFrameOffset = 4058,
    UndoIdLast = 4058,
};

// The text key naming an undo id ("DrawBrush" .. "MoveFrameOffset"); empty
// for any other id.
const char* UndoLabel(int id);

struct UndoStep {
    int32_t id = 0;
    int32_t frame = 0;
    int32_t channel = 0;
    int32_t flags = 0;
    // The board's canvas and the place of every plane when the step was
    // begun: a change that fits the canvas to the frames again moves every
    // frame, and undoing it puts them all back.
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
    std::vector<CGeoPoint> places;
    std::vector<PlaneRecord> planes;     // saved records with their own buffers
    std::vector<uint8_t> blob;
    // The canvas's selection as it was; shared because it is never changed
    // after saving, and the canvas takes it back before undoing.
    std::shared_ptr<const CSelection> selection;
    // The board's count of steps pushed when this one was: no two steps of
    // a board share it, so that a caller can tell its own step from another.
    int64_t serial = 0;

    int PlaneCount() const { return int(planes.size()); }
};
