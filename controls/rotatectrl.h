#pragma once
// The rotation preview: the image turned by an angle in whole degrees
// (counter-clockwise on the screen), a centre marker turned with it, and
// the angle set by dragging around the centre.

#include "controls/prvwctrl.h"

class CRotateCtrl : public CPrvwCtrl {
    Q_OBJECT
public:
    CRotateCtrl(QWidget* parent, int id, const char* name = nullptr);

    // Stored without a range test; the picture is made again at the next paint.
    virtual void SetAngle(int angle, bool redraw);
    int Angle() const { return m_angle; }

    // The drag step's rule: a and b are the directions (tenths) from the
    // centre to the press and to the pointer; the result wraps into 0..359.
    static int DragAngle(int startAngle, int a, int b);

    // Planes up to this many pixels are turned whole for the picture.
    static constexpr int64_t kMostTurnedPixels = int64_t(1) << 20;

signals:
    void onChangeAngle(int angle, int id);

protected:
    void MakePixmap() override;
    void DrawOverlay(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    CGeoPoint Centre() const;
    void DragStep(const QPoint& p);

    int m_angle = 0;
    bool m_dragging = false;
    CGeoPoint m_dragStart;
    int m_startAngle = 0;
    int m_id;
};
