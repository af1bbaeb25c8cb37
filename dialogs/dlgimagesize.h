#pragma once
// The image size dialog: the new width and height in one of six units, keep
// ratio and resampling. The twin of the canvas size dialog without the
// anchor; values outside the plane limits are refused with a message.

#include "dialogs/unitsize.h"
#include "foundation/core/geometry.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CDlgImageSize : public QDialog {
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

    // Set by the owner.
    CGeoSize imageSize;
    int resolution;
    // The document's depth, for the size limit.
    int bitsPerPixel = 32;
    // Remembered; read in InitDialog, written by OK.
    int keepRatio = 1;
    int resample = 1;
    int unit = 0;
    // After OK: the command's block is new width, new height, sampling word.
    int newWidth = 0;
    int newHeight = 0;
    int samplingWord = kResample;

    double WidthValue() const { return m_pair.Value(CUnitSizePair::Width); }
    double HeightValue() const { return m_pair.Value(CUnitSizePair::Height); }

public slots:
    void OnSelchangeunit(int index);
    void OnAutoxy();
    void OnResampling();
    void OnChangeHeight(const QString& text);
    void OnChangeWidth(const QString& text);
    virtual void OnOK();
    void OnHelp();

private:
    QLineEdit* m_width;
    QLineEdit* m_height;
    QLabel* m_nowWidth;
    QLabel* m_nowHeight;
    QLabel* m_dpi;
    QComboBox* m_unit;
    QCheckBox* m_ratio;
    QCheckBox* m_resample;
    CUnitSizePair m_pair;
};
