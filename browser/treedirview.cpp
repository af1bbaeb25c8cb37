/*
 * Builds the directory tree lazily: each Directory item lists its entries through CFileSystem the
 * first time it opens with no children. TreeDirView routes expand and collapse signals, setDir
 * paths and the drag auto-open to Directory::setOpen. A current-item change turns a Directory into
 * its full name for folderUpdated, and a double click or Return does so for folderSelected in a
 * dirs-only view. Drags share m_dropItem, m_oldCurrent and two timers: the single-shot auto-open
 * timer expands the item under the pointer after kAutoOpenDelay. The repeating auto-scroll timer,
 * started in the edge band, speeds up through AutoScrollTick until the pointer leaves the band or
 * the drag ends.
 */
#include "browser/treedirview.h"

#include "browser/filesystem.h"
#include "foundation/core/uiservices.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {

// Icons come from the browser resource registered in the TreeDirView constructor; a name such as
// "folder_open" maps to ":/browser/folder_open.xpm".
QIcon FolderIcon(const char* name)
{
    return QIcon(QStringLiteral(":/browser/%1.xpm").arg(QLatin1String(name)));
}

// Copy only: a drop that moves nothing must not let the source delete
// its files.
bool OffersCopy(const QDropEvent* event)
{
    return event->mimeData() && event->mimeData()->hasUrls() && (event->possibleActions() & Qt::CopyAction);
}

// Names the proposed action for the drop message; any action other than copy, link or move reads
// "Unknown".
QString ActionWord(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return QStringLiteral("Copy");
    case Qt::LinkAction: return QStringLiteral("Link");
    case Qt::MoveAction: return QStringLiteral("Move");
    default: return QStringLiteral("Unknown");
    }
}

} // namespace

// The root has no icon and no parent, so fullName is the path as given; the expand mark shows
// before anything is listed so that the first expand can reach setOpen.
Directory::Directory(TreeDirView* view, const QString& path)
    : QTreeWidgetItem(view), m_name(path), m_dirsOnly(view->dirsOnly())
{
    m_readable = CFileSystem::instance().isReadableDir(fullName());
    setText(0, m_name);
    setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

// Children take the dirs-only choice from their parent, and readability is checked here only to
// choose between the closed and locked icons; setOpen checks it again on opening.
Directory::Directory(Directory* parent, const QString& name)
    : QTreeWidgetItem(parent), m_name(name), m_parentDir(parent), m_dirsOnly(parent->dirsOnly())
{
    m_readable = CFileSystem::instance().isReadableDir(fullName());
    setText(0, m_name);
    setIcon(0, FolderIcon(m_readable ? "folder_closed" : "folder_locked"));
    setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

// Recurses to the root: with a root named "/", the child "usr" gives "/usr/" and its child "bin"
// gives "/usr/bin/", so every name below the root ends in a slash.
QString Directory::fullName() const
{
    if (!m_parentDir)
        return m_name;
    return m_parentDir->fullName() + m_name + QLatin1Char('/');
}

// Only the display role of columns past the first is replaced; every other role and column falls
// back to the stored item data.
QVariant Directory::data(int column, int role) const
{
    if (column > 0 && role == Qt::DisplayRole)
        return m_readable ? QStringLiteral("Directory") : QStringLiteral("Unreadable Directory");
    return QTreeWidgetItem::data(column, role);
}

// Called from the view's itemExpanded and itemCollapsed handlers, from OpenPath and from
// openFolder, so it may run on an item that is already expanded; the icon is set first and the
// expanded state is then brought in line with open.
void Directory::setOpen(bool open)
{
    setIcon(0, FolderIcon(open ? "folder_open" : "folder_closed"));
    // Listed while it has no children: a folder found empty is looked at again.
    if (open && childCount() == 0) {
        const QString path = fullName();
        m_readable = CFileSystem::instance().isReadableDir(path);
        if (!m_readable || !listChildren(path)) {
            // No longer expandable and closed again; the icon stays the open folder.
            m_readable = false;
            setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
            // A view that expanded it first is not to close it as a user would.
            const QSignalBlocker quiet(treeWidget());
            // With the tree's signals blocked, itemCollapsed never reaches setOpen(false), which
            // is why the open icon set above stays.
            setExpanded(false);
            return;
        }
        // m_listed only records that a listing succeeded; whether to list again is decided by
        // childCount alone.
        m_listed = true;
    }
    setExpanded(open);
    // growColumn runs only on opening, after the new rows exist, so their names count toward the
    // width.
    auto* view = qobject_cast<TreeDirView*>(treeWidget());
    if (open && view)
        view->growColumn();
}

// The listing is fetched in full before any child is made, so a failed read adds nothing; with
// sorting on, the new children appear in name order.
bool Directory::listChildren(const QString& path)
{
    CFileSystem& fs = CFileSystem::instance();
    if (m_dirsOnly) {
        // Links to directories are directories here.
        QStringList names;
        if (!fs.listDirs(path, names))
            return false;
        for (const QString& name : names)
            new Directory(this, name);
        return true;
    }
    std::vector<TreeEntry> entries;
    if (!fs.listEntries(path, entries))
        return false;
    for (const TreeEntry& entry : entries) {
        // Only directory entries become Directory items and can be expanded; links, files and
        // special entries are plain items, which the view's dynamic_cast checks pass over.
        if (entry.kind == TreeEntry::Dir) {
            new Directory(this, entry.name);
            continue;
        }
        auto* item = new QTreeWidgetItem(this);
        item->setText(0, entry.name);
        // Column 1 carries the kind; any kind that is neither Link nor File reads "Special".
        item->setText(1, entry.kind == TreeEntry::Link   ? QStringLiteral("Symbolic Link")
                         : entry.kind == TreeEntry::File ? QStringLiteral("File")
                                                         : QStringLiteral("Special"));
        item->setIcon(0, FolderIcon("file"));
    }
    return true;
}

// Counts kCountdown ticks per interval: from 5, the ticks see 5, 4, 3, 2 and 1 and return false,
// and the sixth sees 0, resets the countdown and lowers the interval by 1 ms. Once interval
// reaches 0 it never changes again and advance keeps returning false.
bool AutoScrollTick::advance()
{
    const int before = countdown--;
    if (before > 0 || interval == 0)
        return false;
    countdown = kCountdown;
    --interval;
    return true;
}

// The step grows as the interval falls: an interval of 30 or 29 gives 1 pixel, 28 gives 2, and 0
// gives 30.
int AutoScrollTick::step() const
{
    return std::max(kStartInterval - interval, 1);
}

// No root item is made here; setDir starts from topLevelItem(0) and does nothing while there is
// none.
TreeDirView::TreeDirView(QWidget* parent, const QString& name, bool dirsOnly)
    : QTreeWidget(parent), m_dirsOnly(dirsOnly)
{
    // Registers the resource holding the xpm icons that FolderIcon loads.
    Q_INIT_RESOURCE(browser);
    setObjectName(name);
    setColumnCount(1);
    setHeaderLabels({QStringLiteral("Name")});
    // Widths are measured over every row shown, not only those in view.
    header()->setResizeContentsPrecision(-1);
    header()->setStretchLastSection(false);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    // The drag auto-scroll moves by pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Drops are only received; the view never starts a drag of its own.
    setDragDropMode(QAbstractItemView::DropOnly);

    // The auto-open timer fires once per pause over an item; the auto-scroll timer repeats, its
    // period reset each time AutoScrollTick shortens it.
    m_autoOpenTimer = new QTimer(this);
    m_autoOpenTimer->setSingleShot(true);
    connect(m_autoOpenTimer, &QTimer::timeout, this, &TreeDirView::openFolder);
    m_autoScrollTimer = new QTimer(this);
    connect(m_autoScrollTimer, &QTimer::timeout, this, &TreeDirView::autoScroll);

    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { slotFolderSelected(item); });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { slotselectionChanged(current); });
    // Expanding or collapsing an item reaches Directory::setOpen here; plain file items fail the
    // cast and are skipped.
    connect(this, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) {
        if (auto* dir = dynamic_cast<Directory*>(item))
            dir->setOpen(true);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        if (auto* dir = dynamic_cast<Directory*>(item))
            dir->setOpen(false);
    });
}

// Never narrows: the width only grows to the size hint of the rows now shown.
void TreeDirView::growColumn()
{
    setColumnWidth(0, std::max(columnWidth(0), sizeHintForColumn(0)));
}

// Each resize resets the column to the tree's width, narrower or wider than the names; the next
// opened folder widens it again through growColumn.
void TreeDirView::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // The tree's width less its frame, whatever the names need.
    setColumnWidth(0, width() - 2);
}

// Builds the path from the item's own text upward, joining only the top item without a slash: with
// a root "/", the item "bin" under "usr" gives "/usr/bin", with no trailing slash, unlike
// fullName.
QString TreeDirView::ItemPath(QTreeWidgetItem* item) const
{
    if (!item)
        return QString();
    QString path = item->text(0);
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        path = up->parent() ? up->text(0) + QLatin1Char('/') + path : up->text(0) + path;
    return path;
}

// Only absolute paths are followed; "/" alone and relative paths do nothing. "/usr/bin" passes
// "usr/bin" to OpenPath from the first top item.
void TreeDirView::setDir(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return;
    const QString rest = path.mid(1);
    if (rest.isEmpty())
        return;
    OpenPath(topLevelItem(0), rest);
}

// Splits off the first component: "usr/bin" gives head "usr" and rest "bin", and a trailing slash
// leaves rest empty, so "usr/" ends at usr. The first matching child is opened, which lists a
// Directory's children, before the search goes a level down; a component with no match stops
// quietly, leaving the folders opened so far open.
void TreeDirView::OpenPath(QTreeWidgetItem* item, QString rest)
{
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    QString head = rest;
    rest.clear();
    if (slash > 0) {
        rest = head.mid(slash + 1);
        head.truncate(slash);
    }
    if (!item || head.isEmpty())
        return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->text(0) != head)
            continue;
        if (auto* dir = dynamic_cast<Directory*>(child))
            dir->setOpen(true);
        if (rest.isEmpty()) {
            setCurrentItem(child);
            scrollToItem(child);
        } else {
            OpenPath(child, rest);
        }
        return;
    }
}

// Reports a choice only in a dirs-only view and only for Directory items; the path is the full
// name with its trailing slash.
void TreeDirView::slotFolderSelected(QTreeWidgetItem* item)
{
    auto* dir = dynamic_cast<Directory*>(item);
    if (!dir || !m_dirsOnly)
        return;
    emit folderSelected(dir->fullName());
}

// Fires on every current-item change, including those dragMoveEvent makes while hovering, so
// folderUpdated can arrive during a drag.
void TreeDirView::slotselectionChanged(QTreeWidgetItem* item)
{
    if (auto* dir = dynamic_cast<Directory*>(item))
        emit folderUpdated(dir->fullName());
}

// Return and Enter are taken here, so they choose the current folder instead of reaching the
// tree's own key handling.
void TreeDirView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        slotFolderSelected(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

bool TreeDirView::autoOpenPending() const
{
    return m_autoOpenTimer->isActive();
}

bool TreeDirView::autoScrolling() const
{
    return m_autoScrollTimer->isActive();
}

int TreeDirView::autoScrollPeriod() const
{
    return m_autoScrollTimer->interval();
}

// The band is kScrollBorder (16) pixels wide along each edge of the viewport: in a viewport 200
// high, y below 16 or above 183 counts.
bool TreeDirView::inScrollZone(const QPoint& p) const
{
    const QSize visible = viewport()->size();
    return p.x() < kScrollBorder || p.x() > visible.width() - kScrollBorder - 1 || p.y() < kScrollBorder
        || p.y() > visible.height() - kScrollBorder - 1;
}

// Remembers the current item so that dragLeaveEvent can restore it, and starts the auto-open
// countdown at once when the drag enters over an item.
void TreeDirView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!OffersCopy(event)) {
        event->ignore();
        return;
    }
    m_oldCurrent = currentItem();
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) {
        m_dropItem = item;
        m_autoOpenTimer->start(kAutoOpenDelay);
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// Each move over an item makes it current to show the target. Away from the edges the countdown
// restarts only when the item changes, so resting on one item for kAutoOpenDelay opens it; in the
// edge band scrolling starts and the countdown stops, so nothing opens while the tree moves. Over
// no item the move is refused and the target forgotten.
void TreeDirView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!OffersCopy(event)) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(p);
    if (!item) {
        event->ignore();
        m_autoOpenTimer->stop();
        m_dropItem = nullptr;
        return;
    }
    setCurrentItem(item);
    event->setDropAction(Qt::CopyAction);
    if (!inScrollZone(p)) {
        event->accept();
        if (item != m_dropItem) {
            m_dropItem = item;
            m_autoOpenTimer->start(kAutoOpenDelay);
        }
    } else {
        startAutoScroll();
        // An empty rectangle, so that moves keep coming while it scrolls.
        event->accept(QRect());
        m_autoOpenTimer->stop();
    }
}

// Undoes the drag's effects: both timers stop, the target is forgotten and the earlier current
// item comes back.
void TreeDirView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_autoOpenTimer->stop();
    stopAutoScroll();
    m_dropItem = nullptr;
    if (m_oldCurrent)
        setCurrentItem(m_oldCurrent);
    event->accept();
}

// The timers stop first, so nothing opens or scrolls after the drop, whether or not it is
// accepted. The message names the proposed action though the drop is answered as a copy, then
// lists the dropped paths, then "To" and the target's ItemPath.
void TreeDirView::dropEvent(QDropEvent* event)
{
    m_autoOpenTimer->stop();
    stopAutoScroll();
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!OffersCopy(event) || !item) {
        event->ignore();
        return;
    }
    QString text = ActionWord(event->proposedAction()) + QStringLiteral("\n\n");
    for (const QUrl& url : event->mimeData()->urls())
        text += QStringLiteral("   %1\n").arg(url.isLocalFile() ? url.toLocalFile() : url.toString());
    text += QStringLiteral("\nTo\n\n   %1").arg(ItemPath(item));
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Shown after the drop has been answered, not inside the drag protocol.
    QPointer<TreeDirView> self(this);
    // self is checked again when the deferred call runs and also serves as the box's parent.
    QTimer::singleShot(0, this, [self, text] {
        if (!self)
            return;
        QMessageBox box(QMessageBox::Information, QStringLiteral("Drop target"), text, QMessageBox::NoButton, self);
        box.addButton(QStringLiteral("Not implemented"), QMessageBox::AcceptRole);
        UiServices::instance().runDialog(&box);
    });
}

// Stops the timer in case the slot is called directly, then opens the item under the drag: a
// Directory through setOpen so that it is listed first.
void TreeDirView::openFolder()
{
    m_autoOpenTimer->stop();
    if (m_dropItem && !m_dropItem->isExpanded()) {
        if (auto* dir = dynamic_cast<Directory*>(m_dropItem))
            dir->setOpen(true);
        m_dropItem->setExpanded(true);
    }
}

// Does nothing while scrolling is under way, so repeated moves in the band keep the speed gained;
// each new start begins again at 30 ms and a 1-pixel step.
void TreeDirView::startAutoScroll()
{
    if (m_autoScrollTimer->isActive())
        return;
    m_scroll = AutoScrollTick();
    m_autoScrollTimer->start(m_scroll.interval);
}

void TreeDirView::stopAutoScroll()
{
    m_autoScrollTimer->stop();
}

// The timer carries no position, so the pointer is read from the cursor and mapped into the
// viewport.
void TreeDirView::autoScroll()
{
    autoScrollAt(viewport()->mapFromGlobal(QCursor::pos()));
}

// Advances the tick first and restarts the timer only when the interval changed and scrolling was
// not stopped. Within kScrollBorder of the top or left it scrolls back and past the height or
// width less kScrollBorder it scrolls forward, each axis on its own, so a corner scrolls both
// ways; a pointer outside those bands stops the timer, which ends scrolling without any drag
// event.
void TreeDirView::autoScrollAt(const QPoint& p)
{
    if (m_scroll.advance() && m_autoScrollTimer->isActive())
        m_autoScrollTimer->start(m_scroll.timerInterval());
    const int step = m_scroll.step();
    const QSize visible = viewport()->size();
    const int dy = p.y() <= kScrollBorder - 1 ? -step : (p.y() > visible.height() - kScrollBorder ? step : 0);
    const int dx = p.x() <= kScrollBorder - 1 ? -step : (p.x() > visible.width() - kScrollBorder ? step : 0);
    if (dx == 0 && dy == 0) {
        stopAutoScroll();
        return;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
}
