// The browser's thumbnail and the editor's open count a GIF's frames with the
// same reader: on every file of the fuzzers' corpora, each read as a GIF, the
// browser shows a thumbnail exactly when the editor opens the file, with the
// frame count of the editor's document.

#include "opened_frames.h"

#include "browser/preview.h"

#include <QDirIterator>
#include <QFile>
#include <QWidget>

namespace {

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
