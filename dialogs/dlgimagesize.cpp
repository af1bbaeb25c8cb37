/*
 * Lays out the image size dialog on the unit-size base class, placing the inherited width, height,
 * current size, resolution, unit and keep-ratio controls and adding a resampling box. InitDialog
 * loads the remembered unit, ratio and sampling word before the size is shown. OK turns the unit
 * and resampling choice into a sampling word and lets TakeSize take the typed size. Only when
 * TakeSize succeeds does it store the word and write the settings back. The owner must set the
 * size and resolution before calling InitDialog.
 */
#include "dialogs/dlgimagesize.h"

#include "controls/dialogparts.h"
#include "foundation/core/settings.h"
#include "foundation/core/units.h"
#include "foundation/ui/helplauncher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgImageSize::CDlgImageSize(QWidget* parent, const char* name)
    : CUnitSizeDialog(parent, name), m_resample(new QCheckBox(this))
{
    setWindowTitle(QCoreApplication::translate("COrvelMainWindow", "ISIZE"));
    setFixedSize(444, 133);
    m_pair.SetSinglePrecision(true);

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NWIDTH"), QRect(8, 10, 82, 21), Qt::AlignRight);
    m_width->setGeometry(95, 10, 70, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NHEIGHT"), QRect(8, 35, 82, 21), Qt::AlignRight);
    m_height->setGeometry(95, 35, 70, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NOWWIDTH"), QRect(8, 63, 82, 17), Qt::AlignRight);
    m_nowWidth->setGeometry(97, 63, 70, 17);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NOWHEIGHT"), QRect(8, 83, 82, 17), Qt::AlignRight);
    m_nowHeight->setGeometry(97, 83, 70, 17);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "SYNC"), QRect(8, 103, 82, 17), Qt::AlignRight);
    m_dpi->setGeometry(97, 103, 70, 17);

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "UNIT"), QRect(182, 10, 150, 17), Qt::AlignLeft);
    m_unit->setObjectName(QStringLiteral("UNITCOMBOBOX"));
    m_unit->setGeometry(182, 30, 150, 22);
    m_ratio->setText(QCoreApplication::translate("COrvelMainWindow", "RATIO"));
    m_ratio->setGeometry(182, 63, 160, 21);
    m_ratio->setChecked(true);
    m_resample->setText(QCoreApplication::translate("COrvelMainWindow", "RES"));
    m_resample->setGeometry(182, 88, 160, 21);
    // This checked state lasts only until InitDialog, which sets the box from the remembered
    // sampling word.
    m_resample->setChecked(true);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 351, {10, 39, 68});
    connect(m_resample, &QCheckBox::clicked, this, &CDlgImageSize::OnResampling);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgImageSize::OnOK);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgImageSize::OnHelp);
}

int CDlgImageSize::InitDialog()
{
    ExchangeSettings(true);
    m_resample->setChecked(resample != 0);
    ShowSize();
    return 1;
}

void CDlgImageSize::ExchangeSettings(bool load)
{
    // The unit and keep ratio go through the base class's shared keys, with 0 passed as the
    // default unit.
    ExchangeUnitAndRatio(load, QStringLiteral("ResizeUnit"), 0);
    const QString section = QStringLiteral("Previous");
    if (load) {
        // With no stored value the default is kResample, so resampling starts on. Any other bit
        // read in stays in samplingWord until OK replaces the whole word.
        samplingWord = ReadSettingInt(section, QStringLiteral("ResizeSampling"), kResample);
        resample = (samplingWord & kResample) ? 1 : 0;
    } else {
        // Only the resample bit is written. The percent bit is not stored because the unit is
        // remembered on its own.
        WriteSettingInt(section, QStringLiteral("ResizeSampling"), samplingWord & kResample);
    }
}

void CDlgImageSize::OnResampling()
{
    // The member follows each click at once. Cancel writes no settings, so the remembered value
    // stays as it was.
    resample = m_resample->isChecked() ? 1 : 0;
}

void CDlgImageSize::OnOK()
{
    // For example, percent with resampling gives 0x30000 | 0x100000 = 0x130000, while pixels
    // without resampling give 0.
    int word = unit == UnitPercent ? kPercent : 0;
    if (resample)
        word |= kResample;
    // When TakeSize fails the dialog stays open, and samplingWord and the settings are left
    // unchanged.
    if (!TakeSize(word))
        return;
    samplingWord = word;
    ExchangeSettings(false);
    accept();
}

void CDlgImageSize::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#imagesize"));
}
