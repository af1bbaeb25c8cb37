// Tools, cabinets, help and about of the application window.

#include "editor/mainwindow.h"

#include "editor/cabinets/cabinetbrush.h"
#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/cabinetwidget.h"
#include "editor/cabinets/leftboard.h"
#include "editor/events.h"
#include "editor/mainedit.h"
#include "foundation/core/uiservices.h"
#include "foundation/ui/aboutbox.h"
#include "foundation/ui/helplauncher.h"

#include <QCoreApplication>

namespace {
constexpr char kOnlineHelp[] = "https://www.example.org/orvel/";
} // namespace

// The tool choice goes to the left board, and nothing happens while there is no board.
void COrvelMainWindow::selectTool(int id, int kind)
{
    if (LeftBoard* board = leftBoard())
        board->toolCommand(id, kind);
}

void COrvelMainWindow::setCabinetTool(int tool)
{
    if (LeftBoard* board = leftBoard()) {
        // The cast gives null when the Tool cabinet is not a CCabinetBrush, so the tool is then
        // not set.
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

// m_cabinetVisible keeps one bit per cabinet index. For example, index 2 with the bits 0b0101
// flips to 0b0001, so shown is 0 and the cabinet collapses.
void COrvelMainWindow::toggleCabinet(int index)
{
    LeftBoard* board = leftBoard();
    // Without a board or an editor state the bit is left unflipped, so the stored visibility and
    // the cabinets stay in step.
    if (!board || !g_mainEdit)
        return;
    g_mainEdit->m_cabinetVisible ^= 1 << index;
    const int shown = (g_mainEdit->m_cabinetVisible >> index) & 1;
    board->cabinet(index)->setExpanded(shown != 0);
    // The event is posted, so the board handles it after this returns. Its second value is
    // ToggleInfo offset by the cabinet index.
    QCoreApplication::postEvent(board, new OrvelWMEvent("WMA_TOGGLECABINET", shown, LeftBoard::ToggleInfo + index));
    // Rerun so the View menu's check marks follow the new bit.
    refreshCommands();
}

void COrvelMainWindow::slotViewCabinetInfo() { toggleCabinet(LeftBoard::Info); }
void COrvelMainWindow::slotViewCabinetColor() { toggleCabinet(LeftBoard::Color); }
// The Brush command toggles the cabinet at the Tool index.
void COrvelMainWindow::slotViewCabinetBrush() { toggleCabinet(LeftBoard::Tool); }
void COrvelMainWindow::slotViewCabinetFrame() { toggleCabinet(LeftBoard::Frame); }

void COrvelMainWindow::slotFileQuit()
{
    // The window closes only when closeAllViews returns true.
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
