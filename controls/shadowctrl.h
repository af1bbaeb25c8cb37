#pragma once
// The preview of the shadow and emboss dialog: a sample rectangle with the
// effect drawn by the engine, and a light point that the user drags around
// the centre. The direction to the pointer is the angle, half the distance
// the depth. The sample is rendered again only after SetShadow and at the
// end of a drag; during a drag only the marker moves.

#include "engine/shadow.h"
#include "foundation/core/geometry.h"

#include <QPixmap>
#include <QWidget>

class CShadowCtrl : public QWidget {
    Q_OBJECT
public:
    // The depth slider's range. A drag gives 0 at the centre and is held at
    // the largest depth beyond it: the sample's and the command's work grow
    // with the depth without bound.
    static constexpr int kMinDepth = 1;
    static constexpr int kMaxDepth = kMaxReliefDepth;

    CShadowCtrl(QWidget* parent, int id, const char* name = nullptr);
    ~CShadowCtrl() override;

    void SetShadow(int type, int depth, int angle, int trans, int emboss);
    // The drag rule at the pointer position p.
    void TrackPoint(const QPoint& p);
    // The sample: a white rectangle with the effect on grey, its inside blue.
    QPixmap MakePreview(int w, int h) const;

    int id() const { return m_id; }
    int type() const { return m_type; }
    int depth() const { return m_depth; }
    int angle() const { return m_angle; }
    int trans() const { return m_trans; }
    int emboss() const { return m_emboss; }
    bool dragging() const { return m_dragging; }
    CGeoPoint lightOffset() const { return m_light; }
    // The rendered sample; null until the next paint renders it.
    const QPixmap& previewPixmap() const { return m_preview; }

signals:
    void OnShadowChange(int angle, int depth);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_preview;
    CGeoPoint m_light{5, 5};
    int m_id;
    int m_type = 1;
    int m_depth = 5;
    int m_angle = 45;
    int m_trans = 60;
    bool m_dragging = false;
    int m_emboss = 0;
};
