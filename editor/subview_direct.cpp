// The commands that act at once, without an option dialog: undo, the view,
// zoom and tool choices, and the clipboard, selection, rotation, palette,
// frame and channel commands of the canvas.

#include "editor/subview.h"

#include "editor/canvas/canvas.h"
#include "editor/mainwindow.h"
#include "engine/imageboard.h"

#include <QStatusBar>
#include <QToolBar>

// The canvas holds the undo steps that the option-dialog commands begin through SendCommand, so
// undo is handed to it.
void COrvelSubView::slotEditUndo()
{
    m_canvas->undoLast();
}

// Pasting into a new image is left to the application window; with no application window the
// command does nothing.
void COrvelSubView::slotEditPasteNew()
{
    if (g_mainWindow)
        g_mainWindow->slotFilePasteNew();
}

// The file bar decides for all three bars.
void COrvelSubView::slotViewToolBar()
{
    // If the bars disagree, all of them follow the file bar: with the file bar hidden and another
    // shown, every bar ends up shown.
    const bool show = m_toolBars[FileBar]->isHidden();
    for (QToolBar* bar : m_toolBars)
        bar->setVisible(show);
    // Runs after the visibility change, so anything refreshCommands reads from the bars sees their
    // new state.
    refreshCommands();
}

void COrvelSubView::slotViewStatusBar()
{
    // Flips the status bar: hidden becomes shown and shown becomes hidden.
    statusBar()->setVisible(statusBar()->isHidden());
    refreshCommands();
}

// The fit rectangle is the whole canvas from the origin; a 640 by 480 canvas gives CGeoRect(0, 0,
// 640, 480). Without a document nothing happens.
void COrvelSubView::slotViewZoomFitw()
{
    if (const ImageBoard* document = m_canvas->document())
        m_canvas->zoomToFit(CGeoRect(0, 0, document->CanvasWidth(), document->CanvasHeight()), COrvelCmd::FitWidth);
}

// The same whole-canvas rectangle as fit-to-width, fitted by height instead.
void COrvelSubView::slotViewZoomFith()
{
    if (const ImageBoard* document = m_canvas->document())
        m_canvas->zoomToFit(CGeoRect(0, 0, document->CanvasWidth(), document->CanvasHeight()), COrvelCmd::FitHeight);
}

// Fixed zooms in percent, each double the one before, from 25 to 800, all keeping the view's
// centre.
void COrvelSubView::slotViewZoom25() { m_canvas->setZoom(25, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoom50() { m_canvas->setZoom(50, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoom100() { m_canvas->setZoom(100, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoom200() { m_canvas->setZoom(200, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoom400() { m_canvas->setZoom(400, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoom800() { m_canvas->setZoom(800, COrvelCmd::ZoomKeepCentre); }
// The canvas's zoomCommand decides the step or fit size; this window passes only which command was
// chosen.
void COrvelSubView::slotViewZoomIn() { m_canvas->zoomCommand(COrvelCmd::ZoomIn); }
void COrvelSubView::slotViewZoomOut() { m_canvas->zoomCommand(COrvelCmd::ZoomOut); }
void COrvelSubView::slotViewZoomFit() { m_canvas->zoomCommand(COrvelCmd::ZoomFit); }
void COrvelSubView::slotViewZoomPrint() { m_canvas->zoomCommand(COrvelCmd::ZoomPrintSize); }

// The application window knows which tool each command picks.
void COrvelSubView::selectTool(int id, int kind)
{
    // Without an application window the tool choice is dropped.
    if (g_mainWindow)
        g_mainWindow->selectTool(id, kind);
}

// ---- Clipboard and edit ----

void COrvelSubView::slotEditCut() { m_canvas->cutSelection(); }
// These pass straight to the canvas and make no check here, so a missing document or selection is
// handled by the canvas.
void COrvelSubView::slotEditCopy() { m_canvas->copySelection(); }
void COrvelSubView::slotEditPaste() { m_canvas->startPaste(); }
void COrvelSubView::slotEditDelete() { m_canvas->deleteSelection(); }
void COrvelSubView::slotEditCrop() { m_canvas->cropToSelection(); }
void COrvelSubView::slotEditStroke() { m_canvas->strokeSelection(); }

// ---- Selection ----

void COrvelSubView::slotSelectFree() { m_canvas->selectNone(); }
void COrvelSubView::slotSelectAll() { m_canvas->selectAll(); }
void COrvelSubView::slotSelectReverse() { m_canvas->selectInverse(); }
void COrvelSubView::slotSelectEnlarge() { m_canvas->enlargeSelection(); }
void COrvelSubView::slotSelectDislarge() { m_canvas->shrinkSelection(); }

// ---- Rotations and flips: the canvas begins the undo step, or lifts a selection ----

void COrvelSubView::slotImageRotate90c() { m_canvas->rotate90Counter(); }
void COrvelSubView::slotImageRotate90() { m_canvas->rotate90(); }
// Despite the slot's name, this turns the image by 180 degrees; the flips are the next two slots.
void COrvelSubView::slotImageRotateMirror() { m_canvas->rotate180(); }
void COrvelSubView::slotImageRotateHflip() { m_canvas->flipHorizontal(); }
void COrvelSubView::slotImageRotateVflip() { m_canvas->flipVertical(); }
// Turns by 1 or 10 steps, with the Counter calls going counter-clockwise.
void COrvelSubView::slotRotate1CCW() { m_canvas->rotate1Counter(); }
void COrvelSubView::slotRotate10CCW() { m_canvas->rotate10Counter(); }
void COrvelSubView::slotRotate1CW() { m_canvas->rotate1(); }
void COrvelSubView::slotRotate10CW() { m_canvas->rotate10(); }

// ---- Built-in palettes ----

void COrvelSubView::slotImagePaletteWindow() { m_canvas->useWindowsPalette(); }
// Each swaps in a built-in palette through the canvas at once, with no dialog, unlike the palette
// editor.
void COrvelSubView::slotImagePaletteMac() { m_canvas->useMacPalette(); }
void COrvelSubView::slotImagePaletteWeb() { m_canvas->useWebPalette(); }

// ---- Frames and channels ----

void COrvelSubView::slotFrameBefore() { m_canvas->previousFrame(); }
void COrvelSubView::slotFrameNext() { m_canvas->nextFrame(); }
void COrvelSubView::slotFrameAdd() { m_canvas->addBlankFrame(); }
void COrvelSubView::slotFrameAddcopy() { m_canvas->addFrameCopy(); }
void COrvelSubView::slotFrameDelete() { m_canvas->deleteFrame(); }
void COrvelSubView::slotFrameMovefwd() { m_canvas->moveFrameForward(0); }
void COrvelSubView::slotFrameMovebwd() { m_canvas->moveFrameBackward(0); }
void COrvelSubView::slotFrameInsertalpha() { m_canvas->insertAlpha(); }
void COrvelSubView::slotFrameDeletealpha() { m_canvas->deleteAlpha(); }
// These pick which plane edits go to, the image plane or the alpha plane.
void COrvelSubView::slotChannelImageActive() { m_canvas->activateImageChannel(); }
void COrvelSubView::slotChannelAlphaActive() { m_canvas->activateAlphaChannel(); }
// These toggle whether each plane is shown, independently of which one is active.
void COrvelSubView::slotChannelShow() { m_canvas->toggleImageShown(); }
void COrvelSubView::slotChannelShowAlpha() { m_canvas->toggleAlphaShown(); }
