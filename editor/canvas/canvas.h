#pragma once
// COrvelCmd: the canvas of one open image. It owns the document and shows
// its current frame at 1 to 1600 percent in a scroll area, centred on grey
// when it is smaller than the view. Every change of the image passes here:
// a tool or command begins an undo step, changes the document and tells the
// canvas which image rectangle changed (markChanged), which repaints it.
//
// One class, its code spread by concern over this folder:
//   canvas.cpp           construction, document set-up, timers, tool notices
//   canvas_view.cpp      zoom, contents size, view/image mapping, activation
//   canvas_paint.cpp     painting: margins, frame tile, picture, overlays
//   canvas_overlay.*     the overlay mechanism and its first overlays
//   canvas_undo.cpp      undo steps
//   canvas_open.cpp      new and opened documents, codec messages
//   canvas_save.cpp      saving, with its questions and dialogs
// The mouse, tools, selection tools, command executor, commands and keys
// join as canvas_mouse*.cpp, canvas_tools*.cpp, canvas_select*.cpp,
// canvas_executor.cpp, canvas_commands.cpp and canvas_keys.cpp, each adding
// its members under its own heading below.
//
// Coordinates: image coordinates are those of the current frame's working
// plane; view coordinates are contents coordinates of the scroll area
// (viewport position plus scroll position): image plus the frame's offset,
// times zoom / 100 (truncating), plus the centring margin.

#include "editor/canvas/canvas_overlay.h"
#include "engine/selection.h"
#include "foundation/core/geometry.h"

#include <QAbstractScrollArea>
#include <algorithm>
#include <cstdint>
#include <QImage>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ImageBoard;
class QCursor;
class QFont;
class QMouseEvent;
class QTimerEvent;
struct CDocumentSource;
struct NewImageRecord;

class COrvelCmd : public QAbstractScrollArea {
public:
    enum ZoomCode { ZoomPrintSize = 750, ZoomFit = 751, Zoom100 = 752, ZoomIn = 753, ZoomOut = 754 };
    // setZoom flags.
    enum ZoomFlag { ZoomKeepCentre = 4 };
    // zoomToFit modes.
    enum FitMode { FitBoth = 0, FitWidth = 1, FitHeight = 2 };
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 1600;
    // The grey around the picture.
    static constexpr QRgb kMarginColor = 0xFF999999;

    // imageWindow is the image window the canvas belongs to; activation
    // notices name it.
    explicit COrvelCmd(QWidget* imageWindow, const char* name = "view");
    ~COrvelCmd() override;

    // ---- Document (canvas.cpp) ----

    // A new document as the source says; a source that cannot be made (its
    // picture or cells more than memory holds) gives the default blank
    // image, and false.
    bool initDocument(const CDocumentSource& source);
    ImageBoard* document() const { return m_document.get(); }
    CSelection& selection() { return m_selection; }
    const CSelection& selection() const { return m_selection; }
    bool hasSelection() const { return m_selection.IsValid(); }
    void releaseDocument();
    // Told whenever what the image window's enable rules read may have
    // changed: the document's structure, the selection, the undo steps, the zoom.
    void setStateListener(std::function<void()> listener) { m_stateListener = std::move(listener); }
    void stateChanged();
    // Timers of the tools, each held in an id field of the canvas: started
    // here so that stopTimers ends them all and zeroes their ids.
    void startCanvasTimer(int& id, int milliseconds);
    void stopCanvasTimer(int& id);
    void stopTimers();
    // A "WMA_READY_TOOL" notice: 0 the old tool ends, 1 the new one is taken
    // up, 2 it is ready. The mouse tools take these up.
    void toolStateChanged(int state, int tool);

    // ---- Zoom, contents and mapping (canvas_view.cpp) ----

    int zoom() const { return m_zoom; }
    // The preset nearest to z (ties to the smaller), or the one above (direction > 0) or below it.
    static int zoomPreset(int z, int direction);
    // Below 100 the nearest preset, from 100 on the nearest multiple of 100.
    static int snapZoom(int z);
    void setZoom(int z, int flags);
    void zoomToFit(const CGeoRect& imageRect, int mode);
    void zoomCommand(int code);
    // The zoom a newly shown canvas of this viewport size takes (never above 100).
    int firstZoom(const QSize& viewport) const;
    void updateFrameOffset();
    CGeoPoint frameOffset() const { return m_frameOffset; }
    int toViewLength(int v) const;
    int toImageLength(int v) const;
    CGeoPoint viewToImage(const CGeoPoint& p) const;
    CGeoRect viewToImage(const CGeoRect& r) const;
    CGeoPoint imageToView(const CGeoPoint& p) const;
    CGeoRect imageToView(const CGeoRect& r) const;
    // Points of a CPolyPath, stored times scale.
    CGeoPoint imageToView(const CGeoPoint& p, int scale) const;
    CGeoPoint clampToImage(const CGeoPoint& p) const;
    CGeoRect clampRectToImage(const CGeoRect& r) const;
    // (0, 0, visible width, visible height).
    CGeoRect viewportRect() const;
    // Contents coordinates of the viewport's top-left pixel.
    QPoint scrollPosition() const;
    // The view rectangle the canvas of the document covers, and the current frame's.
    QRect pictureViewRect() const;
    QRect frameViewRect() const;
    void updateViewport();
    // After the document changed inside an image rectangle.
    void markChanged(const CGeoRect& imageRect, bool setModified);
    // After a change anywhere in the document. One that sets the modified
    // mark may reach what no undo step compares (a property, a plane's
    // flags): a step taken back afterwards leaves the mark set.
    void markAllChanged(bool setModified);
    void updateContentsSize();
    // After the document's canvas size changed.
    void refreshAfterResize();
    QSize sizeHint() const override;
    // The preferred size on a desktop of that size.
    QSize sizeHintFor(const QSize& desktop) const;

    // ---- Activation (canvas_view.cpp) ----

    void setActive(bool activated, const QWidget* activatedWindow, const QWidget* deactivatedWindow);
    bool isActive() const { return m_active; }
    // The selection's rectangle to the information cabinet.
    void showSelectionRect();
    // The status panes of the mask (StatusMask) refreshed while the canvas is active.
    void updateStatus(int mask) const;

    // ---- Overlays (canvas_overlay.cpp) ----

    // Takes ownership; painted after those added before it.
    CCanvasOverlay* addOverlay(std::unique_ptr<CCanvasOverlay> overlay);
    void removeOverlay(CCanvasOverlay* overlay);
    // Runs change, repainting what the overlay covered before and covers after.
    template <class Change>
    void changeOverlay(const CCanvasOverlay& overlay, Change change)
    {
        const QRegion before = overlay.viewRegion(*this);
        change();
        updateViewRegion(before + overlay.viewRegion(*this));
    }
    // Shows or removes a selection's exclusive-or outline.
    void toggleOutline(CSelection& which, bool shown);
    CRubberBandOverlay& rubberBand() { return *m_rubberBand; }

    // ---- Undo steps (canvas_undo.cpp) ----

    // Pushes a step under the undo id; the selection is always saved with
    // it, a floating one with its lifted pixels. False when memory did not
    // hold the step (none was pushed).
    bool beginUndoStep(int id, int flags, const void* blob = nullptr, int length = 0);
    // A command as its senders give it: a block the executor refuses leaves
    // no step; else the step (none for undo id 0), then the command, whose
    // steps are then taken back if it changed nothing (dropUnchangedSteps).
    // The executor's result.
    int runCommand(int undoId, int undoFlags, int code, const void* block, int length);
    // Takes back, from the top, each step begun after the undo serial since
    // whose undo would give back nothing: the planes as it saved them and
    // the same pixels selected (a command, press, drag and release, or
    // figure that changed nothing). The selection takes the form the step
    // saved, the modified mark the state the step found. Runs where what
    // began the steps ends; true when a step was taken back.
    bool dropUnchangedSteps(int64_t since);
    // Before another step is begun, or one undone, while a press is held:
    // where the top step is one the press began and it changed nothing, the
    // selection's form and the mark as that step found them, and its serial,
    // for it to go once the other step is pushed or before the undo (0: no
    // such step). The drag paints nothing more once it went.
    int64_t settleHeldPress();
    // The selection's form and the modified mark as the top step found them.
    void giveBackWhatTopStepFound();
    // Lifted pixels are put down as a step of their own, so that undo brings
    // them back floating.
    // False where memory refused the step: the pixels stay lifted.
    bool putDownSelection();
    // Edit > Undo.
    int undoLast();
    bool canUndo() const;
    // The label of the newest step's id ("BrightContrast"), empty without one.
    QString undoName() const;
    // Ends every tool interaction; each tool's state joins here.
    void resetToolState();

    // ---- Opening and saving (canvas_open.cpp, canvas_save.cpp) ----

    // A blank image as the record says; without one 100 by 100, 24 bits,
    // white. False when memory refused the image asked for (the document
    // is then that default, or has no plane).
    bool newBlankImage(const NewImageRecord* record);
    // Reads the file; on failure the message is shown and the canvas keeps the
    // default blank image without a name (false).
    bool openImageFile(const QString& path);
    bool saveDocument();
    bool saveDocumentAs();
    bool writeImageFile(const QString& path, int type);
    // The message of a codec error code, the path put in where the text wants it.
    // Empty for a code without a message.
    static QString fileErrorMessage(int code, const QString& path);
    // The fallback code's message where the code has none.
    static QString fileErrorMessageOr(int code, const QString& path, int fallback);
    const QString& fileName() const { return m_fileName; }
    int fileType() const { return m_fileType; }
    bool isUntitled() const { return m_untitled; }
    bool isModified() const { return m_modified; }

    // ---- Command executor (canvas_executor.cpp) ----

    // Runs a canvas command (canvas_command.h) on the document after its
    // sender began the undo step. The engine's result for the frame and
    // channel commands, 0 for the others; 0 for a block that is refused,
    // which changes nothing.
    int executeCommand(int code, const void* block, int length, bool suppressRecording = false);
    // Whether the executor takes the block: its length, every word in its
    // range, and a document the command can change.
    bool acceptsCommand(int code, const void* block, int length) const;

    bool hasFloatingSelection() const { return m_selection.IsValid() && m_selection.IsFloating(); }

    // ---- Canvas commands (canvas_commands.cpp, canvas_commands_doc.cpp) ----

    int copySelection();
    int cutSelection();
    int deleteSelection();
    // The paste placement tool takes the clipboard picture.
    void startPaste();
    static bool clipboardHasImage();
    int cropToSelection();
    int strokeSelection();
    void selectAll();
    void selectNone();
    void selectInverse();
    int enlargeSelection() { return resizeSelection(-1, -1, 1, 1); }
    int shrinkSelection() { return resizeSelection(1, 1, -1, -1); }
    int resizeSelection(int dLeft, int dTop, int dRight, int dBottom);
    int moveSelectionEdges(int dLeft, int dTop, int dRight, int dBottom);
    int moveFloating(int dx, int dy);
    void rotate180();
    void flipHorizontal();
    void flipVertical();
    void rotate90();
    void rotate90Counter();
    void rotate1();
    void rotate10();
    void rotate1Counter();
    void rotate10Counter();
    // Turns or mirrors the floating selection by a rotate word.
    int rotateSelection(int code);
    void useMacPalette();
    void useWindowsPalette();
    void useWebPalette();
    int gotoFrame(int index);
    int addFrame(int copy);
    int deleteFrame();
    int moveFrameForward(int value);
    int moveFrameBackward(int value);
    int previousFrame();
    int nextFrame();
    int addBlankFrame() { return addFrame(0); }
    int addFrameCopy() { return addFrame(1); }
    int channelCommand(int type, int value);
    int insertAlpha() { return channelCommand(2, 1); }
    int deleteAlpha() { return channelCommand(1, 1); }
    int activateImageChannel() { return channelCommand(6, 0); }
    int activateAlphaChannel() { return channelCommand(6, 1); }
    int toggleImageShown() { return togglePlaneShown(0); }
    int toggleAlphaShown() { return togglePlaneShown(1); }
    // Shows a hidden plane (0 image, 1 alpha) or hides a shown one.
    int togglePlaneShown(int plane);
    void updateBrush();
    void finishPolyTool();

    // ---- Keys (canvas_keys.cpp) ----

    // The arrow keys on a selection; 1 when the key was taken.
    int nudgeSelection(int key, int modifiers);
    // 1 back a tenth, 2 forward a tenth, 3 back a page, 4 forward a page.
    void scrollVerticalStep(int kind);
    void scrollHorizontalStep(int kind);

    // ---- Mouse dispatch, cursors and navigation tools (canvas_mouse*.cpp) ----

    // Tool ids of the editor state's DrawTool.
    enum ToolId {
        ToolArrow = 600,
        ToolBrush = 601,
        ToolText = 602,
        ToolBucket = 603,
        ToolHand = 604,
        ToolPicker = 605,
        ToolZoom = 606,
        ToolStamp = 607,
        ToolSelectFree = 650,
        ToolSelectRect = 651,
        ToolSelectEllipse = 652,
        ToolSelectWizard = 653,
        ToolSelectPolygon = 654,
        ToolPlacePaste = 657,
        ToolEllipseFilled = 830,
        ToolEllipse = 831,
        ToolRectFilled = 832,
        ToolRect = 833,
        ToolPolyline = 834,
        ToolPolygon = 835,
    };
    // Modifier bits of the mouse and key handlers.
    enum ModifierBit { ModAlt = 1, ModCtrl = 2, ModShift = 4 };
    // Cursor choices below 20 (the toolkit's shapes); 20 + i is tool cursor i.
    enum CursorChoice {
        CursorArrow = 0,
        CursorUpArrow = 1,
        CursorSizeVer = 5,
        CursorSizeHor = 6,
        CursorSizeBDiag = 7,
        CursorSizeFDiag = 8,
        CursorSizeAll = 9,
        CursorTool = 20,
    };
    static constexpr int kSprayInterval = 150;
    static constexpr int kWatcherInterval = 300;

    static int mapModifiers(Qt::KeyboardModifiers modifiers);
    // The point moved so that the rectangle from anchor becomes a square.
    static CGeoPoint constrainSquare(const CGeoPoint& anchor, const CGeoPoint& point);
    // The handlers of the mouse events, in image coordinates.
    void onLeftPress(int bits, const CGeoPoint& point);
    void onRightPress(int bits, const CGeoPoint& point);
    void onLeftRelease(int bits, const CGeoPoint& point);
    void onDoubleClick(int bits, const CGeoPoint& point);
    void onMouseMove(int bits, const CGeoPoint& point);
    // The current tool of the editor state (0 without one).
    static int currentTool();
    // The pointer preview of the text and placement tools (tool 0: the
    // current one); for a selection tool the floating picture's area.
    void showOverlay(int tool);
    void hideOverlay();
    int cursorForTool() const;
    // Sets the cursor of the choice (-1: the tool's) while the pointer is
    // over the viewport.
    void setViewCursor(int choice);
    int currentCursor() const { return m_currentCursor; }
    static QCursor cursorOfChoice(int choice);
    void showPixelInfo(const CGeoPoint& point);
    // Timer steps, each given the pointer's viewport position: the 300 ms
    // pointer watcher and the 150 ms spray repeat, which is also given the
    // mouse buttons held.
    void watchPointer(const QPoint& viewportPos);
    void sprayStep(const QPoint& viewportPos, Qt::MouseButtons held);
    int sprayTimer() const { return m_sprayTimer; }
    // Space held: the view behaves as the hand tool.
    bool temporaryHand() const { return m_temporaryHand; }
    void setTemporaryHand(bool on) { m_temporaryHand = on; }
    int modifiers() const { return m_modifiers; }
    int clickState() const { return m_clickState; }
    const CGeoRect& previewRect() const { return m_previewRect; }
    const CGeoRect& overlayRect() const { return m_overlayRect; }
    bool overlayActive() const { return m_overlayActive; }
    bool pointerInside() const { return m_pointerInside; }
    // Scrolls the view by view pixels.
    void scrollByPixels(int dx, int dy);

    // ---- Painting tools (canvas_tools*.cpp) ----

    void strokeBegin(const CGeoPoint& point);
    void strokeAdd(const CGeoPoint& point);
    void strokeEnd(const CGeoPoint& point);
    void flushSpline();
    void drawShape(const CGeoPoint& a, const CGeoPoint& b, bool filled);
    void polylineHover(const CGeoPoint& point);
    void polygonAddPoint(const CGeoPoint& point);
    void polygonHover(const CGeoPoint& point);
    void cancelPolygon(const CGeoPoint& point);
    void fillPolygon();
    const CPolyPath& polygonPath() const { return m_polygonPath; }
    // Ends the multi-point figure of the current tool: a polygon of more than
    // two vertices is filled, a polygon selection path is emptied, a polyline
    // past its first point ends; the polygon selection is no longer under way.
    void endPendingFigure();
    // The text tool's size for the editor state's text and font.
    CGeoSize measureText() const;
    void setTextAndFont(const QFont& font, const QString& text);
    void drawTextAt(const CGeoPoint& point);
    // Runs the text dialog on the editor state's text and font.
    void runTextDialog();

    // ---- Selection tools (canvas_select*.cpp) ----

    enum HandleBit { HandleTop = 1, HandleBottom = 2, HandleLeft = 4, HandleRight = 8, HandleInside = 15 };
    enum CombineMode { CombineReplace = 0, CombinePolygonReplace = 256, CombineAdd = 272,
                       CombineSubtract = 257, CombineMoveOutline = 512 };
    int hitTestHandle(const CGeoPoint& point) const;
    int handle() const { return m_handle; }
    bool hasFixedSelection() const { return m_selection.IsValid() && !m_selection.IsFloating(); }
    void floatSelection(bool keepSource, const CGeoPoint& point);
    // A key or command lifts the fixed selection: a drag under the button
    // goes on from the pointer, else from the selection's corner.
    void liftSelection(bool keepSource);
    void anchorSelection(bool discard);
    // The selection goes: lifted pixels are put down (dropped when discard)
    // and the outline is hidden.
    void endSelection(bool discard);
    void moveResizeSelection(const CGeoPoint& point, int handle, bool floating);
    // True when the erase was carried out (the selection lies on the plane
    // and memory held its mask).
    bool eraseSelectionArea();
    // The mask of the region a flood fill would reach from the point (32
    // bits, white inside), cut to out; a null image when there is none.
    QImage floodMask(const CGeoPoint& point, CGeoRect& out);
    void lassoRefine();
    const CPolyPath& selectionPath() const { return m_selectionPath; }
    int polygonState() const { return m_polygonState; }
    bool rubberLineShown() const { return m_rubberLineShown; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The mouse (canvas_mouse.cpp).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // ---- Command executor and commands (canvas_executor*.cpp, canvas_commands*.cpp) ----
    // The block's whole words, at least six, zero past its end.
    static std::vector<int32_t> blockWords(const void* block, int length);
    bool acceptsBlock(int code, const void* block, const std::vector<int32_t>& w, int length) const;
    // Pen code, pixel value and soft edge of the fill and stroke blocks.
    bool paintWordsValid(const std::vector<int32_t>& w) const;
    bool sizeWordsValid(int code, const std::vector<int32_t>& w) const;
    bool frameStepTakes(int subCommand, int value) const;
    bool channelStepTakes(const std::vector<int32_t>& w, int length) const;
    // A fixed selection of the current plane's whole rectangle.
    bool selectsWholeImage() const;
    // executeCommand for a block acceptsCommand took, which is not checked
    // again: the checks scan the whole image for some commands.
    int executeAccepted(int code, const void* block, int length, bool suppressRecording = false);
    void executeFill(const int32_t* w);
    void executeCrop(const int32_t* w);
    void executeBorder(const int32_t* w);
    // Where the border is drawn (inner), the canvas grown first where an
    // enlarging border needs it (resized); false when the border is not in
    // the library or the canvas cannot grow.
    bool placeBorder(const int32_t* w, CGeoRect& inner, bool& resized);
    void executeRelief(bool emboss, const int32_t* w);
    void executeColorModel(const void* block, int length, const int32_t* w);
    void executeAdjustment(int code, const void* block, int length, const int32_t* w);
    void executeSelect(int kind);
    void executeRotate(int word);
    int executeFrame(const void* block, const int32_t* w);
    int executeChannel(const int32_t* w);
    void executeShiftFrame(const int32_t* w);
    void executeStroke(const int32_t* w);
    // After a command that draws into the working plane alone: what it drew
    // is repainted and the image modified (a step that kept every pixel is
    // taken back afterwards, and the mark with it).
    void finishDrawing(bool drawn, const CGeoRect& out);
    // Whether undoing the top step would give back nothing (dropUnchangedSteps).
    bool topStepChangedNothing();
    // Begins the command's own step (none for undo id 0); false when memory
    // refused it, and the command does not run.
    bool beginCommandStep(int id, int flags);
    // Takes back the step begun for the command now running, which the
    // engine refused (memory ran out) and which therefore changed nothing.
    // True when the step was taken back.
    bool takeBackCommandStep();
    // The selection becomes the whole current plane.
    void selectWholeImage();
    // The picture Copy puts on the clipboard: the floating picture, or the
    // pixels a fixed selection would lift; none for one off the plane.
    // False when memory refused the lift.
    bool selectionPicture(QImage& picture);
    void sendRotate(int word);
    // rotateSelection, refused set when memory refused the turned picture
    // (the floating selection is as it was).
    int turnSelection(int code, bool& refused);
    // Drops the floating copy lifted from the fixed selection by the step of
    // that serial and takes the step back: the selection is again as the
    // step saved it, the pixels under it never taken.
    void dropLift(int64_t step);
    void sendSelect(int undoId, int kind);
    void useBuiltinPalette(int undoId, int table);
    int sendFrameCommand(int undoId, int flags, int subCommand, int value);

    // Painting (canvas_paint.cpp): one rectangle of the viewport.
    void paintArea(QPainter& painter, const QRect& viewportArea);
    void paintBackground(QImage& image, const QRect& area) const;
    // The current frame over area; with covered, only what is drawn into it.
    void paintPicture(QImage& image, const QRect& area, bool covered);
    // The view pixels of shown (which the frame fills) the overlays drawn
    // into the picture may reach; those overlays are kept for the paint.
    QRect pictureOverlaysReach(const QRect& shown);
    // Those overlays drawn into the picture over touched, the view pixels
    // they reach.
    void paintPictureOverlays(QImage& image, const QRect& area, const QRect& shown, const QRect& touched);
    // The image pixels of the current frame into picture, whose top-left
    // pixel is image pixel pixels.topLeft(), except those of hidden.
    void renderAround(QImage& picture, const QRect& pixels, const QRect& hidden);
    // The current frame sampled at columns and rows, one of each for every
    // pixel of rect, into target with rect's top-left pixel at at; the
    // pixels of rect within hidden are left as they are.
    void renderSampled(QImage& target, const QPoint& at, const QRect& rect, const int* columns, const int* rows,
                       const QRect& hidden);
    void updateViewRegion(const QRegion& contentsRegion);
    // The document read without a name; false and the default blank image on failure.
    int readImageFile(const QString& path);
    // Asks the questions of a save; false when the user declined.
    bool confirmSave(int type);

    // ---- Document and file ----
    QWidget* m_imageWindow;
    std::unique_ptr<ImageBoard> m_document;
    QString m_fileName;
    int m_fileType = 3;
    bool m_untitled = true;
    bool m_modified = false;
    CGeoRect m_pendingRect = CGeoRect(-1, -1, -1, -1);
    std::vector<int*> m_timers;
    std::function<void()> m_stateListener;

    // ---- View ----
    int m_zoom = 0;
    CGeoPoint m_centreOffset;   // image units
    CGeoPoint m_frameOffset;
    bool m_resizing = false;
    bool m_active = false;

    // ---- Selection ----
    CSelection m_selection;
    CSelection m_drawnSelection;

    // ---- Painting ----
    QImage m_paintBuffer;
    std::vector<int> m_sampleColumns;
    std::vector<int> m_sampleRows;
    // The image pixels under the picture's overlays, at a zoom other than 100.
    QImage m_pictureBuffer;
    std::vector<int> m_pictureColumns;
    std::vector<int> m_pictureRows;
    std::vector<CCanvasOverlay*> m_pictureOverlays;

    // ---- Overlays ----
    std::vector<std::unique_ptr<CCanvasOverlay>> m_overlays;
    CRubberBandOverlay* m_rubberBand = nullptr;

    // ---- Commands and keys ----
    bool m_recording = false;

    // ---- Undo steps ----
    // The modified mark as each step begun by beginUndoStep found it, by the
    // step's serial, while the step is on the list and what began it may
    // still take it back.
    std::vector<std::pair<int64_t, bool>> m_marksBefore;
    // The serial of the step begun for the command now running
    // (beginCommandStep), which an engine refusal takes back; -1 for none.
    int64_t m_commandStep = -1;

    // ---- Mouse dispatch and navigation tools (canvas_mouse*.cpp) ----
    CGeoPoint toImagePoint(const QPoint& viewportPos) const;
    // The same mapping without truncation, and back: where inside its image
    // pixel a contents position lies.
    QPointF toImagePointF(const QPoint& contentsPos) const;
    QPointF toContentsPointF(const QPointF& imagePoint) const;
    bool insidePlane(const CGeoPoint& point) const;
    // Whether the view pixel under viewportPos shows the plane: the picker
    // takes nothing from the grey margin, also where a view pixel of it maps
    // to the plane's first or last column or row.
    bool viewPointOnPlane(const QPoint& viewportPos) const;
    // The drag is a stroke or stamping of the tool, begun by its press, and
    // the top undo step is still the one that press began.
    bool dragPaints(int tool) const;
    // The undo step a stroke or stamping drag paints into, begun by its
    // press. False where memory refused it: the drag paints nothing.
    bool beginDragStep(int id);
    // At the release: the steps the gesture began that changed nothing go
    // (dropUnchangedSteps), but for a polyline's, which its later clicks
    // draw into until the figure ends.
    void settleGesture();
    // Where the polyline's figure ends (a double or right click, the
    // window's finish, another tool or step): its step, if it changed
    // nothing; while its own click is held, at that click's release.
    void settleFigure();
    bool figureOpen() const { return m_figureSerial >= 0 && m_clickState == 2; }
    // The top undo serial before the gesture's steps, a held figure's
    // included.
    int64_t gestureSince() const
    {
        return m_figureSerial >= 0 ? std::min(m_gestureSerial, m_figureSerial) : m_gestureSerial;
    }
    // The drag is the hand's shift of the frame, begun by its Ctrl press.
    bool handShifts() const { return m_pressTool == ToolHand && m_handle; }
    // The hand's Ctrl shift while another tool holds the drag: set aside
    // (its outline off, its handle kept apart) and taken up again when the
    // hand, chosen again or held by Space, has the drag once more.
    void setHandShiftAside();
    void takeUpHandShift();
    // The view area of an image rectangle (right and bottom exclusive), grown
    // by grow view pixels on each side.
    QRegion imageRegion(const CGeoRect& imageRect, int grow = 1) const;
    void createPictureOverlays();
    void createLineOverlays();
    void resetMouseToolState();
    // What a drag drew and its release did not take (the zoom band, a
    // selection shape or free-hand path) goes with the drag.
    void endDragPictures();
    // The pointer holds point, the drag's last point, where it lies inside it.
    void holdDragPoint(const CGeoPoint& point);
    void handDrag(const CGeoPoint& point);
    void handRelease(const CGeoPoint& point);
    void zoomDrag(const CGeoPoint& point);
    void zoomRelease(int bits, const CGeoPoint& point);
    // Whether the bucket fills in a gradient kind: only then do Escape, a
    // right click and a hover act on a first click that waits.
    bool gradientKind() const;
    void bucketPress(const CGeoPoint& point);
    // The region of a water fill or gradient from the seed (floodMask), or
    // without one the whole working plane; area gets its rectangle.
    QImage fillRegion(const CGeoPoint& seed, CGeoRect& area);
    void gradientClick(const CGeoPoint& point);
    void endGradient();
    void pickColor(const CGeoPoint& point);
    void placementPress(const CGeoPoint& point);
    void placementDrag(const CGeoPoint& point);
    void takeClipboardPicture();
    void setPointerInside(bool inside);
    void setOverlayEnabled(bool enabled);
    QRegion pointerPreviewRegion() const;
    void paintPointerPreview(CCanvasPaint& paint);
    QRegion guideRegion() const;
    void paintGuide(CCanvasPaint& paint);

    CGeoPoint m_pressPoint;
    CGeoPoint m_lastDragPoint;
    CGeoPoint m_lastMovePoint = CGeoPoint(-1000, -1000);
    CGeoPoint m_pointerPoint;
    CGeoPoint m_anchorPoint;
    // The pointer's last viewport position.
    QPoint m_pointerViewportPos = QPoint(-1, -1);
    // Where inside the pixel m_lastDragPoint the pointer held it, in image
    // units: the hand brings that spot back under the pointer.
    QPointF m_dragPointInPixel;
    bool m_buttonDown = false;
    // The image point of the last press or move with the button held.
    CGeoPoint m_heldPoint;
    // The tool whose press began the drag under the button (the hand's for
    // Space). A stroke or a stamping drag goes on only under the tool that
    // began it and while the top undo step is the one its press began (the
    // engine blends against that step's pixels): any other step begun, or its
    // own undone, stops it there, and undoing the steps begun above it lets it
    // go on. Another frame or plane is another step. The hand shifts the
    // frame only after its own Ctrl press. A tool chosen mid-drag takes over
    // the rest of the drag as its own moves and release would.
    int m_pressTool = 0;
    // The top undo serial before the press: the gesture's steps come after it.
    int64_t m_gestureSerial = 0;
    // The top undo serial before the polyline's step, until its figure ends
    // and the step is settled; -1 without one.
    int64_t m_figureSerial = -1;
    // The top undo step's serial just after the press began the step of its
    // stroke or stamping drag; -1 when the press began none (memory refused
    // it) or the drag paints nothing.
    int64_t m_dragStep = -1;
    // Memory refused a step the gesture under the button began (or the
    // pixels it lifted): the gesture changes nothing, and its later moves
    // and release do nothing either.
    bool m_gestureRefused = false;
    // Above 0 while a mouse event is handed to the tools: a refused step is
    // then the gesture's own (m_gestureRefused).
    int m_mouseHandling = 0;
    // The hand's Ctrl shift while another tool chosen mid-drag holds the
    // drag: its handle and the frame's outline, taken up again when the hand
    // is chosen again before the release.
    int m_handAside = 0;
    CGeoRect m_handOutlineAside;
    int m_modifiers = 0;
    // The keys of the drag's press or of its last move with the button held:
    // a release that went elsewhere ends the drag with them.
    int m_heldModifiers = 0;
    bool m_temporaryHand = false;
    CGeoRect m_previewRect = CGeoRect(-1, -1, -1, -1);
    int m_clickState = 0;
    int m_sprayTimer = 0;
    int m_watcherTimer = 0;
    // The pointer preview shows while shown, active, enabled and inside.
    bool m_overlayShown = false;
    bool m_pointerInside = false;
    bool m_overlayActive = false;
    bool m_overlayEnabled = true;
    int m_overlayTool = 0;
    // The two-click gradient waits for its second click.
    bool m_guideShown = false;
    // Where the guide's line ends: the pointer, as the gradient kind's hover
    // last took it.
    CGeoPoint m_guideEnd;
    CGeoRect m_overlayRect;
    int m_currentCursor = -1;
    CCanvasOverlay* m_shapeOverlay = nullptr;
    CCanvasOverlay* m_pointerOverlay = nullptr;
    CCanvasOverlay* m_floatingOverlay = nullptr;
    CCanvasOverlay* m_guideOverlay = nullptr;
    CCanvasOverlay* m_pathOverlay = nullptr;

    // ---- Painting tools (canvas_tools*.cpp) ----
    uint32_t penCode() const;
    // The pen a brush stroke is drawn in (the eraser's for the background flag).
    uint32_t strokePen() const;
    uint32_t foreColor() const;
    uint32_t backColor() const;
    // A pixel value of the working plane as a toolkit colour.
    QRgb previewRgb(uint32_t value) const;
    void shapeDrag(int bits, const CGeoPoint& point);
    void shapeRelease(int bits, const CGeoPoint& point);
    void polylineClick(const CGeoPoint& point);
    void endPolyline(bool finishing);
    QRegion shapePreviewRegion() const;
    void paintShapePreview(CCanvasPaint& paint);
    // The image rectangle the polygon and polyline previews cover.
    CGeoRect figureRect() const;

    CGeoPoint m_strokePoints[4];
    int m_strokeCount = 0;
    std::vector<CGeoPoint> m_splineSamples;
    CPolyPath m_polygonPath;
    // The tool whose shape, polyline or polygon preview the state holds.
    static constexpr int kNoPreview = 0;
    int m_previewTool = kNoPreview;

    // ---- Selection tools (canvas_select*.cpp) ----
    void selectionPress(int tool, int bits, const CGeoPoint& point);
    void selectionDrag(int tool, const CGeoPoint& point);
    void selectionRelease(int tool, int bits, const CGeoPoint& point);
    void wizardPress(const CGeoPoint& point);
    void polygonSelectionPress(const CGeoPoint& point);
    // Ends the free-hand or polygon path, which the drawn shape becomes.
    void closeSelectionPath();
    void closePolygonSelection();
    void dropSelection();
    // The drawn shape joins the selection as one undo step (taken back
    // where the same pixels stay selected, when the gesture ends).
    void combineDrawnSelection(int undoId);
    void clearDrawnSelection();
    void setRubberLine(bool shown);
    // The free-hand or polygon path in progress shown or not.
    void setPathShown(bool shown);
    QRegion floatingRegion() const;
    // The image area and the view area that the floating picture hides
    // completely (nothing under it need be drawn); empty while it has
    // transparent parts or is turned.
    CGeoRect floatingImageCover() const;
    QRect floatingCover() const;
    void paintFloating(CCanvasPaint& paint);
    QRegion pathRegion() const;
    void paintPath(CCanvasPaint& paint);

    CPolyPath m_selectionPath;
    int m_polygonState = 0;
    // The free-hand path was begun by the press of the drag under the button.
    bool m_pathPressed = false;
    bool m_outlineDrawn = false;
    CGeoPoint m_dragAnchor;
    CGeoPoint m_dragPoint;
    CGeoPoint m_wandSeed;
    int m_handle = 0;
    int m_combineMode = 0;
    bool m_rubberLineShown = false;
};
