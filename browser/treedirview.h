#pragma once
// The browser's left pane: a tree of directories that lists each one the
// first time it is opened (with their links, files and special files too
// when it is not made for directories only). A double click or Return
// reports a directory as chosen, moving the selection reports it as current,
// and setDir opens the tree along a path. Drags of file lists open folders
// after a pause and scroll near the edges; a drop only says that dropping is
// not implemented.

#include <QPoint>
#include <QTreeWidget>
#include <QTreeWidgetItem>

class QTimer;
class TreeDirView;

class Directory : public QTreeWidgetItem {
public:
    // The root item of the view, named by the root path ("/").
    Directory(TreeDirView* view, const QString& path);
    Directory(Directory* parent, const QString& name);

    // The parent's full name, this name and "/"; the root's name alone.
    QString fullName() const;
    // Column 0 is the name; any other column says what the item is:
    // "Directory", or "Unreadable Directory".
    QVariant data(int column, int role) const override;
    QString name() const { return m_name; }
    bool readable() const { return m_readable; }
    bool dirsOnly() const { return m_dirsOnly; }
    // Lists the children when the item opens without any; an unreadable
    // directory loses its expand mark and stays closed.
    void setOpen(bool open);
    bool listed() const { return m_listed; }

private:
    // Adds the entries of the directory as children; false when it cannot
    // be read.
    bool listChildren(const QString& path);

    QString m_name;
    Directory* m_parentDir = nullptr;
    bool m_readable = false;
    bool m_dirsOnly = true;
    bool m_listed = false;
};

// One tick of the drag auto-scroll: the countdown and the interval before
// it, the step to scroll by and whether the timer restarts with a new
// interval. The interval falls to 0 at most.
struct AutoScrollTick {
    static constexpr int kStartInterval = 30;
    static constexpr int kCountdown = 5;
    int interval = kStartInterval;
    int countdown = kCountdown;
    // Advances one tick; true when the interval changed.
    bool advance();
    int step() const;
    // The timer's period: a repeating timer of 0 ms would busy-loop.
    int timerInterval() const { return interval > 0 ? interval : 1; }
};

class TreeDirView : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kAutoOpenDelay = 750;
    static constexpr int kScrollBorder = 16;

    TreeDirView(QWidget* parent, const QString& name, bool dirsOnly);

    bool dirsOnly() const { return m_dirsOnly; }
    // The column grows to the widest text shown; rows closing leave it.
    void growColumn();
    // Opens the tree along an absolute path and makes its last directory current.
    void setDir(const QString& path);
    // The item's path: its ancestors' names joined by '/' below the root.
    QString ItemPath(QTreeWidgetItem* item) const;
    QTreeWidgetItem* dropItem() const { return m_dropItem; }
    bool autoOpenPending() const;
    bool autoScrolling() const;
    int autoScrollPeriod() const;
    const AutoScrollTick& autoScrollState() const { return m_scroll; }

public slots:
    void slotFolderSelected(QTreeWidgetItem* item);
    void slotselectionChanged(QTreeWidgetItem* item);
    void openFolder();
    void startAutoScroll();
    void stopAutoScroll();
    // One tick, with the pointer at p in viewport coordinates.
    void autoScrollAt(const QPoint& p);
    void autoScroll();

signals:
    void folderSelected(const QString& path);
    void folderUpdated(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OpenPath(QTreeWidgetItem* item, QString rest);
    bool inScrollZone(const QPoint& p) const;

    bool m_dirsOnly;
    QTreeWidgetItem* m_oldCurrent = nullptr;
    QTreeWidgetItem* m_dropItem = nullptr;
    QTimer* m_autoOpenTimer = nullptr;
    QTimer* m_autoScrollTimer = nullptr;
    AutoScrollTick m_scroll;
};
