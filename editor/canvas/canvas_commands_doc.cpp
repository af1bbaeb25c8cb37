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
    runCommand(undoId, UndoPalette, CanvasSetPalette, entries.data(), written * int(sizeof(PaletteEntry)));
}

void COrvelCmd::useMacPalette() { useBuiltinPalette(UndoIdMacPalette, PaletteMacintosh); }
void COrvelCmd::useWindowsPalette() { useBuiltinPalette(UndoIdWindowPalette, PaletteWindows); }
void COrvelCmd::useWebPalette() { useBuiltinPalette(UndoIdWebPalette, PaletteWeb); }

// ---- Frames ----

// The executor refuses a step that cannot be taken (a frame that is not
// there or is current, a move past either end, the last frame's deletion,
// a frame beyond the limit), before any undo step.
int COrvelCmd::sendFrameCommand(int undoId, int flags, int subCommand, int value)
{
    const int32_t block[2] = {subCommand, value};
    return runCommand(undoId, flags, CanvasFrame, block, sizeof block);
}

int COrvelCmd::gotoFrame(int index)
{
    return sendFrameCommand(UndoIdGotoFrame, kFrameFlags, FrameCmdGoto, index);
}

int COrvelCmd::addFrame(int copy)
{
    return sendFrameCommand(UndoIdAddFrame, kFrameFlags, FrameCmdInsert, copy);
}

int COrvelCmd::deleteFrame()
{
    return sendFrameCommand(UndoIdDeleteFrame, kDeleteFrameFlags, FrameCmdDelete, 0);
}

int COrvelCmd::moveFrameForward(int value)
{
    return sendFrameCommand(UndoIdMoveFrameForward, kFrameFlags, FrameCmdMoveForward, value);
}

int COrvelCmd::moveFrameBackward(int value)
{
    return sendFrameCommand(UndoIdMoveFrameBackward, kFrameFlags, FrameCmdMoveBackward, value);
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

// The executor refuses what cannot be done here (no alpha plane to delete,
// show or make current, one already there to add); hiding and showing make
// no step, and the channel property is not a command of the canvas.
int COrvelCmd::channelCommand(int type, int value)
{
    int undoId = 0;
    int flags = 0;
    switch (type) {
    case ChannelCmdDelete:
        undoId = UndoIdDeleteChannel;
        flags = kDeleteChannelFlags;
        break;
    case ChannelCmdAdd:
        undoId = UndoIdAddChannel;
        flags = kFrameFlags;
        break;
    case ChannelCmdHide:
    case ChannelCmdShow:
        break;
    case ChannelCmdActivate:
        undoId = UndoIdChangeChannel;
        flags = kFrameFlags;
        break;
    default:
        return 0;
    }
    const int32_t block[2] = {type, value};
    return runCommand(undoId, flags, CanvasChannel, block, sizeof block);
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
    if (!m_document)
        return;
    const int64_t since = m_document->TopUndoSerial();
    endPendingFigure();
    dropUnchangedSteps(since);
}
