// The canvas as an object: construction, the document's set-up from the
// kinds of new window, its timers and the tool notices.

#include "editor/canvas/canvas.h"

#include "editor/canvas/documentsource.h"
#include "editor/clipboardpicture.h"
#include "engine/imageboard.h"

#include <QScrollBar>
#include <QTimerEvent>

COrvelCmd::COrvelCmd(QWidget* imageWindow, const char* name)
    : QAbstractScrollArea(imageWindow), m_imageWindow(imageWindow)
{
    setObjectName(QString::fromLatin1(name));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Every exposed pixel is painted, so nothing is erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
    createPictureOverlays();
    addOverlay(std::make_unique<CSelectionOutlineOverlay>(m_drawnSelection));
    addOverlay(std::make_unique<CSelectionOutlineOverlay>(m_selection));
    m_rubberBand = static_cast<CRubberBandOverlay*>(addOverlay(std::make_unique<CRubberBandOverlay>()));
    createLineOverlays();
    // Before the window listens to the clipboard itself.
    WatchClipboardPicture();
}

COrvelCmd::~COrvelCmd()
{
    stopTimers();
    releaseDocument();
}

void COrvelCmd::stateChanged()
{
    if (m_stateListener)
        m_stateListener();
}

void COrvelCmd::releaseDocument()
{
    if (m_document)
        m_document->Release();
}

namespace {

// A rectangle of source copied to (0, 0) of document, made like source: the
// image plane and, when the source's frame has one, the alpha plane. alphaRect
// is where the alpha copy reads (the cell before clamping, for crop grids).
bool CopyCell(ImageBoard& document, ImageBoard& source, const CGeoRect& cell, const CGeoRect& alphaRect)
{
    if (cell.IsEmpty())
        return false;
    // A frame inserted after one with an alpha plane comes with an alpha
    // plane of that frame's size: the cell makes its own.
    if (document.PlaneCount() > 0 && document.HasChannel())
        document.DeleteChannel();
    if (!document.CreateLike(cell.Width(), cell.Height(), &source))
        return false;
    CGeoRect from = cell;
    source.ClipRect(from);
    document.CopyRect(source, from, CGeoRect(0, 0, from.Width(), from.Height()));
    if (!source.HasChannel())
        return true;
    // Without memory for the alpha plane the cell is not made: its alpha
    // values never land in the image plane.
    if (!document.AddChannelToCurrent())
        return false;
    source.ChangeChannel(1);
    document.CopyRect(source, alphaRect, CGeoRect(0, 0, alphaRect.Width(), alphaRect.Height()));
    source.ChangeChannel(0);
    document.ChangeChannel(0);
    return true;
}

// One frame a cell of the grid, row by row; cells without area are left out.
bool BuildCropGrid(ImageBoard& document, ImageBoard& source, const CutTable& table)
{
    if (!table.IsValid())
        return false;
    int frames = 0;
    bool full = false;
    for (int r = 0; r < table.rows && !full; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            const CGeoRect cell = table.Cell(r, c);
            if (cell.IsEmpty())
                continue;
            // The engine refuses frames beyond its limit; the grid ends
            // there, and the document still opens on its first frame. A
            // frame memory cannot hold makes no document.
            if (document.FrameCount() >= ImageBoard::kMaxFrames) {
                full = true;
                break;
            }
            if (!document.InsertFrame(false, frames, 1, true))
                return false;
            if (!CopyCell(document, source, cell, cell))
                return false;
            ++frames;
        }
    }
    if (frames == 0)
        return false;
    document.StorePlane();
    document.GotoFrame(0, 0);
    return true;
}

} // namespace

bool COrvelCmd::initDocument(const CDocumentSource& source)
{
    if (!m_document)
        m_document = std::make_unique<ImageBoard>();
    releaseDocument();
    ImageBoard& document = *m_document;
    bool made = true;
    switch (source.kind) {
    case CDocumentSource::Picture:
        made = document.CreateFromQImage(source.picture, true) != 0;
        break;
    case CDocumentSource::Rectangle:
        if (source.board) {
            CGeoRect r = source.rect;
            r.Normalize();
            made = CopyCell(document, *source.board, r, r);
        } else {
            made = false;
        }
        break;
    case CDocumentSource::CropGrid:
        made = source.board && source.table && BuildCropGrid(document, *source.board, *source.table);
        break;
    case CDocumentSource::Blank:
        // The image asked for, which memory may refuse.
        made = newBlankImage(source.newImage);
        break;
    }
    if (!made) {
        document.Release();
        newBlankImage(nullptr);
    }
    m_untitled = true;
    m_modified = false;
    updateFrameOffset();
    stateChanged();
    return made;
}

void COrvelCmd::startCanvasTimer(int& id, int milliseconds)
{
    stopCanvasTimer(id);
    id = startTimer(milliseconds);
    if (id)
        m_timers.push_back(&id);
}

void COrvelCmd::stopCanvasTimer(int& id)
{
    if (!id)
        return;
    killTimer(id);
    std::erase(m_timers, &id);
    id = 0;
}

void COrvelCmd::stopTimers()
{
    for (int* id : m_timers) {
        killTimer(*id);
        *id = 0;
    }
    m_timers.clear();
}
