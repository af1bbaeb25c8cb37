#pragma once
// The browser's one way to the file system: listing, facts, the safe copy
// and removal. Tests install a fake that refuses what root never would
// (unwritable folders, unreadable entries, a disk that fills up).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

struct FileFacts {
    bool exists = false;    // something is there, a dangling link included
    bool isLink = false;
    bool isFile = false;    // a regular file
    bool isDir = false;
    bool writable = false;
    qint64 size = 0;
    QDateTime modified;
};

// An entry of a directory as the folder tree tells them apart.
struct TreeEntry {
    enum Kind { Link, Dir, File, Special };
    QString name;
    Kind kind = File;
};

struct DirEntry {
    QString name;
    bool readable = false;
    QDateTime modified;
};

class CFileSystem {
public:
    enum CopyResult {
        CopyDone = 0,
        // Nothing was begun: the target is as it was.
        CopyNotAFile,       // the source is no regular file
        CopyCantOpen,       // the source cannot be opened
        CopyCantCreate,     // no temporary file in the target's folder
        // The copy failed on its way: the target is as it was.
        CopyCantRead,       // a read of the source failed
        CopyWriteFailed,    // a write or the final flush failed (a full disk)
        CopyCantReplace,    // the finished copy could not take the target's name
        CopyCantSetMode,    // the copy could not take its permissions
        // The target is the copy, but its folder is not on the disk.
        CopyNotSynced,
    };

    virtual ~CFileSystem();

    // The path itself: a link is not followed.
    virtual FileFacts facts(const QString& path) const;
    // What the path names, links followed.
    virtual FileFacts resolved(const QString& path) const;
    // Files (links to files included) without hidden ones, by name ignoring
    // case; false when the directory cannot be read.
    virtual bool listFiles(const QString& dir, std::vector<DirEntry>& out) const;
    // The entry listFiles would give for one name of the directory; false
    // when it would list none.
    virtual bool fileEntry(const QString& dir, const QString& name, DirEntry& out) const;
    // Sub-directories (links to directories included), the same way.
    virtual bool listDirs(const QString& dir, QStringList& out) const;
    // Every entry, the same way: links (not followed), directories, regular
    // files and anything else (pipes, sockets, devices).
    virtual bool listEntries(const QString& dir, std::vector<TreeEntry>& out) const;
    virtual bool isReadableDir(const QString& dir) const;
    virtual bool isWritableDir(const QString& dir) const;
    // The same file on the disk (device and inode), however it is named.
    virtual bool sameFile(const QString& a, const QString& b) const;
    virtual bool removeFile(const QString& path);
    // Copies a regular file into a temporary file beside the target and
    // renames it over the target, so the old target stays whole unless the
    // copy is complete, and a link at the target is replaced, never written
    // through. The copy keeps the permissions of the file it replaces (a new
    // name, or a link, gets those of any new file) and is on the disk, its
    // folder's new entry too, before CopyDone.
    virtual CopyResult copyFile(const QString& source, const QString& target);

    // The installed file system; the real one until a test installs another.
    static CFileSystem& instance();
    // Takes no ownership; nullptr restores the real one.
    static void install(CFileSystem* fileSystem);

protected:
    // One write of a copy: the count written, or -1.
    virtual qint64 writeBlock(QIODevice& out, const char* data, qint64 size);
    // The permission bits of an open file; false when they were not set.
    virtual bool setFileMode(int handle, unsigned mode);
    // Writes a folder's entries to the disk; false when that failed.
    virtual bool syncFolder(const QString& dir);
};
