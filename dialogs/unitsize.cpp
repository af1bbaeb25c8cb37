/*
 * Converts a width and height between pixels and the user's unit for a pair of line edits, and
 * checks sizes against the plane limits. CUnitSizePair keeps the size in pixels as its state: Show
 * writes a side converted to the current unit into its edit, and Edited turns typed text back into
 * pixels, scaling the other side when the ratio is kept. Init must come first, since it sets the
 * reference size and resolution every conversion uses. Result and ResultPixels give the final
 * numbers, as hundredths of a percent or as pixels.
 */
#include "dialogs/unitsize.h"

#include "engine/planerecord.h"
#include "foundation/core/global.h"
#include "foundation/core/messagebox.h"
#include "foundation/core/units.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

// A resolution below 1 is replaced by the program's global resolution, so a zero or negative dpi
// never reaches the conversions.
int UsableResolution(int dpi)
{
    return dpi >= 1 ? dpi : g_global.m_resolution;
}

// Pixels are shown as whole numbers by adding 0.5 and truncating, and zero is "0" in every other
// unit. When the printf format gives exponent form, the text is redone in fixed notation, with no
// decimals for magnitudes of 1 or more and six below.
QString FormatUnitValue(double value, int unit, const char* format)
{
    if (unit == UnitPixel)
        return QString::asprintf("%d", int(value + 0.5));
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::asprintf(format, value);
    if (text.contains(QLatin1Char('e')))
        text = QString::number(value, 'f', std::abs(value) >= 1 ? 0 : 6);
    return text;
}

bool SizeWithinLimits(int width, int height, int bitsPerPixel)
{
    return width >= 1 && height >= 1 && width <= kMaxPlaneSide && height <= kMaxPlaneSide
        && PlaneStride(width, bitsPerPixel) * height <= kMaxPlaneBytes;
}

// A side under 1 gets the too-small warning before the general check, which would refuse it too,
// so the user is told which way the size is wrong.
bool CheckSizeLimits(int width, int height, int bitsPerPixel)
{
    if (width < 1 || height < 1) {
        WarningBox(QCoreApplication::translate("COrvelMainWindow", "IDS_SIZE_TOO_SMALL"));
        return false;
    }
    if (!SizeWithinLimits(width, height, bitsPerPixel)) {
        WarningBox(QCoreApplication::translate("COrvelMainWindow", "IDS_SIZE_TOO_LARGE"));
        return false;
    }
    return true;
}

// Stores the reference size, a usable resolution, the unit and the ratio flag, then shows the
// image's own pixel size in both edits.
void CUnitSizePair::Init(const CGeoSize& imageSize, int dpi, int unit, bool keepRatio)
{
    m_image = imageSize;
    m_dpi = UsableResolution(dpi);
    m_unit = unit;
    m_keepRatio = keepRatio;
    m_pixels[Width] = imageSize.cx;
    m_pixels[Height] = imageSize.cy;
    Show(Width);
    Show(Height);
}

void CUnitSizePair::Init(const CGeoSize& pixels, const CGeoSize& reference, int dpi, int unit, const char* format)
{
    // The format is set before the first Init because that call already shows both sides. Ratio
    // keeping is always off here, and the sides are shown again once the real pixels are in.
    m_format = format;
    Init(reference, dpi, unit, false);
    m_pixels[Width] = pixels.cx;
    m_pixels[Height] = pixels.cy;
    Show(Width);
    Show(Height);
}

// Only the shown text changes; the pixel sizes stay, so a new resolution relabels the same size.
void CUnitSizePair::SetResolution(int dpi)
{
    m_dpi = UsableResolution(dpi);
    Show(Width);
    Show(Height);
}

double CUnitSizePair::Value(Side side) const
{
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

// Text that is not a number, or is infinite or NaN, counts as 0. With the ratio kept and a
// positive reference on the edited side, the other side is scaled by the reference ratio: with a
// 200x100 reference, 50 pixels of width give 50*100/200 = 25 pixels of height. Only the other edit
// is rewritten, so the user's text stays as typed.
void CUnitSizePair::Edited(Side side, const QString& text)
{
    bool ok = false;
    double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    m_pixels[side] = ConvertUnit(value, m_unit, UnitPixel, m_dpi, Reference(side));
    if (!m_keepRatio || Reference(side) <= 0)
        return;
    const Side other = side == Width ? Height : Width;
    m_pixels[other] = m_pixels[side] * Reference(other) / Reference(side);
    Show(other);
}

namespace {

// Rounded to nearest and held within the int range; out-of-range sizes are
// refused later by the limits, never wrapped here.
int RoundedWord(double v)
{
    return int(std::clamp(std::floor(v + 0.5), -2e9, 2e9));
}

} // namespace

// In percent, Value is a percentage and the result is in hundredths: 12.345 percent gives
// floor(1234.5 + 0.5) = 1235.
int CUnitSizePair::Result(Side side) const
{
    return RoundedWord(m_unit == UnitPercent ? Value(side) * 100 : m_pixels[side]);
}

// Example: a reference width of 640 and a result of 5000 hundredths give 640*5000/10000 = 320
// pixels.
int CUnitSizePair::ResultPixels(Side side) const
{
    // As the command reads hundredths of a percent, without its int range.
    if (m_unit == UnitPercent)
        return RoundedWord(double(Reference(side)) * Result(side) / 10000);
    return Result(side);
}
