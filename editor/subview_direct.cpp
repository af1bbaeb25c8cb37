// The commands that act at once, without an option dialog: undo, the view,
// zoom and tool choices, and (once built) the clipboard, selection,
// rotation, palette, frame and channel commands of the canvas.

#include "editor/subview.h"

#include "editor/canvas/canvas.h"
#include "editor/mainwindow.h"
#include "engine/imageboard.h"

#include <QStatusBar>
#include <QToolBar>

namespace {
// Request kinds of the application window's tool selection.
enum ToolRequest { MakeCurrent = 0, BrushKind = 1, NextOption = 2, PreviousTool = 3 };
} // namespace

void COrvelSubView::slotEditUndo()
{
    m_canvas->undoLast();
}

void COrvelSubView::slotEditPasteNew()
{
    if (g_mainWindow)
        g_mainWindow->slotFilePasteNew();
}

// The file bar decides for all three bars.
void COrvelSubView::slotViewToolBar()
{
    const bool show = m_toolBars[FileBar]->isHidden();
    for (QToolBar* bar : m_toolBars)
        bar->setVisible(show);
    refreshCommands();
}

void COrvelSubView::slotViewStatusBar()
{
    statusBar()->setVisible(statusBar()->isHidden());
    refreshCommands();
}

void COrvelSubView::slotViewZoomFitw()
{
    if (const ImageBoard* document = m_canvas->document())
        m_canvas->zoomToFit(CGeoRect(0, 0, document->CanvasWidth(), document->CanvasHeight()), COrvelCmd::FitWidth);
}

void COrvelSubView::slotViewZoomFith()
{
    if (const ImageBoard* document = m_canvas->document())
        m_canvas->zoomToFit(CGeoRect(0, 0, document->CanvasWidth(), document->CanvasHeight()), COrvelCmd::FitHeight);
}

void COrvelSubView::slotViewZoom25() { m_canvas->setZoom(25, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoom50() { m_canvas->setZoom(50, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoom100() { m_canvas->setZoom(100, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoom200() { m_canvas->setZoom(200, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoom400() { m_canvas->setZoom(400, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoom800() { m_canvas->setZoom(800, COrvelCmd::ZoomKeepCentre); }
void COrvelSubView::slotViewZoomIn() { m_canvas->zoomCommand(COrvelCmd::ZoomIn); }
void COrvelSubView::slotViewZoomOut() { m_canvas->zoomCommand(COrvelCmd::ZoomOut); }
void COrvelSubView::slotViewZoomFit() { m_canvas->zoomCommand(COrvelCmd::ZoomFit); }
void COrvelSubView::slotViewZoomPrint() { m_canvas->zoomCommand(COrvelCmd::ZoomPrintSize); }

void COrvelSubView::selectTool(int id, int kind)
{
    if (g_mainWindow)
        g_mainWindow->selectTool(id, kind);
}

void COrvelSubView::slotSelectToolSelect() { selectTool(600, MakeCurrent); }
void COrvelSubView::slotSelectToolBrush() { selectTool(601, MakeCurrent); }
void COrvelSubView::slotSelectToolText() { selectTool(602, MakeCurrent); }
void COrvelSubView::slotSelectToolFill() { selectTool(603, MakeCurrent); }
void COrvelSubView::slotSelectToolScroll() { selectTool(604, MakeCurrent); }
void COrvelSubView::slotSelectToolSpoid() { selectTool(605, MakeCurrent); }
void COrvelSubView::slotSelectToolZoom() { selectTool(606, MakeCurrent); }
void COrvelSubView::slotSelectToolPolyline() { selectTool(834, MakeCurrent); }
void COrvelSubView::slotSelectToolSelectNext() { selectTool(600, NextOption); }
void COrvelSubView::slotSelectToolBrushNext() { selectTool(601, NextOption); }
void COrvelSubView::slotSelectToolFillNext() { selectTool(603, NextOption); }
void COrvelSubView::slotSelectToolBrushPen() { selectTool(700, BrushKind); }
void COrvelSubView::slotSelectToolBrushEraser() { selectTool(701, BrushKind); }
void COrvelSubView::slotSelectToolBrushBrush() { selectTool(702, BrushKind); }
void COrvelSubView::slotSelectToolBrushMarker() { selectTool(703, BrushKind); }
void COrvelSubView::slotSelectToolBrushPastel() { selectTool(704, BrushKind); }
void COrvelSubView::slotSelectToolBrushCrayon() { selectTool(705, BrushKind); }
void COrvelSubView::slotSelectToolBrushSpray() { selectTool(706, BrushKind); }
void COrvelSubView::slotSelectToolBrushAirbrush() { selectTool(707, BrushKind); }
void COrvelSubView::slotSelectToolBrushBlur() { selectTool(708, BrushKind); }
void COrvelSubView::slotSelectToolBrushDark() { selectTool(709, BrushKind); }
void COrvelSubView::slotSelectToolBrushBright() { selectTool(710, BrushKind); }
void COrvelSubView::slotSelectToolBrushSature() { selectTool(711, BrushKind); }
void COrvelSubView::slotSelectToolBrushDesature() { selectTool(712, BrushKind); }
void COrvelSubView::slotSelectToolBrushWater() { selectTool(713, BrushKind); }
void COrvelSubView::slotSelectToolBrushSmudge() { selectTool(714, BrushKind); }
void COrvelSubView::slotSelectToolPrev() { selectTool(714, PreviousTool); }

// Not built yet: the canvas commands of the clipboard, selection, rotations,
// built-in palettes, frames and channels. Their rows are disabled (notBuilt).
void COrvelSubView::slotEditCut() {}
void COrvelSubView::slotEditCopy() {}
void COrvelSubView::slotEditPaste() {}
void COrvelSubView::slotEditDelete() {}
void COrvelSubView::slotEditCrop() {}
void COrvelSubView::slotEditStroke() {}
void COrvelSubView::slotSelectFree() {}
void COrvelSubView::slotSelectAll() {}
void COrvelSubView::slotSelectReverse() {}
void COrvelSubView::slotSelectEnlarge() {}
void COrvelSubView::slotSelectDislarge() {}
void COrvelSubView::slotImageRotate90c() {}
void COrvelSubView::slotImageRotate90() {}
void COrvelSubView::slotImageRotateMirror() {}
void COrvelSubView::slotImageRotateHflip() {}
void COrvelSubView::slotImageRotateVflip() {}
void COrvelSubView::slotRotate1CCW() {}
void COrvelSubView::slotRotate10CCW() {}
void COrvelSubView::slotRotate1CW() {}
void COrvelSubView::slotRotate10CW() {}
void COrvelSubView::slotImagePaletteWindow() {}
void COrvelSubView::slotImagePaletteMac() {}
void COrvelSubView::slotImagePaletteWeb() {}
void COrvelSubView::slotFrameBefore() {}
void COrvelSubView::slotFrameNext() {}
void COrvelSubView::slotFrameAdd() {}
void COrvelSubView::slotFrameAddcopy() {}
void COrvelSubView::slotFrameDelete() {}
void COrvelSubView::slotFrameMovefwd() {}
void COrvelSubView::slotFrameMovebwd() {}
void COrvelSubView::slotFrameInsertalpha() {}
void COrvelSubView::slotFrameDeletealpha() {}
void COrvelSubView::slotChannelImageActive() {}
void COrvelSubView::slotChannelAlphaActive() {}
void COrvelSubView::slotChannelShow() {}
void COrvelSubView::slotChannelShowAlpha() {}
