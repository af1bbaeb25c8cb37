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

// Undo ids 4000..4058; the structural ones have inverse operations.
enum UndoId : int32_t {
    UndoIdFirst = 4000,
    UndoIdDrawBrush = 4000,
    UndoIdBrightContrast = 4025,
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

    int PlaneCount() const { return int(planes.size()); }
};
