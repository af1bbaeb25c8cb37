// The browser's thumbnail and the editor's open count a GIF's frames with the
// same reader: on every file of the fuzzers' corpora, each read as a GIF, the
// browser shows a thumbnail exactly when the editor opens the file, with the
// frame count of the editor's document. A "bi" file shows its frame 0 on the
// browser's roads whenever its header and that frame read whole, however the
// rest of it stands.

#include "opened_frames.h"
#include "engine/codecs/codec_support.h"

#include "browser/preview.h"
#include "engine/imageboard.h"

#include <QDirIterator>
#include <QFile>
#include <QWidget>

namespace {

using codectest::BiPlaneRecords;
using codectest::PutU32;
using codectest::U32At;
using FrameCounts = OpenedFramesTest;

QStringList CorpusFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(ORVEL_SOURCE_DIR "/fuzz"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/corpus")) && !path.endsWith(QStringLiteral(".md")))
            files << path;
    }
    files.sort();
    return files;
}

// The plane's flags word, 8 bytes into its record.
QByteArray WithPlaneFlags(QByteArray bytes, int plane, uint32_t flags)
{
    const qsizetype at = BiPlaneRecords(bytes)[size_t(plane)] + 12;
    PutU32(bytes, at, U32At(bytes, at) | flags);
    return bytes;
}

QByteArray WithCounts(QByteArray bytes, int frames, int planes)
{
    PutU32(bytes, 16, uint32_t(frames));
    PutU32(bytes, 20, uint32_t(planes));
    return bytes;
}

} // namespace

TEST_F(FrameCounts, TheBrowserCountsAsTheEditorOpensOnEveryCorpusFile)
{
    const QStringList files = CorpusFiles();
    ASSERT_GT(files.size(), 10);
    QWidget widget;
    int gifs = 0;
    for (const QString& source : files) {
        const QString path = Path(QStringLiteral("probe.gif"));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(source, path));

        const int opened = OpenedFrames(path);

        PreviewInfo info;
        const QPixmap thumbnail = MakeThumbnail(&widget, path, -1, CGeoSize(48, 48), &info);
        EXPECT_EQ(thumbnail.isNull() ? 0 : info.frames, opened) << source.toStdString();
        gifs += opened > 0;
    }
    // The corpora hold GIF files that open, not only files both refuse.
    EXPECT_GT(gifs, 5);
}

// Five frames, the third with an alpha plane: records 0, 1, 2 (flagged), its
// alpha 3, then 4 and 5. The editor opens only a file read whole; the
// thumbnail and the contact sheet need only the header and frame 0, and
// report the frame count the header declares.
TEST_F(FrameCounts, TheBrowserAndTheSheetShowFrameZeroOfABiFileWhoseStartReadsWhole)
{
    ImageBoard document;
    codectest::MakeDocument(document);
    const QByteArray whole = codectest::WriteBiBytes(document);
    const std::vector<qsizetype> records = BiPlaneRecords(whole);
    ASSERT_EQ(records.size(), 6u);
    const struct {
        const char* name;
        QByteArray bytes;
        int opened;   // the editor's frames; 0: refused
        int shown;    // the browser's frames; 0: no thumbnail
    } files[] = {
        {"whole", whole, 5, 5},
        // An alpha plane flagged as having one of its own.
        {"chain of channel flags", WithPlaneFlags(whole, 3, 1), 0, 5},
        {"last plane flagged", WithPlaneFlags(whole, 5, 1), 0, 5},
        {"flagged before an image plane", WithPlaneFlags(whole, 1, 1), 0, 5},
        {"more frames than it holds", WithCounts(whole, 6, 7), 0, 6},
        {"fewer frames than it holds", WithCounts(whole, 4, 6), 0, 4},
        {"planes that make no frame count", WithCounts(whole, 5, 5), 0, 5},
        {"cut in its last record", whole.left(whole.size() - 10), 0, 5},
        {"only its first frame", whole.left(records[1]), 0, 5},
        {"cut in its first frame", whole.left(records[1] - 1), 0, 0},
        {"only its header", whole.left(records[0]), 0, 0},
    };
    QWidget widget;
    for (const auto& file : files) {
        const QString path = Path(QStringLiteral("probe.bi"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file.bytes);
        out.close();

        EXPECT_EQ(OpenedFrames(path), file.opened) << file.name;
        PreviewInfo info;
        const QPixmap thumbnail = MakeThumbnail(&widget, path, -1, CGeoSize(48, 48), &info);
        EXPECT_EQ(thumbnail.isNull() ? 0 : info.frames, file.shown) << file.name;
        EXPECT_EQ(!LoadSheetImage(path).isNull(), file.shown > 0) << file.name;
    }
}
