#pragma once
// The canvas size dialog: the new width and height in one of six units,
// keep ratio, and where the old picture stays on the new canvas. Values
// outside the plane limits are refused with a message; the dialog stays open.

#include "dialogs/unitsize.h"
#include "foundation/core/geometry.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class CMarginCtrl;

class CDlgPaperSize : public QDialog {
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

    // Set by the owner.
    CGeoSize imageSize;
    int resolution;
    // The document's depth, for the size limit.
    int bitsPerPixel = 32;
    // Remembered; read in InitDialog, written by OK.
    int keepRatio = 1;
    int unit = 0;
    // After OK: the command's block, in this order.
    int newWidth = 0;
    int newHeight = 0;
    int anchorWord = 0x22;

    double WidthValue() const { return m_pair.Value(CUnitSizePair::Width); }
    double HeightValue() const { return m_pair.Value(CUnitSizePair::Height); }

public slots:
    void OnAutoxy();
    void OnSelchangeunit();
    void OnChangeWidth(const QString& text);
    void OnChangeHeight(const QString& text);
    void OnOk();
    void OnHelp();

private:
    QLineEdit* m_width;
    QLineEdit* m_height;
    QComboBox* m_unit;
    CMarginCtrl* m_anchor;
    QLabel* m_nowWidth;
    QLabel* m_nowHeight;
    QLabel* m_dpi;
    QCheckBox* m_ratio;
    CUnitSizePair m_pair;
};
