/*
 * Builds the colour dialog around a single-colour picker and a combo box of three colour models.
 * The owner fills m_color and pickerSetup and may give a palette, then calls InitDialog, which
 * hands all of them to the picker. Choosing a model shows the picker in that model, and OK copies
 * the picker's foreground value back into m_color.
 */
#include "dialogs/dlgcolor.h"

#include "controls/dialogparts.h"
#include "controls/pickcolor.h"
#include "foundation/ui/helplauncher.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

CDlgColor::CDlgColor(QWidget* parent, const char* name) : QDialog(parent)
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "COLOR"), {361, 189});

    m_modelLabel = AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "CMODEL"), QRect(12, 14, 72, 14),
                            Qt::AlignLeft);
    m_modelCombo = new QComboBox(this);
    m_modelCombo->setObjectName(QStringLiteral("COLORMODELCOMBOBOX"));
    m_modelCombo->setGeometry(90, 9, 86, 22);
    // Model names stay untranslated.
    m_modelCombo->addItems({QStringLiteral("RGB"), QStringLiteral("CMYK"), QStringLiteral("HSV")});

    m_picker = new CPickColor(this, kPickerId, QRect(12, 36, 243, 142));
    m_picker->setSingleColor(CPickColor::kSingleColor);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 268, {9, 37, 65});

    connect(m_modelCombo, &QComboBox::activated, this, &CDlgColor::OnSelchangeColormodel);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgColor::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgColor::OnHelp);
}

CDlgColor::~CDlgColor() = default;

void CDlgColor::SetPalette(int count, const uint8_t* entries)
{
    m_paletteCount = count;
    m_palette = entries;
}

int CDlgColor::InitDialog()
{
    const int model = pickerSetup.model;
    // A remembered model outside the combo's three rows falls back to row 0, RGB; a model of 5,
    // for example, shows RGB.
    m_modelCombo->setCurrentIndex(model >= 0 && model < m_modelCombo->count() ? model : 0);
    m_picker->setSharedPictures(pickerSetup.pictures);
    // A palette counts only with at least one entry and a pointer; otherwise the picker gets none
    // and edits a colour word.
    const bool palette = m_paletteCount >= 1 && m_palette;
    m_picker->SetPalette(palette ? m_paletteCount : 0, palette ? m_palette : nullptr, false, true);
    // The model comes from the combo after the range check above, so the picker and the combo show
    // the same model.
    m_picker->SetColorModel(m_modelCombo->currentIndex(), true);
    m_picker->SetCurrentColor(m_color);
    return 1;
}

void CDlgColor::OnSelchangeColormodel(int index)
{
    m_picker->SetColorModel(index, true);
}

void CDlgColor::OnOk()
{
    m_color = m_picker->foreground().value;
    accept();
}

void CDlgColor::OnHelp()
{
    showHelp(QStringLiteral("image02.htm?#color"));
}
