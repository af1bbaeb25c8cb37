#pragma once
// The browser's right-hand pane: the image files of one directory in the
// grid, through a fixed list of extensions, in two icon views and three
// thumbnail views, sorted by name, size or date, with a context menu. The
// thumbnails are made on worker threads and given to the items in list
// order on the event loop (libfile_loader.cpp); copy, paste and delete of
// the files live in libfile_clipboard.cpp.

#include "browser/bmplist.h"
#include "browser/thumbnailworkers.h"

#include <QHash>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

class CThumbnailHost;
class QAction;
class QMenu;

class CLibFile : public CBmpList {
    Q_OBJECT
public:
    enum ViewMode {
        ViewSmallIcon = 1010,
        ViewLargeIcon = 1011,
        ViewSmallPicture = 1012,
        ViewMiddlePicture = 1013,
        ViewBigPicture = 1014,
        ViewNoThumbnails = 1015,
    };
    // Context menu ids that are not view or sort modes.
    enum MenuId { MenuCopy = 1016, MenuPaste = 1017, MenuDelete = 1018, MenuSelectAll = 1,
                  MenuSelectNone = 2, MenuSelectInvert = 3, MenuNewSet = 1019 };
    static constexpr char kExtensions[] = "bmp|gif|jpg|jpeg|bi|xbm|xpm|png|pnm|";
    // A loader tick gives made thumbnails to their items until this much
    // time has passed; the next tick follows once other events had their
    // turn. Decoding never happens in a tick.
    static constexpr std::chrono::milliseconds kTickBudget{10};
    // Thumbnails made ahead of the first pending item, for each request the
    // workers may hold at once.
    static constexpr int kAheadPerRequest = 4;
    // What a loader step did.
    enum LoadStepResult { StepNoneLeft, StepMade, StepWaiting };
    using Clock = std::chrono::steady_clock;

    CLibFile(QWidget* parent, const QString& name);
    ~CLibFile() override;

    // Where view and sort modes chosen from the menu are kept; none keeps them nowhere.
    void setHost(CThumbnailHost* host) { m_host = host; }
    void setExtensionFilter(int mode);
    // 0 when the text is the directory shown, else lists it and returns 1.
    int setDirectory(const QString& path);
    QString directory() const { return m_directory; }
    int viewMode() const { return m_viewMode; }
    int previousViewMode() const { return m_previousViewMode; }
    int sortMode() const { return m_sortMode; }
    void setViewMode(int mode);
    void setSortMode(int mode);
    void scanDirectory();
    // Drops the items whose files are gone and lists the new files; a folder
    // that can no longer be listed keeps the items of the files still there.
    void rescanDirectory();
    // The paths of the selected file items, or of all when none is selected
    // or selectedOnly is false.
    QStringList fileList(bool selectedOnly) const;
    CGeoSize thumbnailBox() const { return m_thumbnailBox; }
    int pendingCount() const { return m_pendingCount; }
    bool loaderRunning() const { return m_loaderActive; }
    // One step of the loader: the first pending item in list order gets the
    // thumbnail a worker made for it. While that one is still being made,
    // nothing changes and the step says it waits.
    LoadStepResult loadStep();
    // One tick of the loader: steps until the budget is spent or the next
    // thumbnail is not made yet. True when it stopped for the budget, so
    // that another tick should follow at once.
    bool loadTick();
    // Blocks until the thumbnail of the pending item at index (-1: the
    // first one) is made, so that a caller can take the steps one by one.
    // False when msecs passed first or the item is not with the workers.
    bool waitForThumbnail(int msecs, int index = -1);
    // The longest a tick held the event loop since the last scan.
    std::chrono::nanoseconds longestTick() const { return m_longestTick; }
    // Test seams: how thumbnails are made on the workers, and the clock the
    // ticks are timed by.
    void setThumbnailMaker(ThumbnailMaker maker);
    void setLoaderClock(std::function<Clock::time_point()> clock) { m_clock = std::move(clock); }

    // File clipboard (libfile_clipboard.cpp).
    bool canPaste() const;
    void copyFilesToClipboard();
    void pasteFilesFromClipboard();
    void deleteFiles();
    void deleteSelectedFiles();

    QMenu* contextMenu() const { return m_menu; }
    QAction* menuAction(int id) const { return m_menuActions.value(id); }
    // Sets the entries' states as the menu opens, then pops it up at the
    // screen position without waiting.
    void showPopupMenu(const QPoint& globalPos);
    void updateMenuState();

public slots:
    void slotNameSort();
    void slotSizeSort();
    void slotDataSort();
    void slotNoSort();
    void slotUpdate();
    void slotSelectAll();
    void slotSelectFree();
    void slotSelectRev();
    void slotSmallIcon();
    void slotLargeIcon();
    void slotSmallPic();
    void slotMidPic();
    void slotBicPic();
    void slotCopyFile();
    void slotPasteFile();
    void slotDelFile();

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void buildMenu();
    bool passesFilter(const QString& name) const;
    bool isPictureMode() const;
    void addFileItem(const QString& name, const QDateTime& modified, uint32_t kind);
    void startLoader();
    void stopLoader();
    // The list changed its order or lost items while loading: the requests
    // in flight are dropped and made again in the new order.
    void restartLoaderOrder();
    // A file joined the list or was replaced while loading: the loader looks
    // again from the top of the list, and what the workers make stays.
    void rewindLoader();
    // Hands the item to the workers.
    void submitItem(const CBmpListItem& item);
    // Keeps the workers busy with the next pending items in list order.
    void feedWorkers();
    // The index of the first pending item, -1 when there is none.
    int firstPending();
    void storeViewMode(int mode);
    void storeSortMode(int mode);
    // Copies one file of a paste into the directory and lists it. Failures
    // on the way are reported or collected.
    void pasteOne(const QString& source, const QString& target, QStringList& failures);
    // Sorts the items in the order chosen; false when the order is none.
    bool sortAsChosen();
    // A file just copied into the directory under this name joins the list
    // as a rescan would list it; the others and the loader's work stay as
    // they are.
    void listCopiedFile(const QString& name);
    // True when a rescan would change the items: the folder lacks a file
    // the list shows, or holds one it would list and does not.
    bool listingDiffers() const;

    CThumbnailHost* m_host = nullptr;
    QString m_directory;
    int m_sortMode = SortName;
    int m_viewMode = -1;
    int m_previousViewMode = -1;
    CGeoSize m_thumbnailBox;
    int m_pendingCount = 0;
    bool m_loaderActive = false;
    int m_loaderTimer = 0;        // runs while made thumbnails wait for a tick
    // No item before m_nextPending is pending; the pending items from there
    // to m_nextSubmit are those handed to the workers.
    int m_nextPending = 0;
    int m_nextSubmit = 0;
    std::unique_ptr<ThumbnailWorkers> m_workers;
    std::function<Clock::time_point()> m_clock;
    std::chrono::nanoseconds m_longestTick{0};
    QStringList m_extensions;
    // Files a paste copied and listed, counted over the list's life.
    int m_listedCopies = 0;
    QMenu* m_menu = nullptr;
    QHash<int, QAction*> m_menuActions;
};
