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
#include <cstdint>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ImageBoard;
struct CDocumentSource;
struct NewImageSpec;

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

    // A new document as the source says; a source that cannot be made gives
    // the default blank image.
    void initDocument(const CDocumentSource& source);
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
    void updateViewRect(const CGeoRect& viewRect);
    // After the document changed inside an image rectangle.
    void markChanged(const CGeoRect& imageRect, bool setModified);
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

    // Pushes a step under the undo id; the selection is always saved with it.
    void beginUndoStep(int id, int flags, const void* blob = nullptr, int length = 0);
    // Edit > Undo.
    int undoLast();
    bool canUndo() const;
    // The label of the newest step's id ("BrightContrast"), empty without one.
    QString undoName() const;
    // Ends every tool interaction; each tool's state joins here.
    void resetToolState();

    // ---- Opening and saving (canvas_open.cpp, canvas_save.cpp) ----

    // A blank image as the record says; without one 100 by 100, 24 bits, white.
    void newBlankImage(const NewImageSpec* spec);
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

    // ---- Floating selection (canvas_floating.cpp) ----

    bool hasFixedSelection() const { return m_selection.IsValid() && !m_selection.IsFloating(); }
    bool hasFloatingSelection() const { return m_selection.IsValid() && m_selection.IsFloating(); }
    // Lifts the selected pixels into the selection's floating board (undo
    // step "MoveBlock"); without keepSource their place takes the background.
    void floatSelection(bool keepSource, const CGeoPoint& point);
    // Pastes the floating pixels into the document, or with discard drops them.
    void anchorSelection(bool discard);
    // Moves the edges that the handle names by point minus the last point.
    void moveResizeSelection(const CGeoPoint& point, int handle, bool floating);
    // The selected area takes the frame's background.
    void eraseSelectionArea();
    void copySelectionToClipboard();
    // Repaints what the floating pixels cover before and after a change.
    void hideFloating();
    void showFloating();

    // ---- Canvas commands (canvas_commands.cpp, canvas_commands_doc.cpp) ----

    int copySelection();
    int cutSelection();
    int deleteSelection();
    // The paste placement tool takes the clipboard picture.
    void startPaste();
    static bool clipboardHasImage();
    // A clipboard picture with transparent pixels gives the new document an
    // alpha channel of the picture's alpha.
    static void takePictureAlpha(ImageBoard& document, const QImage& picture);
    int cropToSelection();
    int strokeSelection();
    void zoom25() { setZoom(25, ZoomKeepCentre); }
    void zoom50() { setZoom(50, ZoomKeepCentre); }
    void zoom100() { setZoom(100, ZoomKeepCentre); }
    void zoom200() { setZoom(200, ZoomKeepCentre); }
    void zoom400() { setZoom(400, ZoomKeepCentre); }
    void zoom800() { setZoom(800, ZoomKeepCentre); }
    void zoomFitWidth();
    void zoomFitHeight();
    void zoomFit() { zoomCommand(ZoomFit); }
    void zoomIn() { zoomCommand(ZoomIn); }
    void zoomOut() { zoomCommand(ZoomOut); }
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
    int toggleImageShown();
    int toggleAlphaShown();
    void updateBrush();
    void finishPolyTool();
    void scrollByPixels(int dx, int dy);

    // ---- Keys (canvas_keys.cpp) ----

    // The arrow keys on a selection; 1 when the key was taken.
    int nudgeSelection(int key, int modifiers);
    // 1 back a tenth, 2 forward a tenth, 3 back a page, 4 forward a page.
    void scrollVerticalStep(int kind);
    void scrollHorizontalStep(int kind);
    // 1 Alt, 2 Ctrl, 4 Shift.
    static int mapModifiers(Qt::KeyboardModifiers modifiers);
    bool temporaryHand() const { return m_temporaryHand; }
    int modifierBits() const { return m_modifiers; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // ---- Command executor and commands (canvas_executor*.cpp, canvas_commands*.cpp) ----
    void executeFill(const int32_t* w);
    void executeCrop(const int32_t* w);
    void executeBorder(const int32_t* w);
    void executeRelief(bool emboss, const int32_t* w);
    void executeColorModel(const void* block, int length, const int32_t* w);
    void executeAdjustment(int code, const void* block, int length, const int32_t* w);
    void executeSelect(int kind);
    void executeRotate(int word);
    int executeFrame(const void* block, const int32_t* w);
    int executeChannel(const int32_t* w);
    void executeShiftFrame(const int32_t* w);
    void executeStroke();
    // The selection becomes the whole current plane.
    void selectWholeImage();
    void sendRotate(int word);
    void useBuiltinPalette(int undoId, int table);
    int sendFrameCommand(int undoId, int flags, int subCommand, int value);
    // Tool hooks (canvas_tool_hooks.cpp): the mouse tools' side of a key or
    // command; they end the pending figure (polygon, polyline, polygon
    // selection), drop a pending second click of the fill tool's gradient,
    // and choose the view's cursor (-1 the current tool's).
    void endPendingFigure();
    void cancelToolClick();
    void setViewCursor(int choice);

    // Painting (canvas_paint.cpp): one rectangle of the viewport.
    void paintArea(QPainter& painter, const QRect& viewportArea);
    void paintBackground(QImage& image, const QRect& area) const;
    void paintPicture(QImage& image, const QRect& area);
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
    CGeoSize m_zoomedSize;
    CGeoPoint m_centreOffset;   // image units
    CGeoSize m_contentsSize;
    CGeoPoint m_frameOffset;
    bool m_resizing = false;
    bool m_active = false;

    // ---- Selection ----
    CSelection m_selection;
    CSelection m_drawnSelection;
    CGeoRect m_lastSelectionRect;

    // ---- Painting ----
    QImage m_paintBuffer;
    std::vector<int> m_sampleColumns;
    std::vector<int> m_sampleRows;

    // ---- Overlays ----
    std::vector<std::unique_ptr<CCanvasOverlay>> m_overlays;
    CRubberBandOverlay* m_rubberBand = nullptr;

    // ---- Commands and keys ----
    bool m_recording = false;
    bool m_temporaryHand = false;
    int m_modifiers = 0;
    // The point the floating selection's last move or resize reached.
    CGeoPoint m_pointerPoint;
    CFloatingSelectionOverlay* m_floatingOverlay = nullptr;
};
