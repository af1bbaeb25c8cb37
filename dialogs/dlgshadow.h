#pragma once
// The dialog of the drop shadow and emboss commands: the density profile,
// depth, angle and transparency, set with radio buttons, sliders or by
// dragging the light in the preview. The last values, shared by both
// commands, are remembered in "Previous".

#include <QDialog>

class CMiniSlider;
class CShadowCtrl;
class QButtonGroup;
class QGroupBox;

class CDlgShadow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewId = 1029;
    static constexpr int kDepthSlider = 266;
    static constexpr int kAngleSlider = 267;
    static constexpr int kTransSlider = 268;
    static constexpr int kTypeCount = 4;

    explicit CDlgShadow(QWidget* parent = nullptr, const char* name = nullptr);
    ~CDlgShadow() override;

    // After the owner set emboss; loads the remembered values. Returns 1.
    int InitDialog();

    CShadowCtrl* Preview() const { return m_preview; }
    CMiniSlider* Slider(int id) const;
    QButtonGroup* TypeButtons() const { return m_types; }

    // The command's parameters: read after OK.
    int type = 1;
    int depth = 5;
    int angle = 315;
    int trans = 60;
    // 1 for the emboss command.
    int emboss = 0;

public slots:
    void OnSelRadioBox(int id);
    void OnSelectSliderValue(int value, int id);
    void OnShadowChangeValue(int newAngle, int newDepth);
    void OnHelp();
    void OnOk();

private:
    // Section "Previous"; a depth read is held within 100 either way and a
    // transparency within 0..100.
    void ExchangeSettings(bool save);

    CShadowCtrl* m_preview;
    QGroupBox* m_group;
    QButtonGroup* m_types;
    CMiniSlider* m_depthSlider;
    CMiniSlider* m_angleSlider;
    CMiniSlider* m_transSlider;
};
