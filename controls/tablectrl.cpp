/*
 * Keeps the cut lines as two lists of edge positions in image pixels, in non-decreasing order.
 * SetGrid builds the lists, DragLine moves single edges, and DrawOverlay draws them over the
 * fitted image. HitTest maps the pointer to the nearest line. A press stores that line as the drag
 * target, a move either drags it or sets the pointer shape, and a release ends the drag.
 * GetCutTable packs the current edges for the owner.
 */
#include "controls/tablectrl.h"

#include "foundation/core/global.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Each edge is a multiple of cell, and the last one reaches size or passes it: size 10 and cell 4
// give 4, 8, 12, or 4, 8, 10 with clipLast. A size of 0 or less gives no edges. cell must be at
// least 1 or the loop never ends, and SetGrid checks this before calling.
std::vector<int> Edges(int size, int cell, bool clipLast)
{
    std::vector<int> edges;
    for (int e = 0; e < size;) {
        e += cell;
        if (e > size && clipLast)
            e = size;
        edges.push_back(e);
    }
    return edges;
}

} // namespace

CTableCtrl::CTableCtrl(QWidget* parent, int id, const char* name) : CPrvwCtrl(parent, id, name)
{
    setCursor(Qt::ArrowCursor);
}

void CTableCtrl::SetGrid(const CGeoSize& imageSize, int cellWidth, int cellHeight, bool clipLast, bool redraw)
{
    m_imageSize = imageSize;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_columns.clear();
    m_rows.clear();
    if (cellWidth >= 1 && cellHeight >= 1) {
        m_columns = Edges(imageSize.cx, cellWidth, clipLast);
        m_rows = Edges(imageSize.cy, cellHeight, clipLast);
    }
    if (redraw)
        update();
}

int CTableCtrl::GetCutTable(int size, void* buffer) const
{
    // Two count words plus one word per edge: 3 columns and 2 rows make 28 bytes. A null or short
    // buffer gets only this length, so a caller can ask for the size first and fill a buffer
    // after.
    const int length = int(m_columns.size() + m_rows.size()) * 4 + 8;
    if (!buffer || size < length)
        return length;
    std::vector<int32_t> words;
    words.reserve(size_t(length / 4));
    words.push_back(int32_t(m_columns.size()));
    words.push_back(int32_t(m_rows.size()));
    words.insert(words.end(), m_columns.begin(), m_columns.end());
    words.insert(words.end(), m_rows.begin(), m_rows.end());
    std::memcpy(buffer, words.data(), size_t(length));
    return length;
}

CGeoPoint CTableCtrl::FarCorner() const
{
    // An empty list puts the far corner at 0 on that axis.
    CGeoPoint far(m_columns.empty() ? 0 : m_columns.back(), m_rows.empty() ? 0 : m_rows.back());
    ImageToWidget(far);
    return far;
}

void CTableCtrl::DrawOverlay(QPainter& painter)
{
    if (m_imageSize.cx > 0 && m_imageSize.cy > 0 && !m_columns.empty() && !m_rows.empty())
        DrawGrid(painter);
}

void CTableCtrl::DrawGrid(QPainter& painter) const
{
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    // Exclusive-or inverts the pixels under each line, so the lines show over light and dark
    // images alike.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const double scale = Scale();
    const CGeoRect fitted = FittedRect();
    const CGeoPoint far = FarCorner();
    // Coinciding lines are drawn once: a second exclusive-or would remove them.
    int previous = -100;
    for (int edge : m_columns) {
        const int x = int(edge * scale);
        if (x != previous)
            painter.drawLine(x + fitted.left, fitted.top, x + fitted.left, far.y);
        previous = x;
    }
    previous = -100;
    for (int edge : m_rows) {
        const int y = int(edge * scale);
        if (y != previous)
            painter.drawLine(fitted.left, y + fitted.top, far.x, y + fitted.top);
        previous = y;
    }
}

int CTableCtrl::HitTest(const QPoint& p) const
{
    if (m_columns.empty() || m_rows.empty())
        return 0;
    CGeoPoint origin(0, 0);
    ImageToWidget(origin);
    const CGeoPoint far = FarCorner();
    // Away from the grid's box, widened by 5 pixels, nothing is hit.
    if (p.x() < origin.x - 5 || p.x() > far.x + 5 || p.y() < origin.y - 5 || p.y() > far.y + 5)
        return 0;
    // Only lines within 5 widget pixels count, and the nearest one wins. best starts above that
    // range. A row must be strictly nearer than a column, so at a crossing the column wins a tie.
    int best = 10;
    int result = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        CGeoPoint w(m_columns[i], 0);
        ImageToWidget(w);
        const int d = std::abs(w.x - p.x());
        if (d <= 5 && d < best) {
            best = d;
            result = int(i) + 1;
        }
    }
    for (size_t j = 0; j < m_rows.size(); ++j) {
        CGeoPoint w(0, m_rows[j]);
        ImageToWidget(w);
        const int d = std::abs(w.y - p.y());
        if (d <= 5 && d < best) {
            best = d;
            result = -(int(j) + 1);
        }
    }
    return result;
}

void CTableCtrl::DragLine(const QPoint& p)
{
    const bool column = m_dragTarget > 0;
    std::vector<int>& edges = column ? m_columns : m_rows;
    // Decodes HitTest's signed target: 2 is column edge 1, and -1 is row edge 0.
    const size_t i = size_t(column ? m_dragTarget - 1 : -m_dragTarget - 1);
    if (i >= edges.size())
        return;
    // The last edge has no neighbour beyond it: it follows the pointer past
    // the image.
    CGeoPoint at(p.x(), p.y());
    WidgetToImage(at);
    int v = column ? at.x : at.y;
    // The edge is held between its neighbours so the list stays ordered, and the first edge stops
    // at 0.
    v = std::max(v, i == 0 ? 0 : edges[i - 1]);
    if (i + 1 < edges.size())
        v = std::min(v, edges[i + 1]);
    if (v == edges[i])
        return;
    edges[i] = v;
    update();
}

void CTableCtrl::SetCursorShape(int index)
{
    if (index == m_cursorIndex)
        return;
    m_cursorIndex = index;
    // A global cursor of that number is preferred. Qt's split cursors stand in when there is none,
    // and index 0 gives the arrow.
    const QCursor* shape = index ? g_global.Cursor(index) : nullptr;
    if (shape)
        setCursor(*shape);
    else if (index == kCursorColumn)
        setCursor(Qt::SplitHCursor);
    else if (index == kCursorRow)
        setCursor(Qt::SplitVCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void CTableCtrl::mousePressEvent(QMouseEvent* e)
{
    const int target = HitTest(e->position().toPoint());
    // A press away from every line starts no drag.
    if (target != 0)
        m_dragTarget = target;
}

void CTableCtrl::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // While a line is being dragged, the pointer shape is left as it is.
    if (m_dragTarget != 0) {
        DragLine(p);
        return;
    }
    const int hit = HitTest(p);
    SetCursorShape(hit > 0 ? kCursorColumn : hit < 0 ? kCursorRow : 0);
}

void CTableCtrl::mouseReleaseEvent(QMouseEvent*)
{
    m_dragTarget = 0;
}
