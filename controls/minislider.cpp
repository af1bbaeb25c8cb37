/*
 * Implements a one-line slider whose value the program sets through Setup and SetValue, and the
 * user changes by step buttons, track presses and drags, or typing. Setup stores the kind and
 * range, reads the value out of the packed word for colour kinds, and ends in finishSetup, which
 * shows or hides the widget and writes the value to the edit box. A button press steps once and
 * starts a timer whose ticks keep stepping until release. Each track column is painted in the
 * colour its value would give, found by writing that value into the stored word and converting it
 * to RGB. The hex flag drops the slider area and ignores the mouse.
 */
#include "controls/minislider.h"

#include "foundation/core/colormodels.h"
#include "foundation/ui/bevel.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>
#include <climits>
#include <tuple>

namespace {

// Label widths for the colour families and the widths reserved for the edit box, for decimal and
// hex mode, in pixels.
constexpr int kColourLabelWidth = 20;
constexpr int kHexLabelWidth = 60;
constexpr int kEditWidth = 28;
constexpr int kHexEditWidth = 80;

// The word with byte n replaced by the low byte of v.
uint32_t WithByte(uint32_t word, int n, int v)
{
    const int shift = 8 * n;
    // WithByte(0x11223344, 1, 0xAB) clears bits 8 to 15 and gives 0x1122AB44.
    return (word & ~(0xFFu << shift)) | (uint32_t(v) & 0xFF) << shift;
}

// Which byte of its packed word a channel of the RGB or CMYK family reads;
// the last byte stands for any other channel (blue, black).
int ByteOfChannel(uint32_t kind, int last)
{
    // The first channel bit in this order wins; a kind with none of the three reads the given last
    // byte.
    if (kind & CMiniSlider::ChannelFirst)
        return 0;
    if (kind & CMiniSlider::ChannelSecond)
        return 1;
    if (kind & CMiniSlider::ChannelThird)
        return 2;
    return last;
}

// The HSV word's field of a channel: 0 hue, 2 saturation, 3 value.
int HsvField(uint32_t kind)
{
    if (kind & CMiniSlider::ChannelHue)
        return 0;
    // Hue fills the low 16 bits (bytes 0 and 1), so saturation starts at byte 2.
    return (kind & CMiniSlider::ChannelSaturation) ? 2 : 3;
}

QString ChannelLabel(uint32_t kind)
{
    switch (kind & CMiniSlider::FamilyMask) {
    case CMiniSlider::FamilyRgb:
        if (kind & CMiniSlider::ChannelHex)
            return QStringLiteral("HEXA");
        // The byte picks the letter: byte 2 gives "B", and byte 3 in CMYK gives "K".
        return QString(QLatin1Char("RGB"[ByteOfChannel(kind, 2)]));
    case CMiniSlider::FamilyCmyk:
        return QString(QLatin1Char("CMYK"[ByteOfChannel(kind, 3)]));
    case CMiniSlider::FamilyHsv:
        if (HsvField(kind) == 0)
            return QStringLiteral("H");
        return HsvField(kind) == 2 ? QStringLiteral("S") : QStringLiteral("V");
    default:
        // Grey, plain and any other family are labelled "T".
        return QStringLiteral("T");
    }
}

} // namespace

CMiniSlider::CMiniSlider(QWidget* parent, int id, const QRect& rect, bool withEditBox) : QWidget(parent), m_id(id)
{
    // Registers the controls resource collection so that the :/controls/ paths below resolve.
    Q_INIT_RESOURCE(controls);
    setFixedHeight(kHeight);
    if (rect.isValid())
        setGeometry(rect);
    m_leftArrow = FindOrCreateBitmap(m_pictures, QStringLiteral(":/controls/slider_left.png"));
    m_rightArrow = FindOrCreateBitmap(m_pictures, QStringLiteral(":/controls/slider_right.png"));
    m_thumb = FindOrCreateBitmap(m_pictures, QStringLiteral(":/controls/slider_thumb.png"));
    if (withEditBox) {
        m_edit = new QLineEdit(this);
        m_edit->setFont(QFont(QStringLiteral("Courier"), 9, QFont::Normal, false));
        m_edit->setFrame(false);
        // Only the user's typing reaches the slot: the program's own writes
        // must not come back as a change.
        connect(m_edit, &QLineEdit::textEdited, this, &CMiniSlider::OnEditChange);
        // Laid out at the current width here, and again on every resize.
        layoutEditBox();
    }
}

CMiniSlider::~CMiniSlider() = default;

void CMiniSlider::storeKind(uint32_t kind)
{
    // Only the hex bit changes the box's width and length and whether the slider area is painted,
    // so only a change in that bit needs a new layout and a repaint.
    const bool hexChanged = (kind ^ m_kind) & ChannelHex;
    m_kind = kind;
    if (hexChanged) {
        layoutEditBox();
        update();
    }
}

void CMiniSlider::Setup(uint32_t kind, int minimum, int maximum, const QString& label, int labelWidth)
{
    storeKind(kind);
    m_minimum = minimum;
    m_maximum = maximum;
    // Only the plain family takes the label and width as given; other kinds, kind 0 included, keep
    // their old label.
    if ((kind & FamilyMask) == FamilyPlain) {
        m_label = label;
        m_labelWidth = labelWidth;
    } else {
        m_labelWidth = hexMode() ? kHexLabelWidth : kColourLabelWidth;
    }
    finishSetup();
}

void CMiniSlider::Setup(uint32_t kind, int minimum, int maximum, uint32_t source)
{
    storeKind(kind);
    m_minimum = minimum;
    m_maximum = maximum;
    switch (kind & FamilyMask) {
    case FamilyRgb:
        m_colorWord = source;
        // Hex mode packs the three channels as 0xRRGGBB, so red 0x12, green 0x34 and blue 0x56
        // give 0x123456; otherwise the value is the channel's own byte.
        m_value = hexMode() ? ColorWordRed(source) << 16 | ColorWordGreen(source) << 8 | ColorWordBlue(source)
                            : int(source >> (8 * ByteOfChannel(kind, 2)) & 0xFF);
        break;
    case FamilyCmyk:
        m_cmykWord = source;
        m_value = int(source >> (8 * ByteOfChannel(kind, 3)) & 0xFF);
        break;
    case FamilyHsv: {
        m_hsvWord = source;
        const int field = HsvField(kind);
        // Hue is read as signed 16 bits, so a low half of 0xFFFF gives -1; the other fields are
        // one unsigned byte.
        m_value = field == 0 ? int(int16_t(source & 0xFFFF)) : int(source >> (8 * field) & 0xFF);
        break;
    }
    case FamilyGrey:
        m_colorWord = source;
        m_value = int(source & 0xFF);
        break;
    default:
        break;
    }
    // Kind 0 keeps the old label; any family gets its label from ChannelLabel.
    if (kind & FamilyMask)
        m_label = ChannelLabel(kind);
    m_labelWidth = hexMode() ? kHexLabelWidth : kColourLabelWidth;
    finishSetup();
}

void CMiniSlider::finishSetup()
{
    // Kind 0 hides the widget. SetValue runs with the edit-box flag so that the box shows the new
    // value.
    setVisible(m_kind != 0);
    update();
    SetValue(m_value, true);
}

void CMiniSlider::SetValue(int value, bool updateEditBox)
{
    m_value = value;
    // While the user's typing is being applied, the box is not rewritten, so the text being edited
    // stays as typed. "%06X" turns 255 into "0000FF".
    if (updateEditBox && m_edit && !m_applyingEdit)
        m_edit->setText(hexMode() ? QString::asprintf("%06X", unsigned(value)) : QString::number(value));
    update(sliderArea());
}

void CMiniSlider::EnableSlider(bool on)
{
    setEnabled(on);
    update();
}

void CMiniSlider::layoutEditBox()
{
    if (!m_edit)
        return;
    const int reserved = hexMode() ? kHexEditWidth : kEditWidth;
    const int w = width();
    // A widget no wider than the reserved width puts the box at x = 5. At width 200 in decimal
    // mode, the box spans columns 171 to 199.
    const int left = w > reserved ? w - 1 - reserved : 5;
    m_edit->setGeometry(QRect(QPoint(left, 0), QPoint(w - 1, height() - 1)));
    m_edit->setMaxLength(hexMode() ? 6 : 3);
}

void CMiniSlider::OnEditChange(const QString& text)
{
    if (!m_edit || m_edit->isHidden() || m_applyingEdit)
        return;
    bool ok = false;
    // Empty or unparsable text counts as 0; "1F" fails in decimal mode.
    int typed = text.isEmpty() ? 0 : text.toInt(&ok, hexMode() ? 16 : 10);
    if (!ok)
        typed = 0;
    typed = std::min(typed, m_maximum);
    // A value below the minimum or equal to the current one emits nothing. With a minimum of 10,
    // typing "5" on the way to "50" is ignored, and "50" then emits.
    if (typed < m_minimum || typed == m_value)
        return;
    // The flag covers the emit as well, so a receiver that calls SetValue with the edit-box flag
    // does not overwrite the box.
    m_applyingEdit = true;
    SetValue(typed, false);
    emit onSelectSlider(typed, m_id);
    m_applyingEdit = false;
}

QRect CMiniSlider::labelRect() const
{
    return QRect(0, 0, m_labelWidth - 1, height());
}

QRect CMiniSlider::sliderArea() const
{
    // The rightmost 30 columns stay outside the slider area; the decimal edit box sits at w - 29
    // to w - 1.
    return QRect(QPoint(m_labelWidth, 0), QPoint(width() - 31, height() - 1));
}

QRect CMiniSlider::leftButtonRect() const
{
    const int h = height();
    return QRect(QPoint(m_labelWidth + 2, 2), QPoint(m_labelWidth + h - 2, h - 3));
}

QRect CMiniSlider::rightButtonRect() const
{
    const int w = width(), h = height();
    return QRect(QPoint(w - 29 - h, 2), QPoint(w - 33, h - 3));
}

QRect CMiniSlider::trackRect() const
{
    const int w = width(), h = height();
    // With w 200, label width 20 and h 13, the track spans columns 35 to 154; a narrow widget
    // makes left pass right.
    return QRect(QPoint(m_labelWidth + h + 2, 2), QPoint(w - 33 - h, h - 3));
}

QRect CMiniSlider::trackHitRect() const
{
    const int w = width(), h = height();
    return QRect(QPoint(m_labelWidth + h + 1, 2), QPoint(w - h - 32, h - 3));
}

int CMiniSlider::thumbOffset() const
{
    // An empty or inverted range puts the thumb at the left end and keeps a zero out of the
    // divisor.
    if (m_minimum >= m_maximum)
        return 0;
    const QRect t = trackRect();
    // The product is taken in 64 bits. Value 128 with range 0 to 255 on track 35 to 154 gives 128
    // * 119 / 255 = 59.
    const qint64 d = (qint64(m_value) - m_minimum) * (t.right() - t.left()) / (qint64(m_maximum) - m_minimum);
    return int(std::clamp<qint64>(d, 0, INT_MAX));
}

uint32_t CMiniSlider::rampColorAt(int x) const
{
    const QRect t = trackRect();
    const int x1 = t.left(), x2 = t.right();
    // Each column starts a two-pixel stripe, so the last column repeats the one before.
    const int i = std::clamp(x, x1, std::max(x1, x2 - 1));
    // The ramp runs from 0, not from the minimum, toward the maximum. On track 35 to 154 with
    // maximum 255, column 153 gives 118 * 255 / 120 = 250.
    const int v = int(qint64(i - x1) * m_maximum / std::max(1, x2 - x1 + 1));
    switch (m_kind & FamilyMask) {
    case FamilyRgb:
        return WithByte(m_colorWord, ByteOfChannel(m_kind, 2), v);
    case FamilyCmyk:
        return CmykToRgb(WithByte(m_cmykWord, ByteOfChannel(m_kind, 3), v));
    case FamilyHsv: {
        const int field = HsvField(m_kind);
        // A hue replaces the whole low half and keeps the saturation and value bytes.
        const uint32_t hsv = field == 0 ? (m_hsvWord & 0xFFFF0000u) | (uint32_t(v) & 0xFFFF) : WithByte(m_hsvWord, field, v);
        return HsvToRgb(hsv);
    }
    case FamilyGrey:
        return MakeColorWord(v, v, v);
    default:
        return MakeColorWord(255, 255, 255);
    }
}

int CMiniSlider::ValueAt(const QRect& r, int x) const
{
    const int dx = x - r.left();
    const int span = r.right() - r.left();
    if (dx < 0)
        return m_minimum;
    // A track one pixel wide has no room to divide: every press there is the minimum.
    if (dx > span)
        return m_maximum;
    if (span <= 0)
        return m_minimum;
    // On hit rect 34 to 155 with range 0 to 255, x = 95 gives 61 * 255 / 121 = 128.
    return int(m_minimum + qint64(dx) * (qint64(m_maximum) - m_minimum) / span);
}

void CMiniSlider::step(int delta)
{
    // A value set from outside the range may be any int: the step is taken in
    // 64 bits before it is brought into the range.
    const int next = int(std::clamp<qint64>(qint64(m_value) + delta, m_minimum, std::max(m_minimum, m_maximum)));
    // At either end a step emits nothing, but the repeat timer keeps ticking until release.
    if (next == m_value)
        return;
    SetValue(next, true);
    emit onSelectSlider(next, m_id);
}

void CMiniSlider::startRepeat()
{
    if (m_repeat.isActive())
        return;
    // The press has already taken one step. Ticks 1 and 2 step by 1 and later ticks by 10, each
    // 100 ms apart.
    m_repeatCount = 1;
    m_repeat.start(kRepeatMs, this);
}

void CMiniSlider::repeatTick()
{
    const int size = m_repeatCount < 3 ? 1 : 10;
    ++m_repeatCount;
    // The timer runs only after a button press, so anything but the left button steps up.
    step(m_pressed == PartLeftButton ? -size : size);
}

int CMiniSlider::trackValue(int x)
{
    // The hit rect is one pixel wider on each side than the track, so those edge pixels give the
    // ends of the range.
    const int v = ValueAt(trackHitRect(), x);
    SetValue(v, true);
    emit onSelectSlider(v, m_id);
    return v;
}

void CMiniSlider::mousePressEvent(QMouseEvent* event)
{
    // In hex mode there is no slider area, so every press is ignored.
    if (event->button() != Qt::LeftButton || hexMode())
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    if (leftButtonRect().contains(pos)) {
        m_pressed = PartLeftButton;
        step(-1);
        startRepeat();
        update(leftButtonRect());
    } else if (rightButtonRect().contains(pos)) {
        m_pressed = PartRightButton;
        step(1);
        startRepeat();
        update(rightButtonRect());
    } else if (trackHitRect().contains(pos)) {
        trackValue(pos.x());
        m_pressed = PartTrack;
    }
}

void CMiniSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed == PartTrack && !hexMode())
        trackValue(qRound(event->position().x()));
}

void CMiniSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Any release of the left button ends the press and the repeat, whatever part was pressed.
    m_pressed = PartNone;
    m_repeat.stop();
    update(sliderArea());
}

void CMiniSlider::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_repeat.timerId())
        repeatTick();
    else
        QWidget::timerEvent(event);
}

void CMiniSlider::resizeEvent(QResizeEvent* event)
{
    layoutEditBox();
    QWidget::resizeEvent(event);
}

void CMiniSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_label);
    if (!hexMode())
        paintSliderArea(painter);
}

void CMiniSlider::paintSliderArea(QPainter& painter)
{
    const QRect area = sliderArea();
    const int h = height(), w = width(), lw = m_labelWidth;
    DrawBevel(this, painter, CGeoRect(area.left(), area.top(), area.right(), area.bottom()),
              isEnabled() ? BevelSunken : BevelDarkFrame);

    // Both buttons are drawn only when they fit side by side: with h 13, the area must be wider
    // than 18 pixels.
    if (2 * (h - 4) < area.width()) {
        for (const auto& [r, part, arrow] : {std::tuple{leftButtonRect(), int(PartLeftButton), m_leftArrow},
                                             std::tuple{rightButtonRect(), int(PartRightButton), m_rightArrow}}) {
            const int flags = !isEnabled() ? BevelDarkFrame : (m_pressed == part ? BevelSunken : BevelRaised);
            DrawBevel(this, painter, CGeoRect(r.left(), r.top(), r.right(), r.bottom()), flags);
            painter.drawPixmap(r.left() + 2, r.top() + 2, *arrow);
        }
    }

    // Background strips beside and below the track erase the thumb's old place.
    const QRect t = trackRect();
    const QColor background = palette().color(QPalette::Window);
    painter.fillRect(QRect(QPoint(lw + h, 2), QPoint(lw + h + 1, h - 2)), background);
    painter.fillRect(QRect(QPoint(w - 32 - h, 2), QPoint(w - 31 - h, h - 2)), background);
    painter.fillRect(QRect(QPoint(t.left(), h - 3), QPoint(t.right(), h - 2)), background);
    if (t.left() >= t.right())
        return;

    // The ramp fills rows top to bottom - 1; the track's bottom row keeps the background strip
    // painted above.
    const int rows = t.bottom() - t.top();
    if ((m_kind & FamilyMask) == FamilyPlain) {
        painter.fillRect(t.left(), t.top(), t.right() - t.left() + 1, rows, Qt::white);
    } else {
        // Each column is filled on its own with the colour its value would produce.
        for (int x = t.left(); x <= t.right(); ++x)
            painter.fillRect(x, t.top(), 1, rows, QColor::fromRgb(RgbFromColorWord(rampColorAt(x))));
    }
    // A value past the maximum puts the thumb past the track, where it is drawn.
    painter.drawPixmap(t.left() + thumbOffset() - 2, t.top() + 5, *m_thumb);
}
