#pragma once
// The canvas size dialog: the new width and height in one of six units,
// keep ratio, and where the old picture stays on the new canvas. Values
// outside the plane limits are refused with a message; the dialog stays open.

#include "controls/unitsize.h"

class CMarginCtrl;

class CDlgPaperSize : public CUnitSizeDialog {
    Q_OBJECT
public:
    // Bits of the anchor word: the new width (height) is in hundredths of a percent.
    static constexpr int kWidthPercent = 0x10000;
    static constexpr int kHeightPercent = 0x20000;

    explicit CDlgPaperSize(QWidget* parent = nullptr, const char* name = nullptr);

    // After the owner set the image size and resolution; returns 1.
    int InitDialog();
    // Section "Previous": the unit, the anchor and keep ratio.
    void ExchangeSettings(bool load);

    // After OK: the command's block is new width, new height, anchor word.
    int anchorWord = 0x22;

public slots:
    void OnOk();
    void OnHelp();

private:
    CMarginCtrl* m_anchor;
};
