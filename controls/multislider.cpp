/*
 * Draws and drives a slider of up to three thumbs on one track. SetRange and SetValues only store
 * state, and ValueToPoint and PointToValue convert between values and pixels along a track inset 5
 * pixels at each end. A press picks the nearest thumb by PickThumb and records it in m_dragged,
 * and later moves keep moving that thumb. MoveThumb is the one path by which the mouse changes a
 * value: it clamps and optionally orders the value, invalidates the thumb's old and new squares,
 * and emits the packed thumb and value. Painting composes the sunken track and the thumb pictures
 * off screen.
 */
#include "controls/multislider.h"

#include "foundation/ui/bevel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Resource paths indexed [vertical][thumb - 1], the same layout as m_thumbs.
const char* const kThumbPictures[2][3] = {
    {":/pictures/thumb_h_low.xpm", ":/pictures/thumb_h_middle.xpm", ":/pictures/thumb_h_high.xpm"},
    {":/pictures/thumb_v_low.xpm", ":/pictures/thumb_v_middle.xpm", ":/pictures/thumb_v_high.xpm"},
};

} // namespace

CMultiSlider::CMultiSlider(QWidget* parent, int id, const char* name) : QWidget(parent), m_id(id)
{
    // Registers the compiled resource bundle so the picture paths above can be opened.
    Q_INIT_RESOURCE(multislider);
    if (name)
        setObjectName(QString::fromLatin1(name));
    // In the order vertical low, horizontal low, vertical middle, ...
    for (int thumb = 0; thumb < 3; ++thumb) {
        for (int vertical = 1; vertical >= 0; --vertical)
            m_thumbs[vertical][thumb] =
                FindOrCreateBitmap(m_cache, QString::fromLatin1(kThumbPictures[vertical][thumb]));
    }
}

CMultiSlider::~CMultiSlider() = default;

void CMultiSlider::SetRange(int style, int minimum, int maximum, int flags)
{
    m_style = style;
    m_minimum = minimum;
    m_maximum = maximum;
    m_flags = flags;
}

void CMultiSlider::SetValues(int low, int middle, int high)
{
    m_low = low;
    m_middle = middle;
    m_high = high;
}

int CMultiSlider::Value(int thumb) const
{
    // Any thumb number other than 1 or 2 reads the high value, so 0 and out-of-range numbers give
    // m_high.
    return thumb == 1 ? m_low : thumb == 2 ? m_middle : m_high;
}

int& CMultiSlider::ValueRef(int thumb)
{
    return thumb == 1 ? m_low : thumb == 2 ? m_middle : m_high;
}

int CMultiSlider::ValueToPoint(int value) const
{
    const int last = IsVertical() ? height() - 1 : width() - 1;
    // Widened so that maximum - minimum cannot overflow even for extreme ints.
    const int64_t span = int64_t(m_maximum) - m_minimum;
    // A range or track without length puts every value at the start. A value
    // set from outside the range may be any int: its point, far off the
    // track, is held where it stays far off without overflowing.
    constexpr int64_t kFarOff = 1 << 20;
    // Example: width 110 gives last 109 and 100 usable pixels; with range 0..100, value 50 gives
    // offset 100 * 50 / 100 = 50.
    const int64_t offset = span == 0 || last - 9 <= 0 ? 0 : int64_t(last - 9) * (int64_t(value) - m_minimum) / span;
    const int along = int(std::clamp<int64_t>(offset, -kFarOff, kFarOff));
    // Reversed mirrors the position, so in the example above value 50 lands at 104 - 50 = 54
    // instead of 5 + 50 = 55.
    return (m_flags & kReversed) ? (last - 5) - along : 5 + along;
}

int CMultiSlider::PointToValue(const QPoint& p) const
{
    int value;
    if (IsVertical()) {
        const int H = height() - 1;
        // A vertical track pins the value to the range's ends beyond 5 pixels from either end.
        // Example: height 110 gives H 109, and y 57 gives 0 + 52 * 100 / 100 = 52.
        if (p.y() <= 5)
            value = m_minimum;
        else if (p.y() >= H - 5 || H - 9 <= 0)
            value = m_maximum;
        else
            value = m_minimum + (p.y() - 5) * (m_maximum - m_minimum) / (H - 9);
    } else {
        const int W = width() - 1;
        // A horizontal position is not clamped: x 0 on that track gives -5, and MoveThumb clamps
        // it later.
        value = W - 9 <= 0 ? m_minimum : m_minimum + (p.x() - 5) * (m_maximum - m_minimum) / (W - 9);
    }
    // Reversed mirrors within the range: over 0..100, a raw 30 becomes 70.
    return (m_flags & kReversed) ? m_maximum + m_minimum - value : value;
}

QPoint CMultiSlider::Centre(int thumb) const
{
    const int along = ValueToPoint(Value(thumb));
    // Thumbs sit 8 pixels in from the track's edge: at y 8 on a horizontal track, and at x width -
    // 9 on a vertical one.
    return IsVertical() ? QPoint(width() - 1 - 8, along) : QPoint(along, 8);
}

int CMultiSlider::PickThumb(const QPoint& p) const
{
    auto distance = [&](int thumb) {
        const QPoint c = Centre(thumb);
        return IsVertical() ? std::abs(p.y() - c.y()) : std::abs(p.x() - c.x());
    };
    int best = 1;
    int bestDistance = distance(1);
    // Ties keep the lower thumb number, because only a strictly smaller distance replaces the
    // best; the middle thumb competes only while it is shown.
    if (ShowsMiddle() && distance(2) < bestDistance) {
        best = 2;
        bestDistance = distance(2);
    }
    if (distance(3) < bestDistance)
        best = 3;
    // Kept in order, low and high thumbs that met at the minimum hold the
    // low one still both ways; the high one, on the same spot, is taken so
    // that they can be parted again.
    if ((m_flags & kKeepOrder) && best == 1 && m_low == m_high && m_high <= m_minimum)
        return 3;
    return best;
}

void CMultiSlider::MoveThumb(int thumb, int value)
{
    if (thumb < 1 || thumb > 3)
        return;
    // std::max keeps clamp's lower bound at or below its upper bound; if maximum is below minimum,
    // every value becomes m_minimum.
    int v = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    // Ordering bounds low only by high and high only by low, while middle stays between them.
    if (m_flags & kKeepOrder) {
        if (thumb == 1) {
            v = std::min(v, m_high);
        } else if (thumb == 2) {
            v = std::min(v, m_high);
            v = std::max(v, m_low);
        } else {
            v = std::max(v, m_low);
        }
    }
    int& current = ValueRef(thumb);
    // An unchanged value neither repaints nor signals, so dragging within one value emits nothing.
    if (v == current)
        return;
    const QPoint before = Centre(thumb);
    // The 9 by 9 square matches the thumb picture drawn at centre - (4, 4); both the old and the
    // new squares must be invalidated.
    update(QRect(before - QPoint(4, 4), QSize(9, 9)));
    current = v;
    const QPoint after = Centre(thumb);
    update(QRect(after - QPoint(4, 4), QSize(9, 9)));
    // Pack keeps only the low 16 bits of the value: thumb 3 with value -1 gives 0x3FFFF.
    emit onSelectSlider(Pack(thumb, v), m_id);
}

void CMultiSlider::paintEvent(QPaintEvent*)
{
    // Composed off screen: the thumbs combine with what lies under them by
    // bitwise AND, which only an image can do.
    QImage canvas(size(), QImage::Format_RGB32);
    canvas.fill(palette().color(QPalette::Window));
    {
        QPainter p(&canvas);
        const int W = width() - 1;
        const int H = height() - 1;
        // The track is a 3-pixel sunken bevel, along the right edge when vertical and along the
        // top otherwise, inset 5 at each end.
        if (IsVertical())
            DrawBevel(this, p, CGeoRect(W - 2, 5, W, H - 5), BevelSunken);
        else
            DrawBevel(this, p, CGeoRect(5, 0, W - 5, 2), BevelSunken);
        // Set after the bevel is drawn, so that only the thumbs are combined by AND.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        for (int thumb = 1; thumb <= 3; ++thumb) {
            if (thumb == 2 && !ShowsMiddle())
                continue;
            const QPixmap* picture = m_thumbs[IsVertical() ? 1 : 0][thumb - 1];
            if (picture)
                p.drawPixmap(Centre(thumb) - QPoint(4, 4), *picture);
        }
    }
    QPainter(this).drawImage(0, 0, canvas);
}

void CMultiSlider::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // Any button picks a thumb and starts a drag, but only the left one jumps the thumb to the
    // pointer; only a left release clears m_dragged.
    m_dragged = PickThumb(p);
    if (e->button() == Qt::LeftButton)
        MoveThumb(m_dragged, PointToValue(p));
}

void CMultiSlider::mouseMoveEvent(QMouseEvent* e)
{
    // m_dragged 0 means no drag in progress.
    if (m_dragged >= 1)
        MoveThumb(m_dragged, PointToValue(e->position().toPoint()));
}

void CMultiSlider::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_dragged = 0;
}
