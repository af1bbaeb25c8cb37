/*
 * Tests for the editor's main window. Each test gets a fresh COrvelMainWindow built on top of
 * EditorTest. The tests cover what construction reads and builds (geometry, command table, menus,
 * toolbar, the first new-image record), when commands are enabled, the View toggles that restack
 * the left column, closing single views and the whole window, the recent-file list and how it is
 * stored in settings, and the save-name dialog. The fixture helpers look up actions by id, add
 * FakeView children with a chosen modified flag, and deliver a close event directly, so no test
 * has to show a real dialog.
 */
#include "editor_fixture.h"

#include "editor/cabinets/cabinetwidget.h"
#include "editor/cabinets/leftboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

class MainWindow : public EditorTest {
protected:
    // The base setup runs first, then the window is built; the first test expects construction to
    // point g_mainWindow at this instance.
    void SetUp() override
    {
        EditorTest::SetUp();
        m_window = std::make_unique<COrvelMainWindow>();
    }
    void TearDown() override
    {
        m_window.reset();
        // Flushes objects scheduled with deleteLater (closed views, for example) so they are
        // destroyed here, before the base teardown, rather than left queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorTest::TearDown();
    }

    // Returns the action registered under the command id, or null if there is none, which is why
    // the table test asserts it before using it.
    QAction* Command(int id) { return m_window->commands().action(id); }
    // The window receives the view; the modified flag decides whether saving and close questions
    // involve it.
    FakeView* AddView(bool modified)
    {
        auto* v = new FakeView;
        v->modified = modified;
        m_window->addView(v);
        return v;
    }
    // Delivers the window's close and, when it was accepted, returns true.
    bool CloseWindow()
    {
        // A QEvent starts out accepted, so the result is false only if the window's handler
        // ignores the event.
        QCloseEvent e;
        QCoreApplication::sendEvent(m_window.get(), &e);
        return e.isAccepted();
    }

    std::unique_ptr<COrvelMainWindow> m_window;
};

TEST_F(MainWindow, BuildsFromTheSavedGeometryAndTheCommandTable)
{
    EXPECT_EQ(g_mainWindow, m_window.get());
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("TITLE"));
    // The settings the fixture supplies place the window at 50,50 with a size of 170 by 700, and
    // the width is written back under MainWindowSize/Width; the default of -1 would show that the
    // entry is missing.
    EXPECT_EQ(m_window->windowRect(), QRect(50, 50, 170, 700));
    EXPECT_EQ(ReadSettingInt(QStringLiteral("MainWindowSize"), QStringLiteral("Width"), -1), 170);

    // Each row gives a command id, the text its action carries, and its shortcut; an empty
    // shortcut means none.
    const struct {
        int id;
        const char* text;
        const char* shortcut;
    } items[] = {
        {40000, "ID_FILE_NEW", "Ctrl+N"},      {32842, "ID_EDIT_PASTENEW", "Ctrl+Alt+V"},
        {40002, "ID_FILE_OPEN", "Ctrl+O"},     {40001, "ID_FILE_OPENTHUMB", "F2"},
        {32785, "ID_FILE_SAVEALL", "Ctrl+Alt+S"}, {32891, "ID_FILE_CLOSEALL", ""},
        {40026, "ID_APP_EXIT", "Ctrl+Q"},      {40034, "ID_CABINET_INFO", "F5"},
        {40037, "ID_CABINET_FRAME", "F8"},     {40012, "ID_HELP_FINDER", "F1"},
        {40013, "ID_APP_ABOUT", ""},           {40011, "ID_HELP_ONLINE", ""},
    };
    for (const auto& it : items) {
        QAction* a = Command(it.id);
        ASSERT_NE(a, nullptr) << it.id;
        EXPECT_EQ(a->text(), QLatin1String(it.text));
        // PortableText keeps the comparison independent of the platform's native key names.
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), QLatin1String(it.shortcut)) << it.text;
        // Each action carries its own id as data, and handlers can dispatch on it.
        EXPECT_EQ(a->data().toInt(), it.id);
    }
    QStringList fileItems;
    for (QAction* a : m_window->fileMenu()->actions())
        fileItems << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(fileItems, (QStringList{"ID_FILE_NEW", "ID_EDIT_PASTENEW", "ID_FILE_OPEN", "ID_FILE_OPENTHUMB",
                                      "ID_FILE_SAVEALL", "-", "ID_FILE_MRU_FILE", "-", "ID_FILE_CLOSEALL",
                                      "ID_APP_EXIT"}));
    // A separator stands before Help (a style that draws it moves Help to the right end).
    QStringList bar;
    for (QAction* a : m_window->menuBar()->actions())
        bar << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(bar, (QStringList{"FILE", "VIEW", "-", "MENUHELP"}));
    QStringList buttons;
    for (QAction* a : m_window->mainToolBar()->actions()) {
        // Separators and other actions without text are left out, so only the named buttons are
        // compared.
        if (!a->text().isEmpty())
            buttons << a->text();
    }
    EXPECT_EQ(buttons, (QStringList{"Tool_ID_FILE_NEW", "Tool_ID_FILE_OPEN", "Tool_ID_FILE_OPENTHUMB",
                                    "Tool_ID_FILE_SAVEALL"}));
    EXPECT_EQ(m_window->leftBoard()->cabinet(LeftBoard::Tool)->cabinetId(), uint(CCabinetWidget::IdTool));

    // The first new image is 100 by 100 at 72 dots per inch on white, without a palette.
    const NewImageRecord& record = m_window->newImageRecord();
    EXPECT_EQ(record.width, 100);
    EXPECT_EQ(record.height, 100);
    EXPECT_EQ(record.resolution, 72);
    EXPECT_EQ(record.backColor, 0xFFFFFFu);
    EXPECT_EQ(record.delay, 0);
    EXPECT_TRUE(record.palette.empty());
    EXPECT_EQ(record.paletteCount, 0);
    EXPECT_EQ(record.colorBits, 0);
}

// Building the window does not look at the clipboard (another program's is
// asked through every image format plugin): Paste as New is enabled, as a
// new menu item is, until the File menu is about to show; then it follows
// the clipboard. Triggered before, with nothing to paste, it does nothing.
TEST_F(MainWindow, TheClipboardIsFirstLookedAtWhenTheFileMenuShows)
{
    m_window.reset();
    QGuiApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    m_window = std::make_unique<COrvelMainWindow>();
    // The clipboard is empty, but the action is still enabled because nothing has checked the
    // clipboard yet.
    EXPECT_TRUE(Command(32842)->isEnabled());
    Command(32842)->trigger();
    EXPECT_TRUE(m_window->views().isEmpty());

    // The first entry of the menu bar is File.
    QMenu* file = m_window->menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    // Emitting the signal runs the window's refresh without opening the menu on screen.
    emit file->aboutToShow();
    EXPECT_FALSE(Command(32842)->isEnabled());
    // The View menu does not look at it.
    m_window.reset();
    m_window = std::make_unique<COrvelMainWindow>();
    // Index 1 is the View menu; opening it leaves Paste as New untouched.
    emit m_window->menuBar()->actions().at(1)->menu()->aboutToShow();
    EXPECT_TRUE(Command(32842)->isEnabled());
}

TEST_F(MainWindow, SaveAllAndPasteNewFollowTheirState)
{
    QGuiApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    // Clearing the clipboard after the window exists sends a change notice, so Paste as New
    // already follows the clipboard here; Save All is off because there are no views.
    EXPECT_FALSE(Command(32785)->isEnabled());
    EXPECT_FALSE(Command(32842)->isEnabled());
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Command(32842)->isEnabled());
    // Another program's picture in a format the program does not read, held
    // decoded beside its bytes as a clipboard owner does: nothing to paste.
    auto* foreign = new QMimeData;
    foreign->setImageData(picture);
    // The image/tiff entry sits beside the decoded image, and the action stays off anyway, so the
    // decision rests on the offered formats and not on the decoded picture alone.
    foreign->setData(QStringLiteral("image/tiff"), QByteArray("II*\0\x08\0\0\0\0\0", 10));
    QGuiApplication::clipboard()->setMimeData(foreign);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Command(32842)->isEnabled());
    Command(32842)->trigger();
    EXPECT_TRUE(m_window->views().isEmpty());
    // Putting a plain image back shows that the state recovers on the next change.
    QGuiApplication::clipboard()->setImage(picture);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Command(32842)->isEnabled());

    FakeView* a = AddView(true);
    FakeView* b = AddView(false);
    EXPECT_TRUE(Command(32785)->isEnabled());
    // Save All visits every view, but only a view flagged as modified receives a save call.
    Command(32785)->trigger();
    // Only the modified document is written.
    EXPECT_EQ(a->calls, (std::vector<FakeView::Call>{{"save"}}));
    EXPECT_TRUE(b->calls.empty());
    // Clears the clipboard so later tests do not inherit the picture.
    QGuiApplication::clipboard()->clear();
}

TEST_F(MainWindow, ViewTogglesFlipTheMaskAndRestackTheColumn)
{
    // Showing the window and processing events gives the left board real geometry, so the y
    // positions below mean something.
    m_window->show();
    QCoreApplication::processEvents();
    LeftBoard* board = m_window->leftBoard();
    QAction* info = Command(40034);
    // Refreshes the checked state of the View items from the visibility mask.
    m_window->Menu_updateCallback(COrvelMainWindow::MenuView);
    EXPECT_TRUE(info->isChecked());

    info->trigger();
    // The mask starts at 15; hiding Info takes away 1, which leaves 14.
    EXPECT_EQ(edit().m_cabinetVisible, 14);
    EXPECT_FALSE(board->cabinet(LeftBoard::Info)->isExpanded());
    // The board restacks its cabinets in a posted event, so positions change only after delivery:
    // Color sits at 18 with Info hidden and at 115 with it shown.
    QCoreApplication::sendPostedEvents(board);
    EXPECT_EQ(board->cabinet(LeftBoard::Color)->y(), 18);
    m_window->Menu_updateCallback(COrvelMainWindow::MenuView);
    EXPECT_FALSE(info->isChecked());

    info->trigger();
    QCoreApplication::sendPostedEvents(board);
    EXPECT_EQ(edit().m_cabinetVisible, 15);
    EXPECT_EQ(board->cabinet(LeftBoard::Color)->y(), 115);
    EXPECT_TRUE(info->isChecked());

    Command(40036)->trigger();
    Command(40037)->trigger();
    QCoreApplication::sendPostedEvents(board);
    // The two toggles together take 12 off 15, which leaves 3.
    EXPECT_EQ(edit().m_cabinetVisible, 3);
    const CCabinetWidget* color = board->cabinet(LeftBoard::Color);
    // Frame is stacked under Color's bottom edge (y plus height minus one) with an 18-pixel
    // offset.
    EXPECT_EQ(board->cabinet(LeftBoard::Frame)->y(), color->y() + color->height() - 1 + 18);
}

TEST_F(MainWindow, ToolAcceleratorsSelectTools)
{
    m_window->commands().action(COrvelMainWindow::IdToolFirst + 3)->trigger();
    // The fourth tool command selects draw tool 603.
    EXPECT_EQ(edit().GetDrawTool(), 603);
    EXPECT_EQ(m_window->commands().action(COrvelMainWindow::IdToolFirst + 26)->shortcut(),
              QKeySequence(Qt::Key_QuoteLeft));
    EXPECT_EQ(m_window->commands().action(COrvelMainWindow::IdToolFirst + 8)->shortcut(),
              QKeySequence(Qt::SHIFT | Qt::Key_M));
}

TEST_F(MainWindow, CloseRequestsCloseEachWindowOnce)
{
    FakeView* a = AddView(false);
    // A QPointer is used so the deletion of b can be detected later.
    QPointer<FakeView> b = AddView(true);
    m_window->activateView(a);

    // Two requests for the same window: one question, one close.
    b->answer = true;
    b->close();
    b->close();
    // Close requests are handled through events posted to the window, so they take effect only
    // once these are delivered.
    QCoreApplication::sendPostedEvents(m_window.get());
    EXPECT_EQ(m_window->views().size(), 1);
    // The active window was another one, so it stays active.
    EXPECT_EQ(m_window->activeView(), a);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());

    // Closing the last view clears the active view; a second call for the same view returns false
    // because it is no longer a child.
    EXPECT_TRUE(m_window->closeChild(a, true));
    EXPECT_EQ(m_window->activeView(), nullptr);
    EXPECT_FALSE(m_window->closeChild(a, true));
}

TEST_F(MainWindow, RefusedSaveQuestionKeepsTheWindow)
{
    FakeView* v = AddView(true);
    v->answer = false;
    v->close();
    QCoreApplication::sendPostedEvents(m_window.get());
    // Answering no leaves the view in place after exactly one question.
    EXPECT_EQ(m_window->views(), (QList<COrvelViewBase*>{v}));
    EXPECT_EQ(v->questionsAsked, 1);
}

TEST_F(MainWindow, ClosingTheApplicationAsksAboutModifiedImages)
{
    const QString rc = QDir::homePath() + QStringLiteral("/.orvelrc");
    // The file is removed first, so its existence afterwards shows whether this close wrote
    // settings.
    QFile::remove(rc);
    FakeView* clean = AddView(false);
    FakeView* modified = AddView(true);
    modified->answer = false;

    // Cancel stops the close: the clean window went, the modified one stays, nothing is written.
    EXPECT_FALSE(CloseWindow());
    EXPECT_EQ(clean->questionsAsked, 0);
    EXPECT_EQ(modified->questionsAsked, 1);
    EXPECT_EQ(m_window->views(), (QList<COrvelViewBase*>{modified}));
    // A refused close writes no settings file at all.
    EXPECT_FALSE(QFile::exists(rc));

    modified->answer = true;
    EXPECT_TRUE(CloseWindow());
    EXPECT_TRUE(m_window->views().isEmpty());
    EXPECT_TRUE(QFile::exists(rc));
}

TEST_F(MainWindow, QuitWithNoImagesClosesAtOnce)
{
    m_window->show();
    Command(40026)->trigger();
    // With no views, Exit hides the window without asking any scripted question.
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(m_scripted.ui.questions.empty());
}

TEST_F(MainWindow, RecentFilesKeepFiveAndTheirOrder)
{
    for (const char* p : {"/a/1.gif", "/a/2.gif", "/a/3.gif", "/a/2.gif"})
        m_window->addRecentFile(QString::fromLatin1(p));
    // Adding a path that is already listed leaves the order unchanged: 1, 2, 3 and then 2 again
    // still give 3, 2, 1.
    EXPECT_EQ(m_window->recentFiles(), (QStringList{"/a/3.gif", "/a/2.gif", "/a/1.gif"}));
    for (const char* p : {"/a/4.gif", "/a/5.gif", "/a/A&B.gif"})
        m_window->addRecentFile(QString::fromLatin1(p));
    // The list holds five entries, newest first, so adding 4, 5 and A&B pushes out 1.
    EXPECT_EQ(m_window->recentFiles(),
              (QStringList{"/a/A&B.gif", "/a/5.gif", "/a/4.gif", "/a/3.gif", "/a/2.gif"}));

    m_window->slotShowRecentFileMenu();
    const QList<QAction*> items = m_window->recentMenu()->actions();
    ASSERT_EQ(items.size(), 5);
    // The ampersand is doubled so the menu shows it literally instead of treating it as a
    // mnemonic.
    EXPECT_EQ(items[0]->text(), QStringLiteral("/a/A&&B.gif"));
    // Item ids run up from 32961, one for each position.
    EXPECT_EQ(items[4]->data().toInt(), 32961 + 4);

    m_window->saveRecentFiles();
    COrvelMainWindow second;
    // A second window reads the saved list back unchanged, and the stored count is 5.
    EXPECT_EQ(second.recentFiles(), m_window->recentFiles());
    EXPECT_EQ(ReadSettingInt(QStringLiteral("RecentFileList"), QStringLiteral("CurrentCount"), -1), 5);
}

// The list is read with the settings' typed reader: the first missing entry
// ends it and is entered empty, so the settings file holds it from then on.
TEST_F(MainWindow, RecentFilesStopAtTheFirstMissingEntryAndEnterIt)
{
    const QString section = QStringLiteral("RecentFileList");
    WriteSettingString(section, QStringLiteral("File1"), QStringLiteral("/a/1.gif"));
    WriteSettingString(section, QStringLiteral("File3"), QStringLiteral("/a/3.gif"));
    COrvelMainWindow second;
    // File3 is present but never reached, because reading stops at the first missing entry, File2.
    EXPECT_EQ(second.recentFiles(), QStringList{QStringLiteral("/a/1.gif")});
    const QMap<QString, QString>& entries = g_settings->entries();
    ASSERT_TRUE(entries.contains(section + QStringLiteral("|File2")));
    EXPECT_TRUE(entries.value(section + QStringLiteral("|File2")).isEmpty());
    EXPECT_EQ(entries.value(section + QStringLiteral("|File3")), QStringLiteral("/a/3.gif"));
    // Reading stops at File2, so no File4 entry is created.
    EXPECT_FALSE(entries.contains(section + QStringLiteral("|File4")));
}

TEST_F(MainWindow, RecentSubmenuIsEnabledOnlyWithEntries)
{
    m_window->slotShowFileMenu();
    // The submenu's state is refreshed only when the File menu is shown, so each check calls the
    // slot first.
    EXPECT_FALSE(m_window->recentMenu()->menuAction()->isEnabled());
    m_window->addRecentFile(QStringLiteral("/x.bmp"));
    m_window->slotShowFileMenu();
    EXPECT_TRUE(m_window->recentMenu()->menuAction()->isEnabled());
}

TEST_F(MainWindow, SaveNameUsesTheCatalogueFilterOrABuiltInOne)
{
    m_scripted.ui.fileNames.push_back(QStringLiteral("/tmp/out.png"));
    EXPECT_EQ(m_window->askSaveFileName(m_window.get(), QStringLiteral("/tmp/in.png"), 11),
              QStringLiteral("/tmp/out.png"));
    // The scripted list of file names is now used up, so this second call gets an empty name.
    EXPECT_EQ(m_window->askSaveFileName(m_window.get(), QStringLiteral("/tmp/in.png"), 11), QString());
    // The key names the dialog; the caption is the toolkit's own.
    ASSERT_EQ(m_scripted.ui.fileDialogs.size(), 2u);
    EXPECT_EQ(m_scripted.ui.fileDialogs[1].caption, QString());
    EXPECT_EQ(m_scripted.ui.fileDialogs[1].objectName, QStringLiteral("IDS_SAVE_TITLE"));
}
