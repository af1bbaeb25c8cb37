/*
 * Drives a CLibFile file list over the fixture's temporary folder, its FakeFileSystem and its
 * scripted UI, with no thumbnail maker set, so thumbnails come from the list's own maker. Each
 * test builds a shown list through MakeList, then checks listing by filter and sort, loading
 * thumbnails step by step or through the event loop, the layout of each view mode, rescans, path
 * lists and the context menu. Refusals are put into m_fs between scans, and scanDirectory or
 * rescanDirectory must run before the list reflects them. The loader helpers wait for a worker
 * before each loadStep, so no step finds its thumbnail still being made.
 */
#include "browser_fixture.h"

#include "browser/libfile.h"
#include "browser/preview.h"
#include "foundation/core/pathutil.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

using namespace browsertest;

namespace {

class LibFile : public BrowserTest {
protected:
    // A list in the given view mode, 400 x 300 inside, listing the folder.
    std::unique_ptr<CLibFile> MakeList(int viewMode, int sortMode, const QString& dir)
    {
        auto list = std::make_unique<CLibFile>(nullptr, QStringLiteral("Files"));
        // The host ties the list to the editor state, where
        // ViewAndSortCommandsAreKeptInTheEditorState reads the modes chosen from the menu.
        list->setHost(&m_host);
        // Without a frame the viewport fills the widget, so cell rectangles are viewport
        // coordinates for grabs and clicks.
        list->setFrameShape(QFrame::NoFrame);
        list->resize(400, 300);
        list->show();
        list->setExtensionFilter(viewMode);
        list->setSortMode(sortMode);
        // The folder is set last, so that its listing already uses the filter and sort set above.
        list->setDirectory(dir);
        return list;
    }

    static QStringList Names(const CLibFile& list)
    {
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.itemName(i);
        return names;
    }

    // Takes the loader's steps one by one, each once its worker is done.
    static void LoadAll(CLibFile& list)
    {
        // An ASSERT here ends only this helper when a worker takes over 10 s; the test goes on and
        // fails later on its own checks.
        while (list.pendingCount() > 0) {
            ASSERT_TRUE(list.waitForThumbnail(10000));
            list.loadStep();
        }
    }
    static CLibFile::LoadStepResult NextStep(CLibFile& list)
    {
        // EXPECT rather than ASSERT, since gtest allows ASSERT only in functions returning void.
        EXPECT_TRUE(list.waitForThumbnail(10000));
        return list.loadStep();
    }

    static void SetModified(const QString& file, const QDateTime& when)
    {
        // setFileTime works on an open file; ReadWrite without Truncate leaves the picture's bytes
        // as they are.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
};

} // namespace

TEST_F(LibFile, ListsWhatTheFilterAdmitsInTheListingsOrder)
{
    MakeSampleFolder(m_dir.path());
    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortNone, m_dir.path());
    // With SortNone the items keep the listing's order, which SampleImageNames gives ignoring
    // case.
    EXPECT_EQ(Names(*list), SampleImageNames());

    // Name order is by character code: capitals first.
    list->setSortMode(CBmpList::SortName);
    QStringList byCode = SampleImageNames();
    // QString's operator< compares code units, giving the order that SortName must match.
    std::sort(byCode.begin(), byCode.end());
    EXPECT_EQ(Names(*list), byCode);

    // An entry that cannot be read is not listed; a folder that cannot be read lists nothing.
    m_fs.unreadableFiles.insert(QStringLiteral("d.png"));
    list->scanDirectory();
    EXPECT_FALSE(Names(*list).contains(QStringLiteral("d.png")));
    EXPECT_EQ(list->count(), SampleImageNames().size() - 1);
    // From here the whole folder is refused, so the rescan must empty the list.
    m_fs.unreadableDirs.insert(QDir::cleanPath(m_dir.path()));
    list->scanDirectory();
    EXPECT_EQ(list->count(), 0);
    // Neither refusal shows a warning through the scripted UI.
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
}

TEST_F(LibFile, BrokenFileKeepsTheGenericIconWithoutAMessage)
{
    MakeSampleFolder(m_dir.path());
    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortNone, m_dir.path());
    // Every listed item waits for a thumbnail at first, the broken one too.
    EXPECT_EQ(list->pendingCount(), list->count());
    LoadAll(*list);
    EXPECT_EQ(list->pendingCount(), 0);
    for (int i = 0; i < list->count(); ++i) {
        const CBmpListItem* item = list->itemAt(i);
        const bool broken = item->name == QLatin1String("broken.png");
        EXPECT_EQ(item->pixmap == nullptr, broken) << qPrintable(item->name);
        // A file that fails to decode keeps area 0, which is how size order puts it last.
        EXPECT_EQ(item->area == 0, broken) << qPrintable(item->name);
        EXPECT_EQ(item->kind, CBmpListItem::KindFile);
        if (!broken) {
            // ViewSmallPicture makes 48 x 48 thumbnails whatever the picture's shape.
            EXPECT_EQ(item->pixmap->size(), QSize(48, 48)) << qPrintable(item->name);
            EXPECT_GT(item->frames, 0);
        }
    }
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
}

TEST_F(LibFile, LoaderMakesOneThumbnailAStepInDisplayOrder)
{
    // Written out of name order, so SortName has to reorder them.
    for (const char* name : {"c.png", "a.png", "b.png"})
        ASSERT_TRUE(Pattern(20, 10).save(path(QLatin1String(name))));
    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortName, m_dir.path());
    ASSERT_EQ(Names(*list), (QStringList{"a.png", "b.png", "c.png"}));
    EXPECT_TRUE(list->loaderRunning());
    // A step gives out only the top pending item; the items below stay without pixmaps.
    EXPECT_EQ(NextStep(*list), CLibFile::StepMade);
    EXPECT_NE(list->itemAt(0)->pixmap, nullptr);
    EXPECT_EQ(list->itemAt(1)->pixmap, nullptr);
    EXPECT_EQ(list->pendingCount(), 2);
    EXPECT_EQ(NextStep(*list), CLibFile::StepMade);
    EXPECT_NE(list->itemAt(1)->pixmap, nullptr);
    EXPECT_EQ(list->itemAt(2)->pixmap, nullptr);
    EXPECT_EQ(NextStep(*list), CLibFile::StepMade);
    EXPECT_EQ(list->pendingCount(), 0);
    EXPECT_FALSE(list->loaderRunning());
    // Once nothing is pending the loader has stopped, and a further step reports that none is
    // left.
    EXPECT_EQ(list->loadStep(), CLibFile::StepNoneLeft);
}

TEST_F(LibFile, TheEventLoopLoadsEveryThumbnailAndTheGridShowsThem)
{
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(Pattern(30 + i, 20, i).save(path(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')))));
    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortName, m_dir.path());
    // qWaitFor runs the event loop, so the loader's own ticks do all the work here; no step is
    // taken by hand.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->pendingCount() == 0; })) << list->pendingCount();
    EXPECT_FALSE(list->loaderRunning());
    const QImage shot = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < list->count(); ++i) {
        const CGeoRect cell = list->cellRect(i);
        // Widths 30 + i and seeds i make every picture differ, so a cell showing its neighbour's
        // thumbnail fails.
        const QImage expected = MakeThumbnail(list.get(), path(list->itemName(i)), -1, CGeoSize(48, 48), nullptr)
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        // The thumbnail must sit at the cell's top left corner and fill 48 x 48.
        EXPECT_EQ(shot.copy(cell.left, cell.top, 48, 48), expected) << i;
    }
}

TEST_F(LibFile, SortOrdersByNameSizeAndDate)
{
    ASSERT_TRUE(Pattern(60, 50).save(path("big.png")));
    ASSERT_TRUE(Pattern(10, 10).save(path("Small.png")));
    ASSERT_TRUE(WriteEngineFile(path("mid.gif"), Pattern(30, 20), FileTypeGif));
    ASSERT_TRUE(WriteBytes(path("zero.png"), "not a picture"));
    // Newest first: mid.gif (a day back plus 60 s), Small.png (a day), zero.png (two days),
    // big.png (three days).
    const QDateTime noon(QDate(2024, 5, 20), QTime(12, 0));
    SetModified(path("big.png"), noon.addDays(-3));
    SetModified(path("Small.png"), noon.addDays(-1));
    SetModified(path("mid.gif"), noon.addDays(-1).addSecs(60));
    SetModified(path("zero.png"), noon.addDays(-2));

    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortName, m_dir.path());
    // "Small.png" comes before "big.png" because 'S' has a lower code than 'b'.
    EXPECT_EQ(Names(*list), (QStringList{"Small.png", "big.png", "mid.gif", "zero.png"}));
    list->setSortMode(CBmpList::SortDate);
    EXPECT_EQ(Names(*list), (QStringList{"mid.gif", "Small.png", "zero.png", "big.png"}));
    // Size order comes again when the last thumbnail is made; a failed one is last.
    list->setSortMode(CBmpList::SortSize);
    // Size is the picture's area, known only from its thumbnail: big 60 x 50 = 3000, mid 30 x 20 =
    // 600, Small 10 x 10 = 100, and zero.png, which fails, is last.
    LoadAll(*list);
    EXPECT_EQ(Names(*list), (QStringList{"big.png", "mid.gif", "Small.png", "zero.png"}));
    list->setSortMode(CBmpList::SortNone);
    // Turning sorting off keeps the present order instead of going back to the listing's order.
    EXPECT_EQ(Names(*list), (QStringList{"big.png", "mid.gif", "Small.png", "zero.png"}));
}

// Dates before 1900 come before the epoch of the day count: such files are
// the oldest in date order, in their own order among themselves, not the
// newest. The folder is in memory (tmpfs), whose dates reach that far.
TEST_F(LibFile, FilesFromBefore1900AreTheOldestByDate)
{
    // The XXXXXX is filled in by QTemporaryDir; the test is skipped where that folder cannot be
    // made.
    QTemporaryDir dir(QStringLiteral("/dev/shm/orvel-dates-XXXXXX"));
    if (!dir.isValid())
        GTEST_SKIP() << "no folder in memory";
    const QStringList names = {"1850.png", "1899.png", "1900.png", "2024.png"};
    const QDateTime dates[] = {QDateTime(QDate(1850, 6, 1), QTime(9, 0)), QDateTime(QDate(1899, 12, 31), QTime(9, 0)),
                               QDateTime(QDate(1900, 1, 1), QTime(9, 0)), QDateTime(QDate(2024, 5, 20), QTime(9, 0))};
    for (int i = 0; i < names.size(); ++i) {
        const QString file = dir.filePath(names[i]);
        ASSERT_TRUE(Pattern(10, 10).save(file));
        SetModified(file, dates[i]);
        // Skipped where the file system rounds the date or will not store it, so the order checked
        // below rests on dates really kept.
        if (QFileInfo(file).lastModified() != dates[i])
            GTEST_SKIP() << "the folder's file system does not keep " << dates[i].toString().toStdString();
    }
    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortDate, dir.path());
    // Newest first, with 1899 still ahead of 1850 rather than wrapped round to the top.
    EXPECT_EQ(Names(*list), (QStringList{"2024.png", "1900.png", "1899.png", "1850.png"}));
}

TEST_F(LibFile, EachViewModeHasItsLayoutAndThumbnailSize)
{
    ASSERT_TRUE(Pattern(100, 50).save(path("a.png")));
    const struct {
        int mode;
        int kind;
        CGeoSize cell;
        CGeoSize gap;
        int box;    // 0: no thumbnails
    } cases[] = {
        {1010, 2, {17, 17}, {100, 5}, 0},
        {1011, 1, {32, 32}, {16, 40}, 0},
        {1012, 1, {48, 48}, {16, 40}, 48},
        {1013, 1, {96, 96}, {16, 40}, 96},
        {1014, 1, {180, 180}, {16, 40}, 180},
    };
    for (const auto& c : cases) {
        // The two icon modes, with box 0, make no thumbnails, so for them LoadAll returns at once.
        auto list = MakeList(c.mode, CBmpList::SortName, m_dir.path());
        LoadAll(*list);
        EXPECT_EQ(list->displayKind(), c.kind) << c.mode;
        EXPECT_EQ(list->cellSize(), c.cell) << c.mode;
        EXPECT_EQ(list->gapSize(), c.gap) << c.mode;
        const CBmpListItem* item = list->itemAt(0);
        if (c.box) {
            ASSERT_NE(item->pixmap, nullptr) << c.mode;
            EXPECT_EQ(item->pixmap->size(), QSize(c.box, c.box));
        } else {
            EXPECT_EQ(item->pixmap, nullptr) << c.mode;
        }
    }
    // A stored mode of 1015 starts with generic icons in the grid's first cells.
    auto list = MakeList(1015, CBmpList::SortName, m_dir.path());
    EXPECT_EQ(list->pendingCount(), 0);
    EXPECT_EQ(list->loadStep(), CLibFile::StepNoneLeft);
    EXPECT_EQ(list->cellSize(), CGeoSize(48, 48));
    EXPECT_EQ(list->gapSize(), CGeoSize(10, 45));
    // Leaving it for a picture mode queues the folder's one file.
    list->setViewMode(CLibFile::ViewMiddlePicture);
    EXPECT_EQ(list->pendingCount(), 1);
}

TEST_F(LibFile, SwitchingViewsKeepsOrDropsThumbnails)
{
    for (const char* name : {"a.png", "b.png"})
        ASSERT_TRUE(Pattern(40, 40).save(path(QLatin1String(name))));
    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortName, m_dir.path());
    LoadAll(*list);
    // To bigger pictures: the old ones stay until each is remade.
    list->setViewMode(CLibFile::ViewBigPicture);
    // Both items wait for the new size while keeping their 48 x 48 pixmaps to show meanwhile.
    EXPECT_EQ(list->pendingCount(), 2);
    EXPECT_EQ(list->itemAt(1)->pixmap->size(), QSize(48, 48));
    EXPECT_EQ(NextStep(*list), CLibFile::StepMade);
    // One step remakes item 0 alone; item 1 still shows its old pixmap.
    EXPECT_EQ(list->itemAt(0)->pixmap->size(), QSize(180, 180));
    EXPECT_EQ(list->itemAt(1)->pixmap->size(), QSize(48, 48));
    LoadAll(*list);
    // Choosing the same mode again does nothing.
    list->setViewMode(CLibFile::ViewBigPicture);
    EXPECT_EQ(list->pendingCount(), 0);
    EXPECT_EQ(list->itemAt(0)->pixmap->size(), QSize(180, 180));
    // An icon mode drops every thumbnail at once; a picture mode remakes them.
    list->setViewMode(CLibFile::ViewLargeIcon);
    EXPECT_EQ(list->itemAt(0)->pixmap, nullptr);
    EXPECT_EQ(list->itemAt(1)->pixmap, nullptr);
    // The area, 40 x 40 = 1600, stays with the item after its pixmap is dropped.
    EXPECT_EQ(list->itemAt(0)->area, 1600u);
    // The picture mode that was left is recorded.
    EXPECT_EQ(list->previousViewMode(), CLibFile::ViewBigPicture);
    list->setViewMode(CLibFile::ViewMiddlePicture);
    EXPECT_EQ(list->pendingCount(), 2);
    LoadAll(*list);
    EXPECT_EQ(list->itemAt(1)->pixmap->size(), QSize(96, 96));
}

TEST_F(LibFile, ViewAndSortCommandsAreKeptInTheEditorState)
{
    ASSERT_TRUE(Pattern(4, 4).save(path("a.png")));
    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortName, m_dir.path());
    // Triggering the action stands in for the user's menu choice.
    list->menuAction(CLibFile::ViewMiddlePicture)->trigger();
    EXPECT_EQ(list->viewMode(), CLibFile::ViewMiddlePicture);
    EXPECT_EQ(edit().m_thumbViewMode, CLibFile::ViewMiddlePicture);
    list->menuAction(CBmpList::SortDate)->trigger();
    EXPECT_EQ(list->sortMode(), CBmpList::SortDate);
    EXPECT_EQ(edit().m_thumbSortMode, CBmpList::SortDate);
}

TEST_F(LibFile, DirectoryTextDecidesWhetherItIsListedAgain)
{
    ASSERT_TRUE(Pattern(4, 4).save(path("a.png")));
    auto list = MakeList(CLibFile::ViewLargeIcon, CBmpList::SortName, m_dir.path());
    ASSERT_EQ(list->count(), 1);
    ASSERT_TRUE(Pattern(4, 4).save(path("b.png")));
    // The same text as the current folder returns 0 and lists nothing, so b.png stays unseen.
    EXPECT_EQ(list->setDirectory(m_dir.path()), 0);
    EXPECT_EQ(list->count(), 1);
    // A trailing slash makes the text differ, so the same folder is listed again and 1 is
    // returned.
    EXPECT_EQ(list->setDirectory(m_dir.path() + QLatin1Char('/')), 1);
    EXPECT_EQ(list->count(), 2);
}

TEST_F(LibFile, RescanFollowsTheFolderAndReachesNewFiles)
{
    for (int i = 0; i < 18; ++i)
        ASSERT_TRUE(Pattern(4, 4).save(path(QStringLiteral("f%1.png").arg(i, 2, 10, QLatin1Char('0')))));
    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortName, m_dir.path());
    LoadAll(*list);
    // Eighteen items fit in the 400 x 300 view, so there is nothing to scroll yet.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    for (int i = 18; i < 30; ++i)
        ASSERT_TRUE(Pattern(4, 4).save(path(QStringLiteral("f%1.png").arg(i, 2, 10, QLatin1Char('0')))));
    ASSERT_TRUE(QFile::remove(path("f03.png")));
    list->rescanDirectory();
    // 18 files, one removed and 12 added, give 29.
    EXPECT_EQ(list->count(), 29);
    EXPECT_FALSE(Names(*list).contains(QStringLiteral("f03.png")));
    // Only the new files wait for thumbnails.
    EXPECT_EQ(list->pendingCount(), 12);
    EXPECT_NE(list->itemAt(0)->pixmap, nullptr);
    // The last row can be scrolled into view.
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // After scrolling to the end, the caption of item 28, the last, lies within the viewport.
    EXPECT_LE(list->captionRect(28).bottom, bar->value() + list->viewport()->height());
}

// A rescan drops an item only when its file is gone. A folder that can no
// longer be listed keeps the items of the files still there, with their
// thumbnails, and lists nothing new; a folder that cannot be reached at all
// has none of its files left to find.
TEST_F(LibFile, RescanOfAFolderThatCannotBeListedKeepsTheFilesStillThere)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        ASSERT_TRUE(Pattern(4, 4).save(path(QString::fromLatin1(name))));
    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortName, m_dir.path());
    LoadAll(*list);
    const QString dir = QDir::cleanPath(m_dir.path());
    // Listing is refused, but fileEntry still finds each file by name.
    m_fs.unlistableDirs.insert(dir);
    list->rescanDirectory();
    EXPECT_EQ(Names(*list), (QStringList{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(list->pendingCount(), 0);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_NE(list->itemAt(i)->pixmap, nullptr) << i;

    ASSERT_TRUE(QFile::remove(path("b.png")));
    ASSERT_TRUE(Pattern(4, 4).save(path("d.png")));
    list->rescanDirectory();
    // b.png's entry cannot be found, so its item goes; d.png stays unseen because there is no
    // listing to find it in.
    EXPECT_EQ(Names(*list), (QStringList{"a.png", "c.png"}));

    // Now no file can be reached by name either, so every item goes.
    m_fs.unreadableDirs.insert(dir);
    list->rescanDirectory();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(m_scripted.ui.warnings.empty());
}

TEST_F(LibFile, FileListGivesSelectedOrAllPathsAndKeepsNamesOutsideAscii)
{
    for (const char* name : {"a.png", "b.png", "\xc3\xa9t\xc3\xa9.png"})
        ASSERT_TRUE(Pattern(4, 4).save(path(QString::fromUtf8(name))));
    auto list = MakeList(CLibFile::ViewLargeIcon, CBmpList::SortName, m_dir.path());
    const QString dir = m_dir.path();
    // With nothing selected, fileList(true) gives every path.
    EXPECT_EQ(list->fileList(true),
              (QStringList{dir + "/a.png", dir + "/b.png", dir + QString::fromUtf8("/\xc3\xa9t\xc3\xa9.png")}));
    // The name outside ASCII sorts after "b.png" by code, so it is item 2.
    list->toggleItem(2, true);
    EXPECT_EQ(list->fileList(true), QStringList{dir + QString::fromUtf8("/\xc3\xa9t\xc3\xa9.png")});
    // The path it returns still names the file on disk.
    EXPECT_TRUE(QFile::exists(list->fileList(true).first()));
    EXPECT_EQ(list->fileList(false).size(), 3);
}

TEST_F(LibFile, ContextMenuShowsTheModesAndPasteState)
{
    ASSERT_TRUE(Pattern(4, 4).save(path("a.png")));
    auto list = MakeList(CLibFile::ViewMiddlePicture, CBmpList::SortDate, m_dir.path());
    // Plain words are not a path list, so Paste stays off.
    QGuiApplication::clipboard()->setText(QStringLiteral("some words"));
    list->updateMenuState();
    EXPECT_FALSE(list->menuAction(CLibFile::MenuPaste)->isEnabled());
    // Only the list's own view mode (1013) and sort mode (1008) carry a check mark.
    for (int id = 1010; id <= 1014; ++id)
        EXPECT_EQ(list->menuAction(id)->isChecked(), id == 1013) << id;
    for (int id = 1006; id <= 1009; ++id)
        EXPECT_EQ(list->menuAction(id)->isChecked(), id == 1008) << id;
    // A path ended by '|' is the form that enables Paste.
    QGuiApplication::clipboard()->setText(path("a.png") + QLatin1Char('|'));
    list->updateMenuState();
    EXPECT_TRUE(list->menuAction(CLibFile::MenuPaste)->isEnabled());
    // A command chosen from the menu leaves no check mark behind.
    for (int id : {int(CLibFile::MenuCopy), int(CLibFile::MenuSelectAll), int(CLibFile::MenuSelectNone),
                   int(CLibFile::MenuNewSet)}) {
        list->menuAction(id)->trigger();
        list->updateMenuState();
        EXPECT_FALSE(list->menuAction(id)->isChecked()) << id;
    }
    QStringList texts;
    for (QAction* a : list->contextMenu()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"ID_EDIT_COPY", "ID_EDIT_PASTE", "ID_DEL_FILE", "-", "ID_SMALL_ICON",
                                  "ID_LARGE_ICON", "ID_SMALL_PIC", "ID_MID_PIC", "ID_BIG_PIC", "-", "ID_NAME_SORT",
                                  "ID_SIZE_SORT", "ID_DATE_SORT", "ID_NO_SORT", "-", "ID_SELECT_ALL",
                                  "ID_SELECT_FREE", "ID_SELECT_REVERSE", "ID_NEW_SET"}));
}

// The menu must act on every file the user sees selected.
TEST_F(LibFile, RightClickOnASelectedItemKeepsTheSelection)
{
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Pattern(4, 4).save(path(QStringLiteral("f%1.png").arg(i))));
    auto list = MakeList(CLibFile::ViewSmallPicture, CBmpList::SortName, m_dir.path());
    for (int i : {1, 2, 3})
        list->toggleItem(i, true);
    const auto centre = [&list](int i) {
        const CGeoRect r = list->cellRect(i);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    // Right click on item 2, one of the three selected.
    Click(list->viewport(), centre(2), Qt::RightButton);
    EXPECT_TRUE(list->contextMenu()->isVisible());
    // Hidden again so that the next click reaches the list's viewport and not the popup.
    list->contextMenu()->hide();
    EXPECT_EQ(list->selectedCount(), 3);
    EXPECT_EQ(list->fileList(true).size(), 3);

    // On an unselected item it selects that item alone, like a left click.
    Click(list->viewport(), centre(5), Qt::RightButton);
    list->contextMenu()->hide();
    // The earlier selection of items 1 to 3 is cleared.
    EXPECT_EQ(list->selectedCount(), 1);
    EXPECT_TRUE(list->isItemSelected(5));
}
