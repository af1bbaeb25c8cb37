// The undo stack: steps that save plane data, and structural steps undone by
// their inverse frame or channel operation.

#include "engine/imageboard.h"

#include "foundation/core/global.h"
#include "foundation/core/messagebox.h"

#include <algorithm>
#include <cstring>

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
    if (!(top.flags & UndoPixels) || top.planes.empty())
        return nullptr;
    // Only a copy of this very plane, at its present size, can stand for it.
    const PlaneRecord& saved = top.planes.front();
    if (top.frame != m_currentFrame || top.channel != m_currentChannel
        || saved.byteCount != m_byteCount || int64_t(saved.pixels.size()) != m_byteCount
        || m_byteCount == 0)
        return nullptr;
    return saved.pixels.data();
}
