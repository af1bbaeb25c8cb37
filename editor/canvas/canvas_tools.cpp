// The brush and the text tool: smoothed brush strokes with the spray repeat,
// and text placed centred on the pointer with its dialog.

#include "editor/canvas/canvas_toolparts.h"

#include "dialogs/dlgtext.h"
#include "editor/canvas/strokespline.h"
#include "editor/mainedit.h"
#include "engine/fontservice.h"
#include "engine/imageboard.h"
#include "engine/pencode.h"
#include "foundation/core/colormodels.h"
#include "foundation/core/uiservices.h"

#include <QDialog>

namespace {

// Bit 20 of the editor state's font flags softens the text's edge.
constexpr int kFontFeatherBit = 0x100000;

} // namespace

// ---- The editor state's pen and colours ----

uint32_t COrvelCmd::penCode() const
{
    // With no editor state the pen falls back to a plain BrushPen code; otherwise the editor's
    // brush flag is the pen code as it stands.
    return g_mainEdit ? uint32_t(g_mainEdit->GetBrushFlag()) : PenCode::Make(BrushPen);
}

uint32_t COrvelCmd::strokePen() const
{
    // With the background flag a stroke erases to the background.
    const uint32_t pen = penCode();
    // Keeps the low 24 bits of the pen and ORs in the eraser code, so the stroke's own settings
    // carry over while it paints the background.
    return (pen & PenCode::kBackgroundFlag) ? (pen & 0xFFFFFF) | PenCode::kEraser : pen;
}

uint32_t COrvelCmd::foreColor() const
{
    // With no editor state the foreground is 0 and the background 0xFFFFFF.
    return g_mainEdit ? g_mainEdit->GetForeColor() : 0;
}

uint32_t COrvelCmd::backColor() const
{
    return g_mainEdit ? g_mainEdit->GetBackColor() : 0xFFFFFF;
}

QRgb COrvelCmd::previewRgb(uint32_t value) const
{
    // On palette planes the editor's colours are indexes.
    if (m_document && m_document->BitsPerPixel() <= 8)
        value = m_document->PaletteColor(value);
    return RgbFromColorWord(value);
}

// ---- Brush strokes ----

void COrvelCmd::strokeBegin(const CGeoPoint& point)
{
    // Three copies of the press point fill the window, so the first point strokeAdd takes
    // completes four control points and can draw at once.
    m_strokePoints[0] = m_strokePoints[1] = m_strokePoints[2] = point;
    m_strokeCount = 3;
    const uint32_t pen = penCode();
    CGeoRect dirty;
    bool repeat = false;
    bool drawn;
    // With the background flag the stroke starts with the eraser pen in the background index, and
    // no spray repeat is asked for.
    if (pen & PenCode::kBackgroundFlag)
        drawn = m_document->StrokeBegin(point, strokePen(), m_document->GetBackgroundIndex(-1), dirty);
    else
        drawn = m_document->StrokeBegin(point, pen, foreColor(), dirty, &repeat);
    if (drawn)
        markChanged(dirty, true);
    // Only the foreground stroke can report a repeat; the timer then keeps spraying while the
    // pointer rests, until strokeEnd stops it.
    if (repeat)
        startCanvasTimer(m_sprayTimer, kSprayInterval);
}

void COrvelCmd::strokeAdd(const CGeoPoint& point)
{
    // strokeBegin must run first: it leaves the count at 3, so this write lands in the fourth slot
    // and the count reaches 4.
    m_strokePoints[m_strokeCount++] = point;
    if (m_strokeCount < 4)
        return;
    flushSpline();
    // Slides the window one place, dropping the oldest point, so each later point again makes four
    // and draws one more piece.
    m_strokePoints[0] = m_strokePoints[1];
    m_strokePoints[1] = m_strokePoints[2];
    m_strokePoints[2] = m_strokePoints[3];
    m_strokeCount = 3;
}

// Adding the release point three times draws the curve to its end: from [a,b,c] the window flushes
// [a,b,c,p], [b,c,p,p], [c,p,p,p] and ends as [p,p,p].
void COrvelCmd::strokeEnd(const CGeoPoint& point)
{
    // A click paints its press dab only.
    if (!(m_strokePoints[0] == point && m_strokePoints[1] == point && m_strokePoints[2] == point)) {
        for (int i = 0; i < 3; ++i)
            strokeAdd(point);
    }
    // Stopped on every release, whether or not the press started the timer.
    stopCanvasTimer(m_sprayTimer);
}

void COrvelCmd::flushSpline()
{
    const uint32_t pen = penCode();
    const bool erase = pen & PenCode::kBackgroundFlag;
    CGeoRect dirty;
    // When the spline yields samples they draw as one polyline; when it yields none the stroke
    // goes straight to the fourth point instead.
    if (StrokeSplineSamples(m_strokePoints, m_splineSamples) > 0) {
        const int n = int(m_splineSamples.size());
        const bool drawn = erase ? m_document->ErasePolyline(m_splineSamples.data(), n, pen, dirty)
                                 : m_document->DrawPolyline(m_splineSamples.data(), n, pen, foreColor(), dirty);
        if (drawn)
            markChanged(dirty, true);
        return;
    }
    const CGeoPoint to = m_strokePoints[3];
    if (erase) {
        // Erasing skips a point equal to the last one it erased to.
        if (to != m_lastDragPoint) {
            if (m_document->EraseTo(to, pen, dirty))
                markChanged(dirty, true);
            m_lastDragPoint = to;
        }
    } else if (m_document->StrokeTo(to, pen, foreColor(), dirty)) {
        markChanged(dirty, true);
    }
    m_strokePoints[0] = m_strokePoints[1] = m_strokePoints[2] = to;
}

// ---- Text ----

CGeoSize COrvelCmd::measureText() const
{
    // An empty text measures as an empty size, which drawTextAt then refuses to draw.
    if (!g_mainEdit || g_mainEdit->m_lastDrawText.isEmpty())
        return {};
    // Measured in the font the engine draws the glyphs in, so none falls
    // outside the box it is given.
    const QSize size = FontService::MeasureBlock(g_mainEdit->m_textFont, g_mainEdit->m_lastDrawText);
    return CGeoSize(size.width(), size.height());
}

void COrvelCmd::setTextAndFont(const QFont& font, const QString& text)
{
    if (!g_mainEdit)
        return;
    g_mainEdit->m_textFont = font;
    g_mainEdit->m_lastDrawText = text;
    g_mainEdit->m_textBoxSize = measureText();
}

void COrvelCmd::drawTextAt(const CGeoPoint& point)
{
    if (!g_mainEdit)
        return;
    const QString& text = g_mainEdit->m_lastDrawText;
    const CGeoSize size = g_mainEdit->m_textBoxSize;
    // A box of no width or height draws nothing and opens no undo step.
    if (text.isEmpty() || size.cx <= 0 || size.cy <= 0)
        return;
    if (!beginUndoStep(UndoIdDrawText, UndoPixels))
        return;
    // Centres the box on the pointer: a 40 by 10 box at (100, 50) covers 80 to 120 across and 45
    // to 55 down.
    const int left = point.x - size.cx / 2;
    const int top = point.y - size.cy / 2;
    CGeoRect r(left, top, left + size.cx, top + size.cy);
    // The soft-edge value takes the feather bit at the same position the font flags hold it.
    const uint32_t feather =
        uint32_t(g_mainEdit->GetSoftEdge()) | ((g_mainEdit->m_fontFlag & kFontFeatherBit) ? 0x100000u : 0u);
    // The whole text box is marked changed, not just the pixels the glyphs cover.
    if (m_document->DrawText(g_mainEdit->m_textFont, r, text, foreColor(), penCode(), feather))
        markChanged(r, true);
}

void COrvelCmd::runTextDialog()
{
    if (!g_mainEdit)
        return;
    // While the modal dialog runs, the watcher timer is stopped, the overlay is hidden and the
    // pointer counts as outside; the pointer counts as inside again afterwards, whether or not the
    // dialog was accepted.
    stopCanvasTimer(m_watcherTimer);
    hideOverlay();
    setPointerInside(false);
    CDlgText dialog(this);
    dialog.text = g_mainEdit->m_lastDrawText;
    dialog.InitDialog();
    // Only an accepted dialog replaces the text and font, which also measures the box again.
    if (UiServices::instance().runDialog(&dialog) == QDialog::Accepted)
        setTextAndFont(dialog.font, dialog.text);
    setPointerInside(true);
}
