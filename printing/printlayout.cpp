/*
 * Turns a print record into device-pixel rectangles. SetPrintSettings copies the record, clamps
 * the paper and page sizes and works out the margins at scale 1. LayoutCells adds the cell grid
 * and page count for a sheet. ImageRect and the cell helpers then place pictures. LayoutPaper,
 * used by subclasses, sets a scale and page corner so that ToScreen maps the same device
 * rectangles onto a widget.
 */
#include "printing/printlayout.h"

#include "foundation/core/global.h"
#include "foundation/core/units.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// A resolution above this is no printer's; the cap keeps products in range.
constexpr int kMaxDpi = 1 << 20;

// Clamps any device length into 0 to kMaxDeviceLength.
int ClampLength(int64_t v)
{
    return int(std::clamp<int64_t>(v, 0, PrintLayout::kMaxDeviceLength));
}

// Coordinates stay within half the int range, so the difference or sum of two of them still fits
// in int.
int ClampCoordinate(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT_MIN / 2, INT_MAX / 2));
}

} // namespace

// The result is truncated to whole pixels. The dpi and the reference length are clamped first, and
// a NaN or non-positive conversion result gives 0.
int PrintLayout::DeviceLength(int32_t value, int unit, int dpi, int reference)
{
    // Lengths are non-negative; a negative one (a hand-edited settings file)
    // would otherwise read as some four billion thousandths.
    if (value <= 0)
        return 0;
    const double pixels = ConvertUnit(value / 1000.0, unit, UnitPixel, std::clamp(dpi, 0, kMaxDpi),
                                      std::max(reference, 0));
    if (!(pixels > 0))
        return 0;
    return pixels >= kMaxDeviceLength ? kMaxDeviceLength : int(pixels);
}

int PrintLayout::DeviceDpiX() const
{
    return std::clamp(m_settings[PrintSettings::DpiX], 0, kMaxDpi);
}

int PrintLayout::DeviceDpiY() const
{
    return std::clamp(m_settings[PrintSettings::DpiY], 0, kMaxDpi);
}

// Negative sizes from the record become 0.
void PrintLayout::TakeSizes()
{
    m_paperSize = CGeoSize(ClampLength(m_settings[PrintSettings::PaperWidth]),
                           ClampLength(m_settings[PrintSettings::PaperHeight]));
    m_pageSize = CGeoSize(ClampLength(m_settings[PrintSettings::PageWidth]),
                          ClampLength(m_settings[PrintSettings::PageHeight]));
}

// Right and bottom margins are measured inward from the page's far edges. For example, a page 4000
// wide with margins 100 and 200 gives left 100 and right 3800.
void PrintLayout::LayoutMargins()
{
    const int unit = m_settings[PrintSettings::Unit];
    const int l = DeviceLength(m_settings[PrintSettings::MarginLeft], unit, DeviceDpiX(), m_pageSize.cx);
    const int r = DeviceLength(m_settings[PrintSettings::MarginRight], unit, DeviceDpiX(), m_pageSize.cx);
    const int t = DeviceLength(m_settings[PrintSettings::MarginTop], unit, DeviceDpiY(), m_pageSize.cy);
    const int b = DeviceLength(m_settings[PrintSettings::MarginBottom], unit, DeviceDpiY(), m_pageSize.cy);
    m_marginRect.Set(l, t, m_pageSize.cx - r, m_pageSize.cy - b);
}

CGeoRect PrintLayout::MarginBox() const
{
    // Margins that cross leave an empty box at the left or top margin: an
    // inverted one would give a negative count of cells, and fitting would
    // turn it into a negative size.
    const CGeoRect& m = m_marginRect;
    // For example, left 3000 and right 1000 give a box from 3000 to 3000, of width 0.
    return CGeoRect(m.left, m.top, std::max(m.left, m.right), std::max(m.top, m.bottom));
}

// A border of 2 pixels is kept on each side. For example, paper 4100 × 5100 in a 414 × 514 widget
// gives scale 0.1, a 410 × 510 paper, and a left edge of 2.
void PrintLayout::LayoutPaper(int w, int h)
{
    // A paper of nothing is not divided by; it shows as nothing.
    m_scale = 0.0;
    if (m_paperSize.cx > 0 && m_paperSize.cy > 0)
        m_scale = std::min(double(w - 4) / m_paperSize.cx, double(h - 4) / m_paperSize.cy);
    const int pw = int(m_paperSize.cx * m_scale);
    const int ph = int(m_paperSize.cy * m_scale);
    m_paperRect.left = (w - pw) / 2;
    m_paperRect.top = (h - ph) / 2;
    m_paperRect.right = m_paperRect.left + pw;
    m_paperRect.bottom = m_paperRect.top + ph;

    // A page smaller than the paper is centred on it; otherwise the page takes the paper's
    // rectangle in that direction.
    const int gw = int(m_pageSize.cx * m_scale);
    const int gh = int(m_pageSize.cy * m_scale);
    m_pageRect = m_paperRect;
    if (pw > gw) {
        m_pageRect.left = m_paperRect.left + (pw - gw) / 2;
        m_pageRect.right = m_pageRect.left + gw;
    }
    if (ph > gh) {
        m_pageRect.top = m_paperRect.top + (ph - gh) / 2;
        m_pageRect.bottom = m_pageRect.top + gh;
    }
}

// Scale 1 with the page at the origin makes ToScreen the identity, as printing needs. Cells are
// not laid out here, so LayoutCells must follow before any sheet call.
void PrintLayout::SetPrintSettings(const PrintSettings& settings)
{
    m_settings = settings;
    TakeSizes();
    m_scale = 1.0;
    m_paperRect.Set(0, 0, m_paperSize.cx, m_paperSize.cy);
    m_pageRect = m_paperRect;
    LayoutMargins();
}

void PrintLayout::LayoutCells(int count)
{
    const int unit = m_settings[PrintSettings::Unit];
    m_cellSize = CGeoSize(DeviceLength(m_settings[PrintSettings::CellWidth], unit, DeviceDpiX(), m_pageSize.cx),
                          DeviceLength(m_settings[PrintSettings::CellHeight], unit, DeviceDpiY(), m_pageSize.cy));
    m_gapSize = CGeoSize(DeviceLength(m_settings[PrintSettings::GapX], unit, DeviceDpiX(), m_pageSize.cx),
                         DeviceLength(m_settings[PrintSettings::GapY], unit, DeviceDpiY(), m_pageSize.cy));
    // A cell and gap of no pixels still steps one pixel, so nothing divides by 0.
    const int pitchX = std::max(1, m_cellSize.cx + m_gapSize.cx);
    const int pitchY = std::max(1, m_cellSize.cy + m_gapSize.cy);
    const CGeoRect box = MarginBox();
    // The box holds at least one column and one row even when it is smaller than a cell. For
    // example, a 3800-wide box with cell 1000 and gap 200 gives pitch 1200 and 3 columns.
    const int columns = std::max(1, box.Width() / pitchX);
    const int rows = std::max(1, box.Height() / pitchY);
    // The counts go into this layout's own copy of the record, where CellRect reads Columns.
    m_settings[PrintSettings::Columns] = columns;
    m_settings[PrintSettings::Rows] = rows;

    // The product is computed in 64 bits and capped at INT_MAX.
    m_cellsPerPage = int(std::min<int64_t>(int64_t(columns) * rows, INT_MAX));
    const int files = std::max(count, 0);
    // This rounds up: 7 files at 6 per page give 2 pages, and 0 files give 0 pages.
    m_pageCount = files / m_cellsPerPage + (files % m_cellsPerPage > 0 ? 1 : 0);
    // The name band is 14/72 inch at DpiY: 600 dpi gives 116 pixels.
    m_nameBand = int(int64_t(DeviceDpiY()) * 14 / 72);
}

// Cells start half a gap in from the margin. For example, with margin left 100, cell 1000, gap 200
// and 3 columns, index 4 is column 1, row 1, with left = 1200 + 100 + 100 = 1400.
void PrintLayout::CellRect(int index, CGeoRect& out) const
{
    const int columns = std::max(1, m_settings[PrintSettings::Columns]);
    const int64_t i = std::max(index, 0);
    const int64_t col = i % columns;
    const int64_t row = i / columns;
    const int64_t left = col * (m_cellSize.cx + m_gapSize.cx) + m_marginRect.left + m_gapSize.cx / 2;
    const int64_t top = row * (m_cellSize.cy + m_gapSize.cy) + m_marginRect.top + m_gapSize.cy / 2;
    out.Set(ClampCoordinate(left), ClampCoordinate(top), ClampCoordinate(left + m_cellSize.cx),
            ClampCoordinate(top + m_cellSize.cy));
}

void PrintLayout::ForEachSheetCell(int page, int64_t count,
                                   const std::function<void(CGeoRect&, int64_t)>& draw) const
{
    // Before LayoutCells, cellsPerPage is 0, so nothing is drawn.
    if (page < 0 || m_cellsPerPage <= 0)
        return;
    const int64_t first = int64_t(m_cellsPerPage) * page;
    // The count ends the loop, so the last page can be partly filled.
    for (int64_t i = 0; i < m_cellsPerPage && first + i < count; ++i) {
        CGeoRect cell;
        CellRect(int(i), cell);
        // This uses the same size threshold as PrintImageCell.
        if (cell.Width() > 2 && cell.Height() > 2)
            draw(cell, first + i);
    }
}

bool PrintLayout::CutNameBand(CGeoRect& cell, CGeoRect& band) const
{
    if (!(m_settings[PrintSettings::Flags] & PrintSettings::FlagPrintNames))
        return false;
    // The band is as tall as m_nameBand even when the cell is shorter. PrintImageCell then skips
    // the cell through its size check.
    band.Set(cell.left, cell.bottom - m_nameBand, cell.right, cell.bottom);
    cell.bottom -= m_nameBand;
    return true;
}

CGeoRect PrintLayout::PictureInCell(const CGeoRect& cell, const CGeoSize& size) const
{
    CGeoRect r = cell;
    FitRect(r, size, m_settings[PrintSettings::Flags]);
    return r;
}

void PrintLayout::ImageRect(int, CGeoRect& out, CGeoRect& frame, int imageDpi) const
{
    const int flags = m_settings[PrintSettings::Flags];
    // At its actual size the image is only placed, which crossed margins do not harm.
    out = (flags & PrintSettings::FlagActualSize) ? m_marginRect : MarginBox();
    // A negative frame size counts as 0.
    int64_t w = std::max(frame.Width(), 0);
    int64_t h = std::max(frame.Height(), 0);
    if (flags & PrintSettings::FlagActualSize) {
        // A frame without a resolution is taken at the program's default one.
        const int dpi = imageDpi > 0 ? imageDpi : (g_global.m_resolution > 0 ? g_global.m_resolution : 72);
        // A negative zoom prints nothing rather than some four billion percent.
        const int64_t zoom = std::max(m_settings[PrintSettings::Zoom], 0);
        // Each step is clamped. For example, a 1000-pixel frame at zoom 200 gives 2000, and
        // printing it at 600 dpi from a 300 dpi image gives 2000 × 600 / 300 = 4000.
        w = ClampLength(ClampLength(w * zoom / 100) * int64_t(DeviceDpiX()) / dpi);
        h = ClampLength(ClampLength(h * zoom / 100) * int64_t(DeviceDpiY()) / dpi);
    }
    // The caller's frame is overwritten with the margin rectangle.
    frame = m_marginRect;
    FitRect(out, CGeoSize(int(w), int(h)), flags);
    out = ToScreen(out);
}

CGeoRect PrintLayout::ToScreen(const CGeoRect& r) const
{
    // Values are truncated toward zero before the page corner is added.
    auto x = [this](int v) { return int(v * m_scale) + m_pageRect.left; };
    auto y = [this](int v) { return int(v * m_scale) + m_pageRect.top; };
    return CGeoRect(x(r.left), y(r.top), x(r.right), y(r.bottom));
}
