// The colour picker's layout, painting and mouse.

#include "controls/pickcolor.h"

#include "controls/colorpicking.h"
#include "controls/iconlist.h"
#include "controls/minislider.h"
#include "foundation/core/colormodels.h"
#include "foundation/ui/bevel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The swatch column is 41 pixels wide, and the display frame and the palette grid both start at x
// 45, so a few pixels separate them.
constexpr int kColumnWidth = 41;
constexpr int kSwatchSize = 25;
constexpr int kGridLeft = 45;
constexpr int kSliderHeight = 14;
// Sliders are 14 pixels tall and placed 15 apart, which leaves one pixel between neighbours.
constexpr int kSliderPitch = 15;

// Indexes into the kept pictures of m_pictures, and the value picture() and BuildPicture take.
enum SharedPicture { WheelPicture = 0, FieldPicture = 1 };

QPixmap BuildPicture(int which, const QWidget* widget)
{
    // Only the wheel depends on the widget: it is made with the system button colour. The field
    // picture takes no input.
    return QPixmap::fromImage(which == WheelPicture ? MakeWheelPicture(SystemColor(SysColorButton, widget).rgb())
                                                    : MakeFieldPicture());
}

QColor ToColor(uint32_t word)
{
    return QColor::fromRgb(RgbFromColorWord(word));
}

void SunkenFrame(const QWidget* widget, QPainter& painter, const QRect& r)
{
    DrawBevel(widget, painter, CGeoRect(r.left(), r.top(), r.right(), r.bottom()), BevelSunken);
}

void SwatchInside(QPainter& painter, const QRect& r, uint32_t word)
{
    painter.fillRect(r.adjusted(1, 1, -1, -1), ToColor(word));
}

} // namespace

QPixmap CPickColor::picture(int which) const
{
    // Without a store the picture is built again on every call. With one, each picture is built on
    // first use and then returned from the store, so a kept wheel keeps the button colour it was
    // first made with.
    if (!m_pictures)
        return BuildPicture(which, this);
    std::unique_ptr<QPixmap>& kept = (*m_pictures)[size_t(which)];
    if (!kept)
        kept = std::make_unique<QPixmap>(BuildPicture(which, this));
    return *kept;
}

QRect CPickColor::swapButton() const
{
    const int bottom = m_foreSwatch.bottom();
    // A 9 by 9 square at x 6 to 14, starting 3 pixels below the foreground swatch. paintSwatches
    // draws the swap picture at about this place.
    return QRect(QPoint(6, bottom + 3), QPoint(14, bottom + 11));
}

QRect CPickColor::display() const
{
    // The display starts at the fixed top-left corner and ends two pixels inside the right edge
    // and above the slider band.
    return QRect(QPoint(kDisplayLeft, kDisplayTop), QPoint(width() - 2, height() - 2 - sliderBand()));
}

QRect CPickColor::wheelRect() const
{
    const QRect d = display();
    // A square as tall as the display at its left edge, matching the wheel picture, which
    // paintDisplay scales to the display's height on both sides.
    return QRect(QPoint(kDisplayLeft, d.top()), QPoint(kDisplayLeft + d.height(), d.bottom()));
}

QRect CPickColor::valueBarRect() const
{
    const QRect d = display();
    // The bar starts 5 pixels right of the wheel square and is 21 columns wide, since QRect
    // corners are inclusive.
    const int left = kDisplayLeft + d.height() + 5;
    return QRect(QPoint(left, d.top()), QPoint(left + 20, d.bottom()));
}

void CPickColor::layoutParts()
{
    const int w = width();
    const int h = height();
    const int band = sliderBand();
    // a is the height above the slider band; the swatches and the palette list share it.
    const int a = h - band;
    // The two swatches overlap in their inner corners.
    const int foreBottom = a / 2 + kColumnWidth / 10;
    // For a = 100: the foreground swatch spans x 0 to 24 and y 29 to 54, and the background swatch
    // spans x 16 to 40 and y 46 to 71. They overlap in x 16 to 24, y 46 to 54.
    m_foreSwatch = QRect(QPoint(0, foreBottom - kSwatchSize), QPoint(3 * kColumnWidth / 5, foreBottom));
    const int backTop = a / 2 - kColumnWidth / 10;
    m_backSwatch = QRect(QPoint(2 * kColumnWidth / 5, backTop), QPoint(kColumnWidth - 1, backTop + kSwatchSize));

    // In compact mode the sliders are left where they are.
    if (!m_compact) {
        // The first slider sits 61 pixels above the bottom, but never higher than y 30. For h =
        // 200 it starts at 139.
        const int first = std::max(h - 61, 30);
        for (int i = 0; i < kSliderCount; ++i)
            m_sliders[i]->setGeometry(0, first + i * kSliderPitch, w, kSliderHeight);
    }
    m_paletteList->setGeometry(kGridLeft, 0, w - kGridLeft, a);
    // The list lays its items out for the size it has just been given, so it must follow
    // setGeometry.
    m_paletteList->layoutItems(m_paletteList->width(), m_paletteList->height());
}

void CPickColor::resizeEvent(QResizeEvent* event)
{
    layoutParts();
    QWidget::resizeEvent(event);
}

void CPickColor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSwatches(painter);
    // A palette in use covers the display with its grid, so the display is painted only without
    // one.
    if (!paletteInUse())
        paintDisplay(painter);
}

void CPickColor::paintSwatches(QPainter& painter)
{
    if (m_singleColor & kSingleColor) {
        const int a = height() - sliderBand();
        // A square the width of the column, centred in the area above the sliders, or at the top
        // when that area is 41 pixels or less. For a = 100, top is 29.
        const int top = a > kColumnWidth ? (a - kColumnWidth) / 2 : 0;
        const QRect square(0, top, kColumnWidth, kColumnWidth);
        SunkenFrame(this, painter, square);
        SwatchInside(painter, square, m_fore.shown);
        return;
    }
    // Both frames first, then the insides with the edited side last: the
    // other swatch's inside covers the edited frame's corner where they overlap.
    const bool foreEdited = m_edited == Foreground;
    const QRect& under = foreEdited ? m_backSwatch : m_foreSwatch;
    const QRect& over = foreEdited ? m_foreSwatch : m_backSwatch;
    SunkenFrame(this, painter, under);
    SunkenFrame(this, painter, over);
    SwatchInside(painter, under, foreEdited ? m_back.shown : m_fore.shown);
    SwatchInside(painter, over, foreEdited ? m_fore.shown : m_back.shown);
    // The swap picture sits under the foreground swatch, where swapButton takes clicks.
    painter.drawPixmap(7, m_foreSwatch.bottom() + 2, m_swapPicture);
}

void CPickColor::paintDisplay(QPainter& painter)
{
    const int w = width();
    const int h = height();
    // The frame runs from the grid's left edge to the widget's right edge, and down to the top of
    // the slider band.
    DrawBevel(this, painter, CGeoRect(kGridLeft, 0, w - 1, h - 1 - sliderBand()), BevelSunken);
    const QRect d = display();
    const int dw = d.width();
    const int dh = d.height();
    // Nothing is clipped to the display: the value bar runs its full width,
    // over the frame's right edge in a picker narrower than wheel and bar.
    if (m_grey) {
        for (int x = d.left(); x <= d.right(); ++x) {
            // The level rises from 0 at the display's left column to (dw-1)*255/dw at the right.
            // For dw = 256 that is 254.
            const int level = (x - kDisplayLeft) * 255 / dw;
            painter.setPen(QColor(level, level, level));
            painter.drawLine(x, d.top(), x, d.bottom());
        }
    } else if (m_model == ModelHsv) {
        const QPixmap wheel = picture(WheelPicture);
        painter.drawPixmap(d.topLeft(), wheel.scaled(dh, dh, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        const QRect bar = valueBarRect();
        // Every row but the bar's last, 100 at the top.
        for (int y = bar.top(); y < bar.bottom(); ++y) {
            // Hue and saturation stay at the current colour's, so each row shows what picking
            // there would give.
            const uint32_t hsv = MakeHsvWord(HsvHue(m_hsv), HsvSaturation(m_hsv), BarRowValue(y, dh));
            painter.setPen(ToColor(HsvToRgb(hsv)));
            painter.drawLine(bar.left(), y, bar.right(), y);
        }
    } else {
        const QPixmap field = picture(FieldPicture);
        // The field is stretched to the display on both axes. The pick in pickAt receives the
        // display's width and height.
        painter.drawPixmap(d.topLeft(), field.scaled(dw, dh, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

bool CPickColor::pickAt(const QPoint& pos, int part)
{
    const QRect d = display();
    uint32_t color = 0;
    // The colour is built from the part and the position and then applied. The result is false
    // only when the wheel pick fails, and then the colour stays as it is.
    if (part == PartField) {
        if (m_grey) {
            const int level = PickGreyLevel(pos.x(), d.width());
            color = MakeColorWord(level, level, level);
        } else {
            color = PickFieldColor(pos.x(), pos.y(), d.width(), d.height());
        }
    } else if (part == PartWheel) {
        WheelPick pick;
        // The last argument is true only while a wheel drag is under way. On a press
        // mousePressEvent has just cleared m_pressed, so it is false.
        if (!PickWheel(pos.x(), pos.y(), d.height(), m_pressed == PartWheel, pick))
            return false;
        // The wheel gives hue and saturation, and the current value is kept.
        color = HsvToRgb(MakeHsvWord(pick.hue, pick.saturation, HsvValue(m_hsv)));
    } else {
        color = HsvToRgb(MakeHsvWord(HsvHue(m_hsv), HsvSaturation(m_hsv), PickBarValue(pos.y(), d.height())));
    }
    // The colour is applied through its components, whatever part it came from.
    SetCurrentRgb(ColorWordRed(color), ColorWordGreen(color), ColorWordBlue(color));
    return true;
}

void CPickColor::mousePressEvent(QMouseEvent* event)
{
    // Other buttons reach the owner: the cabinet's right-click menu.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // Swatches and the swap button take clicks only when two colours are shown.
    if (!(m_singleColor & kSingleColor)) {
        // The foreground swatch wins where the two overlap.
        if (m_foreSwatch.contains(pos) || m_backSwatch.contains(pos)) {
            m_edited = m_foreSwatch.contains(pos) ? Foreground : Background;
            // Selecting a swatch loads it with false; mouseReleaseEvent passes true after a drag.
            loadEdited(false);
            return;
        }
        if (swapButton().contains(pos)) {
            SwapColors();
            return;
        }
    }
    // Cleared on every left press, so a press that picks nothing leaves no drag behind.
    m_pressed = PartNone;
    // With a palette in use its grid covers the display.
    if (paletteInUse())
        return;
    // Greys and models other than HSV use the whole display as one field.
    if (m_grey || m_model != ModelHsv) {
        if (!display().contains(pos))
            return;
        pickAt(pos, PartField);
        m_pressed = PartField;
    } else if (wheelRect().contains(pos)) {
        // Only a successful wheel pick starts a wheel drag.
        if (pickAt(pos, PartWheel))
            m_pressed = PartWheel;
    } else if (valueBarRect().contains(pos)) {
        pickAt(pos, PartValueBar);
        m_pressed = PartValueBar;
    }
}

void CPickColor::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed != PartNone)
        pickAt(event->position().toPoint(), m_pressed);
}

void CPickColor::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressed == PartNone)
        return;
    // The owner hears of a drag's colour only now.
    m_pressed = PartNone;
    loadEdited(true);
}
