#pragma once
// The print and preview commands that image windows and browsers share:
// each takes the window's own record, refreshes its device fields from a
// printer made for the command, and prints through that printer.

#include "printing/printsettings.h"
#include "printing/printtarget.h"
#include "printing/sheetimage.h"

#include <QStringList>

class ImageBoard;
class QWidget;

// The printer the commands use: the real one unless a test gives another.
std::unique_ptr<PrintTarget> MakePrintTarget(const PrintTargetFactory& factory);

// File > Print of an image: the set-up dialog offers one page a frame, then
// the frames chosen print one a page. The record's device fields are filled
// only once the set-up was accepted. False when cancelled or not printed.
bool PrintImageCommand(QWidget* parent, const QString& docName, ImageBoard& board, PrintSettings& record,
                       const PrintTargetFactory& factory = {});

// Print of a contact sheet: "No Printing images" without files; otherwise the
// set-up dialog offers the sheets of the printer's page, and the sheets are
// laid out again on the page chosen there.
bool PrintSheetCommand(QWidget* parent, const QString& docName, const QStringList& paths, PrintSettings& record,
                       const SheetImageLoader& load, const PrintTargetFactory& factory = {});

// The preview dialog over an image (board) or a contact sheet (paths, when
// board is null), on the page of the record's device fields, which the owner
// fills from a printer first. The record takes back the preview's settings
// whichever button closed it; true when the user chose Print there.
bool RunPrintPreview(QWidget* parent, ImageBoard* board, const QStringList& paths, PrintSettings& record,
                     const SheetImageLoader& load);
