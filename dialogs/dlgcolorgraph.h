#pragma once
// The tone-curve dialog: the channels to change, the curve kind, the kind's
// parameter, the curve control where the end and control points are
// dragged, and the picture mapped through the curve. The whole curve is
// remembered.

#include <QDialog>

class QComboBox;
class CGraphCtrl;
class CMiniSlider;
class CPreviewBtn;
class ImageBoard;

class CDlgColorGraph : public QDialog {
    Q_OBJECT
public:
    static constexpr int kParameterSlider = 280;

    explicit CDlgColorGraph(QWidget* parent = nullptr, const char* name = nullptr);

    // After the owner set the image and the channels available; returns 1.
    int InitDialog();
    // The parameter slider's range for the kind; disabled for the line and
    // the B-spline.
    void SetParameterRange();
    void UpdatePreview();
    // Section "Previous": the mask, the kind, the end points, the six
    // parameters and the B-spline points.
    void ExchangeSettings(bool load);

    CMiniSlider* ParameterSlider() const { return m_slider; }
    CPreviewBtn* Preview() const { return m_preview; }

    // The document, borrowed; only read.
    ImageBoard* image = nullptr;
    int kind = 0;
    // After OK: the mask, and the curve block from the curve control.
    int channelMask = 0x111;
    // 0x111 for a picture with colour channels, 0x1000 for an alpha channel.
    int channelsAvailable = 0x111;
    CGraphCtrl* curve;

public slots:
    void OnSelchangeChannelcombo(int index);
    void OnSelchangeGraphcombo(int index);
    void OnSelectSliderValue(int value, int id);
    void OnChangeGraph(int what, int position);
    void OnOK();
    void OnHelp();

private:
    QComboBox* m_channel;
    QComboBox* m_kind;
    CMiniSlider* m_slider;
    CPreviewBtn* m_preview;
};
