/*
 * Copies the picker setup and JPEG options between the global editor state and the dialogs, doing
 * nothing or giving defaults when g_mainEdit is null.
 */
#include "editor/dialogstate.h"

#include "controls/pickcolor.h"
#include "dialogs/dlgjpgoption.h"
#include "editor/mainedit.h"

PickerSetup EditorPickerSetup()
{
    if (!g_mainEdit)
        return {};
    return {g_mainEdit->m_colorModel, &g_mainEdit->m_pickerPictures};
}

void FillJpegOptions(CDlgJpgOption& dialog)
{
    if (!g_mainEdit)
        return;
    dialog.compression = g_mainEdit->m_jpgCompress;
    dialog.lineType = g_mainEdit->m_jpgLineSpeed;
}

void KeepJpegOptions(const CDlgJpgOption& dialog)
{
    if (!g_mainEdit || !dialog.remember)
        return;
    g_mainEdit->m_jpgCompress = dialog.compression;
    // FillJpegOptions does not read this auto-preview value back into the dialog.
    g_mainEdit->m_jpgPreview = dialog.autoPreview;
    g_mainEdit->m_jpgLineSpeed = dialog.lineType;
}
