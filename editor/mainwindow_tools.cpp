// Tools, cabinets, help and about of the application window.

#include "editor/mainwindow.h"

#include "editor/cabinets/cabinetbrush.h"
#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/cabinetwidget.h"
#include "editor/cabinets/leftboard.h"
#include "editor/events.h"
#include "editor/helplauncher.h"
#include "editor/mainedit.h"
#include "foundation/core/uiservices.h"
#include "foundation/ui/aboutbox.h"

#include <QCoreApplication>

namespace {
constexpr char kOnlineHelp[] = "https://www.example.org/orvel/";
// Request kinds of selectTool.
enum ToolRequest { MakeCurrent = 0, BrushKind = 1, NextOption = 2, PreviousTool = 3 };
} // namespace

void COrvelMainWindow::selectTool(int id, int kind)
{
    if (LeftBoard* board = leftBoard())
        board->toolCommand(id, kind);
}

void COrvelMainWindow::setCabinetTool(int tool)
{
    if (LeftBoard* board = leftBoard()) {
        if (auto* tools = qobject_cast<CCabinetBrush*>(board->cabinet(LeftBoard::Tool)))
            tools->setCabinetTool(tool);
    }
}

// A colour picked from an image goes to the side the colour cabinet edits.
void COrvelMainWindow::setCabinetColor(uint32_t color)
{
    if (LeftBoard* board = leftBoard())
        board->colorCabinet()->setEditedColor(color);
}

void COrvelMainWindow::updateInfoCabinet()
{
    if (LeftBoard* board = leftBoard())
        board->cabinet(LeftBoard::Info)->update();
}

void COrvelMainWindow::toggleCabinet(int index)
{
    LeftBoard* board = leftBoard();
    if (!board || !g_mainEdit)
        return;
    g_mainEdit->m_cabinetVisible ^= 1 << index;
    const int shown = (g_mainEdit->m_cabinetVisible >> index) & 1;
    board->cabinet(index)->setExpanded(shown != 0);
    QCoreApplication::postEvent(board, new OrvelWMEvent("WMA_TOGGLECABINET", shown, LeftBoard::ToggleInfo + index));
    refreshCommands();
}

void COrvelMainWindow::slotViewCabinetInfo() { toggleCabinet(LeftBoard::Info); }
void COrvelMainWindow::slotViewCabinetColor() { toggleCabinet(LeftBoard::Color); }
void COrvelMainWindow::slotViewCabinetBrush() { toggleCabinet(LeftBoard::Tool); }
void COrvelMainWindow::slotViewCabinetFrame() { toggleCabinet(LeftBoard::Frame); }

void COrvelMainWindow::slotFileQuit()
{
    if (closeAllViews())
        close();
}

void COrvelMainWindow::slotHelpContents()
{
    showHelp(QStringLiteral("splashscreen.htm"));
}

void COrvelMainWindow::slotHelpAbout()
{
    CMyAboutdlg about(this, "IDS_ABOUT", true);
    UiServices::instance().runDialog(&about);
}

void COrvelMainWindow::slotHelpOnline()
{
    openInBrowser(QString::fromLatin1(kOnlineHelp));
}

void COrvelMainWindow::slotSelectToolSelect() { selectTool(600, MakeCurrent); }
void COrvelMainWindow::slotSelectToolBrush() { selectTool(601, MakeCurrent); }
void COrvelMainWindow::slotSelectToolText() { selectTool(602, MakeCurrent); }
void COrvelMainWindow::slotSelectToolFill() { selectTool(603, MakeCurrent); }
void COrvelMainWindow::slotSelectToolScroll() { selectTool(604, MakeCurrent); }
void COrvelMainWindow::slotSelectToolSpoid() { selectTool(605, MakeCurrent); }
void COrvelMainWindow::slotSelectToolZoom() { selectTool(606, MakeCurrent); }
void COrvelMainWindow::slotSelectToolPolyline() { selectTool(834, MakeCurrent); }
void COrvelMainWindow::slotSelectToolSelectNext() { selectTool(600, NextOption); }
void COrvelMainWindow::slotSelectToolBrushNext() { selectTool(601, NextOption); }
void COrvelMainWindow::slotSelectToolFillNext() { selectTool(603, NextOption); }
void COrvelMainWindow::slotSelectToolBrushPen() { selectTool(700, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushEraser() { selectTool(701, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushBrush() { selectTool(702, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushMarker() { selectTool(703, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushPastel() { selectTool(704, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushCrayon() { selectTool(705, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushSpray() { selectTool(706, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushAirbrush() { selectTool(707, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushBlur() { selectTool(708, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushDark() { selectTool(709, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushBright() { selectTool(710, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushSature() { selectTool(711, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushDesature() { selectTool(712, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushWater() { selectTool(713, BrushKind); }
void COrvelMainWindow::slotSelectToolBrushSmudge() { selectTool(714, BrushKind); }
void COrvelMainWindow::slotSelectToolPrev() { selectTool(714, PreviousTool); }
