#include "dialogs/dlgpapersize.h"

#include "dialogs/dialogparts.h"
#include "dialogs/marginctrl.h"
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

CDlgPaperSize::CDlgPaperSize(QWidget* parent, const char* name)
    : QDialog(parent), resolution(g_global.m_resolution),
      m_width(new QLineEdit(this)), m_height(new QLineEdit(this)), m_unit(new QComboBox(this)),
      m_anchor(new CMarginCtrl(this)), m_nowWidth(new QLabel(this)), m_nowHeight(new QLabel(this)),
      m_dpi(new QLabel(this)), m_ratio(new QCheckBox(this)), m_pair(m_width, m_height)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(true);
    setWindowTitle(QCoreApplication::translate("COrvelMainWindow", "WSIZE"));
    setFixedSize(430, 295);

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NWIDTH"), QRect(8, 12, 75, 21), Qt::AlignRight);
    m_width->setObjectName(QStringLiteral("WIDTH"));
    m_width->setGeometry(88, 12, 70, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NHEIGHT"), QRect(8, 38, 75, 21), Qt::AlignRight);
    m_height->setObjectName(QStringLiteral("HEIGHT"));
    m_height->setGeometry(88, 38, 70, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "UNIT"), QRect(163, 12, 55, 21), Qt::AlignRight);
    m_unit->setObjectName(QStringLiteral("UNIT"));
    m_unit->setGeometry(222, 12, 105, 21);
    FillUnitCombo(m_unit);

    m_anchor->setGeometry(13, 67, 200, 220);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NOWWIDTH"), QRect(220, 80, 75, 17), Qt::AlignRight);
    m_nowWidth->setObjectName(QStringLiteral("NOWWIDTHVALUE"));
    m_nowWidth->setGeometry(300, 80, 60, 17);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NOWHEIGHT"), QRect(220, 100, 75, 17), Qt::AlignRight);
    m_nowHeight->setObjectName(QStringLiteral("NOWHEIGHTVALUE"));
    m_nowHeight->setGeometry(300, 100, 60, 17);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "SYNC"), QRect(220, 120, 75, 17), Qt::AlignRight);
    m_dpi->setObjectName(QStringLiteral("SYNCVALUE"));
    m_dpi->setGeometry(300, 120, 60, 17);
    m_ratio->setText(QCoreApplication::translate("COrvelMainWindow", "RATIO2"));
    m_ratio->setGeometry(225, 150, 120, 21);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Plain, 337, {12, 41, 70});

    connect(m_unit, &QComboBox::activated, this, &CDlgPaperSize::OnSelchangeunit);
    connect(m_ratio, &QCheckBox::clicked, this, &CDlgPaperSize::OnAutoxy);
    // Only the user's typing changes a value; the dialog's own writes do not
    // come back, so the other edit follows only the one being typed into.
    connect(m_width, &QLineEdit::textEdited, this, &CDlgPaperSize::OnChangeWidth);
    connect(m_height, &QLineEdit::textEdited, this, &CDlgPaperSize::OnChangeHeight);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgPaperSize::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgPaperSize::OnHelp);
}

int CDlgPaperSize::InitDialog()
{
    m_nowWidth->setText(QString::asprintf("%d", imageSize.cx));
    m_nowHeight->setText(QString::asprintf("%d", imageSize.cy));
    m_dpi->setText(QString::asprintf("%d", resolution));
    newWidth = imageSize.cx;
    newHeight = imageSize.cy;
    ExchangeSettings(true);
    m_ratio->setChecked(keepRatio != 0);
    m_anchor->SetPosition(anchorWord & 0xFF);
    m_unit->setCurrentIndex(unit);
    m_pair.Init(imageSize, resolution, unit, keepRatio != 0);
    return 1;
}

void CDlgPaperSize::ExchangeSettings(bool load)
{
    const QString section = QStringLiteral("Previous");
    if (load) {
        unit = ReadSettingInt(section, QStringLiteral("ResizeWidthUnit"), unit);
        if (unit < 0 || unit >= kUnitCount)
            unit = 0;
        const int align = ReadSettingInt(section, QStringLiteral("ResizeAlign"), CMarginCtrl::kDefaultAnchor);
        anchorWord = CMarginCtrl::IsAnchor(align) ? align : CMarginCtrl::kDefaultAnchor;
        keepRatio = ReadSettingInt(section, QStringLiteral("ResizeAutoRatio"), 1) ? 1 : 0;
    } else {
        WriteSettingInt(section, QStringLiteral("ResizeWidthUnit"), unit);
        WriteSettingInt(section, QStringLiteral("ResizeAlign"), anchorWord & 0xFF);
        WriteSettingInt(section, QStringLiteral("ResizeAutoRatio"), keepRatio ? 1 : 0);
    }
}

void CDlgPaperSize::OnChangeWidth(const QString& text)
{
    m_pair.Edited(CUnitSizePair::Width, text);
}

void CDlgPaperSize::OnChangeHeight(const QString& text)
{
    m_pair.Edited(CUnitSizePair::Height, text);
}

void CDlgPaperSize::OnSelchangeunit()
{
    const int chosen = m_unit->currentIndex();
    if (chosen == unit)
        return;
    unit = chosen;
    m_pair.SetUnit(unit);
}

void CDlgPaperSize::OnAutoxy()
{
    keepRatio = m_ratio->isChecked() ? 1 : 0;
    m_pair.SetKeepRatio(keepRatio != 0);
}

void CDlgPaperSize::OnOk()
{
    if (!m_pair.CheckResult(bitsPerPixel))
        return;
    anchorWord = m_anchor->GetPosition();
    newWidth = m_pair.Result(CUnitSizePair::Width);
    newHeight = m_pair.Result(CUnitSizePair::Height);
    if (unit == UnitPercent)
        anchorWord |= kWidthPercent | kHeightPercent;
    ExchangeSettings(false);
    accept();
}

void CDlgPaperSize::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#papersize"));
}
