// Copy, paste and delete of files: the contents of both folders are checked
// after every case, and nothing may be lost in any of them.

#include "browser_fixture.h"

#include "browser/dlgover.h"
#include "browser/libfile.h"
#include "foundation/core/global.h"
#include "foundation/ui/qtuiservices.h"
#include "support/locale_kind.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace browsertest;

namespace {

// What a folder holds: each name with its bytes, or "->" and the target of a link.
using Snapshot = std::map<QString, QByteArray>;

Snapshot Take(const QString& dir)
{
    Snapshot s;
    const QDir d(dir);
    for (const QFileInfo& info : d.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        s[info.fileName()] = info.isSymLink() ? "->" + QFile::encodeName(info.symLinkTarget())
                                              : ReadBytes(info.absoluteFilePath());
    }
    return s;
}

// Answers the overwrite question by pressing one of its buttons.
std::function<int(QDialog*)> Press(const char* button)
{
    return [button](QDialog* dialog) {
        auto* b = dialog->findChild<QPushButton*>(QLatin1String(button));
        if (!b)
            return int(QDialog::Rejected);
        b->click();
        return dialog->QDialog::result();
    };
}

std::function<int(QDialog*)> CloseBox()
{
    return [](QDialog*) { return int(QDialog::Rejected); };
}

class Paste : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        source = path("src");
        target = path("dst");
        outside = path("outside");
        for (const QString& d : {source, target, outside})
            ASSERT_TRUE(QDir().mkpath(d));
        for (const char* name : {"x.png", "y.png", "z.png"})
            ASSERT_TRUE(WriteBytes(At(source, name), QByteArray("SRC-") + name));
        list = std::make_unique<CLibFile>(nullptr, QStringLiteral("Files"));
        list->setExtensionFilter(CLibFile::ViewLargeIcon);
    }
    void TearDown() override
    {
        list.reset();
        BrowserTest::TearDown();
    }

    static QString At(const QString& dir, const char* name) { return dir + QLatin1Char('/') + QString::fromUtf8(name); }
    void Clip(const QStringList& paths)
    {
        QGuiApplication::clipboard()->setText(paths.join(QLatin1Char('|')) + QLatin1Char('|'));
    }
    QStringList Sources() const { return {At(source, "x.png"), At(source, "y.png"), At(source, "z.png")}; }
    void PasteInto(const QString& dir)
    {
        list->setDirectory(dir);
        list->pasteFilesFromClipboard();
    }
    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->itemName(i);
        return names;
    }

    QString source, target, outside;
    std::unique_ptr<CLibFile> list;
};

const Snapshot kSources = {{"x.png", "SRC-x.png"}, {"y.png", "SRC-y.png"}, {"z.png", "SRC-z.png"}};

} // namespace

TEST_F(Paste, NewNamesAreCopiedByteForByte)
{
    Clip(Sources());
    PasteInto(target);
    EXPECT_EQ(Take(target), kSources);
    EXPECT_EQ(Take(source), kSources);
    EXPECT_EQ(m_scripted.ui.dialogsRun, 0);
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
    // The new files join the list at once.
    EXPECT_EQ(list->count(), 3);
}

TEST_F(Paste, ExistingTargetsFollowEachAnswer)
{
    const struct {
        const char* what;
        std::vector<std::function<int(QDialog*)>> answers;
        int asked;
        Snapshot after;
    } cases[] = {
        {"overwrite, then overwrite", {Press("OVERBUTTON"), Press("OVERBUTTON")}, 2, kSources},
        {"overwrite all", {Press("OVERALLBUTTON")}, 1, kSources},
        {"skip asks again", {Press("SKIPBUTTON"), Press("SKIPBUTTON")}, 2,
         {{"x.png", "OLD-x"}, {"y.png", "SRC-y.png"}, {"z.png", "OLD-z"}}},
        {"skip all still copies new names", {Press("SKIPALLBUTTON")}, 1,
         {{"x.png", "OLD-x"}, {"y.png", "SRC-y.png"}, {"z.png", "OLD-z"}}},
        {"stop ends the paste", {Press("CANCELBUTTON")}, 1, {{"x.png", "OLD-x"}, {"z.png", "OLD-z"}}},
        {"closing skips and asks again", {CloseBox(), Press("OVERBUTTON")}, 2,
         {{"x.png", "OLD-x"}, {"y.png", "SRC-y.png"}, {"z.png", "SRC-z.png"}}},
    };
    for (const auto& c : cases) {
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        ASSERT_TRUE(WriteBytes(At(target, "x.png"), "OLD-x"));
        ASSERT_TRUE(WriteBytes(At(target, "z.png"), "OLD-z"));
        m_scripted.ui.dialogsRun = 0;
        m_scripted.ui.dialogs.clear();
        for (const auto& a : c.answers)
            m_scripted.ui.dialogs.push_back(a);
        Clip(Sources());
        list->setDirectory(QString());
        PasteInto(target);
        EXPECT_EQ(m_scripted.ui.dialogsRun, c.asked) << c.what;
        EXPECT_EQ(Take(target), c.after) << c.what;
        EXPECT_EQ(Take(source), kSources) << c.what;
    }
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
}

TEST_F(Paste, QuestionShowsBothFilesDatesAndSizes)
{
    ASSERT_TRUE(WriteBytes(At(target, "x.png"), "OLDER"));
    QString sourceText, targetText, targetSize;
    m_scripted.ui.dialogs.push_back([&](QDialog* d) {
        sourceText = d->findChild<QLabel*>(QStringLiteral("SOURCEPATH"))->text();
        targetText = d->findChild<QLabel*>(QStringLiteral("TARGETPATH"))->text();
        targetSize = d->findChild<QLabel*>(QStringLiteral("TARGETSIZE"))->text();
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("SOURCESIZE"))->text(), QStringLiteral("9"));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("TARGETDATE"))->text(),
                  QFileInfo(At(target, "x.png")).lastModified().toString());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("ZARNE"));
        EXPECT_EQ(d->size(), QSize(540, 172));
        return int(QDialog::Rejected);
    });
    Clip({At(source, "x.png")});
    PasteInto(target);
    EXPECT_EQ(sourceText, At(source, "x.png"));
    EXPECT_EQ(targetText, At(target, "x.png"));
    EXPECT_EQ(targetSize, QStringLiteral("5"));

    // A link at the target shows the file it names; a dangling one shows no date and size 0.
    ASSERT_TRUE(WriteBytes(At(outside, "named"), "NAMED-BY-LINK"));
    ASSERT_TRUE(QFile::link(At(outside, "named"), At(target, "y.png")));
    ASSERT_TRUE(QFile::link(At(outside, "nothing-yet"), At(target, "z.png")));
    QStringList shown;
    for (int i = 0; i < 2; ++i) {
        m_scripted.ui.dialogs.push_back([&shown](QDialog* d) {
            shown << d->findChild<QLabel*>(QStringLiteral("TARGETDATE"))->text() + QLatin1Char('|')
                         + d->findChild<QLabel*>(QStringLiteral("TARGETSIZE"))->text();
            return int(QDialog::Rejected);
        });
    }
    Clip({At(source, "y.png"), At(source, "z.png")});
    PasteInto(target);
    EXPECT_EQ(shown, (QStringList{QFileInfo(At(outside, "named")).lastModified().toString() + QStringLiteral("|13"),
                                  QStringLiteral("|0")}));
}

// A file pasted onto itself would be emptied by the copy.
TEST_F(Paste, TheSameFileUnderAnyNameIsLeftAlone)
{
    ASSERT_TRUE(QFile::link(source, At(outside, "alias")));
    ASSERT_EQ(::link(QFile::encodeName(At(source, "z.png")).constData(),
                     QFile::encodeName(At(outside, "z.png")).constData()), 0);
    Clip({At(source, "x.png"), source + QStringLiteral("/./y.png"), source + QStringLiteral("//x.png"),
          At(outside, "alias") + QStringLiteral("/y.png"), At(outside, "z.png")});
    PasteInto(source);
    EXPECT_EQ(Take(source), kSources);
    EXPECT_EQ(m_scripted.ui.dialogsRun, 0);
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
}

// A link in the target folder is replaced by the copy; what it points to is
// never written.
TEST_F(Paste, LinksAtTheTargetAreReplacedNotFollowed)
{
    ASSERT_TRUE(WriteBytes(At(outside, "victim"), "OUTSIDE"));
    ASSERT_TRUE(QFile::link(At(outside, "victim"), At(target, "x.png")));
    ASSERT_TRUE(QFile::link(At(outside, "nothing-yet"), At(target, "y.png")));
    m_scripted.ui.dialogs.push_back(Press("OVERALLBUTTON"));
    Clip(Sources());
    PasteInto(target);
    EXPECT_EQ(Take(outside), (Snapshot{{"victim", "OUTSIDE"}}));
    EXPECT_EQ(Take(target), kSources);
    EXPECT_FALSE(QFileInfo(At(target, "x.png")).isSymLink());
    EXPECT_EQ(m_scripted.ui.dialogsRun, 1);
}

TEST_F(Paste, UnwritableFolderWarnsForEachFileAndCopiesNothing)
{
    ASSERT_TRUE(WriteBytes(At(target, "keep.png"), "KEEP"));
    m_fs.unwritableDirs.insert(QDir::cleanPath(target));
    Clip(Sources());
    PasteInto(target);
    ASSERT_EQ(m_scripted.ui.warnings.size(), 3u);
    EXPECT_EQ(m_scripted.ui.warnings[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(m_scripted.ui.warnings[0].text, QStringLiteral("PERMISSION"));
    EXPECT_EQ(Take(target), (Snapshot{{"keep.png", "KEEP"}}));
    EXPECT_EQ(Take(source), kSources);
}

TEST_F(Paste, FullDiskKeepsTheOldTargetAndSaysSo)
{
    ASSERT_TRUE(WriteBytes(At(target, "x.png"), "OLD-x"));
    m_fs.diskSpace = 4;
    m_scripted.ui.dialogs.push_back(Press("OVERALLBUTTON"));
    Clip(Sources());
    PasteInto(target);
    // Nothing half-written, no temporary file left behind.
    EXPECT_EQ(Take(target), (Snapshot{{"x.png", "OLD-x"}}));
    ASSERT_EQ(m_scripted.ui.warnings.size(), 1u);
    const QString text = m_scripted.ui.warnings[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("SIDS_PASTE_FAILED"))) << qPrintable(text);
    for (const QString& s : Sources())
        EXPECT_TRUE(text.contains(s)) << qPrintable(s);
    EXPECT_TRUE(text.contains(QStringLiteral("SIDS_COPY_WRITE_FAILED")));
}

// As a file written in place: an overwritten file keeps its permissions, a
// new name (and a link replaced) gets those of any new file under the mask
// the process has at the time; the source's own do not travel.
TEST_F(Paste, CopiesKeepTheTargetsPermissionsOrTakeThoseOfANewFile)
{
    ASSERT_EQ(::chmod(QFile::encodeName(At(source, "x.png")).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(At(source, "y.png")).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(At(source, "z.png")).constData(), 0700), 0);
    const auto mode = [](const QString& file) {
        struct stat st;
        return ::lstat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    const struct {
        mode_t mask;
        unsigned made;
    } cases[] = {{022, 0644}, {027, 0640}, {002, 0664}};
    for (const auto& c : cases) {
        QDir(target).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(target));
        ASSERT_TRUE(WriteBytes(At(target, "x.png"), "OLD-x"));
        ASSERT_EQ(::chmod(QFile::encodeName(At(target, "x.png")).constData(), 0604), 0);
        ASSERT_TRUE(WriteBytes(At(outside, "victim"), "OUTSIDE"));
        ASSERT_EQ(::chmod(QFile::encodeName(At(outside, "victim")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(At(outside, "victim"), At(target, "z.png")));
        const mode_t mask = ::umask(c.mask);
        m_scripted.ui.dialogs.push_back(Press("OVERALLBUTTON"));
        Clip(Sources());
        list->setDirectory(QString());
        PasteInto(target);
        ::umask(mask);
        EXPECT_EQ(Take(target), kSources) << c.mask;
        EXPECT_EQ(mode(At(target, "x.png")), 0604u) << c.mask;
        EXPECT_EQ(mode(At(target, "y.png")), c.made) << c.mask;
        EXPECT_EQ(mode(At(target, "z.png")), c.made) << c.mask;
        EXPECT_EQ(mode(At(outside, "victim")), 0600u) << c.mask;
    }
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
}

// A copy that cannot take its permissions is not put in place; one whose
// folder cannot be synced is in place but may not survive a crash. Either is
// said like any other failure on the way.
TEST_F(Paste, PermissionsOrAFolderNotSyncedAreReportedLikeAFailedCopy)
{
    const struct {
        const char* name;
        bool refuseMode;
        bool refuseSync;
        const char* key;
        Snapshot after;
        int listed;
    } cases[] = {
        {"mode", true, false, "SIDS_COPY_CANT_SET_MODE", {{"x.png", "OLD-x"}}, 1},
        {"sync", false, true, "SIDS_COPY_NOT_SYNCED", kSources, 3},
    };
    for (const auto& c : cases) {
        const QString dir = path(QLatin1String(c.name));
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(WriteBytes(At(dir, "x.png"), "OLD-x"));
        m_fs.refuseFileMode = c.refuseMode;
        m_fs.refuseFolderSync = c.refuseSync;
        m_scripted.ui.warnings.clear();
        m_scripted.ui.dialogs.push_back(Press("OVERALLBUTTON"));
        Clip(Sources());
        PasteInto(dir);
        // No temporary file is left behind.
        EXPECT_EQ(Take(dir), c.after) << c.name;
        EXPECT_EQ(list->count(), c.listed) << c.name;
        ASSERT_EQ(m_scripted.ui.warnings.size(), 1u) << c.name;
        const QString text = m_scripted.ui.warnings[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("SIDS_PASTE_FAILED"))) << qPrintable(text);
        EXPECT_EQ(text.count(QLatin1String(c.key)), 3) << qPrintable(text);
        for (const QString& s : Sources())
            EXPECT_TRUE(text.contains(s)) << qPrintable(s);
    }
    EXPECT_EQ(Take(source), kSources);
}

// Pieces that name no regular file by an absolute path are passed over, as
// is a source that is gone or cannot be opened: nothing is copied for them
// and nothing is said.
TEST_F(Paste, OnlyAbsolutePathsOfRegularFilesAreCopiedAndTheRestPassedOverQuietly)
{
    Clip({QStringLiteral("/dev/zero"), QStringLiteral("x.png"), source + QLatin1Char('/'), source + QStringLiteral("/."),
          source + QStringLiteral("/.."), At(source, "gone.png"), outside, At(source, "y.png")});
    PasteInto(target);
    EXPECT_EQ(Take(target), (Snapshot{{"y.png", "SRC-y.png"}}));
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
    EXPECT_EQ(m_scripted.ui.dialogsRun, 0);
    EXPECT_TRUE(QFileInfo(outside).isDir());

    // A source that is gone still meets the question of a name the folder
    // holds; whatever the answer, the old file stays.
    ASSERT_TRUE(WriteBytes(At(target, "gone.png"), "OLD-gone"));
    m_fs.unreadableFiles.insert(QStringLiteral("z.png"));
    m_scripted.ui.dialogs.push_back(Press("OVERBUTTON"));
    Clip({At(source, "gone.png"), At(source, "z.png"), At(source, "x.png")});
    PasteInto(target);
    EXPECT_EQ(m_scripted.ui.dialogsRun, 1);
    EXPECT_EQ(Take(target), (Snapshot{{"gone.png", "OLD-gone"}, {"x.png", "SRC-x.png"}, {"y.png", "SRC-y.png"}}));
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
    EXPECT_EQ(Take(source), kSources);
}

// Each file copied is in the list before the next question is asked.
TEST_F(Paste, EachCopiedFileJoinsTheListAtOnce)
{
    ASSERT_TRUE(WriteBytes(At(target, "y.png"), "OLD-y"));
    ASSERT_TRUE(WriteBytes(At(target, "z.png"), "OLD-z"));
    list->setDirectory(target);
    ASSERT_EQ(list->count(), 2);
    const int listings = m_fs.listings;
    std::vector<int> listed;
    for (int i = 0; i < 2; ++i) {
        m_scripted.ui.dialogs.push_back([this, &listed](QDialog* dialog) {
            listed.push_back(list->count());
            return Press("OVERBUTTON")(dialog);
        });
    }
    Clip(Sources());
    list->pasteFilesFromClipboard();
    EXPECT_EQ(listed, (std::vector<int>{3, 3}));
    EXPECT_EQ(Take(target), kSources);
    // Each copied file joins alone: the folder is listed once more, when the
    // paste ends, not once for each file.
    EXPECT_EQ(m_fs.listings, listings + 1);
}

// What else changed in the folder while it was shown appears after a paste
// as a rescan after each copy shows it: a file gone is dropped, one added
// elsewhere is listed.
TEST_F(Paste, APasteEndsWithTheFolderAsARescanShowsIt)
{
    ASSERT_TRUE(WriteBytes(At(target, "a.png"), "OLD-a"));
    ASSERT_TRUE(WriteBytes(At(target, "b.png"), "OLD-b"));
    list->setDirectory(target);
    ASSERT_EQ(list->count(), 2);
    ASSERT_TRUE(QFile::remove(At(target, "a.png")));
    ASSERT_TRUE(WriteBytes(At(target, "c.png"), "NEW-c"));
    Clip({At(source, "x.png")});
    list->pasteFilesFromClipboard();
    EXPECT_EQ(Listed(), (QStringList{"b.png", "c.png", "x.png"}));

    // A paste that copies nothing leaves the list as it is.
    ASSERT_TRUE(WriteBytes(At(target, "d.png"), "NEW-d"));
    Clip({At(source, "missing.png")});
    list->pasteFilesFromClipboard();
    EXPECT_EQ(list->count(), 3);
}

// A paste into a folder that can be written and searched but not listed
// ends with the files still there and the copies: only a file gone is
// dropped, and the folder is rescanned only then.
TEST_F(Paste, APasteIntoAFolderThatCannotBeListedKeepsItsFiles)
{
    ASSERT_TRUE(WriteBytes(At(target, "a.png"), "OLD-a"));
    ASSERT_TRUE(WriteBytes(At(target, "b.png"), "OLD-b"));
    list->setDirectory(target);
    ASSERT_EQ(list->count(), 2);
    m_fs.unlistableDirs.insert(QDir::cleanPath(target));
    ASSERT_TRUE(QFile::remove(At(target, "a.png")));
    Clip({At(source, "x.png")});
    list->pasteFilesFromClipboard();
    EXPECT_EQ(Take(target), (Snapshot{{"b.png", "OLD-b"}, {"x.png", "SRC-x.png"}}));
    EXPECT_EQ(Listed(), (QStringList{"b.png", "x.png"}));

    // Nothing else changed: the one look at the folder after the copies.
    const int listings = m_fs.listings;
    Clip({At(source, "y.png")});
    list->pasteFilesFromClipboard();
    EXPECT_EQ(Listed(), (QStringList{"b.png", "x.png", "y.png"}));
    EXPECT_EQ(m_fs.listings, listings + 1);
}

// A copied file joins the list as a rescan would list it: a hidden name or
// one the filter does not pass is copied but not listed.
TEST_F(Paste, EachCopiedFileIsListedAsARescanListsIt)
{
    for (const char* name : {".hidden.png", "notes.txt", "UPPER.PNG", "w.png"})
        ASSERT_TRUE(WriteBytes(At(source, name), name));
    ASSERT_TRUE(WriteBytes(At(target, "a.png"), "OLD-a"));
    list->setDirectory(target);
    Clip({At(source, "y.png"), At(source, ".hidden.png"), At(source, "notes.txt"), At(source, "UPPER.PNG"),
          At(source, "w.png")});
    list->pasteFilesFromClipboard();
    EXPECT_EQ(Take(target).size(), 6u);
    const QStringList listed = Listed();
    EXPECT_EQ(listed, (QStringList{"UPPER.PNG", "a.png", "w.png", "y.png"}));
    list->rescanDirectory();
    EXPECT_EQ(Listed(), listed);
}

TEST_F(Paste, LargeEmptyAndNonAsciiFilesRoundTrip)
{
    QByteArray big(1024 * 1024 + 1, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((i * 131) >> 3);
    ASSERT_TRUE(WriteBytes(At(source, "big.png"), big));
    ASSERT_TRUE(WriteBytes(At(source, "empty.png"), QByteArray()));
    ASSERT_TRUE(WriteBytes(At(source, "\xc3\xa9t\xc3\xa9.png"), "ETE"));
    // Copied from the list of the source folder, as the user does.
    list->setDirectory(source);
    list->selectItems(CBmpList::SelectAll, false);
    list->copyFilesToClipboard();
    PasteInto(target);
    Snapshot expected = Take(source);
    EXPECT_EQ(expected.size(), 6u);
    EXPECT_EQ(Take(target), expected);
    EXPECT_EQ(ReadBytes(At(target, "big.png")), big);
}

TEST_F(Paste, ClipboardHoldsPathsEachFollowedByABar)
{
    list->setDirectory(source);
    list->copyFilesToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              At(source, "x.png") + "|" + At(source, "y.png") + "|" + At(source, "z.png") + "|");
    list->toggleItem(1, false);
    list->copyFilesToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), At(source, "y.png") + "|");

    const struct {
        QString text;
        bool can;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("some words"), false},
        {At(source, "x.png"), true},                  // no bar: one path
        {At(source, "x.png") + "|/nowhere|", true},
        {QStringLiteral("/nowhere|") + At(source, "x.png"), false},
        {QStringLiteral("/dev/zero|"), false},
        {source + "|", false},
        {QStringLiteral("x.png|"), false},
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(c.text);
        EXPECT_EQ(list->canPaste(), c.can) << qPrintable(c.text);
    }
}

// The clipboard holds the paths as text other programs read: a name outside
// ASCII goes there as it is, and a path another program put there pastes.
TEST_F(Paste, TheClipboardHoldsTheNamesAsOtherProgramsReadThem)
{
    ASSERT_TRUE(WriteBytes(At(source, "\xc3\xa9t\xc3\xa9.png"), "ETE"));
    list->setDirectory(source);
    list->selectItems(CBmpList::SelectNone, false);
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemName(i) == QStringLiteral("\u00e9t\u00e9.png"))
            list->toggleItem(i, false);
    }
    list->copyFilesToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), source + QStringLiteral("/\u00e9t\u00e9.png|"));

    QGuiApplication::clipboard()->setText(source + QStringLiteral("/\u00e9t\u00e9.png|"));
    EXPECT_TRUE(list->canPaste());
    PasteInto(target);
    EXPECT_EQ(ReadBytes(At(target, "\xc3\xa9t\xc3\xa9.png")), QByteArray("ETE"));
}

// Sizes past four gigabytes are shown whole (a sparse file takes no room).
TEST_F(Paste, TheQuestionShowsSizesPastFourGigabytes)
{
    QFile big(At(target, "x.png"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(5) << 30));
    big.close();
    QString shown;
    m_scripted.ui.dialogs.push_back([&shown](QDialog* d) {
        shown = d->findChild<QLabel*>(QStringLiteral("TARGETSIZE"))->text();
        return int(QDialog::Rejected);
    });
    Clip({At(source, "x.png")});
    PasteInto(target);
    EXPECT_EQ(shown, QStringLiteral("5368709120"));
    EXPECT_EQ(QFileInfo(At(target, "x.png")).size(), qint64(5) << 30);
}

TEST_F(Paste, RealDialogAnswersThroughItsButtons)
{
    ASSERT_TRUE(WriteBytes(At(target, "x.png"), "OLD-x"));
    QtUiServices real;
    UiServices::install(&real);
    int pressed = 0;
    std::function<void()> press = [&] {
        auto* dialog = qobject_cast<CDlgOver*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, press);
            return;
        }
        ++pressed;
        dialog->findChild<QPushButton*>(QStringLiteral("SKIPBUTTON"))->click();
    };
    QTimer::singleShot(0, press);
    Clip(Sources());
    PasteInto(target);
    UiServices::install(&m_scripted.ui);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Take(target), (Snapshot{{"x.png", "OLD-x"}, {"y.png", "SRC-y.png"}, {"z.png", "SRC-z.png"}}));
}

// Keys typed into the real question: Return at once overwrites, the
// answer Tab moves the focus to is the one Return presses.
TEST_F(Paste, ReturnInTheRealDialogPressesTheFocusedAnswer)
{
    for (const char* name : {"x.png", "y.png", "z.png"})
        ASSERT_TRUE(WriteBytes(At(target, name), QByteArray("OLD-") + name));
    QtUiServices real;
    UiServices::install(&real);
    const std::vector<int> tabs{0, 2, 0};   // Overwrite, Skip, Overwrite
    size_t asked = 0;
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<CDlgOver*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->focusWidget()) {
            QTimer::singleShot(10, answer);
            return;
        }
        for (int i = 0; i < tabs[asked]; ++i)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Return left question " << asked << " open";
            dialog->reject();
        }
        if (++asked < tabs.size())
            QTimer::singleShot(0, answer);
    };
    QTimer::singleShot(0, answer);
    Clip(Sources());
    PasteInto(target);
    UiServices::install(&m_scripted.ui);
    EXPECT_EQ(asked, tabs.size());
    EXPECT_EQ(Take(target), (Snapshot{{"x.png", "SRC-x.png"}, {"y.png", "OLD-y.png"}, {"z.png", "SRC-z.png"}}));
}

TEST_F(Paste, DeleteAsksFirstAndRemovesOnlyTheSelectedFiles)
{
    list->setDirectory(source);
    list->deleteFiles();
    EXPECT_TRUE(m_scripted.ui.questions.empty());   // nothing selected
    list->toggleItem(0, false);
    list->toggleItem(2, false);
    m_scripted.ui.answers.push_back(UiServices::No);
    list->deleteFiles();
    ASSERT_EQ(m_scripted.ui.questions.size(), 1u);
    EXPECT_TRUE(m_scripted.ui.questions[0].text.startsWith(QStringLiteral("SIDS_DELETE_FILES")));
    EXPECT_TRUE(m_scripted.ui.questions[0].text.contains(QStringLiteral("x.png\nz.png")));
    EXPECT_EQ(Take(source), kSources);

    m_fs.undeletable.insert(QStringLiteral("z.png"));
    m_scripted.ui.answers.push_back(UiServices::Yes);
    list->deleteFiles();
    EXPECT_EQ(Take(source), (Snapshot{{"y.png", "SRC-y.png"}, {"z.png", "SRC-z.png"}}));
    // The file that stayed keeps its item, still selected; nothing is said.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemName(1), QStringLiteral("z.png"));
    EXPECT_TRUE(list->isItemSelected(1));
    EXPECT_FALSE(list->isItemSelected(0));
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
}

// The clipboard holds the paths as text, not as their local bytes: another
// program reads names outside ASCII as they are, and a path it copied pastes,
// under either locale kind.
TEST_F(Paste, PathsOutsideAsciiAreTheirOwnCharactersOnTheClipboard)
{
    for (const int kind : {int(CGlobal::LocaleDefault), int(CGlobal::LocaleKorean)}) {
        LocaleKind locale(kind);
        const QString dir = path(QString("names%1").arg(kind));
        ASSERT_TRUE(QDir().mkpath(dir));
        for (const char* name : {"\xc3\xa9t\xc3\xa9.png", "\xed\x95\x9c\xea\xb8\x80.png"})
            ASSERT_TRUE(WriteBytes(At(dir, name), name));
        list->setDirectory(dir);
        list->copyFilesToClipboard();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  At(dir, "\xc3\xa9t\xc3\xa9.png") + "|" + At(dir, "\xed\x95\x9c\xea\xb8\x80.png") + "|")
            << kind;

        const QString into = path(QString("into%1").arg(kind));
        ASSERT_TRUE(QDir().mkpath(into));
        Clip({At(dir, "\xed\x95\x9c\xea\xb8\x80.png")});
        list->setDirectory(into);
        EXPECT_TRUE(list->canPaste()) << kind;
        list->pasteFilesFromClipboard();
        EXPECT_EQ(Take(into), (Snapshot{{QString::fromUtf8("\xed\x95\x9c\xea\xb8\x80.png"), "\xed\x95\x9c\xea\xb8\x80.png"}}))
            << kind;
    }
}
