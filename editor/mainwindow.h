#pragma once
// The one application window: the cabinet column in a scroll area, the File,
// View and Help menus and a tool bar. It owns the list of image windows and
// knows the active one, keeps the recent files and its saved geometry, and
// runs the close protocol of the image windows and the program's shut-down.

#include "controls/commandtable.h"
#include "editor/newimagerecord.h"
#include "editor/toolcommands.h"
#include "editor/viewbase.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <memory>

class COrvelSubView;
class CToolWidget;
class ImageBoard;
class LeftBoard;
struct CDocumentSource;
struct CutTable;
class QMenu;
class QToolBar;

class COrvelMainWindow : public QMainWindow, public CToolCommands {
    Q_OBJECT
public:
    // Command ids of the menus and tool accelerators.
    enum CommandId {
        MenuFile = 4111,
        MenuView = 4112,
        MenuHelp = 4113,
        IdFileNew = 40000,
        IdFileOpenThumb = 40001,
        IdFileOpen = 40002,
        IdHelpOnline = 40011,
        IdHelpFinder = 40012,
        IdAppAbout = 40013,
        IdAppExit = 40026,
        IdCabinetInfo = 40034,
        IdCabinetColor = 40035,
        IdCabinetBrush = 40036,
        IdCabinetFrame = 40037,
        IdFileSaveAll = 32785,
        IdEditPasteNew = 32842,
        IdFileCloseAll = 32891,
        IdFileMru = 50000,
        IdRecentFirst = 32961,
        IdToolFirst = 60000,  // the tool accelerators, in their table's order
    };
    static constexpr int kMaxRecentFiles = 5;

    COrvelMainWindow();
    ~COrvelMainWindow() override;

    COrvelViewBase* activeView() const { return m_activeView; }
    QList<COrvelViewBase*> views() const;
    CToolWidget* toolWidget() const { return m_toolWidget; }
    LeftBoard* leftBoard() const;
    // Saved geometry, corners inclusive; empty until loaded.
    QRect windowRect() const { return m_windowRect; }
    QStringList recentFiles() const { return m_recentFiles; }
    // Sets the commands that follow the clipboard from what it holds now; until
    // the first look (this, the File menu or a clipboard change) they are enabled.
    void lookAtClipboard();
    const CCommandTable& commands() const { return m_commands; }
    // Defaults for the next new image.
    NewImageRecord& newImageRecord() { return m_newImageRecord; }
    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* recentMenu() const { return m_recentMenu; }
    QMenu* viewMenu() const { return m_viewMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }
    QToolBar* mainToolBar() const { return m_mainToolBar; }

    // 1 loads the cabinets from the editor state, 0 gives their state back.
    void loadCabinetState(int load);
    // Connects, lists and shows a new image window.
    void addView(COrvelViewBase* view);
    // Closes one image window, asking first when ask is set; false when refused.
    bool closeChild(COrvelViewBase* view, bool ask);

    void selectTool(int id, int kind) override;
    void setCabinetTool(int tool);
    void setCabinetColor(uint32_t color);
    void updateInfoCabinet();
    void addRecentFile(const QString& path);
    QString askSaveFileName(QWidget* parent, const QString& current, int fileType);
    void loadRecentFiles();
    void saveRecentFiles();
    // Image windows (mainwindow_files.cpp): a new one made from the source,
    // connected, listed and shown; none when memory did not hold the
    // picture or cells of the source.
    COrvelSubView* createSubView(const CDocumentSource& source, const QString& title);
    // Opens the file in an image window of its own; a file that cannot be
    // read gives its message and no window.
    void openFile(const QString& path);
    // The cells of a multiple crop of document, one window a cell (separate)
    // or one window with a frame a cell; title is the source window's.
    void openMultiCropWindows(ImageBoard* document, const CutTable& table, bool separate, const QString& title);
    // Flips one cabinet (0 information .. 3 frame) and asks the column to re-stack.
    void toggleCabinet(int index);

    // Rules of the command table.
    bool clipboardHasImage() const;
    bool hasViews() const { return !m_viewList.isEmpty(); }
    bool infoCabinetShown() const { return cabinetShown(0); }
    bool colorCabinetShown() const { return cabinetShown(1); }
    bool toolCabinetShown() const { return cabinetShown(2); }
    bool frameCabinetShown() const { return cabinetShown(3); }

public slots:
    void Menu_updateCallback(int id);
    void activateView(COrvelViewBase* view);
    void childWindowCloseRequest(COrvelViewBase* view);
    void slotFileNew();
    void slotFilePasteNew();
    void slotFileOpen();
    void slotFileOpenThumb();
    void slotFileQuit();
    void slotHelpContents();
    void slotHelpAbout();
    void slotHelpOnline();
    void slotViewCabinetInfo();
    void slotViewCabinetColor();
    void slotViewCabinetBrush();
    void slotViewCabinetFrame();
    void slotFileSaveAll();
    void slotFileCloseAll();
    void slotShowFileMenu();
    void slotShowRecentFileMenu();
    void slotSelectRecentFileMenu(int id);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loadWindowRect();
    void createMenus();
    void createToolBar();
    // Closes every image window, each with its save question; false at the first refusal.
    bool closeAllViews();
    bool cabinetShown(int index) const;
    void refreshCommands();

    QList<QPointer<COrvelViewBase>> m_viewList;
    QPointer<COrvelViewBase> m_activeView;
    QSet<COrvelViewBase*> m_closing;
    CCommandTable m_commands;
    // Set once the File menu has been about to show or the clipboard has changed.
    bool m_clipboardLooked = false;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    CToolWidget* m_toolWidget = nullptr;
    NewImageRecord m_newImageRecord;
    unsigned m_imageCount = 1;
    int m_thumbnailCount = 1;
    QRect m_windowRect;
    QStringList m_recentFiles;
};

extern COrvelMainWindow* g_mainWindow;
