// The image window's file commands: most hand over to the application
// window; Save and Save As go through the canvas.

#include "editor/subview.h"

#include "editor/canvas/canvas.h"
#include "editor/mainwindow.h"
#include "foundation/core/pathutil.h"

bool COrvelSubView::loadFile(const QString& path)
{
    return m_canvas->openImageFile(path);
}

// Save of a never-saved image asks for a name, which then becomes the
// caption as it does for Save As.
bool COrvelSubView::saveFile()
{
    if (!m_canvas->saveDocument())
        return false;
    takeFileName();
    return true;
}

bool COrvelSubView::isModified() const
{
    return m_canvas->isModified();
}

void COrvelSubView::slotFileNew()
{
    if (g_mainWindow)
        g_mainWindow->slotFileNew();
}

void COrvelSubView::slotFileOpen()
{
    if (g_mainWindow)
        g_mainWindow->slotFileOpen();
}

void COrvelSubView::slotFileSave()
{
    saveFile();
}

void COrvelSubView::slotFileSaveAs()
{
    if (m_canvas->saveDocumentAs())
        takeFileName();
}

// Only once the file was written: a save that failed or was cancelled keeps
// the caption.
void COrvelSubView::takeFileName()
{
    QString name = m_canvas->fileName();
    StripDirectory(name);
    setCaption(name);
}

void COrvelSubView::slotFileHelp()
{
    if (g_mainWindow)
        g_mainWindow->slotHelpContents();
}

// Asks to be closed: the application window decides, with the save question.
void COrvelSubView::slotFileQuit()
{
    close();
}

void COrvelSubView::slotAppExit()
{
    if (g_mainWindow)
        g_mainWindow->slotFileQuit();
}
