/*
 * Tests showHelp, which writes a selector page, help/contextid.htm under g_homeDir, pointing a
 * frame at the requested page. It then starts a browser program on help/index.htm, falls back to
 * opening that file as a URL, and warns if both fail. The fixture points g_homeDir at a fresh
 * temporary folder with an empty help subfolder and installs a scripted UI that records started
 * programs, opened URLs and warnings; its switches decide whether starting or opening succeeds.
 * The failure paths use a locked folder and a file size limit, and a final test scans the sources
 * for showHelp literals and checks that each page and anchor ships with the help.
 */
#include "foundation/core/homedir.h"
#include "foundation/ui/helplauncher.h"
#include "support/locked_folder.h"
#include "support/scripted_ui.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Writes past the size fail (EFBIG) instead of raising SIGXFSZ, until the end of the scope.
class FileSizeLimit {
public:
    // Saves the current limit and the SIGXFSZ handler before changing either, so the destructor
    // can restore both. Only the soft limit is lowered and the hard limit is kept, so raising it
    // again later needs no privilege.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Restores the saved limit and handler.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Not copyable: a copy would restore the limit and handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class HelpLauncher : public ::testing::Test {
protected:
    void SetUp() override
    {
        // showHelp reads the global g_homeDir, so each test points it at its own folder. The help
        // subfolder must exist for the selector to be written there.
        g_homeDir = m_dir.path();
        QDir(m_dir.path()).mkdir(QStringLiteral("help"));
    }
    QByteArray Selector() const
    {
        // Reads the selector back; a missing or unreadable file gives an empty array, which fails
        // the content checks.
        QFile f(m_dir.path() + QStringLiteral("/help/contextid.htm"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Members are constructed in declaration order, so the scripted UI is in place before the
    // folder exists and is destroyed after it.
    ScopedScriptedUi m_scripted;
    QTemporaryDir m_dir;
};

TEST_F(HelpLauncher, WritesTheSelectorAndStartsTheBrowser)
{
    // The reference, query and anchor included, is copied verbatim into the script after html/.
    ASSERT_TRUE(showHelp(QStringLiteral("image05.htm?#level")));
    const QByteArray expected = "<html>\n<head>\n<title></title>\n\n<script language=\"javascript\">\n"
                                "function setContext() {\nparent.right.location=\"html/image05.htm?#level\";\n"
                                "}\n</script>\n</head>\n"
                                "<body bgcolor=\"#e7e7e7\" marginwidth=\"0\" marginheight=\"0\" "
                                "onLoad=\"setContext()\" >\n</body>\n</html>\n";
    EXPECT_EQ(Selector(), expected);
    // Starting the program succeeded, so exactly one program was started with the absolute index
    // path as its argument, and no URL was opened as a fallback.
    ASSERT_EQ(m_scripted.ui.programsStarted.size(), 1u);
    EXPECT_EQ(m_scripted.ui.programsStarted[0],
              (QStringList{"netscape", m_dir.path() + QStringLiteral("/help/index.htm")}));
    EXPECT_TRUE(m_scripted.ui.urlsOpened.empty());

    // A shorter reference leaves nothing of the longer one behind.
    ASSERT_TRUE(showHelp(QStringLiteral("a.htm")));
    // The rewrite truncates the file: the old anchor is gone and the tail is still whole.
    EXPECT_TRUE(Selector().contains("parent.right.location=\"html/a.htm\";\n}\n"));
    EXPECT_FALSE(Selector().contains("level"));
    EXPECT_TRUE(Selector().endsWith("</body>\n</html>\n"));
}

TEST_F(HelpLauncher, FallsBackToTheDefaultBrowserAndThenWarns)
{
    // With program starts failing, the index page opens as a file URL with no warning.
    m_scripted.ui.programStarts = false;
    EXPECT_TRUE(showHelp(QStringLiteral("splashscreen.htm")));
    ASSERT_EQ(m_scripted.ui.urlsOpened.size(), 1u);
    EXPECT_EQ(m_scripted.ui.urlsOpened[0], QUrl::fromLocalFile(m_dir.path() + QStringLiteral("/help/index.htm")));
    EXPECT_TRUE(m_scripted.ui.warnings.empty());

    // With both routes failing, showHelp returns false and raises exactly one warning whose text
    // names the index page.
    m_scripted.ui.urlOpens = false;
    EXPECT_FALSE(showHelp(QStringLiteral("splashscreen.htm")));
    ASSERT_EQ(m_scripted.ui.warnings.size(), 1u);
    EXPECT_EQ(m_scripted.ui.warnings[0].caption, QStringLiteral("Orvel"));
    EXPECT_TRUE(m_scripted.ui.warnings[0].text.contains(m_dir.path() + QStringLiteral("/help/index.htm")));
}

TEST_F(HelpLauncher, RelativeProgramDirectoryStillOpensTheHelpFile)
{
    m_scripted.ui.programStarts = false;
    // The expected URL is built from the absolute path, so a relative home directory must still
    // give an absolute file URL.
    g_homeDir = QDir::current().relativeFilePath(m_dir.path());
    ASSERT_FALSE(g_homeDir.startsWith(QLatin1Char('/')));
    EXPECT_TRUE(showHelp(QStringLiteral("splashscreen.htm")));
    ASSERT_EQ(m_scripted.ui.urlsOpened.size(), 1u);
    EXPECT_EQ(m_scripted.ui.urlsOpened[0], QUrl::fromLocalFile(m_dir.path() + QStringLiteral("/help/index.htm")));
    EXPECT_EQ(m_scripted.ui.urlsOpened[0].scheme(), QStringLiteral("file"));
}

TEST_F(HelpLauncher, MissingHelpFolderWarnsAndStartsNothing)
{
    // Without the help folder the selector cannot be created: the warning names the selector's
    // path, and nothing is started or opened.
    QDir(m_dir.path()).rmdir(QStringLiteral("help"));
    EXPECT_FALSE(showHelp(QStringLiteral("splashscreen.htm")));
    ASSERT_EQ(m_scripted.ui.warnings.size(), 1u);
    EXPECT_EQ(m_scripted.ui.warnings[0].text,
              QStringLiteral("cannot create file ") + m_dir.path() + QStringLiteral("/help/contextid.htm"));
    EXPECT_TRUE(m_scripted.ui.programsStarted.empty());
    EXPECT_TRUE(m_scripted.ui.urlsOpened.empty());
}

// The selector is rewritten where it stands: a help folder that cannot take
// a new file still opens the page when the selector itself can be written.
TEST_F(HelpLauncher, ReadOnlyHelpFolderWithAWritableSelectorOpensThePage)
{
    // Creates the selector while the folder is still writable.
    ASSERT_TRUE(showHelp(QStringLiteral("image05.htm?#level")));
    const QString folder = m_dir.path() + QStringLiteral("/help");
    {
        LockedFolder locked(folder);
        // Where the folder cannot be locked it stays writable, and the test would prove nothing,
        // so it is skipped.
        if (locked.Writable())
            GTEST_SKIP() << "no way to make a folder unwritable here";
        EXPECT_TRUE(showHelp(QStringLiteral("a.htm")));
        EXPECT_TRUE(m_scripted.ui.warnings.empty());
        // Two starts: one from the first call and one from this call.
        EXPECT_EQ(m_scripted.ui.programsStarted.size(), 2u);
        EXPECT_TRUE(Selector().contains("parent.right.location=\"html/a.htm\";\n}\n"));
        EXPECT_FALSE(Selector().contains("level"));
        // Only the selector is left in the folder: rewriting it made no other file.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("contextid.htm")});
    }
}

// Missing, the selector cannot be made in a locked folder: the warning, no browser.
TEST_F(HelpLauncher, ReadOnlyHelpFolderWithoutTheSelectorWarns)
{
    const QString folder = m_dir.path() + QStringLiteral("/help");
    LockedFolder locked(folder);
    if (locked.Writable())
        GTEST_SKIP() << "no way to make a folder unwritable here";
    EXPECT_FALSE(showHelp(QStringLiteral("a.htm")));
    ASSERT_EQ(m_scripted.ui.warnings.size(), 1u);
    EXPECT_EQ(m_scripted.ui.warnings[0].text, QStringLiteral("cannot create file ") + folder + QStringLiteral("/contextid.htm"));
    EXPECT_TRUE(m_scripted.ui.programsStarted.empty());
}

// A selector that cannot take the page's text opens no browser: files
// larger than a few bytes cannot be written while the limit holds.
TEST_F(HelpLauncher, SelectorThatCannotBeWrittenWholeWarns)
{
    {
        // 16 bytes is less than the selector's text, so the write is cut short. The limit is
        // lifted at the closing brace, before the expectations run.
        FileSizeLimit limit(16);
        EXPECT_FALSE(showHelp(QStringLiteral("a.htm")));
    }
    ASSERT_EQ(m_scripted.ui.warnings.size(), 1u);
    EXPECT_EQ(m_scripted.ui.warnings[0].text,
              QStringLiteral("cannot create file ") + m_dir.path() + QStringLiteral("/help/contextid.htm"));
    EXPECT_TRUE(m_scripted.ui.programsStarted.empty());
}

// Every page the program asks for, with its anchor, ships with the help.
TEST(HelpPages, EveryReferenceInTheSourcesHasItsPageAndAnchor)
{
    const QString source = QStringLiteral(ORVEL_SOURCE_DIR);
    // Matches a showHelp call whose first argument is a string literal, either bare or wrapped in
    // one of three string constructors; capture 1 is the reference text. Calls with any other
    // argument are not counted.
    const QRegularExpression call(QStringLiteral(
        "\\bshowHelp\\(\\s*(?:QStringLiteral\\(|QString::fromLatin1\\(|QLatin1String\\()?\\s*\"([^\"]+)\""));
    int references = 0;
    // Only these five folders are searched, each recursively, for .cpp files.
    for (const char* folder : {"controls", "printing", "dialogs", "browser", "editor"}) {
        QDirIterator it(source + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString code = QString::fromUtf8(file.readAll());
            for (auto m = call.globalMatch(code); m.hasNext();) {
                ++references;
                // "image05.htm?#level": the page, then an anchor that may be empty.
                const QString reference = m.next().captured(1);
                // For "image05.htm?#level" the page is the text before the first '?' and then
                // before the first '#', giving "image05.htm", and the anchor is everything after
                // the first '#', giving "level".
                const QString page = reference.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
                const QString anchor = reference.section(QLatin1Char('#'), 1);
                QFile html(source + QStringLiteral("/resources/help/html/") + page);
                ASSERT_TRUE(html.open(QIODevice::ReadOnly)) << qPrintable(file.fileName()) << ": " << qPrintable(reference);
                if (!anchor.isEmpty()) {
                    const QByteArray text = html.readAll();
                    const QByteArray name = anchor.toUtf8();
                    // An anchor counts whether the page marks it with name= or with id=.
                    EXPECT_TRUE(text.contains("name=\"" + name + "\"") || text.contains("id=\"" + name + "\""))
                        << qPrintable(reference);
                }
            }
        }
    }
    // Fails if the pattern matched no call at all, which would leave the test passing without
    // checking anything.
    EXPECT_GT(references, 0);
}
