// Copy, paste and delete of the listed files. The clipboard holds full paths,
// each followed by '|'. Nothing here may lose a file: a paste never writes
// through the target's name (see CFileSystem::copyFile), skips a file pasted
// onto itself, copies only regular files named by absolute paths and stops
// when asked; a delete asks first. A source that cannot be read, or a target
// that cannot be made, is passed over without a word; a copy that fails on
// its way keeps the old target and is reported.

#include "browser/dlgover.h"
#include "browser/filesystem.h"
#include "browser/libfile.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/uiservices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

constexpr int kNamesInQuestion = 5;

// The message of a copy that failed on its way, nullptr for one that was
// never begun.
const char* CopyFailureKey(CFileSystem::CopyResult result)
{
    switch (result) {
    case CFileSystem::CopyCantRead: return QT_TRANSLATE_NOOP("CLibFile", "SIDS_COPY_CANT_READ");
    case CFileSystem::CopyWriteFailed: return QT_TRANSLATE_NOOP("CLibFile", "SIDS_COPY_WRITE_FAILED");
    case CFileSystem::CopyCantReplace: return QT_TRANSLATE_NOOP("CLibFile", "SIDS_COPY_CANT_REPLACE");
    case CFileSystem::CopyCantSetMode: return QT_TRANSLATE_NOOP("CLibFile", "SIDS_COPY_CANT_SET_MODE");
    case CFileSystem::CopyNotSynced: return QT_TRANSLATE_NOOP("CLibFile", "SIDS_COPY_NOT_SYNCED");
    default: return nullptr;
    }
}

QString FailureLine(const QString& path, const char* key)
{
    return SubstituteArg(QCoreApplication::translate("CLibFile", key), path);
}

// Source paths on the clipboard: absolute, with a base name that names a file.
bool IsFilePath(const QString& path, QString& base)
{
    base = path;
    StripDirectory(base);
    return IsAbsolutePath(path) && !base.isEmpty() && base != QLatin1String(".") && base != QLatin1String("..");
}

} // namespace

bool CLibFile::canPaste() const
{
    QString text = QGuiApplication::clipboard()->text();
    QString first;
    QString base;
    if (!SplitFirst(first, text, QLatin1Char('|')) || !IsFilePath(first, base))
        return false;
    return CFileSystem::instance().resolved(first).isFile;
}

void CLibFile::copyFilesToClipboard()
{
    QString text;
    for (const QString& path : fileList(true))
        text += path + QLatin1Char('|');
    QGuiApplication::clipboard()->setText(text);
}

void CLibFile::pasteFilesFromClipboard()
{
    QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    CFileSystem& fs = CFileSystem::instance();
    int mode = CDlgOver::Overwrite;
    QStringList failures;
    const int listedBefore = m_listedCopies;
    QString source;
    while (SplitFirst(source, text, QLatin1Char('|'))) {
        QString base;
        if (!IsFilePath(source, base))
            continue;
        // A directory, a device or a pipe is no file to copy. A source that
        // is gone still meets its question, and then finds nothing to read.
        const FileFacts from = fs.resolved(source);
        if (from.exists && !from.isFile)
            continue;
        QString target = m_directory;
        JoinPath(target, base);
        // Copied onto itself it would be emptied; it is already where it should be.
        if (fs.sameFile(source, target))
            continue;
        const FileFacts existing = fs.facts(target);
        if (existing.exists) {
            if (mode == CDlgOver::Overwrite || mode == CDlgOver::Skip) {
                CDlgOver dialog(this);
                // A link shows the file it names, as any file name does; a dangling one shows none.
                const FileFacts shown = existing.isLink ? fs.resolved(target) : existing;
                dialog.setSource(source, from.modified.toString(), QString::number(from.size));
                dialog.setTarget(target, shown.modified.toString(), QString::number(shown.size));
                // Closed by its frame or Escape: this file is skipped, the next one asks again.
                if (UiServices::instance().runDialog(&dialog) != QDialog::Accepted)
                    continue;
                mode = dialog.result();
            }
            if (mode == CDlgOver::Stop)
                break;
            if (mode == CDlgOver::Skip || mode == CDlgOver::SkipAll)
                continue;
        }
        pasteOne(source, target, failures);
    }
    // Each copy listed its own file alone; whatever else changed in the folder
    // meanwhile shows as a rescan after a copy would show it.
    if (m_listedCopies != listedBefore && listingDiffers())
        rescanDirectory();
    if (!failures.isEmpty()) {
        UiServices::instance().warning(this, QStringLiteral("Orvel"),
                                       SubstituteArg(tr("SIDS_PASTE_FAILED"), failures.join(QLatin1Char('\n'))));
    }
}

void CLibFile::pasteOne(const QString& source, const QString& target, QStringList& failures)
{
    CFileSystem& fs = CFileSystem::instance();
    const FileFacts existing = fs.facts(target);
    // A read-only file is the user's word that it stays; a link is replaced,
    // whatever it points to.
    if (!fs.isWritableDir(m_directory) || (existing.exists && !existing.isLink && !existing.writable)) {
        UiServices::instance().warning(this, QStringLiteral("Warning"),
                                       QCoreApplication::translate("COrvelSubView", "PERMISSION"));
        return;
    }
    const CFileSystem::CopyResult result = fs.copyFile(source, target);
    if (const char* key = CopyFailureKey(result))
        failures << FailureLine(source, key);
    // A copy whose folder was not synced has still replaced the target.
    // The new file joins the list at once; its thumbnail follows.
    if (result == CFileSystem::CopyDone || result == CFileSystem::CopyNotSynced) {
        QString name = target;
        StripDirectory(name);
        listCopiedFile(name);
        ++m_listedCopies;
    }
}

void CLibFile::deleteFiles()
{
    if (selectedCount() > 0)
        deleteSelectedFiles();
}

void CLibFile::deleteSelectedFiles()
{
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        if (itemAt(i)->selected())
            names << itemAt(i)->name;
    }
    if (names.isEmpty())
        return;
    QString question = SubstituteArg(tr("SIDS_DELETE_FILES"), QString::number(names.size()));
    question += QStringLiteral("\n\n") + names.mid(0, kNamesInQuestion).join(QLatin1Char('\n'));
    if (names.size() > kNamesInQuestion)
        question += QStringLiteral("\n...");
    if (UiServices::instance().question(this, QStringLiteral("Orvel"), question, UiServices::Yes | UiServices::No,
                                        UiServices::No)
        != UiServices::Yes)
        return;
    // A file that cannot be removed keeps its item, still selected.
    const int before = count();
    for (int i = 0; i < count();) {
        const CBmpListItem* item = itemAt(i);
        if (item->selected()) {
            QString path = m_directory;
            JoinPath(path, item->name);
            if (CFileSystem::instance().removeFile(path)) {
                removeItem(i);
                continue;
            }
        }
        ++i;
    }
    if (count() != before)
        restartLoaderOrder();
}

void CLibFile::slotCopyFile()
{
    copyFilesToClipboard();
}

void CLibFile::slotPasteFile()
{
    pasteFilesFromClipboard();
}

void CLibFile::slotDelFile()
{
    deleteFiles();
}
