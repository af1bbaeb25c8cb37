#pragma once
// Settings, editor state, scripted UiServices and a temporary folder for each
// browser test; generated picture files of every readable type; and a file
// system that refuses what root never would.

#include "browser/filesystem.h"
#include "editor/browserhost.h"
#include "editor/mainedit.h"
#include "foundation/core/homedir.h"
#include "foundation/core/settings.h"
#include "support/scripted_ui.h"
#include "support/test_environment.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace browsertest {

// A picture whose pixels differ in every row and column.
QImage Pattern(int width, int height, int seed = 0);
// Through the engine's writers: type 1 "bi", 5 GIF (the picture is reduced to
// a palette first).
bool WriteEngineFile(const QString& path, const QImage& image, int type);
// A GIF of frames pictures of width x height, each a plain colour.
bool WriteAnimatedGif(const QString& path, int width, int height, int frames);
bool WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

// The names of the sample folder that the filter admits, in the listing's
// order (by name ignoring case).
QStringList SampleImageNames();
// The sample folder: one picture of each readable type, a broken picture, a
// non-image, a subfolder, a hidden picture, a link to a picture and a name
// outside ASCII.
void MakeSampleFolder(const QString& dir);

// Presses and releases with a button and modifiers at a point of a widget's
// viewport (as QTest does not for every button).
void Click(QWidget* viewport, const QPoint& at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Press, release, double click and release, as a real double click comes.
void DoubleClick(QWidget* viewport, const QPoint& at);

} // namespace browsertest

// A file system with refusals injected by path.
class FakeFileSystem : public CFileSystem {
public:
    QSet<QString> unwritableDirs;
    QSet<QString> unreadableDirs;
    // Folders whose listing is refused while their files stay reachable by
    // name (read permission off, search permission on).
    QSet<QString> unlistableDirs;
    QSet<QString> unreadableFiles;   // names in any folder: not listed as readable, not opened as a copy's source
    QSet<QString> undeletable;       // names in any folder
    // Writes fail once this many bytes of a copy are written (a full disk); -1 never.
    qint64 diskSpace = -1;
    // A copy cannot take its source's permissions; a folder's entries cannot be synced.
    bool refuseFileMode = false;
    bool refuseFolderSync = false;
    // How many times a folder's files were listed.
    mutable int listings = 0;

    bool listFiles(const QString& dir, std::vector<DirEntry>& out) const override;
    bool fileEntry(const QString& dir, const QString& name, DirEntry& out) const override;
    bool listDirs(const QString& dir, QStringList& out) const override;
    bool isReadableDir(const QString& dir) const override;
    bool isWritableDir(const QString& dir) const override;
    CopyResult copyFile(const QString& source, const QString& target) override;
    bool removeFile(const QString& path) override;

protected:
    qint64 writeBlock(QIODevice& out, const char* data, qint64 size) override;
    bool setFileMode(int handle, unsigned mode) override;
    bool syncFolder(const QString& dir) override;

private:
    static QString Clean(const QString& dir);
    qint64 m_written = 0;
};

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    CMainEdit& edit() { return *m_edit; }

    ScopedScriptedUi m_scripted;
    FakeFileSystem m_fs;
    QTemporaryDir m_dir;
    std::unique_ptr<CMainEdit> m_edit;
    // The program's host of the browser, over the editor state above.
    CEditorBrowserHost m_host;
};
