#pragma once
// The thumbnail browser: a top-level window with the directory tree on the
// left and the file list on the right, the File, Edit, View and Select menus
// and a tool bar with the editable path history. It opens image files in the
// editor through its host (thumbnailhost.h), which also keeps its settings.
// Several may be open at once, each with its own path, history box and copy
// of the sheet print settings.

#include "controls/commandtable.h"
#include "printing/printsettings.h"
#include "printing/printtarget.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

class CLibFile;
class CThumbnailHost;
class QComboBox;
class QMenu;
class QSplitter;
class TreeDirView;

class CThumbnail : public QMainWindow {
    Q_OBJECT
public:
    enum CommandId {
        MenuFile = 7,
        MenuEdit = 8,
        MenuView = 9,
        MenuSelect = 10,
        IdFileOpen = 40002,
        IdFilePrint = 40030,
        IdFilePrintPreview = 40027,
        IdFileClose = 40038,
        IdEditCopy = 40016,
        IdEditPaste = 40018,
        IdDelFile = 1018,
        IdNewSet = 1019,
        IdSelectFree = 1020,
        IdSelectAll = 1021,
        IdSelectReverse = 1022,
        // The view and sort items carry the file list's mode numbers.
        IdSmallIcon = 1010,
        IdLargeIcon = 1011,
        IdSmallPic = 1012,
        IdMidPic = 1013,
        IdBigPic = 1014,
        IdNameSort = 1006,
        IdSizeSort = 1007,
        IdDateSort = 1008,
        IdNoSort = 1009,
    };
    static constexpr int kWidth = 499;
    static constexpr int kHeight = 499;
    // The folder tree's width when the host gives none.
    static constexpr int kSplitWidth = 200;
    // The splitter's sizes of the tree and the file list for a stored tree width.
    static QList<int> SplitterSizes(int splitWidth);

    // A top-level window even with a parent; the caller shows it. The host
    // (none for a browser on its own) outlives the window.
    CThumbnail(QWidget* parent, const QString& name, int number, CThumbnailHost* host);
    ~CThumbnail() override;

    TreeDirView* tree() const { return m_tree; }
    CLibFile* files() const { return m_files; }
    QComboBox* history() const { return m_history; }
    QSplitter* splitter() const { return m_splitter; }
    QString currentPath() const { return m_currentPath; }
    const CCommandTable& commands() const { return m_commands; }
    QMenu* fileMenu() const { return m_menus[0]; }
    QMenu* editMenu() const { return m_menus[1]; }
    QMenu* viewMenu() const { return m_menus[2]; }
    QMenu* selectMenu() const { return m_menus[3]; }
    PrintSettings& printSettings() { return m_printSettings; }

    // How a file reaches the editor; tests put a recorder in its place.
    using FileOpener = std::function<void(const QString& path)>;
    void setFileOpener(FileOpener opener) { m_opener = std::move(opener); }
    // The printers of Print and Print Preview; tests give their own.
    void setPrintTargetFactory(PrintTargetFactory factory) { m_printTargets = std::move(factory); }
    // The device fields of the sheet settings from the printer's page.
    void setPrinterMetrics(const PrintTarget& printer);

    void fillHistory();
    void addHistoryPath(const QString& path);

    // Rules of the command table.
    bool canPaste() const;
    bool isSmallIcon() const;
    bool isLargeIcon() const;
    bool isSmallPic() const;
    bool isMidPic() const;
    bool isBigPic() const;
    bool isNameSort() const;
    bool isSizeSort() const;
    bool isDateSort() const;
    bool isNoSort() const;

public slots:
    void slotFileOpen();
    void slotFilePrint();
    void slotFilePrintPreview();
    void slotFileClose();
    void slotSmallIcon();
    void slotBigIcon();
    void slotSmallPic();
    void slotMidPic();
    void slotBigPic();
    void slotSizeSort();
    void slotNameSort();
    void slotDateSort();
    void slotNoSort();
    void slotNewSet();
    void slotDelFile();
    void slotSelectFree();
    void slotSelectAll();
    void slotSelectReverse();
    void slotFolderSelected(const QString& path);
    void slotFolderUpdated(const QString& path);
    void slotChangePathHistory(const QString& path);
    void slotOnDoubleClick(const QString& name);
    void slotCopyFile();
    void slotPasteFile();
    void Menu_update(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenus();
    void createToolBar();
    void openInEditor(const QString& path);

    CCommandTable m_commands;
    QMenu* m_menus[4] = {};
    QSplitter* m_splitter = nullptr;
    TreeDirView* m_tree = nullptr;
    CLibFile* m_files = nullptr;
    QComboBox* m_history = nullptr;
    int m_splitWidth = kSplitWidth;
    QString m_currentPath;
    QString m_caption;
    PrintSettings m_printSettings;
    CThumbnailHost* m_host = nullptr;
    FileOpener m_opener;
    PrintTargetFactory m_printTargets;
};
