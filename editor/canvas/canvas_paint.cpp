// Painting. Each rectangle of the region to repaint is built as an image of
// its own: grey outside the picture, the dotted tile outside a frame smaller
// than the canvas, the current frame rendered for exactly the view pixels of
// the rectangle (each view pixel showing the image pixel viewToImage maps it
// to), then the overlays. Nothing outside the rectangle is rendered.

#include "editor/canvas/canvas.h"

#include "engine/imageboard.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Grey with blue dots, 8 by 8, anchored at the frame's top-left corner.
constexpr const char* kTileRows[8] = {
    "..+...+.", ".+.+.+.+", "+...+...", ".+.+.+.+", "..+...+.", ".+.+.+.+", "+...+...", ".+.+.+.+",
};
constexpr QRgb kTileDot = 0xFF0055FF;

int Modulo8(int v)
{
    return ((v % 8) + 8) % 8;
}

// The tile over the columns [from, to) of one row, in contents coordinates.
void TileSpan(QRgb* row, int origin, int from, int to, int y, const QPoint& anchor)
{
    const char* pattern = kTileRows[Modulo8(y - anchor.y())];
    for (int x = from; x < to; ++x)
        row[x - origin] = pattern[Modulo8(x - anchor.x())] == '+' ? kTileDot : COrvelCmd::kMarginColor;
}

} // namespace

void COrvelCmd::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    for (const QRect& area : event->region())
        paintArea(painter, area);
}

void COrvelCmd::paintArea(QPainter& painter, const QRect& viewportArea)
{
    const QRect area = viewportArea.intersected(viewport()->rect());
    if (area.isEmpty())
        return;
    // One buffer for every area, so a repaint touches no fresh memory.
    if (m_paintBuffer.width() < area.width() || m_paintBuffer.height() < area.height()) {
        m_paintBuffer = QImage(std::max(area.width(), m_paintBuffer.width()),
                               std::max(area.height(), m_paintBuffer.height()), QImage::Format_RGB32);
    }
    QImage image(m_paintBuffer.bits(), area.width(), area.height(), m_paintBuffer.bytesPerLine(),
                 QImage::Format_RGB32);
    const QRect contents = area.translated(scrollPosition());
    // Nothing under an opaque floating picture shows: a large one moves
    // without drawing the picture it hides.
    if (!floatingCover().contains(contents)) {
        paintBackground(image, contents);
        paintPicture(image, contents);
    }
    {
        CCanvasPaint paint(image, contents.topLeft(), *this);
        for (const auto& overlay : m_overlays) {
            if (overlay->viewRegion(*this).intersects(contents))
                overlay->paint(paint);
        }
    }
    painter.drawImage(area.topLeft(), image);
}

void COrvelCmd::paintBackground(QImage& image, const QRect& area) const
{
    const QRect picture = m_document ? pictureViewRect() : QRect();
    // The margin only where the picture leaves some.
    if (!picture.contains(area))
        image.fill(kMarginColor);
    if (!m_document)
        return;
    const QRect frame = frameViewRect();
    const QRect tiled = picture & area;
    if (frame == picture || tiled.isEmpty())
        return;
    for (int y = tiled.top(); y <= tiled.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y - area.top()));
        if (y < frame.top() || y > frame.bottom() || frame.isEmpty()) {
            TileSpan(row, area.left(), tiled.left(), tiled.right() + 1, y, frame.topLeft());
            continue;
        }
        TileSpan(row, area.left(), tiled.left(), std::min(frame.left(), tiled.right() + 1), y, frame.topLeft());
        TileSpan(row, area.left(), std::max(frame.right() + 1, tiled.left()), tiled.right() + 1, y, frame.topLeft());
    }
}

void COrvelCmd::paintPicture(QImage& image, const QRect& area)
{
    if (!m_document || m_zoom <= 0)
        return;
    const QRect shown = frameViewRect() & area;
    if (shown.isEmpty())
        return;
    if (!m_pendingRect.IsInvalid()) {
        m_document->UpdateSubBoard(m_pendingRect);
        m_pendingRect.SetInvalid();
    }
    m_sampleColumns.resize(size_t(shown.width()));
    m_sampleRows.resize(size_t(shown.height()));
    for (int i = 0; i < shown.width(); ++i)
        m_sampleColumns[size_t(i)] = viewToImage(CGeoPoint(shown.left() + i, 0)).x;
    for (int j = 0; j < shown.height(); ++j)
        m_sampleRows[size_t(j)] = viewToImage(CGeoPoint(0, shown.top() + j)).y;
    m_document->RenderCurrentFrameSampled(image, shown.left() - area.left(), shown.top() - area.top(),
                                          m_sampleColumns.data(), shown.width(), m_sampleRows.data(),
                                          shown.height());
}
