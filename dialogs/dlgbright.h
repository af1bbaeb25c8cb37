#pragma once
// The brightness and contrast dialog: two sliders from -99 to 100 and a
// live preview of the picture adjusted by them. It remembers nothing.

#include <QDialog>

class CMiniSlider;
class CPreviewBtn;
class ImageBoard;

class CDlgBright : public QDialog {
    Q_OBJECT
public:
    static constexpr int kBrightnessSlider = 280;
    static constexpr int kContrastSlider = 281;

    explicit CDlgBright(QWidget* parent = nullptr, const char* name = nullptr);

    // After the owner set the fields; returns 1.
    int InitDialog();
    // Shows the picture adjusted by the values; returns 1.
    int UpdatePreview(int brightnessValue, int contrastValue);

    CPreviewBtn* Preview() const { return m_preview; }

    // The document, borrowed; only read.
    ImageBoard* image = nullptr;
    int brightness = 0;
    int contrast = 0;

public slots:
    void OnSelectSliderValue(int value, int id);
    void OnOK();
    void OnHelp();

private:
    CMiniSlider* m_brightness;
    CMiniSlider* m_contrast;
    CPreviewBtn* m_preview;
};
