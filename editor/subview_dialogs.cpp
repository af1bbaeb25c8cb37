// The Image menu's commands that set an image command up in an option dialog
// and run it on the canvas: adjustments, sizes, rotation, multiple crop, the
// colour models and palette load. Each dialog lives for one call of its slot;
// anything but OK leaves the document as it was, without an undo step.

#include "editor/subview.h"

#include "controls/graphctrl.h"
#include "controls/pallist.h"
#include "controls/tablectrl.h"
#include "dialogs/dlgbright.h"
#include "dialogs/dlgcolorgraph.h"
#include "dialogs/dlgimagesize.h"
#include "dialogs/dlglevel.h"
#include "dialogs/dlgmulticrop.h"
#include "dialogs/dlgpapersize.h"
#include "dialogs/dlgrotate.h"
#include "dialogs/dlgselectpal.h"
#include "editor/canvas/canvas.h"
#include "editor/canvas/canvas_command.h"
#include "editor/cuttable.h"
#include "editor/mainwindow.h"
#include "editor/subview_dialogs.h"
#include "engine/colordepth.h"
#include "engine/imageboard.h"
#include "engine/undostep.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/pathutil.h"
#include "foundation/core/uiservices.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// What the undo steps of these commands keep.
constexpr int kWholePlane = UndoPixels | UndoGeometry | UndoPalette | UndoPosition;
constexpr int kEveryPlane = UndoAllPlanes | kWholePlane;
// The channel sets the levels and tone-curve dialogs offer.
constexpr int kColourChannels = ChannelAll;
constexpr int kGreyChannel = 0x1000;
constexpr int kGreyLevels = 256;

bool OnAlphaPlane(const ImageBoard& document)
{
    return document.IsChannelPlane(-1, -1);
}

// An adjustment changes the palette of a palette image, else the pixels.
int AdjustmentUndoFlags(const ImageBoard& document)
{
    return document.PaletteCount() > 0 && !OnAlphaPlane(document) ? UndoPalette : UndoPixels;
}

int ChannelSet(const ImageBoard& document)
{
    return OnAlphaPlane(document) ? kGreyChannel : kColourChannels;
}

int ColourModelUndoFlags(int reduceFlags)
{
    return reduceFlags & ReduceAllFrames ? kEveryPlane : kWholePlane;
}

// Block of the colour-model command: the count, the flags and, when there
// is one, the whole palette.
std::vector<int32_t> ColourModelBlock(int count, int flags, const PaletteEntry* palette)
{
    std::vector<int32_t> block(palette ? 2 + size_t(count) : 2, 0);
    block[0] = count;
    block[1] = flags;
    if (palette)
        std::memcpy(block.data() + 2, palette, sizeof(PaletteEntry) * size_t(count));
    return block;
}

void SendColourModel(COrvelCmd& canvas, int undoId, const std::vector<int32_t>& block)
{
    SendCommand(canvas, undoId, ColourModelUndoFlags(block[1]), CanvasColorModel, block.data(),
                int(block.size() * sizeof(int32_t)));
}

// The levels and tone-curve dialogs: the document and the channels it has.
template <class ChannelDialog>
bool RunChannelDialog(ChannelDialog& dialog, ImageBoard& document)
{
    dialog.image = &document;
    dialog.channelsAvailable = ChannelSet(document);
    dialog.InitDialog();
    return Accepted(dialog);
}

// The canvas and image size dialogs take the working plane's size, the
// resolution and the depth (for the size limit), and the engine's answer
// for a size whose canvas of every frame would pass a plane's side (a
// method of the board); false unless accepted.
template <class SizeDialog>
bool RunSizeDialog(SizeDialog& dialog, ImageBoard& document, bool (ImageBoard::*stretches)(int, int, uint32_t) const)
{
    document.GetSize(dialog.imageSize);
    dialog.resolution = document.SetResolution(-1);
    dialog.bitsPerPixel = document.FrameBitsPerPixel();
    dialog.sizeFits = [&document, stretches](int width, int height, int word) {
        return !(document.*stretches)(width, height, uint32_t(word));
    };
    dialog.InitDialog();
    return Accepted(dialog);
}

// Runs the palette selection dialog for a colour count; false when it was
// not accepted.
bool RunColourModelDialog(COrvelSubView* view, const char* name, int count, std::vector<int32_t>& block)
{
    const ImageBoard* document = view->document();
    CDlgSelectPal dialog(view, name);
    dialog.frameCount = document->FrameCount();
    dialog.allFramesAllowed = 1;
    dialog.colorCount = count;
    dialog.InitDialog();
    if (!Accepted(dialog))
        return false;
    block = ColourModelBlock(count, dialog.resultFlags, dialog.palette());
    return true;
}

// Asks whether all frames are converted, when there are several. 0 the
// current frame, ReduceAllFrames all of them, -1 cancelled.
int AskAllFrames(COrvelSubView* view)
{
    if (view->document()->FrameCount() < 2)
        return 0;
    const QString text = COrvelSubView::tr("SIDS_CHECK_ALLFRAMEGRAY");
    switch (UiServices::instance().question(view, QStringLiteral("Orvel"), text,
                                            UiServices::Yes | UiServices::No | UiServices::Cancel, UiServices::Yes)) {
    case UiServices::Yes:
        return ReduceAllFrames;
    case UiServices::No:
        return 0;
    default:
        return -1;
    }
}

} // namespace

void COrvelSubView::slotImageBrightness()
{
    ImageBoard* document = m_canvas->document();
    if (!document)
        return;
    CDlgBright dialog(this);
    dialog.image = document;
    dialog.brightness = 0;
    dialog.contrast = 0;
    dialog.InitDialog();
    if (!Accepted(dialog))
        return;
    const int32_t block[3] = {dialog.brightness, dialog.contrast, 0};
    SendCommand(*m_canvas, UndoIdBrightContrast, AdjustmentUndoFlags(*document), CanvasBrightness, block,
                sizeof block);
}

void COrvelSubView::slotImageLevel()
{
    ImageBoard* document = m_canvas->document();
    CDlgLevel dialog(this);
    if (!document || !RunChannelDialog(dialog, *document))
        return;
    const int32_t block[6] = {dialog.channelMask, dialog.inputBlack, dialog.inputMiddle,
                              dialog.inputWhite, dialog.outputBlack, dialog.outputWhite};
    SendCommand(*m_canvas, UndoIdColorLevel, AdjustmentUndoFlags(*document), CanvasLevels, block, sizeof block);
}

void COrvelSubView::slotImageColor()
{
    ImageBoard* document = m_canvas->document();
    CDlgColorGraph dialog(this);
    if (!document || !RunChannelDialog(dialog, *document))
        return;
    // The mask, then the curve's blob.
    const int curveLength = dialog.curve->SerializeCurve(nullptr, 0);
    std::vector<int32_t> block(1 + (size_t(curveLength) + 3) / 4, 0);
    block[0] = dialog.channelMask;
    dialog.curve->SerializeCurve(block.data() + 1, curveLength);
    SendCommand(*m_canvas, UndoIdColorGraph, AdjustmentUndoFlags(*document), CanvasToneCurve, block.data(),
                int(sizeof(int32_t)) + curveLength);
}

void COrvelSubView::slotImagePapersize()
{
    CDlgPaperSize dialog(this);
    if (!m_canvas->document() || !RunSizeDialog(dialog, *m_canvas->document(), &ImageBoard::CanvasSizeStretches))
        return;
    const int32_t block[3] = {dialog.newWidth, dialog.newHeight, dialog.anchorWord};
    SendCommand(*m_canvas, UndoIdPaperSize, kUndoEveryPlaneWhole, CanvasPaperSize, block, sizeof block);
}

void COrvelSubView::slotImageSize()
{
    CDlgImageSize dialog(this);
    if (!m_canvas->document() || !RunSizeDialog(dialog, *m_canvas->document(), &ImageBoard::ScaleStretches))
        return;
    const int32_t block[3] = {dialog.newWidth, dialog.newHeight, dialog.samplingWord};
    SendCommand(*m_canvas, UndoIdImageSize, kUndoEveryPlaneWhole, CanvasImageSize, block, sizeof block);
}

// The cells open as new windows of the application window; the document
// itself does not change and no undo step is made.
void COrvelSubView::slotImageMulticrop()
{
    ImageBoard* document = m_canvas->document();
    auto* application = qobject_cast<COrvelMainWindow*>(parentWidget());
    if (!document || !application)
        return;
    CDlgMultiCrop dialog(this);
    dialog.image = document;
    dialog.InitDialog();
    if (!Accepted(dialog))
        return;
    const int size = dialog.Table()->GetCutTable(0, nullptr);
    std::vector<int32_t> words(size_t(size) / sizeof(int32_t), 0);
    if (words.size() < 2 || dialog.Table()->GetCutTable(size, words.data()) != size)
        return;
    CutTable table;
    table.columns = words[0];
    table.rows = words[1];
    table.edges.assign(words.begin() + 2, words.end());
    // The cells are cut from the image plane, whichever plane is worked on;
    // passing through the planes shows none of them.
    const ImageBoard::KeepShown keep(*document);
    const int channel = document->CurrentChannel();
    document->ChangeChannel(0);
    application->openMultiCropWindows(document, table, dialog.oneWindowPerCell != 0, m_caption);
    document->ChangeChannel(channel);
}

void COrvelSubView::slotImageModeMono()
{
    std::vector<int32_t> block;
    if (!document() || paletteCount() == 2 || !RunColourModelDialog(this, "Palette", 2, block))
        return;
    SendColourModel(*m_canvas, UndoIdMono, block);
}

void COrvelSubView::slotImageModeGray()
{
    if (!document() || isGrey())
        return;
    const int allFrames = AskAllFrames(this);
    if (allFrames < 0)
        return;
    std::vector<PaletteEntry> ramp(kGreyLevels);
    for (int i = 0; i < kGreyLevels; ++i)
        ramp[size_t(i)] = PaletteEntry{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    SendColourModel(*m_canvas, UndoIdGray, ColourModelBlock(kGreyLevels, ReduceGrey | allFrames, ramp.data()));
}

void COrvelSubView::slotImageMode16color()
{
    std::vector<int32_t> block;
    if (!document() || paletteCount() == 16 || !RunColourModelDialog(this, nullptr, 16, block))
        return;
    SendColourModel(*m_canvas, UndoId16Color, block);
}

void COrvelSubView::slotImageMode256color()
{
    std::vector<int32_t> block;
    if (!document() || (paletteCount() == 256 && !isGrey()) || !RunColourModelDialog(this, "", 256, block))
        return;
    SendColourModel(*m_canvas, UndoId256Color, block);
}

void COrvelSubView::slotImageMode24bitcolor()
{
    if (!document() || paletteCount() == 0)
        return;
    const int allFrames = AskAllFrames(this);
    if (allFrames < 0)
        return;
    SendColourModel(*m_canvas, UndoId24BitColor, ColourModelBlock(0, allFrames, nullptr));
}

// The dialog previews what turns: the document, the floating pixels, or the
// pixels a fixed selection would lift (white outside its shape). The canvas
// begins the undo step itself.
void COrvelSubView::slotImageRotate()
{
    ImageBoard* document = m_canvas->document();
    if (!document)
        return;
    CSelection& selection = m_canvas->selection();
    CDlgRotate dialog(this);
    std::unique_ptr<CSelection> lifted;
    if (!selection.IsValid()) {
        dialog.image = document;
    } else if (selection.IsFloating()) {
        dialog.image = selection.floating.get();
        dialog.angle = selection.angle / 10;
    } else {
        lifted = std::make_unique<CSelection>(selection);
        const CGeoRect r = m_canvas->clampRectToImage(lifted->OrderedRect());
        if (!r.IsEmpty() && lifted->FloatPixels(*document, r, 0xFFFFFF))
            dialog.image = lifted->floating.get();
    }
    dialog.InitDialog();
    if (!Accepted(dialog))
        return;
    const int32_t tenths = dialog.angle * 10;
    // The canvas begins the step: the image's own, or the lift of a
    // selection, which is then set to the angle (0 included). The image
    // turned by 0 degrees would not change.
    m_canvas->runCommand(0, 0, CanvasRotate, &tenths, sizeof tenths);
}

// The first palette of a "bi", BMP or GIF file replaces the document's
// entries, as many as the document has. Without a palette on the working
// plane the canvas refuses the command before its undo step.
void COrvelSubView::slotImagePaletteLoad()
{
    ImageBoard* document = m_canvas->document();
    if (!document)
        return;
    std::vector<PaletteEntry> palette;
    QString path;
    // Nothing chosen, or a file of another type: nothing to say.
    const PaletteFile file = AskPaletteFile(this, palette, kWholePalette, path);
    if (file == PaletteFile::NoPalette)
        WarningBox(SubstituteArg(tr("IDS_NOPALETTE_INFILE"), path));
    if (file != PaletteFile::Loaded)
        return;
    SendCommand(*m_canvas, UndoIdEditPalette, UndoPalette, CanvasSetPalette, palette.data(),
                int(palette.size() * sizeof(PaletteEntry)));
}
