// The Image menu's commands that set an image command up in an option dialog
// and run it on the canvas: adjustments, sizes, rotation, multiple crop and
// the colour models. Not built yet: their rows are disabled (notBuilt).

#include "editor/subview.h"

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
void COrvelSubView::slotImagePaletteLoad() {}
