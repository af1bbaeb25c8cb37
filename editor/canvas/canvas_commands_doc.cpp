// The canvas commands on the document's structure: the built-in palettes,
// frame and channel steps, and the brush and tool state the editor state
// hands on. A command that cannot act here refuses before its undo step,
// so the undo list never gains a step that changed nothing.

#include "editor/canvas/canvas.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/imageboard.h"
#include "engine/palettes.h"
#include "engine/undostep.h"

#include <vector>

namespace {

constexpr int kFrameFlags = UndoStructural;
constexpr int kDeleteFrameFlags = UndoStructural | UndoBothPlanes | UndoPlaneData;
constexpr int kDeleteChannelFlags = UndoStructural | UndoAlphaOnly | UndoPlaneData;
// Documents whose brushes paint through paint cells.
constexpr int kPaintCellStyles = 0x101;

} // namespace

// ---- Built-in palettes ----

void COrvelCmd::useBuiltinPalette(int undoId, int table)
{
    if (!m_document || m_document->PlaneCount() == 0 || m_document->IsChannelPlane(-1, -1))
        return;
    const int count = m_document->PaletteCount();
    // A true-colour plane has no palette to replace.
    if (count <= 0)
        return;
    const auto kind = count > 16 ? BuiltinPaletteKind(table) : Palette16Colors;
    std::vector<PaletteEntry> entries(size_t(BuiltinPaletteSize(kind)));
    int written = BuiltinPalette(kind, entries.data(), int(entries.size()));
    if (kind == Palette16Colors)
        written = std::min(written, count);
    beginUndoStep(undoId, UndoPalette);
    executeCommand(CanvasSetPalette, entries.data(), written * int(sizeof(PaletteEntry)));
}

void COrvelCmd::useMacPalette() { useBuiltinPalette(UndoMacPalette, PaletteMacintosh); }
void COrvelCmd::useWindowsPalette() { useBuiltinPalette(UndoWindowPalette, PaletteWindows); }
void COrvelCmd::useWebPalette() { useBuiltinPalette(UndoWebPalette, PaletteWeb); }

// ---- Frames ----

int COrvelCmd::sendFrameCommand(int undoId, int flags, int subCommand, int value)
{
    beginUndoStep(undoId, flags);
    const int32_t block[2] = {subCommand, value};
    return executeCommand(CanvasFrame, block, sizeof block);
}

int COrvelCmd::gotoFrame(int index)
{
    if (!m_document || index < 0 || index >= m_document->FrameCount() || index == m_document->CurrentFrame())
        return 0;
    return sendFrameCommand(UndoGotoFrame, kFrameFlags, FrameCmdGoto, index);
}

int COrvelCmd::addFrame(int copy)
{
    if (!m_document || m_document->PlaneCount() == 0 || m_document->FrameCount() >= ImageBoard::kMaxFrames)
        return 0;
    return sendFrameCommand(UndoAddFrame, kFrameFlags, FrameCmdInsert, copy);
}

int COrvelCmd::deleteFrame()
{
    if (!m_document || m_document->FrameCount() < 2)
        return 0;
    return sendFrameCommand(UndoDeleteFrame, kDeleteFrameFlags, FrameCmdDelete, 0);
}

int COrvelCmd::moveFrameForward(int value)
{
    if (!m_document || m_document->CurrentFrame() >= m_document->FrameCount() - 1)
        return 0;
    return sendFrameCommand(UndoMoveFrameForward, kFrameFlags, FrameCmdMoveForward, value);
}

int COrvelCmd::moveFrameBackward(int value)
{
    if (!m_document || m_document->CurrentFrame() < 1)
        return 0;
    return sendFrameCommand(UndoMoveFrameBackward, kFrameFlags, FrameCmdMoveBackward, value);
}

int COrvelCmd::previousFrame()
{
    return m_document ? gotoFrame(m_document->CurrentFrame() - 1) : 0;
}

int COrvelCmd::nextFrame()
{
    return m_document ? gotoFrame(m_document->CurrentFrame() + 1) : 0;
}

// ---- Channels ----

int COrvelCmd::channelCommand(int type, int value)
{
    if (!m_document || m_document->PlaneCount() == 0 || (value != 0 && value != 1))
        return 0;
    const bool hasAlpha = m_document->HasChannel(-1);
    switch (type) {
    case ChannelCmdDelete:
        if (!hasAlpha)
            return 0;
        beginUndoStep(UndoDeleteChannel, kDeleteChannelFlags);
        break;
    case ChannelCmdAdd:
        if (hasAlpha)
            return 0;
        beginUndoStep(UndoAddChannel, kFrameFlags);
        break;
    case ChannelCmdHide:
    case ChannelCmdShow:
        // Without an alpha plane the image plane is all there is to show.
        if (!hasAlpha)
            return 0;
        break;
    case ChannelCmdActivate:
        // Making a missing alpha plane current would add one.
        if (value == m_document->CurrentChannel() || (value == 1 && !hasAlpha))
            return 0;
        beginUndoStep(UndoChangeChannel, kFrameFlags);
        break;
    default:
        return 0;
    }
    const int32_t block[2] = {type, value};
    return executeCommand(CanvasChannel, block, sizeof block);
}

int COrvelCmd::togglePlaneShown(int plane)
{
    if (!m_document || !m_document->HasChannel(-1))
        return 0;
    const bool shown = m_document->GetPlaneFlags(-1, plane) & PlaneShown;
    return channelCommand(shown ? ChannelCmdHide : ChannelCmdShow, plane);
}

// ---- Brush and tool state ----

void COrvelCmd::updateBrush()
{
    if (m_document && g_mainEdit && (m_document->Style() & kPaintCellStyles))
        m_document->ResetPaintCells(uint32_t(g_mainEdit->GetBrushFlag()), g_mainEdit->GetForeColor());
}

void COrvelCmd::finishPolyTool()
{
    endPendingFigure();
}
