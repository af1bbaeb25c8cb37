#pragma once
// The tone-curve control: shows a ToneCurve in a widget where the user drags
// its start, end and B-spline control points. The command executor may make
// one without a parent and never show it: DeserializeCurve, then
// MakeLookupTable, gives the table that the dialog's preview used.

#include "engine/tonecurve.h"

#include <QWidget>

class CGraphCtrl : public QWidget {
    Q_OBJECT
public:
    // onChangeGraph's first argument.
    enum Handle : int { HandleNone = 0, HandleStart = 1, HandleEnd = 2, HandleControl = 3 };

    explicit CGraphCtrl(QWidget* parent = nullptr, const char* name = nullptr);

    // The curve operations; those that change the curve repaint.
    int SetCurveKind(int kind);
    int SetCurveParam(int value);
    int GetCurveParam() const { return m_curve.GetCurveParam(); }
    void BuildCurve();
    void MakeLookupTable(uint8_t table[256]) const { m_curve.MakeLookupTable(table); }
    int SerializeCurve(void* buffer, int size) const { return m_curve.SerializeCurve(buffer, size); }
    int DeserializeCurve(const void* blob, int length);

    ToneCurve& Curve() { return m_curve; }
    const ToneCurve& Curve() const { return m_curve; }

    CGeoPoint CurveToWidget(const CGeoPoint& c) const;
    CGeoPoint WidgetToCurve(const CGeoPoint& w) const;
    // 1 the start point, 2 the end point, 3 + i control point i (B-spline
    // only), within 3 pixels; 0 for none.
    int HitTest(const QPoint& p) const;
    int DraggedHandle() const { return m_dragged; }

signals:
    // what: 1 start, 2 end, 3 a control point; position: y << 16 | x.
    void onChangeGraph(int what, int position);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void DrawCurve(QPainter& p) const;
    void DrawControlPoints(QPainter& p) const;

    ToneCurve m_curve;
    int m_dragged = HandleNone;
};
