#pragma once
// The levels dialog: the channels to change, three input levels on a slider
// under the preview (black point, middle, white point), two output levels
// on a slider beside it, the histogram of the picture and the adjusted
// preview. The channel and the five levels are remembered.

#include <QDialog>

class QComboBox;
class CLevelCtrl;
class CMultiSlider;
class CPreviewBtn;
class ImageBoard;

class CDlgLevel : public QDialog {
    Q_OBJECT
public:
    static constexpr int kInputSlider = 266;
    static constexpr int kOutputSlider = 267;

    explicit CDlgLevel(QWidget* parent = nullptr, const char* name = nullptr);

    // After the owner set the image and the channels available; returns 1.
    int InitDialog();
    void UpdatePreview();
    // Section "Previous": the channel and the five levels.
    void ExchangeSettings(bool load);

    CMultiSlider* InputSlider() const { return m_input; }
    CMultiSlider* OutputSlider() const { return m_output; }
    CLevelCtrl* Histogram() const { return m_histogram; }
    CPreviewBtn* Preview() const { return m_preview; }

    // The document, borrowed; only read.
    ImageBoard* image = nullptr;
    // After OK, the command's block in this order: mask, then the levels.
    int channelMask = 0x111;
    int inputBlack = 0;
    int inputMiddle = 127;
    int inputWhite = 255;
    int outputBlack = 0;
    int outputWhite = 255;
    // 0x111 for a picture with colour channels, 0x1000 for an alpha channel.
    int channelsAvailable = 0x111;

public slots:
    void OnSelchangeChannelcombo(int index);
    void OnSelectSliderValue(int packed, int id);
    void OnOk();
    void OnHelp();

private:
    QComboBox* m_channel;
    CMultiSlider* m_input;
    CMultiSlider* m_output;
    CPreviewBtn* m_preview;
    CLevelCtrl* m_histogram;
};
