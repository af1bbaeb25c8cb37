/*
 * Tests of the thumbnail browser window. The fixture builds a sample folder, makes it the working
 * directory and opens a CThumbnail whose file opener only records paths in opened. Tests drive the
 * window through its command actions, the menus' aboutToShow signals, keys sent to the window
 * handle and double clicks on cell centres. They then check the tree's current folder, the file
 * list, the Path history box and the editor state reached through edit(). Reopening a browser
 * always deletes the old window first; BrowserOfStoredModes also writes settings and reloads the
 * editor state before building the new one.
 */
#include "browser_fixture.h"

#include "browser/libfile.h"
#include "browser/thumbnail.h"
#include "browser/treedirview.h"
#include "editor/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <climits>
#include <QTest>
#include <QToolBar>

using namespace browsertest;

namespace {

class Browser : public BrowserTest {
protected:
    // The previous working directory is saved before it is changed so TearDown can restore it, and
    // the window is built only after setCurrent because it lists the working directory when it is
    // made.
    void SetUp() override
    {
        BrowserTest::SetUp();
        m_oldCurrent = QDir::currentPath();
        MakeSampleFolder(m_dir.path());
        // The browser starts in the working directory.
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        // The number 3 is appended to the name, which is how the first test expects the title
        // Thumbnail3.
        window = new CThumbnail(nullptr, QStringLiteral("Thumbnail"), 3, &m_host);
        // Paths go into opened instead of being opened, so Open and double click can be checked
        // without an image window.
        window->setFileOpener([this](const QString& path) { opened << path; });
    }
    void TearDown() override
    {
        // window is a QPointer, so after the window deleted itself (as in CloseDeletesTheWindow)
        // data() is null and deleting it does nothing.
        delete window.data();
        QDir::setCurrent(m_oldCurrent);
        BrowserTest::TearDown();
    }

    // Keys sent to windowHandle() only reach the focus widget once the window is active, so tests
    // that type wait here first.
    void Activate()
    {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    QAction* Command(int id) const { return window->commands().action(id); }
    // cellRect is in content coordinates; subtracting the scroll value maps it into the viewport,
    // e.g. a cell from 100 to 200 with the bar at 50 gives y = 150 - 50 = 100.
    QPoint CellCentre(int index) const
    {
        const CGeoRect r = window->files()->cellRect(index);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2 - window->files()->verticalScrollBar()->value());
    }

    QPointer<CThumbnail> window;
    QStringList opened;
    QString m_oldCurrent;
};

// Separators come out as "-" so a whole menu layout compares as one list.
QStringList MenuItems(QMenu* menu)
{
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return items;
}

} // namespace

TEST_F(Browser, OpensOnTheWorkingDirectory)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Thumbnail3"));
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->size(), QSize(499, 499));
    EXPECT_EQ(window->tree()->objectName(), QStringLiteral("Directories"));
    EXPECT_EQ(window->files()->objectName(), QStringLiteral("Files"));
    EXPECT_EQ(window->history()->objectName(), QStringLiteral("History"));
    Activate();
    // The splitter only has real sizes once shown; 200 matches the stored-width case {200, 200,
    // 299}.
    EXPECT_EQ(window->splitter()->sizes().value(0), 200);

    auto* current = dynamic_cast<Directory*>(window->tree()->currentItem());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->fullName(), m_dir.path() + QLatin1Char('/'));
    EXPECT_EQ(window->currentPath(), m_dir.path() + QLatin1Char('/'));
    EXPECT_EQ(window->files()->count(), SampleImageNames().size());
    // The history holds the working directory and Path shows that entry: the
    // tree's selection that listed the folder leaves the box alone.
    EXPECT_EQ(window->history()->currentText(), m_dir.path());
    EXPECT_EQ(window->history()->itemText(window->history()->currentIndex()), m_dir.path());
    // The working directory also lands in the editor's persistent history list, not only in the
    // combo box.
    EXPECT_TRUE(edit().m_dirHistory.contains(m_dir.path()));
    EXPECT_EQ(window->files()->viewMode(), edit().m_thumbViewMode);
}

TEST_F(Browser, MenusHoldTheirCommands)
{
    EXPECT_EQ(MenuItems(window->fileMenu()),
              (QStringList{"ID_FILE_OPEN", "-", "ID_FILE_PRINT", "ID_FILE_PRINT_PREVIEW", "-", "ID_FILE_CLOSE"}));
    EXPECT_EQ(MenuItems(window->editMenu()), (QStringList{"ID_EDIT_COPY", "ID_EDIT_PASTE", "ID_DEL_FILE"}));
    EXPECT_EQ(MenuItems(window->viewMenu()),
              (QStringList{"ID_SMALL_ICON", "ID_LARGE_ICON", "ID_SMALL_PIC", "ID_MID_PIC", "ID_BIG_PIC", "-",
                           "ID_NAME_SORT", "ID_SIZE_SORT", "ID_DATE_SORT", "ID_NO_SORT", "-", "ID_NEW_SET"}));
    EXPECT_EQ(MenuItems(window->selectMenu()), (QStringList{"ID_SELECT_FREE", "ID_SELECT_ALL", "ID_SELECT_REVERSE"}));
    EXPECT_EQ(window->fileMenu()->title(), QStringLiteral("FILE"));
    EXPECT_EQ(window->editMenu()->title(), QStringLiteral("EDIT"));
    // Each command id with its expected portable shortcut text; the loop streams the id so a
    // failure names the command.
    const struct {
        int id;
        const char* shortcut;
    } keys[] = {
        {40002, "Ctrl+O"}, {40030, "Ctrl+P"}, {40038, "Ctrl+W"}, {40016, "Ctrl+C"}, {40018, "Ctrl+V"},
        {CThumbnail::IdDelFile, "Del"}, {CThumbnail::IdSelectFree, "Ctrl+D"}, {CThumbnail::IdSelectAll, "Ctrl+A"},
        {CThumbnail::IdSelectReverse, "Ctrl+R"},
    };
    for (const auto& k : keys)
        EXPECT_EQ(Command(k.id)->shortcut().toString(QKeySequence::PortableText), QLatin1String(k.shortcut)) << k.id;
    // File's items are always enabled, even in a folder without pictures.
    EXPECT_TRUE(Command(CThumbnail::IdFilePrint)->isEnabled());
    EXPECT_TRUE(Command(CThumbnail::IdFilePrintPreview)->isEnabled());
}

TEST_F(Browser, MenusShowPasteStateAndTheModes)
{
    // Text that is not a path leaves paste disabled when the Edit menu is refreshed.
    QGuiApplication::clipboard()->setText(QStringLiteral("no path"));
    emit window->editMenu()->aboutToShow();
    EXPECT_FALSE(Command(CThumbnail::IdEditPaste)->isEnabled());
    // A path followed by '|' is the clipboard form that copy produces, as
    // KeysActOnceAndDeleteNeverActsWithoutAsking checks.
    QGuiApplication::clipboard()->setText(m_dir.path() + QStringLiteral("/d.png|"));
    // The clipboard's change alone makes the shortcut live.
    EXPECT_TRUE(Command(CThumbnail::IdEditPaste)->isEnabled());

    Command(CThumbnail::IdBigPic)->trigger();
    Command(CThumbnail::IdDateSort)->trigger();
    emit window->viewMenu()->aboutToShow();
    // Exactly one view mode of 1010 to 1014 and one sort mode of 1006 to 1009 must be checked,
    // namely those just triggered; 1014 and 1008 are also what the list and the editor state hold.
    for (int id = 1010; id <= 1014; ++id)
        EXPECT_EQ(Command(id)->isChecked(), id == 1014) << id;
    for (int id = 1006; id <= 1009; ++id)
        EXPECT_EQ(Command(id)->isChecked(), id == 1008) << id;
    EXPECT_EQ(window->files()->viewMode(), 1014);
    EXPECT_EQ(edit().m_thumbViewMode, 1014);
    EXPECT_EQ(edit().m_thumbSortMode, 1008);
}

// The tree's width comes from the editor state as stored: a negative one is
// no tree, one wider than the window leaves the file list its least, and
// none of them overflows on the way to the splitter.
TEST_F(Browser, AStoredSplitWidthOfAnySizeLaysOutTheTreeAndTheFiles)
{
    // SplitterSizes is checked on its own, then the real splitter is checked; with a 499 wide
    // window, 200 leaves the files 499 - 200 = 299, while 40000 and INT_MAX leave them 1.
    const struct {
        int stored, tree, files;
    } cases[] = {{200, 200, 299}, {0, 0, 499}, {-5, 0, 504}, {INT_MIN, 0, INT_MAX / 4},
                 {40000, 40000, 1}, {INT_MAX, INT_MAX / 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(CThumbnail::SplitterSizes(c.stored), (QList<int>{c.tree, c.files}));
        edit().m_thumbSplitWidth = c.stored;
        // The stored width is read when the browser is built, so each case needs a new window.
        delete window.data();
        window = new CThumbnail(nullptr, QStringLiteral("Thumbnail"), 1, &m_host);
        Activate();
        const QList<int> shown = window->splitter()->sizes();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_GE(shown[0], 0);
        EXPECT_GE(shown[1], 1);
        // Whatever SplitterSizes returns, the shown panes must fit inside the splitter.
        EXPECT_LE(shown[0] + shown[1], window->splitter()->width());
        // Only a stored width beyond the 499 pixel window has to give the tree the larger pane.
        if (c.stored > 499) {
            EXPECT_GT(shown[0], shown[1]);
        }
        // The editor state keeps it as it was read.
        EXPECT_EQ(edit().m_thumbSplitWidth, c.stored);
    }
}

// Modes that no menu gives, stored by another run or by hand, come to the
// browser as stored and mean there what the browser makes of them.
class BrowserOfStoredModes : public Browser {
protected:
    // Loads the editor state from the settings, then opens the browser anew
    // through the program's host.
    void Reopen(int viewMode, int sortMode)
    {
        // The order matters: settings are written, Serialize(true) loads them into the editor
        // state, and only then is the window built so it reads the new modes.
        WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("ThumbViewMode"), viewMode);
        WriteSettingInt(QStringLiteral("Variables"), QStringLiteral("ThumbSortMode"), sortMode);
        edit().Serialize(true);
        delete window.data();
        window = new CThumbnail(nullptr, QStringLiteral("Thumbnail"), 1, &m_host);
    }
    // File names in the order the list holds them.
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < window->files()->count(); ++i)
            names << window->files()->itemName(i);
        return names;
    }
    // Both the window's commands and the file list's own menu actions are refreshed and checked,
    // since each keeps its own checked state.
    void ExpectNoModeChecked(int first, int last)
    {
        emit window->viewMenu()->aboutToShow();
        window->files()->updateMenuState();
        for (int id = first; id <= last; ++id) {
            EXPECT_FALSE(Command(id)->isChecked()) << id;
            EXPECT_FALSE(window->files()->menuAction(id)->isChecked()) << id;
        }
    }
};

// A view mode past the list starts with generic icons in the grid's first
// cells (48 x 48, gap 10, 45) and makes no thumbnails until a picture mode
// is chosen.
TEST_F(BrowserOfStoredModes, AViewModePastTheListStartsWithGenericIconsAndNoThumbnails)
{
    // 1016 lies past the view modes 1010 to 1014 the menu offers.
    Reopen(1016, 1006);
    ASSERT_EQ(edit().m_thumbViewMode, 1016);
    CLibFile* files = window->files();
    EXPECT_EQ(files->viewMode(), 1016);
    ASSERT_EQ(files->count(), SampleImageNames().size());
    // Nothing is queued for loading and the loader reports no step left, so no pixmap is ever
    // made.
    EXPECT_EQ(files->pendingCount(), 0);
    EXPECT_EQ(files->loadStep(), CLibFile::StepNoneLeft);
    EXPECT_EQ(files->displayKind(), 1);
    EXPECT_EQ(files->cellSize(), CGeoSize(48, 48));
    EXPECT_EQ(files->gapSize(), CGeoSize(10, 45));
    for (int i = 0; i < files->count(); ++i)
        EXPECT_EQ(files->itemAt(i)->pixmap, nullptr) << i;
    ExpectNoModeChecked(1010, 1014);
    // Stored back as it came while no mode is chosen.
    edit().Serialize(false);
    EXPECT_EQ(ReadSettingInt(QStringLiteral("Variables"), QStringLiteral("ThumbViewMode"), 0), 1016);

    // Choosing a picture mode queues every file for a thumbnail at the 96 by 96 cell size.
    Command(CThumbnail::IdMidPic)->trigger();
    EXPECT_EQ(files->pendingCount(), files->count());
    EXPECT_EQ(files->cellSize(), CGeoSize(96, 96));
    EXPECT_EQ(edit().m_thumbViewMode, 1013);
}

// A sort mode outside the list leaves the listing's order (by name ignoring
// case), where the name sort puts capitals first.
TEST_F(BrowserOfStoredModes, ASortModeOutsideTheListLeavesTheListingsOrder)
{
    // B.png is added so case matters: the listing puts it third, ignoring case, while std::sort
    // compares code units and puts the capital B first.
    ASSERT_TRUE(Pattern(4, 4).save(path("B.png")));
    QStringList listing = SampleImageNames();
    listing.insert(2, QStringLiteral("B.png"));
    QStringList byName = listing;
    std::sort(byName.begin(), byName.end());
    ASSERT_EQ(byName.first(), QStringLiteral("B.png"));
    // 1005 lies just below and 1010 just above the sort modes 1006 to 1009.
    for (int sort : {1005, 1010}) {
        Reopen(1011, sort);
        ASSERT_EQ(edit().m_thumbSortMode, sort);
        EXPECT_EQ(window->files()->sortMode(), sort);
        EXPECT_EQ(Names(), listing) << sort;
        // A rescan keeps the listing order as well.
        window->files()->rescanDirectory();
        EXPECT_EQ(Names(), listing) << sort;
        ExpectNoModeChecked(1006, 1009);
        Command(CThumbnail::IdNameSort)->trigger();
        EXPECT_EQ(Names(), byName) << sort;
    }
}

TEST_F(Browser, OpenTakesTheSelectedFilesAndNothingWithoutASelection)
{
    CLibFile* files = window->files();
    // With nothing selected Open must call the opener not at all.
    Command(CThumbnail::IdFileOpen)->trigger();
    EXPECT_TRUE(opened.isEmpty());
    // Files are opened in index order, each as the current path followed by its name.
    for (int i : {1, 4, 7})
        files->toggleItem(i, true);
    Command(CThumbnail::IdFileOpen)->trigger();
    EXPECT_EQ(opened, (QStringList{window->currentPath() + files->itemName(1), window->currentPath() + files->itemName(4),
                                   window->currentPath() + files->itemName(7)}));
}

TEST_F(Browser, DoubleClickOpensTheFileOfTheFolderShown)
{
    Activate();
    CLibFile* files = window->files();
    // A name with a non-ASCII character; its index in the sample list is also its cell index in
    // the browser.
    const int index = int(SampleImageNames().indexOf(QString::fromUtf8("café.png")));
    ASSERT_EQ(files->itemName(index), QString::fromUtf8("café.png"));
    // Scrolled to the top so the cell lies where CellCentre puts it.
    files->verticalScrollBar()->setValue(0);
    DoubleClick(files->viewport(), CellCentre(index));
    EXPECT_EQ(opened, QStringList{m_dir.path() + QString::fromUtf8("/café.png")});
}

TEST_F(Browser, AFolderVisitedAgainKeepsItsPlaceInTheEditorsHistory)
{
    // A new path goes to the end; adding a path already kept leaves it in its place instead of
    // moving it last.
    const QString sub = m_dir.path() + QStringLiteral("/sub");
    window->addHistoryPath(sub);
    const QStringList& kept = edit().m_dirHistory;
    ASSERT_GE(kept.size(), 2);
    EXPECT_EQ(kept.mid(kept.size() - 2), (QStringList{m_dir.path(), sub}));
    window->addHistoryPath(m_dir.path());
    EXPECT_EQ(kept.mid(kept.size() - 2), (QStringList{m_dir.path(), sub}));
}

TEST_F(Browser, HistoryAndTypedPathsChooseTheFolder)
{
    // Adding a path the combo already holds neither grows it nor changes the shown text.
    const int entries = window->history()->count();
    window->addHistoryPath(m_dir.path());
    EXPECT_EQ(window->history()->count(), entries);
    EXPECT_EQ(window->history()->currentText(), m_dir.path());

    // A relative path counts from the working directory; the history stays.
    window->history()->lineEdit()->setText(QStringLiteral("sub"));
    // Return in the combo box chooses the typed folder.
    QTest::keyClick(window->history(), Qt::Key_Return);
    EXPECT_EQ(window->files()->directory(), m_dir.path() + QStringLiteral("/sub/"));
    EXPECT_EQ(window->files()->count(), 1);
    EXPECT_EQ(window->history()->count(), entries);
    EXPECT_EQ(dynamic_cast<Directory*>(window->tree()->currentItem())->fullName(), m_dir.path() + "/sub/");

    // The same text again lists nothing anew.
    CBmpListItem* before = window->files()->itemAt(0);
    // Choosing the folder already shown must not relist it, so the first item is the same object.
    window->slotChangePathHistory(m_dir.path() + QStringLiteral("/sub/"));
    EXPECT_EQ(window->files()->itemAt(0), before);
}

// Keys go to the window as the X server sends them: the window hands them to
// its focus widget, which for Path is the combo box, not its line edit.
void TypeIntoWindow(QWidget* window, const QString& text)
{
    // Each character is sent as its own key to the window, so it is routed like real typing.
    for (const QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}

TEST_F(Browser, APathTypedIntoTheWindowAndReturnChooseTheFolder)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("s")));
    ASSERT_TRUE(Pattern(6, 6).save(path(QStringLiteral("s/one.png"))));
    ASSERT_TRUE(Pattern(6, 6).save(path(QStringLiteral("s/two.png"))));
    // A new window, whose tree has seen the new folder.
    delete window.data();
    // addHistoryPath leaves a remembered path beginning with ".../s" for the prefix case below.
    window = new CThumbnail(nullptr, QStringLiteral("Thumbnail"), 3, &m_host);
    window->addHistoryPath(m_dir.path() + QStringLiteral("/sub"));
    Activate();
    // Focus on the combo box so window-level keys reach it.
    window->history()->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window->history());
    const int entries = window->history()->count();
    const struct {
        QString typed;
        QString listed;   // the folder shown once the tree has taken it
        int files;
    } cases[] = {
        // Relative paths count from the working directory.
        {QStringLiteral("sub"), m_dir.path() + QStringLiteral("/sub/"), 1},
        {m_dir.path(), m_dir.path() + QLatin1Char('/'), int(SampleImageNames().size())},
        // A prefix of a remembered path is not completed to it.
        {m_dir.path() + QStringLiteral("/s"), m_dir.path() + QStringLiteral("/s/"), 2},
        {QStringLiteral("s/"), m_dir.path() + QStringLiteral("/s/"), 2},
    };
    for (const auto& c : cases) {
        // Cleared so each case types its path into an empty box.
        window->history()->clearEditText();
        TypeIntoWindow(window, c.typed);
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        // Compared as std::string so a failing path is printed readably.
        EXPECT_EQ(window->files()->directory().toStdString(), c.listed.toStdString()) << qPrintable(c.typed);
        EXPECT_EQ(window->currentPath().toStdString(), c.listed.toStdString()) << qPrintable(c.typed);
        EXPECT_EQ(window->files()->count(), c.files) << qPrintable(c.typed);
        EXPECT_EQ(dynamic_cast<Directory*>(window->tree()->currentItem())->fullName().toStdString(), c.listed.toStdString());
        // The box keeps the text as it was typed.
        EXPECT_EQ(window->history()->currentText().toStdString(), c.typed.toStdString());
    }
    // Typing a folder leaves the history as it was.
    EXPECT_EQ(window->history()->count(), entries);
}

TEST_F(Browser, TheTreesArrowKeysListTheFolderAndLeaveThePathBoxAlone)
{
    Activate();
    const int entries = window->history()->count();
    const QString shown = window->history()->currentText();
    TreeDirView* tree = window->tree();
    tree->setFocus(Qt::MouseFocusReason);
    // Down, Down, Up, Up moves through folders and ends where it began, each key changing the
    // folder listed.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) {
        const QString before = window->currentPath();
        QTest::keyClick(window->windowHandle(), key);
        const std::string now = window->currentPath().toStdString();
        EXPECT_NE(now, before.toStdString());
        EXPECT_EQ(window->files()->directory().toStdString(), now);
        EXPECT_EQ(window->history()->currentText(), shown);
    }
    EXPECT_EQ(window->currentPath(), m_dir.path() + QLatin1Char('/'));
    EXPECT_EQ(window->history()->count(), entries);
}

TEST_F(Browser, ChoosingAFolderInTheTreeListsItAndKeepsItInTheHistory)
{
    Activate();
    TreeDirView* tree = window->tree();
    QTreeWidgetItem* here = tree->currentItem();
    // Expanding lists the children, which the tree fills in only when a folder opens.
    here->setExpanded(true);
    QTreeWidgetItem* sub = nullptr;
    for (int i = 0; i < here->childCount(); ++i)
        if (here->child(i)->text(0) == QLatin1String("sub"))
            sub = here->child(i);
    ASSERT_NE(sub, nullptr);
    tree->setCurrentItem(sub);
    tree->setFocus();
    // Return chooses the folder, which unlike arrow keys also updates the Path box and the
    // history.
    QTest::keyClick(tree, Qt::Key_Return);
    const QString subPath = m_dir.path() + QStringLiteral("/sub/");
    EXPECT_EQ(window->currentPath(), subPath);
    EXPECT_EQ(window->files()->directory(), subPath);
    EXPECT_EQ(window->files()->itemName(0), QStringLiteral("inner.png"));
    EXPECT_EQ(window->history()->currentText(), subPath);
    EXPECT_TRUE(edit().m_dirHistory.contains(subPath));
}

TEST_F(Browser, KeysActOnceAndDeleteNeverActsWithoutAsking)
{
    Activate();
    CLibFile* files = window->files();
    files->setFocus();
    files->toggleItem(3, true);
    // The spy counts clipboard changes to show Ctrl+C copies once per key press.
    QSignalSpy copies(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    QTest::keyClick(files, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), window->currentPath() + files->itemName(3) + QLatin1Char('|'));

    // Delete typed in the path box edits the text only.
    window->history()->setFocus();
    QTest::keyClick(window->history()->lineEdit(), Qt::Key_Delete);
    // questions records each question the browser asked through the scripted UI services.
    EXPECT_TRUE(m_scripted.ui.questions.empty());
    // Delete elsewhere asks first; No keeps the file.
    window->tree()->setFocus();
    // The next question is answered No.
    m_scripted.ui.answers.push_back(UiServices::No);
    QTest::keyClick(window->tree(), Qt::Key_Delete);
    EXPECT_EQ(m_scripted.ui.questions.size(), 1u);
    EXPECT_TRUE(QFile::exists(window->currentPath() + files->itemName(3)));
    EXPECT_EQ(files->count(), SampleImageNames().size());

    // Ctrl+A selects every file; Ctrl+D, the free selection command, clears it.
    QTest::keyClick(files, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(files->selectedCount(), files->count());
    QTest::keyClick(files, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(files->selectedCount(), 0);
}

TEST_F(Browser, CloseDeletesTheWindow)
{
    Activate();
    Command(CThumbnail::IdFileClose)->trigger();
    // Close uses deferred deletion; sending the posted DeferredDelete events runs it, after which
    // the QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(Browser, ApplicationWindowOpensNumberedBrowsers)
{
    // A main window numbers its browsers from 1, unlike the fixture's browser 3.
    COrvelMainWindow main;
    main.commands().action(COrvelMainWindow::IdFileOpenThumb)->trigger();
    main.commands().action(COrvelMainWindow::IdFileOpenThumb)->trigger();
    const QList<CThumbnail*> browsers = main.findChildren<CThumbnail*>();
    ASSERT_EQ(browsers.size(), 2);
    EXPECT_EQ(browsers[0]->windowTitle(), QStringLiteral("Thumbnail1"));
    EXPECT_EQ(browsers[1]->windowTitle(), QStringLiteral("Thumbnail2"));
    EXPECT_TRUE(browsers[0]->isVisible());
    EXPECT_TRUE(browsers[1]->isWindow());
    // Browsers are separate windows, not image views of the main window.
    EXPECT_TRUE(main.views().isEmpty());
}

TEST_F(Browser, ADoubleClickOpensTheImageInAnImageWindowOfTheEditor)
{
    COrvelMainWindow main;
    main.commands().action(COrvelMainWindow::IdFileOpenThumb)->trigger();
    const QList<CThumbnail*> browsers = main.findChildren<CThumbnail*>();
    ASSERT_EQ(browsers.size(), 1);
    CThumbnail* browser = browsers[0];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser));
    CLibFile* files = browser->files();
    const int index = int(SampleImageNames().indexOf(QString::fromUtf8("café.png")));
    ASSERT_EQ(files->itemName(index), QString::fromUtf8("café.png"));
    files->verticalScrollBar()->setValue(0);
    const CGeoRect r = files->cellRect(index);
    // No scroll offset is subtracted because the bar was just set to 0.
    DoubleClick(files->viewport(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    ASSERT_EQ(main.views().size(), 1);
    EXPECT_EQ(main.views()[0]->windowTitle(), QString::fromUtf8("café.png"));
    // Opening the picture also puts its full path first among the recent files.
    EXPECT_EQ(main.recentFiles().value(0), m_dir.path() + QString::fromUtf8("/café.png"));
}
