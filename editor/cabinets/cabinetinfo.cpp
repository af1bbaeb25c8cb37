/*
 * Draws the information cabinet as label and value pairs in rows 15 px apart. The left column
 * holds X, Y and zoom, the right column the colour's components, and rows 4 and 5 hold width and
 * height unless the cabinet is compact. Each setter stores its value and repaints only its group's
 * rectangle. readouts works out every text and rectangle and drawContent draws them, so the
 * rectangles in repaintGroup must match readouts' layout. Lengths are converted from pixels to the
 * unit picked in the right-click menu, and that unit is also written to
 * g_mainEdit->m_informationUnit.
 */
#include "editor/cabinets/cabinetinfo.h"

#include "editor/mainedit.h"
#include "foundation/core/colormodels.h"
#include "foundation/core/global.h"
#include "foundation/core/units.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The unit menu, in order; each item's id is its unit.
const char* const kUnitTexts[] = {"Pixels", "cm", "mm", "Inches", "Points", "Percent"};

enum ColorModel { ModelRgb = 0, ModelCmyk = 1, ModelHsv = 2 };

// With no editor state the readouts are split as RGB.
int CurrentModel()
{
    return g_mainEdit ? g_mainEdit->m_colorModel : ModelRgb;
}

// The four components and the fourth row's label of the colour in the model.
struct Components {
    int value[4];
    const char* labels[4];
    QString fourth;
};

// No colour (no pixel reported yet) reads 255 in each component, in any model.
Components Split(const std::optional<uint32_t>& color, int model)
{
    Components c{};
    for (int& v : c.value)
        v = 255;
    if (model == ModelCmyk) {
        if (color) {
            // Byte i of the CMYK word, counted from the low byte, becomes component i, labelled C,
            // M, Y and K in that order.
            const uint32_t cmyk = RgbToCmyk(*color);
            for (int i = 0; i < 4; ++i)
                c.value[i] = int(cmyk >> (8 * i) & 0xFF);
        }
        // In CMYK the fourth row shows K again as a number. HSV leaves both the fourth label and
        // value empty, so its fourth row draws nothing.
        c.fourth = QString::number(c.value[3]);
        c.labels[0] = "C :", c.labels[1] = "M :", c.labels[2] = "Y :", c.labels[3] = "K :";
    } else if (model == ModelHsv) {
        if (color) {
            const uint32_t hsv = RgbToHsv(*color);
            // Hue is the low 16 bits read as a signed int16_t, so it can come out negative; S and
            // V follow in the next two bytes.
            c.value[0] = int16_t(hsv & 0xFFFF);
            c.value[1] = int(hsv >> 16 & 0xFF);
            c.value[2] = int(hsv >> 24 & 0xFF);
        }
        c.labels[0] = "H :", c.labels[1] = "S :", c.labels[2] = "V :", c.labels[3] = "";
    } else {
        if (color) {
            c.value[0] = ColorWordRed(*color);
            c.value[1] = ColorWordGreen(*color);
            c.value[2] = ColorWordBlue(*color);
        }
        // In RGB the fourth row is the hex triple: red 255, green 128, blue 0 gives "FF8000", and
        // no colour gives "FFFFFF".
        c.fourth = QString::asprintf("%02X%02X%02X", c.value[0], c.value[1], c.value[2]);
        c.labels[0] = "R :", c.labels[1] = "G :", c.labels[2] = "B :", c.labels[3] = "H :";
    }
    return c;
}

} // namespace

CCabinetInfo::CCabinetInfo(QWidget* parent, unsigned id, bool expanded, const QRect& rect)
    : CCabinetWidget(parent, id, expanded, rect),
      m_resolution(g_global.m_resolution),
      m_menu(new QMenu(this)),
      m_unitGroup(new QActionGroup(this))
{
    using Slot = void (CCabinetInfo::*)();
    // The handlers are in kUnitTexts order. The loop indexes both arrays by unit, so it relies on
    // UnitPixel to UnitPercent being 0 to 5 in that order.
    const Slot handlers[] = {&CCabinetInfo::OnOptionPixel, &CCabinetInfo::OnOptionCenti, &CCabinetInfo::OnOptionMilli,
                          &CCabinetInfo::OnOptionInch,  &CCabinetInfo::OnOptionPoint, &CCabinetInfo::OnOptionPercent};
    for (int unit = UnitPixel; unit <= UnitPercent; ++unit) {
        QAction* action = m_menu->addAction(QString::fromLatin1(kUnitTexts[unit]), this, handlers[unit]);
        action->setData(unit);
        action->setCheckable(true);
        // The group makes the unit checks exclusive.
        m_unitGroup->addAction(action);
    }
}

CCabinetInfo::~CCabinetInfo() = default;

void CCabinetInfo::setReferenceSize(int width, int height)
{
    m_referenceWidth = width;
    m_referenceHeight = height;
}

void CCabinetInfo::showZoom(int percent)
{
    m_zoom = percent;
    repaintGroup(GroupZoom);
}

void CCabinetInfo::showPixelInfo(const CGeoPoint& point, int index, uint32_t color)
{
    m_position = point;
    m_index = index;
    // Keeps only the low 24 bits and fills m_color, so the colour values stop showing 255.
    m_color = color & 0xFFFFFF;
    repaintGroup(GroupPosition);
    repaintGroup(GroupColor);
}

void CCabinetInfo::showSize(const CGeoPoint& size)
{
    m_corner1 = CGeoPoint(0, 0);
    m_corner2 = size;
    // With rectangle mode off, sizeText shows only the spans and not the corners.
    m_rectMode = false;
    repaintGroup(GroupSize);
}

void CCabinetInfo::showRect(const CGeoPoint& corner1, const CGeoPoint& corner2)
{
    m_corner1 = corner1;
    m_corner2 = corner2;
    m_rectMode = true;
    repaintGroup(GroupSize);
}

QString CCabinetInfo::formatLength(int value, bool horizontal) const
{
    if (m_unit == UnitPixel)
        return QString::number(value);
    // The percent unit measures against the reference width or height. Any non-zero result is
    // shown to two decimals, and an exact zero as "0".
    const double v =
        ConvertUnit(value, UnitPixel, m_unit, m_resolution, horizontal ? m_referenceWidth : m_referenceHeight);
    return v != 0 ? FormatDecimal("%.2f", v) : QStringLiteral("0");
}

// Rows 4 and 5: the span of a and b, and in rectangle mode the corners too;
// a row whose first corner is negative stays empty.
QString CCabinetInfo::sizeText(int a, int b, bool horizontal) const
{
    if (a < 0)
        return QString();
    // The span counts both ends: a = 10, b = 19 gives 10, and in rectangle mode with pixels the
    // text reads "10(10,19)".
    QString text = formatLength(std::abs(b - a) + 1, horizontal);
    if (m_rectMode)
        text += QLatin1Char('(') + formatLength(a, horizontal) + QLatin1Char(',') + formatLength(b, horizontal) + QLatin1Char(')');
    return text;
}

QRect CCabinetInfo::contentRect() const
{
    return QRect(QPoint(3, 21), QPoint(width() - 4, height() - 4));
}

std::vector<CCabinetInfo::Readout> CCabinetInfo::readouts(const QRect& content) const
{
    const int l = content.left(), t = content.top(), r = content.right();
    // The right column starts at half the content width, but never less than 60 px in.
    const int half = std::max((r - l + 1) / 2, 60);
    // Row n covers t + 15n to t + 15n + 14, both ends included.
    auto row = [t](int n, int x1, int x2) { return QRect(QPoint(x1, t + kRowHeight * n), QPoint(x2, t + kRowHeight * n + 14)); };
    std::vector<Readout> out;
    auto label = [&](int n, int x1, int x2, const QString& text) {
        // Empty labels are skipped, which is how HSV's blank fourth label draws nothing.
        if (!text.isEmpty())
            out.push_back({text, row(n, x1, x2), true});
    };
    auto value = [&](int n, int x1, int x2, const QString& text) { out.push_back({text, row(n, x1, x2), false}); };

    const Components c = Split(m_color, CurrentModel());
    const char* const left[] = {"X :", "Y :", "Z :"};
    for (int n = 0; n < 4; ++n) {
        if (n < 3)
            label(n, l + 5, l + 25, QString::fromLatin1(left[n]));
        label(n, l + half, l + half + 20, QString::fromLatin1(c.labels[n]));
    }
    value(0, l + 27, half - 2, formatLength(m_position.x, true));
    value(1, l + 27, half - 2, formatLength(m_position.y, false));
    value(2, l + 27, half - 2, QString::asprintf("%d%%", m_zoom));
    for (int n = 0; n < 3; ++n)
        value(n, l + half + 22, r - 2, QString::number(c.value[n]));
    value(3, l + half + 22, r - 2, c.fourth);
    // Compact mode drops rows 4 and 5, matching kCompactHeight.
    if (!isCompact()) {
        label(4, l + 5, l + 25, QStringLiteral("W :"));
        label(5, l + 5, l + 25, QStringLiteral("H :"));
        value(4, l + 27, r - 2, sizeText(m_corner1.x, m_corner2.x, true));
        value(5, l + 27, r - 2, sizeText(m_corner1.y, m_corner2.y, false));
    }
    return out;
}

void CCabinetInfo::drawContent(QPainter& painter, const QRect& content, const QRect&)
{
    painter.setPen(Qt::black);
    for (const Readout& item : readouts(content)) {
        // Labels are right-aligned so they sit against their values.
        const Qt::Alignment align = item.label ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(item.rect, align | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
    }
}

void CCabinetInfo::repaintGroup(Group group)
{
    const QRect c = contentRect();
    // Uses the same half-width rule as readouts so the repainted areas land on the drawn values.
    const int half = std::max((c.right() - c.left() + 1) / 2, 60);
    auto rows = [&c](int first, int last, int x1, int x2) {
        return QRect(QPoint(x1, c.top() + kRowHeight * first), QPoint(x2, c.top() + kRowHeight * last + 14));
    };
    switch (group) {
    case GroupPosition:
        update(rows(0, 1, c.left() + 27, half - 2));
        break;
    case GroupZoom:
        update(rows(2, 2, c.left() + 27, half - 2));
        break;
    case GroupColor:
        // Colour repaints all four right-hand rows, labels included.
        update(rows(0, 3, c.left() + half, c.right() - 2));
        break;
    case GroupSize:
        update(rows(4, 5, c.left() + 27, c.right() - 2));
        break;
    }
}

int CCabinetInfo::cabinetHeight(const QRect&) const
{
    if (!isExpanded())
        return kCollapsedHeight;
    return isCompact() ? kCompactHeight : kHeight;
}

void CCabinetInfo::showOptionsMenu(const QPoint& pos)
{
    // The checks follow g_mainEdit's unit; with no editor state no item is checked.
    for (QAction* action : m_menu->actions())
        action->setChecked(g_mainEdit && action->data().toInt() == g_mainEdit->m_informationUnit);
    m_menu->popup(mapToGlobal(pos));
}

void CCabinetInfo::loadSettings(bool load)
{
    // Only loading does anything here, because setUnit already writes each change to the editor
    // state.
    if (load && g_mainEdit)
        m_unit = g_mainEdit->m_informationUnit;
}

void CCabinetInfo::setUnit(int unit)
{
    m_unit = unit;
    if (g_mainEdit)
        g_mainEdit->m_informationUnit = unit;
    // Repaints the whole cabinet, since every length changes with the unit.
    update();
}

void CCabinetInfo::OnOptionPixel() { setUnit(UnitPixel); }
void CCabinetInfo::OnOptionCenti() { setUnit(UnitCentimetre); }
void CCabinetInfo::OnOptionMilli() { setUnit(UnitMillimetre); }
void CCabinetInfo::OnOptionInch() { setUnit(UnitInch); }
void CCabinetInfo::OnOptionPoint() { setUnit(UnitPoint); }
void CCabinetInfo::OnOptionPercent() { setUnit(UnitPercent); }
