// Painting. Each rectangle of the region to repaint is built as an image of
// its own: grey outside the picture, the dotted tile outside a frame smaller
// than the canvas, the current frame rendered for exactly the view pixels of
// the rectangle (each view pixel showing the image pixel viewToImage maps it
// to), then the overlays. The previews that belong to the picture are drawn
// in image pixels into the frame's pixels under them and shown through the
// same mapping, so they end at the frame's edges and grow and shrink with the
// picture; the lines and outlines follow in view pixels. Nothing outside the
// rectangle is rendered.

#include "editor/canvas/canvas.h"

#include "engine/imageboard.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstring>
#include <numeric>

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

// The top-left size of buffer, grown first when smaller, so that a repaint
// touches no fresh memory.
QImage BufferPart(QImage& buffer, const QSize& size)
{
    if (buffer.width() < size.width() || buffer.height() < size.height()) {
        buffer = QImage(std::max(size.width(), buffer.width()), std::max(size.height(), buffer.height()),
                        QImage::Format_RGB32);
    }
    return QImage(buffer.bits(), size.width(), size.height(), buffer.bytesPerLine(), QImage::Format_RGB32);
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
    QImage image = BufferPart(m_paintBuffer, area.size());
    const QRect contents = area.translated(scrollPosition());
    // Nothing under an opaque floating picture shows: a large one moves
    // without drawing the picture it hides.
    const bool covered = floatingCover().contains(contents);
    if (!covered)
        paintBackground(image, contents);
    paintPicture(image, contents, covered);
    {
        CCanvasPaint paint(image, contents.topLeft(), *this);
        for (const auto& overlay : m_overlays) {
            if (!overlay->intoPicture() && overlay->viewRegion(*this).intersects(contents))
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

void COrvelCmd::paintPicture(QImage& image, const QRect& area, bool covered)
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
    const QRect touched = pictureOverlaysReach(shown);
    if (!covered) {
        // At a zoom other than 100 every view pixel the previews reach is
        // written again from their own render at image resolution.
        renderSampled(image, shown.topLeft() - area.topLeft(), shown, m_sampleColumns.data(), m_sampleRows.data(),
                      m_zoom == 100 ? QRect() : touched);
    }
    paintPictureOverlays(image, area, shown, touched);
}

QRect COrvelCmd::pictureOverlaysReach(const QRect& shown)
{
    QRect touched;
    m_pictureOverlays.clear();
    for (const auto& overlay : m_overlays) {
        if (!overlay->intoPicture())
            continue;
        const QRect reach = overlay->viewRegion(*this).boundingRect() & shown;
        if (reach.isEmpty())
            continue;
        touched |= reach;
        m_pictureOverlays.push_back(overlay.get());
    }
    return touched;
}

void COrvelCmd::paintPictureOverlays(QImage& image, const QRect& area, const QRect& shown, const QRect& touched)
{
    // Only the view pixels the previews may reach, and the image pixels
    // those show, are drawn again.
    if (touched.isEmpty())
        return;
    const size_t i0 = size_t(touched.left() - shown.left());
    const size_t j0 = size_t(touched.top() - shown.top());
    const int columns = touched.width();
    const int rows = touched.height();
    const QPoint first(m_sampleColumns[i0], m_sampleRows[j0]);
    const QPoint last(m_sampleColumns[i0 + size_t(columns) - 1], m_sampleRows[j0 + size_t(rows) - 1]);
    const QRect pixels(first, last);
    uchar* viewCorner = image.scanLine(touched.top() - area.top()) + int64_t(touched.left() - area.left()) * 4;
    if (m_zoom == 100) {
        // A view pixel is an image pixel: the previews go onto the view itself
        // (under an opaque floating picture, onto what was not rendered).
        QImage view(viewCorner, columns, rows, image.bytesPerLine(), QImage::Format_RGB32);
        CCanvasPaint paint(view, first, *this);
        for (CCanvasOverlay* overlay : m_pictureOverlays)
            overlay->paint(paint);
        return;
    }
    QImage picture = BufferPart(m_pictureBuffer, pixels.size());
    renderAround(picture, pixels, floatingImageCover().ToQRect() & pixels);
    {
        CCanvasPaint paint(picture, first, *this);
        for (CCanvasOverlay* overlay : m_pictureOverlays)
            overlay->paint(paint);
    }
    // Back to the view through the picture's own mapping.
    const int* columnOf = m_sampleColumns.data() + i0;
    for (int j = 0; j < rows; ++j) {
        auto* out = reinterpret_cast<QRgb*>(viewCorner + int64_t(j) * image.bytesPerLine());
        const int y = m_sampleRows[j0 + size_t(j)];
        if (j > 0 && y == m_sampleRows[j0 + size_t(j) - 1]) {
            std::memcpy(out, out - image.bytesPerLine() / 4, size_t(columns) * sizeof(QRgb));
            continue;
        }
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y - first.y())) - first.x();
        for (int i = 0; i < columns; ++i)
            out[i] = in[columnOf[i]];
    }
}

void COrvelCmd::renderAround(QImage& picture, const QRect& pixels, const QRect& hidden)
{
    m_pictureColumns.resize(size_t(pixels.width()));
    m_pictureRows.resize(size_t(pixels.height()));
    std::iota(m_pictureColumns.begin(), m_pictureColumns.end(), pixels.left());
    std::iota(m_pictureRows.begin(), m_pictureRows.end(), pixels.top());
    renderSampled(picture, QPoint(0, 0), pixels, m_pictureColumns.data(), m_pictureRows.data(), hidden);
}

void COrvelCmd::renderSampled(QImage& target, const QPoint& at, const QRect& rect, const int* columns,
                              const int* rows, const QRect& hidden)
{
    for (const QRect& part : QRegion(rect) - QRegion(hidden)) {
        const int x = part.left() - rect.left();
        const int y = part.top() - rect.top();
        m_document->RenderCurrentFrameSampled(target, at.x() + x, at.y() + y, columns + x, part.width(), rows + y,
                                              part.height());
    }
}
