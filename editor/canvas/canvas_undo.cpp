// Undo steps: every change is preceded by a step that also keeps the
// selection, and Edit > Undo brings back the image and that selection.

#include "editor/canvas/canvas.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/imageboard.h"
#include "engine/undostep.h"

void COrvelCmd::beginUndoStep(int id, int flags, const void* blob, int length)
{
    if (!m_document)
        return;
    std::shared_ptr<const CSelection> saved;
    if (m_selection.IsValid())
        saved = std::make_shared<const CSelection>(m_selection);
    // A step the engine cannot store is simply not there to undo.
    m_document->PushUndo(id, flags | UndoSelection, std::move(saved), blob, blob ? length : 0);
    stateChanged();
}

int COrvelCmd::undoLast()
{
    if (m_document && m_document->CanUndo()) {
        bool saved = false;
        const std::shared_ptr<const CSelection> selection = m_document->GetUndoSelection(saved);
        if (saved) {
            if (m_selection.IsValid()) {
                toggleOutline(m_selection, false);
                m_selection.Clear();
            }
            if (selection)
                m_selection.Copy(*selection);
        }
        CGeoRect dirty;
        const int level = m_document->Undo(dirty);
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
    if (m_drawnSelection.IsValid() || m_drawnSelection.outlineVisible) {
        toggleOutline(m_drawnSelection, false);
        m_drawnSelection.Clear();
    }
    resetMouseToolState();
}
