// Contact sheets of the files shown (the selected ones, or all when none is
// selected) and their preview, with the window's own sheet settings.

#include "browser/libfile.h"
#include "browser/preview.h"
#include "browser/thumbnail.h"
#include "printing/printcommands.h"
#include "printing/printjobs.h"

void CThumbnail::setPrinterMetrics(const PrintTarget& printer)
{
    FillDeviceFields(m_printSettings, printer.metrics());
}

void CThumbnail::slotFilePrint()
{
    PrintSheetCommand(this, m_caption, m_files->fileList(true), m_printSettings, LoadSheetImage, m_printTargets);
}

void CThumbnail::slotFilePrintPreview()
{
    setPrinterMetrics(*MakePrintTarget(m_printTargets));
    if (RunPrintPreview(this, nullptr, m_files->fileList(true), m_printSettings, LoadSheetImage))
        slotFilePrint();
}
