#pragma once
// The grid of a multiple crop, in pixels of the source document: the right
// edge of each column, then the bottom edge of each row. Cell (r, c) spans
// from the previous column's edge (0 for the first) to its own, likewise
// from the previous row's edge to its own.

#include "foundation/core/geometry.h"

#include <vector>

struct CutTable {
    int columns = 0;
    int rows = 0;
    std::vector<int> edges;     // columns right edges, then rows bottom edges

    bool IsValid() const { return columns >= 1 && rows >= 1 && int(edges.size()) >= columns + rows; }
    int ColumnEdge(int c) const { return c < 0 ? 0 : edges[size_t(c)]; }
    int RowEdge(int r) const { return r < 0 ? 0 : edges[size_t(columns + r)]; }
    CGeoRect Cell(int row, int column) const
    {
        return CGeoRect(ColumnEdge(column - 1), RowEdge(row - 1), ColumnEdge(column), RowEdge(row));
    }
};
