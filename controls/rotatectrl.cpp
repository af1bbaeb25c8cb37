#include "controls/rotatectrl.h"

#include "controls/ellipsebox.h"
#include "foundation/core/units.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

CRotateCtrl::CRotateCtrl(QWidget* parent, int id, const char* name) : CPrvwCtrl(parent, id, name), m_id(id) {}

void CRotateCtrl::SetAngle(int angle, bool redraw)
{
    m_angle = angle;
    if (redraw)
        update();
    DiscardPixmap();
}

int CRotateCtrl::DragAngle(int startAngle, int a, int b)
{
    int angle = startAngle + (b - a + 5) / 10;
    if (angle < 0)
        angle += 360;
    if (angle > 359)
        angle -= 360;
    return angle;
}

void CRotateCtrl::MakePixmap()
{
    DiscardPixmap();
    ImageBoard* image = Image();
    if (!image) {
        m_imageSize = CGeoSize();
        return;
    }
    image->GetSize(m_imageSize);
    ImageBoard* source = FittedSource();
    if (!source)
        return;
    if (m_angle == 0) {
        SetPicture(source->Render());
        return;
    }
    // The whole plane is turned, then scaled to the preview; a plane of more
    // than a megapixel would hold the window at every angle step, so its
    // picture reduced to the preview is turned instead (a few pixels apart).
    if (int64_t(m_imageSize.cx) * m_imageSize.cy <= kMostTurnedPixels)
        source = image;
    // The picture keeps its own size: the corners of a turned picture are
    // cut off, and what it does not cover keeps the fresh board's content.
    ImageBoard turned;
    if (!turned.CreateLike(source->Width(), source->Height(), source))
        return;
    CGeoRect area(0, 0, source->Width(), source->Height());
    ImageBoard::RotateBlock(turned, *source, nullptr, area, m_angle * 10, false, nullptr, nullptr);
    SetPicture(turned.Render());
}

CGeoPoint CRotateCtrl::Centre() const
{
    CGeoPoint c(m_imageSize.cx / 2, m_imageSize.cy / 2);
    ImageToWidget(c);
    return c;
}

void CRotateCtrl::DrawOverlay(QPainter& painter)
{
    if (m_imageSize.cx <= 0 || m_imageSize.cy <= 0)
        return;
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const CGeoPoint c = Centre();
    painter.drawEllipse(EllipseInBox(c.x - 7, c.y - 7, 14, 14));
    CGeoPoint marker[4] = {{c.x, c.y + 20}, {c.x, c.y - 20}, {c.x - 20, c.y}, {c.x + 20, c.y}};
    if (m_angle != 0)
        RotatePoints(marker, 4, m_angle * 10, c);
    QPolygon line;
    for (const CGeoPoint& p : marker)
        line << QPoint(p.x, p.y);
    painter.drawPolyline(line);
}

void CRotateCtrl::DragStep(const QPoint& p)
{
    const CGeoPoint c = Centre();
    const int a = int(SegmentAngle(c, m_dragStart));
    const int b = int(SegmentAngle(c, CGeoPoint(p.x(), p.y())));
    const int angle = DragAngle(m_startAngle, a, b);
    if (angle == m_angle)
        return;
    m_angle = angle;
    update();
    emit onChangeAngle(angle, m_id);
}

void CRotateCtrl::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    m_dragStart = CGeoPoint(p.x(), p.y());
    m_dragging = true;
    m_startAngle = m_angle;
}

void CRotateCtrl::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragging)
        DragStep(e->position().toPoint());
}

void CRotateCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    DragStep(e->position().toPoint());
    m_dragging = false;
}
