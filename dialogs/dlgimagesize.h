#pragma once
// The image size dialog: the new width and height in one of six units, keep
// ratio and resampling. The twin of the canvas size dialog without the
// anchor; values outside the plane limits are refused with a message.

#include "controls/unitsize.h"

class CDlgImageSize : public CUnitSizeDialog {
    Q_OBJECT
public:
    // Bits of the sampling word.
    static constexpr int kPercent = 0x30000;
    static constexpr int kResample = 0x100000;

    explicit CDlgImageSize(QWidget* parent = nullptr, const char* name = nullptr);

    // After the owner set the image size and resolution; returns 1.
    int InitDialog();
    // Section "Previous": the unit, resampling and keep ratio (shared with
    // the canvas size dialog).
    void ExchangeSettings(bool load);

    // Remembered; read in InitDialog, written by OK.
    int resample = 1;
    // After OK: the command's block is new width, new height, sampling word.
    int samplingWord = kResample;

public slots:
    void OnResampling();
    virtual void OnOK();
    void OnHelp();

private:
    QCheckBox* m_resample;
};
