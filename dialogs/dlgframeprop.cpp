#include "dialogs/dlgframeprop.h"

#include "controls/dialogparts.h"
#include "dialogs/dlgcolor.h"
#include "foundation/core/colormodels.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/settings.h"
#include "foundation/core/textcodec.h"
#include "foundation/core/uiservices.h"
#include "foundation/core/units.h"
#include "foundation/ui/helplauncher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

const QString kSection = QStringLiteral("Previous");
const QString kUnitKey = QStringLiteral("FramePropUnit");

// A number typed into an edit; text that is not one reads as 0. Values
// beyond the int range are held at its ends, so they are refused, not wrapped.
int TypedInt(const QString& text)
{
    const QString digits = text.trimmed();
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    if (ok)
        return int(std::clamp<qlonglong>(value, INT_MIN, INT_MAX));
    // Too many digits even for a long long: still a number, at its end.
    static const QRegularExpression kWhole(QStringLiteral("^[+-]?[0-9]+$"));
    if (kWhole.match(digits).hasMatch())
        return digits.startsWith(QLatin1Char('-')) ? INT_MIN : INT_MAX;
    return 0;
}

QPushButton* PlaceColorButton(QWidget* parent, const char* name, const QRect& rect)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(rect);
    return button;
}

// The offsets the engine and the GIF file can hold.
bool OffsetFits(int pixels)
{
    return std::abs(pixels) <= kMaxPlaneSide;
}

} // namespace

CDlgFrameProp::CDlgFrameProp(QWidget* parent, const char* name)
    : QDialog(parent), m_offsetX(AddEdit(this, "OffisetXEdit", QRect(133, 9, 90, 19))),
      m_offsetY(AddEdit(this, "OffsetYEdit", QRect(133, 32, 90, 19))), m_unitCombo(new QComboBox(this)),
      m_transColor(PlaceColorButton(this, "TRANSCOLORBUTTON", QRect(133, 60, 90, 25))),
      m_backColor(PlaceColorButton(this, "BACKCOLOR", QRect(133, 82, 90, 25))),
      m_dpi(AddEdit(this, "DpiEdit", QRect(133, 109, 90, 19))),
      m_name(AddEdit(this, "NameEdit", QRect(133, 131, 190, 19))), m_offsets(m_offsetX, m_offsetY)
{
    SetUpDialog(this, name, QCoreApplication::translate("COrvelMainWindow", "FPROPERTY"), {430, 273});
    // Typed offsets are read as single-precision numbers.
    m_offsets.SetSinglePrecision(true);

    auto caption = [this](const QString& text, int y) { AddLabel(this, text, QRect(12, y, 117, 14), Qt::AlignRight); };
    caption(QCoreApplication::translate("COrvelMainWindow", "WPLACE"), 14);
    caption(QCoreApplication::translate("COrvelMainWindow", "HPLACE"), 36);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "UNIT"), QRect(234, 14, 90, 14), Qt::AlignLeft);
    m_unitCombo->setObjectName(QStringLiteral("UNITCOMBOBOX"));
    m_unitCombo->setGeometry(234, 32, 90, 21);
    FillUnitCombo(m_unitCombo);
    caption(QCoreApplication::translate("COrvelMainWindow", "TRANSP"), 64);
    caption(QCoreApplication::translate("COrvelMainWindow", "BCOLOR"), 86);
    caption(QCoreApplication::translate("COrvelMainWindow", "SYNC"), 113);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "DPI"), QRect(228, 113, 90, 14), Qt::AlignLeft);
    caption(QCoreApplication::translate("COrvelMainWindow", "EXP"), 135);

    auto* group = new QGroupBox(QCoreApplication::translate("COrvelMainWindow", "DLGANI"), this);
    group->setObjectName(QStringLiteral("Group1"));
    group->setGeometry(12, 156, 311, 72);
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "DELAY"), QRect(36, 180, 93, 14), Qt::AlignRight);
    m_delay = AddEdit(this, "DelayTimeEdit", QRect(133, 176, 90, 19));
    AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "MMS"), QRect(228, 180, 90, 14), Qt::AlignLeft);
    m_restore = new QCheckBox(QCoreApplication::translate("COrvelMainWindow", "RECOVERY"), this);
    m_restore->setObjectName(QStringLiteral("RECOVERSCREEN"));
    m_restore->setGeometry(79, 203, 228, 22);
    caption(QCoreApplication::translate("COrvelMainWindow", "FNUM"), 233);
    m_frameNumber = AddLabel(this, QStringLiteral("0"), QRect(133, 233, 72, 14), Qt::AlignLeft, "FRAMENUMBER");
    caption(QCoreApplication::translate("COrvelMainWindow", "ALPHA"), 251);
    m_alpha = AddLabel(this, QCoreApplication::translate("COrvelMainWindow", "NO"), QRect(133, 251, 72, 14),
                       Qt::AlignLeft, "ALPHALABEL");

    const DialogButtons buttons = AddDialogButtons(this, ButtonNames::Suffixed, 336, {9, 37, 68});

    // Only typing changes a value: the dialog's own writes are no edits, so
    // a shown value never replaces the exact one.
    connect(m_offsetX, &QLineEdit::textEdited, this, &CDlgFrameProp::OnChangeOffsetx);
    connect(m_offsetY, &QLineEdit::textEdited, this, &CDlgFrameProp::OnChangeOffsety);
    connect(m_dpi, &QLineEdit::textEdited, this, &CDlgFrameProp::OnChangeDpi);
    connect(m_delay, &QLineEdit::textEdited, this, &CDlgFrameProp::OnChangeDelaytime);
    connect(m_unitCombo, &QComboBox::activated, this, &CDlgFrameProp::OnSelchangeUnitcombo);
    connect(m_restore, &QCheckBox::clicked, this, &CDlgFrameProp::OnSelCheckBox);
    connect(m_transColor, &QPushButton::clicked, this, &CDlgFrameProp::TransColorButtonClicked);
    connect(m_backColor, &QPushButton::clicked, this, &CDlgFrameProp::BackColorButtonClicked);
    connect(buttons.ok, &QPushButton::clicked, this, &CDlgFrameProp::OnOk);
    connect(buttons.help, &QPushButton::clicked, this, &CDlgFrameProp::OnHelp);
}

CDlgFrameProp::~CDlgFrameProp() = default;

void CDlgFrameProp::SetPalette(int count, const PaletteEntry* entries)
{
    if (count < 1 || !entries)
        m_palette.clear();
    else
        m_palette.assign(entries, entries + count);
}

int CDlgFrameProp::InitDialog()
{
    // A unit the list does not hold is kept: it converts as pixels.
    unit = ReadSettingInt(kSection, kUnitKey, unit);
    m_offsets.Init(CGeoSize(record.offsetX, record.offsetY), CGeoSize(record.canvasWidth, record.canvasHeight),
                   record.resolution, unit, "%g");
    m_unitCombo->setCurrentIndex(unit);
    m_dpi->setText(QString::asprintf("%d", record.resolution));
    m_givenName = record.name;
    m_shownName = LocalToUnicode(QByteArray(record.name.data(), qsizetype(strnlen(record.name.data(),
                                                                                   record.name.size()))));
    m_name->setText(m_shownName);
    m_delay->setText(QString::asprintf("%d", record.delay));
    restore = (record.disposal & kDisposalMask) == kDisposalRestore ? 1 : 0;
    m_restore->setChecked(restore != 0);
    ShowButtonColor(m_transColor, record.transparentIndex);
    ShowButtonColor(m_backColor, record.backgroundIndex);
    m_frameNumber->setText(QString::asprintf("%d/%d", record.currentFrame + 1, record.frameCount));
    m_alpha->setText((record.flags & 1) ? QCoreApplication::translate("COrvelMainWindow", "ALPHAYES")
                                        : QCoreApplication::translate("COrvelMainWindow", "ALPHANO"));
    return 1;
}

QColor CDlgFrameProp::ButtonColor(uint32_t value) const
{
    uint32_t word = value;
    if (!m_palette.empty()) {
        // An index past a short palette has no colour of its own.
        const size_t index = value & 0xFF;
        word = index < m_palette.size() ? m_palette[index].Color() : 0;
    }
    return QColor(RgbFromColorWord(word));
}

void CDlgFrameProp::ShowButtonColor(QPushButton* button, uint32_t value)
{
    // A style sheet with a border of its own shows the colour flat under
    // every widget style, which a button palette does not.
    button->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid palette(dark)").arg(ButtonColor(value).name()));
}

void CDlgFrameProp::OnSelchangeUnitcombo(int newUnit)
{
    if (newUnit == unit || newUnit < 0 || newUnit >= kUnitCount)
        return;
    unit = newUnit;
    m_offsets.SetUnit(unit);
    TakeShownTypedOffsets();
}

void CDlgFrameProp::OnChangeOffsetx(const QString& text)
{
    m_typed[CUnitSizePair::Width] = true;
    m_offsets.Edited(CUnitSizePair::Width, text);
}

void CDlgFrameProp::OnChangeOffsety(const QString& text)
{
    m_typed[CUnitSizePair::Height] = true;
    m_offsets.Edited(CUnitSizePair::Height, text);
}

void CDlgFrameProp::OnChangeDpi(const QString& text)
{
    record.resolution = TypedInt(text);
    // The offsets keep their pixels; while the box holds no usable
    // resolution the shown values stay as they are.
    if (record.resolution < 1)
        return;
    const QString x = m_offsetX->text();
    const QString y = m_offsetY->text();
    m_offsets.SetResolution(record.resolution);
    // Pixels need no resolution: in pixels the edits stay as they are.
    if (unit == UnitPixel) {
        m_offsetX->setText(x);
        m_offsetY->setText(y);
    }
}

// A typed offset is what its edit shows, also once shown anew in another
// unit; only the record's own offsets keep their exact pixels whatever is
// shown. A new resolution keeps the pixels of both.
void CDlgFrameProp::TakeShownTypedOffsets()
{
    if (m_typed[CUnitSizePair::Width])
        m_offsets.Edited(CUnitSizePair::Width, m_offsetX->text());
    if (m_typed[CUnitSizePair::Height])
        m_offsets.Edited(CUnitSizePair::Height, m_offsetY->text());
}

void CDlgFrameProp::OnChangeDelaytime(const QString& text)
{
    record.delay = TypedInt(text);
}

void CDlgFrameProp::OnSelCheckBox()
{
    restore = m_restore->isChecked() ? 1 : 0;
}

bool CDlgFrameProp::PickColor(uint32_t& value)
{
    CDlgColor dialog(this, nullptr);
    dialog.SetPalette(PaletteCount(), reinterpret_cast<const uint8_t*>(m_palette.data()));
    dialog.m_color = value;
    dialog.pickerSetup = pickerSetup;
    dialog.InitDialog();
    if (UiServices::instance().runDialog(&dialog) != QDialog::Accepted)
        return false;
    value = dialog.m_color;
    return true;
}

void CDlgFrameProp::TransColorButtonClicked()
{
    if (PickColor(record.transparentIndex))
        ShowButtonColor(m_transColor, record.transparentIndex);
}

void CDlgFrameProp::BackColorButtonClicked()
{
    if (PickColor(record.backgroundIndex))
        ShowButtonColor(m_backColor, record.backgroundIndex);
}

void CDlgFrameProp::StoreName()
{
    // Bytes that are no text of the local encoding stay as they were unless
    // the name was edited.
    if (m_name->text() == m_shownName) {
        record.name = m_givenName;
        return;
    }
    const QByteArray bytes = LocalPrefix(m_name->text(), kPlaneNameLength);
    record.name.fill(0);
    std::memcpy(record.name.data(), bytes.constData(), size_t(bytes.size()));
}

// Untyped offsets are the record's own pixels; typed ones count as typed.
int CDlgFrameProp::Offset(CUnitSizePair::Side side) const
{
    return TypedPixels(m_offsets.Pixels(side), m_offsets.Unit());
}

bool CDlgFrameProp::CheckValues() const
{
    if (record.delay < 0 || record.delay > kMaxDelay) {
        WarningBox(QCoreApplication::translate("COrvelSubView", "SIDS_DELAYMAXOVER"));
        return false;
    }
    // Lengths in physical units and the engine's zoom to print size divide by it.
    if (record.resolution < 1) {
        WarningBox(QCoreApplication::translate("COrvelMainWindow", "IDS_DPI_TOO_SMALL"));
        return false;
    }
    const int x = Offset(CUnitSizePair::Width);
    const int y = Offset(CUnitSizePair::Height);
    // The owner knows where the engine can place the frame; without it, the
    // offsets a plane's side allows.
    if (offsetFits ? !offsetFits(x, y) : !OffsetFits(x) || !OffsetFits(y)) {
        WarningBox(QCoreApplication::translate("COrvelMainWindow", "IDS_OFFSET_RANGE"));
        return false;
    }
    return true;
}

void CDlgFrameProp::OnOk()
{
    StoreName();
    if (!CheckValues())
        return;
    record.offsetX = Offset(CUnitSizePair::Width);
    record.offsetY = Offset(CUnitSizePair::Height);
    record.disposal = restore ? kDisposalRestore : kDisposalLeave;
    WriteSettingInt(kSection, kUnitKey, unit);
    accept();
}

void CDlgFrameProp::OnHelp()
{
    showHelp(QStringLiteral("image06.htm?#frameprop"));
}
