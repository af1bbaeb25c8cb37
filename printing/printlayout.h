#pragma once
// The page layout of image printing and contact sheets, in printer device
// pixels: margins, the image's rectangle, the cell grid and the page count.
// The print commands use it alone, at scale 1 with the page at the origin;
// the preview control maps the same rectangles onto its widget.
//
// Every value of the record is untrusted (a settings file, a typed edit): a
// negative length counts as 0, lengths are capped far beyond any paper, and
// no resolution, pitch or size is ever divided by without a floor.

#include "foundation/core/geometry.h"
#include "printing/printsettings.h"

#include <cstdint>
#include <functional>

class PrintLayout {
public:
    // Device lengths are capped here, so products of two stay within 64 bits
    // and a sum of a few stays within int.
    static constexpr int kMaxDeviceLength = 1 << 26;

    // Takes the record for printing: scale 1, paper and page at the origin.
    void SetPrintSettings(const PrintSettings& settings);
    // The cell grid and the page count for count files.
    void LayoutCells(int count);
    // The rectangle of the cell with this index within a page, device pixels.
    void CellRect(int index, CGeoRect& out) const;
    // Calls draw(cell, file) for the cells of page p of a sheet of count
    // files that are big enough to hold a picture; file is the index into
    // the list.
    void ForEachSheetCell(int page, int64_t count, const std::function<void(CGeoRect&, int64_t)>& draw) const;
    // When names are printed, cuts the name band off the cell's bottom into
    // band and returns true.
    bool CutNameBand(CGeoRect& cell, CGeoRect& band) const;
    // Where a sheet prints a picture of size pixels in a cell (device
    // pixels): fitted into it, or at actual size placed by the alignment
    // bits, which may pass the cell.
    CGeoRect PictureInCell(const CGeoRect& cell, const CGeoSize& size) const;
    // The target rectangle of a frame of size frame (its rectangle; it is
    // overwritten with the margin rectangle) at imageDpi; mapped by the scale.
    void ImageRect(int page, CGeoRect& out, CGeoRect& frame, int imageDpi) const;

    // A length of the record (thousandths of the record's unit) in device pixels.
    static int DeviceLength(int32_t value, int unit, int dpi, int reference);

    int pageCount() const { return m_pageCount; }
    int cellsPerPage() const { return m_cellsPerPage; }
    int nameBandHeight() const { return m_nameBand; }
    const PrintSettings& settings() const { return m_settings; }
    const CGeoRect& marginRect() const { return m_marginRect; }
    const CGeoSize& cellSize() const { return m_cellSize; }
    const CGeoSize& gapSize() const { return m_gapSize; }
    const CGeoRect& paperRect() const { return m_paperRect; }
    const CGeoRect& pageRect() const { return m_pageRect; }
    double scale() const { return m_scale; }

    // A device rectangle mapped to the preview: trunc(v x scale) + page corner.
    CGeoRect ToScreen(const CGeoRect& device) const;

protected:
    void TakeSizes();
    // The scale and the paper and page rectangles in a widget of w by h.
    void LayoutPaper(int w, int h);
    void LayoutMargins();
    // The margin rectangle that cells and fitted images are laid into.
    CGeoRect MarginBox() const;
    int DeviceDpiX() const;
    int DeviceDpiY() const;

    PrintSettings m_settings;
    CGeoRect m_marginRect;
    CGeoSize m_paperSize;
    CGeoSize m_pageSize;
    CGeoRect m_paperRect;
    CGeoRect m_pageRect;
    CGeoSize m_cellSize;
    CGeoSize m_gapSize;
    int m_cellsPerPage = 0;
    int m_pageCount = 0;
    int m_nameBand = 0;
    double m_scale = 1.0;
};
