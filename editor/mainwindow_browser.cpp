// The application window's command that opens a thumbnail browser.

#include "browser/thumbnail.h"
#include "editor/mainwindow.h"

// Every use opens another browser; browsers live on their own and are not
// image windows.
void COrvelMainWindow::slotFileOpenThumb()
{
    auto* browser = new CThumbnail(this, QStringLiteral("Thumbnail"), m_thumbnailCount++);
    browser->show();
}
