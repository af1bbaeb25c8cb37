#pragma once
// The grid-crop preview: the fitted image with the cut lines of a grid of
// cells over it; each line can be dragged. The grid travels to its owner as
// a CutTable: column count n, row count m, the n right edges of the
// columns, the m bottom edges of the rows (32-bit words, image pixels).

#include "controls/prvwctrl.h"

#include <vector>

class CTableCtrl : public CPrvwCtrl {
    Q_OBJECT
public:
    // Pointer shapes: the global cursors of these numbers.
    static constexpr int kCursorColumn = 30;
    static constexpr int kCursorRow = 31;

    CTableCtrl(QWidget* parent, int id, const char* name = nullptr);

    // Rebuilds the lines: edges every cell width (height) up to the image
    // size, the last one cut to the image with clipLast. No lines when a
    // cell size is below 1.
    void SetGrid(const CGeoSize& imageSize, int cellWidth, int cellHeight, bool clipLast, bool redraw);
    // The table's size in bytes; with a buffer of at least that size the
    // table is written into it.
    int GetCutTable(int size, void* buffer) const;

    const std::vector<int>& ColumnEdges() const { return m_columns; }
    const std::vector<int>& RowEdges() const { return m_rows; }

    // i + 1 for column edge i, -(j + 1) for row edge j, 0 for none.
    int HitTest(const QPoint& p) const;
    int DragTarget() const { return m_dragTarget; }
    int CursorIndex() const { return m_cursorIndex; }

protected:
    void DrawOverlay(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void DrawGrid(QPainter& painter) const;
    void DragLine(const QPoint& p);
    void SetCursorShape(int index);
    CGeoPoint FarCorner() const;

    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_cursorIndex = 0;
    int m_dragTarget = 0;
    std::vector<int> m_columns;
    std::vector<int> m_rows;
};
