// The application window's command that opens a thumbnail browser.

#include "browser/thumbnail.h"
#include "editor/browserhost.h"
#include "editor/mainwindow.h"

// Every use opens another browser; browsers live on their own and are not
// image windows.
void COrvelMainWindow::slotFileOpenThumb()
{
    // Stateless, and alive as long as any browser.
    static CEditorBrowserHost host;
    auto* browser = new CThumbnail(this, QStringLiteral("Thumbnail"), m_thumbnailCount++, &host);
    browser->show();
}
