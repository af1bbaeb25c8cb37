/*
 * Gives the browser its file access through virtual methods, with instance() returning either a
 * statically held real object or one a test installed. Listings use QDir filters sorted by name
 * ignoring case; facts come from QFileInfo, or from lstat for a link that is not followed.
 * copyFile reads the source in 64 KiB blocks into a hidden temporary file beside the target, gives
 * it the target's permissions, syncs it, renames it over the target and syncs the folder; the
 * write, mode and folder-sync steps are protected virtual hooks a subclass can make fail.
 */
#include "browser/filesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CFileSystem g_realFileSystem;
CFileSystem* g_installed = nullptr;

constexpr qint64 kCopyBlock = 64 * 1024;

// The process's file mode creation mask, read without setting it: umask()
// would change it for every thread while it is read back. 022 where the
// kernel does not say.
unsigned CreationMask()
{
    // Parses the octal field of the Umask line: "Umask:\t0022" trims to "0022", which gives 022. A
    // value that does not parse or exceeds 0777 ends the search with the fallback 022, as does a
    // missing file or line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray key("Umask:");
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith(key))
                continue;
            bool ok = false;
            const unsigned mask = line.mid(key.size()).trimmed().toUInt(&ok, 8);
            if (ok && mask <= 0777)
                return mask;
            break;
        }
    }
    return 022;
}

// A file as the listing gives it.
DirEntry EntryOf(const QFileInfo& info)
{
    return DirEntry{info.fileName(), info.isReadable(), info.lastModified()};
}

// The permissions a copy takes: those of the regular file at the target, as
// writing it in place would keep them, else those a new file gets.
unsigned TargetMode(const QString& target)
{
    struct stat st;
    // lstat, so a link at the target is not followed and yields the new-file mode; a regular file
    // keeps all twelve mode bits. With a mask of 022 a new name gets 0644.
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return 0666 & ~CreationMask();
}

FileFacts FactsOf(const QFileInfo& info, bool followLinks)
{
    FileFacts f;
    f.isLink = !followLinks && info.isSymLink();
    // QFileInfo::exists() follows links, so a dangling link counts as existing only through
    // isLink.
    f.exists = info.exists() || f.isLink;
    if (!f.exists)
        return f;
    if (f.isLink) {
        // The link's own facts.
        struct stat st;
        // A link keeps isFile, isDir and writable false and reports its own size; if lstat fails
        // it still exists, with size 0 and no date.
        if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0) {
            f.size = qint64(st.st_size);
            f.modified = QDateTime::fromSecsSinceEpoch(st.st_mtime);
        }
        return f;
    }
    f.isFile = info.isFile();
    f.isDir = info.isDir();
    f.writable = info.isWritable();
    f.size = info.size();
    f.modified = info.lastModified();
    return f;
}

} // namespace

CFileSystem::~CFileSystem() = default;

CFileSystem& CFileSystem::instance()
{
    return g_installed ? *g_installed : g_realFileSystem;
}

void CFileSystem::install(CFileSystem* fileSystem)
{
    g_installed = fileSystem;
}

FileFacts CFileSystem::facts(const QString& path) const
{
    return FactsOf(QFileInfo(path), false);
}

FileFacts CFileSystem::resolved(const QString& path) const
{
    return FactsOf(QFileInfo(path), true);
}

bool CFileSystem::listFiles(const QString& dir, std::vector<DirEntry>& out) const
{
    out.clear();
    const QDir d(dir);
    if (!d.exists() || !d.isReadable())
        return false;
    // Without QDir::Hidden, dot files are left out, while QDir::Files still admits links to files.
    // Unreadable files are listed too, flagged by readable.
    for (const QFileInfo& info : d.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        out.push_back(EntryOf(info));
    return true;
}

bool CFileSystem::fileEntry(const QString& dir, const QString& name, DirEntry& out) const
{
    // A hidden name is one that starts with a dot, as the listing has it.
    const QFileInfo info(QDir(dir), name);
    // isFile() follows links, matching the listing's inclusion of links to files; an empty name is
    // refused outright.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || !info.isFile())
        return false;
    out = EntryOf(info);
    return true;
}

bool CFileSystem::listDirs(const QString& dir, QStringList& out) const
{
    out.clear();
    const QDir d(dir);
    if (!d.exists() || !d.isReadable())
        return false;
    out = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    return true;
}

bool CFileSystem::listEntries(const QString& dir, std::vector<TreeEntry>& out) const
{
    out.clear();
    if (!isReadableDir(dir))
        return false;
    // QDir::System brings in pipes, sockets, devices and dangling links, which the other filters
    // omit.
    const QFileInfoList infos =
        QDir(dir).entryInfoList(QDir::Dirs | QDir::Files | QDir::Drives | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : infos) {
        // The link test comes first, so a link to a directory is a Link, not a Dir.
        const TreeEntry::Kind kind = info.isSymLink() ? TreeEntry::Link
                                     : info.isDir()   ? TreeEntry::Dir
                                     : info.isFile()  ? TreeEntry::File
                                                      : TreeEntry::Special;
        out.push_back({info.fileName(), kind});
    }
    return true;
}

bool CFileSystem::isReadableDir(const QString& dir) const
{
    const QDir d(dir);
    return d.exists() && d.isReadable();
}

bool CFileSystem::isWritableDir(const QString& dir) const
{
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

bool CFileSystem::sameFile(const QString& a, const QString& b) const
{
    std::error_code error;
    // The error_code overload does not throw; a missing path sets the error, so the answer is
    // false.
    const bool same = std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                                  QFile::encodeName(b).toStdString(), error);
    return !error && same;
}

bool CFileSystem::removeFile(const QString& path)
{
    return QFile::remove(path);
}

qint64 CFileSystem::writeBlock(QIODevice& out, const char* data, qint64 size)
{
    return out.write(data, size);
}

bool CFileSystem::setFileMode(int handle, unsigned mode)
{
    return ::fchmod(handle, mode_t(mode)) == 0;
}

bool CFileSystem::syncFolder(const QString& dir)
{
    const int handle = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    return ::close(handle) == 0 && synced;
}

CFileSystem::CopyResult CFileSystem::copyFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return CopyCantOpen;
    // Checked on the open file itself: a device or a pipe would never end.
    struct stat st;
    if (::fstat(in.handle(), &st) != 0 || !S_ISREG(st.st_mode))
        return CopyNotAFile;

    const QFileInfo targetInfo(target);
    const unsigned mode = TargetMode(target);
    // A hidden name in the target's own folder keeps the rename on one file system: for /a/b.png
    // the template is /a/.b.png.XXXXXX. Until the rename, each early return lets the destructor
    // delete this file, leaving the target untouched.
    QTemporaryFile out(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                       + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return CopyCantCreate;
    QByteArray block(kCopyBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), kCopyBlock);
        if (n < 0)
            return CopyCantRead;
        if (n == 0)
            break;
        if (writeBlock(out, block.constData(), n) != n)
            return CopyWriteFailed;
    }
    if (!out.flush())
        return CopyWriteFailed;
    // QTemporaryFile creates the file for its owner only, so the target's mode is set explicitly.
    if (!setFileMode(out.handle(), mode))
        return CopyCantSetMode;
    // The data reach the disk before the rename makes them visible under the target's name.
    if (::fsync(out.handle()) != 0)
        return CopyWriteFailed;
    // rename() replaces a link at the target, not the file it points to.
    if (std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return CopyCantReplace;
    // The temporary name no longer exists; auto-removal is turned off so the destructor leaves the
    // renamed file alone.
    out.setAutoRemove(false);
    // The new name is on the disk only once its folder is.
    return syncFolder(targetInfo.absolutePath()) ? CopyDone : CopyNotSynced;
}
