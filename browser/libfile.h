#pragma once
// The browser's right-hand pane: the image files of one directory in the
// grid, through a fixed list of extensions, in two icon views and three
// thumbnail views, sorted by name, size or date, with a context menu. The
// thumbnails are made by a loader on the event loop (loadStep); copy, paste
// and delete of the files live in libfile_clipboard.cpp.

#include "browser/bmplist.h"

#include <QHash>
#include <QStringList>
#include <chrono>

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
    // A loader tick makes thumbnails until this much time has passed. The
    // next file is started only while the longest one so far, and at least
    // half the budget, still fits: a file not yet seen may be a large photo.
    static constexpr std::chrono::milliseconds kTickBudget{30};

    CLibFile(QWidget* parent, const QString& name);
    ~CLibFile() override;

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
    void rescanDirectory();
    // The paths of the selected file items, or of all when none is selected
    // or selectedOnly is false.
    QStringList fileList(bool selectedOnly) const;
    CGeoSize thumbnailBox() const { return m_thumbnailBox; }
    int pendingCount() const { return m_pendingCount; }
    bool loaderRunning() const { return m_loaderTimer != 0; }
    // Makes one pending thumbnail; false when none is left.
    bool loadStep();
    // One tick of the loader: steps until the budget is spent; false when
    // nothing is left.
    bool loadTick();
    // The longest single thumbnail of the last ticks.
    std::chrono::nanoseconds longestStep() const { return m_longestStep; }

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
    void storeViewMode(int mode);
    void storeSortMode(int mode);
    // Copies one file of a paste into the directory; true when the target
    // now holds the copy. Failures are reported or collected.
    bool pasteOne(const QString& source, const QString& target, QStringList& failures);

    QString m_directory;
    int m_sortMode = SortName;
    int m_viewMode = -1;
    int m_previousViewMode = -1;
    CGeoSize m_thumbnailBox;
    int m_pendingCount = 0;
    int m_loaderTimer = 0;
    std::chrono::nanoseconds m_longestStep{0};
    QStringList m_extensions;
    QMenu* m_menu = nullptr;
    QHash<int, QAction*> m_menuActions;
};
