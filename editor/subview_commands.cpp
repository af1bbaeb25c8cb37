// The image window's command table: every menu item, tool button and
// accelerator with its id, text and status keys, shortcut, slot and rules;
// the menus built from it; the enable and check rules; the status help.

#include "editor/subview.h"

#include "editor/canvas/canvas.h"
#include "engine/imageboard.h"
#include "engine/undostep.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

namespace {

using V = COrvelSubView;
// Translation context for every key this table looks up at run time; it must stay the same string
// as the literal in each QT_TRANSLATE_NOOP, because the translation tools read the literal while
// QCoreApplication::translate receives kContext.
constexpr char kContext[] = "COrvelSubView";

// Each entry gives, in order, the command id, the context, the menu text key, the status tip key,
// the shortcut (nullptr for none), the slot, the enable rule and the check rule, with nullptr
// where the command has no rule of that kind. One rule may serve many items: hasFixedSelection,
// for example, governs Cut, Crop, Stroke, Shadow and Emboss together.
const CommandEntry<V> kCommands[] = {
    // File
    {V::IdFileNew, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FILE_NEW"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FILE_NEW"), "Ctrl+N", &V::slotFileNew, nullptr, nullptr},
    {V::IdFileOpen, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FILE_OPEN"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FILE_OPEN"), "Ctrl+O", &V::slotFileOpen, nullptr, nullptr},
    {V::IdFileSave, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FILE_SAVE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FILE_SAVE"), "Ctrl+S", &V::slotFileSave, nullptr, nullptr},
    {V::IdFileSaveAs, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FILE_SAVE_AS"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FILE_SAVE_AS"), "Ctrl+Shift+S", &V::slotFileSaveAs, nullptr, nullptr},
    {V::IdFilePrint, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FILE_PRINT"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FILE_PRINT"), "Ctrl+P", &V::slotFilePrint, nullptr, nullptr},
    {V::IdFilePrintPreview, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FILE_PRINT_PREVIEW"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FILE_PRINT_PREVIEW"), nullptr,
     &V::slotFilePrintPreview, nullptr, nullptr},
    {V::IdFileClose, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FILE_CLOSE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FILE_CLOSE"), "Ctrl+W", &V::slotFileQuit, nullptr, nullptr},
    // Edit
    {V::IdEditUndo, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_UNDO"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_UNDO"), "Ctrl+Z", &V::slotEditUndo, &V::hasUndo, nullptr},
    {V::IdEditCut, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_CUT"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_CUT"), "Ctrl+X", &V::slotEditCut, &V::hasFixedSelection, nullptr},
    {V::IdEditCopy, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_COPY"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_COPY"), "Ctrl+C", &V::slotEditCopy, &V::hasAnySelection, nullptr},
    {V::IdEditPaste, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_PASTE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_PASTE"), "Ctrl+V", &V::slotEditPaste, &V::clipboardHasImage, nullptr},
    {V::IdEditPasteNew, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_PASTENEW"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_PASTENEW"), "Ctrl+Alt+V",
     &V::slotEditPasteNew, &V::clipboardHasImage, nullptr},
    {V::IdEditDelete, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_DELETE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_DELETE"), "Del", &V::slotEditDelete, nullptr, nullptr},
    {V::IdEditCrop, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_CROP"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_CROP"), "Ctrl+Alt+D", &V::slotEditCrop, &V::hasFixedSelection, nullptr},
    {V::IdEditFill, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_FILL"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_FILL"), "Ctrl+F", &V::slotEditFill, &V::hasNoFloatingSelection,
     nullptr},
    {V::IdEditStroke, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_STROKE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_STROKE"), "Ctrl+T", &V::slotEditStroke, &V::hasFixedSelection, nullptr},
    {V::IdEditBorder, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_BORDER"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_BORDER"), "Ctrl+B", &V::slotEditBorder, &V::hasNoFloatingSelection,
     nullptr},
    {V::IdEditShadow, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_SHADOW"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_SHADOW"), "Ctrl+G", &V::slotEditShdow, &V::hasFixedSelection, nullptr},
    {V::IdEditEmboss, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_EDIT_EMBOSS"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_EDIT_EMBOSS"), "Ctrl+E", &V::slotEditEmboss, &V::hasFixedSelection,
     nullptr},
    // View and its Zoom sub-menu
    {V::IdViewToolBar, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_TOOLBAR"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_TOOLBAR"), nullptr, &V::slotViewToolBar, nullptr, &V::fileBarShown},
    {V::IdViewStatusBar, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_STATUS_BAR"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_STATUS_BAR"), nullptr,
     &V::slotViewStatusBar, nullptr, &V::statusBarShown},
    {V::IdViewZoomIn, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_IN"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_IN"), "+", &V::slotViewZoomIn, nullptr, nullptr},
    {V::IdViewZoomOut, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_OUT"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_OUT"), "-", &V::slotViewZoomOut, nullptr, nullptr},
    {V::IdViewZoomFit, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_FIT"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_FIT"), nullptr, &V::slotViewZoomFit, nullptr, nullptr},
    {V::IdViewZoomPrint, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_PRINT"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_PRINT"), nullptr, &V::slotViewZoomPrint, nullptr, nullptr},
    {V::IdViewZoomFitWidth, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_FITW"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_FITW"), nullptr, &V::slotViewZoomFitw, nullptr, nullptr},
    {V::IdViewZoomFitHeight, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_FITH"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_FITH"), nullptr, &V::slotViewZoomFith, nullptr, nullptr},
    {V::IdViewZoom25, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_25"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_25"), nullptr, &V::slotViewZoom25, nullptr, &V::zoomIs25},
    {V::IdViewZoom50, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_50"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_50"), nullptr, &V::slotViewZoom50, nullptr, &V::zoomIs50},
    {V::IdViewZoom100, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_100"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_100"), nullptr, &V::slotViewZoom100, nullptr, &V::zoomIs100},
    {V::IdViewZoom200, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_200"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_200"), nullptr, &V::slotViewZoom200, nullptr, &V::zoomIs200},
    {V::IdViewZoom400, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_400"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_400"), nullptr, &V::slotViewZoom400, nullptr, &V::zoomIs400},
    {V::IdViewZoom800, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM_800"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_ZOOM_800"), nullptr, &V::slotViewZoom800, nullptr, &V::zoomIs800},
    // Select
    {V::IdSelectFree, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_SELECT_FREE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_SELECT_FREE"), "Ctrl+D", &V::slotSelectFree, &V::hasAnySelection, nullptr},
    {V::IdSelectAll, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_SELECT_ALL"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_SELECT_ALL"), "Ctrl+A", &V::slotSelectAll, nullptr, nullptr},
    {V::IdSelectReverse, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_SELECT_REVERSE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_SELECT_REVERSE"), "Ctrl+R", &V::slotSelectReverse, nullptr, nullptr},
    {V::IdSelectEnlarge, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_SELECT_ENLARGE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_SELECT_ENLARGE"), "Ctrl++", &V::slotSelectEnlarge, &V::hasAnySelection, nullptr},
    {V::IdSelectDislarge, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_SELECT_DISLARGE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_SELECT_DISLARGE"), "Ctrl+-",
     &V::slotSelectDislarge, &V::hasAnySelection, nullptr},
    // Image
    {V::IdImageBrightness, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_BRIGHTNESS"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_BRIGHTNESS"), "Ctrl+Alt+C",
     &V::slotImageBrightness, nullptr, nullptr},
    {V::IdImageLevel, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_LEVEL"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_LEVEL"), "Ctrl+Alt+H", &V::slotImageLevel, nullptr, nullptr},
    {V::IdImageColor, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_COLOR"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_COLOR"), "Ctrl+Alt+L", &V::slotImageColor, nullptr, nullptr},
    {V::IdImagePaperSize, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_PAPERSIZE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_PAPERSIZE"), nullptr, &V::slotImagePapersize, nullptr, nullptr},
    {V::IdImageSize, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_SIZE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_SIZE"), nullptr, &V::slotImageSize, nullptr, nullptr},
    {V::IdImageMultiCrop, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_MULTICROP"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_MULTICROP"), nullptr, &V::slotImageMulticrop, nullptr, nullptr},
    {V::IdImageProp, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_PROP"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_PROP"), nullptr, &V::slotImageProp, nullptr, nullptr},
    // Image > Mode: the marks show the document's model already.
    {V::IdImageMono, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_MONO"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_MONO"), nullptr, &V::slotImageModeMono, &V::onImagePlane, &V::isMono},
    {V::IdImageGray, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_GRAY"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_GRAY"), nullptr, &V::slotImageModeGray, &V::onImagePlane, &V::isGrey},
    {V::IdImage16Color, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_16COLOR"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_16COLOR"), nullptr,
     &V::slotImageMode16color, &V::onImagePlane, &V::is16Color},
    {V::IdImage256Color, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_256COLOR"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_256COLOR"), nullptr,
     &V::slotImageMode256color, &V::onImagePlane, &V::is256Color},
    {V::IdImage24BitColor, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_24BITCOLOR"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_24BITCOLOR"), nullptr,
     &V::slotImageMode24bitcolor, &V::onImagePlane, &V::isTrueColor},
    // Image > Rotate
    {V::IdImageRotate90c, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_ROTATE90C"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_ROTATE90C"), "Alt+1", &V::slotImageRotate90c, nullptr, nullptr},
    {V::IdImageRotate90, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_ROTATE90"),
     nullptr, "Alt+2", &V::slotImageRotate90, nullptr, nullptr},
    {V::IdImageMirror, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_MIRROR"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_MIRROR"), "Alt+3", &V::slotImageRotateMirror, nullptr, nullptr},
    {V::IdImageRotate, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_ROTATE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_ROTATE"), "Alt+4", &V::slotImageRotate, nullptr, nullptr},
    {V::IdImageHFlip, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_HFLIP"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_HFLIP"), "Alt+5", &V::slotImageRotateHflip, nullptr, nullptr},
    {V::IdImageVFlip, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_VFLIP"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_VFLIP"), "Alt+6", &V::slotImageRotateVflip, nullptr, nullptr},
    // Image > Palette
    {V::IdPaletteEdit, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_PALETTE_EDIT"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_PALETTE_EDIT"), nullptr,
     &V::slotImagePaletteEdit, &V::paletteOnImagePlane, nullptr},
    {V::IdPaletteLoad, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_PALETTE_LOAD"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_PALETTE_LOAD"), nullptr,
     &V::slotImagePaletteLoad, &V::paletteOnImagePlane, nullptr},
    {V::IdPaletteWindows, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_PALETTE_WINDOW"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_PALETTE_WINDOW"), nullptr,
     &V::slotImagePaletteWindow, &V::paletteOnImagePlane, nullptr},
    {V::IdPaletteMac, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_PALETTE_MAC"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_PALETTE_MAC"), nullptr,
     &V::slotImagePaletteMac, &V::paletteOnImagePlane, nullptr},
    {V::IdPaletteWeb, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_PALETTE_WEB"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_IMAGE_PALETTE_WEB"), nullptr,
     &V::slotImagePaletteWeb, &V::paletteOnImagePlane, nullptr},
    // Frame
    {V::IdFrameBefore, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FRAME_BEFORE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FRAME_BEFORE"), "Ctrl+PgUp", &V::slotFrameBefore, &V::hasPreviousFrame, nullptr},
    {V::IdFrameNext, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FRAME_NEXT"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FRAME_NEXT"), "Ctrl+PgDown", &V::slotFrameNext, &V::hasNextFrame, nullptr},
    {V::IdFrameAdd, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FRAME_ADD"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FRAME_ADD"), "Ctrl+Ins", &V::slotFrameAdd, &V::hasRoomForFrame, nullptr},
    {V::IdFrameAddCopy, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FRAME_ADDCOPY"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FRAME_ADDCOPY"), "Ctrl+Alt+Ins",
     &V::slotFrameAddcopy, &V::hasRoomForFrame, nullptr},
    {V::IdFrameDelete, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FRAME_DELETE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FRAME_DELETE"), "Ctrl+Del", &V::slotFrameDelete, &V::hasSeveralFrames, nullptr},
    {V::IdFrameMoveBackward, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FRAME_MOVEBWD"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FRAME_MOVEBWD"), "Ctrl+Alt+PgUp",
     &V::slotFrameMovebwd, &V::hasPreviousFrame, nullptr},
    {V::IdFrameMoveForward, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FRAME_MOVEFWD"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FRAME_MOVEFWD"), "Ctrl+Alt+PgDown",
     &V::slotFrameMovefwd, &V::hasNextFrame, nullptr},
    {V::IdFrameProperty, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_FRAME_PROPERTY"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_FRAME_PROPERTY"), "Ctrl+Enter",
     &V::slotFrameProperty, nullptr, nullptr},
    {V::IdChannelInsertAlpha, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_CHANNEL_INSERTALPHA"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_CHANNEL_INSERTALPHA"), "Alt+Ins",
     &V::slotFrameInsertalpha, &V::hasNoAlpha, nullptr},
    {V::IdChannelDeleteAlpha, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_CHANNEL_DELETEALPHA"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_CHANNEL_DELETEALPHA"), "Alt+Del",
     &V::slotFrameDeletealpha, &V::hasAlpha, nullptr},
    {V::IdChannelImageActive, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_CHANNEL_IMAGE_ACTIVE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_CHANNEL_IMAGE_ACTIVE"), "Ctrl+Alt+I",
     &V::slotChannelImageActive, &V::hasAlpha, &V::onImagePlane},
    {V::IdChannelAlphaActive, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_CHANNEL_ALPHA_ACTIVE"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_CHANNEL_ALPHA_ACTIVE"), "Ctrl+Alt+A",
     &V::slotChannelAlphaActive, &V::hasAlpha, &V::onAlphaPlane},
    {V::IdChannelShow, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_CHANNEL_SHOW"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_CHANNEL_SHOW"), "Ctrl+Alt+N",
     &V::slotChannelShow, &V::hasAlpha, &V::imagePlaneShown},
    {V::IdChannelShowAlpha, kContext, QT_TRANSLATE_NOOP("COrvelSubView", "ID_CHANNEL_SHOWALPHA"),
     QT_TRANSLATE_NOOP("COrvelSubView", "SID_CHANNEL_SHOWALPHA"), "Ctrl+Alt+M",
     &V::slotChannelShowAlpha, &V::hasAlpha, &V::alphaPlaneShown},
};

// Commands without a menu item: the help button and the window's accelerators.
const CommandEntry<V> kAccelerators[] = {
    {V::IdFileHelp, kContext, nullptr, nullptr, nullptr, &V::slotFileHelp, nullptr, nullptr},
    {V::IdAcceleratorFirst + 0, kContext, nullptr, nullptr, "Ctrl+1", &V::slotRotate1CCW, nullptr, nullptr},
    {V::IdAcceleratorFirst + 1, kContext, nullptr, nullptr, "Ctrl+2", &V::slotRotate1CW, nullptr, nullptr},
    {V::IdAcceleratorFirst + 2, kContext, nullptr, nullptr, "Ctrl+Shift+1", &V::slotRotate10CCW, nullptr, nullptr},
    {V::IdAcceleratorFirst + 3, kContext, nullptr, nullptr, "Ctrl+Shift+2", &V::slotRotate10CW, nullptr, nullptr},
    {V::IdAcceleratorFirst + 4, kContext, nullptr, nullptr, "Ctrl+Q", &V::slotAppExit, nullptr, nullptr},
    {V::IdAcceleratorFirst + 5, kContext, nullptr, nullptr, "Ctrl+Return", &V::slotFrameProperty, nullptr, nullptr},
};

// The Undo item names the newest step by its label.
const char* const kUndoNames[] = {
    QT_TRANSLATE_NOOP("COrvelSubView", "DrawBrush"), QT_TRANSLATE_NOOP("COrvelSubView", "BucketFill"),
    QT_TRANSLATE_NOOP("COrvelSubView", "Stamp"), QT_TRANSLATE_NOOP("COrvelSubView", "Paste"),
    QT_TRANSLATE_NOOP("COrvelSubView", "DrawPolyline"), QT_TRANSLATE_NOOP("COrvelSubView", "DrawText"),
    QT_TRANSLATE_NOOP("COrvelSubView", "SelectWizard"), QT_TRANSLATE_NOOP("COrvelSubView", "SelectPolygon"),
    QT_TRANSLATE_NOOP("COrvelSubView", "DrawRectangle"), QT_TRANSLATE_NOOP("COrvelSubView", "DrawEllipse"),
    QT_TRANSLATE_NOOP("COrvelSubView", "Select"), QT_TRANSLATE_NOOP("COrvelSubView", "Erase"),
    QT_TRANSLATE_NOOP("COrvelSubView", "MoveBlock"), QT_TRANSLATE_NOOP("COrvelSubView", "DrawPolygon"),
    QT_TRANSLATE_NOOP("COrvelSubView", "EraseAll"), QT_TRANSLATE_NOOP("COrvelSubView", "FillArea"),
    QT_TRANSLATE_NOOP("COrvelSubView", "Crop"), QT_TRANSLATE_NOOP("COrvelSubView", "DrawBorder"),
    QT_TRANSLATE_NOOP("COrvelSubView", "DrawShadow"), QT_TRANSLATE_NOOP("COrvelSubView", "DrawEmboss"),
    QT_TRANSLATE_NOOP("COrvelSubView", "Mono"), QT_TRANSLATE_NOOP("COrvelSubView", "Gray"),
    QT_TRANSLATE_NOOP("COrvelSubView", "16Color"), QT_TRANSLATE_NOOP("COrvelSubView", "256Color"),
    QT_TRANSLATE_NOOP("COrvelSubView", "24BitColor"), QT_TRANSLATE_NOOP("COrvelSubView", "BrightContrast"),
    QT_TRANSLATE_NOOP("COrvelSubView", "ColorLevel"), QT_TRANSLATE_NOOP("COrvelSubView", "ColorGraph"),
    QT_TRANSLATE_NOOP("COrvelSubView", "PaperSize"), QT_TRANSLATE_NOOP("COrvelSubView", "ImageSize"),
    QT_TRANSLATE_NOOP("COrvelSubView", "Rotate180"), QT_TRANSLATE_NOOP("COrvelSubView", "HorizontalFlip"),
    QT_TRANSLATE_NOOP("COrvelSubView", "VerticalFlip"), QT_TRANSLATE_NOOP("COrvelSubView", "Rotate"),
    QT_TRANSLATE_NOOP("COrvelSubView", "Rotate90"), QT_TRANSLATE_NOOP("COrvelSubView", "Rotate90Counter"),
    QT_TRANSLATE_NOOP("COrvelSubView", "EditPalette"), QT_TRANSLATE_NOOP("COrvelSubView", "ChangetoMacPalette"),
    QT_TRANSLATE_NOOP("COrvelSubView", "ChangetoWindowPalette"),
    QT_TRANSLATE_NOOP("COrvelSubView", "ChangetoWebPalette"), QT_TRANSLATE_NOOP("COrvelSubView", "SelectAll"),
    QT_TRANSLATE_NOOP("COrvelSubView", "FreeSelect"), QT_TRANSLATE_NOOP("COrvelSubView", "ReverseSelect"),
    QT_TRANSLATE_NOOP("COrvelSubView", "Stroke"), QT_TRANSLATE_NOOP("COrvelSubView", "Rotate1"),
    QT_TRANSLATE_NOOP("COrvelSubView", "Rotate1Counter"), QT_TRANSLATE_NOOP("COrvelSubView", "Rotate10"),
    QT_TRANSLATE_NOOP("COrvelSubView", "Rotate10Counter"), QT_TRANSLATE_NOOP("COrvelSubView", "GotoFrame"),
    QT_TRANSLATE_NOOP("COrvelSubView", "AddFrame"), QT_TRANSLATE_NOOP("COrvelSubView", "DeleteFrame"),
    QT_TRANSLATE_NOOP("COrvelSubView", "MoveFrameForeward"), QT_TRANSLATE_NOOP("COrvelSubView", "MoveFrameBackward"),
    QT_TRANSLATE_NOOP("COrvelSubView", "ChangeChannel"), QT_TRANSLATE_NOOP("COrvelSubView", "DeleteChannel"),
    QT_TRANSLATE_NOOP("COrvelSubView", "AddChannel"), QT_TRANSLATE_NOOP("COrvelSubView", "ChannelProperty"),
    QT_TRANSLATE_NOOP("COrvelSubView", "FrameProperty"), QT_TRANSLATE_NOOP("COrvelSubView", "MoveFrameOffset"),
};
// Requires exactly one name for each undo id from UndoIdFirst to UndoIdLast, so adding or removing
// an undo id without changing this list fails to compile.
static_assert(std::size(kUndoNames) == UndoIdLast - UndoIdFirst + 1);


} // namespace

// Builds one menu from its translated title key and a list of command ids, then records it in
// m_menus so menu(id) can find it later. A null parent puts the menu on the menu bar; otherwise it
// becomes a sub-menu appended at the current end of the parent.
QMenu* COrvelSubView::addMenu(QMenu* parent, int id, const char* key, const QList<int>& ids)
{
    // The key is a translation key, not display text: "FILE" shows as whatever the COrvelSubView
    // context translates it to.
    const QString text = QCoreApplication::translate(kContext, key);
    QMenu* m = parent ? parent->addMenu(text) : menuBar()->addMenu(text);
    // The menu's own action carries its menu id, so a handler that reads action data can tell a
    // sub-menu entry apart from a command item.
    m->menuAction()->setData(id);
    // The commands must already be registered by createMenus, because the items are looked up by
    // id. The zeros in the callers' lists fall between groups of items.
    m_commands.addToMenu(m, ids);
    // The slot index is the id minus MenuFile, so the menu ids must be consecutive from MenuFile.
    // menu() accepts ids up to MenuPalette against the same array.
    m_menus[size_t(id - MenuFile)] = m;
    // Only menu-bar menus get the status and refresh hooks; createMenus connects each sub-menu's
    // own aboutToShow separately.
    if (!parent) {
        // Highlights explain the item in pane 0; choosing one, or closing the
        // menu without a choice (Escape, a click elsewhere), brings the title back.
        connect(m, &QMenu::aboutToShow, this, [this, id] { Menu_updateCallback(id); });
        // The hovered item's data is handed on as a command id, and statusCallback looks up that
        // command's status tip.
        connect(m, &QMenu::hovered, this, [this](QAction* a) { statusCallback(a->data().toInt()); });
        // After a choice the pane is reset; statusNormal ignores the id it is given.
        connect(m, &QMenu::triggered, this, [this](QAction* a) { statusNormal(a->data().toInt()); });
        // Fires whether or not a choice was made, so the pane is always reset once the menu
        // closes.
        connect(m, &QMenu::aboutToHide, this, [this] { statusNormal(0); });
    }
    return m;
}

// Registers every command, then builds the menu bar in order File, Edit, View, Select, Image,
// Frame, then hooks the sub-menus' refresh. Registration comes first because addMenu and addToMenu
// find their actions by id.
void COrvelSubView::createMenus()
{
    // The commands that appear on menus and tool buttons.
    m_commands.add(this, kCommands);
    // Commands with no menu item, which are reachable only by key or button. These include
    // Ctrl+Return, a second key for the frame property slot that Ctrl+Enter already reaches
    // through the Frame menu.
    m_commands.add(this, kAccelerators);
    // One accelerator per tool, numbered from IdToolFirst, with Shift+Tab as the key passed for
    // them.
    addToolAccelerators(m_commands, IdToolFirst, kContext, "Shift+Tab");
    // These four items take hasAlpha as their enable rule but check rules that read plane state on
    // their own. Without an alpha channel, onAlphaPlane() is false, so onImagePlane() returns
    // true; a mark would then follow from the check rule alone on an item that is disabled.
    m_commands.markOnlyWhileEnabled({IdChannelImageActive, IdChannelAlphaActive, IdChannelShow, IdChannelShowAlpha});

    addMenu(nullptr, MenuFile, QT_TRANSLATE_NOOP("COrvelSubView", "FILE"),
            {IdFileNew, IdFileOpen, IdFileSave, IdFileSaveAs, 0, IdFilePrint, IdFilePrintPreview, 0, IdFileClose});
    // Undo sits alone in the first group; refreshCommands relabels it each time rules are
    // refreshed.
    addMenu(nullptr, MenuEdit, QT_TRANSLATE_NOOP("COrvelSubView", "EDIT"),
            {IdEditUndo, 0, IdEditCut, IdEditCopy, IdEditPaste, IdEditPasteNew, IdEditDelete, IdEditCrop, 0,
             IdEditFill, IdEditStroke, IdEditBorder, IdEditShadow, IdEditEmboss});
    // The View menu is built in three calls: its first items, then the Zoom sub-menu appended
    // after the trailing separator, then more items appended after that sub-menu.
    QMenu* view = addMenu(nullptr, MenuView, QT_TRANSLATE_NOOP("COrvelSubView", "VIEW"),
                          {IdViewToolBar, IdViewStatusBar, 0});
    // A sub-menu: it is stored in m_menus but gets none of the status hooks; its refresh is
    // connected further down.
    QMenu* zoom = addMenu(view, MenuZoom, QT_TRANSLATE_NOOP("COrvelSubView", "ID_VIEW_ZOOM"),
                          {IdViewZoomFitWidth, IdViewZoomFitHeight, 0, IdViewZoom25, IdViewZoom50, IdViewZoom100,
                           IdViewZoom200, IdViewZoom400, IdViewZoom800});
    // These items land after the Zoom sub-menu, because addMenu has already appended the sub-menu
    // to the View menu.
    m_commands.addToMenu(view, {IdViewZoomIn, IdViewZoomOut, IdViewZoomFit, IdViewZoomPrint});
    addMenu(nullptr, MenuSelect, QT_TRANSLATE_NOOP("COrvelSubView", "SELECT"),
            {IdSelectFree, IdSelectAll, IdSelectReverse, IdSelectEnlarge, IdSelectDislarge});
    // As with View, the trailing zero separates the adjustment and size items from the Mode,
    // Rotate and Palette sub-menus that follow. Properties is appended last, below those
    // sub-menus.
    QMenu* image = addMenu(nullptr, MenuImage, QT_TRANSLATE_NOOP("COrvelSubView", "IMAGE"),
                           {IdImageBrightness, IdImageLevel, IdImageColor, 0, IdImagePaperSize, IdImageSize,
                            IdImageMultiCrop, 0});
    // Image > Mode. Its check rules mark the model the document already has, and onImagePlane
    // disables the whole group while the alpha plane is being worked on.
    QMenu* mode = addMenu(image, MenuMode, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_MODE"),
                          {IdImageMono, IdImageGray, IdImage16Color, IdImage256Color, IdImage24BitColor});
    QMenu* rotate = addMenu(image, MenuRotate, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_ROTATE_TOP"),
                            {IdImageRotate90c, IdImageRotate90, IdImageMirror, IdImageRotate, IdImageHFlip,
                             IdImageVFlip});
    QMenu* palette = addMenu(image, MenuPalette, QT_TRANSLATE_NOOP("COrvelSubView", "ID_IMAGE_PALETTE"),
                             {IdPaletteEdit, IdPaletteLoad, IdPaletteWindows, IdPaletteMac, IdPaletteWeb});
    // Appended after the three sub-menus, so Properties is the last item of the Image menu.
    m_commands.addToMenu(image, {IdImageProp});
    // Frame navigation and editing come first, then the alpha channel items after the second
    // separator.
    addMenu(nullptr, MenuFrame, QT_TRANSLATE_NOOP("COrvelSubView", "FRAME"),
            {IdFrameBefore, IdFrameNext, 0, IdFrameAdd, IdFrameAddCopy, IdFrameDelete, IdFrameMoveBackward,
             IdFrameMoveForward, IdFrameProperty, 0, IdChannelInsertAlpha, IdChannelDeleteAlpha,
             IdChannelImageActive, IdChannelAlphaActive, IdChannelShow, IdChannelShowAlpha});

    // Sub-menus have no hook from addMenu, so each one re-applies the rules itself before it
    // opens.
    connect(zoom, &QMenu::aboutToShow, this, &COrvelSubView::view_zoom_menu_Callback);
    connect(mode, &QMenu::aboutToShow, this, &COrvelSubView::image_mode_menu_Callback);
    connect(rotate, &QMenu::aboutToShow, this, &COrvelSubView::image_rotate_menu_Callback);
    connect(palette, &QMenu::aboutToShow, this, &COrvelSubView::image_palette_menu_Callback);
}

// Returns the menu built for a menu id, or nullptr for any id outside MenuFile..MenuPalette, or
// for an id whose menu has not been built yet.
QMenu* COrvelSubView::menu(int id) const
{
    // The range check keeps the index inside m_menus; for example, MenuFile - 1 returns nullptr
    // instead of reading before the array.
    return id >= MenuFile && id <= MenuPalette ? m_menus[size_t(id - MenuFile)] : nullptr;
}

// ---- Menu state ----

void COrvelSubView::refreshCommands()
{
    // Re-evaluates the enable and check rules of the registered commands, then rewrites the Undo
    // label from the canvas.
    m_commands.refresh();
    QAction* undo = m_commands.action(IdEditUndo);
    // No canvas counts the same as an empty undo history: the label then falls back to the plain
    // undo text.
    const QString name = m_canvas ? m_canvas->undoName() : QString();
    // With a newest step named "Crop", the label becomes the translation of "Crop", a space, then
    // the translation of ID_EDIT_UNDONAME. With no name, only the second part is shown.
    const QString undoText = QCoreApplication::translate(kContext, "ID_EDIT_UNDONAME");
    // The step name is used as a translation key in this context, which is why kUndoNames
    // registers each name with QT_TRANSLATE_NOOP.
    undo->setText(name.isEmpty() ? undoText
                                 : QCoreApplication::translate(kContext, name.toLatin1().constData())
                                       + QLatin1Char(' ') + undoText);
}

// Every rule is applied whenever its facts change; opening a menu applies them again.
void COrvelSubView::Menu_updateCallback(int id)
{
    // Only menu-bar ids in MenuFile..MenuFrame pass this test; sub-menus refresh through their own
    // callbacks.
    if (id >= MenuFile && id <= MenuFrame)
        refreshCommands();
}

// Runs when the Zoom sub-menu is about to open, so the marks on the fixed zoom items follow the
// canvas zoom.
void COrvelSubView::view_zoom_menu_Callback()
{
    refreshCommands();
}

// Runs when the Mode sub-menu is about to open, so its marks and enablement follow the document's
// current colour model and plane.
void COrvelSubView::image_mode_menu_Callback()
{
    refreshCommands();
}

// Runs when the Rotate sub-menu is about to open.
void COrvelSubView::image_rotate_menu_Callback()
{
    refreshCommands();
}

// Runs when the Palette sub-menu is about to open, so paletteOnImagePlane is read again.
void COrvelSubView::image_palette_menu_Callback()
{
    refreshCommands();
}

bool COrvelSubView::hasUndo() const
{
    // Uses the same test as the Undo label: an empty step name means there is nothing to undo.
    return m_canvas && !m_canvas->undoName().isEmpty();
}

bool COrvelSubView::clipboardHasImage() const
{
    // Delegates to the command base so that Paste and Paste New share one clipboard test.
    return COrvelCmd::clipboardHasImage();
}

bool COrvelSubView::hasAnySelection() const
{
    // Any selection, fixed or floating; this gates Copy, Free Select, Enlarge and Dislarge.
    return m_canvas && m_canvas->hasSelection();
}

bool COrvelSubView::hasFixedSelection() const
{
    // A fixed selection only; this gates Cut, Crop, Stroke, Shadow and Emboss. Without a canvas it
    // returns false.
    return m_canvas && m_canvas->hasFixedSelection();
}

bool COrvelSubView::hasNoFloatingSelection() const
{
    // True with no selection or with a fixed one, but false without a canvas; this gates Fill and
    // Border.
    return m_canvas && !m_canvas->hasFloatingSelection();
}

bool COrvelSubView::paletteOnImagePlane() const
{
    // The palette items need a palette image worked on its image plane; a true-colour document,
    // whose count is 0, disables all five.
    return paletteCount() >= 1 && !onAlphaPlane();
}

bool COrvelSubView::hasPreviousFrame() const
{
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    // Frames are indexed from 0, so the first frame has no previous one.
    return document && document->CurrentFrame() > 0;
}

bool COrvelSubView::hasNextFrame() const
{
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    // With 3 frames, frame 1 gives 1 < 2, which is true, and frame 2 gives 2 < 2, which is false.
    // A count of 0 gives 0 < -1, which is false.
    return document && document->CurrentFrame() < document->FrameCount() - 1;
}

bool COrvelSubView::hasSeveralFrames() const
{
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    // Frame Delete needs at least two frames, so the last remaining frame cannot be deleted from
    // the menu.
    return document && document->FrameCount() > 1;
}

// A document holds a bounded number of frames; at the bound a new one is
// refused, so its commands are not offered.
bool COrvelSubView::hasRoomForFrame() const
{
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    // A document with no planes offers no frame commands either; at FrameCount() == kMaxFrames
    // both Add and Add Copy are disabled.
    return document && document->PlaneCount() > 0 && document->FrameCount() < ImageBoard::kMaxFrames;
}

bool COrvelSubView::hasAlpha() const
{
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    // Both hasAlpha and hasNoAlpha require a document with planes, so with no document both Insert
    // Alpha and Delete Alpha are disabled.
    return document && document->PlaneCount() > 0 && document->HasChannel(-1);
}

bool COrvelSubView::hasNoAlpha() const
{
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    // The negation covers only the channel test; the document and plane tests stay as in hasAlpha.
    return document && document->PlaneCount() > 0 && !document->HasChannel(-1);
}

bool COrvelSubView::fileBarShown() const
{
    // isHidden reports the bar's own hidden state, while isVisible would also read false whenever
    // the window itself is not shown.
    return !m_toolBars[FileBar]->isHidden();
}

bool COrvelSubView::statusBarShown() const
{
    // As with the tool bar, the explicit hidden state decides the mark on the status bar item.
    return !statusBar()->isHidden();
}

bool COrvelSubView::zoomIs(int percent) const
{
    // Exact equality: any zoom other than the given percentage leaves the fixed item unmarked, and
    // no canvas marks none of them.
    return m_canvas && m_canvas->zoom() == percent;
}

// The number of palette entries, which the colour model tests read. Both no document and a
// true-colour image give 0.
int COrvelSubView::paletteCount() const
{
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    return document ? document->PaletteCount() : 0;
}

bool COrvelSubView::isMono() const
{
    // Exactly two entries counts as mono.
    return paletteCount() == 2;
}

bool COrvelSubView::isGrey() const
{
    // Greyscale is asked of the document itself, not derived from the entry count.
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    return document && document->IsGreyScale();
}

bool COrvelSubView::is16Color() const
{
    // From 3 to 16 entries. A count of 1 matches none of the count tests here or in the mono,
    // 256-colour and true-colour rules.
    return paletteCount() >= 3 && paletteCount() <= 16;
}

bool COrvelSubView::is256Color() const
{
    // 17 entries or more, unless the document is greyscale, so a 256-level grey image marks Gray
    // and not 256 Color.
    return paletteCount() >= 17 && !isGrey();
}

bool COrvelSubView::isTrueColor() const
{
    // No palette counts as true colour; this also holds with no document, where paletteCount() is
    // 0.
    return paletteCount() == 0;
}

bool COrvelSubView::onImagePlane() const
{
    // The inverse of onAlphaPlane, so it is also true with no document or no planes.
    return !onAlphaPlane();
}

bool COrvelSubView::onAlphaPlane() const
{
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    // The working plane is the alpha plane only when the document has planes and reports its
    // current channel plane as such.
    return document && document->PlaneCount() > 0 && document->IsChannelPlane(-1, -1);
}

bool COrvelSubView::imagePlaneShown() const
{
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    // Reads the shown flag of plane 0, the image plane.
    return document && document->PlaneCount() > 0 && (document->GetPlaneFlags(-1, 0) & PlaneShown);
}

bool COrvelSubView::alphaPlaneShown() const
{
    const ImageBoard* document = m_canvas ? m_canvas->document() : nullptr;
    // Reads the shown flag of plane 1, the alpha plane, and only when the document has an alpha
    // channel.
    return document && document->HasChannel(-1) && (document->GetPlaneFlags(-1, 1) & PlaneShown);
}

// ---- Status help ----

void COrvelSubView::statusCallback(int id)
{
    // Fills status pane 0 with the help for a command id, or with the application title and
    // version when there is none.
    QString text;
    // The tool box item has no entry in the command table, so its status key is looked up
    // directly.
    if (id == IdViewToolBox)
        text = QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("COrvelSubView", "SID_VIEW_TOOLBOX"));
    else if (const QAction* a = m_commands.action(id))
        text = a->statusTip();
    // An empty tip, or an id with no command, shows the title and version from the main window's
    // context.
    if (text.isEmpty())
        text = QCoreApplication::translate("COrvelMainWindow", "TITLE") + QLatin1Char(' ')
            + QCoreApplication::translate("COrvelMainWindow", "VERSION");
    // Pane 0 is the pane the menu hooks in addMenu write to.
    setPaneText(0, text);
}

// Resets the pane whatever id is passed, by asking for the help of id 0.
void COrvelSubView::statusNormal(int)
{
    // Id 0 is also the separator mark in the menu lists; it is given here so the title and version
    // appear.
    statusCallback(0);
}
