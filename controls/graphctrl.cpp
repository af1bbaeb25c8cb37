/*
 * Shows a ToneCurve whose coordinates run 0..255, drawn inside a 5-pixel margin with y growing
 * upward, and lets the mouse move its start, end and control points. A press picks a handle by
 * HitTest, or on a B-spline inserts a control point, and keeps it in m_dragged. Each move stores
 * the clamped point, rebuilds the curve, repaints and emits onChangeGraph, and a release ends the
 * drag.
 */
#include "controls/graphctrl.h"

#include "foundation/ui/bevel.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

CGraphCtrl::CGraphCtrl(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

// Repaints whatever ToneCurve returns, unlike SetCurveParam, which repaints only on a nonzero
// result.
int CGraphCtrl::SetCurveKind(int kind)
{
    update();
    return m_curve.SetCurveKind(kind);
}

int CGraphCtrl::SetCurveParam(int value)
{
    const int changed = m_curve.SetCurveParam(value);
    if (changed)
        update();
    return changed;
}

void CGraphCtrl::BuildCurve()
{
    m_curve.BuildCurve();
}

int CGraphCtrl::DeserializeCurve(const void* blob, int length)
{
    const int done = m_curve.DeserializeCurve(blob, length);
    if (done)
        update();
    return done;
}

// Example: a 266-pixel-wide widget gives iw 256, so c.x 255 lands at 256 * 255 / 255 + 5 = 261,
// and c.y 0 lands on row height() - 5, the bottom.
CGeoPoint CGraphCtrl::CurveToWidget(const CGeoPoint& c) const
{
    const int iw = width() - 10;
    const int ih = height() - 10;
    return CGeoPoint(iw * c.x / 255 + 5, (height() - 5) - ih * c.y / 255);
}

// The margins and anything beyond them map to the ends, and a plot with no inner size gives 0.
// Division truncates, so at width 266 pixel 133 gives 128 * 255 / 256 = 127.
CGeoPoint CGraphCtrl::WidgetToCurve(const CGeoPoint& w) const
{
    const int iw = width() - 10;
    const int ih = height() - 10;
    int x;
    if (iw <= 0 || w.x <= 5)
        x = 0;
    else if (w.x >= width() - 5)
        x = 255;
    else
        x = (w.x - 5) * 255 / iw;
    int y;
    if (ih <= 0 || w.y >= height() - 5)
        y = 0;
    else if (w.y <= 5)
        y = 255;
    else
        y = (height() - 5 - w.y) * 255 / ih;
    return CGeoPoint(std::clamp(x, 0, 255), std::clamp(y, 0, 255));
}

// Each handle is hit within a 7-by-7 square around it. Start is tried before end, so the start
// wins when they coincide.
int CGraphCtrl::HitTest(const QPoint& p) const
{
    auto near = [&](const CGeoPoint& c) {
        const CGeoPoint w = CurveToWidget(c);
        return std::abs(p.x() - w.x) <= 3 && std::abs(p.y() - w.y) <= 3;
    };
    if (near(m_curve.Start()))
        return HandleStart;
    if (near(m_curve.End()))
        return HandleEnd;
    if (m_curve.Kind() == ToneCurve::KindBSpline) {
        for (int i = 0; i < m_curve.ControlPointCount(); ++i) {
            if (near(m_curve.ControlPoint(i)))
                return HandleControl + i;
        }
    }
    return HandleNone;
}

// Any button presses. m_dragged is reset on each press, so a press away from the handles on a
// non-spline curve drags nothing.
void CGraphCtrl::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    m_dragged = HitTest(pos);
    if (m_dragged != HandleNone || m_curve.Kind() != ToneCurve::KindBSpline)
        return;
    // A press on the B-spline inserts a control point there and drags it;
    // the curve is rebuilt at the first drag step.
    const CGeoPoint c = WidgetToCurve(CGeoPoint(pos.x(), pos.y()));
    const int m = m_curve.FindSplineSegment(c);
    if (m >= 0 && m_curve.InsertPoint(m, c) >= 0)
        m_dragged = HandleControl + m;
}

void CGraphCtrl::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragged == HandleNone)
        return;
    const QPoint pos = e->position().toPoint();
    CGeoPoint c = WidgetToCurve(CGeoPoint(pos.x(), pos.y()));
    int what = HandleNone;
    // The clamps keep start.x <= end.x, while y is free. Nothing is stored or emitted when the
    // clamped point equals the current one.
    if (m_dragged == HandleStart) {
        c.x = std::min(c.x, m_curve.End().x);
        if (!(c == m_curve.Start())) {
            m_curve.SetStart(c);
            what = HandleStart;
        }
    } else if (m_dragged == HandleEnd) {
        c.x = std::max(c.x, m_curve.Start().x);
        if (!(c == m_curve.End())) {
            m_curve.SetEnd(c);
            what = HandleEnd;
        }
    } else {
        const int i = m_dragged - HandleControl;
        if (i < m_curve.ControlPointCount() && !(c == m_curve.ControlPoint(i))) {
            m_curve.SetControlPoint(i, c);
            what = HandleControl;
        }
    }
    if (what == HandleNone)
        return;
    m_curve.BuildCurve();
    update();
    // Every control point reports 3, whatever its index. For example, x 10 and y 200 pack to 200 *
    // 65536 + 10 = 13107210.
    emit onChangeGraph(what, (c.y << 16) | c.x);
}

void CGraphCtrl::mouseReleaseEvent(QMouseEvent*)
{
    m_dragged = HandleNone;
}

void CGraphCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const int w = width();
    const int h = height();
    DrawBevelInset(this, p, CGeoRect(0, 0, w, h), BevelSunken);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // These quarter lines divide the whole widget, margins included.
    for (int i = 1; i <= 3; ++i) {
        p.drawLine(i * w / 4, 0, i * w / 4, h);
        p.drawLine(0, i * h / 4, w, i * h / 4);
    }
    DrawCurve(p);
    if (m_curve.Kind() == ToneCurve::KindBSpline)
        DrawControlPoints(p);
}

void CGraphCtrl::DrawCurve(QPainter& p) const
{
    const CGeoPoint start = CurveToWidget(m_curve.Start());
    const CGeoPoint end = CurveToWidget(m_curve.End());
    p.fillRect(start.x - 3, start.y - 3, 6, 6, Qt::black);
    p.fillRect(end.x - 3, end.y - 3, 6, 6, Qt::black);
    QPolygon line;
    // The line runs level from the left edge to the start point, through the curve points (a line
    // kind goes straight from start to end), then level from the end to the right edge.
    line << QPoint(2, start.y) << QPoint(start.x, start.y);
    if (m_curve.Kind() != ToneCurve::KindLine) {
        for (const CGeoPoint& c : m_curve.CurvePoints()) {
            const CGeoPoint w = CurveToWidget(c);
            line << QPoint(w.x, w.y);
        }
    }
    line << QPoint(end.x, end.y) << QPoint(width() - 2, end.y);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    p.drawPolyline(line);
}

void CGraphCtrl::DrawControlPoints(QPainter& p) const
{
    for (int i = 0; i < m_curve.ControlPointCount(); ++i) {
        const CGeoPoint w = CurveToWidget(m_curve.ControlPoint(i));
        p.fillRect(w.x - 3, w.y - 3, 6, 6, Qt::black);
    }
}
