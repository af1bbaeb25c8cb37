// The brush word, tool selection and the forwarders of the editor state to
// the active image window. Every forward is safe without a window.

#include "editor/mainedit.h"

#include "editor/cabinets/cabinetcolor.h"
#include "editor/cabinets/cabinetframe.h"
#include "editor/cabinets/cabinetinfo.h"
#include "editor/cabinets/leftboard.h"
#include "editor/events.h"
#include "editor/mainwindow.h"
#include "editor/viewbase.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "engine/texturemap.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

constexpr int kKindMask = int(0xFF000000u);
constexpr int kTransparencyMask = 0xFE0000;
constexpr int kShapeMask = 0x1C000;
constexpr int kMarginMask = 0x3F00;
constexpr int kSizeMask = 0x3F;
constexpr int kMaxMargin = 50;
constexpr int kMaxSize = 60;

// Bit 3 of the frame cabinet's state word, as 0 or 1.
int CopyBit(int state)
{
    return (state & 8) ? 1 : 0;
}

// A cabinet of the application window's column, when there is one.
template <typename Cabinet>
Cabinet* ColumnCabinet(int index)
{
    LeftBoard* board = g_mainWindow ? g_mainWindow->leftBoard() : nullptr;
    return board ? qobject_cast<Cabinet*>(board->cabinet(index)) : nullptr;
}

} // namespace

COrvelViewBase* CMainEdit::ActiveView()
{
    return g_mainWindow ? g_mainWindow->activeView() : nullptr;
}

void CMainEdit::Recompose()
{
    m_brushFlag = m_brushType | m_transparency | m_brushSize | m_brushShape | m_brushMargin;
}

void CMainEdit::HoldLoadedBrush()
{
    // A part with bits outside its own field would spill into its neighbours
    // when the word is composed: only such a part is held, as its setter
    // holds it. Within its field it stays as stored (the engine takes sizes
    // and hardness to 63, and every soft edge of the option's four bits).
    m_brushShape &= kShapeMask;
    if (m_brushMargin & ~kMarginMask)
        m_brushMargin = std::clamp(m_brushMargin >> 8, 0, kMaxMargin) << 8;
    if (m_brushSize & ~kSizeMask)
        m_brushSize = std::clamp(m_brushSize, 0, kMaxSize);
    // Transparency above 100 percent would give negative blend weights.
    m_transparency = TransparencyBits(m_transparency);
    m_brushFlag = (m_brushFlag & ~kTransparencyMask) | TransparencyBits(m_brushFlag);
}

int CMainEdit::TransparencyBits(int word)
{
    return ClampTransparency((word & kTransparencyMask) >> 17) << 17;
}

int CMainEdit::SetBrushFlag(int word)
{
    m_brushType = word & kKindMask;
    m_transparency = TransparencyBits(word);
    m_brushFlag = (word & ~kTransparencyMask) | m_transparency;
    m_brushShape = word & kShapeMask;
    m_brushMargin = word & kMarginMask;
    m_brushSize = word & kSizeMask;
    return m_brushType;
}

int CMainEdit::SetBrushType(int kindWord)
{
    // The word is the kind part as given: the tool cabinet passes the kind
    // shifted into bits 24 to 31. Whatever else it carries joins the brush
    // word, whose readers decode and clamp every field.
    m_brushType = kindWord;
    Recompose();
    if (m_drawTool == ToolPolyline) {
        if (COrvelViewBase* view = ActiveView())
            view->finishPolyTool();
    }
    LoadBrushTexture();
    return 1;
}

void CMainEdit::LoadBrushTexture()
{
    if (m_brushType == BrushPastel << 24)
        g_textureMap.Load(1);
    else if (m_brushType == BrushCrayon << 24)
        g_textureMap.Load(2);
}

int CMainEdit::SetTransparency(int percent)
{
    // The low 7 bits, as the field holds them (130 gives 2); only what would
    // pass 100 percent is held there.
    m_transparency = TransparencyBits((percent & 0x7F) << 17);
    Recompose();
    return 1;
}

int CMainEdit::SetBrushShape(int shape)
{
    m_brushShape = (shape & 7) << 14;
    Recompose();
    return 1;
}

int CMainEdit::SetBrushMargin(int margin)
{
    m_brushMargin = std::clamp(margin, 0, kMaxMargin) << 8;
    Recompose();
    return 1;
}

int CMainEdit::SetBrushSize(int size)
{
    m_brushSize = std::clamp(size, 0, kMaxSize);
    Recompose();
    return 1;
}

int CMainEdit::SetBrushOptionBits(int mask, int bits)
{
    m_brushOption = (mask & bits) | (~mask & m_brushOption);
    return m_brushOption;
}

void CMainEdit::UpdateBrush()
{
    COrvelViewBase* view = ActiveView();
    if (!view)
        return;
    view->updateBrush();
    if (m_drawTool == ToolPolyline)
        view->finishPolyTool();
}

int CMainEdit::SetDrawTool(int tool)
{
    COrvelViewBase* view = ActiveView();
    m_drawTool = tool;
    if (view)
        QCoreApplication::postEvent(view, new OrvelWMEvent("WMA_READY_TOOL", 0, tool));
    if (tool == ToolStamp || tool == ToolPlacePaste)
        ClearPlacement();
    if (view) {
        QCoreApplication::postEvent(view, new OrvelWMEvent("WMA_READY_TOOL", 1, tool));
        QCoreApplication::postEvent(view, new OrvelWMEvent("WMA_READY_TOOL", 2, tool));
    }
    return 1;
}

void CMainEdit::SetCabinetTool(int tool)
{
    if (g_mainWindow)
        g_mainWindow->setCabinetTool(tool);
}

void CMainEdit::SetCabinetColor(uint32_t color)
{
    if (g_mainWindow)
        g_mainWindow->setCabinetColor(color);
}

int CMainEdit::FrameCommand(int id, int argument)
{
    COrvelViewBase* view = ActiveView();
    if (!view)
        return 0;
    switch (id) {
    case CCabinetFrame::FrameAdd:
        view->addFrame(CopyBit(argument));
        break;
    case CCabinetFrame::FrameDelete:
        view->deleteFrame();
        break;
    case CCabinetFrame::FrameForward:
        view->moveFrameForward(CopyBit(argument));
        break;
    case CCabinetFrame::FrameBackward:
        view->moveFrameBackward(CopyBit(argument));
        break;
    case CCabinetFrame::FrameProperty:
        view->slotFrameProperty();
        break;
    case CCabinetFrame::FrameGoto:
        view->gotoFrame(argument);
        break;
    default:
        break;
    }
    return 1;
}

int CMainEdit::ChannelCommand(int command, int row)
{
    COrvelViewBase* view = ActiveView();
    return view ? view->channelCommand(command, row) : 0;
}

int CMainEdit::ZoomCommand(int code)
{
    COrvelViewBase* view = ActiveView();
    if (!view)
        return 0;
    view->zoomCommand(code);
    return 1;
}

QStringList CMainEdit::StatusPaneTexts(const CGeoRect& frame, const CGeoSize& canvas, int frameCount)
{
    return {QString::asprintf("(%d,%d,%d,%d), (%d,%d)", frame.left, frame.top, frame.right, frame.bottom,
                              frame.Width(), frame.Height()),
            QString::asprintf("(%d,%d)", canvas.cx, canvas.cy), QString::asprintf("%d", frameCount)};
}

void CMainEdit::UpdateStatusInfo(int flags)
{
    COrvelViewBase* view = ActiveView();
    if (!view)
        return;
    CViewPalette palette;
    if ((flags & 1) && view->viewPalette(palette)) {
        if (LeftBoard* board = g_mainWindow->leftBoard())
            board->colorCabinet()->setPalette(palette.count, palette.entries, palette.grey);
    }
    if (const ImageBoard* document = view->document()) {
        CCabinetFrame* frames = ColumnCabinet<CCabinetFrame>(LeftBoard::Frame);
        if (flags & 2) {
            if (frames)
                frames->setFrameRange(document->FrameCount(), document->CurrentFrame());
            if (CCabinetInfo* info = ColumnCabinet<CCabinetInfo>(LeftBoard::Info))
                info->setReferenceSize(document->Width(), document->Height());
        }
        if ((flags & 4) && frames) {
            int32_t channels[2] = {};
            frames->setChannels(document->GetChannelFlags(channels), channels);
        }
    }
    if ((flags & 8) && view->statusBarVisible()) {
        CViewStatus status;
        if (!view->viewStatus(status))
            return;
        const QStringList texts = StatusPaneTexts(status.frame, status.canvas, status.frameCount);
        for (int pane = 1; pane <= 3; ++pane)
            view->setPaneText(pane, texts[pane - 1]);
    }
}

void CMainEdit::SetPaneText(int pane, const QString& text)
{
    COrvelViewBase* view = ActiveView();
    if (view && view->statusBarVisible())
        view->setPaneText(pane, text);
}

void CMainEdit::ShowZoom(int percent)
{
    if (CCabinetInfo* info = ColumnCabinet<CCabinetInfo>(LeftBoard::Info))
        info->showZoom(percent);
}

void CMainEdit::ShowPixelInfo(const CGeoPoint& point, int value, uint32_t color)
{
    if (CCabinetInfo* info = ColumnCabinet<CCabinetInfo>(LeftBoard::Info))
        info->showPixelInfo(point, value, color);
}

// The canvas passes the two inclusive corners of the rectangle.
void CMainEdit::ShowRect(const CGeoPoint& origin, const CGeoPoint& size)
{
    if (CCabinetInfo* info = ColumnCabinet<CCabinetInfo>(LeftBoard::Info))
        info->showRect(origin, size);
}

void CMainEdit::ShowSize(const CGeoPoint& size)
{
    if (CCabinetInfo* info = ColumnCabinet<CCabinetInfo>(LeftBoard::Info))
        info->showSize(size);
}

void CMainEdit::NotifyCommand(int, const void*, int) {}
