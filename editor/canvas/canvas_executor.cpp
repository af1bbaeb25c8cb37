// The command executor: every change a menu command, tool button, key or
// cabinet makes to the image arrives here as a numbered command with a block
// of words (canvas_command.h), after its sender began the undo step. Each
// block is checked whole before it is read (canvas_executor_checks.cpp); one
// that is refused changes nothing.

#include "editor/canvas/canvas.h"

#include "editor/canvas/canvas_command.h"
#include "editor/mainedit.h"
#include "engine/colordepth.h"
#include "engine/imageboard.h"
#include "engine/planetransform.h"

#include <QLoggingCategory>
#include <algorithm>
#include <vector>

Q_LOGGING_CATEGORY(lcCanvasCommand, "orvel.canvas.command")

namespace {

// The rotate words of the keys and menu items, with their undo steps.
struct RotateWord {
    int word;
    RotateStep step;
};

constexpr RotateWord kRotateWords[] = {
    {RotateHalfTurn, {UndoIdRotate180, RotateHalfTurn}},
    {FlipHorizontal, {UndoIdHorizontalFlip, FlipHorizontal}},
    {FlipVertical, {UndoIdVerticalFlip, FlipVertical}},
    {RotateQuarter, {UndoIdRotate90, RotateQuarter}},
    {RotateQuarterCounter, {UndoIdRotate90Counter, RotateQuarterCounter}},
    {RotateOne, {UndoIdRotate1, 3590}},
    {RotateTen, {UndoIdRotate10, 3500}},
    {RotateOneCounter, {UndoIdRotate1Counter, 10}},
    {RotateTenCounter, {UndoIdRotate10Counter, 100}},
};

// The outline's polylines drawn with the pen; false when it has no points.
bool DrawOutline(ImageBoard& board, const CPolyPath& path, uint32_t pen, uint32_t value, CGeoRect& out)
{
    if (path.pointCount() == 0)
        return false;
    // Traced outlines are stored times their scale; the stroke runs in image pixels.
    const int scale = std::max(path.scale, 1);
    std::vector<CGeoPoint> points;
    points.reserve(size_t(path.pointCount()));
    for (int i = 0; i < path.pointCount(); ++i)
        points.emplace_back(path.point(i).x / scale, path.point(i).y / scale);
    // Several polylines each with its own count, else one of all the points;
    // each starts at its own first point, not where the last stroke ended.
    std::vector<int> counts;
    for (int i = 0; path.polygonCount() > 1 && i < path.polygonCount(); ++i)
        counts.push_back(path.polygonPointCount(i));
    if (counts.empty())
        counts.push_back(int(points.size()));
    return board.DrawPolyPolyline(points.data(), counts.data(), int(counts.size()), pen, value, out);
}

} // namespace

RotateStep RotateStepOf(int word)
{
    for (const RotateWord& r : kRotateWords) {
        if (r.word == word)
            return r.step;
    }
    return {UndoIdRotate, word};
}

int COrvelCmd::executeCommand(int code, const void* block, int length, bool suppressRecording)
{
    if (!acceptsCommand(code, block, length)) {
        qCWarning(lcCanvasCommand, "command %d refused a block of %d bytes", code, length);
        return 0;
    }
    // Its caller began any step; a step the executor begins itself (a
    // turn's) is taken back when the command changed nothing.
    const int64_t since = m_document->TopUndoSerial();
    const int result = executeAccepted(code, block, length, suppressRecording);
    dropUnchangedSteps(since);
    return result;
}

int COrvelCmd::executeAccepted(int code, const void* block, int length, bool suppressRecording)
{
    const std::vector<int32_t> w = blockWords(block, length);
    if (m_recording && !suppressRecording && g_mainEdit)
        g_mainEdit->NotifyCommand(code, block, length);

    int result = 0;
    switch (code) {
    case CanvasFill:
        executeFill(w.data());
        break;
    case CanvasCrop:
        executeCrop(w.data());
        break;
    case CanvasBorder:
        executeBorder(w.data());
        break;
    case CanvasShadow:
    case CanvasEmboss:
        executeRelief(code == CanvasEmboss, w.data());
        break;
    case CanvasColorModel:
        executeColorModel(block, length, w.data());
        break;
    case CanvasPaperSize:
    case CanvasImageSize: {
        const int done = code == CanvasPaperSize ? m_document->SetCanvasSize(w[0], w[1], uint32_t(w[2]))
                                                 : m_document->ScaleImage(w[0], w[1], uint32_t(w[2]));
        // Refused only when memory ran out: both planes are as they were.
        if (!done) {
            takeBackCommandStep();
            break;
        }
        refreshAfterResize();
        markAllChanged(true);
        break;
    }
    case CanvasFrame:
        result = executeFrame(block, w.data());
        break;
    case CanvasBrightness:
    case CanvasLevels:
    case CanvasToneCurve:
        executeAdjustment(code, block, length, w.data());
        break;
    case CanvasSelect:
        executeSelect(w[0]);
        break;
    case CanvasRotate:
        executeRotate(w[0]);
        break;
    case CanvasSetPalette: {
        const std::vector<PaletteEntry> entries = PaletteBlockEntries(block, length);
        if (!m_document->SetPalette(int(entries.size()), entries.data())) {
            takeBackCommandStep();
            break;
        }
        markAllChanged(true);
        updateStatus(StatusPalette);
        break;
    }
    case CanvasChannel:
        result = executeChannel(w.data());
        break;
    case CanvasShiftFrame:
        executeShiftFrame(w.data());
        break;
    case CanvasStroke:
        executeStroke(w.data());
        break;
    default:
        break;
    }
    stateChanged();
    return result;
}

void COrvelCmd::executeFill(const int32_t* w)
{
    const uint32_t pen = uint32_t(w[0]);
    const uint32_t value = uint32_t(w[1]);
    CGeoRect out;
    bool drawn = false;
    if (m_selection.IsValid()) {
        m_selection.BuildMask();
        const QImage* mask = m_selection.mask.isNull() ? nullptr : &m_selection.mask;
        drawn = m_document->FillMask(mask, m_selection.OrderedRect(), pen, value, w[2], out) != 0;
    } else {
        out = CGeoRect(0, 0, m_document->CanvasWidth(), m_document->CanvasHeight());
        drawn = m_document->DrawRectangle(out, pen, value, true);
    }
    // A brush kind may leave every pixel as it was: the tone kinds on a
    // plane of a byte a pixel or less, blur on a palette, a transparency of 100.
    finishDrawing(drawn, out);
}

void COrvelCmd::finishDrawing(bool drawn, const CGeoRect& out)
{
    if (drawn)
        markChanged(out, true);
}

void COrvelCmd::executeCrop(const int32_t* w)
{
    const CGeoRect r = clampRectToImage(CGeoRect(w[0], w[1], w[2], w[3]));
    // A rectangle that misses the image would leave nothing.
    if (r.IsEmpty()) {
        qCWarning(lcCanvasCommand, "crop refused an empty rectangle");
        return;
    }
    if (r == CGeoRect(0, 0, m_document->Width(), m_document->Height()))
        return;
    if (!m_document->OffsetCanvas(r)) {
        takeBackCommandStep();
        return;
    }
    refreshAfterResize();
    markAllChanged(true);
    selectWholeImage();
}

void COrvelCmd::selectWholeImage()
{
    toggleOutline(m_selection, false);
    m_selection.SetRect(0, 0, m_document->Width() - 1, m_document->Height() - 1, CSelection::KindRect);
    toggleOutline(m_selection, true);
    showSelectionRect();
}

void COrvelCmd::executeBorder(const int32_t* w)
{
    if (!g_mainEdit)
        return;
    CGeoRect inner;
    bool resized = false;
    CGeoRect out;
    const bool placed = placeBorder(w, inner, resized);
    if (placed) {
        BoardBorderTarget board(*m_document);
        g_mainEdit->m_borderList.DrawBorder(board, w[0], inner, w[2], &out, 16);
    }
    // Drawn again over itself, a border may change no pixel.
    if (resized)
        markAllChanged(true);
    else
        finishDrawing(placed, out);
}

bool COrvelCmd::placeBorder(const int32_t* w, CGeoRect& inner, bool& resized)
{
    CBorderList& borders = g_mainEdit->m_borderList;
    const int index = w[0];
    const int scale = w[2];
    CGeoRect insets;
    if (!borders.GetInsets(insets, index, scale)) {
        qCWarning(lcCanvasCommand, "border %d is not in the library", index);
        return false;
    }
    const CGeoRect plane(0, 0, m_document->Width(), m_document->Height());
    CGeoRect target = m_selection.IsValid() ? m_selection.OrderedRect() : plane;
    inner = CGeoRect(target.left + insets.left, target.top + insets.top, target.right - insets.right,
                     target.bottom - insets.bottom);
    if (!w[1])
        return true;
    CGeoRect grown = target;
    borders.GetOuterRect(grown, index, scale);
    inner = target;
    if (grown.left >= 0 && grown.top >= 0 && grown.right <= plane.right && grown.bottom <= plane.bottom)
        return true;
    // The canvas grows to hold both the image and the border, so no side of
    // the image is cut.
    const CGeoRect canvas = plane | grown;
    if (!m_document->OffsetCanvas(canvas))
        return false;
    refreshAfterResize();
    inner.Offset(-canvas.left, -canvas.top);
    if (m_selection.IsValid()) {
        toggleOutline(m_selection, false);
        m_selection.Offset(-canvas.left, -canvas.top);
        toggleOutline(m_selection, true);
        showSelectionRect();
    }
    resized = true;
    return true;
}

void COrvelCmd::executeRelief(bool emboss, const int32_t* w)
{
    if (!m_selection.IsValid())
        return;
    m_selection.BuildMask();
    const QImage* mask = m_selection.mask.isNull() ? nullptr : &m_selection.mask;
    const int transparency = std::clamp(w[3], 0, 100);
    CGeoRect out;
    const CGeoRect r = m_selection.OrderedRect();
    const int done = emboss ? m_document->DrawEmbossInRect(r, mask, w[0], w[1], w[2], transparency, out)
                            : m_document->DrawShadowInRect(r, mask, w[0], w[1], w[2], transparency, out);
    // A relief cast wholly past the plane's edges draws nothing on it.
    finishDrawing(done != 0, out);
}

void COrvelCmd::executeColorModel(const void* block, int length, const int32_t* w)
{
    const std::vector<PaletteEntry> palette = ColourModelBlockPalette(block, length);
    // Memory that ran out part-way left every frame as it was.
    if (!ConvertColorDepth(*m_document, w[0], palette.empty() ? nullptr : palette.data(), w[1], 0)) {
        takeBackCommandStep();
        return;
    }
    markAllChanged(true);
    updateStatus(StatusPalette);
}

void COrvelCmd::executeAdjustment(int code, const void* block, int length, const int32_t* w)
{
    int done = 0;
    if (code == CanvasBrightness) {
        done = BrightnessContrast(*m_document, w[0], w[1], 0);
    } else if (code == CanvasLevels) {
        done = Levels(*m_document, w[0], LevelsBlockRecord(w));
    } else {
        uint8_t table[256];
        if (!ToneCurveBlockTable(block, length, table)) {
            qCWarning(lcCanvasCommand, "the tone curve refused a malformed curve");
            return;
        }
        done = ApplyCurve(*m_document, w[0], table);
    }
    if (!done)
        return;
    markAllChanged(true);
    if (m_document->PaletteCount() > 0)
        updateStatus(StatusPalette);
}

void COrvelCmd::executeSelect(int kind)
{
    // Lifted pixels go back into the image rather than vanish with the
    // selection; the senders put them down before their own step.
    putDownSelection();
    toggleOutline(m_selection, false);
    const int w = m_document->Width();
    const int h = m_document->Height();
    if (kind == SelectAllKind)
        m_selection.SetRect(0, 0, w - 1, h - 1, CSelection::KindRect);
    else if (kind == SelectNoneKind)
        m_selection.Clear();
    else
        m_selection.Invert(w, h);
    if (m_selection.IsValid())
        toggleOutline(m_selection, true);
    showSelectionRect();
}

void COrvelCmd::executeRotate(int word)
{
    if (m_selection.IsValid()) {
        // A turn memory refuses takes the lift made for it back: the
        // selection stays fixed, with no step.
        const bool lifting = !m_selection.IsFloating();
        if (lifting)
            liftSelection(true);
        const int64_t lift = lifting && m_selection.IsFloating() ? m_document->TopUndoSerial() : -1;
        bool refused = false;
        if (m_selection.IsFloating())
            turnSelection(word, refused);
        if (refused && lift >= 0)
            dropLift(lift);
        return;
    }
    const RotateStep step = RotateStepOf(word);
    // The alpha plane turns with the image. A picture that comes out the
    // same (a symmetric one flipped), or one memory could not turn, keeps
    // no step. Its step of every plane takes the working copy up again,
    // which would show it: each plane stays shown or hidden as it was.
    const ImageBoard::ShownPlanes shown = m_document->KeepShownPlanes();
    const int64_t since = m_document->TopUndoSerial();
    if (!beginCommandStep(step.undoId, kUndoEveryPlaneWhole))
        return;
    m_document->ShowPlanesAsKept(shown);
    const bool turned = m_document->Transform(step.transform) != 0;
    if (dropUnchangedSteps(since) || !turned)
        return;
    markAllChanged(true);
    // Width and height change places: the frame's rectangle and, with it,
    // the status panes change even where the canvas keeps its size.
    if (word == RotateQuarter || word == RotateQuarterCounter)
        refreshAfterResize();
}

int COrvelCmd::executeFrame(const void* block, const int32_t* w)
{
    int result = 0;
    switch (w[0]) {
    case FrameCmdGoto:
        result = m_document->GotoFrame(w[1], 0);
        break;
    case FrameCmdInsert:
        result = m_document->InsertFrame(w[1] != 0, m_document->CurrentFrame() + 1, 1, true);
        break;
    case FrameCmdDelete:
        result = m_document->DeleteFrame();
        break;
    case FrameCmdMoveForward:
        result = m_document->MoveFrameForward();
        break;
    case FrameCmdMoveBackward:
        result = m_document->MoveFrameBackward();
        break;
    case FrameCmdProperties: {
        // The record takes the place of the value.
        FramePropRecord record = FrameBlockRecord(block);
        result = m_document->FrameProperties(record, true, -1);
        break;
    }
    default:
        return 0;
    }
    // The checks let through only what the engine can do: a refusal is
    // memory that ran out, and the frames are as they were.
    if (!result) {
        takeBackCommandStep();
        return 0;
    }
    updateFrameOffset();
    markAllChanged(w[0] != FrameCmdGoto);
    updateStatus(StatusAll);
    return result;
}

int COrvelCmd::executeChannel(const int32_t* w)
{
    const int plane = w[1];
    int result = 0;
    switch (w[0]) {
    case ChannelCmdDelete:
        result = m_document->DeleteChannel();
        break;
    case ChannelCmdAdd:
        result = m_document->AddChannelToCurrent();
        break;
    case ChannelCmdProperty:
        result = m_document->SetChannelProperty(plane, uint32_t(w[2]));
        break;
    case ChannelCmdHide:
    case ChannelCmdShow:
        result = m_document->SetChannelVisible(plane, w[0] == ChannelCmdShow);
        break;
    case ChannelCmdActivate:
        result = m_document->ChangeChannel(plane);
        break;
    default:
        return 0;
    }
    if (!result) {
        takeBackCommandStep();
        return 0;
    }
    markAllChanged(true);
    updateStatus(StatusPalette | StatusChannels);
    return result;
}

void COrvelCmd::executeShiftFrame(const int32_t* w)
{
    CGeoPoint before;
    m_document->GetFrameOffset(before, -1);
    const int width = m_document->CanvasWidth();
    const int height = m_document->CanvasHeight();
    CGeoPoint offset(before.x + w[0], before.y + w[1]);
    m_document->SetFrameOffset(offset);
    updateFrameOffset();
    // The checks let through only a shift of one frame of several, which
    // always moves it against the others: past the left or top edge the
    // frame keeps its offset and the others move instead.
    markAllChanged(true);
    if (m_document->CanvasWidth() != width || m_document->CanvasHeight() != height)
        refreshAfterResize();
}

// The pen and pixel value come from the block, so that a recorded stroke
// draws again as it first did.
void COrvelCmd::executeStroke(const int32_t* w)
{
    if (!m_selection.IsValid())
        return;
    CPolyPath path;
    m_selection.GetOutline(path);
    CGeoRect out;
    const bool drawn = DrawOutline(*m_document, path, uint32_t(w[0]), uint32_t(w[1]), out);
    finishDrawing(drawn, out);
}
