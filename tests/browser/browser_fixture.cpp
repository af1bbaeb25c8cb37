/*
 * Test helpers for the browser: patterned images, files written through the engine's codecs or Qt,
 * a sample folder full of awkward entries, and synthetic clicks. FakeFileSystem passes each call
 * on to CFileSystem unless the test has named the folder or file in one of its sets, capped the
 * disk space or set a refusal flag. BrowserTest::SetUp installs the globals and the fake file
 * system, and TearDown removes them in reverse order.
 */
#include "browser_fixture.h"

#include "engine/codecs/archive.h"
#include "engine/codecs/gif.h"
#include "engine/imageboard.h"
#include "foundation/core/global.h"
#include "foundation/core/pathutil.h"
#include "support/mouse_events.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace browsertest {

// Each channel comes from x, y and seed masked to a byte, so every seed gives a different image;
// with seed 1 the pixel at (0, 0) is (40, 70, 1).
QImage Pattern(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 7 + seed * 40) & 0xFF, (y * 5 + seed * 70) & 0xFF, ((x + y) * 3 + seed) & 0xFF);
    }
    return image;
}

bool WriteEngineFile(const QString& path, const QImage& image, int type)
{
    ImageBoard board;
    // A GIF is saved from an 8-bit indexed copy; every other type is saved from the image as
    // given.
    const QImage source = type == FileTypeGif ? image.convertToFormat(QImage::Format_Indexed8) : image;
    return board.CreateFromQImage(source, true) && board.SaveFile(path, type) == 0;
}

// Every pixel of frame f holds palette index f, so frames differ only in colour; the palette bytes
// wrap modulo 256.
bool WriteAnimatedGif(const QString& path, int width, int height, int frames)
{
    IMAGEFILEINFO info;
    info.kind = FileTypeGif;
    info.width = width;
    info.height = height;
    for (int f = 0; f < frames; ++f) {
        FRAMEINFO frame;
        frame.header.width = width;
        frame.header.height = height;
        frame.header.bitCount = 8;
        frame.colorBits = 8;
        frame.stride = int(FrameStride(width, 8));
        frame.byteCount = int64_t(frame.stride) * height;
        frame.pixels.assign(size_t(frame.byteCount), uint8_t(f));
        frame.paletteCount = 256;
        // 256 entries of 4 bytes; only the first three bytes of each are set, and the fourth stays
        // 0.
        frame.palette.assign(1024, 0);
        for (int i = 0; i < 256; ++i) {
            frame.palette[size_t(4 * i)] = uint8_t(i * 40);
            frame.palette[size_t(4 * i + 1)] = uint8_t(255 - i * 30);
            frame.palette[size_t(4 * i + 2)] = uint8_t(i * 90);
        }
        info.frames.push_back(std::move(frame));
    }
    info.frameCount = frames;
    info.frameCapacity = frames;
    info.framesToUse = frames;
    CArchive archive(path);
    // Short-circuits: if the write fails, Close is never called.
    return archive.Open(QIODevice::WriteOnly) && WriteGif(archive, info, nullptr) == 0 && archive.Close();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, just like an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The image-named entries MakeSampleFolder creates, including broken.png and link.png, without the
// hidden, backup, dangling, folder and text entries.
QStringList SampleImageNames()
{
    return {QStringLiteral("a.bmp"),   QStringLiteral("b.gif"),    QStringLiteral("broken.png"),
            QStringLiteral("c.jpg"),   QString::fromUtf8("café.png"), QStringLiteral("d.png"),
            QStringLiteral("e.xpm"),   QStringLiteral("f.xbm"),    QStringLiteral("g.pnm"),
            QStringLiteral("h.bi"),    QStringLiteral("i.jpeg"),   QStringLiteral("link.png"),
            QStringLiteral("photo.JPG")};
}

void MakeSampleFolder(const QString& dir)
{
    // The name is joined as UTF-8, so café.png keeps its accented letter.
    const auto at = [&dir](const char* name) { return dir + QLatin1Char('/') + QString::fromUtf8(name); };
    ASSERT_TRUE(Pattern(40, 30, 1).save(at("a.bmp"), "BMP"));
    ASSERT_TRUE(WriteEngineFile(at("b.gif"), Pattern(30, 40, 2), FileTypeGif));
    ASSERT_TRUE(Pattern(64, 48, 3).save(at("c.jpg"), "JPEG"));
    ASSERT_TRUE(Pattern(20, 20, 4).save(at("café.png"), "PNG"));
    ASSERT_TRUE(Pattern(50, 25, 5).save(at("d.png"), "PNG"));
    ASSERT_TRUE(Pattern(16, 16, 6).save(at("e.xpm"), "XPM"));
    ASSERT_TRUE(Pattern(24, 8, 7).convertToFormat(QImage::Format_Mono).save(at("f.xbm"), "XBM"));
    ASSERT_TRUE(Pattern(12, 18, 8).save(at("g.pnm"), "PPM"));
    ASSERT_TRUE(WriteEngineFile(at("h.bi"), Pattern(33, 21, 9), FileTypeBi));
    ASSERT_TRUE(Pattern(30, 30, 10).save(at("i.jpeg"), "JPEG"));
    ASSERT_TRUE(Pattern(60, 20, 11).save(at("photo.JPG"), "JPEG"));
    // The PNG signature and then text: 27 characters plus the literal's terminating NUL make the
    // 28 bytes.
    ASSERT_TRUE(WriteBytes(at("broken.png"), QByteArray("\x89PNG\r\n\x1a\n this is no picture", 28)));
    ASSERT_TRUE(WriteBytes(at("notes.txt"), "plain text"));
    ASSERT_TRUE(WriteBytes(at("README"), "read me"));
    ASSERT_TRUE(Pattern(8, 8, 12).save(at("photo.jpeg.bak"), "JPEG"));
    ASSERT_TRUE(Pattern(8, 8, 13).save(at(".hidden.png"), "PNG"));
    // One link to a real picture, and one to a file that does not exist.
    ASSERT_TRUE(QFile::link(at("d.png"), at("link.png")));
    ASSERT_TRUE(QFile::link(at("missing.png"), at("dangling.png")));
    ASSERT_TRUE(QDir(dir).mkpath(QStringLiteral("sub")));
    // A folder with a picture's name.
    ASSERT_TRUE(QDir(dir).mkpath(QStringLiteral("folder.png")));
    ASSERT_TRUE(Pattern(10, 10, 14).save(at("sub/inner.png"), "PNG"));
}

void Click(QWidget* viewport, const QPoint& at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The press holds the button, and the release holds none.
    testmouse::Send(viewport, QEvent::MouseButtonPress, at, button, button, modifiers);
    testmouse::Send(viewport, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
}

void DoubleClick(QWidget* viewport, const QPoint& at)
{
    // Press, release, double-click, release: the button is held in every event except the
    // releases.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        testmouse::Send(viewport, type, at, Qt::LeftButton, held);
    }
}

} // namespace browsertest

QString FakeFileSystem::Clean(const QString& dir)
{
    // Normalised, so "x/./y" and "x/y/" match the same entry in the folder sets.
    return QDir::cleanPath(dir);
}

bool FakeFileSystem::listFiles(const QString& dir, std::vector<DirEntry>& out) const
{
    // Counts every call, failing ones included.
    ++listings;
    if (unreadableDirs.contains(Clean(dir)) || unlistableDirs.contains(Clean(dir))) {
        out.clear();
        return false;
    }
    if (!CFileSystem::listFiles(dir, out))
        return false;
    for (DirEntry& e : out) {
        // Matched by bare file name in any folder; the entry is still listed, only marked
        // unreadable.
        if (unreadableFiles.contains(e.name))
            e.readable = false;
    }
    return true;
}

bool FakeFileSystem::fileEntry(const QString& dir, const QString& name, DirEntry& out) const
{
    // Only unreadableDirs applies here, so an unlistable folder still gives single entries.
    if (unreadableDirs.contains(Clean(dir)) || !CFileSystem::fileEntry(dir, name, out))
        return false;
    if (unreadableFiles.contains(name))
        out.readable = false;
    return true;
}

bool FakeFileSystem::listDirs(const QString& dir, QStringList& out) const
{
    if (unreadableDirs.contains(Clean(dir))) {
        out.clear();
        return false;
    }
    return CFileSystem::listDirs(dir, out);
}

bool FakeFileSystem::isReadableDir(const QString& dir) const
{
    return !unreadableDirs.contains(Clean(dir)) && CFileSystem::isReadableDir(dir);
}

bool FakeFileSystem::isWritableDir(const QString& dir) const
{
    return !unwritableDirs.contains(Clean(dir)) && CFileSystem::isWritableDir(dir);
}

CFileSystem::CopyResult FakeFileSystem::copyFile(const QString& source, const QString& target)
{
    // The count starts again with each copy, so diskSpace limits every copy on its own.
    m_written = 0;
    if (unreadableFiles.contains(QFileInfo(source).fileName()))
        return CopyCantOpen;
    return CFileSystem::copyFile(source, target);
}

bool FakeFileSystem::removeFile(const QString& path)
{
    return !undeletable.contains(QFileInfo(path).fileName()) && CFileSystem::removeFile(path);
}

qint64 FakeFileSystem::writeBlock(QIODevice& out, const char* data, qint64 size)
{
    // A negative diskSpace means no limit. With diskSpace 100, 80 written and a block of 50, the
    // 20 that fit are written, the count becomes 100 and -1 is returned; from then on any block
    // fails with nothing written.
    if (diskSpace >= 0 && m_written + size > diskSpace) {
        // What fits is written, then the disk is full.
        const qint64 room = diskSpace - m_written;
        if (room > 0)
            out.write(data, room);
        m_written = diskSpace;
        return -1;
    }
    m_written += size;
    return CFileSystem::writeBlock(out, data, size);
}

bool FakeFileSystem::setFileMode(int handle, unsigned mode)
{
    return !refuseFileMode && CFileSystem::setFileMode(handle, mode);
}

bool FakeFileSystem::syncFolder(const QString& dir)
{
    return !refuseFolderSync && CFileSystem::syncFolder(dir);
}

void BrowserTest::SetUp()
{
    // The fake file system is installed only after the settings and the main edit exist, and the
    // temporary folder is checked last.
    g_homeDir = testenv::programDir();
    CreateGlobalSettings();
    m_edit = std::make_unique<CMainEdit>();
    g_mainEdit = m_edit.get();
    CFileSystem::install(&m_fs);
    ASSERT_TRUE(m_dir.isValid());
}

void BrowserTest::TearDown()
{
    // The fake file system is removed first. Objects queued for deferred deletion are then
    // destroyed while the main edit and the settings still exist.
    CFileSystem::install(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_mainEdit = nullptr;
    m_edit.reset();
    DestroyGlobalSettings();
}
