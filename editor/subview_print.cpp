// Printing the image, one frame a page, and its print preview, with the
// window's own print settings.

#include "editor/subview.h"

#include "browser/print/printcommands.h"
#include "browser/print/printjobs.h"
#include "editor/canvas/canvas.h"

bool COrvelSubView::readPrinterMetrics(const PrintTarget& printer)
{
    FillDeviceFields(m_printSettings, printer.metrics());
    return true;
}

void COrvelSubView::slotFilePrint()
{
    if (ImageBoard* document = m_canvas->document())
        PrintImageCommand(this, fileName(), *document, m_printSettings, m_printTargets);
}

void COrvelSubView::slotFilePrintPreview()
{
    ImageBoard* document = m_canvas->document();
    if (!document)
        return;
    readPrinterMetrics(*MakePrintTarget(m_printTargets));
    if (RunPrintPreview(this, document, {}, m_printSettings, LoadSheetImage))
        slotFilePrint();
}
