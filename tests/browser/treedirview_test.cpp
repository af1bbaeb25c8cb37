#include "browser_fixture.h"

#include "browser/thumbnail.h"
#include "browser/treedirview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItemIterator>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <sys/stat.h>

using namespace browsertest;

namespace {

class Tree : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        for (const char* d : {"a/b/c", "a/b2", "a/.hidden", "locked/inner", "z"})
            ASSERT_TRUE(QDir(m_dir.path()).mkpath(QLatin1String(d)));
        ASSERT_TRUE(WriteBytes(path("a/file.png"), "not a folder"));
        tree = std::make_unique<TreeDirView>(nullptr, QStringLiteral("Directories"), true);
        tree->resize(300, 400);
        tree->show();
        root = new Directory(tree.get(), QStringLiteral("/"));
        root->setOpen(true);
    }
    void TearDown() override
    {
        tree.reset();
        BrowserTest::TearDown();
    }

    static QStringList Children(QTreeWidgetItem* item)
    {
        QStringList names;
        for (int i = 0; i < item->childCount(); ++i)
            names << item->child(i)->text(0);
        return names;
    }
    Directory* Current() const { return dynamic_cast<Directory*>(tree->currentItem()); }
    // The column width an item's icon and text need, its indentation
    // included: with less the text is cut short.
    int NeededWidth(QTreeWidgetItem* item) const
    {
        QStyleOptionViewItem option;
        option.initFrom(tree->viewport());
        option.font = tree->font();
        option.decorationSize = QSize(16, 16);
        const QModelIndex index = tree->indexFromItem(item);
        return tree->visualItemRect(item).left() + tree->horizontalScrollBar()->value()
            + tree->itemDelegate()->sizeHint(option, index).width();
    }
    // The widest need of the items shown (those whose parents are open).
    int WidestNeeded() const
    {
        int widest = 0;
        for (QTreeWidgetItemIterator it(tree.get()); *it; ++it) {
            bool shown = true;
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                shown = shown && up->isExpanded();
            if (shown)
                widest = std::max(widest, NeededWidth(*it));
        }
        return widest;
    }
    QString Dir(const char* relative) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(relative); }

    // Drags a list of files over the viewport.
    void SendDrag(QEvent::Type type, const QPoint& at, Qt::DropActions actions, QMimeData* data,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (type == QEvent::DragEnter) {
            QDragEnterEvent e(at, actions, data, Qt::LeftButton, modifiers);
            Deliver(e);
        } else if (type == QEvent::DragMove) {
            QDragMoveEvent e(at, actions, data, Qt::LeftButton, modifiers);
            Deliver(e);
        } else {
            QDropEvent e(QPointF(at), actions, data, Qt::LeftButton, modifiers);
            Deliver(e);
        }
    }
    void Deliver(QDropEvent& e)
    {
        proposed = e.proposedAction();
        QApplication::sendEvent(tree->viewport(), &e);
        lastAccepted = e.isAccepted();
        lastAction = e.dropAction();
    }
    // The middle of an item, scrolled into view first.
    QPoint Centre(QTreeWidgetItem* item) const
    {
        tree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
        const QRect r = tree->visualItemRect(item);
        return QPoint(std::min(r.center().x(), tree->viewport()->width() / 2), r.center().y());
    }

    std::unique_ptr<TreeDirView> tree;
    Directory* root = nullptr;
    bool lastAccepted = false;
    Qt::DropAction lastAction = Qt::IgnoreAction;
    Qt::DropAction proposed = Qt::IgnoreAction;
};

} // namespace

TEST_F(Tree, SetDirOpensTheWayAndSelectsTheLastFolder)
{
    QSignalSpy updated(tree.get(), &TreeDirView::folderUpdated);
    tree->setDir(Dir("a/b/"));
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->text(0), QStringLiteral("b"));
    EXPECT_EQ(Current()->fullName(), Dir("a/b/"));
    ASSERT_GE(updated.count(), 1);
    EXPECT_EQ(updated.last().at(0).toString(), Dir("a/b/"));
    EXPECT_EQ(tree->ItemPath(Current()), Dir("a/b"));
    // Listed lazily: b's folders are known, c's are not yet.
    EXPECT_TRUE(Current()->listed());
    EXPECT_EQ(Children(Current()), QStringList{QStringLiteral("c")});
    EXPECT_FALSE(dynamic_cast<Directory*>(Current()->child(0))->listed());
    // Only folders, no hidden ones, by name.
    EXPECT_EQ(Children(Current()->parent()), (QStringList{"b", "b2"}));
}

// A resize makes the column the tree's width less its frame, whatever the
// names need; opening a folder widens it to the widest name shown, and
// closing one leaves it as it is.
TEST_F(Tree, TheColumnFillsTheWidthOnAResizeAndGrowsWithTheNamesShown)
{
    const QString longName = QStringLiteral("browsing-a-folder-whose-name-is-much-longer-than-the-tree-is-wide");
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("a/b/c/") + longName));
    tree->setDir(Dir("a/b"));
    const int shortNames = WidestNeeded();
    for (int width : {shortNames + 200, shortNames + 50, shortNames - 100}) {
        tree->resize(width, 400);
        EXPECT_EQ(tree->columnWidth(0), width - 2) << width;
    }

    // Opening a deep folder with a long name widens the column to the
    // whole name; a resize then makes it the width again.
    tree->setDir(Dir("a/b/c/") + longName);
    ASSERT_EQ(Current()->text(0), longName);
    const int needed = NeededWidth(Current());
    EXPECT_GT(needed, shortNames);
    EXPECT_EQ(WidestNeeded(), needed);
    EXPECT_EQ(tree->columnWidth(0), needed);
    tree->resize(150, 400);
    EXPECT_EQ(tree->columnWidth(0), 148);
    tree->resize(needed + 100, 400);
    EXPECT_EQ(tree->columnWidth(0), needed + 98);

    // Narrower than the long name, then the long name's folder closes: the
    // column stays; opening folders of short names does not narrow it.
    tree->resize(needed - 50, 400);
    EXPECT_EQ(tree->columnWidth(0), needed - 52);
    tree->collapseItem(Current()->parent());
    EXPECT_LT(WidestNeeded(), needed - 52);
    EXPECT_EQ(tree->columnWidth(0), needed - 52);
    tree->setDir(Dir("a/b2"));
    EXPECT_EQ(tree->columnWidth(0), needed - 52);
    // Opened again, the long name widens it again.
    tree->setDir(Dir("a/b/c/") + longName);
    EXPECT_EQ(tree->columnWidth(0), needed);
}

TEST_F(Tree, BesidesDirectoriesItListsLinksFilesAndSpecialFiles)
{
    for (const char* d : {"mixed/sub", "mixed/locked"})
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QLatin1String(d)));
    ASSERT_TRUE(WriteBytes(path("mixed/file.txt"), "text"));
    ASSERT_TRUE(WriteBytes(path("mixed/.hidden"), "not listed"));
    ASSERT_TRUE(QFile::link(path("mixed/file.txt"), path("mixed/link")));
    ASSERT_TRUE(QFile::link(path("mixed/sub"), path("mixed/dirlink")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("mixed/pipe")).constData(), 0600), 0);
    m_fs.unreadableDirs.insert(QDir::cleanPath(Dir("mixed/locked")));
    auto listing = [](QTreeWidgetItem* item) {
        QStringList rows;
        for (int i = 0; i < item->childCount(); ++i)
            rows << item->child(i)->text(0) + QLatin1Char('|') + item->child(i)->text(1);
        return rows;
    };

    TreeDirView everything(nullptr, QStringLiteral("Everything"), false);
    everything.resize(300, 400);
    everything.show();
    (new Directory(&everything, QStringLiteral("/")))->setOpen(true);
    everything.setDir(Dir("mixed"));
    auto* mixed = dynamic_cast<Directory*>(everything.currentItem());
    ASSERT_NE(mixed, nullptr);
    EXPECT_FALSE(mixed->dirsOnly());
    EXPECT_EQ(listing(mixed), (QStringList{"dirlink|Symbolic Link", "file.txt|File", "link|Symbolic Link",
                                           "locked|Unreadable Directory", "pipe|Special", "sub|Directory"}));
    // Only directories are chosen, and only by a tree of directories.
    QSignalSpy selected(&everything, &TreeDirView::folderSelected);
    everything.slotFolderSelected(mixed->child(5));
    EXPECT_EQ(selected.count(), 0);

    // The tree of directories takes the link to a directory as one.
    tree->setDir(Dir("mixed"));
    EXPECT_EQ(listing(Current()),
              (QStringList{"dirlink|Directory", "locked|Unreadable Directory", "sub|Directory"}));
    // And the browser makes its tree of directories only.
    CThumbnail browser(nullptr, QStringLiteral("Thumbnail"), 3, &m_host);
    EXPECT_TRUE(browser.tree()->dirsOnly());
}

TEST_F(Tree, PathsThatDoNotFitChangeWhatMatchesOnly)
{
    tree->setDir(Dir("z"));
    ASSERT_EQ(Current()->fullName(), Dir("z/"));
    tree->setDir(QStringLiteral("tmp/relative"));
    tree->setDir(QStringLiteral("/"));
    EXPECT_EQ(Current()->fullName(), Dir("z/"));
    // Opens a, finds no "missing" below it, and leaves the selection.
    tree->setDir(Dir("a/missing/c"));
    EXPECT_EQ(Current()->fullName(), Dir("z/"));
    QTreeWidgetItem* a = Current()->parent()->child(0);
    ASSERT_EQ(a->text(0), QStringLiteral("a"));
    EXPECT_TRUE(a->isExpanded());
}

TEST_F(Tree, DoubleClickAndReturnChooseTheFolder)
{
    tree->setDir(Dir("a/b2"));
    QSignalSpy selected(tree.get(), &TreeDirView::folderSelected);
    QTest::keyClick(tree.get(), Qt::Key_Return);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), Dir("a/b2/"));
    DoubleClick(tree->viewport(), Centre(Current()->parent()));
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.at(1).at(0).toString(), Dir("a/"));
}

// An item's icon is the picture of that name.
bool ShowsIcon(QTreeWidgetItem* item, const char* name)
{
    const QImage shown = item->icon(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage icon = QPixmap(QStringLiteral(":/browser/%1.xpm").arg(QLatin1String(name)))
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    return !shown.isNull() && shown == icon;
}

// Locked when it is made; opened, it lists nothing, loses its expand mark
// and stays closed, its icon the open folder that the opening set.
TEST_F(Tree, UnreadableFolderIsLockedAndListsNothing)
{
    m_fs.unreadableDirs.insert(QDir::cleanPath(Dir("locked")));
    tree->setDir(Dir("z"));
    Directory* locked = nullptr;
    for (int i = 0; i < Current()->parent()->childCount(); ++i)
        if (Current()->parent()->child(i)->text(0) == QLatin1String("locked"))
            locked = dynamic_cast<Directory*>(Current()->parent()->child(i));
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->readable());
    EXPECT_TRUE(ShowsIcon(locked, "folder_locked"));
    EXPECT_TRUE(ShowsIcon(Current(), "folder_open"));

    // By the expand mark, as a user opens it, and by the call.
    tree->expandItem(locked);
    EXPECT_EQ(locked->childCount(), 0);
    EXPECT_FALSE(locked->isExpanded());
    EXPECT_EQ(locked->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    EXPECT_TRUE(ShowsIcon(locked, "folder_open"));
    locked->setOpen(true);
    EXPECT_EQ(locked->childCount(), 0);
    EXPECT_FALSE(locked->isExpanded());
    EXPECT_TRUE(ShowsIcon(locked, "folder_open"));
}

// A folder found empty keeps its expand mark and is looked at again when it
// is opened again; a folder with children keeps the ones it listed first.
TEST_F(Tree, AnEmptyFolderIsListedAgainEachTimeItOpens)
{
    tree->setDir(Dir("z"));
    Directory* z = Current();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->childCount(), 0);
    EXPECT_TRUE(z->isExpanded());
    EXPECT_EQ(z->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    QTreeWidgetItem* a = z->parent()->child(0);
    ASSERT_EQ(a->text(0), QStringLiteral("a"));
    tree->expandItem(a);
    ASSERT_EQ(Children(a), (QStringList{"b", "b2"}));

    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("z/new")));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("a/b3")));
    tree->collapseItem(z);
    EXPECT_TRUE(ShowsIcon(z, "folder_closed"));
    tree->expandItem(z);
    EXPECT_EQ(Children(z), QStringList{QStringLiteral("new")});
    EXPECT_TRUE(ShowsIcon(z, "folder_open"));

    tree->collapseItem(a);
    tree->expandItem(a);
    EXPECT_EQ(Children(a), (QStringList{"b", "b2"}));
}

TEST_F(Tree, DragOpensAFolderAfterAPauseAndRestartsOnAnother)
{
    tree->setDir(Dir("a"));
    QTreeWidgetItem* a = Current();
    tree->collapseItem(a);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/one.png"))});
    SendDrag(QEvent::DragEnter, Centre(a), Qt::CopyAction | Qt::MoveAction, &data);
    EXPECT_TRUE(lastAccepted);
    EXPECT_EQ(tree->dropItem(), a);
    EXPECT_TRUE(tree->autoOpenPending());
    tree->openFolder();
    EXPECT_TRUE(a->isExpanded());

    QTreeWidgetItem* z = a->parent()->child(a->parent()->childCount() - 1);
    ASSERT_EQ(z->text(0), QStringLiteral("z"));
    SendDrag(QEvent::DragMove, Centre(z), Qt::CopyAction | Qt::MoveAction, &data);
    EXPECT_EQ(tree->dropItem(), z);
    EXPECT_TRUE(tree->autoOpenPending());
    // Leaving puts the old selection back.
    QDragLeaveEvent leave;
    QApplication::sendEvent(tree->viewport(), &leave);
    EXPECT_FALSE(tree->autoOpenPending());
    EXPECT_EQ(tree->currentItem(), a);
}

// A drop that moves nothing must never be answered as a move: the source
// could delete its files.
TEST_F(Tree, DropSaysItIsNotImplementedAndAnswersCopyOnly)
{
    tree->setDir(Dir("z"));
    QTreeWidgetItem* z = Current();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/one.png")), QUrl::fromLocalFile(QStringLiteral("/tmp/two.png"))});
    QStringList captions, texts;
    const auto answer = [&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        EXPECT_NE(box, nullptr);
        if (!box)
            return int(QDialog::Rejected);
        captions << box->windowTitle();
        texts << box->text();
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().first()->text(), QStringLiteral("Not implemented"));
        return int(QDialog::Accepted);
    };
    m_scripted.ui.dialogs.push_back(answer);
    m_scripted.ui.dialogs.push_back(answer);
    // Qt delivers a drop only to the widget that took the drag's entry.
    SendDrag(QEvent::DragEnter, Centre(z), Qt::CopyAction | Qt::MoveAction, &data);
    EXPECT_EQ(lastAction, Qt::CopyAction);
    SendDrag(QEvent::Drop, Centre(z), Qt::CopyAction | Qt::MoveAction, &data);
    EXPECT_TRUE(lastAccepted);
    EXPECT_EQ(lastAction, Qt::CopyAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_scripted.ui.dialogsRun == 1; })) << m_scripted.ui.dialogsRun;
    EXPECT_EQ(captions.value(0), QStringLiteral("Drop target"));
    EXPECT_EQ(texts.value(0), QStringLiteral("Copy\n\n   /tmp/one.png\n   /tmp/two.png\n\nTo\n\n   ") + Dir("z"));

    // Shift proposes a move: the message says so, the answer is still Copy.
    SendDrag(QEvent::DragEnter, Centre(z), Qt::CopyAction | Qt::MoveAction, &data, Qt::ShiftModifier);
    SendDrag(QEvent::Drop, Centre(z), Qt::CopyAction | Qt::MoveAction, &data, Qt::ShiftModifier);
    ASSERT_EQ(proposed, Qt::MoveAction);
    EXPECT_TRUE(lastAccepted);
    EXPECT_EQ(lastAction, Qt::CopyAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_scripted.ui.dialogsRun == 2; })) << m_scripted.ui.dialogsRun;
    EXPECT_TRUE(texts.value(1).startsWith(QStringLiteral("Move\n\n")));

    // A drag that can only move, or carries no file list, is not taken.
    SendDrag(QEvent::DragEnter, Centre(z), Qt::MoveAction, &data);
    EXPECT_FALSE(lastAccepted);
    QMimeData words;
    words.setText(QStringLiteral("words"));
    SendDrag(QEvent::DragEnter, Centre(z), Qt::CopyAction, &words);
    EXPECT_FALSE(lastAccepted);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_scripted.ui.dialogsRun, 2);
}

// The interval falls by 1 ms every sixth tick down to 0, where the step is
// 30 pixels; the timer then repeats every millisecond, never every 0.
TEST(AutoScroll, SpeedsUpEverySixthTickAndNeverBusyLoops)
{
    AutoScrollTick tick;
    std::vector<int> steps;
    for (int i = 0; i < 60; ++i) {
        tick.advance();
        steps.push_back(tick.step());
    }
    EXPECT_EQ(steps.front(), 1);
    EXPECT_EQ(steps[4], 1);
    EXPECT_EQ(steps[5], 1);     // the sixth tick makes the interval 29
    EXPECT_EQ(steps[6], 1);
    EXPECT_EQ(tick.interval, 20);
    EXPECT_EQ(tick.step(), 10);
    EXPECT_EQ(tick.timerInterval(), 20);
    for (int i = 60; i < 174; ++i)
        tick.advance();
    EXPECT_EQ(tick.interval, 1);
    EXPECT_EQ(tick.step(), 29);
    EXPECT_EQ(tick.timerInterval(), 1);
    for (int i = 0; i < 1000; ++i)
        tick.advance();
    EXPECT_EQ(tick.interval, 0);
    EXPECT_EQ(tick.step(), 30);
    EXPECT_EQ(tick.timerInterval(), 1);
}

TEST_F(Tree, AutoScrollMovesTowardsTheEdgeAndStopsInside)
{
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("z/many%1").arg(i, 2, 10, QLatin1Char('0'))));
    tree->setDir(Dir("z/many30"));
    QScrollBar* bar = tree->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    const int start = bar->value();
    tree->startAutoScroll();
    EXPECT_TRUE(tree->autoScrolling());
    tree->autoScrollAt(QPoint(50, 5));
    EXPECT_LT(bar->value(), start);
    const int up = bar->value();
    tree->autoScrollAt(QPoint(50, tree->viewport()->height() - 3));
    EXPECT_GT(bar->value(), up);
    tree->autoScrollAt(QPoint(50, tree->viewport()->height() / 2));
    EXPECT_FALSE(tree->autoScrolling());

    // Held at the edge, the timer comes sooner every sixth tick, down to a
    // period of 1 ms.
    tree->startAutoScroll();
    EXPECT_EQ(tree->autoScrollPeriod(), 30);
    for (int i = 0; i < 6; ++i)
        tree->autoScrollAt(QPoint(50, 5));
    EXPECT_EQ(tree->autoScrollPeriod(), 29);
    for (int i = 0; i < 400; ++i)
        tree->autoScrollAt(QPoint(50, 5));
    EXPECT_EQ(tree->autoScrollState().interval, 0);
    EXPECT_EQ(tree->autoScrollPeriod(), 1);
    tree->stopAutoScroll();
}
