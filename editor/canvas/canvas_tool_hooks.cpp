// The mouse tools' side of the commands and keys. Until the tools take them
// up there is no pending figure, no pending fill click and one cursor.

#include "editor/canvas/canvas.h"

void COrvelCmd::endPendingFigure() {}
void COrvelCmd::cancelToolClick() {}
void COrvelCmd::setViewCursor(int) {}
