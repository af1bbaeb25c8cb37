// The commands whose option dialog fills, decorates or edits properties:
// fill, border, shadow, emboss, the palette editor, image and frame
// properties. Not built yet: their rows are disabled (notBuilt).

#include "editor/subview.h"

void COrvelSubView::slotEditFill() {}
void COrvelSubView::slotEditBorder() {}
void COrvelSubView::slotEditShdow() {}
void COrvelSubView::slotEditEmboss() {}
void COrvelSubView::slotImagePaletteEdit() {}
void COrvelSubView::slotImageProp() {}
void COrvelSubView::slotFrameProperty() {}
