// Undo steps: every change is preceded by a step that also keeps the
// selection, and Edit > Undo brings back the image and that selection. A
// floating selection is kept with its lifted pixels, so that undo brings it
// back floating over the image it was lifted from. A step whose command or
// gesture changed nothing is taken back when it ends: on a full list it
// would push out the oldest step, which could then not be undone.

#include "editor/canvas/canvas_toolparts.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/imageboard.h"
#include "engine/undostep.h"

#include <algorithm>

namespace {

// The selection in every respect, as a step keeps it and gives it back: a
// plain copy leaves out the outline as shown (moved, mirrored or turned
// away from where the shape was drawn, which the marching ants and Stroke
// follow) and the lifted pixels with their preview. False when memory
// refused the lifted pixels.
bool CopyWhole(CSelection& to, const CSelection& from)
{
    to.Copy(from);
    if (from.shownOutline)
        to.shownOutline = std::make_unique<CPolyPath>(*from.shownOutline);
    if (!from.IsFloating())
        return true;
    auto pixels = std::make_unique<ImageBoard>();
    if (!pixels->Copy(*from.floating, true))
        return false;
    to.floating = std::move(pixels);
    to.preview = from.preview;
    return true;
}

} // namespace

bool COrvelCmd::beginUndoStep(int id, int flags, const void* blob, int length)
{
    if (!m_document)
        return false;
    // A polyline draws its segments into the step its second point began,
    // against the pixels that step saved; any other step ends it.
    if (currentTool() == ToolPolyline && m_clickState == 2)
        endPolyline(true);
    const int64_t heldStep = settleHeldPress();
    std::shared_ptr<CSelection> saved;
    if (m_selection.IsValid()) {
        saved = std::make_shared<CSelection>();
        // Without memory for the lifted pixels there is no step: its undo
        // could not give them back floating.
        if (!CopyWhole(*saved, m_selection)) {
            if (m_mouseHandling > 0 && m_buttonDown)
                m_gestureRefused = true;
            return false;
        }
    }
    // A step the engine cannot store is simply not there to undo.
    const bool pushed = m_document->PushUndo(id, flags | UndoSelection, std::move(saved), blob, blob ? length : 0) != 0;
    // A gesture whose own step memory refused changes nothing, to its end.
    if (!pushed && m_mouseHandling > 0 && m_buttonDown)
        m_gestureRefused = true;
    if (pushed) {
        if (heldStep > 0)
            m_document->DiscardUndoStepUnderTop(heldStep);
        std::erase_if(m_marksBefore, [this](const auto& mark) { return !m_document->HoldsUndoStep(mark.first); });
        m_marksBefore.emplace_back(m_document->TopUndoSerial(), m_modified);
    }
    stateChanged();
    return pushed;
}

int COrvelCmd::runCommand(int undoId, int undoFlags, int code, const void* block, int length)
{
    if (!acceptsCommand(code, block, length))
        return 0;
    const int64_t since = m_document->TopUndoSerial();
    // A command whose step memory refused does not run: it changes nothing.
    if (!beginCommandStep(undoId, undoFlags))
        return 0;
    const int result = executeAccepted(code, block, length);
    dropUnchangedSteps(since);
    return result;
}

bool COrvelCmd::topStepChangedNothing()
{
    bool saved = false;
    const std::shared_ptr<const CSelection> selection = m_document->GetUndoSelection(saved);
    if (!saved || !m_document->TopStepAsSaved())
        return false;
    return selection ? selection->SelectsSameAs(m_selection) : !m_selection.IsValid();
}

void COrvelCmd::giveBackWhatTopStepFound()
{
    const int64_t serial = m_document->TopUndoSerial();
    // The same pixels selected, in the form they had (a rectangle, say,
    // that a Shift click turned into a mask of the same pixels).
    bool saved = false;
    const std::shared_ptr<const CSelection> selection = m_document->GetUndoSelection(saved);
    if (selection && !m_selection.IsFloating()) {
        toggleOutline(m_selection, false);
        CopyWhole(m_selection, *selection);
        toggleOutline(m_selection, true);
    }
    const auto mark =
        std::find_if(m_marksBefore.begin(), m_marksBefore.end(), [serial](const auto& m) { return m.first == serial; });
    if (mark != m_marksBefore.end())
        m_modified = mark->second;
}

bool COrvelCmd::dropUnchangedSteps(int64_t since)
{
    bool dropped = false;
    while (m_document && m_document->TopUndoSerial() > since && topStepChangedNothing()) {
        giveBackWhatTopStepFound();
        m_document->DiscardUndoStep();
        dropped = true;
    }
    std::erase_if(m_marksBefore, [since](const auto& mark) { return mark.first > since; });
    if (dropped) {
        showSelectionRect();
        stateChanged();
    }
    return dropped;
}

bool COrvelCmd::beginCommandStep(int id, int flags)
{
    m_commandStep = -1;
    if (!id)
        return true;
    if (!beginUndoStep(id, flags))
        return false;
    m_commandStep = m_document->TopUndoSerial();
    return true;
}

bool COrvelCmd::takeBackCommandStep()
{
    // Another step begun since (a lifted selection put down) is on top of it.
    if (m_commandStep < 0 || m_document->TopUndoSerial() != m_commandStep)
        return false;
    // The oldest step, pushed out by this one, comes back.
    m_document->DiscardUndoStep();
    m_commandStep = -1;
    return true;
}

bool COrvelCmd::putDownSelection()
{
    if (!hasFloatingSelection())
        return true;
    if (!beginUndoStep(UndoIdMoveBlock, UndoPixels))
        return false;
    anchorSelection(false);
    return true;
}

int64_t COrvelCmd::settleHeldPress()
{
    if (!m_buttonDown || !m_document)
        return 0;
    const int64_t since = gestureSince();
    const int64_t serial = m_document->TopUndoSerial();
    if (serial <= since || !topStepChangedNothing())
        return 0;
    // Once buried, the step could no longer be taken back from the top at
    // the release. It stays (with the mark as the press found it) where
    // memory refuses the step to come: the press goes on into it.
    giveBackWhatTopStepFound();
    return serial;
}

int COrvelCmd::undoLast()
{
    // The step of a held press that changed nothing is no step to undo: the
    // undo takes the one before it.
    if (settleHeldPress() > 0)
        m_document->DiscardUndoStep();
    if (m_document && m_document->CanUndo()) {
        bool saved = false;
        const std::shared_ptr<const CSelection> selection = m_document->GetUndoSelection(saved);
        // The selection as it is, for an undo memory refuses to leave it so.
        CSelection before;
        if (saved && !CopyWhole(before, m_selection)) {
            stateChanged();
            return 1;
        }
        const int64_t serial = m_document->TopUndoSerial();
        if (saved) {
            changeOverlay(*m_floatingOverlay, [&] {
                if (m_selection.IsValid())
                    toggleOutline(m_selection, false);
                m_selection.Clear();
                if (selection)
                    CopyWhole(m_selection, *selection);
            });
        }
        CGeoRect dirty;
        const int level = m_document->Undo(dirty);
        if (saved && level == 0 && m_document->TopUndoSerial() == serial) {
            changeOverlay(*m_floatingOverlay, [&] {
                m_selection.Clear();
                CopyWhole(m_selection, before);
            });
            if (m_selection.IsValid())
                toggleOutline(m_selection, true);
            stateChanged();
            return 1;
        }
        if (level >= 1) {
            markChanged(dirty, true);
            if (level >= 2)
                refreshAfterResize();
            if (level >= 3) {
                updateFrameOffset();
                markAllChanged(false);
            }
            if (m_selection.IsValid())
                toggleOutline(m_selection, true);
            showSelectionRect();
            updateStatus(StatusAll);
        }
    }
    resetToolState();
    stateChanged();
    return 1;
}

bool COrvelCmd::canUndo() const
{
    return m_document && m_document->CanUndo();
}

QString COrvelCmd::undoName() const
{
    QString name;
    if (m_document)
        m_document->GetUndoName(name);
    return name;
}

void COrvelCmd::resetToolState()
{
    changeOverlay(*m_rubberBand, [this] { m_rubberBand->rect = CGeoRect(); });
    // The rectangle or ellipse a selection drag is drawing stays, for its
    // release to select; any other shape drawn (the frame's outline of the
    // hand's Ctrl shift) goes with the rest of the tool's state.
    const bool drawing = m_buttonDown && IsBoxSelection(m_pressTool) && IsBoxSelection(currentTool());
    if (!drawing && (m_drawnSelection.IsValid() || m_drawnSelection.outlineVisible)) {
        toggleOutline(m_drawnSelection, false);
        m_drawnSelection.Clear();
    }
    resetMouseToolState();
}
