// The file list: scanning, view and sort modes, the mouse and the context
// menu.

#include "browser/libfile.h"

#include "browser/filesystem.h"
#include "browser/thumbnailhost.h"
#include "foundation/core/pathutil.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {

// One row of the context menu: the id becomes the action's data and its key in m_menuActions,
// context and key feed the translation, and a row with no key is a separator.
struct MenuEntry {
    int id;
    const char* context;
    const char* key;
    const char* shortcut;
    void (CLibFile::*slot)();
};

// The folder's files as a rescan finds them: the listing when the folder
// can be listed, and the files themselves, by name, when it cannot (a folder
// that can be searched but not read).
class FolderFiles {
public:
    explicit FolderFiles(const QString& dir) : m_dir(dir)
    {
        // The folder is listed once here; later holds() calls answer from m_names, not the disk.
        // An empty path counts as not listed.
        m_listed = !dir.isEmpty() && CFileSystem::instance().listFiles(dir, m_entries);
        for (const DirEntry& e : m_entries)
            m_names.insert(e.name);
    }
    // Empty when the folder cannot be listed: nothing new is found.
    const std::vector<DirEntry>& entries() const { return m_entries; }
    // A file of this name is still in the folder.
    bool holds(const QString& name) const
    {
        if (m_listed)
            return m_names.contains(name);
        // Unlisted, each name is asked of the disk one by one under fileEntry's rules: hidden
        // names and non-files are not held.
        DirEntry entry;
        return !m_dir.isEmpty() && CFileSystem::instance().fileEntry(m_dir, name, entry);
    }

private:
    QString m_dir;
    bool m_listed = false;
    std::vector<DirEntry> m_entries;
    QSet<QString> m_names;
};

// 0 stands for a separator.
const MenuEntry kMenu[] = {
    {CLibFile::MenuCopy, "COrvelSubView", QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_COPY"), "Ctrl+C",
     &CLibFile::slotCopyFile},
    {CLibFile::MenuPaste, "COrvelSubView", QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_PASTE"), "Ctrl+V",
     &CLibFile::slotPasteFile},
    {CLibFile::MenuDelete, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_DEL_FILE"), "Del",
     &CLibFile::slotDelFile},
    {0, nullptr, nullptr, nullptr, nullptr},
    {CLibFile::ViewSmallIcon, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_SMALL_ICON"), nullptr,
     &CLibFile::slotSmallIcon},
    {CLibFile::ViewLargeIcon, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_LARGE_ICON"), nullptr,
     &CLibFile::slotLargeIcon},
    {CLibFile::ViewSmallPicture, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_SMALL_PIC"), nullptr,
     &CLibFile::slotSmallPic},
    {CLibFile::ViewMiddlePicture, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_MID_PIC"), nullptr,
     &CLibFile::slotMidPic},
    {CLibFile::ViewBigPicture, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_BIG_PIC"), nullptr,
     &CLibFile::slotBicPic},
    {0, nullptr, nullptr, nullptr, nullptr},
    {CBmpList::SortName, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_NAME_SORT"), nullptr,
     &CLibFile::slotNameSort},
    {CBmpList::SortSize, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_SIZE_SORT"), nullptr,
     &CLibFile::slotSizeSort},
    {CBmpList::SortDate, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_DATE_SORT"), nullptr,
     &CLibFile::slotDataSort},
    {CBmpList::SortNone, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_NO_SORT"), nullptr,
     &CLibFile::slotNoSort},
    {0, nullptr, nullptr, nullptr, nullptr},
    {CLibFile::MenuSelectAll, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_SELECT_ALL"), "Ctrl+A",
     &CLibFile::slotSelectAll},
    {CLibFile::MenuSelectNone, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_SELECT_FREE"), nullptr,
     &CLibFile::slotSelectFree},
    {CLibFile::MenuSelectInvert, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_SELECT_REVERSE"), "Ctrl+R",
     &CLibFile::slotSelectRev},
    {CLibFile::MenuNewSet, "CThumbnail", QT_TRANSLATE_NOOP("CThumbnail", "ID_NEW_SET"), nullptr,
     &CLibFile::slotUpdate},
};

// The square cell and thumbnail box of the modes that have one.
int ModeSize(int mode)
{
    // ViewSmallIcon and any other mode give 0, which leaves the cell, gap and box sizes as they
    // were.
    switch (mode) {
    case CLibFile::ViewLargeIcon: return 32;
    case CLibFile::ViewSmallPicture: return 48;
    case CLibFile::ViewMiddlePicture: return 96;
    case CLibFile::ViewBigPicture: return 180;
    default: return 0;
    }
}

} // namespace

// The thumbnail workers are owned here, and the menu is built once for the widget's lifetime.
CLibFile::CLibFile(QWidget* parent, const QString& name)
    : CBmpList(parent, name), m_workers(std::make_unique<ThumbnailWorkers>(this)), m_clock(Clock::now)
{
    buildMenu();
}

CLibFile::~CLibFile()
{
    // Stops loading before the members, the workers among them, are destroyed.
    stopLoader();
}

void CLibFile::buildMenu()
{
    m_menu = new QMenu(this);
    for (const MenuEntry& e : kMenu) {
        if (!e.key) {
            m_menu->addSeparator();
            continue;
        }
        QAction* a = m_menu->addAction(QCoreApplication::translate(e.context, e.key));
        a->setData(e.id);
        // Only the view and sort entries ever carry a check mark.
        a->setCheckable(e.id >= SortName && e.id <= ViewBigPicture);
        // Shown as hints: a shortcut on a menu that is not open does not act.
        if (e.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut), QKeySequence::PortableText));
        connect(a, &QAction::triggered, this, e.slot);
        // Separators are not stored, so every key of m_menuActions is a menu id.
        m_menuActions.insert(e.id, a);
    }
}

bool CLibFile::isPictureMode() const
{
    return m_viewMode >= ViewSmallPicture && m_viewMode <= ViewBigPicture;
}

void CLibFile::setExtensionFilter(int mode)
{
    // The mode is applied first; the list is then rebuilt from kExtensions split at each '|',
    // keeping at most 20 entries cut to four lower-case characters, so "JPEG" becomes "jpeg".
    // Items already listed are not filtered again until the next scan.
    setViewMode(mode);
    m_extensions.clear();
    QString table = QString::fromLatin1(kExtensions);
    QString head;
    while (SplitFirst(head, table, QLatin1Char('|')) && m_extensions.size() < 20)
        m_extensions << head.left(4).toLower();
}

bool CLibFile::passesFilter(const QString& name) const
{
    // A name without extension is refused; both sides are compared in lower case, and an extension
    // over four characters matches no stored entry.
    QString extension;
    if (!GetExtension(name, extension))
        return false;
    return m_extensions.contains(extension.toLower());
}

int CLibFile::setDirectory(const QString& path)
{
    // An exact string comparison: the same path returns 0 without a scan, while "/a" and "/a/"
    // count as different. 1 means a full scan was done.
    if (path == m_directory)
        return 0;
    m_directory = path;
    scanDirectory();
    return 1;
}

void CLibFile::addFileItem(const QString& name, const QDateTime& modified, uint32_t kind)
{
    // Stored as seconds since local midnight and days since 1 Jan 1900: a local time of 2 Jan 1900
    // 00:01:05 gives 65 seconds and day 1. Days are clamped to the int32 range; an invalid date
    // gives 0 for both.
    const QDateTime local = modified.toLocalTime();
    const uint32_t seconds = uint32_t(std::max(0, QTime(0, 0).secsTo(local.time())));
    const qint64 days = QDate(1900, 1, 1).daysTo(local.date());
    addItem(nullptr, name, 0, kind, 0, seconds,
            int32_t(std::clamp<qint64>(days, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    if (kind == CBmpListItem::KindPending)
        ++m_pendingCount;
}

void CLibFile::scanDirectory()
{
    // A full scan drops every item and thumbnail, unlike rescanDirectory. Unreadable and
    // filtered-out files are skipped; in a picture mode new items start pending so the loader,
    // started once all are added, makes their thumbnails.
    clearItems();
    stopLoader();
    m_longestTick = std::chrono::nanoseconds(0);
    std::vector<DirEntry> entries;
    if (!m_directory.isEmpty() && CFileSystem::instance().listFiles(m_directory, entries)) {
        const uint32_t kind = isPictureMode() ? CBmpListItem::KindPending : CBmpListItem::KindFile;
        for (const DirEntry& e : entries) {
            if (e.readable && passesFilter(e.name))
                addFileItem(e.name, e.modified, kind);
        }
    }
    startLoader();
    updateAll();
    setDisplayKind(m_viewMode == ViewSmallIcon ? CaptionRight : CaptionBelow);
    // updateAll runs again only when sorting reordered the items.
    if (sortAsChosen())
        updateAll();
}

void CLibFile::rescanDirectory()
{
    // Keeps the items still in the folder, with their thumbnails, removes those gone and appends
    // new ones before sorting. When the folder cannot be listed, items are checked name by name
    // and nothing new is added.
    stopLoader();
    const FolderFiles files(m_directory);
    QSet<QString> held;
    for (int i = 0; i < count();) {
        CBmpListItem* item = itemAt(i);
        if (!files.holds(item->name)) {
            // i stays put: the next item has moved into slot i.
            removeItem(i);
            continue;
        }
        held.insert(item->name);
        // Kept items still waiting for a thumbnail are counted like new pending ones, for the
        // loader started below.
        if (item->kind == CBmpListItem::KindPending)
            ++m_pendingCount;
        ++i;
    }
    const uint32_t kind = isPictureMode() ? CBmpListItem::KindPending : CBmpListItem::KindFile;
    for (const DirEntry& e : files.entries()) {
        if (e.readable && passesFilter(e.name) && !held.contains(e.name))
            addFileItem(e.name, e.modified, kind);
    }
    startLoader();
    updateAll();
    sortAsChosen();
    // Items were removed and added, so the layout is recomputed for the current viewport size.
    layoutFor(viewport()->width(), viewport()->height());
}

bool CLibFile::listingDiffers() const
{
    // The same comparison as rescanDirectory without changing anything: true at the first held
    // name that is gone or the first new name that passes the filter. Only names are compared, so
    // a file changed in place reads as no difference.
    const FolderFiles files(m_directory);
    QSet<QString> held;
    for (int i = 0; i < count(); ++i) {
        const QString& name = itemAt(i)->name;
        if (!files.holds(name))
            return true;
        held.insert(name);
    }
    for (const DirEntry& e : files.entries()) {
        if (e.readable && passesFilter(e.name) && !held.contains(e.name))
            return true;
    }
    return false;
}

bool CLibFile::sortAsChosen()
{
    // SortNone, or any other mode, keeps the current order and returns false.
    if (m_sortMode != SortName && m_sortMode != SortSize && m_sortMode != SortDate)
        return false;
    sortItems(m_sortMode);
    return true;
}

void CLibFile::listCopiedFile(const QString& name)
{
    for (int i = 0; i < count(); ++i) {
        const CBmpListItem* item = itemAt(i);
        if (item->name != name)
            continue;
        // Held already. A thumbnail that is being made may come from the
        // bytes that were replaced: it is made again.
        if (item->kind == CBmpListItem::KindPending && m_workers->submitted(name)) {
            m_workers->forget(name);
            rewindLoader();
        }
        return;
    }
    DirEntry entry;
    // Not held yet: the one name is asked of the disk and added only if readable and passing the
    // filter; the loader is rewound only for a pending item.
    if (m_directory.isEmpty() || !CFileSystem::instance().fileEntry(m_directory, name, entry) || !entry.readable
        || !passesFilter(entry.name))
        return;
    const uint32_t kind = isPictureMode() ? CBmpListItem::KindPending : CBmpListItem::KindFile;
    addFileItem(entry.name, entry.modified, kind);
    sortAsChosen();
    if (kind == CBmpListItem::KindPending)
        rewindLoader();
    layoutFor(viewport()->width(), viewport()->height());
}

void CLibFile::setViewMode(int mode)
{
    if (mode == m_viewMode)
        return;
    // The same mode returns at once, so items and thumbnails are left as they are.
    m_previousViewMode = m_viewMode;
    m_viewMode = mode;
    // ViewNoThumbnails only stops the loader; items keep their kind and pixmaps.
    if (mode == ViewNoThumbnails) {
        stopLoader();
        return;
    }
    if (const int size = ModeSize(mode)) {
        m_thumbnailBox = CGeoSize(size, size);
        setCellSize(CGeoSize(size, size), CaptionBelow);
        // The gap is 16 by 40 in every sized mode.
        setGapSize(CGeoSize(16, 40), CaptionBelow);
    }
    stopLoader();
    const bool pictures = isPictureMode();
    for (int i = 0; i < count(); ++i) {
        CBmpListItem* item = itemAt(i);
        if (!pictures) {
            // A mode without pictures drops each thumbnail.
            item->pixmap.reset();
        } else {
            // Old thumbnails stay on screen until each is remade.
            item->kind = CBmpListItem::KindPending;
            ++m_pendingCount;
        }
    }
    if (pictures)
        startLoader();
    updateAll();
    setDisplayKind(mode == ViewSmallIcon ? CaptionRight : CaptionBelow);
    updateAll();
}

void CLibFile::setSortMode(int mode)
{
    if (mode == m_sortMode)
        return;
    m_sortMode = mode;
    // Runs even for SortNone; the loader's order is restarted because items may have moved.
    sortItems(mode);
    restartLoaderOrder();
    updateAll();
}

QStringList CLibFile::fileList(bool selectedOnly) const
{
    // With nothing selected, selectedOnly still yields every file.
    const bool onlySelected = selectedOnly && selectedCount() > 0;
    QStringList list;
    for (int i = 0; i < count(); ++i) {
        const CBmpListItem* item = itemAt(i);
        // The top four bits of kind hold the item's kind code; only file and pending items are
        // listed.
        const uint32_t code = item->kind & 0xF0000000u;
        if (code != CBmpListItem::KindFile && code != CBmpListItem::KindPending)
            continue;
        if (onlySelected && !item->selected())
            continue;
        QString path = m_directory;
        JoinPath(path, item->name);
        list << path;
    }
    return list;
}

void CLibFile::storeViewMode(int mode)
{
    setViewMode(mode);
    // The host, when set, is told the mode too; setViewMode alone leaves it uninformed.
    if (m_host)
        m_host->setViewMode(mode);
}

void CLibFile::storeSortMode(int mode)
{
    setSortMode(mode);
    if (m_host)
        m_host->setSortMode(mode);
}

void CLibFile::slotNameSort() { storeSortMode(SortName); }
void CLibFile::slotSizeSort() { storeSortMode(SortSize); }
void CLibFile::slotDataSort() { storeSortMode(SortDate); }
void CLibFile::slotNoSort() { storeSortMode(SortNone); }
// The new-set entry rescans, keeping the thumbnails of files still present.
void CLibFile::slotUpdate() { rescanDirectory(); }
void CLibFile::slotSelectAll() { selectItems(SelectAll, true); }
void CLibFile::slotSelectFree() { selectItems(SelectNone, true); }
void CLibFile::slotSelectRev() { selectItems(SelectInvert, true); }
void CLibFile::slotSmallIcon() { storeViewMode(ViewSmallIcon); }
void CLibFile::slotLargeIcon() { storeViewMode(ViewLargeIcon); }
void CLibFile::slotSmallPic() { storeViewMode(ViewSmallPicture); }
void CLibFile::slotMidPic() { storeViewMode(ViewMiddlePicture); }
void CLibFile::slotBicPic() { storeViewMode(ViewBigPicture); }

void CLibFile::updateMenuState()
{
    // Paste is enabled from canPaste() each time the menu opens, and view and sort entries are
    // checked to match the current modes.
    if (QAction* paste = menuAction(MenuPaste))
        paste->setEnabled(canPaste());
    for (auto it = m_menuActions.cbegin(); it != m_menuActions.cend(); ++it) {
        const int id = it.key();
        if (id >= ViewSmallIcon && id <= ViewBigPicture)
            it.value()->setChecked(id == m_viewMode);
        else if (id >= SortName && id <= SortNone)
            it.value()->setChecked(id == m_sortMode);
    }
}

void CLibFile::showPopupMenu(const QPoint& globalPos)
{
    updateMenuState();
    // popup() does not block; the chosen action's slot runs later.
    m_menu->popup(globalPos);
}

void CLibFile::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = contentsPoint(event->position().toPoint());
    // A right press on a selected item keeps the whole selection for the menu.
    if (event->button() == Qt::RightButton && isItemSelected(hitTest(p))) {
        setFocus(Qt::MouseFocusReason);
        dropPress();
        // Only focus and the current index change here; the press never reaches handlePress.
        setCurrentIndex(hitTest(p));
        return;
    }
    handlePress(p, event->modifiers());
}

void CLibFile::mouseReleaseEvent(QMouseEvent* event)
{
    handleRelease(contentsPoint(event->position().toPoint()), event->modifiers());
    // The menu opens on the selection as it now stands.
    if (event->button() == Qt::RightButton)
        showPopupMenu(event->globalPosition().toPoint());
}

void CLibFile::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        handleDoubleClick(contentsPoint(event->position().toPoint()));
}
