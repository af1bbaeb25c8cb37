#pragma once
// The free rotation dialog: the rotation preview, where the angle is set by
// dragging around the centre, and an angle slider kept in step with it.
// Angles are whole degrees 0..359, counter-clockwise on the screen.

#include <QDialog>

class CMiniSlider;
class CRotateCtrl;
class ImageBoard;

class CDlgRotate : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRotateControl = 270;
    static constexpr int kAngleSlider = 280;

    explicit CDlgRotate(QWidget* parent = nullptr, const char* name = nullptr);

    // After the owner set the image and angle; returns 1.
    int InitDialog();

    CRotateCtrl* RotateControl() const { return m_rotate; }
    CMiniSlider* AngleSlider() const { return m_slider; }

    // Set by the owner; after OK the angle to turn by.
    int angle = 0;
    // Borrowed; only read.
    ImageBoard* image = nullptr;

public slots:
    void OnChangeAngle(int value, int id);
    void OnSelectSliderValue(int value, int id);
    void OnOk();
    void OnHelp();

private:
    CRotateCtrl* m_rotate;
    CMiniSlider* m_slider;
};
