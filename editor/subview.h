#pragma once
// COrvelSubView: the top-level window of one open image, around its canvas.
// Its menus, tool bars, accelerators, status help and menu state all come
// from one command table (subview_commands.cpp); the window itself decides
// only its activation, its close question and the hand-offs to the
// application window.
//
// Files, by concern:
//   subview.cpp            construction, status panes, tool bars, forwarders
//   subview_commands.cpp   the command table rows, menus, enable and check rules, status help
//   subview_events.cpp     events, activation, keys, the close question
//   subview_files.cpp      the file commands
//   subview_direct.cpp     the commands that act at once (view, zoom, undo, tools, ...)
//   subview_dialogs.cpp    the Image menu's commands that run an option dialog
//   subview_dialogs_props.cpp  fill, decoration and properties dialogs
//   subview_print.cpp      printing

#include "controls/commandtable.h"
#include "editor/toolcommands.h"
#include "editor/viewbase.h"
#include "printing/printsettings.h"
#include "printing/printtarget.h"

#include <QString>
#include <array>

class COrvelCmd;
class COrvelMainWindow;
class QLabel;
class QMenu;
class QToolBar;
struct CDocumentSource;

class COrvelSubView : public COrvelViewBase, public CToolCommands {
    Q_OBJECT
public:
    enum CommandId {
        MenuFile = 4114,
        MenuEdit = 4115,
        MenuView = 4116,
        MenuSelect = 4117,
        MenuImage = 4118,
        MenuFrame = 4119,
        // Sub-menus, by their text's id in this window only.
        MenuZoom = 4120,
        MenuMode = 4121,
        MenuRotate = 4122,
        MenuPalette = 4123,

        IdFileNew = 40000,
        IdFileOpen = 40002,
        IdFileSave = 40028,
        IdFileSaveAs = 40029,
        IdFilePrint = 40030,
        IdFilePrintPreview = 40027,
        IdFileClose = 40038,
        IdEditUndo = 40014,
        IdEditCut = 40017,
        IdEditCopy = 40016,
        IdEditPaste = 40018,
        IdEditPasteNew = 32842,
        IdEditDelete = 32786,
        IdEditCrop = 32832,
        IdEditFill = 32830,
        IdEditStroke = 32892,
        IdEditBorder = 32831,
        IdEditShadow = 32838,
        IdEditEmboss = 32844,
        IdViewToolBar = 40031,
        IdViewToolBox = 40032,
        IdViewStatusBar = 40033,
        IdViewZoomIn = 32809,
        IdViewZoomOut = 32810,
        IdViewZoomFit = 32819,
        IdViewZoomPrint = 32808,
        IdViewZoomFitWidth = 32817,
        IdViewZoomFitHeight = 32818,
        IdViewZoom25 = 32811,
        IdViewZoom50 = 32812,
        IdViewZoom100 = 32813,
        IdViewZoom200 = 32814,
        IdViewZoom400 = 32815,
        IdViewZoom800 = 32816,
        IdSelectFree = 32845,
        IdSelectAll = 32846,
        IdSelectReverse = 32847,
        IdSelectEnlarge = 32850,
        IdSelectDislarge = 32849,
        IdImageBrightness = 32788,
        IdImageLevel = 32839,
        IdImageColor = 32789,
        IdImagePaperSize = 32841,
        IdImageSize = 32792,
        IdImageMultiCrop = 32793,
        IdImageProp = 32960,
        IdImageMono = 32843,
        IdImageGray = 32795,
        IdImage16Color = 32796,
        IdImage256Color = 32797,
        IdImage24BitColor = 32798,
        IdImageRotate90c = 32801,
        IdImageRotate90 = 32800,
        IdImageMirror = 32805,
        IdImageRotate = 32804,
        IdImageHFlip = 32802,
        IdImageVFlip = 32803,
        IdPaletteEdit = 32824,
        IdPaletteLoad = 32825,
        IdPaletteWindows = 32826,
        IdPaletteMac = 32827,
        IdPaletteWeb = 32852,
        IdFrameBefore = 32863,
        IdFrameNext = 32864,
        IdFrameAdd = 32859,
        IdFrameAddCopy = 32860,
        IdFrameDelete = 32871,
        IdFrameMoveBackward = 32862,
        IdFrameMoveForward = 32861,
        IdFrameProperty = 32867,
        IdChannelInsertAlpha = 32853,
        IdChannelDeleteAlpha = 32854,
        IdChannelImageActive = 32868,
        IdChannelAlphaActive = 32869,
        IdChannelShow = 32855,
        IdChannelShowAlpha = 32905,
        // Commands without a menu item: the tool button of help and the
        // accelerators, in their table's order.
        IdFileHelp = 61000,
        IdAcceleratorFirst = 61001,
        IdToolFirst = 61007,  // the tool accelerators, after the six above
    };

    // A new, pasted or cropped image. An empty caption gives "image:".
    COrvelSubView(QWidget* parent, const CDocumentSource& source, const QString& caption = QString());
    // An image opened from a file: no document until loadFile.
    COrvelSubView(QWidget* parent, const QString& caption, int);
    ~COrvelSubView() override;

    enum ToolBarIndex { ImageBar = 0, FileBar = 1, FrameBar = 2 };

    COrvelCmd* canvas() const { return m_canvas; }
    // Whether the document was made from the source it was given (memory
    // held it); a window made from a file says so through loadFile.
    bool documentMade() const { return m_documentMade; }
    const CCommandTable& commands() const { return m_commands; }
    // The copy of the editor state's image print settings taken at construction.
    PrintSettings& printSettings() { return m_printSettings; }
    // The device fields of that copy from the printer's page (subview_print.cpp).
    bool readPrinterMetrics(const PrintTarget& printer);
    // The printers of Print and Print Preview; tests give their own.
    void setPrintTargetFactory(PrintTargetFactory factory) { m_printTargets = std::move(factory); }
    // A top menu or sub-menu by its id (MenuFile .. MenuPalette).
    QMenu* menu(int id) const;
    QToolBar* toolBar(int index) const { return m_toolBars[size_t(index)]; }
    QLabel* pane(int index) const { return m_panes[size_t(index)]; }
    QString caption() const { return m_caption; }
    // The caption without its directory.
    QString fileName() const;

    // The file commands (subview_files.cpp).
    bool loadFile(const QString& path);
    bool saveFile() override;
    bool queryClose() override;
    bool isModified() const override;

    // The forwarders the editor state and the application window use.
    void addFrame(int copy) override;
    void deleteFrame() override;
    void moveFrameForward(int value) override;
    void moveFrameBackward(int value) override;
    void gotoFrame(int index) override;
    int channelCommand(int command, int row) override;
    void updateBrush() override;
    void finishPolyTool() override;
    void zoomCommand(int code) override;
    void toolStateChanged(int state, int tool) override;
    bool statusBarVisible() const override;
    void setPaneText(int pane, const QString& text) override;
    bool viewStatus(CViewStatus& status) const override;
    bool viewPalette(CViewPalette& palette) const override;
    ImageBoard* document() const override;

    // Enable and check rules (subview_commands.cpp).
    bool hasUndo() const;
    bool clipboardHasImage() const;
    bool hasAnySelection() const;
    bool hasFixedSelection() const;
    bool hasNoFloatingSelection() const;
    bool paletteOnImagePlane() const;
    bool hasPreviousFrame() const;
    bool hasNextFrame() const;
    bool hasSeveralFrames() const;
    bool hasRoomForFrame() const;
    bool hasAlpha() const;
    bool hasNoAlpha() const;
    bool fileBarShown() const;
    bool statusBarShown() const;
    bool zoomIs25() const { return zoomIs(25); }
    bool zoomIs50() const { return zoomIs(50); }
    bool zoomIs100() const { return zoomIs(100); }
    bool zoomIs200() const { return zoomIs(200); }
    bool zoomIs400() const { return zoomIs(400); }
    bool zoomIs800() const { return zoomIs(800); }
    bool isMono() const;
    bool isGrey() const;
    bool is16Color() const;
    bool is256Color() const;
    bool isTrueColor() const;
    bool onImagePlane() const;
    bool onAlphaPlane() const;
    bool imagePlaneShown() const;
    bool alphaPlaneShown() const;

    // The tool accelerators go to the application window (subview_direct.cpp).
    void selectTool(int id, int kind) override;

public slots:
    // Menu state and status help (subview_commands.cpp).
    void Menu_updateCallback(int id);
    void view_zoom_menu_Callback();
    void image_mode_menu_Callback();
    void image_rotate_menu_Callback();
    void image_palette_menu_Callback();
    void statusCallback(int id);
    void statusNormal(int id);
    // Applies every rule now: the document, selection, clipboard or active window changed.
    void refreshCommands();

    // File (subview_files.cpp).
    void slotFileNew();
    void slotFileOpen();
    void slotFileSave();
    void slotFileSaveAs();
    void slotFileHelp();
    void slotFileQuit();
    void slotAppExit();

    // Printing (subview_print.cpp).
    void slotFilePrint();
    void slotFilePrintPreview();

    // Commands that act at once (subview_direct.cpp).
    void slotEditUndo();
    void slotEditCut();
    void slotEditCopy();
    void slotEditPaste();
    void slotEditPasteNew();
    void slotEditDelete();
    void slotEditCrop();
    void slotEditStroke();
    void slotViewToolBar();
    void slotViewStatusBar();
    void slotViewZoomFitw();
    void slotViewZoomFith();
    void slotViewZoom25();
    void slotViewZoom50();
    void slotViewZoom100();
    void slotViewZoom200();
    void slotViewZoom400();
    void slotViewZoom800();
    void slotViewZoomIn();
    void slotViewZoomOut();
    void slotViewZoomFit();
    void slotViewZoomPrint();
    void slotSelectFree();
    void slotSelectAll();
    void slotSelectReverse();
    void slotSelectEnlarge();
    void slotSelectDislarge();
    void slotImageRotate90c();
    void slotImageRotate90();
    void slotImageRotateMirror();
    void slotImageRotateHflip();
    void slotImageRotateVflip();
    void slotRotate1CCW();
    void slotRotate10CCW();
    void slotRotate1CW();
    void slotRotate10CW();
    void slotImagePaletteWindow();
    void slotImagePaletteMac();
    void slotImagePaletteWeb();
    void slotFrameBefore();
    void slotFrameNext();
    void slotFrameAdd();
    void slotFrameAddcopy();
    void slotFrameDelete();
    void slotFrameMovefwd();
    void slotFrameMovebwd();
    void slotFrameInsertalpha();
    void slotFrameDeletealpha();
    void slotChannelImageActive();
    void slotChannelAlphaActive();
    void slotChannelShow();
    void slotChannelShowAlpha();

    // Commands that run an option dialog (subview_dialogs.cpp).
    void slotEditFill();
    void slotEditBorder();
    void slotEditShdow();
    void slotEditEmboss();
    void slotImageBrightness();
    void slotImageLevel();
    void slotImageColor();
    void slotImagePapersize();
    void slotImageSize();
    void slotImageMulticrop();
    void slotImageModeMono();
    void slotImageModeGray();
    void slotImageMode16color();
    void slotImageMode256color();
    void slotImageMode24bitcolor();
    void slotImageRotate();
    void slotImagePaletteEdit();
    void slotImagePaletteLoad();
    void slotImageProp();
    void slotFrameProperty() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Both constructors (subview.cpp).
    void initialise(const QString& caption);
    // The caption, shown as the window's title as it is (subview.cpp).
    void setCaption(const QString& caption);
    void createStatusBar();
    void createToolBars();
    // subview_commands.cpp
    void createMenus();
    QMenu* addMenu(QMenu* parent, int id, const char* key, const QList<int>& ids);
    bool zoomIs(int percent) const;
    int paletteCount() const;
    // subview_files.cpp: the caption and title become the saved file's name.
    void takeFileName();
    // subview_events.cpp: makes this the active image window.
    void activate();
    void forwardKey(QKeyEvent* event);

    CCommandTable m_commands;
    std::array<QMenu*, 10> m_menus{};
    std::array<QToolBar*, 3> m_toolBars{};   // "imagetoolbar", "filetoolbar", "frametoolbar"
    QString m_caption;
    COrvelCmd* m_canvas = nullptr;
    std::array<QLabel*, 4> m_panes{};
    PrintSettings m_printSettings;
    PrintTargetFactory m_printTargets;
    bool m_documentMade = true;
    bool m_forwardingKey = false;
};
