// The commands that set an image command up in an option dialog and run it
// on the canvas. Not built yet: their rows are disabled (notBuilt).

#include "editor/subview.h"

void COrvelSubView::slotEditFill() {}
void COrvelSubView::slotEditBorder() {}
void COrvelSubView::slotEditShdow() {}
void COrvelSubView::slotEditEmboss() {}
void COrvelSubView::slotImageBrightness() {}
void COrvelSubView::slotImageLevel() {}
void COrvelSubView::slotImageColor() {}
void COrvelSubView::slotImagePapersize() {}
void COrvelSubView::slotImageSize() {}
void COrvelSubView::slotImageMulticrop() {}
void COrvelSubView::slotImageModeMono() {}
void COrvelSubView::slotImageModeGray() {}
void COrvelSubView::slotImageMode16color() {}
void COrvelSubView::slotImageMode256color() {}
void COrvelSubView::slotImageMode24bitcolor() {}
void COrvelSubView::slotImageRotate() {}
void COrvelSubView::slotImagePaletteEdit() {}
void COrvelSubView::slotImagePaletteLoad() {}
void COrvelSubView::slotImageProp() {}
void COrvelSubView::slotFrameProperty() {}
