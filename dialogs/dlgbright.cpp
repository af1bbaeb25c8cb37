/*
 * Builds the brightness and contrast dialog and keeps its preview in step with the two sliders.
 * The owner sets image, brightness and contrast, then calls InitDialog, which moves both sliders
 * to those values and renders the first preview. Each slider move stores its value in the matching
 * field and renders the preview again with both values, so after OK the fields hold the last pair
 * shown. Nothing is read from or written to the settings.
 */
#include "dialogs/dlgbright.h"

#include "controls/dialogparts.h"
#include "controls/minislider.h"
#include "controls/previewboard.h"
#include "controls/previewbtn.h"
#include "engine/colordepth.h"
#include "foundation/ui/helplauncher.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

CDlgBright::CDlgBright(QWidget* parent, const char* name)
    : QDialog(parent), m_brightness(new CMiniSlider(this, kBrightnessSlider, QRect(12, 39, 261, 14), true)),
      m_contrast(new CMiniSlider(this, kContrastSlider, QRect(12, 60, 261, 14), true)),
      m_preview(new CPreviewBtn(this, 1090))
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "CONTRAST"), {378, 294});

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "TYPE"), QRect(12, 9, 72, 14), Qt::AlignLeft);
    // Offered as designed, with nothing behind it.
    auto* curve = new QComboBox(this);
    curve->setObjectName(QStringLiteral("CURVECOMBOBOX"));
    curve->setGeometry(108, 9, 108, 23);
    curve->addItem(QStringLiteral("Normal"));
    m_brightness->Setup(CMiniSlider::FamilyPlain, -99, 100, QStringLiteral("Bright"), 60);
    m_contrast->Setup(CMiniSlider::FamilyPlain, -99, 100, QStringLiteral("Contrast"), 60);
    m_preview->setGeometry(12, 86, 352, 197);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 284, {9, 35, 60});

    // Both sliders go to one handler; the id each was built with tells it which value moved.
    connect(m_brightness, &CMiniSlider::onSelectSlider, this, &CDlgBright::OnSelectSliderValue);
    connect(m_contrast, &CMiniSlider::onSelectSlider, this, &CDlgBright::OnSelectSliderValue);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgBright::OnOK);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgBright::OnHelp);
}

int CDlgBright::InitDialog()
{
    m_brightness->SetValue(brightness, true);
    m_contrast->SetValue(contrast, true);
    UpdatePreview(brightness, contrast);
    return 1;
}

int CDlgBright::UpdatePreview(int brightnessValue, int contrastValue)
{
    // Without an image the preview stays as it was, but the slider handler still stores the
    // values.
    if (!image)
        return 1;
    // The lambda captures the values by copy, so the adjustment keeps the pair it was built with.
    auto adjust = [=](ImageBoard& board) { BrightnessContrast(board, brightnessValue, contrastValue); };
    m_preview->SetPicture(CGeoSize(image->Width(), image->Height()), AdjustedPlane(*image, adjust));
    return 1;
}

void CDlgBright::OnSelectSliderValue(int value, int id)
{
    // An id from neither slider changes no field and renders nothing.
    if (id == kBrightnessSlider) {
        brightness = value;
        // The other value comes from its field, so brightness 20 after contrast -10 previews both
        // together.
        UpdatePreview(value, contrast);
    } else if (id == kContrastSlider) {
        contrast = value;
        UpdatePreview(brightness, value);
    }
}

void CDlgBright::OnOK()
{
    accept();
}

void CDlgBright::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#bright"));
}
