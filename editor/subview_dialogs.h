#pragma once
// What the image window's option-dialog commands share: the modal run and
// the hand-off of the accepted values to the canvas.

#include "editor/canvas/canvas.h"
#include "foundation/core/uiservices.h"

#include <QDialog>

// Runs the dialog modally through UiServices; true when it was accepted.
inline bool Accepted(QDialog& dialog)
{
    return UiServices::instance().runDialog(&dialog) == QDialog::Accepted;
}

// Begins the step and runs the command; the canvas repaints.
inline void SendCommand(COrvelCmd& canvas, int undoId, int undoFlags, int code, const void* block, int length)
{
    canvas.beginUndoStep(undoId, undoFlags);
    canvas.executeCommand(code, block, length);
}
