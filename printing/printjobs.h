#pragma once
// The two print jobs: an image one frame a page, and contact sheets of image
// files in a grid of cells. Both lay their pages out with PrintLayout and
// draw every picture straight into its target rectangle.

#include "printing/printsettings.h"
#include "printing/printtarget.h"
#include "printing/sheetimage.h"

#include <QStringList>

class ImageBoard;

// Page and paper are both the printer's whole page in device pixels.
void FillDeviceFields(PrintSettings& settings, const PrinterMetrics& metrics);

// Pages range.first to range.last, page n showing frame n; a frame that
// renders nothing leaves its page empty. False when the job did not start
// or did not finish.
bool PrintImagePages(PrintTarget& target, ImageBoard& board, const PrintSettings& settings, PageRange range);

// The sheets of range (cut to the pages the files fill), cells in path order;
// a file that cannot be read leaves its cell empty but for its name.
bool PrintContactSheets(PrintTarget& target, const QStringList& paths, const PrintSettings& settings,
                        PageRange range, const SheetImageLoader& load);
