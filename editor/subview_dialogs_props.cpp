// The commands whose option dialog fills, decorates or edits properties:
// fill, border, shadow, emboss, the palette editor, image and frame
// properties. Each runs its dialog modally through UiServices and, once it
// is accepted, begins the undo step and hands the values to the canvas;
// Cancel leaves the document and its undo steps as they were.

#include "editor/subview.h"

#include "dialogs/dlgborder.h"
#include "dialogs/dlgcolor.h"
#include "dialogs/dlgframeprop.h"
#include "dialogs/dlgimageprop.h"
#include "dialogs/dlgpaledit.h"
#include "dialogs/dlgshadow.h"
#include "editor/canvas/canvas.h"
#include "editor/canvas/canvas_command.h"
#include "editor/dialogstate.h"
#include "editor/mainedit.h"
#include "editor/subview_dialogs.h"
#include "engine/imageboard.h"
#include "engine/undostep.h"
#include "foundation/core/textcodec.h"

#include <QPixmap>
#include <array>
#include <cstring>

namespace {

// The brush modes (bits 24 to 27 of the pen code) whose fill asks for its colour.
bool FillAsksForColour(int pen)
{
    const int mode = pen >> 24 & 0xF;
    return mode <= 8 || mode == 12;
}

// Shadow and emboss draw around the selection's shape; without one the
// accepted values have nothing to draw on.
void RunRelief(QWidget* parent, COrvelCmd& canvas, bool emboss)
{
    CDlgShadow dialog(parent);
    dialog.emboss = emboss ? 1 : 0;
    dialog.InitDialog();
    if (!Accepted(dialog) || !canvas.hasSelection())
        return;
    const std::array<int32_t, 4> block = {dialog.type, dialog.depth, dialog.angle, dialog.trans};
    SendCommand(canvas, emboss ? UndoIdDrawEmboss : UndoIdDrawShadow, UndoPixels, emboss ? CanvasEmboss : CanvasShadow,
                block.data(), int(sizeof block));
}

} // namespace

void COrvelSubView::slotEditFill()
{
    ImageBoard* document = m_canvas->document();
    if (!document || document->PlaneCount() == 0 || !g_mainEdit)
        return;
    std::array<int32_t, 3> block = {g_mainEdit->GetBrushFlag(), int32_t(g_mainEdit->GetForeColor()),
                                    g_mainEdit->GetSoftEdge()};
    if (FillAsksForColour(block[0])) {
        CDlgColor dialog(this, nullptr);
        dialog.m_color = uint32_t(block[1]);
        dialog.pickerSetup = EditorPickerSetup();
        // With a palette the dialog returns an entry's index.
        dialog.SetPalette(document->PaletteCount(), reinterpret_cast<const uint8_t*>(document->Palette()));
        dialog.InitDialog();
        if (!Accepted(dialog))
            return;
        block[1] = int32_t(dialog.m_color);
    }
    SendCommand(*m_canvas, UndoIdFillArea, UndoPixels, CanvasFill, block.data(), int(sizeof block));
}

void COrvelSubView::slotEditBorder()
{
    ImageBoard* document = m_canvas->document();
    if (!document || document->PlaneCount() == 0)
        return;
    if (!g_mainEdit)
        return;
    CDlgBorder dialog(this, nullptr, &g_mainEdit->m_borderList);
    dialog.imagePixmap = QPixmap::fromImage(document->Render());
    // The dialog says when the library has no border it can draw and then
    // cannot be accepted; such a row is never sent as a border.
    if (!Accepted(dialog) || !dialog.BorderUsable())
        return;
    const std::array<int32_t, 3> block = {dialog.borderIndex, dialog.enlarge, dialog.borderWidth};
    SendCommand(*m_canvas, UndoIdDrawBorder, dialog.enlarge ? kUndoEveryPlaneWhole : UndoPixels, CanvasBorder, block.data(),
                int(sizeof block));
}

void COrvelSubView::slotEditShdow()
{
    RunRelief(this, *m_canvas, false);
}

void COrvelSubView::slotEditEmboss()
{
    RunRelief(this, *m_canvas, true);
}

void COrvelSubView::slotImagePaletteEdit()
{
    ImageBoard* document = m_canvas->document();
    if (!document || document->PlaneCount() == 0 || document->PaletteCount() < 1)
        return;
    CDlgPalEdit dialog(this);
    dialog.entryCount = document->PaletteCount();
    dialog.pickerSetup = EditorPickerSetup();
    dialog.palette.assign(document->Palette(), document->Palette() + document->PaletteCount());
    dialog.InitDialog();
    if (!Accepted(dialog))
        return;
    SendCommand(*m_canvas, UndoIdEditPalette, UndoPalette, CanvasSetPalette, dialog.palette.data(),
                int(dialog.palette.size() * sizeof(PaletteEntry)));
}

void COrvelSubView::slotImageProp()
{
    ImageBoard* document = m_canvas->document();
    if (!document || document->PlaneCount() == 0)
        return;
    ImagePropRecord before;
    document->ImageProperties(before, false);
    // The document keeps its description in the local encoding, one byte a
    // character, as its files hold it; the dialog edits Unicode.
    CDlgImageProp dialog(this);
    const QString shown = LocalToUnicode(before.name.toLatin1());
    dialog.description = shown;
    dialog.frameCountText = before.frameCount;
    dialog.loopOn = before.looping;
    dialog.loopCount = before.loopCount;
    dialog.InitDialog();
    if (!Accepted(dialog))
        return;
    ImagePropRecord record = before;
    // Bytes that are no text of the local encoding stay as they were unless
    // the text was edited.
    if (dialog.description != shown)
        record.name = QString::fromLatin1(UnicodeToLocal(dialog.description));
    record.looping = dialog.loopOn;
    record.loopCount = dialog.loopCount;
    document->ImageProperties(record, true);
    // Not an undoable change, but one the file must keep: the close
    // question has to ask for it.
    ImagePropRecord after;
    document->ImageProperties(after, false);
    if (after.name != before.name || after.looping != before.looping || after.loopCount != before.loopCount)
        m_canvas->markAllChanged(true);
}

void COrvelSubView::slotFrameProperty()
{
    ImageBoard* document = m_canvas->document();
    if (!document || document->PlaneCount() == 0)
        return;
    CDlgFrameProp dialog(this);
    if (!document->FrameProperties(dialog.record, false, -1))
        return;
    dialog.SetPalette(document->GetPaletteCount(-1), document->GetPalette(-1));
    dialog.pickerSetup = EditorPickerSetup();
    // An offset that would stretch the canvas past a plane's side is
    // refused in the dialog, not dropped with everything else after its OK.
    dialog.offsetFits = [document](int x, int y) { return document->FrameOffsetFits(CGeoPoint(x, y)); };
    dialog.InitDialog();
    if (!Accepted(dialog))
        return;
    std::array<int32_t, 1 + sizeof(FramePropRecord) / 4> block{};
    block[0] = FrameCmdProperties;
    std::memcpy(&block[1], &dialog.record, sizeof dialog.record);
    // The record is the image plane's and the engine moves the alpha plane
    // with it; a place past the top or left edge moves the other frames
    // instead. Every plane's place and properties are kept, whichever plane
    // is worked on.
    SendCommand(*m_canvas, UndoIdFrameProperty, UndoAllPlanes | UndoPosition, CanvasFrame, block.data(),
                int(sizeof block));
}
