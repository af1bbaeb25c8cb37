#pragma once
// What the operation dialogs take from the editor state and give back to
// it. The dialogs never read the editor's global: their owners in the
// windows fill them from it before they run and keep what they chose after.

struct PickerSetup;
class CDlgJpgOption;

// The colour model chosen last and the pictures every picker shares; the
// defaults without an editor state.
PickerSetup EditorPickerSetup();
// The compression and line type of the last JPEG save.
void FillJpegOptions(CDlgJpgOption& dialog);
// Compression, line type and auto preview, when the dialog says to remember them.
void KeepJpegOptions(const CDlgJpgOption& dialog);
