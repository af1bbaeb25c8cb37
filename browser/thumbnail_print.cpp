// Contact-sheet printing and its preview come with the printing work; until
// then their menu items stay in the File menu, disabled.

#include "browser/thumbnail.h"

bool CThumbnail::canPrint() const
{
    return false;
}

void CThumbnail::slotFilePrint() {}

void CThumbnail::slotFilePrintPreview() {}
