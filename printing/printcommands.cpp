/*
 * The print and preview commands. Each print command makes a printer, from a test factory or the
 * real one, and runs its set-up dialog. It copies the printer's metrics into the caller's record
 * and passes the job to the print jobs. The preview copies the record into its dialog and takes
 * the dialog's settings back afterwards.
 */
#include "printing/printcommands.h"

#include "engine/imageboard.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/uiservices.h"
#include "printing/dlgpreview.h"
#include "printing/printjobs.h"
#include "printing/printlayout.h"
#include "printing/printpreviewctrl.h"

std::unique_ptr<PrintTarget> MakePrintTarget(const PrintTargetFactory& factory)
{
    // An empty factory means the real printer.
    return factory ? factory() : MakePrinterTarget();
}

bool PrintImageCommand(QWidget* parent, const QString& docName, ImageBoard& board, PrintSettings& record,
                       const PrintTargetFactory& factory)
{
    std::unique_ptr<PrintTarget> printer = MakePrintTarget(factory);
    printer->setDocName(docName);
    PageRange range;
    // The set-up fills range and is offered one page per frame.
    if (!printer->setup(parent, board.FrameCount(), range))
        return false;
    FillDeviceFields(record, printer->metrics());
    return PrintImagePages(*printer, board, record, range);
}

bool PrintSheetCommand(QWidget* parent, const QString& docName, const QStringList& paths, PrintSettings& record,
                       const SheetImageLoader& load, const PrintTargetFactory& factory)
{
    std::unique_ptr<PrintTarget> printer = MakePrintTarget(factory);
    printer->setDocName(docName);
    // The printer is made first, but an empty list warns and returns before any set-up or device
    // fields are touched.
    if (paths.isEmpty()) {
        WarningBox(QStringLiteral("No Printing images"));
        return false;
    }
    // The first fill lets the page count offered in the set-up match the printer's current page.
    // The fill after the set-up redoes it for whatever page was chosen there.
    FillDeviceFields(record, printer->metrics());
    PrintLayout layout;
    layout.SetPrintSettings(record);
    layout.LayoutCells(int(paths.size()));
    PageRange range;
    if (!printer->setup(parent, layout.pageCount(), range))
        return false;
    // The paper or printer chosen in the set-up dialog decides the layout.
    FillDeviceFields(record, printer->metrics());
    return PrintContactSheets(*printer, paths, record, range, load);
}

bool RunPrintPreview(QWidget* parent, ImageBoard* board, const QStringList& paths, PrintSettings& record,
                     const SheetImageLoader& load)
{
    CDlgPreview preview(parent, "Preview");
    preview.previewCtrl()->setImageLoader(load);
    preview.image = board;
    if (!board)
        preview.files = paths;
    preview.settings = record;
    preview.InitDialog();
    // The record is copied back whether the dialog was accepted or not, so option changes made in
    // the preview persist even after Close.
    const bool print = UiServices::instance().runDialog(&preview) == QDialog::Accepted;
    record = preview.settings;
    return print;
}
