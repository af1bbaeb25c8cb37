/*
 * Shows a sample of the shadow or emboss effect under a light marker that the user drags around
 * the centre. SetShadow and the end of a drag clear the cached sample. paintEvent renders the
 * sample again through MakePreview only when the cache is null, so while a drag goes on each
 * repaint redraws just the bevel, the cached sample and the markers. TrackPoint turns a pointer
 * position into angle and depth, emits OnShadowChange, and sets m_light, the marker's offset from
 * the centre.
 */
#include "controls/shadowctrl.h"

#include "controls/ellipsebox.h"
#include "engine/imageboard.h"
#include "foundation/core/units.h"
#include "foundation/ui/bevel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Plain opaque paint, as the sample's inside is drawn.
constexpr uint32_t kOpaquePen = 0x1000000;
constexpr uint32_t kSampleGrey = 0x808080;
constexpr uint32_t kSampleBlue = 0xFF0000;

} // namespace

CShadowCtrl::CShadowCtrl(QWidget* parent, int id, const char* name) : QWidget(parent), m_id(id)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // The frame and the sample cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CShadowCtrl::~CShadowCtrl() = default;

void CShadowCtrl::SetShadow(int type, int depth, int angle, int trans, int emboss)
{
    m_type = type;
    m_depth = depth;
    m_angle = angle;
    m_trans = trans;
    m_emboss = emboss;
    // The marker sits at twice the depth, which undoes the halving in TrackPoint: depth 25 puts it
    // 50 pixels out.
    PolarOffset(angle * 10.0, depth * 2, m_light);
    // The null pixmap makes the next paint render the sample with the new values.
    m_preview = QPixmap();
    update();
}

void CShadowCtrl::TrackPoint(const QPoint& p)
{
    const CGeoPoint centre(width() / 2, height() / 2);
    const CGeoPoint point(p.x(), p.y());
    // A pointer within half a degree under the x axis rounds to 360.
    m_angle = int((SegmentAngle(centre, point) + 5.0) / 10.0);
    const int64_t dx = point.x - centre.x;
    const int64_t dy = point.y - centre.y;
    const int64_t s = dx * dx + dy * dy;
    // Half the distance to the centre: dx 30 and dy 40 give 50 pixels and depth 25, which is then
    // capped at kMaxDepth.
    const int depth = s > 0 ? int(std::sqrt(double(s)) * 0.5) : 0;
    m_depth = std::min(depth, kMaxDepth);
    emit OnShadowChange(m_angle, m_depth);
    PolarOffset(m_angle * 10.0, m_depth * 2, m_light);
    update();
}

QPixmap CShadowCtrl::MakePreview(int w, int h) const
{
    ImageBoard board;
    // On failure the cache stays null, so every later paint tries to render again.
    if (!board.Create(w, h, 24, kSampleGrey, 0, StyleDefault))
        return QPixmap();
    // The central half of the board: for w 200 the shape spans 50 to 150.
    const CGeoRect shape(w / 4, h / 4, w - w / 4, h - h / 4);
    QImage white(shape.Width(), shape.Height(), QImage::Format_RGB32);
    white.fill(Qt::white);
    CGeoRect out;
    if (m_emboss)
        board.DrawEmbossAt(shape.left, shape.top, &white, m_type, m_depth, m_angle, m_trans, out);
    else
        board.DrawShadowAt(shape.left, shape.top, &white, m_type, m_depth, m_angle, m_trans, out);
    CGeoRect inside(shape.left, shape.top, shape.right - 1, shape.bottom - 1);
    board.DrawRectangle(inside, kOpaquePen, kSampleBlue, true);
    return QPixmap::fromImage(board.Render());
}

void CShadowCtrl::mousePressEvent(QMouseEvent*)
{
    // The marker moves on the first motion or at the release.
    m_dragging = true;
}

void CShadowCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        TrackPoint(event->position().toPoint());
}

void CShadowCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    TrackPoint(event->position().toPoint());
    // Only here is the sample rendered again, at the final angle and depth.
    m_preview = QPixmap();
    update();
}

void CShadowCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    DrawBevelInset(this, painter, CGeoRect(0, 0, w, h), BevelSunken);
    // The sample fills the area inside the one-pixel bevel, so it is w - 2 by h - 2 and drawn at
    // (1, 1).
    if (m_preview.isNull())
        m_preview = MakePreview(w - 2, h - 2);
    painter.drawPixmap(1, 1, m_preview);

    const int cx = w / 2;
    const int cy = h / 2;
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(EllipseInBox(cx - 3, cy - 3, 6, 6));
    painter.drawEllipse(EllipseInBox(cx + m_light.x - 2, cy + m_light.y - 2, 4, 4));
    if (m_light.x != 0 || m_light.y != 0)
        painter.drawLine(cx, cy, cx + m_light.x, cy + m_light.y);
}
