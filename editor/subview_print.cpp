// Printing of the image. Not built yet: its rows are disabled (notBuilt).

#include "editor/subview.h"

void COrvelSubView::slotFilePrint() {}
void COrvelSubView::slotFilePrintPreview() {}
