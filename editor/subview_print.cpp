// Printing the image, one frame a page, and its print preview, with the
// window's own print settings.

#include "editor/subview.h"

#include "editor/canvas/canvas.h"
#include "printing/printcommands.h"
#include "printing/printjobs.h"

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
    // The document itself is previewed: no files, so no reader of them.
    if (RunPrintPreview(this, document, {}, m_printSettings, {}))
        slotFilePrint();
}
