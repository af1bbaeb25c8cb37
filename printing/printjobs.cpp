/*
 * The two print jobs. Each cuts its requested page range to the pages the job actually has, opens
 * the target, and puts a new page between consecutive pages. PrintLayout, fed the same record,
 * supplies every rectangle. Each job returns what the target's end reports, or false when there
 * was nothing to print or begin failed.
 */
#include "printing/printjobs.h"

#include "engine/imageboard.h"
#include "foundation/core/pathutil.h"
#include "printing/printlayout.h"

#include <QRect>
#include <algorithm>

namespace {

// The range cut to the pages a job of pageCount pages has.
PageRange WithinJob(PageRange range, int pageCount)
{
    // For example, 2..9 on a 5-page job becomes 2..4; on a 0-page job, last becomes -1.
    return {std::max(range.first, 0), std::min(range.last, pageCount - 1)};
}

// One cell: the picture fitted above the name band, the name in the band.
void PrintImageCell(PrintTarget& target, const PrintLayout& layout, CGeoRect cell, const QString& path,
                    const SheetImageLoader& load)
{
    CGeoRect band;
    // The band is cut before the size check, so a cell too small once the band is removed draws
    // neither picture nor name.
    const bool names = layout.CutNameBand(cell, band);
    if (cell.Width() <= 2 || cell.Height() <= 2)
        return;
    // Without a loader the image is null, so the cell gets a warning and, if names are on, its
    // name only.
    const QImage image = load ? load(path) : QImage();
    if (!image.isNull()) {
        target.drawImage(layout.PictureInCell(cell, CGeoSize(image.width(), image.height())).ToQRect(), image);
    } else {
        qWarning("cannot load file %s", qUtf8Printable(path));
    }
    if (names) {
        QString name = path;
        StripDirectory(name);
        // The caption is 0.8 of the band height: a 116-pixel band gives 92.
        target.drawCaption(band.ToQRect(), name, int(band.Height() * 0.8));
    }
}

} // namespace

void FillDeviceFields(PrintSettings& settings, const PrinterMetrics& metrics)
{
    settings[PrintSettings::DpiY] = metrics.dpiY;
    settings[PrintSettings::DpiX] = metrics.dpiX;
    // Page and paper are set equal, so LayoutPaper puts the page exactly over the paper.
    settings[PrintSettings::PageWidth] = settings[PrintSettings::PaperWidth] = metrics.width;
    settings[PrintSettings::PageHeight] = settings[PrintSettings::PaperHeight] = metrics.height;
}

bool PrintImagePages(PrintTarget& target, ImageBoard& board, const PrintSettings& settings, PageRange range)
{
    range = WithinJob(range, board.FrameCount());
    // An empty range returns before begin, so nothing is sent to the target.
    if (range.isEmpty() || !target.begin())
        return false;
    PrintLayout layout;
    layout.SetPrintSettings(settings);
    for (int n = range.first; n <= range.last; ++n) {
        // newPage comes before each page but the first, so the page count matches the range.
        if (n > range.first)
            target.newPage();
        CGeoRect frame;
        const QImage picture = board.RenderFrame(frame, n);
        // The page was already started, so a frame that does not render still takes its page, left
        // blank.
        if (picture.isNull())
            continue;
        CGeoRect out;
        layout.ImageRect(n, out, frame, board.GetResolution(n));
        target.drawImage(out.ToQRect(), picture);
    }
    return target.end();
}

bool PrintContactSheets(PrintTarget& target, const QStringList& paths, const PrintSettings& settings,
                        PageRange range, const SheetImageLoader& load)
{
    PrintLayout layout;
    layout.SetPrintSettings(settings);
    layout.LayoutCells(int(paths.size()));
    // The page count needs the cell grid, so LayoutCells must run before the range is cut.
    range = WithinJob(range, layout.pageCount());
    if (range.isEmpty() || !target.begin())
        return false;
    for (int p = range.first; p <= range.last; ++p) {
        if (p > range.first)
            target.newPage();
        // The callback receives the file index, page × cellsPerPage + i, into paths.
        layout.ForEachSheetCell(p, paths.size(), [&](CGeoRect& cell, int64_t file) {
            PrintImageCell(target, layout, cell, paths[file], load);
        });
    }
    return target.end();
}
