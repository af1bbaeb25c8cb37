/*
 * Keeps one angle in step between the rotation control and a 0..359 slider. A drag in the control
 * updates angle and the slider, and a slider move updates angle and the control. InitDialog runs
 * after the owner sets image and angle. OK only accepts, leaving angle for the owner to read.
 */
#include "dialogs/dlgrotate.h"

#include "controls/dialogparts.h"
#include "controls/minislider.h"
#include "controls/rotatectrl.h"
#include "foundation/ui/helplauncher.h"

#include <QCoreApplication>
#include <QPushButton>

CDlgRotate::CDlgRotate(QWidget* parent, const char* name)
    : QDialog(parent), m_rotate(new CRotateCtrl(this, kRotateControl, "Rotate")),
      m_slider(new CMiniSlider(this, kAngleSlider, QRect(12, 309, 252, 16), true))
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "ROTATE"), {372, 333});
    m_rotate->setGeometry(12, 9, 252, 289);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 279, {9, 35, 60});

    connect(m_slider, &CMiniSlider::onSelectSlider, this, &CDlgRotate::OnSelectSliderValue);
    connect(m_rotate, &CRotateCtrl::onChangeAngle, this, &CDlgRotate::OnChangeAngle);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgRotate::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgRotate::OnHelp);
}

int CDlgRotate::InitDialog()
{
    m_slider->Setup(CMiniSlider::FamilyPlain, 0, 359, QStringLiteral("Angle"), 60);
    m_slider->SetValue(angle, true);
    m_rotate->SetImage(image);
    m_rotate->SetAngle(angle, true);
    return 1;
}

// The new angle is set back into the control as well as into the slider.
void CDlgRotate::OnChangeAngle(int value, int)
{
    angle = value;
    m_rotate->SetAngle(angle, true);
    m_slider->SetValue(angle, true);
}

void CDlgRotate::OnSelectSliderValue(int value, int id)
{
    // Ignores other slider ids and unchanged values, so the control is not reset to the angle it
    // already shows.
    if (id != kAngleSlider || value == angle)
        return;
    angle = value;
    m_rotate->SetAngle(angle, true);
}

void CDlgRotate::OnOk()
{
    accept();
}

void CDlgRotate::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#rotate"));
}
