// File commands of the application window and the recent-file list.

#include "editor/mainwindow.h"

#include "editor/viewbase.h"
#include "foundation/core/settings.h"
#include "foundation/core/uiservices.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr char kRecentSection[] = "RecentFileList";
const char kFallbackSaveFilter[] =
    "Images (*.bi *.gif *.bmp *.jpg *.jpeg *.png *.xpm *.xbm *.pnm);;All files (*)";

// A catalogue without the filter would hand the key to the dialog as a pattern.
QString FilterText(const QString& translated, const char* key, const char* fallback)
{
    return translated == QLatin1String(key) ? QString::fromLatin1(fallback) : translated;
}

} // namespace

// New images, pasted images, opening files and the thumbnail browser come
// with the image window and the browser; until then these do nothing.
void COrvelMainWindow::slotFileNew() {}
void COrvelMainWindow::slotFilePasteNew() {}
void COrvelMainWindow::slotFileOpen() {}

// Only documents with changes are written.
void COrvelMainWindow::slotFileSaveAll()
{
    for (COrvelViewBase* view : views()) {
        if (view->isModified())
            view->saveFile();
    }
}

void COrvelMainWindow::slotFileCloseAll()
{
    closeAllViews();
}

QString COrvelMainWindow::askSaveFileName(QWidget* parent, const QString& current, int)
{
    const QString filter = FilterText(tr("IDS_SAVE_FILE_FILTER"), "IDS_SAVE_FILE_FILTER", kFallbackSaveFilter);
    return UiServices::instance().saveFileName(parent, tr("IDS_SAVE_TITLE"), current, filter);
}

void COrvelMainWindow::addRecentFile(const QString& path)
{
    if (m_recentFiles.contains(path))
        return;
    if (m_recentFiles.size() >= kMaxRecentFiles)
        m_recentFiles.removeLast();
    m_recentFiles.prepend(path);
}

void COrvelMainWindow::loadRecentFiles()
{
    m_recentFiles.clear();
    for (int i = 1; i <= kMaxRecentFiles; ++i) {
        QString path;
        ReadSettingString(kRecentSection, QStringLiteral("File%1").arg(i), path);
        if (path.isEmpty())
            break;
        m_recentFiles.append(path);
    }
}

void COrvelMainWindow::saveRecentFiles()
{
    for (int i = 0; i < m_recentFiles.size(); ++i)
        WriteSettingString(kRecentSection, QStringLiteral("File%1").arg(i + 1), m_recentFiles[i]);
    WriteSettingInt(kRecentSection, QStringLiteral("CurrentCount"), int(m_recentFiles.size()));
}

void COrvelMainWindow::slotShowFileMenu()
{
    m_recentMenu->menuAction()->setEnabled(!m_recentFiles.isEmpty());
}

void COrvelMainWindow::slotShowRecentFileMenu()
{
    m_recentMenu->clear();
    for (int i = 0; i < m_recentFiles.size(); ++i) {
        QString text = m_recentFiles[i];
        QAction* a = m_recentMenu->addAction(text.replace(QLatin1Char('&'), QLatin1String("&&")));
        a->setData(int(IdRecentFirst) + i);
    }
}

// Opening a file needs the image window; the entry is looked up already.
void COrvelMainWindow::slotSelectRecentFileMenu(int id)
{
    const int index = id - IdRecentFirst;
    if (index < 0 || index >= m_recentFiles.size() || m_recentFiles[index].isEmpty())
        return;
}
