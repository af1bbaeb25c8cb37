/*
 * Converts sizes between pixels and the unit the user picks for the size dialogs. CUnitSizePair
 * keeps each side as a double in pixels. Init, SetResolution and SetUnit only write these values
 * out through Value and FormatUnitValue. Edited, fed only by the user's typing, reads the text
 * back into pixels and, with keep ratio, recomputes the other side. Result and ResultPixels give
 * the whole numbers for the command, and CheckResult tests them against the plane limits.
 * CUnitSizeDialog owns the widgets, loads and stores unit and keep ratio, and fills and checks the
 * pair.
 */
#include "controls/unitsize.h"

#include "controls/dialogparts.h"
#include "engine/planerecord.h"
#include "foundation/core/global.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/settings.h"
#include "foundation/core/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

int UsableResolution(int dpi)
{
    return dpi >= 1 ? dpi : g_global.m_resolution;
}

QString FormatUnitValue(double value, int unit, const char* format)
{
    // A typed size past the int range is written whole, not converted.
    if (unit == UnitPixel)
        return std::fabs(value) < 2e9 ? QString::asprintf("%d", int(value + 0.5)) : FormatDecimal("%.0f", value);
    if (value == 0)
        return QStringLiteral("0");
    return FormatDecimal(format, value);
}

int RoundedPixels(double pixels)
{
    // Halves go up on both sides of zero: 2.5 gives 3, and -2.5 gives -2.
    return int(std::clamp(std::floor(pixels + 0.5), -2e9, 2e9));
}

int TypedPixels(double pixels, int unit)
{
    // Truncation goes toward zero: 7.9 gives 7, and -7.9 gives -7.
    return unit == UnitPixel ? int(std::clamp(std::trunc(pixels), -2e9, 2e9)) : RoundedPixels(pixels);
}

namespace {

bool SizeWithinLimits(int width, int height, int bitsPerPixel)
{
    return width >= 1 && height >= 1 && width <= kMaxPlaneSide && height <= kMaxPlaneSide
        && PlaneStride(width, bitsPerPixel) * height <= kMaxPlaneBytes;
}

void WarnSizeTooLarge()
{
    WarningBox(QCoreApplication::translate("COrvelMainWindow", "IDS_SIZE_TOO_LARGE"));
}

bool CheckSizeLimits(int width, int height, int bitsPerPixel)
{
    // A size below 1 gets its own warning, apart from the too-large one.
    if (width < 1 || height < 1) {
        WarningBox(QCoreApplication::translate("COrvelMainWindow", "IDS_SIZE_TOO_SMALL"));
        return false;
    }
    if (!SizeWithinLimits(width, height, bitsPerPixel)) {
        WarnSizeTooLarge();
        return false;
    }
    return true;
}

} // namespace

void CUnitSizePair::Init(const CGeoSize& imageSize, int dpi, int unit, bool keepRatio)
{
    m_image = imageSize;
    // Below one dot per inch the conversions give 0 in physical units.
    m_dpi = dpi;
    m_unit = unit;
    m_keepRatio = keepRatio;
    m_pixels[Width] = imageSize.cx;
    m_pixels[Height] = imageSize.cy;
    Show(Width);
    Show(Height);
}

void CUnitSizePair::Init(const CGeoSize& pixels, const CGeoSize& reference, int dpi, int unit, const char* format)
{
    m_format = format;
    // The reference size becomes m_image, so percent converts against it and keep ratio is off.
    // The pixel values are then replaced and shown again.
    Init(reference, dpi, unit, false);
    m_pixels[Width] = pixels.cx;
    m_pixels[Height] = pixels.cy;
    Show(Width);
    Show(Height);
}

void CUnitSizePair::SetResolution(int dpi)
{
    m_dpi = dpi;
    Show(Width);
    Show(Height);
}

double CUnitSizePair::Value(Side side) const
{
    // The reference is the image's side, which the percent unit converts against.
    return ConvertUnit(m_pixels[side], UnitPixel, m_unit, m_dpi, Reference(side));
}

void CUnitSizePair::Show(Side side)
{
    if (m_edits[side])
        m_edits[side]->setText(FormatUnitValue(Value(side), m_unit, m_format));
}

void CUnitSizePair::SetUnit(int unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    Show(Width);
    Show(Height);
}

void CUnitSizePair::Edited(Side side, const QString& text)
{
    bool ok = false;
    double value = m_singlePrecision ? double(text.trimmed().toFloat(&ok)) : text.trimmed().toDouble(&ok);
    // Unreadable or infinite text counts as 0.
    if (!ok || !std::isfinite(value))
        value = 0;
    m_pixels[side] = ConvertUnit(value, m_unit, UnitPixel, m_dpi, Reference(side));
    // A zero reference would divide by zero, so the other side is then left as it was.
    if (!m_keepRatio || Reference(side) <= 0)
        return;
    const Side other = side == Width ? Height : Width;
    // The image's proportion: for a 400 by 300 image, a width of 200 pixels gives a height of 150.
    m_pixels[other] = m_pixels[side] * Reference(other) / Reference(side);
    Show(other);
    // In pixels the side shown is whole and holds what it shows, as the
    // value typed there would: no fraction of a pixel stays unseen.
    if (m_unit == UnitPixel && m_edits[other])
        m_pixels[other] = m_edits[other]->text().toDouble();
}

int CUnitSizePair::Result(Side side) const
{
    // In percent, Value times 100 is hundredths of a percent: 50% gives 5000.
    return RoundedPixels(m_unit == UnitPercent ? Value(side) * 100 : m_pixels[side]);
}

int CUnitSizePair::ResultPixels(Side side) const
{
    // As the command reads hundredths of a percent, without its int range.
    if (m_unit == UnitPercent)
        return RoundedPixels(double(Reference(side)) * Result(side) / 10000);
    return Result(side);
}

bool CUnitSizePair::CheckResult(int bitsPerPixel) const
{
    return CheckSizeLimits(ResultPixels(Width), ResultPixels(Height), bitsPerPixel);
}

CUnitSizeDialog::CUnitSizeDialog(QWidget* parent, const char* name)
    : QDialog(parent), resolution(g_global.m_resolution), m_width(new QLineEdit(this)),
      m_height(new QLineEdit(this)), m_unit(new QComboBox(this)), m_nowWidth(new QLabel(this)),
      m_nowHeight(new QLabel(this)), m_dpi(new QLabel(this)), m_ratio(new QCheckBox(this)),
      m_pair(m_width, m_height)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(true);
    FitTextsWhenShown(this);
    m_width->setObjectName(QStringLiteral("WIDTH"));
    m_height->setObjectName(QStringLiteral("HEIGHT"));
    m_nowWidth->setObjectName(QStringLiteral("NOWWIDTHVALUE"));
    m_nowHeight->setObjectName(QStringLiteral("NOWHEIGHTVALUE"));
    m_dpi->setObjectName(QStringLiteral("SYNCVALUE"));
    FillUnitCombo(m_unit);

    // The unit's combo index is used as the unit number itself.
    connect(m_unit, &QComboBox::activated, this, &CUnitSizeDialog::OnSelchangeunit);
    connect(m_ratio, &QCheckBox::clicked, this, &CUnitSizeDialog::OnAutoxy);
    // Only the user's typing changes a value; the dialog's own writes do not
    // come back, so the other edit follows only the one being typed into.
    connect(m_width, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_pair.Edited(CUnitSizePair::Width, text); });
    connect(m_height, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_pair.Edited(CUnitSizePair::Height, text); });
}

void CUnitSizeDialog::ExchangeUnitAndRatio(bool load, const QString& unitKey, int absentUnit)
{
    const QString section = QStringLiteral("Previous");
    if (load) {
        // A unit the list does not hold is kept: it converts as pixels.
        unit = ReadSettingInt(section, unitKey, absentUnit);
        keepRatio = ReadSettingInt(section, QStringLiteral("ResizeAutoRatio"), 1) ? 1 : 0;
    } else {
        WriteSettingInt(section, unitKey, unit);
        WriteSettingInt(section, QStringLiteral("ResizeAutoRatio"), keepRatio ? 1 : 0);
    }
}

void CUnitSizeDialog::ShowSize()
{
    m_nowWidth->setText(QString::number(imageSize.cx));
    m_nowHeight->setText(QString::number(imageSize.cy));
    m_dpi->setText(QString::number(resolution));
    // The new size starts as the current one until TakeSize replaces it.
    newWidth = imageSize.cx;
    newHeight = imageSize.cy;
    m_ratio->setChecked(keepRatio != 0);
    m_unit->setCurrentIndex(unit);
    // Init comes last, so the edits show the image's size in the selected unit.
    m_pair.Init(imageSize, resolution, unit, keepRatio != 0);
}

bool CUnitSizeDialog::TakeSize(int word)
{
    if (!m_pair.CheckResult(bitsPerPixel))
        return false;
    const int width = m_pair.Result(CUnitSizePair::Width);
    // In the percent unit these are hundredths of a percent, not pixels, and sizeFits and newWidth
    // and newHeight receive them as such.
    const int height = m_pair.Result(CUnitSizePair::Height);
    // Each side within a plane's, but the canvas of an animation's frames
    // would pass one.
    if (sizeFits && !sizeFits(width, height, word)) {
        WarnSizeTooLarge();
        return false;
    }
    newWidth = width;
    newHeight = height;
    return true;
}

void CUnitSizeDialog::OnSelchangeunit(int index)
{
    // Picking the same unit again changes nothing.
    if (index == unit)
        return;
    unit = index;
    m_pair.SetUnit(unit);
}

void CUnitSizeDialog::OnAutoxy()
{
    keepRatio = m_ratio->isChecked() ? 1 : 0;
    m_pair.SetKeepRatio(keepRatio != 0);
}
