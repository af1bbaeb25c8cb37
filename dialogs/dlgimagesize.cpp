#include "dialogs/dlgimagesize.h"

#include "dialogs/dialogparts.h"
#include "editor/helplauncher.h"
#include "foundation/core/global.h"
#include "foundation/core/settings.h"
#include "foundation/core/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgImageSize::CDlgImageSize(QWidget* parent, const char* name)
    : QDialog(parent), resolution(g_global.m_resolution), m_width(new QLineEdit(this)),
      m_height(new QLineEdit(this)), m_nowWidth(new QLabel(this)), m_nowHeight(new QLabel(this)),
      m_dpi(new QLabel(this)), m_unit(new QComboBox(this)), m_ratio(new QCheckBox(this)),
      m_resample(new QCheckBox(this)), m_pair(m_width, m_height)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(true);
    setWindowTitle(QCoreApplication::translate("COrvelMainWindow", "ISIZE"));
    setFixedSize(444, 133);

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NWIDTH"), QRect(8, 10, 82, 21), Qt::AlignRight);
    m_width->setObjectName(QStringLiteral("WIDTH"));
    m_width->setGeometry(95, 10, 70, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NHEIGHT"), QRect(8, 35, 82, 21), Qt::AlignRight);
    m_height->setObjectName(QStringLiteral("HEIGHT"));
    m_height->setGeometry(95, 35, 70, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NOWWIDTH"), QRect(8, 63, 82, 17), Qt::AlignRight);
    m_nowWidth->setObjectName(QStringLiteral("NOWWIDTHVALUE"));
    m_nowWidth->setGeometry(97, 63, 70, 17);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NOWHEIGHT"), QRect(8, 83, 82, 17), Qt::AlignRight);
    m_nowHeight->setObjectName(QStringLiteral("NOWHEIGHTVALUE"));
    m_nowHeight->setGeometry(97, 83, 70, 17);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "SYNC"), QRect(8, 103, 82, 17), Qt::AlignRight);
    m_dpi->setObjectName(QStringLiteral("SYNCVALUE"));
    m_dpi->setGeometry(97, 103, 70, 17);

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "UNIT"), QRect(182, 10, 150, 17), Qt::AlignLeft);
    m_unit->setObjectName(QStringLiteral("UNITCOMBOBOX"));
    m_unit->setGeometry(182, 30, 150, 22);
    FillUnitCombo(m_unit);
    m_ratio->setText(QCoreApplication::translate("COrvelMainWindow", "RATIO"));
    m_ratio->setGeometry(182, 63, 160, 21);
    m_ratio->setChecked(true);
    m_resample->setText(QCoreApplication::translate("COrvelMainWindow", "RES"));
    m_resample->setGeometry(182, 88, 160, 21);
    m_resample->setChecked(true);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 351, {10, 39, 68});

    connect(m_unit, &QComboBox::activated, this, &CDlgImageSize::OnSelchangeunit);
    connect(m_ratio, &QCheckBox::clicked, this, &CDlgImageSize::OnAutoxy);
    connect(m_resample, &QCheckBox::clicked, this, &CDlgImageSize::OnResampling);
    // Only the user's typing changes a value (see CUnitSizePair).
    connect(m_width, &QLineEdit::textEdited, this, &CDlgImageSize::OnChangeWidth);
    connect(m_height, &QLineEdit::textEdited, this, &CDlgImageSize::OnChangeHeight);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgImageSize::OnOK);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgImageSize::OnHelp);
}

int CDlgImageSize::InitDialog()
{
    m_nowWidth->setText(QString::number(imageSize.cx));
    m_nowHeight->setText(QString::number(imageSize.cy));
    m_dpi->setText(QString::number(resolution));
    newWidth = imageSize.cx;
    newHeight = imageSize.cy;
    ExchangeSettings(true);
    m_ratio->setChecked(keepRatio != 0);
    m_resample->setChecked(resample != 0);
    m_unit->setCurrentIndex(unit);
    m_pair.Init(imageSize, resolution, unit, keepRatio != 0);
    return 1;
}

void CDlgImageSize::ExchangeSettings(bool load)
{
    const QString section = QStringLiteral("Previous");
    if (load) {
        unit = ReadSettingInt(section, QStringLiteral("ResizeUnit"), 0);
        if (unit < 0 || unit >= kUnitCount)
            unit = 0;
        samplingWord = ReadSettingInt(section, QStringLiteral("ResizeSampling"), kResample);
        resample = (samplingWord & kResample) ? 1 : 0;
        keepRatio = ReadSettingInt(section, QStringLiteral("ResizeAutoRatio"), 1) ? 1 : 0;
    } else {
        WriteSettingInt(section, QStringLiteral("ResizeUnit"), unit);
        WriteSettingInt(section, QStringLiteral("ResizeSampling"), samplingWord & kResample);
        WriteSettingInt(section, QStringLiteral("ResizeAutoRatio"), keepRatio ? 1 : 0);
    }
}

void CDlgImageSize::OnSelchangeunit(int index)
{
    if (index == unit)
        return;
    unit = index;
    m_pair.SetUnit(unit);
}

void CDlgImageSize::OnAutoxy()
{
    keepRatio = m_ratio->isChecked() ? 1 : 0;
    m_pair.SetKeepRatio(keepRatio != 0);
}

void CDlgImageSize::OnResampling()
{
    resample = m_resample->isChecked() ? 1 : 0;
}

void CDlgImageSize::OnChangeHeight(const QString& text)
{
    m_pair.Edited(CUnitSizePair::Height, text);
}

void CDlgImageSize::OnChangeWidth(const QString& text)
{
    m_pair.Edited(CUnitSizePair::Width, text);
}

void CDlgImageSize::OnOK()
{
    if (!m_pair.CheckResult(bitsPerPixel))
        return;
    samplingWord = unit == UnitPercent ? kPercent : 0;
    newWidth = m_pair.Result(CUnitSizePair::Width);
    newHeight = m_pair.Result(CUnitSizePair::Height);
    if (resample)
        samplingWord |= kResample;
    ExchangeSettings(false);
    accept();
}

void CDlgImageSize::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#imagesize"));
}
