/*
 * Forwards the thumbnail browser's settings and requests to the global editor state and main
 * window. When either is absent, the getters return defaults and the setters and requests do
 * nothing.
 */
#include "editor/browserhost.h"

#include "browser/libfile.h"
#include "browser/thumbnail.h"
#include "editor/mainedit.h"
#include "editor/mainwindow.h"

// Without an editor state a browser keeps the settings a new one starts with.

int CEditorBrowserHost::viewMode() const
{
    // Read fresh on every call, so each browser sees a change another browser made.
    return g_mainEdit ? g_mainEdit->m_thumbViewMode : int(CLibFile::ViewSmallPicture);
}

void CEditorBrowserHost::setViewMode(int mode)
{
    if (g_mainEdit)
        g_mainEdit->m_thumbViewMode = mode;
}

int CEditorBrowserHost::sortMode() const
{
    return g_mainEdit ? g_mainEdit->m_thumbSortMode : int(CBmpList::SortName);
}

void CEditorBrowserHost::setSortMode(int mode)
{
    if (g_mainEdit)
        g_mainEdit->m_thumbSortMode = mode;
}

int CEditorBrowserHost::splitWidth() const
{
    return g_mainEdit ? g_mainEdit->m_thumbSplitWidth : CThumbnail::kSplitWidth;
}

PrintSettings CEditorBrowserHost::sheetPrintSettings() const
{
    return g_mainEdit ? g_mainEdit->m_thumbPrint : PrintSettings();
}

QStringList CEditorBrowserHost::directoryHistory() const
{
    return g_mainEdit ? g_mainEdit->m_dirHistory : QStringList();
}

void CEditorBrowserHost::rememberDirectory(const QString& path)
{
    if (g_mainEdit)
        g_mainEdit->AddDirHistory(path);
}

// Opening needs the main window rather than the editor state; without it the path is dropped.
void CEditorBrowserHost::openFile(const QString& path)
{
    if (g_mainWindow)
        g_mainWindow->openFile(path);
}
