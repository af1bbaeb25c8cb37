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

// Runs the command after its step; a block the canvas refuses begins none.
inline void SendCommand(COrvelCmd& canvas, int undoId, int undoFlags, int code, const void* block, int length)
{
    canvas.runCommand(undoId, undoFlags, code, block, length);
}
