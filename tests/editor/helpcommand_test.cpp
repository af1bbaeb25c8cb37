// The application window's Help command: the welcome page, which ships with
// the help frame set in the build tree.

#include "editor_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class HelpCommand : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        g_homeDir = m_dir.path();
        QDir(m_dir.path()).mkdir(QStringLiteral("help"));
    }
    QByteArray Selector() const
    {
        QFile f(m_dir.path() + QStringLiteral("/help/contextid.htm"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(HelpCommand, HelpCommandOpensTheWelcomePageWhichShips)
{
    COrvelMainWindow window;
    window.commands().action(COrvelMainWindow::IdHelpFinder)->trigger();
    EXPECT_TRUE(Selector().contains("html/splashscreen.htm\""));
    // Every page the code refers to is authored and copied into the build tree.
    EXPECT_TRUE(QFile::exists(testenv::buildDir() + QStringLiteral("/help/html/splashscreen.htm")));
    EXPECT_TRUE(QFile::exists(testenv::buildDir() + QStringLiteral("/help/index.htm")));
    QFile index(testenv::buildDir() + QStringLiteral("/help/index.htm"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray frames = index.readAll();
    EXPECT_TRUE(frames.contains("name=\"right\""));
    EXPECT_TRUE(frames.contains("contextid.htm"));
}
