/*
 * Lays out the width, height, unit and ratio controls that CUnitSizeDialog provides, plus a margin
 * control that chooses where the old picture sits on the new canvas. InitDialog loads the unit,
 * keep ratio and anchor from the settings, presses the anchor cell and then shows the size. OnOk
 * builds the anchor word and lets TakeSize check and take the size. Only when TakeSize succeeds
 * does OnOk store the anchor and write the settings back.
 */
#include "dialogs/dlgpapersize.h"

#include "controls/dialogparts.h"
#include "controls/marginctrl.h"
#include "foundation/core/settings.h"
#include "foundation/core/units.h"
#include "foundation/ui/helplauncher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgPaperSize::CDlgPaperSize(QWidget* parent, const char* name)
    : CUnitSizeDialog(parent, name), m_anchor(new CMarginCtrl(this))
{
    setWindowTitle(QCoreApplication::translate("COrvelMainWindow", "WSIZE"));
    setFixedSize(430, 295);

    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NWIDTH"), QRect(8, 12, 75, 21), Qt::AlignRight);
    m_width->setGeometry(88, 12, 70, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NHEIGHT"), QRect(8, 38, 75, 21), Qt::AlignRight);
    m_height->setGeometry(88, 38, 70, 21);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "UNIT"), QRect(163, 12, 55, 21), Qt::AlignRight);
    m_unit->setObjectName(QStringLiteral("UNIT"));
    m_unit->setGeometry(222, 12, 105, 21);

    m_anchor->setGeometry(13, 67, 200, 220);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NOWWIDTH"), QRect(220, 80, 75, 17), Qt::AlignRight);
    m_nowWidth->setGeometry(300, 80, 60, 17);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NOWHEIGHT"), QRect(220, 100, 75, 17), Qt::AlignRight);
    m_nowHeight->setGeometry(300, 100, 60, 17);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "SYNC"), QRect(220, 120, 75, 17), Qt::AlignRight);
    m_dpi->setGeometry(300, 120, 60, 17);
    m_ratio->setText(QCoreApplication::translate("COrvelMainWindow", "RATIO2"));
    m_ratio->setGeometry(225, 150, 120, 21);

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Plain, 337, {12, 41, 70});
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgPaperSize::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgPaperSize::OnHelp);
}

int CDlgPaperSize::InitDialog()
{
    ExchangeSettings(true);
    // As stored: a value that is no cell's presses no cell in, and the
    // command places the picture by its bits.
    m_anchor->SetPosition(anchorWord);
    ShowSize();
    return 1;
}

void CDlgPaperSize::ExchangeSettings(bool load)
{
    // The unit and keep ratio go through the base class under "ResizeWidthUnit"; the anchor is
    // handled here.
    ExchangeUnitAndRatio(load, QStringLiteral("ResizeWidthUnit"), unit);
    const QString section = QStringLiteral("Previous");
    if (load) {
        // The stored anchor is taken as read, high bits included; CMarginCtrl::kDefaultAnchor is
        // used when none is stored.
        anchorWord = ReadSettingInt(section, QStringLiteral("ResizeAlign"), CMarginCtrl::kDefaultAnchor);
    } else {
        // Only the low byte is written, so the percent bits never reach the settings: 0x10022 is
        // stored as 0x22.
        WriteSettingInt(section, QStringLiteral("ResizeAlign"), anchorWord & 0xFF);
    }
}

void CDlgPaperSize::OnOk()
{
    // Percent marks of a stored value would read the size as percent: only
    // the unit gives them.
    int word = m_anchor->GetPosition() & ~(kWidthPercent | kHeightPercent);
    // In percent units both bits are set, so a cell word of 0x22 becomes 0x30022.
    if (unit == UnitPercent)
        word |= kWidthPercent | kHeightPercent;
    // A refused size leaves the dialog open, with anchorWord and the settings untouched.
    if (!TakeSize(word))
        return;
    // Set before ExchangeSettings, so the new anchor is the one written.
    anchorWord = word;
    ExchangeSettings(false);
    accept();
}

void CDlgPaperSize::OnHelp()
{
    showHelp(QStringLiteral("image05.htm?#papersize"));
}
